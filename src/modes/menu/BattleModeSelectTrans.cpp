/*
 * Draws the lobby's battle mode cards and sends a click on one to its mode. Initialize builds a
 * card for each numbered child with a button, choosing its class by number, and connects the
 * battle menu page; OpenTrans and the closing of that page redraw the cards. Drawing is layered:
 * the base card handles lock, season and name, the timed card adds a schedule window and its
 * phase, and derived cards add tickets, trophies or story progress. User and schedule data come
 * from shared storage at drawing time. A derived SetUI has to call its base first, because its own
 * widgets depend on the season state found there.
 */
#include "modes/menu/BattleModeSelectTrans.h"

#include <algorithm>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ScreenEnums.h"
#include "framework/enums/WealthType.h"
#include "lobby/BattleMenuPageBase.h"
#include "lobby/LobbyTexts.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/GoldRushBattleTicketData.h"
#include "state/records/modes/PlunderEvent.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/economy/TableShopItem.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/StoryIndexes.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

using RunningState = KROVBattleScheduleTimer::RunningState;
using Card = BattleModeSelectTrans::ModePartBase;
using TimedCard = BattleModeSelectTrans::ModePartWithTimerBase;

constexpr int kTransStoryLockToastUIString = 1344;

void ShowTransPart(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

std::shared_ptr<UserData> TransMe() { return StorageUser::instance().userData(); }

BattleModeStageIndex BattleModeIndex() {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
}

// Without the index the result phase is taken as 0 seconds long.
int ResultProcessingSeconds(BattleModeType mode) {
    const auto index = BattleModeIndex();
    return index ? index->GetResultProcessingTime(mode, 0) : 0;
}

template <class Schedule>
std::optional<TimedCard::Window> WindowOf(const std::shared_ptr<Schedule>& schedule, BattleModeType mode) {
    // No schedule gives no window, which TimedCard::SetUI takes as nothing to count down. The
    // schedule type is a template parameter because the trophy, league and raid schedules share
    // just the two time getters used here.
    if (!schedule) return std::nullopt;
    return TimedCard::Window{ScheduleTimeOrEpoch(schedule->startTime(), "BattleModeSelectTrans"),
                             ScheduleTimeOrEpoch(schedule->endTime(), "BattleModeSelectTrans"), ResultProcessingSeconds(mode)};
}

std::string TriesText(uint64_t available, uint64_t max) {
    // The dash stands for no tickets and no maximum at once. 3 of 5 reads "3/5", and 2 tickets
    // without a known maximum still read "2/0".
    if (available == 0 && max == 0) return "-";
    return std::to_string(available) + "/" + std::to_string(max);
}

// A widget of a card that shows only while the card is in season.
template <class T>
T* ShownInSeason(const Card& card, T* widget) {
    // Hides the widget out of season and then returns null, so a caller can skip filling it with a
    // single test. A widget the layout lacks gives null as well.
    if (widget) widget->gameObject().SetActive(card.IsInSeasonUIActive());
    return card.IsInSeasonUIActive() ? widget : nullptr;
}

// A timed card whose standing is a trophy widget (part 20).
class TrophyStandingCard : public TimedCard {
public:
    enum class Parts : int { kTrophyUI = 20 };
    TrophyStandingCard(engine::GameObject* root, BattleModeType mode, TrophyScoreType scoreType)
        : TimedCard(root, mode), _scoreType(scoreType) {
        if ((_trophy = Part<TrophyUIComponent>(static_cast<int>(Parts::kTrophyUI)))) _trophy->Initialize();
    }
    void SetUI() override {
        // The base has to draw first: it feeds the schedule to the timer, and the season test
        // below depends on the timer's phase.
        TimedCard::SetUI();
        if (auto* trophy = ShownInSeason(*this, _trophy.get())) trophy->SetData(_scoreType, Score());
    }

protected:
    // Asked for by SetUI just when the trophy widget exists and is in season. Implementations must
    // cope with missing user data.
    virtual int Score() const = 0;

private:
    TrophyScoreType _scoreType;
    engine::Ref<TrophyUIComponent> _trophy;
};

class TrophyModePart : public TrophyStandingCard {
public:
    TrophyModePart(engine::GameObject* root, BattleModeType mode) : TrophyStandingCard(root, mode, TrophyScoreType::kNormalTrophy) {}
    bool GetSeasonOpenCondition() const override { return TrophyDataManager::instance().GetCurrentTrophyScheduleData() != nullptr; }
    std::optional<Window> SetTimerData() const override {
        return WindowOf(TrophyDataManager::instance().GetCurrentTrophyScheduleData(), BattleModeType::Trophy);
    }

protected:
    int Score() const override {
        const auto me = TransMe();
        // A user without a trophy record, or no user at all, scores 0.
        return me && me->trophyUserData() ? me->trophyUserData()->point() : 0;
    }
};

class WinCardModePart : public TrophyStandingCard {
public:
    WinCardModePart(engine::GameObject* root, BattleModeType mode) : TrophyStandingCard(root, mode, TrophyScoreType::kWinGameCard) {}
    // The season counts as open as soon as the event list has an entry. Whether that event is
    // running is left to the timer's phase.
    bool GetSeasonOpenCondition() const override { return SetTimerData().has_value(); }
    std::optional<Window> SetTimerData() const override {
        const auto events = StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(false);
        if (!events || events->empty()) return std::nullopt;
        // The first event supplies the window, and it has no result phase, hence the 0 seconds.
        return Window{Util::ConvertUnixTimeToDateTime(events->front().startTime()),
                      Util::ConvertUnixTimeToDateTime(events->front().endTime()), 0};
    }

protected:
    int Score() const override {
        const auto me = TransMe();
        // The standing is the exp of the win-card record, or 0 while user or record is missing.
        return me && me->winCardUserData() ? me->winCardUserData()->exp() : 0;
    }
};

class WaveModePart : public TimedCard {
public:
    enum class Parts : int { kTierName = 20, kTierTexture = 21, kTrophyUI = 22 };
    WaveModePart(engine::GameObject* root, BattleModeType mode) : TimedCard(root, mode) {
        _tierName = Part<engine::UILabel>(static_cast<int>(Parts::kTierName));
        _tierTexture = Part<engine::UITexture>(static_cast<int>(Parts::kTierTexture));
        if ((_trophy = Part<TrophyUIComponent>(static_cast<int>(Parts::kTrophyUI)))) _trophy->Initialize();
    }
    bool GetSeasonOpenCondition() const override { return LeagueDataManager::instance().GetCurrentLeagueScheduleData() != nullptr; }
    std::optional<Window> SetTimerData() const override {
        return WindowOf(LeagueDataManager::instance().GetCurrentLeagueScheduleData(), BattleModeType::Wave);
    }
    void SetUI() override {
        TimedCard::SetUI();
        auto* name = ShownInSeason(*this, _tierName.get());
        auto* texture = ShownInSeason(*this, _tierTexture.get());
        auto* trophy = ShownInSeason(*this, _trophy.get());
        // Out of season the three widgets are hidden already, so the league record and the ladder
        // row need not be read.
        if (!IsInSeasonUIActive()) return;
        const auto me = TransMe();
        const auto league = me ? me->leagueUserData() : nullptr;
        // A tier below 1 counts as unranked, as does a missing league record. Such a user gets the
        // UnrankedLeague row and a score of 0, even if the record holds another season score.
        const bool ranked = league && static_cast<int>(league->tier()) >= 1;
        const LadderTier shown = ranked ? league->tier() : LadderTier::UnrankedLeague;
        // With no row for the tier, name and texture keep what they showed, while the trophy below
        // is still updated.
        if (const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(shown))) {
            if (name) name->SetText(row->tierNameStringText());
            if (texture)
                texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
                    row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
        }
        if (trophy) trophy->SetData(TrophyScoreType::kLeagueTrophy, ranked ? league->seasonScore() : 0);
    }

private:
    engine::Ref<engine::UILabel> _tierName;
    engine::Ref<engine::UITexture> _tierTexture;
    engine::Ref<TrophyUIComponent> _trophy;
};

