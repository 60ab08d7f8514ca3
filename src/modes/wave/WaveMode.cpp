/*
 * Runs the wave mode's part of the battle menu: the button reduces league record, season timer and
 * story limit to one state, and the page decides from that state which parts to show. A full
 * redraw fetches the schedule and its arena pass, updates the button, looks up the battle rule and
 * then sets the page parts, since those parts read the button's state and the rule row. Decks,
 * cards and the league record are read from the shared user records at the time of use, so a
 * redraw after a server answer shows the new values. Picking a slot, buying one, taking the reward
 * and editing the deck end in callbacks that redraw through SetDeckPart or SetUI.
 */
#include "modes/wave/WaveMode.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "cards/deck/DeckButtons.h"
#include "cards/deck/DeckInfoItem.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "modes/league/LeagueInfoPage.h"
#include "modes/league/LeagueRankingInfoListPopup.h"
#include "modes/menu/ArenaPassPageBase.h"
#include "modes/menu/CenterAddons.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/wave/SignedInWaveRecords.h"
#include "modes/wave/WaveDeckSettingPopup.h"
#include "net/http/CardRequests.h"
#include "net/http/SeasonRequests.h"
#include "net/http/ShopItemRequests.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopText.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kWaveNotPlayableUIString = 84;
constexpr int kWaveClosedLockUIString = 853;
constexpr int kWaveResultProcessingUIString = 1099;
constexpr int kWaveRewardWaitingUIString = 1301;
constexpr int kWaveStoryLockUIString = 807;
constexpr int kDeckNotPlayableUIString = 1350;
constexpr int kDeckNotFullTitleUIString = 404;
constexpr int kDeckNotFullUIString = 1349;
constexpr int kDeckNotFullYesUIString = 260;
constexpr int kNoSeasonUIString = 1257;
constexpr int kSlotBoughtUIString = 459;
constexpr float kSlotBoughtToastSeconds = 0.75f;
// The order is a priority: ShowSoftTutorial tries these from left to right and stops at the first
// guide that is shown.
constexpr int kWaveSoftTutorialNos[] = {21, 29, 31};

using RunningState = KROVBattleScheduleTimer::RunningState;
using WaveState = BattleButtonWave::WaveState;

// Null both when there is no user data yet and when the user has no league record, so callers test
// one pointer for both cases.
std::shared_ptr<ArenaUserData> MyLeagueRecord() {
    const auto me = StorageUser::instance().userData();
    return me ? me->leagueUserData() : nullptr;
}

// True as soon as either quest type has a receivable quest. A type without a quest row is skipped
// and does not end the search.
bool IsArenaPassQuestReceivable(const LeagueArenaPassData& pass) {
    for (QuestType type : {QuestType::SeasonPass, QuestType::FreePass})
        if (const TableQuestData* quest = pass.GetQuestTableDataByQuestType(type);
            quest && StorageUser::instance().IsReceivableQuest(quest->no()))
            return true;
    return false;
}

// A huge pack picture has no separate head.
bool IsHugePackImage(std::string name) {
    // Works on its own copy, so the caller's name keeps its case: "Pack_HUGE" is searched as
    // "pack_huge". The unsigned char parameter matters because tolower is undefined for negative
    // values, which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("huge") != std::string::npos;
}

// Gives 0 when the user has no wave decks, so callers can compare or pass on the result without a
// null test.
int SelectedWaveSlot() {
    const auto decks = SignedInWaveDecks();
    return decks ? decks->selectedDeckSlotIdx() : 0;
}

}  // namespace

// Fails only when the base fails. The trophy label is a child of the trophy parent, so it is
// looked up inside that parent and stays unset when the parent is missing; SetUI tests both before
// use.
bool BattleButtonWave::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    if (!SeasonBattleButtonBase::Initialize(std::move(index), mode)) return false;
    if ((_arenaTotalTrophyInfoParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kTotalTrophyInfoParent))))
        _arenaTotalTrophyLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_arenaTotalTrophyInfoParent.get()),
                                                         static_cast<int>(TotalTrophyInfoParts::kCurrnetTrophyLabel));
    return true;
}

