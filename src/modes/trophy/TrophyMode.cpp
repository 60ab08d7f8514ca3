/*
 * Runs the trophy season's start button and detail page. The page hands the current schedule to
 * the button, whose timer state, together with the story lock and the user's entry, decides a
 * single trophy state. That state governs what a press does and, along with the battle rule,
 * whether the page shows its season parts or the no-season picture. Two events redraw it later:
 * the season timer reaching an end, and battle rules arriving. A press that passes the button's
 * checks still meets a story check before matching is requested.
 */
#include "modes/trophy/TrophyMode.h"

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/menu/PlayerRankingOpening.h"
#include "modes/rewards/WorldRewardInfoPage.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/DisplayTexts.h"
#include "rules/ShopPackRules.h"
#include "shop/EventShopPlainList.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kNotPlayableUIString = 84;
constexpr int kTrophyStoryLockUIString = 807;
constexpr int kTrophySoftTutorialNo = 42;

using RunningState = KROVBattleScheduleTimer::RunningState;

// The result may be null, and the callers here test it before use.
std::shared_ptr<UserData> MyUserData() {
    return StorageUser::instance().userData();
}

}  // namespace

// The story lock wins in each timer state but one: in a running season, a user who has already
// entered stays open even when limited. So kRun with limited and entered gives kOpen, kRun with
// limited but not entered gives kLimit, and kRun with neither gives kOpenNotEntry. Entry is
// ignored outside a running season, and a timer state other than kReady or kRun counts as closed.
TrophyState DecideTrophyState(RunningState timerState, bool isLimited, bool isInTrophy) {
    switch (timerState) {
        case RunningState::kReady: return isLimited ? TrophyState::kLimit : TrophyState::kReady;
        case RunningState::kRun:
            if (isInTrophy) return TrophyState::kOpen;
            return isLimited ? TrophyState::kLimit : TrophyState::kOpenNotEntry;
        default: return isLimited ? TrophyState::kLimit : TrophyState::kClose;
    }
}

bool BattleButtonTrophy::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    if (!BattleButtonBase::Initialize(std::move(index), mode)) return false;
    // The label is searched for only inside its parent, so it stays empty when the parent is
    // absent; the drawing code tests both.
    if ((_trophyInfoParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kTrophyInfoParent))))
        _trophyInfoLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_trophyInfoParent.get()),
                                                   static_cast<int>(TrophyInfoParts::kCurrnetTrophyLabel));
    if ((_timerObj = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kTimer))))
        _timerLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_timerObj.get()),
                                              static_cast<int>(TimerParts::kTimerLabel));
    _battleScheduleTimer = gameObject().AddComponent<KROVBattleScheduleTimer>();
    // The timer stores these callbacks and calls them later, so they capture a reference that is
    // tested on each call.
    engine::Ref<BattleButtonTrophy> self(this);
    _battleScheduleTimer->Initialize(
        [self](TimeSpan timeLeft) {
            if (self) self->TimerAction(timeLeft);
        },
        [self](RunningState state) {
            if (self) self->TimeEndAction(state);
        });
    return true;
}

void BattleButtonTrophy::TimerAction(TimeSpan timeLeft) {
    if (_timerLabel) _timerLabel->SetText(KROVUtil::GetDisplayTimeString(timeLeft));
}

void BattleButtonTrophy::TimeEndAction(RunningState state) {
    // The listener is optional. The detail page installs it in InitializeModeParts to redraw
    // itself when the season changes.
    if (_scheduleTimerEndAction) _scheduleTimerEndAction(state);
}

