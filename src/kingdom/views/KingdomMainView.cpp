/*
 * Runs the kingdom home screen from one held kingdom and the kingdom battle calendar. Opening is a
 * chain of server replies: the kingdom is fetched if none is held, then the schedule, and then
 * OpenView checks membership, draws through SetData and offers an outstanding ranking reward.
 * SetData derives the season times, current round, newcomer wait and daily-reward index that the
 * button handlers later read, so it has to run before them. Countdown timers lead back into
 * SetData, which moves that state on at season and round borders. Replies and timer callbacks hold
 * an engine::Ref and test it, because they can arrive after the view is gone.
 */
#include "kingdom/views/KingdomMainView.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ui/Controls.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/battle/KingdomBattleInfoView.h"
#include "kingdom/battle/KingdomBattleModeButtonBase.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/halloffame/KingdomHallOfFamePopups.h"
#include "kingdom/views/KingdomBattleDailyRewardPopup.h"
#include "kingdom/views/KingdomBattleRewardViews.h"
#include "kingdom/views/KingdomViewParts.h"
#include "lobby/scene/LobbyMain.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/KingdomBattleRequests.h"
#include "net/http/KingdomRequests.h"
#include "net/socket/MatchmakingManager.h"
#include "rules/DisplayTexts.h"
#include "rules/WealthRules.h"
#include "shop/ProductDirecting.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/content/KingdomTables.h"
#include "tables/economy/TableShopItem.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ClickBinding.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

using namespace kingdom_view;

namespace {

// Numbers of display texts, turned into words by UI() at the moment a toast is shown.
constexpr int kNoKingdomString = 442;
constexpr int kNoMemberString = 443;
constexpr int kLostMembershipString = 413;
constexpr int kModeLockedString = 401;
constexpr int kNoSeasonString = 82;
constexpr int kSeasonNotStartedString = 283;
constexpr int kSeasonEndedString = 83;
constexpr int kNoRoundString = 1098;
constexpr int kResultProcessingString = 1099;
constexpr int kNewMemberString = 103;
constexpr int kNoTicketString = 101;
constexpr int kNoDailyRewardString = 445;

// A time text of the server; none when empty or unreadable.
std::optional<DateTime> ReadTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return Util::ConvertUnixTimeToDateTime(text);
    } catch (const NumberFormatError&) {
        // Only a malformed number counts as unreadable here; any other exception passes on to the
        // caller.
        return std::nullopt;
    }
}

// Season, round and newcomer limits are all compared with this server clock, so the device's own
// clock has no say in them.
DateTime LobbyTime() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

// Rows with points to grant, by ticket use count; equal counts keep sheet order.
std::vector<const TableKingdomDailyRewardData*> DailyRewardRows() {
    // The list holds plain pointers to rows the sheet owns, so it is valid only while the sheet
    // keeps those rows.
    std::vector<const TableKingdomDailyRewardData*> rows;
    for (const auto& [no, row] : TableKingdomDailyReward::GetSheet()) {
        if (!row || row->kingdomPointRewardLinkList().empty()) continue;
        // Finds the first held row with a strictly greater count and inserts before it. With
        // counts 3, 5, 3 arriving in that order, the second 3 lands before the 5 and after the
        // first 3. Using >= here would put it ahead of its equal.
        auto after = std::find_if(rows.begin(), rows.end(), [&](const auto* held) {
            return held->kingdomTicketUseCount() > row->kingdomTicketUseCount();
        });
        rows.insert(after, row.get());
    }
    return rows;
}

}  // namespace

