/*
 * Shows the kingdoms ranked in the current or the previous season and lets the player search them,
 * filter them and switch season. Once the popup is open, searches, choices and season changes go
 * through RequestShownRanking, which picks the request by _isShowCurrentRanking. A reply is stored
 * whole in _current or _previous, and only then does RefreshView rebuild the rows and redraw from
 * Shown(). Top items, the player's own item and list rows share DrawRanking, each with its own
 * part numbers. Reply handlers hold a Ref to the popup and test it, because the popup may be gone
 * when the reply arrives.
 */
#include "kingdom/views/KingdomRankingInfoListPopup.h"


#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/views/KingdomFormParts.h"
#include "kingdom/views/KingdomRankingTexts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/RankingRequests.h"
#include "rules/DisplayTexts.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/content/KingdomTables.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/RankingWidgets.h"
#include "widgets/SelectionWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

using namespace kingdom_ranking;

using namespace kingdom_view;

namespace {

// The level, season name and round name texts are formats that take one argument. The round count
// and time left texts are prefixes that have their value appended.
constexpr int kRankingLevelString = 432;
constexpr int kRankingEmptyTextString = 446;
constexpr int kSeasonNameString = 387;
constexpr int kRoundNameString = 388;
constexpr int kNoSeasonNameString = 705;
constexpr int kNoRoundNameString = 706;
constexpr int kRoundCountString = 707;
constexpr int kTimeLeftString = 284;
constexpr int kRankingRowGap = 85;

// The part numbers of one drawing of a ranked kingdom.
struct RankingParts {
    // Both callers fill this by position, so the order of the fields is part of the contract: a
    // field inserted in the middle shifts every number after it in both brace lists.
    int rank, medal, mark, level, name, king, flag, members, score;
};

// A part that the drawing lacks is skipped, so one routine serves layouts with different children.
// Every value is written again on each call, because items and rows are reused for other kingdoms.
void DrawRanking(const std::map<int, engine::GameObject*>& parts, const RankingParts& at, const KingdomRankingData& ranking) {
    auto label = [&parts](int no, const std::string& text) {
        if (auto* found = PartOf<engine::UILabel>(parts, no)) found->SetText(text);
    };
    label(at.rank, std::to_string(ranking.rank()));
    if (auto* medal = PartOf<engine::UISprite>(parts, at.medal)) {
        // Ranks without a medal give null. The sprite is then hidden rather than left alone, or a
        // row that showed rank 2 before and rank 12 now would keep the old medal.
        const char* sprite = KingdomTopRankKingdomInfoItem::TOP_RANK_COUNT_MARK_IMAGE_NAME(ranking.rank());
        medal->gameObject().SetActive(sprite != nullptr);
        if (sprite) medal->spriteName = sprite;
    }
    if (auto* mark = PartOf<engine::GameObject>(parts, at.mark))
        if (auto* item = mark->GetComponentInChildren<KingdomMarkItem>(true)) item->SetData(&ranking.kingdomMarkTableNoDictionary());
    label(at.level, TextFormat::Format(UI(kRankingLevelString), {ranking.kingdomLevel()}, TextFormat::MissingArgument::Empty));
    label(at.name, ranking.kingdomName());
    label(at.king, ranking.kingNickName());
    // Members read as current over maximum, so 12 members of at most 50 give "12/50".
    label(at.members, std::to_string(ranking.kingdomMemberCount()) + "/" + std::to_string(ranking.kingdomMaxMemberCount()));
    label(at.score, std::to_string(ranking.score()));
    if (auto* flag = PartOf<CountryFlagDisplayer>(parts, at.flag)) flag->SetData(ranking.kingdomLocationIndex(), 1);
}

// Keys are positions in the filter's value list, not the values themselves, and so match the
// indexes that the choice handlers check and store. Three values with the two labels A and B give
// 0 to A, 1 to B and 2 to an empty text. A null filter gives no choices.
OrderedMap<int, std::string> ChoicesOf(const TableKingdomFilterData* filter) {
    OrderedMap<int, std::string> choices;
    if (!filter) return choices;
    const auto& labels = filter->kingdomFilterStringTextList();
    for (size_t i = 0; i < filter->filterValueList().size(); ++i)
        choices.Set(static_cast<int>(i), i < labels.size() ? labels[i] : "");
    return choices;
}

// A missing filter counts as empty, which makes the range checks of the choice handlers refuse
// every index and keeps the search type at 0.
int ValueCount(const TableKingdomFilterData* filter) {
    return filter ? static_cast<int>(filter->filterValueList().size()) : 0;
}

}  // namespace