void BattleButtonTrophy::SetTrophyScheduleData(std::shared_ptr<TrophyScheduleData> schedule) {
    // Stored even when null, because PlayBattleAction tests it before it names an opening time.
    _currentTrophyScheduleData = std::move(schedule);
    if (!_currentTrophyScheduleData || !_battleScheduleTimer) return;
    // The key ends with the user number, so accounts sharing a device keep separate start times:
    // user 1234 gets the constant followed by 1234.
    QVPlayerPrefs::SetString(std::string(QVConst::TROPHY_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo()),
                             _currentTrophyScheduleData->startTime());
    // A time the server sent unreadable is reported and reads as 1970, so
    // the season shows closed instead of leaving the page half drawn.
    _currentTrophyStartTime = ScheduleTimeOrEpoch(_currentTrophyScheduleData->startTime(), "[BattleButtonTrophy]");
    _currentTrophyEndTime = ScheduleTimeOrEpoch(_currentTrophyScheduleData->endTime(), "[BattleButtonTrophy]");
    _battleScheduleTimer->SetData(_currentTrophyStartTime, _currentTrophyEndTime, 0);
    // The prefix depends on the timer's state, which follows from the times, so it can only be
    // read after SetData above.
    _timerPrefixText = ScheduleCountdownPrefix(_battleScheduleTimer->scheduleState());
    _battleScheduleTimer->StartTimer();
}

void BattleButtonTrophy::SetUI() {
    RunningState timerState = RunningState::kClose;
    // Without a timer the season counts as closed, since the state starts as kClose.
    if (_battleScheduleTimer) {
        // The timer is brought up to date before it is read; otherwise the button could be drawn
        // with the state from before a season boundary.
        _battleScheduleTimer->UpdateState();
        timerState = _battleScheduleTimer->scheduleState();
    }
    const std::shared_ptr<UserData> me = MyUserData();
    // Decided ahead of the base SetUI, so the base never draws with the state of an earlier pass.
    _currentTrophyState = DecideTrophyState(timerState, IsBattleModeLimitByStoryClear(), me && me->isInTrophy());
    BattleButtonBase::SetUI();
    const bool isOpen = _currentTrophyState == TrophyState::kOpen;
    if (_trophyInfoParent) _trophyInfoParent->SetActive(isOpen);
    if (isOpen && _trophyInfoLabel)
        _trophyInfoLabel->SetText(std::to_string(me && me->trophyUserData() ? me->trophyUserData()->point() : 0));
    // The countdown only drives the season's end; the button shows no time.
    if (_timerObj) _timerObj->SetActive(false);
}

// Acts on the state stored by the last SetUI and does not work it out again at the press, so a
// change of season, lock or entry counts only after a redraw. Only kOpen reaches the base action;
// the other states end here, normally with a message.
void BattleButtonTrophy::PlayBattleAction() {
    switch (_currentTrophyState) {
        case TrophyState::kClose:
        case TrophyState::kOpenNotEntry: Refuse(TableUIString::GetUIString(kNotPlayableUIString)); return;
        case TrophyState::kLimit: Refuse(StoryLockMessage()); return;
        case TrophyState::kReady:
            // The opening time in the message comes from the schedule, so without one there is
            // nothing to announce.
            if (!_currentTrophyScheduleData) return;
            Refuse(OpensInMessage(_currentTrophyStartTime));
            return;
        case TrophyState::kOpen: BattleButtonBase::PlayBattleAction(); return;
    }
}

void BattleMenuPageModeDetailComponentTrophy::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::Trophy; }

// Null when there is no button or it is of another kind, so each caller tests the result.
BattleButtonTrophy* BattleMenuPageModeDetailComponentTrophy::trophyButton() const {
    return dynamic_cast<BattleButtonTrophy*>(battleButtonBase());
}

// The timer callback is installed before SetUI hands the button a schedule and starts the timer.
// The remaining parts are optional: a missing one merely leaves its click unbound or its reference
// empty.
void BattleMenuPageModeDetailComponentTrophy::InitializeModeParts() {
    engine::Ref<BattleMenuPageModeDetailComponentTrophy> self(this);
    if (BattleButtonTrophy* button = trophyButton())
        button->SetScheduleTimerEndAction([self](RunningState state) {
            if (self) self->ScheduleTimerEndAction(state);
        });
    _noSeasonObject = PartOf<engine::GameObject>(parts(), static_cast<int>(TrophyParts::kNoSeasonObject));
    if (engine::GameObject* reward = PartOf<engine::GameObject>(parts(), static_cast<int>(TrophyParts::kRewardButton)))
        BindClick(reward->GetComponentInChildren<engine::UIButton>(true), this,
                  &BattleMenuPageModeDetailComponentTrophy::RewardButtonClick);
    if (engine::GameObject* ranking = PartOf<engine::GameObject>(parts(), static_cast<int>(TrophyParts::kRankingButton)))
        BindClick(ranking->GetComponentInChildren<engine::UIButton>(true), this,
                  &BattleMenuPageModeDetailComponentTrophy::OnRankingButtonClick);
    if ((_rewardCountInfoUIParent = PartOf<engine::GameObject>(parts(), static_cast<int>(TrophyParts::kRewardCountInfoUI)))) {
        const auto counter = TREE::GetChildList<engine::GameObject>(_rewardCountInfoUIParent.get());
        _rewardCountInfoLabel = PartOf<engine::UILabel>(counter, static_cast<int>(RewardCountInfoUIParts::kCountLabel));
        _rewardCountInfoDisabledObject = PartOf<engine::GameObject>(counter, static_cast<int>(RewardCountInfoUIParts::kDisabled));
    }
}

