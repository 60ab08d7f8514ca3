/*
 * Shows a list of kingdoms that the player fills by recommendation, by text or by filters. Opening
 * the view puts the choices back to their table defaults and shows the recommended kingdoms, from
 * a short-lived cache when it can. The type, option and location buttons change values held here
 * and redraw a label; a search goes out when one of the two search buttons is pressed. Both
 * searches meet in RequestSearch, and its answers, like the recommended ones, pass through
 * SetSimpleInfoList, which copies the kingdoms into row data. A tapped row opens that kingdom's
 * info view.
 */
#include "kingdom/views/KingdomSearchListView.h"

#include <functional>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/UpperServices.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/views/KingdomFormParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/KingdomRequests.h"
#include "state/KingdomData.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/LocationTables.h"
#include "tables/core/TableInitTable.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kEmptyTextString = 449;
// Ordered by option key minus one: key 1 (kKingdomLv) takes entry 0, SearchLV, and key 4
// (kKingdomMember) takes entry 3, SearchMembers. Another order would put choices under the wrong
// request argument.
constexpr KingdomFilterType kOptionFilters[] = {KingdomFilterType::SearchLV, KingdomFilterType::SearchShow,
                                                KingdomFilterType::SearchKingdomScore, KingdomFilterType::SearchMembers};

void SetLabel(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr) label->SetText(text);
}

}  // namespace

KingdomSimpleInfoData::KingdomSimpleInfoData(const KingdomData& kingdom)
    : kingdomNo(kingdom.kingdomNo()),
      kingdomName(kingdom.kingdomName()),
      kingdomLv(kingdom.kingdomLevel()),
      kingdomMemberCount(kingdom.kingdomMemberCount()),
      kingdomMaxMemberCount(kingdom.kingdomMaxMemberCount()),
      kingdomScore(kingdom.kingdomSeasonScore()),
      joinType(kingdom.kingdomJoinType()),
      kingdomMarkDataDictionary(kingdom.GetKingdomCurrentMarkTableNoDictionary()) {}

void KingdomSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    auto kingdom = std::dynamic_pointer_cast<KingdomSimpleInfoData>(data);
    // Cleared before the cast is checked: a row given other data must not keep the number of the
    // kingdom it showed before, or a tap would still open that one.
    _kingdomNo = 0;
    if (!kingdom) return;
    _kingdomNo = kingdom->kingdomNo;
    if (auto* mark = GetPart<engine::GameObject>(Parts::kMark))
        if (auto* item = mark->GetComponentInChildren<KingdomMarkItem>(true)) item->SetData(kingdom->kingdomMarkDataDictionary.get());
    // Gives for example "Lv.5 Rowan", and the next label "12/30" for 12 members of at most 30.
    SetLabel(GetPart<engine::GameObject>(Parts::kLevelAndName),
             "Lv." + std::to_string(kingdom->kingdomLv) + " " + kingdom->kingdomName);
    SetLabel(GetPart<engine::GameObject>(Parts::kMemberCount),
             std::to_string(kingdom->kingdomMemberCount) + "/" + std::to_string(kingdom->kingdomMaxMemberCount));
    SetLabel(GetPart<engine::GameObject>(Parts::kScore), std::to_string(kingdom->kingdomScore));
    if (auto* free = GetPart<engine::GameObject>(Parts::kFree)) free->SetActive(kingdom->joinType == KingdomJoinType::Open);
}

void KingdomSearchListView::OnInitialize() {
    ListViewerBase::OnInitialize();
    engine::Ref<KingdomSearchListView> self(this);
    // Makes a callback from a member function. It tests the view reference when it runs, because a
    // button or the list calls it after this method has returned.
    auto on = [self](void (KingdomSearchListView::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kSearchType)), on(&KingdomSearchListView::SearchTypeButtonClick));
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomNameSearchButton)),
         on(&KingdomSearchListView::KingdomNameSearchButtonClick));
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomFilterSearchButton)),
         on(&KingdomSearchListView::KingdomFilterSearchButtonClick));
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kJoinableKingdomOptionButton)),
         on(&KingdomSearchListView::JoinableKingdomOptionButtonClick));
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), on(&KingdomSearchListView::BackButtonClick));
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kKingdomLocationButton)), on(&KingdomSearchListView::KingdomLocationButtonClick));
    auto rows = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kOptionButtonsParent));
    // The child number of a row, its key in _filters and its OptionButtons value are the same, 1
    // to 4. The handlers capture the key by value, so each button keeps its own row.
    for (int key = 1; key <= 4; ++key) {
        auto parts = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(rows, key));
        Bind(ButtonOf(PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kLeftButton))), [self, key] {
            if (self) self->OptionButtonClick(key, -1);
        });
        Bind(ButtonOf(PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kRightButton))), [self, key] {
            if (self) self->OptionButtonClick(key, 1);
        });
    }
    SetSimpleInfoGap(105, ListViewerLineUpType::Vertical, 1);
    SetSimpleInfoFunc(on(&KingdomSearchListView::KingdomListItemClick));

    // The later steps allow for a null filter here: its index then stays 0.
    _searchTypeFilter = TableKingdomFilter::GetKingdomFilterByFilterType(KingdomFilterType::SearchType);
    for (int key = 1; key <= 4; ++key)
        _filters[key] = TableKingdomFilter::GetKingdomFilterByFilterType(kOptionFilters[key - 1]);
    _searchTextLimits = kingdom_form::SearchTextLimits::FromTables();
}