// ---- items

const char* KingdomTopRankKingdomInfoItem::TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank) { return MedalOf(rank); }

// SetData calls this every time, so the flag keeps the part lookup and the tap binding to a single
// run. The flag is set before the work starts.
void KingdomTopRankKingdomInfoItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::Ref<KingdomTopRankKingdomInfoItem> self(this);
    Bind(gameObject().GetComponent<engine::UIButton>(), [self] {
        if (self) self->ItemClick();
    });
}

// Initialize has to come first, since SetUI draws through _parts, which is empty until then. A
// null record also replaces the old one, so a hidden item has no kingdom left to open.
void KingdomTopRankKingdomInfoItem::SetData(std::shared_ptr<KingdomRankingData> kingdomRankingData) {
    Initialize();
    _kingdomRankingData = std::move(kingdomRankingData);
    gameObject().SetActive(_kingdomRankingData != nullptr);
    if (!_kingdomRankingData) Debug::Log("[KingdomTopRankKingdomInfoItem] SetData, _kingdomRankingData is null");
    SetUI();
}

void KingdomTopRankKingdomInfoItem::SetUI() {
    // The numbers follow RankingParts field by field. This item has no rank change part, so they
    // run from 1 to 9 without a gap.
    if (_kingdomRankingData) DrawRanking(_parts, {1, 2, 3, 4, 5, 6, 7, 8, 9}, *_kingdomRankingData);
}

// The action is looked up at the time of the tap, so it may be set before or after Initialize.
// Without an action or a record the tap does nothing.
void KingdomTopRankKingdomInfoItem::ItemClick() {
    if (_itemClickAction && _kingdomRankingData) _itemClickAction(_kingdomRankingData->kingdomNo());
}

void KingdomRankingSimpleInfo::OnInitialize() {
    // The rank change of a kingdom is never shown: initialising it hides it.
    _deltaRank = ComponentUnder<DeltaRank>(GetPart<engine::GameObject>(Parts::kDeltaRankParent));
    if (_deltaRank) _deltaRank->Initialize();
}

// Receives any list item and accepts only KingdomRankingSimpleInfoData that carries a record. The
// cast gives null for other types, and they are handled like an empty row.
void KingdomRankingSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    auto row = std::dynamic_pointer_cast<KingdomRankingSimpleInfoData>(data);
    if (!row || !row->kingdomRankingData()) {
        // A reused row keeps no kingdom of its last data for a later tap.
        _kingdomNo = 0;
        return;
    }
    _kingdomNo = row->kingdomRankingData()->kingdomNo();
    // Number 3 is left out because it belongs to the rank change part, so every number from the
    // kingdom mark on is one higher than in the top item.
    DrawRanking(composition(), {1, 2, 4, 5, 6, 7, 8, 9, 10}, *row->kingdomRankingData());
}

// ---- season panel

void KingdomRankingInfoListPopup::SeasonInfo::Initialize(engine::GameObject* root) {
    // Without a root the panel stays inert: no parts are found and no timers exist, which is why
    // the other methods test _root and both timers before using them.
    _root = root;
    if (!root) return;
    _parts = TREE::GetChildList<engine::GameObject>(root);
    // This callback and the timer callbacks below capture the panel's own address. The panel must
    // therefore stay where it is after Initialize, and it does as a direct member of the popup.
    Bind(ButtonOf(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kChangeButton))), [this] { ButtonClick(); });
    _seasonTimer = root->AddComponent<KROVTimer>();
    _seasonTimer->SetTimerAction([this](TimeSpan left) { SeasonTimerAction(left); });
    _seasonTimer->SetTimeEndAction([this] { SeasonTimeEndAction(); });
    _roundTimer = root->AddComponent<KROVTimer>();
    _roundTimer->SetTimerAction([this](TimeSpan left) { RoundTimerAction(left); });
    _roundTimer->SetTimeEndAction([this] { RoundTImeEndAction(); });
    // Hidden until SetKingdomRankingSeasonInfo decides which of the two panels is on show.
    root->SetActive(false);
}

