/*
 * Fills a ranking popup that has two sides, current and previous season, each with its own list,
 * top players, own record and schedules. A request notes its side, the reply is stored there, and
 * the action given with the request then redraws whichever side is shown. _isShowCurrentRanking
 * picks that side for requests and drawing alike, so it has to be set before either. SeasonInfo
 * draws one side's season and runs its countdown. Opening with data sets the default filter and
 * requests first, and opens the popup from the reply.
 */
#include "modes/league/LeagueRankingInfoListPopup.h"

#include <chrono>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/LayoutMisses.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Utf8.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "lobby/login/ViewParts.h"
#include "modes/menu/RankingRows.h"
#include "net/http/RankingRequests.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "widgets/ClickBinding.h"
#include "widgets/SelectionWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kRowGap = 85;
constexpr int kEndsInText = 284;
constexpr int kSeasonNameText = 387;
constexpr int kEmptySearchText = 446;
constexpr int kSearchLengthText = 468;
constexpr int kNoSeasonText = 705;
constexpr int kSeasonDateText = 869;

// Turns ticks into milliseconds since the Unix epoch and floors them to a calendar day, with no
// time zone shift. 129,600,000 ms is a day and a half, floors to day 1 and gives 1970, 1 and 2 as
// arguments. Flooring keeps times before 1970 right too: -1 ms falls on 31 December 1969, where
// plain division would give 1 January 1970.
std::string DateText(const DateTime& time) {
    namespace chrono = std::chrono;
    const int64_t ms = (time.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
    const chrono::year_month_day date{chrono::floor<chrono::days>(chrono::sys_time<chrono::milliseconds>{chrono::milliseconds{ms}})};
    return TextFormat::Format(TableUIString::GetUIString(kSeasonDateText),
                              {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                               static_cast<int>(static_cast<unsigned>(date.day()))},
                              TextFormat::MissingArgument::Empty);
}

void Refuse(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

}  // namespace

// ---- SeasonInfo

void LeagueRankingInfoListPopup::SeasonInfo::Initialize(engine::GameObject* root) {
    // A missing root leaves everything empty, the timer too. SetData and SetActive test
    // _rootObject for that reason.
    if (!(_rootObject = root)) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _seasonNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kSeasonNameLabel));
    _seasonTimeLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kSeasonTimeLabel));
    // This callback and the timer's two hold a bare this, so a SeasonInfo must stay at its address
    // once initialized; as a direct member of the popup it does.
    if ((_changeButton = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kChangeButton))))
        _changeButton->onClick.Add([this] { ButtonClick(); });
    _seasonTimer = root->AddComponent<KROVTimer>();
    _seasonTimer->SetTimerAction([this](TimeSpan remaining) { SeasonTimerAction(remaining); });
    _seasonTimer->SetTimeEndAction([this] { SeasonTimeEndAction(); });
}

void LeagueRankingInfoListPopup::SeasonInfo::SeasonTimerAction(TimeSpan remaining) {
    if (_seasonTimeLabel) _seasonTimeLabel->SetText(TableUIString::GetUIString(kEndsInText) + KROVUtil::GetDisplayTimeString(remaining));
}

// The dash stays until the next SetData, which finds the season over and writes its dates instead.
void LeagueRankingInfoListPopup::SeasonInfo::SeasonTimeEndAction() {
    if (_seasonTimeLabel) _seasonTimeLabel->SetText("-");
}

void LeagueRankingInfoListPopup::SeasonInfo::ButtonClick() {
    if (_buttonAction) _buttonAction();
}

