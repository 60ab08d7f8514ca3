/*
 * Fills two linked popups from ranking replies. The season list requests its data, stores it,
 * opens, then builds its rows and podium slots; choosing a season requests that season's records
 * and hands them to the detail popup. There the records are keyed by kingdom number, the first is
 * selected, and the summary and round lines are redrawn when another row is chosen. The select
 * handlers take no argument: they read the row from the static current() of its type. Taps that
 * lead to a kingdom's page, from the podium or the summary, go through one helper.
 */
#include "kingdom/halloffame/KingdomHallOfFamePopups.h"

#include <string>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "kingdom/views/KingdomRankingTexts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/RankingRequests.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/MultiPurpose.h"

namespace krov {

using namespace kingdom_ranking;
using namespace kingdom_view;

namespace {

constexpr int kHallSeasonNameString = 387;
constexpr int kSeasonDetailString = 613;
constexpr int kKingdomLevelString = 432;
constexpr int kHallOfFameRowGap = 105;

// Looks the format text up by its number and puts in the single value.
std::string Formatted(int stringNo, int64_t value) {
    return TextFormat::Format(UI(stringNo), {value}, TextFormat::MissingArgument::Empty);
}

// Accepts a null label, so callers can pass the result of a part lookup without checking it.
void SetLabel(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Does nothing when the parent or the mark item under it is missing.
void SetMark(engine::GameObject* parent, const OrderedMap<LogoType, int>& markTableNos) {
    if (auto* item = parent ? parent->GetComponentInChildren<KingdomMarkItem>(true) : nullptr) item->SetData(&markTableNos);
}

// A kingdom opens its page; a kingdom number of 0 stands for none.
void OpenKingdomInfo(uint64_t kingdomNo) {
    if (kingdomNo != 0) ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(kingdomNo));
}

}  // namespace

// ---- podium slot

void HallOfFameTopRankKingdomInfoListItem::Initialize() {
    // SetData calls this each time; the flag keeps the parts from being gathered and the tap from
    // being bound more than once.
    if (_isInitialize) return;
    _isInitialize = true;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::Ref<HallOfFameTopRankKingdomInfoListItem> self(this);
    Bind(gameObject().GetComponent<engine::UIButton>(), [self] {
        if (self) self->ListItemClick();
    });
}

const char* HallOfFameTopRankKingdomInfoListItem::TOP_RANK_COUNT_MARK_IMAGE_NAME(int rank) { return MedalOf(rank); }

void HallOfFameTopRankKingdomInfoListItem::SetData(std::shared_ptr<KingdomTopRankCountData> kingdomTopRankCountData, int currentIndex) {
    Initialize();
    _kingdomTopRankCountData = std::move(kingdomTopRankCountData);
    if (!_kingdomTopRankCountData) {
        Debug::LogError("[HallOfFameTopRankKingdomInfoListItem] SetData, _kingdomTopRankCountData is null");
        return gameObject().SetActive(false);
    }
    _currentIndex = currentIndex;
    // The index counts from 0 and places from 1: index 2 shows "3" and asks for the medal of place
    // 3.
    const int rank = currentIndex + 1;
    auto label = [this](Parts part) { return PartOf<engine::UILabel>(_parts, static_cast<int>(part)); };
    if (auto* medal = PartOf<engine::UISprite>(_parts, static_cast<int>(Parts::kRankMark))) {
        const char* sprite = TOP_RANK_COUNT_MARK_IMAGE_NAME(rank);
        // Visibility is set both ways because a slot is filled again on later replies. A null
        // sprite name hides the medal and leaves its old name in place.
        medal->gameObject().SetActive(sprite != nullptr);
        if (sprite) medal->spriteName = sprite;
    }
    SetLabel(label(Parts::kRankLabel), std::to_string(rank));
    SetMark(PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kKingdomMarkParent)), _kingdomTopRankCountData->kingdomMarkTableNoDictionary());
    SetLabel(label(Parts::kKingdomName), _kingdomTopRankCountData->kingdomName());
    SetLabel(label(Parts::kCountry), _kingdomTopRankCountData->kingdomLocation());
    SetLabel(label(Parts::kFirstCount), std::to_string(_kingdomTopRankCountData->firstCount()));
    SetLabel(label(Parts::kSecondCount), std::to_string(_kingdomTopRankCountData->secondCout()));
    SetLabel(label(Parts::kThirdCount), std::to_string(_kingdomTopRankCountData->thirdCount()));
    // Shown last, once all the texts are set; this also brings back a slot that an earlier null
    // record had hidden.
    gameObject().SetActive(true);
}