class WorldRaidModePart : public TimedCard {
public:
    enum class Parts : int { kTryCountInfoLabel = 20 };
    WorldRaidModePart(engine::GameObject* root, BattleModeType mode) : TimedCard(root, mode) {
        _tries = Part<engine::UILabel>(static_cast<int>(Parts::kTryCountInfoLabel));
    }
    bool GetSeasonOpenCondition() const override {
        return WorldRaidDataManager::instance().GetCurrentWorldRaidScheduleData() != nullptr;
    }
    std::optional<Window> SetTimerData() const override {
        return WindowOf(WorldRaidDataManager::instance().GetCurrentWorldRaidScheduleData(), BattleModeType::WorldRaid);
    }
    void SetUI() override {
        TimedCard::SetUI();
        auto* tries = ShownInSeason(*this, _tries.get());
        if (!tries) return;
        const auto index = BattleModeIndex();
        // Without the index the item number is -1, and the lookup below then decides whether there
        // is a maximum.
        const int ticketItem = index ? index->GetInitTicket(BattleModeType::WorldRaid, 0) : -1;
        const auto me = TransMe();
        // A ticket item the table lacks is reported by the lookup and, like a
        // tier the item does not list (a negative link), gives no maximum;
        // its failure would leave the cards after this one undrawn.
        const int link = me ? ReadOr([&] { return TableShopItem::GetTierLinkByTier(ticketItem, me->tier()); }, -1) : -1;
        // A link of -1 becomes 0 here, before the cast to unsigned, which would otherwise turn it
        // into a huge maximum.
        const int max = std::max(link, 0);
        tries->SetText(TriesText(StorageUser::instance().GetUserWealthQuantity(WealthType::WorldRaidTicket), static_cast<uint64_t>(max)));
    }

private:
    engine::Ref<engine::UILabel> _tries;
};