void KingdomRankingInfoListPopup::SeasonInfo::SeasonTimerAction(TimeSpan remainingTime) {
    SetLabel(Parts::kSeasonTimeLabel, UI(kTimeLeftString) + KROVUtil::GetDisplayTimeString(remainingTime));
}

// Runs when the countdown reaches its end while the panel is in use. The span of dates for a
// finished season appears only with the next SetData, which then finds the end time passed.
void KingdomRankingInfoListPopup::SeasonInfo::SeasonTimeEndAction() { SetLabel(Parts::kSeasonTimeLabel, "-"); }

void KingdomRankingInfoListPopup::SeasonInfo::RoundTimerAction(TimeSpan remainingTime) {
    SetLabel(Parts::kRoundTimeLabel, UI(kTimeLeftString) + KROVUtil::GetDisplayTimeString(remainingTime));
}

void KingdomRankingInfoListPopup::SeasonInfo::RoundTImeEndAction() { SetLabel(Parts::kRoundTimeLabel, "-"); }

// Reads the action at the tap, which lets the popup initialise the panels first and set their
// action afterwards.
void KingdomRankingInfoListPopup::SeasonInfo::ButtonClick() {
    if (_buttonAction) _buttonAction();
}

// A panel without the asked label ignores the text, so callers need no check of their own.
void KingdomRankingInfoListPopup::SeasonInfo::SetLabel(Parts part, const std::string& text) const {
    if (auto* label = PartOf<engine::UILabel>(_parts, static_cast<int>(part))) label->SetText(text);
}

void KingdomRankingInfoListPopup::SeasonInfo::SetActive(bool active) {
    if (_root) _root->SetActive(active);
}