// Takes over the season the page has fetched. The countdown key ends in the user number, so two
// users get different keys. A null schedule is stored but starts no countdown.
void BattleButtonWave::SetWaveScheduleData(std::shared_ptr<LeagueScheduleData> schedule, std::shared_ptr<LeagueArenaPassData> pass) {
    _currentWaveScheduleData = std::move(schedule);
    _currentWaveArenaPassData = std::move(pass);
    if (_currentWaveScheduleData)
        StartSeasonCountdown(*_currentWaveScheduleData,
                             std::string(QVConst::WAVE_BATTLE_START_TIME) + std::to_string(StorageUser::instance().userNo()),
                             "[BattleButtonWave]");
}

// Picks the state by priority, first match wins: waiting reward, season not started, season open,
// story limit, then result processing or closed. For example, with the timer at kRun, a user in
// the league and a story limit in force, the result is kOpen, because the limit is tested after
// that branch.
void BattleButtonWave::SetUI() {
    const RunningState timerState = UpdatedTimerState();
    // Cleared on each redraw so that a box from an earlier reward state cannot linger. It also
    // stays 0 when the previous season's schedule is not found, although the state is still
    // kReward.
    _previousSeasonRewardItemBoxTableNo = 0;
    const auto league = MyLeagueRecord();
    const bool isLimited = IsBattleModeLimitByStoryClear();
    if (league && league->isAbleToRequestReward()) {
        _currentWaveState = WaveState::kReward;
        // The reward belongs to the finished season, so both the schedule and the tier come from
        // the record's previous-season values, not the current ones.
        if (const auto previous = LeagueDataManager::instance().GetPrevLeagueScheduleData(league->prevSeasonNo()))
            _previousSeasonRewardItemBoxTableNo = previous->GetItemBoxTableNo(static_cast<int>(league->prevTier()));
    } else if (timerState == RunningState::kReady) {
        // Before the start a story limit outranks the waiting state, so a limited user is told
        // about the story and not about the opening time.
        _currentWaveState = isLimited ? WaveState::kLimit : WaveState::kReady;
    } else if (const auto me = StorageUser::instance().userData();
               timerState == RunningState::kRun && me && me->isInLeague()) {
        // A running season is not enough: the user must also be in the league. A user outside it
        // falls through to kLimit or kClose. BattleButtonProcessPlayBattle tests the story limit
        // itself before a match is requested.
        _currentWaveState = WaveState::kOpen;
    } else if (isLimited) {
        _currentWaveState = WaveState::kLimit;
    } else {
        // kClose collects what is left, including a running season for a user who is neither
        // limited nor in the league.
        _currentWaveState = timerState == RunningState::kProcessResult ? WaveState::kProcessResult : WaveState::kClose;
    }
    // Runs after the state is settled and before the wave's own parts are set, so the settings
    // below have the last word.
    BattleButtonBase::SetUI();
    const bool showsScore = _currentWaveState == WaveState::kProcessResult || _currentWaveState == WaveState::kOpen;
    if (_arenaTotalTrophyInfoParent) _arenaTotalTrophyInfoParent->SetActive(showsScore);
    if (_arenaTotalTrophyLabel) {
        _arenaTotalTrophyLabel->SetText(std::to_string(league ? league->seasonScore() : 0));
        // The parent is visible in kProcessResult and kOpen, but the number only in kOpen. While
        // results are processed the frame therefore shows without a score.
        _arenaTotalTrophyLabel->gameObject().SetActive(_currentWaveState == WaveState::kOpen);
    }
    ShowSeasonMarks(timerState, _currentWaveState == WaveState::kProcessResult, _currentWaveState == WaveState::kReward);
    if (_currentWaveState == WaveState::kClose) SetLockLabelText(TableUIString::GetUIString(kWaveClosedLockUIString));
}

// Acts on the state left by the last SetUI and does not work it out again, so a change in season
// or record reaches the button only after a redraw. Only kOpen goes on to the base action.
void BattleButtonWave::PlayBattleAction() {
    switch (_currentWaveState) {
        case WaveState::kClose: Refuse(TableUIString::GetUIString(kWaveNotPlayableUIString)); return;
        case WaveState::kLimit: Refuse(StoryLockMessage()); return;
        case WaveState::kOpen: BattleButtonBase::PlayBattleAction(); return;
        case WaveState::kReady:
            // The refusal text tells when the season opens, which needs a schedule; without one
            // the tap does nothing.
            if (!_currentWaveScheduleData) return;
            Refuse(OpensInText());
            return;
        case WaveState::kProcessResult: Refuse(TableUIString::GetUIString(kWaveResultProcessingUIString)); return;
        case WaveState::kReward: Refuse(TableUIString::GetUIString(kWaveRewardWaitingUIString)); return;
    }
    // Every listed state returns inside the switch, so this is reached only with a value outside
    // them. A new state needs its own case or its taps end here.
    Debug::Log("[BattleButtonWave] ButtonClickAction, _currentWaveState not processed, state= " +
               std::to_string(static_cast<int>(_currentWaveState)));
}