// Wires the buttons, timers and table rows once; nothing here depends on a kingdom, which arrives
// later through OpenViewWithSetData. What changes with the kingdom or the calendar belongs in
// SetData instead.
void KingdomMainView::OnInitialize() {
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    auto* modes = GetPart<engine::GameObject>(Parts::kKingdomBattleModeButtonParent);
    // The buttons keep this reference inside their click actions, and it is tested at each click
    // before the view is touched.
    engine::Ref<KingdomMainView> modeOwner(this);
    for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(modes))
        if (auto* mode = child->GetComponent<KingdomBattleModeButtonBase>()) {
            mode->Initialize();
            mode->SetOnClick([modeOwner](KingdomBattleModeButtonBase& button) {
                if (modeOwner) modeOwner->KingdomBattleModeButtonClick(button);
            });
        }

    auto centre = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kKingdomCenterButtons));
    // Looks a centre button up by its KingdomButtons number among the children, and gives null
    // when the child is absent. The enum values therefore have to match the child numbers in the
    // layout.
    auto centreButton = [&centre](KingdomButtons button) {
        auto* object = PartOf<engine::GameObject>(centre, static_cast<int>(button));
        return object ? object->GetComponent<engine::UIButton>() : nullptr;
    };
    BindClick(centreButton(KingdomButtons::kMyKingdom), this, &KingdomMainView::MemberButtonClick);
    BindClick(centreButton(KingdomButtons::kManagement), this, &KingdomMainView::SettingButtonClick);
    BindClick(centreButton(KingdomButtons::KSearch), this, &KingdomMainView::SeachButtonClick);
    BindClick(centreButton(KingdomButtons::kHallOfFame), this, &KingdomMainView::HallOfFameButtonClick);
    // The hall of fame is bound but not offered here.
    if (auto* hallOfFame = PartOf<engine::GameObject>(centre, static_cast<int>(KingdomButtons::kHallOfFame)))
        hallOfFame->SetActive(false);
    BindClick(centreButton(KingdomButtons::kKingdomShop), this, &KingdomMainView::ShopButtonClick);
    BindClick(centreButton(KingdomButtons::kDonationView), this, &KingdomMainView::OpenDonationView);

    engine::Ref<KingdomMainView> applicantsOwner(this);
    _applicants.Bind(GetPart<engine::GameObject>(Parts::kWaitingApproveUser), [applicantsOwner] {
        if (applicantsOwner) applicantsOwner->OpenApproveUserPopup();
    });
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomBattle)), this, &KingdomMainView::KingdomBattleButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomBattleResultProcessingButton)), this,
         &KingdomMainView::KingdomBattleResultProcessingButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), this, &KingdomMainView::BackButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomDailyRewardButton)), this,
              &KingdomMainView::KingdomDailyRewardButtonClick);
    BindClick(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomBattleRewardInfoButton)), this,
              &KingdomMainView::RewardInfoButtonClick);
    // The back action registered with the framework takes the same path as the on-screen back
    // button, so both leave the view alike.
    engine::Ref<KingdomMainView> self(this);
    SetBackButtonCloseViewAction([self] {
        if (self) self->BackButtonClick();
    });

    // Adds a timer to the holder and ties its end to one of this view's methods. Season timers ask
    // the server for the calendar again; the round timer merely reruns SetData on the schedule
    // already pooled.
    auto timer = [this](void (KingdomMainView::*endAction)(), engine::GameObject& holder) {
        auto* made = holder.AddComponent<KROVTimer>();
        engine::Ref<KingdomMainView> view(this);
        made->SetTimeEndAction([view, endAction] {
            if (view) (view.get()->*endAction)();
        });
        return made;
    };
    // The season start counts on an object of its own below the view.
    engine::GameObject* seasonStartHolder = engine::GameObject::Create("SeasonStartTimer");
    seasonStartHolder->SetParent(&gameObject(), false);
    _seasonStartTimer = timer(&KingdomMainView::RefreshViewWithUpdateSchdule, *seasonStartHolder);
    _seasonEndTimer = timer(&KingdomMainView::RefreshViewWithUpdateSchdule, gameObject());
    _roundEndTimer = timer(&KingdomMainView::RefreshView, gameObject());
    // Made but never started: a round's results begin with its end, which the
    // round's own countdown marks.
    _resultProcessingTimer = timer(&KingdomMainView::RefreshView, gameObject());

    // The table rows are read once here. _kingdomBattleDailyRewardIndex is a position in this
    // list, so reordering or refilling the list without running SetData would leave the index on
    // the wrong row.
    _kingdomBattleDailyRewardTableDataList = DailyRewardRows();
    // This may be null; SetData then applies a newcomer wait of zero seconds.
    _kingdomTableData = TableKingdom::GetData(1);
    // Kept as the table gives it; no round time is taken from it.
    if (_kingdomTableData) _kingdomBattleRoundResultProcessingTimeSeconds = _kingdomTableData->roundCalculateTime();
    _customTableKingdomPositionData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomPositionData>(
        TableCustomDataManager::kKingdomPositionData);
}

