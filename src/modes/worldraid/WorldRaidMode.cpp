/*
 * Runs the world raid's entry on the battle menu page, from the state of its start button to the
 * request that begins a battle. The page's SetUI hands the current schedule to the button, whose
 * own SetUI settles one state from the waiting reward, the timer, the story limit and the tickets;
 * SetPageUI then draws the page from that state, so the button must be set first. The battle rule
 * and the ranking may arrive later through callbacks, which draw the page again. A click is first
 * judged by the button's state, and the page checks story and tickets itself before it sends the
 * request.
 */
#include "modes/worldraid/WorldRaidMode.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/worldraid/WorldRaidAddons.h"
#include "modes/worldraid/WorldRaidTradingPage.h"
#include "net/http/BattleRequests.h"
#include "net/http/RankingRequests.h"
#include "net/http/SeasonRequests.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kRaidNotPlayableUIString = 84;
constexpr int kClosedLockUIString = 853;
constexpr int kResultProcessingUIString = 1099;
constexpr int kRewardWaitingUIString = 1301;
constexpr int kNotEnoughTicketUIString = 1311;
constexpr int kRaidPlayUIString = 1299;
constexpr int kRaidStoryLockUIString = 807;
constexpr int kWorldRaidSoftTutorialNo = 52;

using RunningState = KROVBattleScheduleTimer::RunningState;
using WorldRaidState = BattleButtonWorldRaid::WorldRaidState;

// The user number is part of the key, so two accounts on one device keep separate start times. The
// countdown and the new mark must both use this key, or the mark would compare against a value
// stored elsewhere.
std::string WorldRaidStartKey() {
    return std::string(QVConst::WORLD_RAID_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo());
}

// Returns 0 when the user data or its raid part is missing, the same as for no reward; callers
// therefore test for a positive number.
int RewardShopItemOfMe() {
    const auto me = StorageUser::instance().userData();
    return me && me->worldRaidUserData() ? me->worldRaidUserData()->rewardShopItemTableNo() : 0;
}

uint64_t RaidTickets() { return StorageUser::instance().GetUserWealthQuantity(WealthType::WorldRaidTicket); }

// The start asks for at least the cost, which a cost of -1 always meets.
bool HasTicketsFor(int cost) { return cost < 0 || RaidTickets() >= static_cast<uint64_t>(cost); }

// The panel's state asks for a known cost: a missing one (-1) is never enough.
bool HasKnownTicketsFor(int cost) { return cost >= 0 && RaidTickets() >= static_cast<uint64_t>(cost); }

}  // namespace

// Accepts exactly one '&': "A&B" gives "A" and "B", and "A&" gives "A" and an empty text. With
// none, or with two as in "A&B&C", both parts come back empty.
std::pair<std::string, std::string> SplitRaidRewardName(const std::string& name) {
    const size_t at = name.find('&');
    if (at == std::string::npos || name.find('&', at + 1) != std::string::npos) return {};
    return {name.substr(0, at), name.substr(at + 1)};
}

void BattleButtonWorldRaid::SetWorldRaidScheduleData(std::shared_ptr<WorldRaidScheduleData> schedule) {
    // A null schedule is stored too, replacing the old one, but starts no countdown.
    _currentWorldRaidScheduleData = std::move(schedule);
    if (_currentWorldRaidScheduleData) StartSeasonCountdown(*_currentWorldRaidScheduleData, WorldRaidStartKey(), "[BattleButtonWorldRaid]");
}