void BattleMenuPageModeDetailComponentWave::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::Wave; }

// Null when the page has no button or one of another type. Callers must test it; SetWavePageUI
// treats null as a closed season.
BattleButtonWave* BattleMenuPageModeDetailComponentWave::waveButton() const {
    return dynamic_cast<BattleButtonWave*>(battleButtonBase());
}

// Collects the page's parts and binds their taps. Nested parts are searched inside their own
// parent, so a missing parent leaves the whole group unset, and the drawing code tests the
// pointers before use.
void BattleMenuPageModeDetailComponentWave::InitializeModeParts() {
    // Callbacks capture this reference and test it before use, because they run later, when the
    // page may be gone.
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    if (BattleButtonWave* button = waveButton())
        button->SetScheduleTimerEndAction([self](RunningState state) {
            if (self) self->ScheduleTimerEndAction(state);
        });
    auto part = [this](WaveParts p) { return PartOf<engine::GameObject>(parts(), static_cast<int>(p)); };
    _noSeasonObject = part(WaveParts::kNoSeasonObject);
    _resultProcessingObject = part(WaveParts::kResultProcessingObject);
    if ((_arenaPassInfoButtonParent = part(WaveParts::kRewardInfoParent))) {
        const auto infoParts = TREE::GetChildList<engine::GameObject>(_arenaPassInfoButtonParent.get());
        BindClick(PartOf<engine::GameObject>(infoParts, static_cast<int>(RewardInfoParts::kInfoButton)), this,
                  &BattleMenuPageModeDetailComponentWave::WaveBattleRewardInfoButtonClick);
        _arenaPassInfoNewMarkObject = PartOf<engine::GameObject>(infoParts, static_cast<int>(RewardInfoParts::kNewMark));
    }
    if ((_rewardReceivableObject = part(WaveParts::kRewardReceivableObject))) {
        engine::GameObject* pack = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_rewardReceivableObject.get()),
                                                              static_cast<int>(RewardReceivableParts::kRewardPackUIComponent));
        if (pack && (_rewardReceivablePackUIComponent = pack->GetComponent<PackUIComponent>()))
            _rewardReceivablePackUIComponent->Initialize();
        BindClick(pack, this, &BattleMenuPageModeDetailComponentWave::WaveBattleRewardButtonClick);
    }
    if ((_deckPartsParent = part(WaveParts::kWaveDeckPartsParent))) {
        const auto deckParts = TREE::GetChildList<engine::GameObject>(_deckPartsParent.get());
        auto deckPart = [&deckParts](DeckParts p) { return PartOf<engine::GameObject>(deckParts, static_cast<int>(p)); };
        // The key of each tab is its slot number: SetDeckPart compares it with the owned count and
        // the selected slot.
        if (engine::GameObject* tabs = deckPart(DeckParts::kDeckSelectTabs)) TREE::GetChildList(_deckSelectTabDictionary, tabs);
        if (engine::GameObject* list = deckPart(DeckParts::kDeckCardList)) {
            _deckCardParentScrollView = list->GetComponent<engine::UIScrollView>();
            _deckCardParentGrid = list->GetComponentInChildren<engine::UIGrid>(true);
        }
        BindClick(deckPart(DeckParts::kDeckShortCutButton), this, &BattleMenuPageModeDetailComponentWave::WaveDeckSettingButtonClick);
        if ((_deckTrophyComponent = PartOf<TrophyUIComponent>(deckParts, static_cast<int>(DeckParts::kDeckTrophyComponent))))
            _deckTrophyComponent->Initialize();
        TREE::GetChildList(_waveNoButtonDictionary, deckPart(DeckParts::kDeckWaveNoButtonListParent));
    }
    // The dictionary key is handed to the button as its wave number and comes back in the tap
    // callback, so the keys must match the wave numbers used in the deck records.
    for (auto& [no, button] : _waveNoButtonDictionary) {
        button->Initialize();
        button->SetData(no, [self](int waveNo) {
            if (self) self->DeckWaveNoButtonClick(waveNo);
        });
    }
    // No limit row reads as the largest count.
    _limitDeckSlotCount = static_cast<int>(
        std::min<uint64_t>(KROVUtil::GetWealthLimitValue(WealthType::ArenaDeckSlot), std::numeric_limits<int>::max()));
    BindClick(part(WaveParts::kLeagueInfoButton), this, &BattleMenuPageModeDetailComponentWave::LeagueInfoButtonClick);
    BindClick(part(WaveParts::kRankingButton), this, &BattleMenuPageModeDetailComponentWave::OnRankingButtonClick);
    BindClick(part(WaveParts::kAutoBattleButton), this, &BattleMenuPageModeDetailComponentWave::AutoBattleButtonClick);
    if ((_leagueInfoPage = PartOf<LeagueInfoPage>(parts(), static_cast<int>(WaveParts::kLeagueInfoPage))))
        _leagueInfoPage->Initialize();
}