// First leg of the opening: asks for the player's own kingdom, and the reply goes on to the
// overload that takes a kingdom. With no user data the request carries kingdom number 0.
void KingdomMainView::OpenViewWithSetData() {
    auto user = StorageUser::instance().userData();
    engine::Ref<KingdomMainView> self(this);
    KingdomRequests::instance().RequestKingdomInfo(
        user ? user->GetUserKingdomNo() : 0, [self](const std::shared_ptr<KingdomData>& kingdom, bool isBanishedUser) {
            if (!self) return;
            if (isBanishedUser) {
                // The order builds the way back: everything open is closed, the contents main view
                // is put on the stack, and the kingdom view opens on top of it. Without the middle
                // step, going back would have no contents main view to return to.
                BackButton::CloseAllOpenView();
                BackButton::AddView(UIViewNo::kContentsMainView);
                OpenRegisteredView(UIViewNo::kKingdomView);
                UpperServices::ShowToast(UI(kLostMembershipString), 0.75f, 0.0f);
                return;
            }
            // A reply without the kingdom would send the opening back to ask
            // for it again, reply after reply: it ends as a missing kingdom.
            if (!kingdom) {
                Debug::LogError("[KingdomMainView] OpenView, _kingdomData is null.");
                UpperServices::ShowToast(UI(kNoKingdomString), 0.75f, 0.0f);
                return;
            }
            self->OpenViewWithSetData(kingdom);
        });
}

void KingdomMainView::OpenViewWithSetData(std::shared_ptr<KingdomData> kingdomData) {
    // Stored before the schedule request because OpenView reads it when the reply comes. Were it
    // still null then, OpenView would start the kingdom request over again.
    _kingdomData = std::move(kingdomData);
    engine::Ref<KingdomMainView> self(this);
    KingdomBattleRequests::instance().RequestKingdomSchedule([self] {
        if (self) self->OpenView();
    });
}

// Last leg of the opening, reached again after the replies. It expects a kingdom and the player's
// membership in it, and leaves with a toast when either is lacking.
void KingdomMainView::OpenView() {
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnitActive(false);
    auto user = StorageUser::instance().userData();
    if (!_kingdomData) {
        // A view opened directly, with no kingdom held yet, takes the long way round: this call
        // ends here, and the replies call OpenView once more with _kingdomData set.
        if (user && user->GetUserKingdomNo() != 0) return OpenViewWithSetData();
        Debug::LogError("[KingdomMainView] OpenView, _kingdomData is null.");
        UpperServices::ShowToast(UI(kNoKingdomString), 0.75f, 0.0f);
        return;
    }
    const uint64_t userNo = StorageUser::instance().userNo();
    // Tested before the base class opens the view, so a player who is not among the kingdom's
    // members gets the toast and no half-filled screen.
    if (!KingdomMembership(_kingdomData.get(), userNo)) {
        Debug::LogError("[KingdomMainView] OpenView, _kingdomUserData is null. userNo= " + std::to_string(userNo) +
                        " kingdomNo= " + std::to_string(_kingdomData->kingdomNo()));
        UpperServices::ShowToast(UI(kNoMemberString), 0.75f, 0.0f);
        return;
    }
    ContentsUIBase::OpenView();
    ChatInterface::Call(true);
    if (FixedUI* topBar = FixedUI::instance()) {
        topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kKingdom, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
        topBar->UpdateUIData({FixedUI::InfoType::kKingdomPoint, FixedUI::InfoType::kKingdomInfo});
    }
    SetData();
    // Called from the opening and not from SetData, so a countdown or a claimed daily reward that
    // redraws the view does not bring the ranking page up again. It follows SetData so that the
    // reward page opens over a finished screen.
    HandOutRankingReward();
}