class GoldRushModePart : public Card {
public:
    enum class Parts : int { kTryCountInfoLabel = 10 };
    GoldRushModePart(engine::GameObject* root, BattleModeType mode) : Card(root, mode) {
        _tries = Part<engine::UILabel>(static_cast<int>(Parts::kTryCountInfoLabel));
    }
    void SetUI() override {
        Card::SetUI();
        if (auto* tries = ShownInSeason(*this, _tries.get())) {
            // Count and maximum come from the user's ticket record, so this card needs no shop
            // lookup as the raid card does.
            const auto& tickets = StorageUser::instance().goldRushBattleTicketData();
            tries->SetText(TriesText(static_cast<uint64_t>(tickets.GetTicketAvailableCount()),
                                     static_cast<uint64_t>(tickets.GetTicketMaxCount())));
        }
    }

private:
    engine::Ref<engine::UILabel> _tries;
};

class ZorpGameModePart : public Card {
public:
    enum class Parts : int { kCoinInfoLabel = 10 };
    ZorpGameModePart(engine::GameObject* root, BattleModeType mode) : Card(root, mode) {
        _coins = Part<engine::UILabel>(static_cast<int>(Parts::kCoinInfoLabel));
    }
    void SetUI() override {
        Card::SetUI();
        // The label shows the coins the user owns, written by the price formatter, and not a count
        // of tries.
        if (auto* coins = ShownInSeason(*this, _coins.get()))
            coins->SetText(Util::GetPriceStringFromValue(StorageUser::instance().GetUserWealthQuantity(WealthType::ZorpGameCoin)));
    }

private:
    engine::Ref<engine::UILabel> _coins;
};

class StoryModePart : public Card {
public:
    enum class Parts : int { kStageTitleLabel = 10, kStarProgressLabel = 11 };
    StoryModePart(engine::GameObject* root, BattleModeType mode) : Card(root, mode) {
        _stageTitle = Part<engine::UILabel>(static_cast<int>(Parts::kStageTitleLabel));
        _starProgress = Part<engine::UILabel>(static_cast<int>(Parts::kStarProgressLabel));
    }
    // A story clear reward waiting to be collected sets the mark. Card::SetUI still hides it while
    // the mode is locked.
    bool IsNewMarkActive() const override { return StorageUser::instance().HasReceivableSubStoryClearReward(); }
    void SetUI() override;

private:
    engine::Ref<engine::UILabel> _stageTitle;
    engine::Ref<engine::UILabel> _starProgress;
};

