/*
 * Runs the start button of a battle mode and the row of reward pictures beside it. Initialize
 * finds the button's parts by number and stores the stage index and the mode, from which the
 * number of the unlocking sub-story is read; the lock test, the lock label and the refusal text
 * are all built on that number. SetUI draws the state and has to run before SetWinningStreakCount,
 * which looks at whether the grey background is showing. The reward component works on its own: it
 * collects its sprites once and refills them for each mode.
 */
#include "modes/menu/BattleButtonBase.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "rules/Feedback.h"
#include "state/StorageUser.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

constexpr int kLockLabelUIString = 1093;
constexpr int kStoryLockToastUIString = 807;

}  // namespace

std::string SubStoryLockText(int uiStringNo, int subStoryNo) {
    const std::string name = TableSubStory::GetSubStoryNameText(subStoryNo);
    // A format string that does not fit its one argument throws; the bare sub-story name is then
    // returned, so the player still sees what unlocks the mode.
    try {
        return TextFormat::Format(TableUIString::GetUIString(uiStringNo), {name});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[BattleButtonBase] lock text, ") + e.what());
        return name;
    }
}

bool BattleButtonBase::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    if (_isInitialize) return false;
    if ((_battleButton = gameObject().GetComponent<engine::UIButton>())) {
        engine::Ref<BattleButtonBase> self(this);
        _battleButton->onClick.Add([self] {
            if (self) self->ButtonClickAction();
        });
    }
    TREE::GetChildList(_parts, &gameObject());
    if ((_disableBackground = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kDisableBackground))))
        _disableBackground->SetLocalScale(engine::Vec3(1.01f, 1.01f, 1.01f));
    if ((_lockObject = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kLock)))) {
        const auto lockParts = TREE::GetChildList<engine::GameObject>(_lockObject.get());
        if ((_lockLabel = PartOf<engine::UILabel>(lockParts, static_cast<int>(LockParts::kLabel)))) _lockLabel->SetText("");
    }
    // The badge is optional, so it is asked for first; without one the pointer stays null and the
    // later uses skip it.
    if (OptionalPartOf(_parts, static_cast<int>(Parts::kWinningStreakUI)))
        _winningStreakUI = PartOf<WinningStreakUIComponent>(_parts, static_cast<int>(Parts::kWinningStreakUI));
    // Index and mode must be stored before RefreshLimit, which reads both.
    _battleModeStageCustomTableData = std::move(index);
    _battleModeType = mode;
    RefreshLimit();
    _isInitialize = true;
    return true;
}

// Without a stage index the limit keeps its former value, which is -1 at the start and means no
// lock.
void BattleButtonBase::RefreshLimit() {
    if (_battleModeStageCustomTableData)
        _currentBattleButtonLimitStory = _battleModeStageCustomTableData->GetBattleModeLimitStory(_battleModeType, 0);
}

void BattleButtonBase::SetCurrentBattleModeType(BattleModeType mode) {
    _battleModeType = mode;
    RefreshLimit();
}

void BattleButtonBase::SetUI() {
    const bool isDisabled = IsDisableBackgroundActive();
    if (_disableBackground) _disableBackground->SetActive(isDisabled);
    // SetUI can only hide the badge; SetWinningStreakCount is what brings it back.
    if (isDisabled && _winningStreakUI) _winningStreakUI->SetActive(false);
    // IsLock is false in this class, so the lock object appears only where a subclass overrides
    // it. The label text follows the story limit alone.
    if (_lockObject) _lockObject->SetActive(IsLock());
    SetLockLabelText(_currentBattleButtonLimitStory < 0 ? ""
                                                        : SubStoryLockText(kLockLabelUIString, _currentBattleButtonLimitStory));
}

bool BattleButtonBase::IsBattleModeLimitByStoryClear() const {
    // A mode without a rule has no unlock sub-story (-1) and is never locked.
    if (!_battleModeStageCustomTableData || _currentBattleButtonLimitStory < 0) return false;
    // The comparison is strict: with a limit of 12, a player whose available sub-story is 11 is
    // locked out and one at 12 may play.
    return StorageUser::instance().availableSubStoryNo() < _currentBattleButtonLimitStory;
}

void BattleButtonBase::SetLockLabelText(const std::string& text) {
    if (_lockLabel) _lockLabel->SetText(text);
}

void BattleButtonBase::SetWinningStreakCount(int count) {
    if (!_winningStreakUI) return;
    // The background's active state is what the last SetUI left, so a call made before SetUI would
    // judge by an old state. A count of 0 hides the badge as well.
    if (count == 0 || (_disableBackground && _disableBackground->activeSelf())) {
        _winningStreakUI->SetActive(false);
        return;
    }
    _winningStreakUI->SetData(count);
}

void BattleButtonBase::PlayBattleAction() {
    if (_playBattleAction) _playBattleAction();
}

void BattleButtonBase::ButtonClickAction() {
    if (_buttonClickAction) _buttonClickAction();
}

void RefuseWithFailureSound(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

// The limit is passed on untested, so this belongs after IsBattleModeLimitByStoryClear has
// returned true, which implies a limit of 0 or more.
std::string BattleButtonBase::StoryLockMessage() const {
    return SubStoryLockText(kStoryLockToastUIString, _currentBattleButtonLimitStory);
}

void BattleButtonBaseRewardComponent::Initilaize() {
    if (_isInitialize) return;
    if ((_rewardUIGrid = gameObject().GetComponentInChildren<engine::UIGrid>(true))) {
        _rewardUIGrid->SetRepositionNow(false);
        for (auto& [no, sprite] : TREE::GetChildList<engine::UISprite>(&_rewardUIGrid->gameObject()))
            _rewardUISpriteList.emplace_back(sprite);
    }
    // Set even when no grid was found: the search is not repeated, the sprite list stays empty and
    // SetRewardList returns at once.
    _isInitialize = true;
}

void BattleButtonBaseRewardComponent::SetRewardList(BattleModeType mode) {
    if (_rewardUISpriteList.empty()) return;
    // All sprites are hidden first, so a mode with fewer pictures, or without a row, keeps none
    // from the mode before.
    DisableRewardList();
    const TableBattleModeData* row = TableBattleMode::GetData(static_cast<int>(mode));
    if (!row) return;
    const std::vector<std::string>& images = row->battleRewardImageList();
    // The shorter list sets the end: five images on three sprites show the first three, and two
    // images leave the third sprite hidden.
    for (size_t i = 0; i < images.size() && i < _rewardUISpriteList.size(); ++i) {
        engine::UISprite* sprite = _rewardUISpriteList[i].get();
        if (!sprite) continue;
        sprite->spriteName = images[i];
        sprite->gameObject().SetActive(true);
    }
}

void BattleButtonBaseRewardComponent::DisableRewardList() {
    for (auto& sprite : _rewardUISpriteList)
        if (sprite) sprite->gameObject().SetActive(false);
}

}  // namespace krov