// A finished ranking whose reward is still to be claimed opens its page: the
// King's (kingdom and own reward) or a member's.
void KingdomMainView::HandOutRankingReward() {
    const uint64_t userNo = StorageUser::instance().userNo();
    // The lookup is bound to the kingdom, the player and the time the kingdom was created; null
    // means there is nothing to claim and no page opens.
    auto ranking = KingdomDataPoolManager::instance().GetReceivAbleKingdomRankingInfoData(_kingdomData->kingdomNo(), userNo,
                                                                                          _kingdomData->kingdomCreatedTime());
    if (!ranking) return;
    auto member = KingdomMembership(_kingdomData.get(), userNo);
    // Any membership type other than King, and a missing membership too, goes to the personal
    // page.
    if (member && member->memberType() == KingdomMemberType::King) {
        if (auto* page = dynamic_cast<KingdomBattleKingdomRewardView*>(ContentsUIBase::GetView(UIViewNo::kKingdomBattleKingdomRewardView))) {
            page->OpenView();
            page->SetData(ranking);
        }
    } else if (auto* page = dynamic_cast<KingdomBattlePersonalRewardView*>(
                   ContentsUIBase::GetView(UIViewNo::kKingdomBattlePersonalRewardView))) {
        page->OpenView();
        page->SetData(ranking, true, false);
    }
}

void KingdomMainView::CloseView() {
    ContentsUIBase::CloseView();
    // Counterpart of the Call(true) in OpenView; without it the chat interface would stay switched
    // on after leaving.
    ChatInterface::Call(false);
}

// Rebuilds the derived state from the pools and sends no request, so it can be repeated at will:
// on opening, when a countdown ends, and after a daily reward is claimed. A caller that needs a
// newer calendar has to request it first, as RefreshViewWithUpdateSchdule does.
void KingdomMainView::SetData() {
    if (!_kingdomData) return;
    auto& pool = KingdomDataPoolManager::instance();
    const uint64_t userNo = StorageUser::instance().userNo();
    _kingdomBattleSeasonScheduleData = pool.GetKingdomScheduleData(KingdomBattleScheduleType::Season);
    // Cleared first, so that a season that has vanished from the pool, or whose times do not read,
    // leaves no times of an earlier one behind. An empty time makes the battle button skip the
    // check that belongs to it.
    _kingdomBattleSeasonStartTime.reset();
    _kingdomBattleSeasonEndTime.reset();
    if (_kingdomBattleSeasonScheduleData) {
        _kingdomBattleSeasonStartTime = ReadTime(_kingdomBattleSeasonScheduleData->startTime());
        _kingdomBattleSeasonEndTime = ReadTime(_kingdomBattleSeasonScheduleData->endTime());
        // The season number is remembered per user: the user number is part of the key, so
        // accounts sharing a device do not overwrite one another.
        QVPlayerPrefs::SetString(std::string(QVConst::KINGDOM_SEASON) + std::to_string(userNo),
                                 std::to_string(_kingdomBattleSeasonScheduleData->no()));
    }
    const auto* rounds = pool.GetKingdomScheduleDataList(KingdomBattleScheduleType::Round);
    // The pool may have no round list at all; an empty one then stands in, and ChooseCurrentRound
    // finds neither a current nor a next round.
    _kingdomBattleRoundScheduleDataList = rounds ? *rounds : std::vector<std::shared_ptr<KingdomScheduleData>>{};
    // The round has to be chosen before the countdowns start, since the round timer's target
    // depends on whether a round is running.
    ChooseCurrentRound(LobbyTime());
    StartCountdowns();

    // A join time that does not read is the calendar's first day, as an
    // unset time is: the wait is long over, and the server has the last word.
    auto member = KingdomMembership(_kingdomData.get(), userNo);
    const DateTime joined = member ? ReadTime(member->kingdomJoinTime()).value_or(DateTime{}) : DateTime{};
    const int newMemberLimitSeconds = _kingdomTableData ? _kingdomTableData->newMemberKingdomBattleLimitTime() : 0;
    // The table value is in seconds and the span in milliseconds. The LL keeps the product from
    // overflowing a 32-bit int: 30 days are 2,592,000 seconds, or 2,592,000,000 milliseconds,
    // beyond the int limit of 2,147,483,647. A limit of 3600 lets a member who joined at 10:00
    // battle from 11:00.
    _firstKingdomBattleLimitTime = joined + TimeSpan::FromMilliseconds(newMemberLimitSeconds * 1000LL);

    // An index of -1 means no reward is waiting. KingdomBattleButtonClick and
    // KingdomDailyRewardButtonClick both branch on the sign, so it has to be reset before each
    // search.
    _kingdomBattleDailyRewardIndex = -1;
    auto user = StorageUser::instance().userData();
    const auto privateData = user ? user->kingdomPrivateUserData() : nullptr;
    const int lastClaimed = privateData ? privateData->kingdomLastDailyRewardTableNo() : 0;
    // A row is due when the member's daily battle count equals its ticket count exactly and it was
    // not the last one claimed. With rows for 3 and 5 tickets, a count of 3 gives index 0, a count
    // of 4 gives none, and a count of 3 with the first row already claimed gives none either. The
    // loop does not run at all without a membership.
    for (size_t i = 0; member && i < _kingdomBattleDailyRewardTableDataList.size(); ++i)
        if (_kingdomBattleDailyRewardTableDataList[i]->kingdomTicketUseCount() == member->dailyKingdomBattleCount() &&
            _kingdomBattleDailyRewardTableDataList[i]->no() != lastClaimed) {
            _kingdomBattleDailyRewardIndex = static_cast<int>(i);
            break;
        }
    UpdateWaitMemberState(0);
}