// Picks the first main story not yet cleared, then its first stage that is unplayed or incomplete,
// and shows that stage's name with the stars earned across the main story. The early returns below
// leave the two labels with their earlier text.
void StoryModePart::SetUI() {
    Card::SetUI();
    auto* stageTitle = ShownInSeason(*this, _stageTitle.get());
    auto* starProgress = ShownInSeason(*this, _starProgress.get());
    if (!IsInSeasonUIActive()) return;
    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(TableCustomDataManager::kStoryData);
    if (!index) return;
    const auto& user = StorageUser::instance();
    const TableMainStoryData* mainStory = nullptr;
    // The search stops at the first uncleared main story even if the table has no row for it;
    // mainStory is then null, as it is when all are cleared.
    for (const auto& [tier, mainNo] : index->GetSortedNormalMainStoryTableNoDictionary())
        if (!user.IsMainStoryCleared(mainNo)) {
            mainStory = TableMainStory::GetData(mainNo);
            break;
        }
    // The card's missing rows are told only to the on-screen reporter.
    const bool isReporterOn = QVConfigHandler::instance().IsReporterOn();
    auto report = [isReporterOn](const char* line) {
        if (isReporterOn) Debug::Log(line);
    };
    // Every world cleared: the card keeps what it showed.
    if (!mainStory) {
        report("[ModeDetailPartStory] SetSubStoryInfo, _mainStoryTableData is null.");
        report("[StoryModePart] SetUI, _mainStoryTableData is null.");
        return;
    }
    const auto* stages = index->GetSubStoryTableDataList(mainStory->no());
    if (!stages) report("[ModeDetailPartStory] SetSubStoryInfo, subStoryTableDataList is null.");
    if (!stages || stages->empty()) {
        report("[StoryModePart] SetUI, _subStoryTableData is null.");
        return;
    }
    int stars = 0;
    // The last stage is the default, so a main story whose stages are all complete shows its last
    // stage and full stars.
    const TableSubStoryData* stage = stages->back();
    for (const TableSubStoryData* row : *stages) {
        const auto record = row ? user.GetSubStoryData(row->no()) : nullptr;
        // A stage without a record has not been played, so it is the current one and adds no
        // stars. A null row also ends up here and leaves stage null for the test after the loop.
        if (!record) {
            stage = row;
            break;
        }
        if (!record->IsComplete()) {
            // An incomplete stage may already have some conditions met, so they are counted one by
            // one before the loop ends at it.
            for (int i = 0; i < QVConst::STAR_MAX_PER_SINGLE_SUB_STORY; ++i) stars += record->GetIndexToClearConditionState(i) ? 1 : 0;
            stage = row;
            break;
        }
        // A complete stage counts in full without reading its conditions. If a stage had 3 stars,
        // two complete ones followed by one with a single star would give 7.
        stars += QVConst::STAR_MAX_PER_SINGLE_SUB_STORY;
    }
    // Reached with null when the row at the current position, or the last one after a full run, is
    // null.
    if (!stage) {
        report("[StoryModePart] SetUI, _subStoryTableData is null.");
        return;
    }
    if (stageTitle) stageTitle->SetText(stage->subStoryNameText());
    if (starProgress)
        starProgress->SetText(std::to_string(stars) + "/" +
                               std::to_string(static_cast<int>(stages->size()) * QVConst::STAR_MAX_PER_SINGLE_SUB_STORY));
}