void KingdomSearchListView::OpenView() {
    ListViewerBase::OpenView();
    // Must run before SetUI, which draws the labels from the indexes and the location reset here.
    SetData();
    SetUI();
}

void KingdomSearchListView::SetData() {
    // Base values serve as indexes into a filter's choices, not as the values shown. Choices from
    // an earlier visit are dropped, while the text in the search input is not touched.
    _searchTypeIndex = _searchTypeFilter ? _searchTypeFilter->filterBaseValue() : 0;
    for (const auto& [key, filter] : _filters) _optionIndex[key] = filter ? filter->filterBaseValue() : 0;
    _onlyCanJoin = false;
    _location = LOCATION_DEFAULT_TABLE_NO;
    SetRecommendedKingdomDataList();
}

void KingdomSearchListView::SetUI() {
    SetKingdomSearchTypeUI();
    SetLocationLabelUI();
    SetAllOptionUI();
    SetJoinableKingdomButtonUI();
}

void KingdomSearchListView::SetAllOptionUI() {
    for (const auto& [key, filter] : _filters) SetOptionUI(key);
}

void KingdomSearchListView::SetRecommendedKingdomDataList() {
    const DateTime now = DateTime::UtcNow();
    // Reuses the last answer up to and including 60,000 ms after it arrived: at 59 s the stored
    // list is shown, at 61 s a new request goes out. The time is tested rather than the list, so
    // an empty answer is reused too.
    if (_recommendedTime &&
        TimeSpan::Between(*_recommendedTime, now) <= TimeSpan::FromMilliseconds(KINGDOM_LIST_UPDATE_MINUTES * 60'000LL))
        return SetSimpleInfoList(_recommended);
    engine::Ref<KingdomSearchListView> self(this);
    KingdomRequests::instance().RequestRecommendedKingdomList([self](const auto& kingdoms) {
        if (!self) return;
        self->_recommended = kingdoms;
        // Taken when the answer arrives, not when the request leaves, so a slow reply is still
        // reused for its full minute.
        self->_recommendedTime = DateTime::UtcNow();
        self->SetSimpleInfoList(kingdoms);
    });
}

void KingdomSearchListView::SetSimpleInfoList(const std::vector<std::shared_ptr<KingdomData>>& kingdoms) {
    std::vector<std::shared_ptr<KingdomSimpleInfoData>> items;
    // Null entries are dropped, so the list can be shorter than the answer.
    for (const auto& kingdom : kingdoms)
        if (kingdom) items.push_back(std::make_shared<KingdomSimpleInfoData>(*kingdom));
    SetDataListWithRefresh(ListViewerResponsePacketType::KingdomSimpleInfo, &items, true);
}

int KingdomSearchListView::optionIndex(OptionButtons key) const {
    auto found = _optionIndex.find(static_cast<int>(key));
    return found != _optionIndex.end() ? found->second : 0;
}

void KingdomSearchListView::OptionButtonClick(int key, int step) {
    auto filter = _filters.find(key);
    // SetOptionData and SetOptionUI read the maps with operator[], which would add an entry for an
    // unknown key; this check keeps such keys out.
    if (filter == _filters.end() || !filter->second) return;
    SetOptionData(key, step);
    SetOptionUI(key);
}

void KingdomSearchListView::SetOptionData(int key, int step) {
    // A step of -1 from index 0 lands on the last choice, and a step of 1 from the last choice on
    // index 0.
    _optionIndex[key] = kingdom_form::WrapOptionIndex(_filters[key], _optionIndex[key], step);
}

void KingdomSearchListView::SetOptionUI(int key) {
    auto rows = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kOptionButtonsParent));
    auto parts = TREE::GetChildList<engine::GameObject>(PartOf<engine::GameObject>(rows, key));
    SetLabel(PartOf<engine::GameObject>(parts, static_cast<int>(OptionButtonParts::kLabel)),
             kingdom_form::OptionText(_filters[key], _optionIndex[key]));
}