void BattleMenuPageModeDetailComponentWave::Active() {
    BattleMenuPageModeDetailComponentBase::Active();
    ShowSoftTutorial();
}

// Shows at most one guide per call, and only while the button says the mode can be played, since
// the guide's action opens the deck setting.
void BattleMenuPageModeDetailComponentWave::ShowSoftTutorial() {
    const BattleButtonWave* button = waveButton();
    if (!button || !button->IsWaveAble()) return;
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // Whichever guide is shown leads to the wave deck setting.
    for (int tableNo : kWaveSoftTutorialNos)
        if (ModeSoftTutorial::Show(tableNo, [self] {
                if (self) self->WaveDeckSettingButtonClick();
            }))
            return;
}

// The full redraw, also used after the deck popup closes, the pass page closes or the reward
// arrives. The button must be updated before SetWavePageUI, which reads its state; in the other
// order the page would show the parts of the previous state.
void BattleMenuPageModeDetailComponentWave::SetUI() {
    BattleMenuPageModeDetailComponentBase::SetUI();
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormal);
    _currentWaveScheduleData = LeagueDataManager::instance().GetCurrentLeagueScheduleData();
    // Converted from the schedule fetched one line above, so the two always describe the same
    // season. Either may be null, and the users of both test for that.
    _currentWaveArenaPassData = LeagueArenaPassData::ConvertToData(_currentWaveScheduleData);
    if (BattleButtonWave* button = waveButton()) {
        button->SetWaveScheduleData(_currentWaveScheduleData, _currentWaveArenaPassData);
        button->SetUI();
        const auto league = MyLeagueRecord();
        button->SetWinningStreakCount(league ? league->winningStreakCount() : 0);
    }
    // Draws at once with whatever rule is known. If the rules come in later, the callback handed
    // over here leads to BattleRuleUpdated, which draws the page parts again.
    SetWavePageData(true);
    SetWavePageUI();
    // Every full redraw closes the league info page, even if the player had it open.
    if (_leagueInfoPage) _leagueInfoPage->ClosePage();
}

// Looks up the battle rule for the user's tier and then its table row. Both are cleared first, so
// a miss leaves them null and SetWavePageUI shows the no-season part instead of decks under an old
// rule.
void BattleMenuPageModeDetailComponentWave::SetWavePageData(bool withRefresh) {
    _currentBattleRuleData.reset();
    _battleRuleTableData.reset();
    const LadderTier tier = SignedInLeagueTier();
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // Stays empty when no refresh is wanted; an empty action means there is nothing to call back.
    BattleRuleDataManager::Action refresh;
    if (withRefresh)
        refresh = [self] {
            if (self) self->BattleRuleUpdated();
        };
    // The second look, after the rules arrived, still asks once more on a miss.
    _currentBattleRuleData = BattleRuleDataManager::instance().GetBattleRuleDataWithTier(BattleModeType::Wave, tier, refresh, true);
    // The row needs both the rule and the stage index. If either is missing the row stays null,
    // even though the rule itself may be known.
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (_currentBattleRuleData && index)
        _battleRuleTableData = index->GetBattleRuleData(BattleModeType::Wave, _currentBattleRuleData->battleRuleTableNo());
}

// Passes false so that this second lookup hands over no callback. With true, a rule that stays
// missing could call back here again and again.
void BattleMenuPageModeDetailComponentWave::BattleRuleUpdated() {
    SetWavePageData(false);
    SetWavePageUI();
}