// The state passed in is ignored because SetUI on the button reads it from the timer again.
void BattleMenuPageModeDetailComponentTrophy::ScheduleTimerEndAction(RunningState) { RefreshUI(RefreshUIType::kTrophy); }

// Looks the rule up without a callback, so this lookup cannot bring control back here and a rule
// that stays absent cannot cause a loop. Only the page parts are redrawn; going through SetUI
// would register the callback again.
void BattleMenuPageModeDetailComponentTrophy::BattleRuleUpdated() {
    ReadBattleRule(false);
    SetTrophyPageUI();
}

void BattleMenuPageModeDetailComponentTrophy::ReadBattleRule(bool withRefresh) {
    engine::Ref<BattleMenuPageModeDetailComponentTrophy> self(this);
    BattleRuleDataManager::Action refresh;
    if (withRefresh)
        refresh = [self] {
            if (self) self->BattleRuleUpdated();
        };
    // Cleared first, so that a failed lookup leaves it null and does not keep the row of an
    // earlier rule. SetTrophyPageUI treats null as not open.
    _battleRuleTableData.reset();
    // The second look, after the rules arrived, still asks once more on a miss.
    _currentBattleRuleData = BattleRuleDataManager::instance().GetBattleRuleData(BattleModeType::Trophy, refresh, true);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    // Two steps lead to the row: the rule data gives a table number, and the stage index turns
    // that number into the row. If either is missing, the row stays null.
    if (_currentBattleRuleData && index)
        _battleRuleTableData = index->GetBattleRuleData(BattleModeType::Trophy, _currentBattleRuleData->battleRuleTableNo());
}

// The order matters. The schedule feeds the button's timer, the timer decides the button's state,
// and the page parts need both that state and the battle rule, so they come last. If the rule is
// not there yet, the page is drawn without it and BattleRuleUpdated finishes the job when it
// arrives.
void BattleMenuPageModeDetailComponentTrophy::SetUI() {
    BattleMenuPageModeDetailComponentBase::SetUI();
    _currentTrophyScheduleData = TrophyDataManager::instance().GetCurrentTrophyScheduleData();
    if (BattleButtonTrophy* button = trophyButton()) {
        button->SetTrophyScheduleData(_currentTrophyScheduleData);
        button->SetUI();
        const std::shared_ptr<UserData> me = MyUserData();
        button->SetWinningStreakCount(me && me->trophyUserData() ? me->trophyUserData()->winningStreakCount() : 0);
    }
    ReadBattleRule(true);
    SetTrophyPageUI();
}