void LeagueRankingInfoListPopup::SeasonInfo::SetData(const std::shared_ptr<ScheduleList>& scheduleList) {
    if (!_rootObject) return;
    // A null list and an empty one both mean that there is no season to show.
    _leagueSeasonScheduleData = scheduleList && !scheduleList->empty() ? scheduleList->back() : nullptr;
    _hasScheduleData = _leagueSeasonScheduleData != nullptr;
    // A countdown of the season shown before would write over what follows.
    _seasonTimer->StopTimer();
    // The time label is hidden without a season and comes back with the next one, since this runs
    // on each SetData.
    if (_seasonTimeLabel) _seasonTimeLabel->gameObject().SetActive(_hasScheduleData);
    if (!_hasScheduleData) {
        if (_seasonNameLabel) _seasonNameLabel->SetText(TableUIString::GetUIString(kNoSeasonText));
        if (_seasonTimeLabel) _seasonTimeLabel->SetText("-");
        return;
    }
    if (_seasonNameLabel)
        _seasonNameLabel->SetText(TextFormat::Format(TableUIString::GetUIString(kSeasonNameText),
                                                     {_leagueSeasonScheduleData->no()}, TextFormat::MissingArgument::Empty));
    DateTime start, end;
    // The times arrive in a form that can fail to parse. The name is already set and the old
    // countdown stopped by then, so a bad time costs just the time label, which shows a dash.
    try {
        start = Util::ConvertUnixTimeToDateTime(_leagueSeasonScheduleData->startTime());
        end = Util::ConvertUnixTimeToDateTime(_leagueSeasonScheduleData->endTime());
    } catch (const NumberFormatError& e) {
        Debug::LogError(std::string("[LeagueRankingInfoListPopup] SeasonInfo, ") + e.what());
        if (_seasonTimeLabel) _seasonTimeLabel->SetText("-");
        return;
    }
    // The server's clock decides, not the device's. While the season runs, the label is left to
    // SeasonTimerAction, and the start date isn't used.
    if (!ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, end)) {
        _seasonTimer->StartTimer(end);
        return;
    }
    // Reached for a finished season, where no timer runs that could overwrite the two dates.
    if (_seasonTimeLabel) _seasonTimeLabel->SetText(DateText(start) + "~" + DateText(end));
}

void LeagueRankingInfoListPopup::SeasonInfo::SetActive(bool isActive) {
    if (_rootObject) _rootObject->SetActive(isActive);
}

// ---- LeagueRankingInfoListPopup

void LeagueRankingInfoListPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    // The callbacks below share this Ref and test it, as they can be called when the popup no
    // longer exists.
    engine::Ref<LeagueRankingInfoListPopup> self(this);
    auto profile = [self](uint64_t userNo) {
        if (self) self->RequestPlayerProfile(userNo);
    };
    // Items are kept in the order of the child list, and SetUI gives them players by that
    // position. A child without the component is reported and left out, so those after it move up:
    // if the second of three is skipped, the third child shows the second player.
    if (engine::GameObject* top = GetPart<engine::GameObject>(Parts::kTopRankPlayerInfoListParent))
        for (auto& [no, child] : TREE::GetChildList<engine::GameObject>(top)) {
            auto* item = child->GetComponent<ArenaRankingTopRankPlayerInfoListItem>();
            if (!item) {
                LayoutMisses::ReportComponent(*child, typeid(ArenaRankingTopRankPlayerInfoListItem));
                continue;
            }
            item->Initialize();
            item->SetListItemClickAction(profile);
            _rankingTopRankPlayerInfoListItem.emplace_back(item);
        }
    if (engine::GameObject* mine = GetPart<engine::GameObject>(Parts::kMyRankingInfoItemParent)) {
        if ((_myRankingInfoItem = mine->GetComponentInChildren<ArenaRankingTopRankPlayerInfoListItem>(true))) {
            _myRankingInfoItem->Initialize();
            _myRankingInfoItem->SetListItemClickAction(profile);
        } else {
            // The layout error is reported and the Ref stays empty; SetUI then leaves the own rank
            // out.
            LayoutMisses::ReportComponent(*mine, typeid(ArenaRankingTopRankPlayerInfoListItem));
        }
    }
    _searchInput = GetPart<engine::UIInput>(Parts::kSearchInput);
    BindClick(GetPart<engine::GameObject>(Parts::kSearchButton), this, &LeagueRankingInfoListPopup::SearchButtonClick);
    if (engine::GameObject* choices = GetPart<engine::GameObject>(Parts::kRankingLocationChoiceListParent)) {
        if ((_rankingLocationTypeChoiceList = choices->GetComponentInChildren<ChoiceList>(true))) {
            _rankingLocationTypeChoiceList->Initialize();
            _rankingLocationTypeChoiceList->SetItemSelectAction([self](int value) {
                if (self) self->RankingLocationTypeChoiceItemClick(value);
            });
        } else {
            LayoutMisses::ReportComponent(*choices, typeid(ChoiceList));
        }
    }
    // One action serves both season blocks: SetUI shows one block at a time, and its button flips
    // to the other side.
    auto change = [self] {
        if (self) self->ChangeKingdomRanking();
    };
    _currentLeagueRankingSeasonInfo.Initialize(GetPart<engine::GameObject>(Parts::kCurrentSeasonInfo));
    _currentLeagueRankingSeasonInfo.SetButtonAction(change);
    _prevLeagueRankingSeasonInfo.Initialize(GetPart<engine::GameObject>(Parts::kPreviousSeasonInfo));
    _prevLeagueRankingSeasonInfo.SetButtonAction(change);
    SetSimpleInfoFunc([self] {
        if (self) self->PlayerRankingSimpleInfoItemClick();
    });
    SetSimpleInfoGap(kRowGap, ListViewerLineUpType::Vertical, 1);
    // SetRankingOptionToDefault must have found the filter before this point, because the choices
    // are filled nowhere else.
    if (_rankingLocationTypeFilterData) {
        const auto& values = _rankingLocationTypeFilterData->filterValueList();
        const auto& texts = _rankingLocationTypeFilterData->kingdomFilterStringTextList();
        // Choices are keyed by their position in the filter list, the same number
        // RankingLocationTypeChoiceItemClick checks against the list's size. A value without a
        // text still gets its entry: two values and one text give 0 with that text and 1 with an
        // empty one.
        for (size_t i = 0; i < values.size(); ++i)
            _leagueRankingLocationTypeChoiceListValueDictionary.Set(static_cast<int>(i), i < texts.size() ? texts[i] : std::string());
    }
    // If this row is absent, both limits stay 0 and no search text passes the length check.
    if (const TableInitTableData* init = TableInitTable::GetData(1)) {
        _userNickNameMinLength = init->nickNameLimitMin();
        _userNickNameMaxLength = init->nickNameLimitMax();
    }
}

void LeagueRankingInfoListPopup::SetRankingOptionToDefault() {
    // The filter is looked up once and kept, while the chosen value goes back to the filter's base
    // value on each call.
    if (!_rankingLocationTypeFilterData)
        _rankingLocationTypeFilterData = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::LocationType);
    if (_rankingLocationTypeFilterData) _rankingLocationTypeValue = _rankingLocationTypeFilterData->filterBaseValue();
}

void LeagueRankingInfoListPopup::OpenWithSetData(std::function<void()> openEndAction) {
    SetRankingOptionToDefault();
    // The bare this is enough here, as RequestSide runs the action after its own Ref has shown
    // that the popup still exists.
    RequestPlayerRanking("", _rankingLocationTypeValue, [this, openEndAction = std::move(openEndAction)] {
        // Naming the base class skips this class's OpenPopup and its SetUI; RefreshView below
        // draws the list and the rest in one go.
        PopupListViewerBase::OpenPopup(false, true, true);
        // Must come before RefreshView, which reads it to choose the side. The popup may have been
        // left on the previous season.
        _isShowCurrentRanking = true;
        RefreshView();
        if (openEndAction) openEndAction();
    });
}

// Draws from the data already stored, without a request and without refilling the list.
void LeagueRankingInfoListPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetUI();
}

void LeagueRankingInfoListPopup::ClosePopup() { PopupListViewerBase::ClosePopup(); }