// The story limit replaces the state in every timer phase, with one exception: a player who has
// joined the running raid and holds enough tickets.
WorldRaidState BattleButtonWorldRaid::DecideState(RunningState timerState) const {
    const bool isLimited = IsBattleModeLimitByStoryClear();
    switch (timerState) {
        case RunningState::kReady: return isLimited ? WorldRaidState::kLimit : WorldRaidState::kReady;
        case RunningState::kRun: {
            const auto me = StorageUser::instance().userData();
            // Joining is tested before tickets, so a player outside the raid gets the not-entered
            // state however many tickets there are.
            if (!me || !me->isInWorldRaid()) return isLimited ? WorldRaidState::kLimit : WorldRaidState::kOpenNotEntry;
            // Without a stage index the cost is -1, which counts as not enough. With a cost of 2,
            // one ticket fails and two pass; a cost of 0 passes even with no tickets.
            const BattleModeStageIndex& index = battleModeStageCustomTableData();
            // Enough tickets open the raid whatever the story says; the start checks it.
            if (HasKnownTicketsFor(index ? index->GetCountOfTicketsUsed(BattleModeType::WorldRaid, 0) : -1))
                return WorldRaidState::kOpen;
            return isLimited ? WorldRaidState::kLimit : WorldRaidState::kNotEnoughTicket;
        }
        case RunningState::kProcessResult: return isLimited ? WorldRaidState::kLimit : WorldRaidState::kProcessResult;
        default: return isLimited ? WorldRaidState::kLimit : WorldRaidState::kClose;
    }
}

void BattleButtonWorldRaid::SetUI() {
    // The timer is brought up to date first, because both the state and the season marks below are
    // taken from this value.
    const RunningState timerState = UpdatedTimerState();
    // Cleared on each drawing, so a reward collected since the last one cannot be claimed again
    // from a stale number.
    _previousSeasonRewardShopItemTableNo = 0;
    // A waiting reward outranks everything else: DecideState is not asked, so neither the schedule
    // nor the story limit changes the state.
    if (const int reward = RewardShopItemOfMe(); reward >= 1) {
        _currentWorldRaidState = WorldRaidState::kReward;
        // The number is kept only if the shop item exists. Otherwise the state is still the reward
        // state, but the number stays 0 and the reward button does nothing.
        if (TableShopItem::GetData(reward)) _previousSeasonRewardShopItemTableNo = reward;
    } else {
        _currentWorldRaidState = DecideState(timerState);
    }
    BattleButtonBase::SetUI();
    ShowSeasonMarks(timerState, _currentWorldRaidState == WorldRaidState::kProcessResult,
                    _currentWorldRaidState == WorldRaidState::kReward);
    if (_currentWorldRaidState == WorldRaidState::kClose) SetLockLabelText(TableUIString::GetUIString(kClosedLockUIString));
}

// Acts on the state left by the last SetUI and does not work it out again, so a change of
// schedule, tickets or reward counts only after a redraw.
void BattleButtonWorldRaid::PlayBattleAction() {
    switch (_currentWorldRaidState) {
        case WorldRaidState::kClose:
        case WorldRaidState::kOpenNotEntry: Refuse(TableUIString::GetUIString(kRaidNotPlayableUIString)); return;
        case WorldRaidState::kLimit: Refuse(StoryLockMessage()); return;
        case WorldRaidState::kReady:
            // Without a schedule there is no opening time to tell, so the click ends without a
            // message.
            if (!_currentWorldRaidScheduleData) return;
            Refuse(OpensInText());
            return;
        case WorldRaidState::kOpen: BattleButtonBase::PlayBattleAction(); return;
        case WorldRaidState::kNotEnoughTicket:
            Refuse(TableUIString::GetUIString(kNotEnoughTicketUIString));
            BattleButtonBase::PlayBattleAction();
            return;
        case WorldRaidState::kProcessResult: Refuse(TableUIString::GetUIString(kResultProcessingUIString)); return;
        case WorldRaidState::kReward: Refuse(TableUIString::GetUIString(kRewardWaitingUIString)); return;
    }
    // Each case above returns, so only a value without a case of its own gets here.
    Debug::Log("[BattleButtonWorldRaid] ButtonClickAction, _currentWorldRaidState not processed, state= " +
               std::to_string(static_cast<int>(_currentWorldRaidState)));
}

void BattleMenuPageModeDetailComponentWorldRaid::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::WorldRaid; }

BattleButtonWorldRaid* BattleMenuPageModeDetailComponentWorldRaid::worldRaidButton() const {
    // Null when there is no button or it is of another type, so callers must test the result.
    return dynamic_cast<BattleButtonWorldRaid*>(battleButtonBase());
}