void BattleMenuPageModeDetailComponentTrophy::SetTrophyPageUI() {
    const BattleButtonTrophy* button = trophyButton();
    // Both halves are needed. During a season the user has entered, a rule row that has not been
    // found still gives the no-season picture, until a later redraw finds the row.
    const bool isOpen = button && button->IsTrophyBattleAble() && _battleRuleTableData;
    if (_noSeasonObject) _noSeasonObject->SetActive(!isOpen);
    if (_rewardCountInfoUIParent) _rewardCountInfoUIParent->SetActive(isOpen);
    for (CenterAddonParts addonPart : {CenterAddonParts::kUpdateImage, CenterAddonParts::kCrystalPack})
        if (BattleMenuPageCenterAddonBase* addon = GetBattleMenuPageCenterAddonBase(addonPart)) {
            if (isOpen)
                addon->Active();
            else
                addon->gameObject().SetActive(false);
        }
    // The reward counter below sits in a parent that was just hidden, so there is no need to fill
    // it.
    if (!isOpen) return;
    const auto limit = StorageUser::instance().GetShopItemLimitData(QVConst::DAILY_PACK_REWARD_DATA);
    // No record is read as nothing gained yet, so the counter starts from 0.
    const int count = limit ? limit->count() : 0;
    const int max = TableShopItem::GetAbleToGainCount(QVConst::DAILY_PACK_REWARD_DATA);
    if (_rewardCountInfoLabel)
        _rewardCountInfoLabel->SetText(TextFormat::Format("{0} / {1}", {std::to_string(count), std::to_string(max)}));
    // With 3 of 10 gained the label reads "3 / 10" and the disabled mark stays off; at "10 / 10"
    // it comes on. The comparison also covers a count above the maximum.
    if (_rewardCountInfoDisabledObject) _rewardCountInfoDisabledObject->SetActive(count >= max);
}

void BattleMenuPageModeDetailComponentTrophy::Active() {
    BattleMenuPageModeDetailComponentBase::Active();
    const BattleButtonTrophy* button = trophyButton();
    // The tutorial and the shop offer are kept for a trophy mode that can be played; otherwise
    // activation ends with the base class's work.
    if (!button || !button->IsTrophyBattleAble()) return;
    ModeSoftTutorial::Show(kTrophySoftTutorialNo);
    OfferEventShopAfterLoss();
}

// Offers the event shop after a lost trophy battle, as long as chances remain. With a count of 2,
// a loss stores 1 and then opens the popup if something can be bought. The flag is set only once
// the popup has been opened, and from then on this component makes no further offer and spends no
// further chance.
void BattleMenuPageModeDetailComponentTrophy::OfferEventShopAfterLoss() {
    StorageUser& user = StorageUser::instance();
    if (_isOpenedEventShopPopup || !user.isLastTrophyBattleLose()) return;
    const int count = user.trophyLoseEventShopActivationCount();
    if (count < 1) return;
    // The chance is spent even when nothing is left on sale.
    user.SetTrophyLoseEventShopCount(count - 1);
    if (!IsAbleToBuyInPlainEventShopList()) return;
    if (PopupBase* popup = PopupBase::FindPopup(UIPopupNo::kEventShopPopup)) {
        popup->OpenDefaultPopup();
        _isOpenedEventShopPopup = true;
    }
}

void BattleMenuPageModeDetailComponentTrophy::OnRankingButtonClick() {
    // The ranking popup is reached through an installed opener; when none is installed, the click
    // does nothing.
    if (PlayerRankingOpening* rankings = PlayerRankingOpening::Installed())
        rankings->OpenPlayerRanking(UIPopupNo::kNormalBattleRanking);
}

void BattleMenuPageModeDetailComponentTrophy::RewardButtonClick() {
    auto* page = dynamic_cast<WorldRewardInfoPage*>(GetOtherPageBase(OtherPageParts::kWorldRewardInfoPage));
    const std::shared_ptr<UserData> me = MyUserData();
    if (!page || !me) return;
    page->OpenPage();
    // The page starts at the user's own tier; its arrows move on from there.
    page->SetData(me->tier(), BattleModeType::Trophy);
}

void BattleMenuPageModeDetailComponentTrophy::BattleButtonProcessPlayBattle() {
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!index) return;
    // Trophy battles wait for the Story mode's unlock, not the Trophy mode's own.
    const int storyLimit = index->GetBattleModeLimitStory(BattleModeType::Story, 0);
    // Being equal is enough: with a limit of 30, a user who has 29 available is refused with a
    // text about 30, and one who has 30 goes on.
    if (StorageUser::instance().availableSubStoryNo() < storyLimit) {
        RefuseWithFailureSound(SubStoryLockText(kTrophyStoryLockUIString, storyLimit));
        return;
    }
    // The request is handed over as a callback that captures nothing, so it does not depend on
    // this page still existing when it runs. The manager is looked up at that moment, and without
    // one no request is made.
    CheckForStartBattle([] {
        if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
            matchmaking->RequestMatching(BattleModeType::Trophy);
    });
}

}  // namespace krov