// Shows parts by the button's state alone, plus the rule row for the deck. In kOpen with a rule
// row the deck and pass preview show. In kOpen without one, showsDeck is false, so the no-season
// part replaces the deck while the preview is still offered. In kReward and kProcessResult the
// deck, the preview and the no-season part are all hidden.
void BattleMenuPageModeDetailComponentWave::SetWavePageUI() {
    const BattleButtonWave* button = waveButton();
    const WaveState state = button ? button->currentWaveStage() : WaveState::kClose;
    const bool isAble = state == WaveState::kOpen;
    if (_arenaPassInfoButtonParent) _arenaPassInfoButtonParent->SetActive(isAble);
    if (_arenaPassInfoNewMarkObject)
        _arenaPassInfoNewMarkObject->SetActive(isAble && _currentWaveArenaPassData &&
                                               IsArenaPassQuestReceivable(*_currentWaveArenaPassData));
    if (_resultProcessingObject) _resultProcessingObject->SetActive(state == WaveState::kProcessResult);
    if (_rewardReceivableObject) _rewardReceivableObject->SetActive(state == WaveState::kReward);
    if (state == WaveState::kReward) {
        // The button needs no null test here: without a button the state is kClose, so kReward
        // proves there is one.
        const int boxNo = button->previousSeasonRewardItemBoxTableNo();
        if (const TableItemBoxData* box = TableItemBox::GetData(boxNo)) {
            if (_rewardReceivablePackUIComponent)
                _rewardReceivablePackUIComponent->SetPackImagePath(box->itemBoxPackRoute() + box->itemBoxPackImageName(),
                                                                   !IsHugePackImage(box->itemBoxPackImageName()));
        } else {
            // With no box row, for instance when the previous schedule was not found, the reward
            // part stays visible with the picture it had before.
            Debug::Log("[BattleMenuPageModeDetailComponentWave] SetWavePageUI, itemBoxTableData is null. TableNo= " +
                       std::to_string(boxNo));
        }
    }
    const bool isSeasonState = state != WaveState::kReward && state != WaveState::kProcessResult;
    const bool showsDeck = isSeasonState && _battleRuleTableData && isAble;
    if (_noSeasonObject) _noSeasonObject->SetActive(isSeasonState && (!_battleRuleTableData || !isAble));
    // Unlike the deck, the preview does not depend on the rule row.
    if (isSeasonState && isAble)
        ShowArenaPassPreview();
    else if (BattleMenuPageCenterAddonArenaPassPreview* preview = arenaPassPreview())
        preview->gameObject().SetActive(false);
    if (_deckPartsParent) _deckPartsParent->SetActive(showsDeck);
    // Filled only while shown, and after its parent is active, so the scroll view and grid are
    // laid out on visible objects.
    if (showsDeck) SetDeckPart();
}

// Null when the page has no such addon or it is of another type, so callers test it before each
// use.
BattleMenuPageCenterAddonArenaPassPreview* BattleMenuPageModeDetailComponentWave::arenaPassPreview() const {
    return dynamic_cast<BattleMenuPageCenterAddonArenaPassPreview*>(
        GetBattleMenuPageCenterAddonBase(CenterAddonParts::kArenaPassInformation));
}

// Shows the preview only when the schedule and the pass's shop pack are both there, and otherwise
// hides it, so a caller need not check the season data first.
void BattleMenuPageModeDetailComponentWave::ShowArenaPassPreview() {
    BattleMenuPageCenterAddonArenaPassPreview* preview = arenaPassPreview();
    if (!preview) return;
    const TableShopItemPackData* passPack =
        _currentWaveArenaPassData ? _currentWaveArenaPassData->arenaPassShopItemPackTableData() : nullptr;
    // Without the season's pass there is nothing to preview.
    if (!_currentWaveScheduleData || !passPack) {
        preview->gameObject().SetActive(false);
        return;
    }
    preview->Active();
    preview->SetData(_currentWaveScheduleData, passPack->no());
}