void KingdomSearchListView::SearchTypeButtonClick() {
    const int count = _searchTypeFilter ? static_cast<int>(_searchTypeFilter->filterValueList().size()) : 0;
    // Moves forward and starts again after the last type: with 3 types the index runs 0, 1, 2, 0.
    // Without a filter or without types it is set to 0.
    _searchTypeIndex = count > 0 && _searchTypeIndex + 1 < count ? _searchTypeIndex + 1 : 0;
    SetKingdomSearchTypeUI();
}

void KingdomSearchListView::SetKingdomSearchTypeUI() {
    auto* button = GetPart<engine::GameObject>(Parts::kSearchType);
    auto parts = TREE::GetChildList<engine::GameObject>(button);
    SetLabel(PartOf<engine::GameObject>(parts, 1), kingdom_form::OptionText(_searchTypeFilter, _searchTypeIndex));
}

void KingdomSearchListView::SetJoinableKingdomButtonUI() {
    auto* button = ButtonOf(GetPart<engine::GameObject>(Parts::kJoinableKingdomOptionButton));
    if (!button) return;
    // The button's normal state, so that a press or hover ends on it again.
    button->normalSprite = _onlyCanJoin ? ACTIVATE_BUTTON : DISABLE_BUTTON;
    // The drawn sprite gets the same name, so that the new state shows at once.
    if (auto* sprite = button->gameObject().GetComponent<engine::UISprite>()) sprite->spriteName = button->normalSprite;
}

void KingdomSearchListView::JoinableKingdomOptionButtonClick() {
    _onlyCanJoin = !_onlyCanJoin;
    SetJoinableKingdomButtonUI();
}

// Searches by text under the chosen type and location. The filter choices stay on screen but are
// sent as 0, and the joinable mark as false.
void KingdomSearchListView::KingdomNameSearchButtonClick() {
    auto* input = GetPart<engine::UIInput>(Parts::kSearchInput);
    const std::string text = input ? input->value() : "";
    if (!kingdom_form::SearchTextAccepted(text, _searchTypeIndex, kEmptyTextString, _searchTextLimits)) return;
    RequestSearch(text, 0, 0, 0, 0, false);
}

void KingdomSearchListView::KingdomFilterSearchButtonClick() {
    // Sends the indexes of the choices, not the levels or scores behind them. The text is empty,
    // yet the search type still goes along, because RequestSearch takes it from the view.
    RequestSearch("", optionIndex(OptionButtons::kKingdomLv), optionIndex(OptionButtons::kKingdomRequireShow),
                  optionIndex(OptionButtons::kKingdomScore), optionIndex(OptionButtons::kKingdomMember), _onlyCanJoin);
}

void KingdomSearchListView::RequestSearch(const std::string& text, int level, int tier, int score, int members,
                                          bool onlyCanJoin) {
    engine::Ref<KingdomSearchListView> self(this);
    KingdomRequests::instance().RequestKingdomSearch(_searchTypeIndex, text, _location, level, tier, score, members,
                                                     onlyCanJoin, [self](const auto& kingdoms) {
                                                         // Found kingdoms replace the shown rows but not the
                                                         // recommended list kept for the next opening.
                                                         if (self) self->SetSimpleInfoList(kingdoms);
                                                     });
}

// The list's callback carries no row, so the tapped one is read from the shared current().
void KingdomSearchListView::KingdomListItemClick() {
    if (KingdomSimpleInfo* row = KingdomSimpleInfo::current())
        ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(row->kingdomNo()));
}

void KingdomSearchListView::BackButtonClick() {
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

void KingdomSearchListView::SetLocationLabelUI() {
    SetLabel(GetPart<engine::GameObject>(Parts::kKingdomLocation),
             TableCounntyCodeString::GetLocationStringText(_location));
}

void KingdomSearchListView::KingdomLocationButtonClick() {
    engine::Ref<KingdomSearchListView> self(this);
    // The picker answers through LocationSelectAction; until then the old location stays in force,
    // also for a search.
    kingdom_form::PickLocation(_location, [self](int tableNo) {
        if (self) self->LocationSelectAction(tableNo);
    });
}

void KingdomSearchListView::LocationSelectAction(int tableNo) {
    // A number without location data leaves the choice and its label as they were.
    if (!TableCounntyCodeString::GetData(tableNo)) return;
    _location = tableNo;
    SetLocationLabelUI();
}

}  // namespace krov