void BattleMenuPageModeDetailComponentWorldRaid::InitializeModeParts() {
    engine::Ref<BattleMenuPageModeDetailComponentWorldRaid> self(this);
    // The countdown ends long after this call, so the action holds a Ref and tests it before
    // touching the page.
    if (BattleButtonWorldRaid* button = worldRaidButton())
        button->SetScheduleTimerEndAction([self](RunningState state) {
            if (self) self->ScheduleTimerEndAction(state);
        });
    auto part = [this](WorldRaidParts p) { return PartOf<engine::GameObject>(parts(), static_cast<int>(p)); };
    _noSeasonObject = part(WorldRaidParts::kNoSeasonObject);
    _resultProcessingObject = part(WorldRaidParts::kResultProcessingObject);
    // Part numbers are looked up level by level: the receivable object among the page's parts, the
    // reward among that object's children, the labels among the reward's. Each list must come from
    // its own parent, since the numbers are separate enums.
    if ((_rewardReceivableObject = part(WorldRaidParts::kRewardReceivableObject)))
        if (engine::GameObject* reward = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_rewardReceivableObject.get()),
                                                                   static_cast<int>(RewardReceivableParts::kReward))) {
            const auto labels = TREE::GetChildList<engine::GameObject>(reward);
            _rewardRankLabel = PartOf<engine::UILabel>(labels, static_cast<int>(RewardParts::kRankLabel));
            _rewardValueLabel = PartOf<engine::UILabel>(labels, static_cast<int>(RewardParts::kValueLabel));
            BindClick(reward, this, &BattleMenuPageModeDetailComponentWorldRaid::WorldRaidRewardButtonClick);
        }
    // The layout numbers the holder, while the click belongs to the UIButton somewhere inside it.
    auto bindChildButton = [this](engine::GameObject* holder, void (BattleMenuPageModeDetailComponentWorldRaid::*click)()) {
        BindClick(holder ? holder->GetComponentInChildren<engine::UIButton>(true) : nullptr, this, click);
    };
    bindChildButton(part(WorldRaidParts::kRankingButton), &BattleMenuPageModeDetailComponentWorldRaid::RankingButtonClick);
    bindChildButton(part(WorldRaidParts::kTradingButton), &BattleMenuPageModeDetailComponentWorldRaid::TradingButtonClick);
}

void BattleMenuPageModeDetailComponentWorldRaid::Active() {
    BattleMenuPageModeDetailComponentBase::Active();
    // The guide appears only while the button reports the raid as able; without a button there is
    // none.
    if (const BattleButtonWorldRaid* button = worldRaidButton(); button && button->IsWorldRaidAble())
        ModeSoftTutorial::Show(kWorldRaidSoftTutorialNo);
}

void BattleMenuPageModeDetailComponentWorldRaid::SetUI() {
    BattleMenuPageModeDetailComponentBase::SetUI();
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormalWorldRaid);
    _currnetWorldRaidScheduleData = WorldRaidDataManager::instance().GetCurrentWorldRaidScheduleData();
    // The schedule goes in before the button's SetUI, since the state depends on the countdown it
    // starts. Both come before SetPageUI below, which reads that state.
    if (BattleButtonWorldRaid* button = worldRaidButton()) {
        button->SetWorldRaidScheduleData(_currnetWorldRaidScheduleData);
        button->SetUI();
    }
    engine::Ref<BattleMenuPageModeDetailComponentWorldRaid> self(this);
    // If the rule is already held, the ranking is asked for right below; if not, BattleRuleUpdated
    // takes over once the rule is there.
    ReadRule([self] {
        if (self) self->BattleRuleUpdated();
    });
    if (_currentBattleRuleData) SetPlayerRanking();
    SetPageUI();
}

void BattleMenuPageModeDetailComponentWorldRaid::ReadRule(std::function<void()> refresh) {
    // Dropped before the lookup, so that a missing rule or index does not leave the row of an
    // earlier one. SetPageUI takes an empty row as a sign of no season.
    _battleRuleCustomTableData.reset();
    _currentBattleRuleData =
        BattleRuleDataManager::instance().GetBattleRuleData(BattleModeType::WorldRaid, std::move(refresh), true);
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (_currentBattleRuleData && index)
        _battleRuleCustomTableData =
            index->GetBattleRuleData(BattleModeType::WorldRaid, _currentBattleRuleData->battleRuleTableNo());
}