// Picks one season and one round out of the schedules, then sets names, countdowns or dates from
// them. It is called on every redraw, so it starts by dropping what the last call kept.
void KingdomRankingInfoListPopup::SeasonInfo::SetData(const Schedules& schedules, int roundCount) {
    _kingdomSeasonScheduleData = nullptr;
    _kingdomRoundScheduleData = nullptr;
    for (const auto& schedule : schedules) {
        // Null entries are skipped, and schedules of other types fall through both tests below.
        if (!schedule) continue;
        if (schedule->battleScheduleType() == KingdomBattleScheduleType::Season) {
            // The first schedule of a type wins. With two seasons in the list the second is only
            // logged, and the same goes for rounds.
            if (_kingdomSeasonScheduleData) Debug::LogWarning("[SeasonInfo] SetData, _kingdomSeasonScheduleData is not null.");
            else _kingdomSeasonScheduleData = schedule;
        } else if (schedule->battleScheduleType() == KingdomBattleScheduleType::Round) {
            if (_kingdomRoundScheduleData) Debug::LogWarning("[SeasonInfo] SetData, _kingdomRoundScheduleData is not null.");
            else _kingdomRoundScheduleData = schedule;
        }
    }
    const KingdomScheduleData* season = _kingdomSeasonScheduleData.get();
    const KingdomScheduleData* round = _kingdomRoundScheduleData.get();
    // The season alone decides this flag. A round that comes without a season counts as no
    // schedule and is not drawn.
    _hasKingdomScheduleData = season != nullptr;
    // Both time labels are shown or hidden together as objects, whereas the name labels stay
    // visible to carry the texts for a missing season.
    for (Parts time : {Parts::kSeasonTimeLabel, Parts::kRoundTimeLabel})
        if (auto* label = PartOf<engine::GameObject>(_parts, static_cast<int>(time))) label->SetActive(_hasKingdomScheduleData);
    // Both countdowns stop before any text is written. One still running from the last data would
    // otherwise overwrite the labels set below.
    if (_seasonTimer) _seasonTimer->StopTimer();
    if (_roundTimer) _roundTimer->StopTimer();
    auto& clock = ServerTimeManager::instance();
    if (!season) {
        SetLabel(Parts::kSeasonNameLabel, UI(kNoSeasonNameString));
        SetLabel(Parts::kSeasonTimeLabel, "-");
        SetLabel(Parts::kRoundNameLabel, UI(kNoRoundNameString));
        SetLabel(Parts::kRoundTimeLabel, "-");
        return;
    }
    SetLabel(Parts::kSeasonNameLabel, TextFormat::Format(UI(kSeasonNameString), {static_cast<int64_t>(season->no())}, TextFormat::MissingArgument::Empty));
    // RankingTime may yield no time, so each result is tested before it is used.
    const auto seasonEnd = RankingTime(season->endTime());
    // Whether the end has passed is judged against the lobby server's time. A finished season
    // shows its dates as start~end, and a missing start leaves just ~end.
    if (seasonEnd && clock.IsTimeOver(ServerType::kLobby, *seasonEnd)) {
        const auto seasonStart = RankingTime(season->startTime());
        SetLabel(Parts::kSeasonTimeLabel, (seasonStart ? DateText(*seasonStart) : "") + "~" + DateText(*seasonEnd));
    } else if (seasonEnd && _seasonTimer) {
        // From here the timer's own callbacks write the label, so no text is set at this point.
        _seasonTimer->StartTimer(*seasonEnd);
    }
    if (round) {
        SetLabel(Parts::kRoundNameLabel, TextFormat::Format(UI(kRoundNameString), {round->kingdomBattleRoundIndex()}, TextFormat::MissingArgument::Empty));
        const auto roundEnd = RankingTime(round->endTime());
        // The dash covers three cases: the round is over, its end time is missing, or there is no
        // timer. A finished round shows no dates, unlike a finished season.
        if (roundEnd && !clock.IsTimeOver(ServerType::kLobby, *roundEnd) && _roundTimer) _roundTimer->StartTimer(*roundEnd);
        else SetLabel(Parts::kRoundTimeLabel, "-");
    } else {
        // With a season but no round the label gives the number of rounds instead, so a count of 4
        // is appended to the prefix as "4".
        SetLabel(Parts::kRoundNameLabel, UI(kRoundCountString) + std::to_string(roundCount));
    }
}

// ---- the popup

void KingdomRankingInfoListPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    auto tapped = [self](uint64_t kingdomNo) {
        if (self) self->RequestKingdomInfo(kingdomNo);
    };
    // The order in which items are collected matters: SetUI gives item i the record topRanks[i].
    // Children without the item component take no place in the list.
    for (auto& [number, child] : TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kTopRankingKingdomInfoItemListParent)))
        if (auto* item = child->GetComponentInChildren<KingdomTopRankKingdomInfoItem>(true)) {
            item->SetItemClickAction(tapped);
            _topRankItems.push_back(item);
        }
    if (auto* mine = GetPart<engine::GameObject>(Parts::kMyKingdomRankingInfoItemParent))
        if ((_myKingdomItem = mine->GetComponentInChildren<KingdomTopRankKingdomInfoItem>(true))) _myKingdomItem->SetItemClickAction(tapped);
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kSearchType)), [self] {
        if (self) self->SearchTypeButtonClick();
    });
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kSearchButton)), [self] {
        if (self) self->SearchButtonClick();
    });
    // Finds and initialises the choice list under a part, or gives null. The results are kept in
    // members, and SetUI tests them again before each use.
    auto choiceList = [this](Parts part) {
        auto* parent = GetPart<engine::GameObject>(part);
        auto* list = parent ? parent->GetComponentInChildren<ChoiceList>(true) : nullptr;
        if (list) list->Initialize();
        return list;
    };
    if ((_locationChoiceList = choiceList(Parts::kKingdomRankingLocationChoiceListParent)))
        _locationChoiceList->SetItemSelectAction([self](int index) {
            if (self) self->RankingLocationTypeChoiceItemClick(index);
        });
    if ((_sortChoiceList = choiceList(Parts::kKingdomRankingSortChoiceListParent)))
        _sortChoiceList->SetItemSelectAction([self](int index) {
            if (self) self->RankingKingdomSortTypeChoiceItemClick(index);
        });
    _currentSeason.Initialize(GetPart<engine::GameObject>(Parts::kCurrentSeasonInfo));
    _previousSeason.Initialize(GetPart<engine::GameObject>(Parts::kPreviousSeasonInfo));
    // Both panels get the same action, because whichever panel is visible its button switches to
    // the other season.
    for (SeasonInfo* panel : {&_currentSeason, &_previousSeason})
        panel->SetButtonAction([self] {
            if (self) self->ChangeKingdomRanking();
        });
    SetSimpleInfoGap(kRankingRowGap, ListViewerLineUpType::Vertical, 1);
    // The list's callback carries no argument, so the handler finds the tapped row through
    // KingdomRankingSimpleInfo::current().
    SetSimpleInfoFunc([self] {
        if (self) self->KingdomRankingSimpleInfoItemClick();
    });
    // Copied from the filters as they are now, so filters not yet read by
    // SetRankingOptionToDefault give empty choices. The copies are members because SetUI hands
    // their addresses to the choice lists.
    _locationChoices = ChoicesOf(_locationFilter);
    _sortChoices = ChoicesOf(_sortFilter);
    _searchTextLimits = kingdom_form::SearchTextLimits::FromTables();
}