// The result holds references to the popup's members, so assigning through it changes the popup
// itself, and it must not outlive the popup. The order in the braces has to match the fields of
// Side: schedules, list, top players, own record.
LeagueRankingInfoListPopup::Side LeagueRankingInfoListPopup::SideOf(bool isCurrent) {
    if (isCurrent)
        return {_currentLeagueRankingScheduleDataList, _currentPlayerRankingDataList, _currentTopPlayerRankingDataList,
                _currentUserPlayerRankingData};
    return {_prevLeagueRankingScheduleDataList, _prevPlayerRankingDataList, _prevTopPlayerRankingDataList,
            _prevUserPlayerRankingData};
}

void LeagueRankingInfoListPopup::RequestShownSide(const std::string& searchText, std::function<void()> responseAction) {
    if (_isShowCurrentRanking)
        RequestPlayerRanking(searchText, _rankingLocationTypeValue, std::move(responseAction));
    else
        RequestPrevRanking(searchText, _rankingLocationTypeValue, std::move(responseAction));
}

void LeagueRankingInfoListPopup::RequestPlayerRanking(const std::string& searchText, int locationType,
                                                      std::function<void()> responseAction) {
    RequestSide(true, searchText, locationType, std::move(responseAction));
}

void LeagueRankingInfoListPopup::RequestPrevRanking(const std::string& searchText, int locationType,
                                                    std::function<void()> responseAction) {
    RequestSide(false, searchText, locationType, std::move(responseAction));
}

// The side is fixed when the request is made. If the player switches from current to previous
// before the reply comes, the reply still fills the current side, and the redraw shows the
// previous one from its own fields.
void LeagueRankingInfoListPopup::RequestSide(bool isCurrent, const std::string& searchText, int locationType,
                                             std::function<void()> responseAction) {
    engine::Ref<LeagueRankingInfoListPopup> self(this);
    auto onReply = [self, isCurrent, responseAction = std::move(responseAction)](
                       const auto& list, const auto& top, const auto& own, const auto* schedules) {
        if (!self) return;
        Side side = self->SideOf(isCurrent);
        // The reply's list comes by reference, so the popup makes its own vector; the records in
        // it are shared, not duplicated.
        side.playerRankingDataList = std::make_shared<PlayerRankingList>(list);
        side.topPlayerRankingDataList = top;
        side.userPlayerRankingData = own;
        // A reply without schedules clears the old ones, so the block says that there is no season
        // instead of showing an outdated one.
        side.scheduleList = schedules ? std::make_shared<ScheduleList>(*schedules) : nullptr;
        if (responseAction) responseAction();
    };
    auto& net = RankingRequests::instance();
    if (isCurrent)
        net.RequestPlayerRanking(BattleModeType::League, searchText, locationType, std::move(onReply));
    else
        net.RequestPrevPlayerRanking(BattleModeType::League, searchText, locationType, std::move(onReply));
}

void LeagueRankingInfoListPopup::SetData() { SetSimpleInfoList(shownSide().playerRankingDataList); }

void LeagueRankingInfoListPopup::RefreshView() {
    SetData();
    SetUI();
}

void LeagueRankingInfoListPopup::SetSimpleInfoList(const std::shared_ptr<PlayerRankingList>& playerRankingDataList) {
    if (!playerRankingDataList) {
        // The flag in the log tells which side had no list, since both sides come through here.
        Debug::LogWarning(std::string("[PlayerRankingInfoListView] SetSimpleInfoList, playerRankingDataList is null. _isShowCurrentRanking= ") +
                          (_isShowCurrentRanking ? "True" : "False"));
        return;
    }
    _rows = ToRankingRows(*playerRankingDataList);
    // The viewer gets the address of _rows, which as a member is still valid after this call. Its
    // content is replaced by each new list.
    SetDataListWithRefresh(ListViewerResponsePacketType::LeagueRankingSimpleInfo, &_rows, true);
    if (ListViewerComponent* viewer = listViewerComponent()) viewer->SetScrollToStartPosition();
}