void BattleMenuPageModeDetailComponentWorldRaid::BattleRuleUpdated() {
    engine::Ref<BattleMenuPageModeDetailComponentWorldRaid> self(this);
    // Reads the rule again with a different callback: a further update leads to the ranking only
    // and not back into this method, which would otherwise keep renewing itself.
    ReadRule([self] {
        if (self) self->SetPlayerRanking();
    });
    if (_currentBattleRuleData) SetPlayerRanking();
    SetPageUI();
}

void BattleMenuPageModeDetailComponentWorldRaid::SetPlayerRanking() {
    // A ranking once received is kept, so redrawing the page sends no new request. To get a fresh
    // one the list must be reset first, as ScheduleTimerEndAction does.
    if (_playerRankingDataList) return;
    engine::Ref<BattleMenuPageModeDetailComponentWorldRaid> self(this);
    RankingRequests::instance().RequestPlayerRanking(
        BattleModeType::WorldRaid, "", 0, [self](const auto& rankings, const auto&, const auto& mine, const auto*) {
            if (!self) return;
            // The reply is copied into a shared list, since the short ranking and the popup are
            // both given this pointer.
            self->_playerRankingDataList = std::make_shared<RankingList>(rankings);
            // Updated in place if it exists, so a popup holding the same pointer sees the new
            // values too. A reply without the player's own row leaves the old one.
            if (mine && self->_userPlayerRankingData)
                self->_userPlayerRankingData->SetData(*mine);
            else if (mine)
                self->_userPlayerRankingData = std::make_shared<NormalRankingSimpleInfoData>(*mine);
            // Drawn only after both fields are set, because SetPageUI passes them on to the
            // ranking addon.
            self->SetPageUI();
        });
}

void BattleMenuPageModeDetailComponentWorldRaid::SetPageUI() {
    const BattleButtonWorldRaid* button = worldRaidButton();
    // A missing button counts as closed. The reward state therefore proves that there is a button,
    // which the branch below relies on when it reads the reward number.
    const WorldRaidState state = button ? button->currentWorldRaidState() : WorldRaidState::kClose;
    const bool isAble = button && button->IsWorldRaidAble();
    if (_resultProcessingObject) _resultProcessingObject->SetActive(state == WorldRaidState::kProcessResult);
    if (_rewardReceivableObject) _rewardReceivableObject->SetActive(state == WorldRaidState::kReward);
    if (state == WorldRaidState::kReward) {
        const int rewardNo = button->previousSeasonRewardShopItemTableNo();
        const TableShopItemData* item = TableShopItem::GetData(rewardNo);
        if (!item)
            Debug::Log("[BattleMenuPageModeDetailComponentWorldRaid] SetPageUI, shopItemTableData is null. TableNo= " +
                       std::to_string(rewardNo));
        // An unknown item yields an empty name, which splits into two empty texts and so clears
        // both labels.
        const auto [rank, value] = SplitRaidRewardName(item ? item->nameText() : "");
        if (_rewardRankLabel) _rewardRankLabel->SetText(rank);
        if (_rewardValueLabel) _rewardValueLabel->SetText(value);
    }
    // Shown when the rule row is missing or the raid is not able, except while results are
    // processed or a reward waits: those two states have objects of their own.
    if (_noSeasonObject)
        _noSeasonObject->SetActive((!_battleRuleCustomTableData || !isAble) && state != WorldRaidState::kProcessResult &&
                                   state != WorldRaidState::kReward);
    SetCenterAddons(isAble);
    // For a player held back by the story the button text is not touched here.
    if (button && !button->IsBattleModeLimitByStoryClear()) {
        const BattleModeStageIndex& index = battleModeStageCustomTableData();
        const auto me = StorageUser::instance().userData();
        // Without a raid rule there is no ticket item (-1): the failing lookup
        // would end the drawing of the whole battle menu page.
        const int ticketItem = index ? index->GetInitTicket(BattleModeType::WorldRaid, 0) : -1;
        // The cap is the ticket item's value for the player's tier, or 0 without user data or a
        // known item. Three tickets with a cap of 5 end the text in "(3 / 5)"; without the item it
        // would be "(3 / 0)".
        const int cap = me && TableShopItem::GetData(ticketItem) ? TableShopItem::GetTierLinkByTier(ticketItem, me->tier()) : 0;
        SetBattleMenuPagePlayButtonUI(TableUIString::GetUIString(kRaidPlayUIString) + " (" + std::to_string(RaidTickets()) +
                                          " / " + std::to_string(cap) + ")",
                                      true);
    }
}