void KingdomMainView::UpdateWaitMemberState(uint64_t userNo) {
    // The work is left to the applicants button; this view supplies the kingdom, the table of
    // rights and the list of applicants already shown. _waitUserList is kept here so that redraws
    // and the popup work on the same list.
    _applicants.Update(_kingdomData.get(), userNo, _customTableKingdomPositionData.get(), _waitUserList);
}

void KingdomMainView::OpenApproveUserPopup() {
    engine::Ref<KingdomMainView> self(this);
    _applicants.OpenApprovePopup(
        [self](uint64_t userNo) {
            // The popup reports a user number back, and the button and its mark are brought up to
            // date at once without a full SetData.
            if (self) self->UpdateWaitMemberState(userNo);
        },
        _waitUserList);
}

// Used when a season starts or ends, when the pooled calendar may no longer fit; SetData waits for
// the reply so that it does not draw from the old one.
void KingdomMainView::RefreshViewWithUpdateSchdule() {
    engine::Ref<KingdomMainView> self(this);
    KingdomBattleRequests::instance().RequestKingdomSchedule([self] {
        if (self) self->SetData();
    });
}

void KingdomMainView::StartCountdowns() {
    const DateTime now = LobbyTime();
    // SetData can run while countdowns are under way, so the timer is stopped first and never
    // keeps a target from an earlier schedule. A missing or past end leaves it stopped.
    auto start = [now](KROVTimer* timer, std::optional<DateTime> end) {
        if (!timer) return;
        timer->StopTimer();
        if (end && now < *end) timer->StartTimer(*end);
    };
    start(_seasonStartTimer, _kingdomBattleSeasonStartTime);
    start(_seasonEndTimer, _kingdomBattleSeasonEndTime);
    // One timer serves two purposes: during a round it runs to the round's end, and between rounds
    // to the next start. With rounds from 10 to 12 and 14 to 16, it aims at 12 when started at 11,
    // and at 14 when started at 13. With neither known it stays off.
    start(_roundEndTimer, _kingdomBattleCurrentRoundScheduleData ? std::optional<DateTime>(_kingdomBattleCurrentRoundEndTime) : _nextRoundStartTime);
}

// The round is the window that holds the lobby time. Its schedule tells no
// earlier start of its result processing than its end.
void KingdomMainView::ChooseCurrentRound(DateTime lobbyTime) {
    _kingdomBattleCurrentRoundScheduleData = nullptr;
    _nextRoundStartTime.reset();
    for (const auto& round : _kingdomBattleRoundScheduleDataList) {
        const auto start = ReadTime(round->startTime());
        const auto end = ReadTime(round->endTime());
        // Keeps the smallest start still ahead, so the list need not be sorted. This runs before
        // the window test because a future round is skipped by that test.
        if (start && lobbyTime < *start && (!_nextRoundStartTime || *start < *_nextRoundStartTime))
            _nextRoundStartTime = *start;
        // The window includes its start and excludes its end: a round from 10 to 12 holds at 10
        // exactly and no longer at 12, so of two rounds that meet at 12 the later one is taken. A
        // round with an unreadable time is passed over.
        if (!start || !end || lobbyTime < *start || !(lobbyTime < *end)) continue;
        _kingdomBattleCurrentRoundScheduleData = round;
        _kingdomBattleCurrentRoundEndTime = *end;
        _kingdomBattleRoundResultProcessingStartTime = *end;
        return;
    }
}