// Opens the pass page over the menu. All checks come before anything changes, so a failed tap
// leaves the page as it was.
void BattleMenuPageModeDetailComponentWave::WaveBattleRewardInfoButtonClick() {
    if (!waveButton() || !_currentWaveScheduleData || !_currentWaveArenaPassData) return;
    auto* page = dynamic_cast<ArenaPassPageBase*>(GetOtherPageBase(OtherPageParts::kArenaPassPage));
    if (!page) {
        Debug::Log("[BattleMenuPageModeDetailComponentWave] WaveBattleRewardInfoButtonClick, arenaPassPage is null");
        return;
    }
    page->OpenPage(_currentWaveScheduleData, _currentWaveArenaPassData);
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    page->SetOnClose([self] {
        if (self) self->ArenaPassPageClosed();
    });
    // The flag is set only if the preview was visible, so closing the pass page does not bring up
    // a preview the player had not been seeing.
    if (BattleMenuPageCenterAddonArenaPassPreview* preview = arenaPassPreview(); preview && preview->gameObject().activeSelf()) {
        preview->gameObject().SetActive(false);
        _restoreArenaPassInfo = true;
    }
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormalWinCard);
}

// Redraws first because quests may have been received on the pass page, which changes the new
// mark, and because SetUI fetches the schedule and pass that the preview then uses.
void BattleMenuPageModeDetailComponentWave::ArenaPassPageClosed() {
    SetUI();
    if (_restoreArenaPassInfo) ShowArenaPassPreview();
    // Cleared after use, so the restore counts for one closing only.
    _restoreArenaPassInfo = false;
    SetFixedUIDisplayMode(FixedUI::FixedUIDisplayMode::kNormal);
}

// Draws the slot tabs, the selected slot's cards and its trophies. With 3 owned slots, a limit of
// 10 and tabs 1 to 5, tabs 1 to 3 show as owned, 4 shows as locked and 5 is hidden. With 10 owned,
// tab 11 is beyond the limit and no locked tab is left. This relies on the tabs being visited in
// ascending order.
void BattleMenuPageModeDetailComponentWave::SetDeckPart() {
    const int selected = SelectedWaveSlot();
    const int owned = StorageUser::instance().waveDeckSlotMaxCount();
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // The owned slots and one locked slot to buy are offered: the first tab
    // past the owned ones, whatever its number.
    bool isPastFirstLocked = false;
    for (auto& [no, tab] : _deckSelectTabDictionary) {
        // Must be read before the flag is raised on the next line; the other way round the first
        // locked tab would hide itself and no slot could be bought.
        const bool isShown = no <= _limitDeckSlotCount && !isPastFirstLocked;
        if (no > owned) isPastFirstLocked = true;
        tab->gameObject().SetActive(isShown);
        if (isShown)
            tab->SetData(no, no == selected, no > owned, [self](int slot) {
                if (self) self->DeckSelectButtonClick(slot);
            });
    }
    // Each redraw goes back to the default wave, whichever wave the player was looking at.
    SetDeckCardList(selected, QVConst::DEFAULT_WAVE_NO);
    if (_deckTrophyComponent)
        _deckTrophyComponent->SetData(TrophyScoreType::kWaveDeckTrophy,
                                      StorageUser::instance().GetWaveDeckSlotIdxToDeckCardTrophyCount(selected));
}

// Shows one wave of a slot with a pool of reused items: all are hidden, then as many as needed are
// filled and shown again. The pool grows to the largest wave shown so far and never shrinks.
void BattleMenuPageModeDetailComponentWave::SetDeckCardList(int slotIdx, int waveNo) {
    for (auto& item : _waveDeckCardInfoItemList)
        if (item) item->gameObject().SetActive(false);
    const auto decks = SignedInWaveDecks();
    // Counts filled items, not placements. With 3 pooled items and 5 placements, one of a card the
    // user lacks, 4 items are filled: 3 reused and 1 created, with no gap in the grid.
    size_t used = 0;
    if (decks && _deckCardParentGrid)
        for (const auto& [cardNo, placement] : decks->GetDeckDataListByDeckSlotIdxAndWaveNoTo(slotIdx, waveNo)) {
            const auto card = StorageUser::instance().GetCardData(cardNo);
            if (!card) continue;
            // Equality is enough, since the count rises by one per filled item and so never passes
            // the pool's size.
            if (used == _waveDeckCardInfoItemList.size()) {
                engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_INFO_ITEM_PREFAB),
                                                                           &_deckCardParentGrid->gameObject(), false);
                auto* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
                // Stops instead of skipping, because the next card would need the same prefab. The
                // cards placed so far stay shown.
                if (!item) break;
                item->Initialize();
                _waveDeckCardInfoItemList.emplace_back(item);
            }
            DeckInfoItem* item = _waveDeckCardInfoItemList[used++].get();
            item->gameObject().SetActive(true);
            item->SetData(card, nullptr, DeckInfoItem::CardInfoItemType::kNone, 0);
            item->SetCardRankGaugeParentActive(true);
            item->SetCardInfoGaugeParentActive(true);
            item->SetDisplayLevel(true);
        }
    // The layout and the wave buttons are updated even when there are no decks, so an empty wave
    // still shows an empty list with the right button marked.
    if (_deckCardParentScrollView) _deckCardParentScrollView->ResetPosition();
    if (_deckCardParentGrid) _deckCardParentGrid->Reposition();
    for (auto& [no, button] : _waveNoButtonDictionary) button->SetState(no == waveNo);
}