// Modes that need more than lock, season, mark and name have a class of their own; the rest use
// the base card. A new card class has to be added here to be used.
std::shared_ptr<Card> MakeCard(engine::GameObject* root, BattleModeType mode) {
    switch (mode) {
        case BattleModeType::Plunder: return std::make_shared<WinCardModePart>(root, mode);
        case BattleModeType::GoldRush: return std::make_shared<GoldRushModePart>(root, mode);
        case BattleModeType::WorldRaid: return std::make_shared<WorldRaidModePart>(root, mode);
        case BattleModeType::Wave: return std::make_shared<WaveModePart>(root, mode);
        case BattleModeType::ZorpGame: return std::make_shared<ZorpGameModePart>(root, mode);
        case BattleModeType::Trophy: return std::make_shared<TrophyModePart>(root, mode);
        case BattleModeType::Story: return std::make_shared<StoryModePart>(root, mode);
        default: return std::make_shared<Card>(root, mode);
    }
}

}  // namespace

// ---- cards

Card::ModePartBase(engine::GameObject* rootObject, BattleModeType mode)
    : _parts(TREE::GetChildList<engine::GameObject>(rootObject)), _battleModeType(mode) {
    // Parts the layout lacks leave their reference empty, and the drawing code tests for that, so
    // a mode may omit some of them.
    _disableBackgroundObject = Part<engine::GameObject>(static_cast<int>(ModeDetailParts::kDisableBackground));
    if ((_lockObject = Part<engine::GameObject>(static_cast<int>(ModeDetailParts::kLock))))
        _lockLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_lockObject.get()),
                                             static_cast<int>(LockParts::kLabel));
    // Hidden until SetUI has checked the lock and the mark, so that it does not show too early.
    if ((_newMarkObject = Part<engine::GameObject>(static_cast<int>(ModeDetailParts::kNewMark)))) _newMarkObject->SetActive(false);
    _noSeasonUI = Part<engine::GameObject>(static_cast<int>(ModeDetailParts::kNoSeason));
    _modeName = Part<engine::UILabel>(static_cast<int>(ModeDetailParts::kModeName));
    _offStroke = Part<engine::GameObject>(static_cast<int>(ModeDetailParts::kOffStroke));
    if ((_stroke = Part<engine::UISprite>(static_cast<int>(ModeDetailParts::kStroke)))) {
        // The frame sprite is chosen once from the mode; ReadTierLock later just switches it on or
        // off.
        const bool red = mode == BattleModeType::Plunder || mode == BattleModeType::Wave || mode == BattleModeType::Trophy;
        _stroke->spriteName = red ? RED_ON : BLUE_ON;
    }
}

void Card::SetTierLimit(int limitStoryNo) {
    _limitStoryNo = limitStoryNo;
    // The name is asked for any limit: the table reports one it lacks (also
    // the -1 of a mode without a limit) and answers the empty text.
    if (_lockLabel) _lockLabel->SetText(TableSubStory::GetSubStoryNameText(limitStoryNo));
    // Sets the frame for the new limit right away, without waiting for the first SetUI.
    ReadTierLock();
}

// Locked while the user's available story number is below the limit: with a limit of 30, 29 is
// locked and 30 is open. A limit of -1 does not lock a user at 0 or higher.
bool Card::isTierLock() const { return StorageUser::instance().availableSubStoryNo() < _limitStoryNo; }

// The two frames exclude each other: the coloured one shows on an open card, the off one on a
// locked card.
void Card::ReadTierLock() {
    const bool locked = isTierLock();
    if (_stroke) _stroke->gameObject().SetActive(!locked);
    ShowTransPart(_offStroke.get(), locked);
}

void Card::SetUI() {
    // The cards live as long as the lobby: a story cleared since opens them.
    ReadTierLock();
    const bool locked = isTierLock();
    ShowTransPart(_lockObject.get(), locked);
    // Refreshed at each drawing before the no-season notice below reads it, so a season that
    // opened or closed since is noticed.
    _isNoSeason = !GetSeasonOpenCondition();
    ShowTransPart(_disableBackgroundObject.get(), !IsInSeasonUIActive());
    // The lock comes before both the mark and the no-season notice, so a locked card shows the
    // lock and neither of them.
    ShowTransPart(_newMarkObject.get(), !locked && IsNewMarkActive());
    ShowTransPart(_noSeasonUI.get(), !locked && _isNoSeason);
    if (_modeName) {
        const TableBattleModeData* row = TableBattleMode::GetDataByType(_battleModeType);
        // A mode without a table row gets an empty name, not a leftover from the layout.
        _modeName->SetText(row ? row->contentNameText() : std::string());
    }
}