void HallOfFameTopRankKingdomInfoListItem::ListItemClick() {
    // SetData stores the record before checking it, so a slot given null holds none and a tap on
    // it does nothing.
    if (_kingdomTopRankCountData && _listItemClickAction) _listItemClickAction(_kingdomTopRankCountData->kingdomNo());
}

// ---- rows

uint64_t KingdomHallOfFameSimpleInfo::seasonNo() const {
    // Gives 0 when the row holds no season record.
    const auto* row = _kingdomHallOfFameSimpleInfoData.get();
    return row && row->kingdomSeasonTopRankData ? row->kingdomSeasonTopRankData->seasonNo() : 0;
}

// The cast yields null for a record of another type as well as for null input. Either case, or a
// row record without a season, drops the stored record, so seasonNo() gives 0; the labels keep
// their previous texts.
void KingdomHallOfFameSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    _kingdomHallOfFameSimpleInfoData = std::dynamic_pointer_cast<KingdomHallOfFameSimpleInfoData>(data);
    if (!_kingdomHallOfFameSimpleInfoData || !_kingdomHallOfFameSimpleInfoData->kingdomSeasonTopRankData) {
        _kingdomHallOfFameSimpleInfoData.reset();
        return Debug::LogError("[KingdomHallOfFameSimpleInfo] OnSetSimpleInfo, the row is no season row");
    }
    const auto& season = *_kingdomHallOfFameSimpleInfoData->kingdomSeasonTopRankData;
    SetLabel(GetPart<engine::UILabel>(Parts::kSeasonLabel), Formatted(kHallSeasonNameString, static_cast<int64_t>(season.seasonNo())));
    // Two lines: the start date, then a tilde and the end date. The round lines of the detail
    // popup put the same pair on one line.
    SetLabel(GetPart<engine::UILabel>(Parts::kSeasonDutaionLabel), DateText(season.startTime()) + "\n~" + DateText(season.endTime()));
    SetMark(GetPart<engine::GameObject>(Parts::kKingdomMarkItemParent), season.kingdomMarkTableNoDictionary());
    SetLabel(GetPart<engine::UILabel>(Parts::kKingdomNameLabel), season.kingdomName());
    SetLabel(GetPart<engine::UILabel>(Parts::kKingNameLabel), season.kingNickName());
    SetLabel(GetPart<engine::UILabel>(Parts::kKingdomLocationLabel), season.kingdomLocation());
    SetLabel(GetPart<engine::UILabel>(Parts::kKingdomScoreLabel), std::to_string(season.score()));
}

// Returns shared ownership, so a selection taken from a row stays valid after the row is given
// other data.
std::shared_ptr<KingdomSeasonTopRankDetailData> KingdomHallOfFameDetailSimpleInfo::kingdomSeasonTopRankDetailData() const {
    return _kingdomHallOfFameDetailSimpleInfoData ? _kingdomHallOfFameDetailSimpleInfoData->kingdomSeasonTopRankDetailData : nullptr;
}

// Draws list rows and the popup's summary alike. A record that does not fit is dropped as in the
// season row, which makes the getter above return null, and the click handlers check for that.
void KingdomHallOfFameDetailSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    _kingdomHallOfFameDetailSimpleInfoData = std::dynamic_pointer_cast<KingdomHallOfFameDetailSimpleInfoData>(data);
    if (!_kingdomHallOfFameDetailSimpleInfoData || !_kingdomHallOfFameDetailSimpleInfoData->kingdomSeasonTopRankDetailData) {
        _kingdomHallOfFameDetailSimpleInfoData.reset();
        return Debug::LogError("[KingdomHallOfFameDetailSimpleInfo] OnSetSimpleInfo, the row is no kingdom row");
    }
    const auto& kingdom = *_kingdomHallOfFameDetailSimpleInfoData->kingdomSeasonTopRankDetailData;
    SetLabel(GetPart<engine::UILabel>(Parts::kRankLabel), std::to_string(kingdom.rank()));
    SetMark(GetPart<engine::GameObject>(Parts::kKingdomMarkItemParent), kingdom.kingdomMarkTableNoDictionary());
    SetLabel(GetPart<engine::UILabel>(Parts::kLevelLabel), Formatted(kKingdomLevelString, kingdom.kingdomLevel()));
    SetLabel(GetPart<engine::UILabel>(Parts::kKingdomNameLabel), kingdom.kingdomName());
    SetLabel(GetPart<engine::UILabel>(Parts::kKingNameLabel), kingdom.kingNickName());
    SetLabel(GetPart<engine::UILabel>(Parts::kKingdomLocationLabel), kingdom.kingdomLocation());
    SetLabel(GetPart<engine::UILabel>(Parts::kScroeLabel), std::to_string(kingdom.score()));
}