// Returns all three choices to the filters' base values. It runs when the popup is opened and at
// every season change, so choices made for one season do not carry over to the other.
void KingdomRankingInfoListPopup::SetRankingOptionToDefault() {
    // The search type filter stands for all three: while it is null, each call looks all of them
    // up again, and once it is found none is looked up any more.
    if (!_searchTypeFilter) {
        _searchTypeFilter = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::SearchType);
        _locationFilter = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::LocationType);
        _sortFilter = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::KingdomSortType);
    }
    // The base value is used directly as a position in the filter's list, the same meaning the
    // value has after a tap. Without a filter it is 0.
    _kingdomSearchTypeValue = _searchTypeFilter ? _searchTypeFilter->filterBaseValue() : 0;
    _kingdomRankingLocationTypeValue = _locationFilter ? _locationFilter->filterBaseValue() : 0;
    _kingdomRankingSortTypeValue = _sortFilter ? _sortFilter->filterBaseValue() : 0;
}

// The popup turns to the current ranking only once its reply is in: a request
// that fails leaves it showing what it showed.
void KingdomRankingInfoListPopup::OpenViewWithSetData(std::function<void()> callback) {
    // Must precede the request, which sends these values.
    SetRankingOptionToDefault();
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    RequestKingdomRanking("", _kingdomSearchTypeValue, _kingdomRankingSortTypeValue, _kingdomRankingLocationTypeValue,
                          [self, callback = std::move(callback)] {
                              if (!self) return;
                              self->OpenDefaultPopup();
                              self->SetData();
                              if (callback) callback();
                          });
}

void KingdomRankingInfoListPopup::SetData() {
    // Set before the drawing, because SetUI reads its data through Shown(). RefreshView, in
    // contrast, leaves the flag as it is.
    _isShowCurrentRanking = true;
    SetSimpleInfoList(&_current.rankings);
    SetUI();
}

void KingdomRankingInfoListPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Draws from the stored results without a new request.
    SetUI();
}

void KingdomRankingInfoListPopup::RequestKingdomRanking(const std::string& text, int searchType, int sortType, int locationType,
                                                        std::function<void()> callback) {
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    RankingRequests::instance().RequestKingdomRanking(
        text, searchType, sortType, locationType,
        [self, callback = std::move(callback)](const auto& schedules, const auto& tops, const auto& rankings, const auto& mine) {
            if (!self) return;
            // The whole ranking is replaced before the callback runs, so the callback can draw
            // from it straight away. The current season has no round count in its reply, hence the
            // 0.
            self->_current = {schedules, tops, rankings, mine, 0};
            if (callback) callback();
        });
}