TimedCard::ModePartWithTimerBase(engine::GameObject* rootObject, BattleModeType mode) : ModePartBase(rootObject, mode) {
    // Children numbered above kProcessResult are not phase displays and stay out of the
    // dictionary, so ShowRunningState does not touch them.
    if ((_runningStateUIParent = Part<engine::GameObject>(static_cast<int>(ScheduleParts::kRunningStateUI))))
        for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(_runningStateUIParent.get()))
            if (no <= static_cast<int>(RunningState::kProcessResult)) _runningStateUIDictionary[no] = child;
    // The particles sit inside the process-result display. Without that child, particleParent
    // stays empty and SetModeButtonsParticleParentsActive passes over the card.
    if (const auto processResult = _runningStateUIDictionary.find(static_cast<int>(RunningState::kProcessResult));
        processResult != _runningStateUIDictionary.end())
        _particleParent = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(processResult->second),
                                                     static_cast<int>(ProcessResultUIParts::kParticleParent));
    if ((_scheduleTimerUIParent = Part<engine::GameObject>(static_cast<int>(ScheduleParts::kTimerUI)))) {
        _remainingTimeLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_scheduleTimerUIParent.get()),
                                                      static_cast<int>(TimerUIParts::kRemainingTimeLabel));
        // The timer exists just when the layout has a timer part. SetUI and IsInSeasonUIActive
        // therefore test for it.
        _scheduleTimer = _scheduleTimerUIParent->AddComponent<KROVBattleScheduleTimer>();
        // Both callbacks capture the card itself, so it has to outlive the component that calls
        // them.
        _scheduleTimer->Initialize([this](TimeSpan remaining) { TimerAction(remaining); },
                                   [this](RunningState state) { TimerEndAction(state); });
    }
}

// Narrows the base's answer to the running phase: before the start and while results are
// processed, the season widgets stay hidden. Without a timer the base alone decides.
bool TimedCard::IsInSeasonUIActive() const {
    return ModePartBase::IsInSeasonUIActive() &&
           (!_scheduleTimer || _scheduleTimer->scheduleState() == RunningState::kRun);
}

void TimedCard::SetUI() {
    // The window is read before the card draws, so that the first drawing
    // already knows the phase.
    const std::optional<Window> window = isTierLock() || !GetSeasonOpenCondition() ? std::nullopt : SetTimerData();
    // Setting the data first matters because the base drawing calls the overridden
    // IsInSeasonUIActive, which reads the timer's phase. A locked card or one without a season has
    // no window and leaves the timer alone.
    if (window && _scheduleTimer) _scheduleTimer->SetData(window->start, window->end, window->resultProcessingTimeSeconds);
    ModePartBase::SetUI();
    // Both schedule parts are hidden first, so a card that returns just below shows neither a
    // countdown nor a phase from before.
    ShowTransPart(_runningStateUIParent.get(), false);
    ShowTransPart(_scheduleTimerUIParent.get(), false);
    if (!window || !_scheduleTimer) return;
    // The remaining time is shown just while waiting for the start; in other phases the
    // running-state display stands alone.
    ShowTransPart(_scheduleTimerUIParent.get(), _scheduleTimer->scheduleState() == RunningState::kReady);
    _scheduleTimer->StartTimer();
    ShowTransPart(_runningStateUIParent.get(), true);
    // The phase is asked for again after StartTimer, so the display follows the state the timer
    // holds once started.
    ShowRunningState(_scheduleTimer->scheduleState());
}

void TimedCard::ShowRunningState(RunningState state) {
    int shown = static_cast<int>(state);
    // A state outside 1 to 3 falls back to child 0: state 2 shows child 2, state 5 shows child 0.
    // If the layout has no child with the chosen number, all displays are off.
    if (shown < 1 || shown > 3) shown = 0;
    for (auto& [no, child] : _runningStateUIDictionary) child->SetActive(no == shown);
}