void KingdomMainView::MemberButtonClick() {
    if (_kingdomData)
        ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(_kingdomData->kingdomNo()));
}
void KingdomMainView::SettingButtonClick() {
    if (auto* battleInfo = dynamic_cast<KingdomBattleInfoView*>(ContentsUIBase::GetView(UIViewNo::kKingdomBattleInfoView)))
        battleInfo->OpenViewWithSetData();
}
void KingdomMainView::HallOfFameButtonClick() {
    if (auto* hallOfFame = dynamic_cast<KingdomHallOfFameListPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomHallOfFamePopup)))
        hallOfFame->OpenPopupWithSetData();
}
void KingdomMainView::SeachButtonClick() { OpenRegisteredView(UIViewNo::kKingdomSearchView); }
void KingdomMainView::ShopButtonClick() { OpenRegisteredView(UIViewNo::kKingdomCardDetailView); }
void KingdomMainView::OpenDonationView() {
    if (auto* cards = dynamic_cast<KingdomCardListView*>(ContentsUIBase::GetView(UIViewNo::kKingdomCardListView)))
        cards->SetHistoryDataWithOpen();
}

void KingdomMainView::BackButtonClick() {
    // Closes whatever is stacked up rather than this view alone, then opens the contents main
    // view, so going back leads there from any route.
    BackButton::CloseAllOpenView();
    OpenRegisteredView(UIViewNo::kContentsMainView);
}

// Every mode answers the same way, whichever button it is.
void KingdomMainView::KingdomBattleModeButtonClick(KingdomBattleModeButtonBase&) { FailureToast(UI(kModeLockedString)); }

void KingdomMainView::KingdomBattleResultProcessingButtonClick() { FailureToast(UI(kResultProcessingString)); }

void KingdomMainView::RewardInfoButtonClick() { OpenRegisteredView(UIViewNo::kKingdomBattleRewardInfoView); }

// Goes through the conditions for a battle and stops at the first that fails, so the order decides
// which reason the player sees. Matchmaking is requested only when all of them pass.
void KingdomMainView::KingdomBattleButtonClick() {
    // A waiting daily reward blocks the battle with a sound and no text. Rewards match the daily
    // count exactly, so a count that moved from 3 to 4 would no longer point to the row for 3.
    if (_kingdomBattleDailyRewardIndex >= 0) {
        ResourceLoader::PlayEffectSound(SOUND_PATH, FAILURE_SOUND, false, 1, 0, 0, 1);
        return;
    }
    if (!_kingdomBattleSeasonScheduleData) return FailureToast(UI(kNoSeasonString));
    // The stored times date from the last SetData, so they are held against the clock again at the
    // click instead of relying on a countdown having redrawn the view in time.
    auto& clock = ServerTimeManager::instance();
    const DateTime now = LobbyTime();
    // Before the season, the toast also carries the remaining time, for example two hours when it
    // is 10:00 and the season starts at 12:00. An unread start time skips this check.
    if (_kingdomBattleSeasonStartTime && !clock.IsTimeOver(ServerType::kLobby, *_kingdomBattleSeasonStartTime))
        return FailureToast(JoinWithBlank(UI(kSeasonNotStartedString),
                                          KROVUtil::GetDisplayTimeString(TimeSpan::Between(now, *_kingdomBattleSeasonStartTime))));
    if (_kingdomBattleSeasonEndTime && clock.IsTimeOver(ServerType::kLobby, *_kingdomBattleSeasonEndTime)) return FailureToast(UI(kSeasonEndedString));
    if (!_kingdomBattleCurrentRoundScheduleData) return FailureToast(UI(kNoRoundString));
    if (clock.IsTimeOver(ServerType::kLobby, _kingdomBattleCurrentRoundEndTime)) return FailureToast(UI(kNoRoundString) + "_");
    if (clock.IsTimeOver(ServerType::kLobby, _kingdomBattleRoundResultProcessingStartTime))
        return FailureToast(UI(kResultProcessingString));
    // The limit is the join time plus the newcomer wait, as worked out in SetData; a join time
    // that could not be read lies far in the past and passes here.
    if (!clock.IsTimeOver(ServerType::kLobby, _firstKingdomBattleLimitTime))
        return FailureToast(UI(kNewMemberString));
    // The ticket count is merely looked at; nothing is spent in this method.
    if (StorageUser::instance().GetUserWealthQuantity(WealthType::KingdomBattleTicket) == 0)
        return FailureToast(UI(kNoTicketString));
    if (MatchmakingManager* matchmaking = MatchmakingManager::instance())
        matchmaking->RequestMatching(BattleModeType::KingdomBattle);
}

