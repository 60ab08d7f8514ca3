/*
 * Shows one of two comment blocks, picked by the battle result, and lets the player leave through
 * a close button or a link button. SetData is the way in: it runs the one-time binding, stores the
 * result and the callback, switches the blocks and opens the overlay. Open and Close also set and
 * clear the lock on the shared BackButton, so each Open needs a matching Close. Both buttons end
 * up in Close.
 */
#include "modes/menu/CommentAfterFirstBattle.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/GameResult.h"

namespace krov {

void CommentAfterFirstBattle::Initialize() {
    // SetData calls this on every use, so the guard keeps the click handlers from being added
    // again; a second handler would run the link action twice for one tap.
    if (_isInitialized) return;
    _isInitialized = true;
    TREE::GetChildList(_parts, &gameObject());
    auto commentOf = [](engine::GameObject* block) {
        return PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(block),
                                       static_cast<int>(CommentParts::CommentLabel));
    };
    if ((_winUIParent = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::WinUIParent))))
        _winCommentLabel = commentOf(_winUIParent.get());
    if ((_loseUIParent = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::LoseUIParent))))
        _loseCommentLabel = commentOf(_loseUIParent.get());
    if ((_buttonParent = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::ButtonParent)))) {
        const auto buttons = TREE::GetChildList<engine::GameObject>(_buttonParent.get());
        _closeButton = PartOf<engine::UIButton>(buttons, static_cast<int>(ButtonParts::CloseButton));
        _worldTourLinkButton = PartOf<engine::UIButton>(buttons, static_cast<int>(ButtonParts::WorldTourLinkButton));
    }
    // The handlers capture this Ref and test it on each click, so a click that outlives the
    // component does nothing.
    engine::Ref<CommentAfterFirstBattle> self(this);
    if (_closeButton)
        _closeButton->onClick.Add([self] {
            if (self) self->CloseButtonClick();
        });
    if (_worldTourLinkButton)
        _worldTourLinkButton->onClick.Add([self] {
            if (self) self->WorldTourLinkButtonClick();
        });
}

void CommentAfterFirstBattle::SetData(GameResult gameResult, std::function<void()> openWorldTourAction) {
    Initialize();
    engine::Ref<CommentAfterFirstBattle> self(this);
    if (BackButton* back = BackButton::instance())
        back->SetBackButtonEvent(engine::EventDelegate(
            [self] {
                if (self) self->Close();
            },
            {}, true));
    _gameResult = gameResult;
    _openWorldTourAction = std::move(openWorldTourAction);
    // Only a win and a loss have a comment; any other result leaves the blocks as they are.
    const bool isWin = gameResult == GameResult::Win || gameResult == GameResult::CastleWin;
    // CastleWin counts as a win here: isWin is true, so the win block goes on and the lose block
    // goes off.
    if (isWin || gameResult == GameResult::Lose) {
        if (_winUIParent) _winUIParent->SetActive(isWin);
        if (_loseUIParent) _loseUIParent->SetActive(!isWin);
    }
    Open();
}

void CommentAfterFirstBattle::Open() {
    if (BackButton* back = BackButton::instance()) back->SetLock(true);
    gameObject().SetActive(true);
}

void CommentAfterFirstBattle::Close() {
    if (BackButton* back = BackButton::instance()) back->SetLock(false);
    gameObject().SetActive(false);
}

void CommentAfterFirstBattle::WorldTourLinkButtonClick() {
    // Closing comes first, so the back button lock is cleared and the overlay hidden before the
    // action opens anything of its own.
    Close();
    if (_openWorldTourAction) _openWorldTourAction();
}

}  // namespace krov