// Changes only what is listed here; neither the selected slot nor any record is touched.
void BattleMenuPageModeDetailComponentWave::DeckWaveNoButtonClick(int waveNo) { SetDeckCardList(SelectedWaveSlot(), waveNo); }

// Hides the preview and the deck behind the popup once the popup is found, so a failed lookup
// never leaves the page bare. The SetUI call on closing brings them back and shows the saved deck.
void BattleMenuPageModeDetailComponentWave::WaveDeckSettingButtonClick() {
    auto* popup = dynamic_cast<WaveDeckSettingPopup*>(PopupBase::FindPopup(UIPopupNo::kWaveDeckSettingPopup));
    if (!popup) return;
    if (BattleMenuPageCenterAddonArenaPassPreview* preview = arenaPassPreview()) preview->gameObject().SetActive(false);
    if (_deckPartsParent) _deckPartsParent->SetActive(false);
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // Handed over before the opening, which closes a popup without a wave row at once.
    popup->SetCloseAfterFunc([self] {
        if (self) self->SetUI();
    });
    popup->OpenPopupWithSetData(SelectedWaveSlot());
}

// Sorts a tap into three cases. With 3 owned slots and slot 1 selected, tapping 1 does nothing,
// tapping 2 asks the server to select it, and tapping 4 opens the shop popup. A number over the
// limit is ignored.
void BattleMenuPageModeDetailComponentWave::DeckSelectButtonClick(int deckIndex) {
    if (deckIndex > _limitDeckSlotCount || deckIndex == SelectedWaveSlot()) return;
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    if (deckIndex > StorageUser::instance().waveDeckSlotMaxCount()) {
        auto* popup = dynamic_cast<ShopBuyPackagePopup*>(PopupBase::FindPopup(UIPopupNo::kShopBuyPackageCommonPopup));
        if (!popup) return;
        popup->OpenDefaultPopup();
        popup->SetData(TableShopItemPack::GetData(QVConst::ARENA_DECK_SLOT_BUY_TABLE_KEY), false, false);
        popup->SetAction([self](const ShopBuyItemData& item, bool isSpecialPackage) {
            if (self) self->ShopBuyPackagePopupBuyButtonAction(item, isSpecialPackage);
        });
        return;
    }
    // The tabs are not changed until the answer arrives; SetDeckPart then reads the selected slot
    // from the records, not from the tapped number.
    CardRequests::instance().RequestWaveDeckSlotIdxSelect(deckIndex, [self] {
        if (self) self->SetDeckPart();
    });
}

void BattleMenuPageModeDetailComponentWave::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& item, bool) {
    if (!KROVUtil::IsAbleToBuyItem(item, false)) return;
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // Copied because the item is only a reference and the answer comes after this call has
    // returned.
    const std::string name = item.packageName();
    ShopItemRequests::instance().RequestShopBuy(item.no(), nullptr, [self, name](const auto&, const auto&) {
        ToastMessage::SetMessage(FormatShopUIString("[BattleMenuPageModeDetailComponentWave]", kSlotBoughtUIString, {name}),
                                 kSlotBoughtToastSeconds, 0);
        // Only the redraw needs the page. The toast and the sound are given even if the page is
        // gone by then. SetDeckPart reads the owned count again, so a new slot is shown unlocked
        // and the next one offered.
        if (self) self->SetDeckPart();
        ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND), false, 1,
                                        0, 0, 1);
    });
}