void KingdomMainView::KingdomDailyRewardButtonClick() {
    if (_kingdomBattleDailyRewardIndex < 0) return;
    // Guards the list access below; the cast is sound because negative values have already
    // returned.
    if (static_cast<size_t>(_kingdomBattleDailyRewardIndex) >= _kingdomBattleDailyRewardTableDataList.size())
        return UpperServices::ShowToast(UI(kNoDailyRewardString), 0.75f, 0.0f);
    auto* popup = dynamic_cast<KingdomBattleDailyRewardPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomBattleDailyRewardPopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    // The popup gets the row together with its position and the length of the list: the second of
    // four rows arrives as index 1 and count 4.
    popup->SetData(_kingdomBattleDailyRewardTableDataList[static_cast<size_t>(_kingdomBattleDailyRewardIndex)], _kingdomBattleDailyRewardIndex,
                   static_cast<int>(_kingdomBattleDailyRewardTableDataList.size()));
    engine::Ref<KingdomMainView> self(this);
    // The shop table number comes from the popup when its open button is clicked, and is needed
    // later to choose how the reward is presented.
    popup->SetOpenButtonClickAction([self](int shopTableNo) {
        if (self) self->KingdomBattleDailyRewardOpenButtonClick(shopTableNo);
    });
}

void KingdomMainView::KingdomBattleDailyRewardOpenButtonClick(int shopTableNo) {
    auto user = StorageUser::instance().userData();
    // Membership is looked up anew because the player may have lost it while the popup was open.
    // The way out is the same as for a banished player in OpenViewWithSetData.
    if (!user || !user->HasKingdom()) {
        BackButton::CloseAllOpenView();
        BackButton::AddView(UIViewNo::kContentsMainView);
        OpenRegisteredView(UIViewNo::kKingdomView);
        return UpperServices::ShowToast(UI(kLostMembershipString), 0.75f, 0.0f);
    }
    engine::Ref<KingdomMainView> self(this);
    KingdomBattleRequests::instance().RequestKingdomBattleDailyReward(
        user->GetUserKingdomNo(), [self, shopTableNo](const std::vector<ProductData>& products, const std::vector<ProductData>& productsFromPack) {
            if (!self) return;
            // Runs first in the reply so that the claimed row drops out of the index and the
            // battle button is no longer held back by it, even if the presentation below cannot
            // start.
            self->SetData();
            FixedUI* topBar = FixedUI::instance();
            if (topBar) topBar->UpdateUIData({FixedUI::InfoType::kGold, FixedUI::InfoType::kCandy});
            const TableShopItemData* item = TableShopItem::GetData(shopTableNo);
            // The reward has been answered by the server at this point; a missing shop row costs
            // the player the presentation and nothing else.
            if (!item)
                return Debug::LogError("[KingdomMainView] KingdomBattleDailyRewardOpenButtonClick, shopItemTableData is null. tableNo= " +
                                       std::to_string(shopTableNo));
            // Stays null for an item that is not a pack, and is passed on like that; a pack adds
            // its image, its sound and its table number.
            std::shared_ptr<const ProductDirectingComponent::PackDirectingAdditionalData> pack;
            if (KROVUtil::IsPack(item->wealthType()))
                pack = std::make_shared<ProductDirectingComponent::PackDirectingAdditionalData>(
                    item->imageName(), item->soundName(), false, true, std::vector<int>{shopTableNo}, nullptr);
            if (self->_productDirectingComponent)
                self->_productDirectingComponent->StartDirecting(0, products, productsFromPack, engine::Vec3{}, [] {
                    // The bar is fetched again when the presentation ends instead of being
                    // captured, since it may have gone in the meantime.
                    if (FixedUI* bar = FixedUI::instance()) bar->UpdateUIData();
                }, pack);
        });
}

}  // namespace krov