void TimedCard::TimerAction(TimeSpan remaining) {
    if (_remainingTimeLabel) _remainingTimeLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
}

// The display switches to the reported state at once; SetUI then reads the schedule again, updates
// the season widgets and starts the timer anew if there is still a window.
void TimedCard::TimerEndAction(RunningState state) {
    ShowRunningState(state);
    SetUI();
}

// ---- the panel

void BattleModeSelectTrans::Initialize(std::function<void(bool)> visibleControllAction,
                                       std::function<void()> battleMenuPageCloseAction, BattleMenuPageBase* battleMenuPage) {
    // The callbacks are stored before any button or page is connected, so a handler finds them in
    // place whenever it runs.
    _wrappedUIVisibleControllAction = std::move(visibleControllAction);
    _battleMenuPageCloseAction = std::move(battleMenuPageCloseAction);
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _battleModeStageCustomTableData = BattleModeIndex();
    // Handlers given to the buttons and the page hold this reference and test it at call time, so
    // they do nothing once it tests false.
    engine::Ref<BattleModeSelectTrans> self(this);
    if (engine::GameObject* cards = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kBattleModeParent)))
        for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(cards)) {
            auto* button = child->GetComponent<engine::UIButton>();
            // A child without a button gets no card. It is not drawn, and modePart gives null for
            // its number.
            if (!button) continue;
            const int index = no;
            button->onClick.Add([self, index] {
                if (self) self->ModePartClickAction(index);
            });
            // The child number is the mode's value, so the layout's numbering has to match
            // BattleModeType.
            const auto mode = static_cast<BattleModeType>(no);
            auto card = MakeCard(child, mode);
            // The Plunder card takes its story limit from PlunderNormal; the other modes look up
            // their own. Without the index the limit is -1.
            const BattleModeType lockMode = mode == BattleModeType::Plunder ? BattleModeType::PlunderNormal : mode;
            card->SetTierLimit(_battleModeStageCustomTableData ? _battleModeStageCustomTableData->GetBattleModeLimitStory(lockMode, 0) : -1);
            // The query is passed on as it stands now, so it has to be set before Initialize for
            // the cards to use it.
            card->SetNewMarkQuery(_battleMenuPageHasNewMarkActivatedReasonOnlyOneDelegate);
            _modePartDictionary[no] = std::move(card);
        }
    // The page is optional. Methods that use it test the pointer, so the panel also works as a
    // plain set of cards.
    if ((_battleMenuPage = battleMenuPage)) {
        _battleMenuPage->Initialize();
        _battleMenuPage->SetCloseAction([self] {
            if (self) self->BattleMenuPageCloseAction();
        });
    }
    _guideUnitName = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kGuideUnitName));
}

void BattleModeSelectTrans::OpenTrans() {
    // The current card is shared through ModePartBase rather than held by the panel, and it is
    // cleared before the cards are drawn again.
    ModePartBase::current = nullptr;
    gameObject().SetActive(true);
    SetUI();
}

// Lets the panel be opened by message name. The arguments are ignored, and false tells the sender
// that the name was not handled here.
bool BattleModeSelectTrans::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name != "OpenTrans") return false;
    OpenTrans();
    return true;
}

void BattleModeSelectTrans::SetModeButtonsParticleParentsActive(bool isActive) {
    // Cards without a schedule fail the cast and are skipped, as are timed cards whose layout has
    // no particle object.
    for (auto& [no, card] : _modePartDictionary)
        if (auto* timed = dynamic_cast<ModePartWithTimerBase*>(card.get()); timed && timed->particleParent())
            timed->particleParent()->SetActive(isActive);
}

void BattleModeSelectTrans::OpenBattleMenuPage() {
    if (_battleMenuPage) _battleMenuPage->OpenPage();
}

void BattleModeSelectTrans::CloseBattleMenuPage() {
    if (_battleMenuPage) _battleMenuPage->ClosePage();
}

// The open state belongs to the page class as a whole, so the panel also checks that it has a page
// of its own.
bool BattleModeSelectTrans::IsBattleModePageOpen() const { return _battleMenuPage && BattleMenuPageBase::isPageOpen(); }

