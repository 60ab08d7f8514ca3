/*
 * Shows the current patch note and lets the player collect its reward. OpenPopupWithSetData is the
 * entry that makes sure the texts are loaded: it opens at once when they are current, otherwise it
 * requests them and opens from ResponseNoticeData. OpenPopup fills the widgets through
 * RefreshNotice, which reads StorageNotice and runs again after the reward is collected. The back
 * key is locked from opening to closing.
 */
#include "home/LobbyNoticePopup.h"

#include <utility>

#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/RewardRequests.h"
#include "platform/Browser.h"
#include "state/StorageNotice.h"
#include "state/StorageUser.h"
#include "tables/core/StringTableLoader.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {
void LockNoticeBackKey(bool isLock) {
    if (BackButton* backButton = BackButton::instance()) backButton->SetLock(isLock);
}
}  // namespace

void LobbyNoticePopup::OnInitialize() {
    engine::Ref<LobbyNoticePopup> self(this);
    // Returns the button, or null if the part is missing, so that the reward button can be kept
    // for later show and hide.
    auto bind = [&](Parts part, void (LobbyNoticePopup::*handler)()) -> engine::UIButton* {
        auto* button = GetPart<engine::UIButton>(part);
        if (button)
            button->onClick.Add([self, handler] {
                if (self) (self.get()->*handler)();
            });
        return button;
    };
    bind(Parts::kReadMore, &LobbyNoticePopup::OpenURL);
    _rewardReadMoreButton = bind(Parts::kRewardReadMore, &LobbyNoticePopup::RewardReadMoreButtonClick);
    if (_rewardReadMoreButton)
        if (auto* icon = PartOf<engine::UITexture>(TREE::GetChildList<engine::GameObject>(&_rewardReadMoreButton->gameObject()),
                                                   static_cast<int>(RewardReadMoreParts::kIconTexture)))
            icon->mainTexture = ResourceLoader::LoadResource<engine::Texture>(REWARD_ICON_TEXTURE, true);
    // The default action of the reward button, held in a field so that
    // SetRewardReadMoreButtonClickAction can replace it without touching the listener.
    _rewardReadMoreButtonClickAction = [self] {
        if (self) self->RewardReadMoreReceiveButtonClick();
    };
    _noticeTitleLabel = GetPart<engine::UILabel>(Parts::kTitle);
    if (auto* contents = GetPart<engine::GameObject>(Parts::kContents)) {
        _noticeContentsScrollView = contents->GetComponent<engine::UIScrollView>();
        _noticeContents = contents->GetComponentInChildren<engine::UILabel>(true);
    }
    // Hidden until RefreshNotice compares the patch note numbers.
    SetRewardReceivable(false);
    _settingLanguageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
        TableCustomDataManager::kSettingLanguageData);
}

void LobbyNoticePopup::OpenPopupWithSetData() {
    const StorageNotice& notice = StorageNotice::instance();
    // The stored numbers can come from an earlier popup object, so they do not prove that the
    // texts were loaded; _hasData does. With 12 stored and patch note 13 current, the texts are
    // requested again.
    if (_hasData && QVPlayerPrefs::GetInt(std::string(QVConst::PATCH_NO), 0) == notice.currPatchNoteNo() &&
        QVPlayerPrefs::GetInt(std::string(QVConst::NOTICE_NO), 0) == notice.currNoticeNo()) {
        OpenPopup(true, false, false);
        return;
    }
    engine::Ref<LobbyNoticePopup> self(this);
    RewardRequests::instance().RequestNoticePatchNote(
        static_cast<uint64_t>(StringTableLoader::instance().localizing()), [self] {
            if (self) self->ResponseNoticeData();
        });
}

void LobbyNoticePopup::ResponseNoticeData() {
    const StorageNotice& notice = StorageNotice::instance();
    // Records which notice and patch note the loaded texts belong to, so the next opening can skip
    // the request.
    QVPlayerPrefs::SetInt(std::string(QVConst::NOTICE_NO), notice.currNoticeNo());
    QVPlayerPrefs::SetInt(std::string(QVConst::PATCH_NO), notice.currPatchNoteNo());
    _hasData = true;
    OpenPopup(true, false, false);
}

// The lock set here is released in ClosePopup; a way of closing that bypasses that override would
// leave the back key locked.
void LobbyNoticePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    RefreshNotice();
    LockNoticeBackKey(true);
}

void LobbyNoticePopup::ClosePopup() {
    PopupBase::ClosePopup();
    LockNoticeBackKey(false);
}

void LobbyNoticePopup::RefreshNotice() {
    // Without the language table nothing is refreshed: title, contents and reward button keep
    // their former state.
    if (!_settingLanguageCustomTableData) return;
    const StorageNotice& notice = StorageNotice::instance();
    using PageLink = TableCustomDataManager::SettingLanguageData::PAGE_LINK_TYPE;
    SetPopup(_settingLanguageCustomTableData->GetLocalizingPageLink(StringTableLoader::instance().localizing(),
                                                                    PageLink::kPatchNote),
             notice.patchTitle(), notice.patchContents());
    // The same comparison drives the new mark in GameOptionAccountPopup::SetUI; change both
    // together.
    SetRewardReceivable(notice.currPatchNoteNo() != StorageUser::instance().lastRewardPatchNoteNo());
}

void LobbyNoticePopup::SetPopup(const std::string& url, const std::string& title, const std::string& contents) {
    // Kept for OpenURL, which runs later at a click.
    _url = url;
    if (engine::UILabel* label = _noticeTitleLabel.get()) label->SetText(title);
    if (engine::UILabel* label = _noticeContents.get()) label->SetText(contents);
    // Done after the new text is set, so a long note read to its end does not leave the next one
    // scrolled down.
    if (engine::UIScrollView* scroll = _noticeContentsScrollView.get()) scroll->ResetPosition();
}

void LobbyNoticePopup::SetRewardReceivable(bool isReceivable) {
    if (engine::UIButton* button = _rewardReadMoreButton.get()) button->gameObject().SetActive(isReceivable);
}

// An empty function is allowed and makes the reward button do nothing.
void LobbyNoticePopup::SetRewardReadMoreButtonClickAction(std::function<void()> action) {
    _rewardReadMoreButtonClickAction = std::move(action);
}

void LobbyNoticePopup::OpenURL() { platform::Browser::OpenURL(_url); }

void LobbyNoticePopup::OpenPatchNote() {
    // Lifts the default input block before the browser opens, so the game accepts input when the
    // player returns.
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(false, EventBlockType::None, GlobalUIEventBlocker::DEFAULT_BLOCKER_VALUE);
    OpenURL();
}

void LobbyNoticePopup::RewardReadMoreButtonClick() {
    if (_rewardReadMoreButtonClickAction) _rewardReadMoreButtonClickAction();
}

void LobbyNoticePopup::RewardReadMoreReceiveButtonClick() {
    engine::Ref<LobbyNoticePopup> self(this);
    RewardRequests::instance().RequestPatchNoteReward([self](const auto&, const auto&, const auto&) {
        if (!self) return;
        // The button's position is read before RefreshNotice, which may hide it; the top bar takes
        // it as the starting point of its update. Without a button a default position is used.
        engine::UIButton* button = self->_rewardReadMoreButton.get();
        if (FixedUI* topBar = FixedUI::instance())
            topBar->UpdateUIDataWithDirection(button ? button->gameObject().position() : engine::Vec3());
        self->RefreshNotice();
    });
}

}  // namespace krov