// `isAble` must come from the button, as in SetPageUI: true implies that the button exists, and
// the information part uses it without a test of its own.
void BattleMenuPageModeDetailComponentWorldRaid::SetCenterAddons(bool isAble) {
    if (auto* reward =
            dynamic_cast<BattleMenuPageCenterAddonRaidReward*>(GetBattleMenuPageCenterAddonBase(CenterAddonParts::kRaidReward))) {
        if (isAble)
            reward->Active();
        else
            reward->gameObject().SetActive(false);
    }
    const BattleButtonWorldRaid* button = worldRaidButton();
    if (auto* information = dynamic_cast<BattleMenuPageCenterAddonWorldRaidInformation*>(
            GetBattleMenuPageCenterAddonBase(CenterAddonParts::kWorldRaidInformation))) {
        if (isAble && button->battleScheduleTimer()) {
            const RunningState timerState = button->battleScheduleTimer()->scheduleState();
            const auto& totals = WorldRaidDataManager::instance().GetWorldRaidGlobalInfoData();
            information->Active();
            // A closed or not yet opened raid shows as complete; the other timer states, result
            // processing among them, show as in progress. Missing totals are drawn as "0".
            information->SetData(timerState == RunningState::kClose || timerState == RunningState::kReady
                                     ? BattleMenuPageCenterAddonWorldRaidInformation::UIType::kComplete
                                     : BattleMenuPageCenterAddonWorldRaidInformation::UIType::kProgress,
                                 totals ? totals->tryCountText() : "0", totals ? totals->totalDamageText() : "0");
        } else {
            information->gameObject().SetActive(false);
        }
    }
    if (auto* ranking = dynamic_cast<BattleMenuPageCenterAddonWorldRaidSimpleRanking*>(
            GetBattleMenuPageCenterAddonBase(CenterAddonParts::kWorldRaidSimpleRanking))) {
        if (isAble) {
            ranking->Active();
            // Both pointers may still be null before the ranking reply; the reply calls SetPageUI
            // and so brings the data here.
            ranking->SetData(_playerRankingDataList, _userPlayerRankingData);
        } else {
            ranking->gameObject().SetActive(false);
        }
    }
}

void BattleMenuPageModeDetailComponentWorldRaid::BattleButtonProcessPlayBattle() {
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    // Without the stage index or the rule the click ends silently, as neither the limits nor the
    // rule number would be known.
    if (!index || !_currentBattleRuleData) return;
    const int storyLimit = index->GetBattleModeLimitStory(BattleModeType::WorldRaid, 0);
    // This check is needed although the button has a limit state, because enough tickets open the
    // button regardless of the story. With a limit of 10, a player at 9 is refused and one at 10
    // goes on.
    if (StorageUser::instance().availableSubStoryNo() < storyLimit) {
        RefuseWithFailureSound(SubStoryLockText(kRaidStoryLockUIString, storyLimit));
        return;
    }
    if (!HasTicketsFor(index->GetCountOfTicketsUsed(BattleModeType::WorldRaid, 0))) {
        RefuseWithFailureSound(TableUIString::GetUIString(kNotEnoughTicketUIString));
        return;
    }
    // Copied to a local for the reply, which may come after the page has dropped or replaced its
    // rule. The callback uses no page member and so needs no Ref to it.
    const BattleModeType mode = _currentBattleRuleData->battleModeType();
    BattleRequests::instance().RequestSingleBattleStart(
        mode, _currentBattleRuleData->battleRuleTableNo(), [mode](const std::string& token, int aiTableNo, int battleRule, int stageNo) {
            StorageUser& user = StorageUser::instance();
            user.SetUserInGameWealthRecordData();
            StorageBattle::instance().SetBattleModeAndRule(mode, battleRule);
            const auto me = user.userData();
            // Without user data the stage is set up for the Prologue tier.
            StageManager::instance().InitStage(me ? me->maxTier() : LadderTier::Prologue, mode, battleRule, stageNo);
            StorageBattle::instance().SetAIData(aiTableNo, token, false);
            // Comes last, so that the mode, rule, stage and AI data are all stored before the raid
            // scene starts to load.
            SceneChanger::ChangeScene(SceneList::WorldRaidInGame, true);
        });
}