bool BattleModeSelectTrans::IsOtherPageOpen() const { return _battleMenuPage && _battleMenuPage->IsOtherPageOpen(); }

void BattleModeSelectTrans::CloseOtherOpendPage() {
    if (_battleMenuPage) _battleMenuPage->CloseOtherOpendPage();
}

void BattleModeSelectTrans::OpenArenaPassPage() {
    if (_battleMenuPage) _battleMenuPage->OpenArenaPassPage();
}

bool BattleModeSelectTrans::IsArenaPassPageOpen() const {
    // The first test covers the null check, so the pointer is used just after it is known to be
    // set.
    return IsBattleModePageOpen() && _battleMenuPage->IsArenaPassPageOpen();
}

void BattleModeSelectTrans::SetUI() {
    // The cards read storage themselves, so this one pass brings locks, tickets, scores and phases
    // up to date. The guide's name below follows the user's tier and is emptied when there is no
    // user.
    for (auto& [no, card] : _modePartDictionary) card->SetUI();
    const auto me = TransMe();
    // A tier the ladder table lacks is reported by the lookup and names no guide.
    if (_guideUnitName)
        _guideUnitName->SetText(me ? TextOrEmpty([&] {
            return TableLadderTier::GetLobbyGuideCharacterNameText(static_cast<int>(me->tier()));
        }) : std::string());
}

// Gives null for a number without a card; ownership stays with the dictionary.
BattleModeSelectTrans::ModePartBase* BattleModeSelectTrans::modePart(int index) const {
    auto found = _modePartDictionary.find(index);
    return found == _modePartDictionary.end() ? nullptr : found->second.get();
}

// The last mode is stored per user by adding the user number to the key, so accounts on one device
// do not mix. It goes through the click path, so a remembered mode that is locked gives the toast
// and does not open.
void BattleModeSelectTrans::SetDetailPartWithLastBattleMode() {
    ModePartClickAction(QVPlayerPrefs::GetInt(std::string(QVConst::LAST_ENTERED_BATTLE_MODE) + std::to_string(StorageUser::instance().userNo()),
                                              QVConst::DEFAULT_LAST_ENTERED_BATTLE_MODE));
}

void BattleModeSelectTrans::ModePartClickAction(int index) {
    // A number without a card passes this test and is entered, since there is no limit to compare
    // with.
    if (const ModePartBase* card = modePart(index); card && card->isTierLock()) {
        KROVUtil::OnToastMessageAndEffectSound(SubStoryLockText(kTransStoryLockToastUIString, card->limitStoryNo()),
                                               std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
        return;
    }
    EnterInModeButtonClickAction(static_cast<BattleModeType>(index));
}

void BattleModeSelectTrans::EnterInModeButtonClickAction(BattleModeType battleModeType) {
    // Saved before the branch below, so ZorpGame is remembered like the modes of the battle menu
    // page.
    QVPlayerPrefs::SetInt(std::string(QVConst::LAST_ENTERED_BATTLE_MODE) + std::to_string(StorageUser::instance().userNo()),
                          static_cast<int>(battleModeType));
    // This mode has a view of its own. Returning here leaves the battle menu page closed and the
    // surrounding UI visible.
    if (battleModeType == BattleModeType::ZorpGame) {
        if (ContentsUIBase* view = ContentsUIBase::GetView(UIViewNo::kZorpGameView)) view->OpenView();
        return;
    }
    if (_battleMenuPage) _battleMenuPage->OpenPageWithSpecifiedBattleMode(battleModeType);
    // The surrounding UI is hidden once the page has been told to open. The owner is informed of
    // the way back through the close action given to Initialize.
    if (_wrappedUIVisibleControllAction) _wrappedUIVisibleControllAction(false);
}

// The owner's callback runs first, then the cards are redrawn, because tickets, scores or story
// progress may have changed while the page was open.
void BattleModeSelectTrans::BattleMenuPageCloseAction() {
    if (_battleMenuPageCloseAction) _battleMenuPageCloseAction();
    SetUI();
}

}  // namespace krov