// ---- the season list

void KingdomHallOfFameListPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    engine::Ref<KingdomHallOfFameListPopup> self(this);
    _topRankingParent = GetPart<engine::GameObject>(Parts::kTopRankingParent);
    // The walk through the children decides the places: SetUI gives record i to the i-th slot
    // collected here. A child without the slot component is passed over and takes up no place.
    for (const auto& [no, child] : TREE::GetChildList<engine::GameObject>(_topRankingParent.get()))
        if (auto* item = child->GetComponent<HallOfFameTopRankKingdomInfoListItem>()) {
            item->SetListItemClickAction([self](uint64_t kingdomNo) {
                if (self) self->RequestKingdomInfoView(kingdomNo);
            });
            _hallofFameTopRankKingdomInfoItemList.push_back(item);
        }
    _noTopRankingObject = GetPart<engine::GameObject>(Parts::kNoTopRankingObject);
    SetSimpleInfoGap(kHallOfFameRowGap, ListViewerLineUpType::Vertical, 1);
    SetSimpleInfoFunc([self] {
        if (self) self->HallOfFameSimpleInfoSelect();
    });
}

void KingdomHallOfFameListPopup::OpenPopupWithSetData() {
    engine::Ref<KingdomHallOfFameListPopup> self(this);
    RankingRequests::instance().RequestKingdomHallOfFameRanking(
        [self](const auto& seasons, const auto& podium) {
            if (!self) return;
            // A null season list and an empty one are told apart only by this flag. The stored
            // list ends up empty in both cases, so nothing of an earlier opening is left in it.
            self->_hasSeasonTopKingdomRankDataList = seasons != nullptr;
            self->_seasonTopKingdomRankDataList = seasons ? *seasons : decltype(self->_seasonTopKingdomRankDataList){};
            self->_seasonTopKingdomRankCountDataList = podium;
            self->OpenPopup(false, true, true);
            self->SetSimpleInfoList();
            self->SetUI();
        });
}

void KingdomHallOfFameListPopup::SetSimpleInfoList() {
    _rows.clear();
    if (!_hasSeasonTopKingdomRankDataList) {
        Debug::LogWarning("[KingdomHallOfFameListView] SetSimpleInfoList, _seasonTopKingdomRankDataList is null");
        // The rows of the previous opening would stand beside the no-season notice.
        return SetDataListWithRefresh(ListViewerResponsePacketType::KingdomHallOfFameSimpleInfo, &_rows, true);
    }
    // Null entries get no row, so three entries with a null in the middle give two rows.
    for (const auto& season : _seasonTopKingdomRankDataList)
        if (season) _rows.push_back(std::make_shared<KingdomHallOfFameSimpleInfoData>(season));
    SetDataListWithRefresh(ListViewerResponsePacketType::KingdomHallOfFameSimpleInfo, &_rows, true);
}

void KingdomHallOfFameListPopup::SetUI() {
    // The season list alone decides between podium and notice; podium records that arrive without
    // seasons are not drawn.
    const bool hasSeason = !_seasonTopKingdomRankDataList.empty();
    if (_topRankingParent) _topRankingParent->SetActive(hasSeason);
    if (_noTopRankingObject) _noTopRankingObject->SetActive(!hasSeason);
    if (!hasSeason) return;
    // Slots past the end of the podium list are given null, which hides them. With three slots and
    // two records, slots 0 and 1 are filled and slot 2 disappears, so no kingdom of an earlier
    // reply stays visible.
    for (size_t i = 0; i < _hallofFameTopRankKingdomInfoItemList.size(); ++i)
        _hallofFameTopRankKingdomInfoItemList[i]->SetData(
            i < _seasonTopKingdomRankCountDataList.size() ? _seasonTopKingdomRankCountDataList[i] : nullptr, static_cast<int>(i));
}

