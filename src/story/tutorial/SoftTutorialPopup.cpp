/*
 * Shows a short tutorial as a chain of views moved on by taps, and decides whether a tutorial may
 * be shown at all. ShowSoftTutorial asks IsShowAbleSoftTutorial, creates the popup from the row's
 * path and opens it. In the popup, the opening call and both buttons go through OpenNextView,
 * which keeps the view index, the last tap time and the current view's typing effects. Running
 * past the last view or skipping ends in Close.
 */
#include "story/tutorial/SoftTutorialPopup.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/ui/Controls.h"
#include "framework/DateTime.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/enums/LadderTier.h"
#include "rules/DeviceChoices.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/content/TutorialTables.h"
#include "widgets/TextEffects.h"

namespace krov {

namespace {

// UTC now in 100-ns calendar ticks: taps are timed on the device clock, not game time.
int64_t UtcNowTicks() { return DateTime::UtcNow().ticks; }

}  // namespace

void SoftTutorialPopup::ReadFields(const engine::Fields& fields) {
    _minimumTouchCoolSecond = fields.GetFloat("minimumTouchCoolSecond", _minimumTouchCoolSecond);
    _isSkipButtonActive = fields.GetBool("isSkipButtonActive", _isSkipButtonActive);
}

void SoftTutorialPopup::Initialize() {
    if (_isInitialize) return;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](Parts p) -> engine::GameObject* {
        auto it = parts.find(static_cast<int>(p));
        return it == parts.end() ? nullptr : it->second;
    };
    engine::GameObject* viewParent = part(Parts::kViewListParent);
    // Collected before the skip button is created under the same parent, so the button cannot be
    // taken for a view.
    for (auto [number, view] : TREE::GetChildList<engine::GameObject>(viewParent)) _viewList.push_back(view);
    if (_isSkipButtonActive && viewParent)
        if (engine::GameObject* skip = ResourceLoader::CreatePrefab(SOFT_TUTORIAL_SKIP_BUTTON_PATH, viewParent, true)) {
            _skipButton = skip->GetComponentInChildren<engine::UIButton>(true);
            if (_skipButton) _skipButton->onClick.Add([this] { SkipView(); });
        }
    if (auto* next = part(Parts::kButton)) _button = next->GetComponent<engine::UIButton>();
    if (_button) _button->onClick.Add([this] { OpenNextView(); });
    if (auto* ok = part(Parts::kOKButton)) _okButton = ok->GetComponentInChildren<engine::UIButton>(true);
    if (_okButton) _okButton->onClick.Add([this] { OpenNextView(); });
    // The popup keeps a layer setter, as every layered template does, and
    // the setter moves the whole tree (an unknown layer is logged there).
    SetLayerComponent* layerSetter = gameObject().GetComponent<SetLayerComponent>();
    if (!layerSetter) layerSetter = gameObject().AddComponent<SetLayerComponent>();
    layerSetter->SetLayer("Popup");
    // One second is 10,000,000 ticks, so 0.5 s becomes 5,000,000. Fields read after this no longer
    // change the cool time.
    _minimumTouchCoolTicks = static_cast<int64_t>(_minimumTouchCoolSecond * 10'000'000);
    _isInitialize = true;
}

void SoftTutorialPopup::OpenSoftTutorial(std::function<void()> endAction) {
    Initialize();
    _endAction = std::move(endAction);
    gameObject().SetActive(true);
    OpenNextView();
}

// The index names the next view to show: with three views it stands at 3 once the last is open,
// and the next accepted tap closes the popup.
void SoftTutorialPopup::OpenNextView() {
    const int64_t now = UtcNowTicks();
    // An ignored tap does not move _lastTouchTicks, so quick tapping does not prolong the wait.
    if (now < _lastTouchTicks + _minimumTouchCoolTicks) return;
    if (_currentSoftTutorialViewIndex >= static_cast<int>(_viewList.size())) {
        Close();
        return;
    }
    bool completedText = false;
    for (auto& typing : _currentSoftTutorialTextTypingEffectArray)
        if (TextTypingEffect* effect = typing.get(); effect && !effect->IsTypingEffectEnd()) {
            effect->StopTypingEffect();
            completedText = true;
        }
    // While views remain, a tap during typing only completes the texts. It counts as a tap, so the
    // cool time starts again.
    if (completedText) {
        _lastTouchTicks = now;
        return;
    }
    SetAllViewListActive(false);
    engine::GameObject* view = _viewList[static_cast<size_t>(_currentSoftTutorialViewIndex)];
    view->SetActive(true);
    _currentSoftTutorialTextTypingEffectArray.clear();
    for (TextTypingEffect* effect : view->GetComponentsInChildren<TextTypingEffect>(true))
        _currentSoftTutorialTextTypingEffectArray.emplace_back(effect);
    ++_currentSoftTutorialViewIndex;
    _lastTouchTicks = now;
}

void SoftTutorialPopup::SkipView() { Close(); }

void SoftTutorialPopup::Close() {
    // The popup still exists while the callback runs, and the local copy keeps the running
    // function alive if the callback replaces _endAction.
    if (auto endAction = _endAction) endAction();
    engine::Engine::Current().Destroy(&gameObject());
}

void SoftTutorialPopup::SetAllViewListActive(bool isActive) {
    for (engine::GameObject* view : _viewList) view->SetActive(isActive);
}

// Each test can only refuse; a limit tier of 0 and a save condition below 1 ask for nothing. A
// limit tier of 5 refuses story number 4 and lets 5 through.
bool TutorialProcessInfo::IsShowAbleSoftTutorial(int tableNo) const {
    if (KROVUtil::IsShownSoftTutorial(tableNo) || _isPlayTutorial) return false;
    const TableSoftTutorialData* row = TableSoftTutorial::GetData(tableNo);
    if (!row || row->activate() < 1) return false;
    if (row->softTutorialSaveCondition() >= 1 && !KROVUtil::IsShownSoftTutorial(row->softTutorialSaveCondition()))
        return false;
    if (row->limitTier() > 0 && StorageUser::instance().availableSubStoryNo() < row->limitTier()) return false;
    if (row->limitLeagueTier() != LadderTier::NONE) {
        auto data = StorageUser::instance().userData();
        const auto& league = data ? data->leagueUserData() : nullptr;
        // Missing league data refuses too. Tiers are compared by their enum values, so the order
        // of those values matters.
        if (!league || static_cast<int>(league->tier()) < static_cast<int>(row->limitLeagueTier())) return false;
    }
    return KROVUtil::HasStringValue(row->guidePrefabPath());
}

// False means no tutorial was opened: the end callback is not called and the number is not marked
// as shown.
bool TutorialProcessInfo::ShowSoftTutorial(int tableNo, std::function<void()> endAction) {
    if (!IsShowAbleSoftTutorial(tableNo)) return false;
    // The row is used without a test because the check above refuses a number that has none.
    engine::GameObject* created =
        ResourceLoader::CreatePrefab(TableSoftTutorial::GetData(tableNo)->guidePrefabPath(), GetUIRoot(), true);
    SoftTutorialPopup* popup = created ? created->GetComponent<SoftTutorialPopup>() : nullptr;
    if (!popup) {
        if (created) engine::Engine::Current().Destroy(created);
        return false;
    }
    popup->OpenSoftTutorial(std::move(endAction));
    // Marked on opening, so a tutorial that is skipped still counts as shown.
    KROVUtil::SetSoftTutorialFlag(tableNo);
    return true;
}

}  // namespace krov