void KingdomRankingInfoListPopup::RequestPrevKingdomRanking(const std::string& text, int searchType, int locationType,
                                                            std::function<void()> callback) {
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    RankingRequests::instance().RequestPrevKingdomRanking(
        text, searchType, locationType,
        [self, callback = std::move(callback)](const auto& schedules, const auto& tops, const auto& rankings, const auto& mine,
                                               int roundCount) {
            if (!self) return;
            // Kept apart from _current, so a reply for one season never overwrites the results of
            // the other.
            self->_previous = {schedules, tops, rankings, mine, roundCount};
            if (callback) callback();
        });
}

// The previous season's ranking is asked without a sort.
void KingdomRankingInfoListPopup::RequestShownRanking(const std::string& text, std::function<void()> callback) {
    // The season is chosen when the call is made, so a caller that switches season has to change
    // the flag first. Only one branch runs, so the callback is moved once.
    if (_isShowCurrentRanking)
        RequestKingdomRanking(text, _kingdomSearchTypeValue, _kingdomRankingSortTypeValue, _kingdomRankingLocationTypeValue,
                              std::move(callback));
    else
        RequestPrevKingdomRanking(text, _kingdomSearchTypeValue, _kingdomRankingLocationTypeValue, std::move(callback));
}

void KingdomRankingInfoListPopup::RefreshView() {
    SetSimpleInfoList(&Shown().rankings);
    SetUI();
}

// Wraps each record in a list item and refreshes the list. The records themselves are shared with
// the stored ranking, not copied.
void KingdomRankingInfoListPopup::SetSimpleInfoList(const Records* records) {
    if (!records)
        return Debug::LogWarning(std::string("[KingdomRankingInfoListView] SetSimpleInfoList, kingdomRankingDataList is null. _isShowCurrentRanking= ") +
                                 (_isShowCurrentRanking ? "True" : "False"));
    _rows.clear();
    // Null records get no row, so the list can be shorter than the reply.
    for (const auto& record : *records)
        if (record) _rows.push_back(std::make_shared<KingdomRankingSimpleInfoData>(record));
    // The list receives the address of _rows, which is a member and so remains valid after this
    // call returns.
    SetDataListWithRefresh(ListViewerResponsePacketType::KingdomRankingSimpleInfo, &_rows, true);
}

void KingdomRankingInfoListPopup::SetUI() {
    const Ranking& shown = Shown();
    // Items beyond the records get null and hide themselves: with three items and two records the
    // third disappears.
    for (size_t i = 0; i < _topRankItems.size(); ++i) _topRankItems[i]->SetData(i < shown.topRanks.size() ? shown.topRanks[i] : nullptr);
    if (_myKingdomItem) _myKingdomItem->SetData(shown.playerKingdom);
    SetKingdomSearchTypeUI();
    SetKingdomRankingSeasonInfo();
    // Read only after SetKingdomRankingSeasonInfo, which refreshes the flag. Read earlier, it
    // would describe the schedules of the last drawing.
    const bool seasonRuns = _currentSeason.hasKingdomScheduleData();
    if (_locationChoiceList) {
        _locationChoiceList->SetData(&_locationChoices, _kingdomRankingLocationTypeValue);
        // The location can be chosen for the previous season at any time, but for the current one
        // only when it has a season schedule.
        _locationChoiceList->SetEnable(!_isShowCurrentRanking || seasonRuns);
    }
    if (_sortChoiceList) {
        _sortChoiceList->SetData(&_sortChoices, _kingdomRankingSortTypeValue);
        // Sorting belongs to the current ranking, so the list is disabled while the previous
        // season is shown.
        _sortChoiceList->SetEnable(_isShowCurrentRanking && seasonRuns);
    }
}

void KingdomRankingInfoListPopup::SetKingdomSearchTypeUI() {
    auto searchType = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kSearchType));
    if (auto* label = PartOf<engine::UILabel>(searchType, 1)) label->SetText(kingdom_form::OptionText(_searchTypeFilter, _kingdomSearchTypeValue));
}