void KingdomHallOfFameListPopup::HallOfFameSimpleInfoSelect() {
    auto* row = KingdomHallOfFameSimpleInfo::current();
    if (!row) return;
    // The season number is copied into the callback, because the row may hold another season by
    // the time the reply arrives. The list popup itself is not captured, so the detail popup does
    // not depend on it still being there.
    RankingRequests::instance().RequestKingdomHallOfFameDetailRanking(row->seasonNo(), [seasonNo = row->seasonNo()](const auto& records) {
        if (auto* detail = dynamic_cast<KingdomHallOfFameDetailListPopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomHallOfFameDetailPopup)))
            detail->SetDataWithOpen(seasonNo, records);
    });
}

void KingdomHallOfFameListPopup::RequestKingdomInfoView(uint64_t kingdomNo) { OpenKingdomInfo(kingdomNo); }

// ---- one season

void KingdomHallOfFameDetailListPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    _seasonLabel = GetPart<engine::UILabel>(Parts::kSeasonLabel);
    engine::Ref<KingdomHallOfFameDetailListPopup> self(this);
    if (auto* summary = GetPart<engine::GameObject>(Parts::kSeasonDetailInfoKingdomParent))
        _currentKingdomHallOfFameDetailSimpleInfo = summary->GetComponentInChildren<KingdomHallOfFameDetailSimpleInfo>(true);
    // The summary sits in the popup's layout and not in the list, so it is initialized and given
    // its handler here. Its tap opens the kingdom's page, while a tap on a list row changes the
    // selection.
    if (_currentKingdomHallOfFameDetailSimpleInfo) {
        _currentKingdomHallOfFameDetailSimpleInfo->Initialize();
        _currentKingdomHallOfFameDetailSimpleInfo->SetSimpleInfoFuncUnit([self] {
            if (self) self->KingdomDetailInfoClick();
        });
    }
    _roundList = GetPart<engine::GameObject>(Parts::kSeasonDetailInfoListItemParent);
    if (_roundList) {
        // The starting position is noted before anything scrolls the rounds; SetUI returns the
        // list to it on every redraw.
        _firstLinePos = _roundList->localPosition();
        _seasonRoundInfoListItemGrid = _roundList->GetComponentInChildren<engine::UIGrid>(true);
    }
    SetSimpleInfoGap(kHallOfFameRowGap, ListViewerLineUpType::Vertical, 1);
    SetSimpleInfoFunc([self] {
        if (self) self->HallOfFameDetailSimpleInfoSelect();
    });
}

void KingdomHallOfFameDetailListPopup::SetDataWithOpen(uint64_t seasonNo,
                                                       const std::vector<std::shared_ptr<KingdomSeasonTopRankDetailData>>& records) {
    // The popup is opened before it is filled, because the round lines are told free from taken by
    // activeInHierarchy, which also depends on the parents being active.
    OpenPopup(false, true, true);
    _kingdomSeasonTopRankDetailDataDictionary.clear();
    // The loop below picks a record only while none is selected, so without this reset the kingdom
    // chosen in the previous season would stay selected.
    _currentSelectedKingdomDetailData.reset();
    _seasonNo = seasonNo;
    for (const auto& record : records) {
        if (!record) continue;
        // Kingdom numbers are the keys, so a repeated one is logged and gets no row of its own: 7,
        // 9, 7 gives two rows.
        if (!_kingdomSeasonTopRankDetailDataDictionary.Add(record->kingdomNo(), record))
            Debug::LogError("[KingdomHallOfFameDetailListView] SetData, _kingdomSeasonTopRankDetailDataDictionary already contain kingdomNo. kingdomNo= " +
                            std::to_string(record->kingdomNo()));
        // The first record that is not null becomes the selection; for null, A, B that is A.
        if (!_currentSelectedKingdomDetailData) _currentSelectedKingdomDetailData = record;
    }
    SetSimpleInfoList();
    SetUI();
}