void BattleMenuPageModeDetailComponentWorldRaid::ScheduleTimerEndAction(RunningState state) {
    // Any other phase needs only a redraw with the ranking already held.
    if (state != RunningState::kProcessResult) {
        SetUI();
        return;
    }
    // The ranking held so far is outdated once the raid enters result processing. Both parts are
    // dropped before the refresh, since SetPlayerRanking asks for nothing while a list is held.
    _playerRankingDataList.reset();
    _userPlayerRankingData.reset();
    RefreshUI(RefreshUIType::kWorldRaid);
    Debug::LogWarning("[BattleMenuPageModeDetailComponentWorldRaid] ScheduleTimerEndAction, Update ranking.");
}

void BattleMenuPageModeDetailComponentWorldRaid::WorldRaidRewardButtonClick() {
    const BattleButtonWorldRaid* button = worldRaidButton();
    // The number is 0 unless the button's last SetUI found a reward with a known shop item, so
    // this also stops a click when nothing is waiting.
    if (!button || button->previousSeasonRewardShopItemTableNo() <= 0) return;
    if (!TableShopItem::GetData(button->previousSeasonRewardShopItemTableNo())) {
        Debug::Log("[BattleMenuPageModeDetailComponentWorldRaid] WorldRaidRewardButtonClick, shopItemTableData is null");
        return;
    }
    engine::Ref<BattleMenuPageModeDetailComponentWorldRaid> self(this);
    SeasonRequests::instance().RequestWorldRaidReward([self] {
        // The top bar is updated even if the page is gone by the time of the reply. The page, if
        // still there, runs SetUI in full so that the button settles its state anew.
        if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIDataWithDirection(engine::Vec3(0, 0, 0));
        if (self) self->SetUI();
    });
}

void BattleMenuPageModeDetailComponentWorldRaid::RankingButtonClick() {
    // The list is null until the ranking reply has come; the popup then logs that and does not
    // open.
    if (auto* popup = dynamic_cast<WorldRaidRankingPopup*>(PopupBase::FindPopup(UIPopupNo::kWorldRaidRankingPopup)))
        popup->OpenWithSetData(_playerRankingDataList, _userPlayerRankingData);
}

void BattleMenuPageModeDetailComponentWorldRaid::TradingButtonClick() {
    auto* trading = dynamic_cast<WorldRaidTradingPage*>(GetOtherPageBase(OtherPageParts::kWorldRaidTradingPage));
    // A missing page, or one of another type, makes the click do nothing.
    if (!trading) return;
    trading->OpenPage();
    trading->SetPageItem(TradingType::Raid);
    trading->SetProductDirectingComponent(productDirectingComponent());
}

// Asks the managers and not the button, so the answer does not depend on SetUI having run.
bool BattleMenuPageModeDetailComponentWorldRaid::HasNewMarkActivatedReason() const {
    const auto current = WorldRaidDataManager::instance().GetCurrentWorldRaidScheduleData();
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!current || !index) return false;
    // A story-locked raid gets no mark, not even for a waiting reward.
    if (StorageUser::instance().availableSubStoryNo() < index->GetBattleModeLimitStory(BattleModeType::WorldRaid, 0)) return false;
    // With no stored start time the default text is compared instead, so a raid this user has not
    // seen yet normally gets the mark.
    const std::string seen =
        QVPlayerPrefs::GetString(WorldRaidStartKey(), std::string(QVConst::DEFAULT_START_TIME_TEXT));
    return seen != current->startTime() || RewardShopItemOfMe() > 0;
}

}  // namespace krov
