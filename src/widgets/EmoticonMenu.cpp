/*
 * Builds a grid of emoticon buttons from a set's template and plays single emoticons for a limited
 * time. EmoticonMenu::SetUp creates the template under its own object, gives its numbered buttons
 * their pictures and wires each click to the action set by the owner. EmoticonDetailComponent
 * works apart from the menu: SetUp finds its parts and prepares the look, PlayAnimation starts the
 * frames together with a timer, and the timer ends in StopAnimation, which reports to the stop
 * action. SetUp or Initialize therefore has to come before PlayAnimation.
 */
#include "widgets/EmoticonMenu.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/TREE.h"
#include "tables/economy/TableEmoticon.h"

namespace krov {

// --- EmoticonMenu ---

void EmoticonMenu::SetUp(const TableEmoticonData* emoticonTableData, bool isShowBackground) {
    gameObject().SetActive(emoticonTableData != nullptr);
    if (!emoticonTableData) {
        Debug::LogError("[EmoticonMenu] SetUp, emoticonTableData_ is null");
        return;
    }
    // A set that is already in place is not built again, so isShowBackground takes effect only
    // when the set changes.
    if (_emoticonTableData && _emoticonTableData->no() == emoticonTableData->no()) return;
    if (_emoticonMenuObject) engine::Engine::Current().Destroy(_emoticonMenuObject);
    _emoticonMenuObject = nullptr;
    // The list holds plain pointers to buttons of the destroyed menu, so it has to be emptied
    // along with it.
    _emoticonButtonList.clear();
    _emoticonTableData = emoticonTableData;
    const std::string path = TextFormat::Format(QVConst::EMOTICON_MENU_PATH, {emoticonTableData->baseResourceName()});
    _emoticonMenuObject = ResourceLoader::CreatePrefab(path, &gameObject(), false);
    if (!_emoticonMenuObject) {
        Debug::LogError("[EmoticonMenu] SetUp, _emoticonMenuObject is null. tableNo= " +
                        std::to_string(emoticonTableData->no()));
        return;
    }
    const auto& names = emoticonTableData->resourceNameList();
    const auto numbered = TREE::GetChildList<engine::GameObject>(_emoticonMenuObject);
    // Counts the buttons in use and not the children, so skipped children leave no gap. It follows
    // the order of the children, not the numbers in their names.
    int index = 0;
    for (engine::GameObject* child : _emoticonMenuObject->children()) {
        auto* button = child->GetComponent<engine::UIButton>();
        bool isNumbered = false;
        for (const auto& [no, object] : numbered) isNumbered = isNumbered || object == child;
        if (!button || !isNumbered) continue;
        // With 10 numbered buttons and 8 names, buttons 0 to 7 are filled and the last two are
        // hidden and stay out of the list.
        if (index >= static_cast<int>(names.size())) {
            child->SetActive(false);
            continue;
        }
        // The still image is the button's normal look.
        button->normalSprite = names[static_cast<size_t>(index)] + EMOTICON_FIRST;
        if (auto* sprite = child->GetComponent<engine::UISprite>()) sprite->spriteName = button->normalSprite;
        if (!isShowBackground)
            for (engine::GameObject* decoration : child->children()) decoration->SetActive(false);
        // The index is captured by value, since the variable moves on with the next button.
        button->onClick.Add([this, index] { EmoticonButtonClick(index); });
        _emoticonButtonList.push_back(button);
        ++index;
    }
    // Runs last, once the surplus buttons are switched off.
    if (auto* grid = _emoticonMenuObject->GetComponent<engine::UIGrid>()) grid->Reposition();
}

void EmoticonMenu::EmoticonButtonClick(int emoticonIndex) {
    if (_emoticonButtonAction) _emoticonButtonAction(emoticonIndex);
}

engine::GameObject* EmoticonMenu::GetEmoticonButtonTransform(int index) const {
    if (index < 0 || index >= static_cast<int>(_emoticonButtonList.size())) return nullptr;
    return &_emoticonButtonList[static_cast<size_t>(index)]->gameObject();
}

// --- EmoticonDetailComponent ---

void EmoticonDetailComponent::Initialize() {
    if (_isInitialize) return;
    _emoticonDetailImageSprite = gameObject().GetComponent<engine::UISprite>();
    _emoticonDetailAnimation = gameObject().GetComponent<engine::UISpriteAnimation>();
    _emoticonDetailPlayTween = gameObject().GetComponent<engine::UITweener>();
    // True only when all three parts exist; otherwise the next call looks again. PlayAnimation and
    // StopAnimation rely on this and use the animation without a null test.
    _isInitialize = _emoticonDetailImageSprite && _emoticonDetailAnimation && _emoticonDetailPlayTween;
}

void EmoticonDetailComponent::SetUp(bool isBackgroundActive, bool isTweenEnable, int depth) {
    Initialize();
    if (!isBackgroundActive)
        for (engine::UIWidget* widget : gameObject().GetComponentsInChildren<engine::UIWidget>(true))
            if (widget != _emoticonDetailImageSprite && &widget->gameObject() != &gameObject()) widget->gameObject().SetActive(false);
    if (isTweenEnable) {
        if (_emoticonDetailPlayTween) _emoticonDetailPlayTween->SetEnabled(true);
    } else {
        if (_emoticonDetailPlayTween) {
            // Rewound before it is switched off; scale and colour are then set outright, so that a
            // half-finished tween leaves no trace on the image.
            _emoticonDetailPlayTween->ResetToBeginning();
            _emoticonDetailPlayTween->SetEnabled(false);
        }
        gameObject().SetLocalScale(engine::Vec3::One());
        if (_emoticonDetailImageSprite) _emoticonDetailImageSprite->color = engine::Color::White();
    }
    if (depth > 0 && _emoticonDetailImageSprite) _emoticonDetailImageSprite->depth = depth;
    // Ends a timer left from an earlier play, which would otherwise pause the animation later.
    StopRoutine(kStopRoutine);
}

void EmoticonDetailComponent::PlayAnimation(const std::string& animationNamePrefix, bool isLoop) {
    if (!_isInitialize) {
        Debug::LogError("[EmoticonDetailComponent] PlayAnimation, Need to initialize");
        return;
    }
    _emoticonDetailAnimation->SetNamePrefix(animationNamePrefix);
    _emoticonDetailAnimation->loop = isLoop;
    _emoticonDetailAnimation->ResetToBeginning();
    _emoticonDetailAnimation->Play();
    // The old timer has to go before a new one starts: with a replay after 2 s, it would stop the
    // new animation after only 0.6 s.
    StopRoutine(kStopRoutine);
    StartRoutine(StopAfterPlayTime(), kStopRoutine);
}

// Runs on time alone, so a looping animation is ended as well.
engine::Routine EmoticonDetailComponent::StopAfterPlayTime() {
    co_await engine::WaitSeconds(kPlayTime);
    StopAnimation();
}

// Pauses first, so the action finds the animation already at rest and may start another one.
void EmoticonDetailComponent::StopAnimation() {
    if (!_isInitialize) {
        Debug::LogError("[EmoticonDetailComponent] StopAnimation, Need to initialize");
        return;
    }
    _emoticonDetailAnimation->Pause();
    if (_stopAnimationAction) _stopAnimationAction();
}

}  // namespace krov