void KingdomHallOfFameDetailListPopup::SetSimpleInfoList() {
    _rows.clear();
    // SetDataWithOpen lets no null record into the dictionary, so each row made here has one.
    for (const auto& [kingdomNo, record] : _kingdomSeasonTopRankDetailDataDictionary)
        _rows.push_back(std::make_shared<KingdomHallOfFameDetailSimpleInfoData>(record));
    SetDataListWithRefresh(ListViewerResponsePacketType::KingdomHallOfFameDetailSimpleInfo, &_rows, true);
}

void KingdomHallOfFameDetailListPopup::SetUI() {
    // A reply without usable records leaves nothing selected, and the drawing ends here.
    if (!_currentSelectedKingdomDetailData)
        return Debug::LogError("[KingdomHallOfFameDetailListView] SetUI, _currentSelectedKingdomDetailData is null.");
    SetLabel(_seasonLabel.get(), Formatted(kSeasonDetailString, static_cast<int64_t>(_seasonNo)));
    // The selection is wrapped in the same row data the list uses, so the summary is drawn by the
    // same code as a row.
    if (_currentKingdomHallOfFameDetailSimpleInfo)
        _currentKingdomHallOfFameDetailSimpleInfo->SetSimpleInfo(
            std::make_shared<KingdomHallOfFameDetailSimpleInfoData>(_currentSelectedKingdomDetailData));
    // All lines are switched off first, which makes them free for reuse below. After a kingdom
    // with five rounds, one with three takes three of those lines again and the other two stay
    // hidden.
    for (auto* line : _seasonRoundInfoListItem) line->gameObject().SetActive(false);
    for (const auto& round : _currentSelectedKingdomDetailData->kingdomRoundRankDataList()) {
        UIMultiPurposeObject* line = GetSeasonRoundInfoListItem();
        // Null means that no line was free and none could be created, so the remaining rounds are
        // left out.
        if (!line) break;
        line->SetTexts({std::to_string(round->roundIndex()), DateText(round->startTime()) + "~" + DateText(round->endTime()),
                        std::to_string(round->score())});
        line->SetUI();
        // Activating the line is what marks it as taken. If this waited until after the loop, the
        // next round could be handed the same line and overwrite it.
        line->gameObject().SetActive(true);
    }
    // The rounds of each kingdom are read from the top.
    if (_roundList) engine::SpringPanel::Begin(*_roundList, _firstLinePos, 100000);
    // Laid out after the loop, when it is settled which lines are visible.
    if (_seasonRoundInfoListItemGrid) _seasonRoundInfoListItemGrid->Reposition();
}

// Works as a pool: a hidden line is reused before a new one is created from the prefab, and lines
// are not removed from it here. The pool therefore grows only when a kingdom has more rounds than
// there are lines so far.
UIMultiPurposeObject* KingdomHallOfFameDetailListPopup::GetSeasonRoundInfoListItem() {
    for (auto* line : _seasonRoundInfoListItem)
        if (!line->gameObject().activeInHierarchy()) return line;
    if (!_seasonRoundInfoListItemGrid) return nullptr;
    auto* created = ResourceLoader::CreatePrefab(SEASON_ROUND_INFO_LIST_ITEM_PATH, &_seasonRoundInfoListItemGrid->gameObject(), false);
    auto* line = created ? created->GetComponent<UIMultiPurposeObject>() : nullptr;
    if (!line) return nullptr;
    line->Initialize();
    // Only a line that has the expected component and is initialized enters the pool, so the loops
    // over it need no null check.
    _seasonRoundInfoListItem.push_back(line);
    return line;
}

void KingdomHallOfFameDetailListPopup::HallOfFameDetailSimpleInfoSelect() {
    auto* row = KingdomHallOfFameDetailSimpleInfo::current();
    if (!row || !row->kingdomSeasonTopRankDetailData()) return;
    // Only the selection changes; SetUI redraws the summary and the rounds, and the list rows are
    // not rebuilt.
    _currentSelectedKingdomDetailData = row->kingdomSeasonTopRankDetailData();
    SetUI();
}

void KingdomHallOfFameDetailListPopup::KingdomDetailInfoClick() {
    auto* row = KingdomHallOfFameDetailSimpleInfo::current();
    const auto record = row ? row->kingdomSeasonTopRankDetailData() : nullptr;
    // A missing row or record turns into 0, which the helper ignores.
    OpenKingdomInfo(record ? record->kingdomNo() : 0);
}

}  // namespace krov