// Both panels are filled on every redraw, the hidden one too. SetUI depends on the current panel's
// schedule flag even when the previous season is on show.
void KingdomRankingInfoListPopup::SetKingdomRankingSeasonInfo() {
    _currentSeason.SetActive(_isShowCurrentRanking);
    _previousSeason.SetActive(!_isShowCurrentRanking);
    _currentSeason.SetData(_current.schedules, 0);
    _previousSeason.SetData(_previous.schedules, _previous.roundCount);
}

// Steps to the next search type and wraps round: with three types 0 goes to 1, 1 to 2 and 2 back
// to 0. Only the label changes; the new type is sent with the next request.
void KingdomRankingInfoListPopup::SearchTypeButtonClick() {
    const int count = ValueCount(_searchTypeFilter);
    // The test for a count above zero also keeps the remainder from dividing by zero when the
    // filter is missing or empty.
    _kingdomSearchTypeValue = count > 0 ? (_kingdomSearchTypeValue + 1) % count : 0;
    SetKingdomSearchTypeUI();
}

void KingdomRankingInfoListPopup::SearchButtonClick() {
    auto* input = GetPart<engine::UIInput>(Parts::kSearchInput);
    const std::string text = input ? input->value() : "";
    // A refused text ends here, so no request is sent and the ranking on screen stays as it is.
    if (!kingdom_form::SearchTextAccepted(text, _kingdomSearchTypeValue, kRankingEmptyTextString, _searchTextLimits)) return;
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    RequestShownRanking(text, [self] {
        if (self) self->RefreshView();
    });
}

void KingdomRankingInfoListPopup::RankingLocationTypeChoiceItemClick(int index) {
    // With three values the indexes 0 to 2 pass. Anything else is logged and leaves both the
    // stored choice and the ranking untouched.
    if (index < 0 || index >= ValueCount(_locationFilter))
        return Debug::LogError("[KingdomRankingInfoListView] RankingLocationTypeChoiceItemClick, _kingdomRankingLocationTypeFilterData.filterValueList index over. selectedValue= " +
                               std::to_string(index));
    _kingdomRankingLocationTypeValue = index;
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    // The request goes out with an empty text, so choosing a location drops an earlier search from
    // the results.
    RequestShownRanking("", [self] {
        if (self) self->RefreshView();
    });
}

void KingdomRankingInfoListPopup::RankingKingdomSortTypeChoiceItemClick(int index) {
    if (index < 0 || index >= ValueCount(_sortFilter))
        return Debug::LogError("[KingdomRankingInfoListView] RankingKingdomSortTypeChoiceItemClick, _kingdomRankingSortTypeFilterData.filterValueList index over. selectedValue= " +
                               std::to_string(index));
    // Stored before the season is tested.
    _kingdomRankingSortTypeValue = index;
    if (!_isShowCurrentRanking) return;  // the previous season's ranking has no sort
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    RequestShownRanking("", [self] {
        if (self) self->RefreshView();
    });
}

void KingdomRankingInfoListPopup::ChangeKingdomRanking() {
    // The flag turns first because RequestShownRanking reads it to choose between the two
    // requests. The choices are reset next, so the request already carries the base values.
    _isShowCurrentRanking = !_isShowCurrentRanking;
    SetRankingOptionToDefault();
    engine::Ref<KingdomRankingInfoListPopup> self(this);
    RequestShownRanking("", [self] {
        if (self) self->RefreshView();
    });
}

void KingdomRankingInfoListPopup::KingdomRankingSimpleInfoItemClick() {
    // The cast in current() gives null when the current item is not a ranking row, and the tap is
    // then ignored.
    if (auto* row = KingdomRankingSimpleInfo::current()) RequestKingdomInfo(row->kingdomNo());
}

// Top items, the player's own item and list rows all end here. Zero marks a row without a kingdom,
// for which nothing opens and the popup stays.
void KingdomRankingInfoListPopup::RequestKingdomInfo(uint64_t kingdomNo) {
    if (kingdomNo == 0) return;
    ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(kingdomNo));
    ClosePopup();
}

}  // namespace krov