void LeagueRankingInfoListPopup::SetUI() {
    const Side side = shownSide();
    // Runs over the items, not the players, so leftover items are emptied: with three items and
    // two players the third gets null. Players beyond the last item aren't drawn in this block.
    for (size_t i = 0; i < _rankingTopRankPlayerInfoListItem.size(); ++i)
        if (auto* item = _rankingTopRankPlayerInfoListItem[i].get())
            item->SetData(i < side.topPlayerRankingDataList.size() ? side.topPlayerRankingDataList[i] : nullptr);
    if (_myRankingInfoItem) _myRankingInfoItem->SetData(side.userPlayerRankingData);
    if (_rankingLocationTypeChoiceList)
        _rankingLocationTypeChoiceList->SetData(&_leagueRankingLocationTypeChoiceListValueDictionary, _rankingLocationTypeValue);
    SeasonInfo& shown = _isShowCurrentRanking ? _currentLeagueRankingSeasonInfo : _prevLeagueRankingSeasonInfo;
    SeasonInfo& hidden = _isShowCurrentRanking ? _prevLeagueRankingSeasonInfo : _currentLeagueRankingSeasonInfo;
    // Both blocks are set on each draw, so whichever side was shown before, exactly one stays
    // visible.
    hidden.SetActive(false);
    shown.SetActive(true);
    shown.SetData(side.scheduleList);
}

void LeagueRankingInfoListPopup::ChangeKingdomRanking() {
    // Flipped before the request, because RequestShownSide reads the flag to decide which season
    // to ask for.
    _isShowCurrentRanking = !_isShowCurrentRanking;
    // The new side starts from the default location, not from the one chosen on the side being
    // left.
    SetRankingOptionToDefault();
    RequestShownSide("", [this] { RefreshView(); });
}

void LeagueRankingInfoListPopup::SearchButtonClick() {
    const std::string text = _searchInput ? _searchInput->value() : std::string();
    if (text.empty()) return Refuse(TableUIString::GetUIString(kEmptySearchText));
    // Counts UTF-16 units, not the bytes of the text: a Hangul syllable takes three bytes but
    // counts as 1, an emoji of four bytes counts as 2. Both limits are allowed lengths, so with 2
    // and 8 a length of 2 or 8 passes, while 1 and 9 are refused.
    const int length = utf8::Utf16Length(text);
    if (length < _userNickNameMinLength || length > _userNickNameMaxLength)
        return Refuse(TextFormat::Format(TableUIString::GetUIString(kSearchLengthText),
                                         {_userNickNameMinLength, _userNickNameMaxLength}, TextFormat::MissingArgument::Empty));
    // A search keeps the chosen location, so it looks within that filter on the shown side.
    RequestShownSide(text, [this] { RefreshView(); });
}

void LeagueRankingInfoListPopup::RankingLocationTypeChoiceItemClick(int selectedValue) {
    // Without a filter the count is 0, so a choice from 0 up is logged and dropped. With three
    // values, 0 to 2 go on and 3 is turned away.
    const int count = _rankingLocationTypeFilterData ? static_cast<int>(_rankingLocationTypeFilterData->filterValueList().size()) : 0;
    if (selectedValue >= count) {
        Debug::LogError("[PlayerRankingInfoListView] RankingLocationTypeChoiceItemClick, _rankingLocationTypeFilterData.filterValueList index over. selectedValue= " +
                        std::to_string(selectedValue));
        return;
    }
    _rankingLocationTypeValue = selectedValue;
    // The empty text drops an earlier search: a new location asks for its whole ranking.
    RequestShownSide("", [this] { RefreshView(); });
}

void LeagueRankingInfoListPopup::PlayerRankingSimpleInfoItemClick() {
    // The click action carries no argument, so the row is read from the list item's shared current
    // entry. User number 0 stands for no player and opens nothing.
    const PlayerRankingSimpleInfo* row = PlayerRankingSimpleInfo::current();
    if (row && row->userNo() != 0) RequestPlayerProfile(row->userNo());
}

void LeagueRankingInfoListPopup::RequestPlayerProfile(uint64_t userNo) {
    // The krov:: prefix is needed: inside the class the plain name finds this method, which hides
    // the free function and takes no callback.
    krov::RequestPlayerProfile(userNo, [self = engine::Ref<LeagueRankingInfoListPopup>(this)] {
        if (self) self->OpenDefaultPopup();
    });
}

}  // namespace krov