// Checks from hardest to softest before matching: the story limit and an unplayable deck refuse,
// while a playable deck that is not full only asks. With a limit of 12, an available story number
// of 11 is refused and 12 passes.
void BattleMenuPageModeDetailComponentWave::BattleButtonProcessPlayBattle() {
    const BattleModeStageIndex& index = battleModeStageCustomTableData();
    if (!index) return;
    const int limit = index->GetBattleModeLimitStory(BattleModeType::Wave, 0);
    if (StorageUser::instance().availableSubStoryNo() < limit) {
        RefuseWithFailureSound(SubStoryLockText(kWaveStoryLockUIString, limit));
        return;
    }
    const auto decks = SignedInWaveDecks();
    const int slot = SelectedWaveSlot();
    // Missing decks get the same refusal as an unplayable slot, which also lets the code below use
    // the decks without a null test.
    if (!decks || !decks->IsDeckSlotIdxToSettingDeckBattlePossible(slot)) {
        RefuseWithFailureSound(TableUIString::GetUIString(kDeckNotPlayableUIString));
        return;
    }
    if (decks->IsDeckSlotIdxToSettingDeckCardFullCheck(slot)) {
        StartBattle();
        return;
    }
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // Only the yes button has an action, so any other way out of the popup leaves the player on
    // the page without a match.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kDeckNotFullTitleUIString),
                                             TableUIString::GetUIString(kDeckNotFullUIString),
                                             TableUIString::GetUIString(kDeckNotFullYesUIString), [self] {
                                                 if (self) self->StartBattle();
                                             });
}

// Shared by the direct start and the confirmed one. Without a matchmaking manager nothing happens.
void BattleMenuPageModeDetailComponentWave::StartBattle() {
    if (MatchmakingManager* matchmaking = MatchmakingManager::instance()) matchmaking->RequestMatching(BattleModeType::Wave);
}

// Uses the box number the button stored in its last SetUI. If that number has no row, no reward is
// requested, because the pack's picture and sound come from it.
void BattleMenuPageModeDetailComponentWave::WaveBattleRewardButtonClick() {
    const BattleButtonWave* button = waveButton();
    if (!button) return;
    const TableItemBoxData* box = TableItemBox::GetData(button->previousSeasonRewardItemBoxTableNo());
    if (!box) {
        Debug::Log("[BattleMenuPageModeDetailComponentWave] WaveBattleRewardButtonClick, itemBoxTableData is null.");
        return;
    }
    engine::Ref<BattleMenuPageModeDetailComponentWave> self(this);
    // Picture and sound names are copied before the request, so the callback does not need the
    // table row when the answer arrives.
    const std::string image = box->itemBoxPackImageName();
    const std::string sound = box->itemBoxPackSoundName();
    SeasonRequests::instance().RequestLeagueReward(
        [self, image, sound](const std::vector<int>& shopItems, const auto& products, const auto& productsFromPack) {
            // The whole display belongs to the page, so nothing is played if the page is gone.
            if (!self) return;
            if (ProductDirectingComponent* directing = self->productDirectingComponent())
                directing->StartDirecting(0, products, productsFromPack, engine::Vec3(0, 0, 0),
                                          [] {
                                              if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
                                          },
                                          std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
                                              image, sound, false, false, shopItems, nullptr));
            // Runs even when there is no directing component. It reads the league record again, so
            // the button leaves the reward state once that record no longer allows a request.
            self->SetUI();
        });
}

void BattleMenuPageModeDetailComponentWave::OnRankingButtonClick() {
    if (auto* popup = dynamic_cast<LeagueRankingInfoListPopup*>(PopupBase::FindPopup(UIPopupNo::kLeagueRankingInfoListPopup)))
        popup->OpenWithSetData(nullptr);
}

// Works as a switch: a tap on an open page closes it. The season is tested first, so without a
// schedule the tap is refused even if the page is open.
void BattleMenuPageModeDetailComponentWave::LeagueInfoButtonClick() {
    if (!_currentWaveScheduleData) {
        RefuseWithFailureSound(TableUIString::GetUIString(kNoSeasonUIString));
        return;
    }
    if (!_leagueInfoPage) return;
    if (_leagueInfoPage->isOpen()) {
        _leagueInfoPage->ClosePage();
        return;
    }
    _leagueInfoPage->OpenPage();
    _leagueInfoPage->SetData(_currentWaveScheduleData);
}

// Called by the button when its countdown ends. On entering result processing it asks for a
// refresh of the kWave kind; for other states a redraw is enough, since SetUI fetches the schedule
// and works out the button state again.
void BattleMenuPageModeDetailComponentWave::ScheduleTimerEndAction(RunningState state) {
    if (state == RunningState::kProcessResult)
        RefreshUI(RefreshUIType::kWave);
    else
        SetUI();
}

}  // namespace krov
