/*
 * Shows the kingdom battle rewards on two tabs, one for the season and one for the round.
 * OnInitialize turns both reward tables into lists of finished texts, so switching tabs only picks
 * the other list and draws it. Drawing goes through one pool of list items that both tabs share:
 * items are created when a list first needs them, reused afterwards and hidden when there are too
 * many. Because of that reuse, SetUI has to set again whatever an earlier row may have changed in
 * an item.
 */
#include "kingdom/views/KingdomBattleRewardInfoView.h"

#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/MatchEnums.h"
#include "kingdom/views/KingdomBattleRewardViews.h"
#include "kingdom/views/KingdomViewParts.h"
#include "rules/DisplayNames.h"
#include "rules/ShopPackRules.h"
#include "tables/content/KingdomTables.h"
#include "widgets/MultiPurpose.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr float kScrollBackStrength = 8;

template <class Table>
std::vector<const typename Table::RowType*> SheetRows() {
    // The rows remain owned by the sheet; the callers here turn these pointers into texts at once
    // and do not keep them.
    std::vector<const typename Table::RowType*> rows;
    for (const auto& [no, row] : Table::GetSheet())
        if (row) rows.push_back(row.get());
    return rows;
}

void SetLabelLook(engine::UILabel& label, engine::Color color, engine::Color outlineColor, float outlineSize) {
    label.color = color;
    label.effectColor = outlineColor;
    label.effectDistance = {outlineSize, outlineSize};
}

}  // namespace

void KingdomBattleRewardInfoView::ReadFields(const engine::Fields& fields) {
    // Each member's present value is passed as the fallback for its field.
    _rankerLabelColor = fields.GetColor("rankerLabelColor", _rankerLabelColor);
    _rankerOutlineColor = fields.GetColor("rankerOutlineColor", _rankerOutlineColor);
    _rankerOutlineSize = fields.GetFloat("rankerOutlineSize", _rankerOutlineSize);
    _dafaultLabelColor = fields.GetColor("defaultLabelColor", _dafaultLabelColor);
    _dafaultOutlineColor = fields.GetColor("defaultOutlineColor", _dafaultOutlineColor);
    _defaultOutlineSize = fields.GetFloat("defaultOutlineSize", _defaultOutlineSize);
}

// The texts go to the item's labels by position: condition, kingdom experience, kingdom points,
// one text for each kingdom reward, and the personal rewards last. A row with two kingdom rewards
// therefore has six texts.
template <class Row>
std::vector<KingdomBattleRewardInfoView::PreparedRow> KingdomBattleRewardInfoView::PrepareRows(
    const std::vector<const Row*>& rows) {
    std::vector<PreparedRow> prepared;
    for (const Row* table : rows) {
        const kingdom_reward::RewardRow row = kingdom_reward::RewardRowFrom(*table);
        PreparedRow entry{row.calculateType, {KROVUtil::ConvertConditionRankToString(row.calculateType, row.min, row.max),
                                              KROVUtil::Convert801TableWealthToString(row.kingdomExp801TableNo, false),
                                              KROVUtil::Convert801TableWealthToString(row.kingdomPoint801TableNo, false)}};
        for (size_t i = 0; i < row.kingdomReward806TableLinkList.size(); ++i) {
            // The count list may be shorter than the link list: with three links and two counts,
            // the third reward gets a count of 0.
            const int count = i < row.kingdomReward806TableItemCountList.size() ? row.kingdomReward806TableItemCountList[i] : 0;
            entry.texts.push_back(KROVUtil::ConvertItemBoxToString(row.kingdomReward806TableLinkList[i], count));
        }
        entry.texts.push_back(KROVUtil::ConvertReward806TableToString(&row.personalReward806TableLinkList, &row.personalReward806TableItemCountList));
        prepared.push_back(std::move(entry));
    }
    return prepared;
}

void KingdomBattleRewardInfoView::OnInitialize() {
    engine::Ref<KingdomBattleRewardInfoView> self(this);
    for (Parts tab : {Parts::kSeasonTab, Parts::kRoundTab}) {
        auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(tab));
        const bool season = tab == Parts::kSeasonTab;
        // Only the off button is bound, since it is the one shown while its tab is not current.
        Bind(ButtonOf(PartOf<engine::GameObject>(buttons, static_cast<int>(TabParts::kOffButton))), [self, season] {
            if (self) self->SetRewardTab(season);
        });
    }
    Bind(ButtonOf(GetPart<engine::GameObject>(Parts::kBackButton)), [self] {
        if (self) self->BackButtonClick();
    });
    _scrollView = GetPart<engine::GameObject>(Parts::kScrollView);
    if (_scrollView) {
        // The resting position is taken before any scrolling, so that SetUI can bring the view
        // back to it.
        _scrollViewFirstPosition = _scrollView->localPosition();
        auto parts = TREE::GetChildList<engine::GameObject>(_scrollView);
        if (auto* grid = PartOf<engine::GameObject>(parts, static_cast<int>(ScrollViewParts::kGrid)))
            _grid = grid->GetComponent<engine::UIGrid>();
    }
    // Prepared once: later table reloads leave the shown table as it is.
    _seasonRows = PrepareRows(SheetRows<TableKingdomSeasonReward>());
    _roundRows = PrepareRows(SheetRows<TableKingdomRoundReward>());
}

void KingdomBattleRewardInfoView::OpenView() {
    ContentsUIBase::OpenView();
    // The flag is set directly because SetRewardTab returns early when the season tab is already
    // current, which would leave the list undrawn.
    _isSeasonReward = true;
    SetUI();
}

void KingdomBattleRewardInfoView::SetRewardTab(bool isSeasonReward) {
    if (_isSeasonReward == isSeasonReward) return;
    _isSeasonReward = isSeasonReward;
    SetUI();
}

UIMultiPurposeObject* KingdomBattleRewardInfoView::ListItem(size_t index) {
    // Items are added until the index exists, under the grid or, without one, under the scroll
    // view. A failed creation adds nothing to the pool, so the next draw tries again.
    while (_listItems.size() <= index) {
        engine::GameObject* parent = _grid ? &_grid->gameObject() : _scrollView;
        engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(REWARD_INFO_LIST_ITEM, parent, false) : nullptr;
        auto* item = created ? created->GetComponent<UIMultiPurposeObject>() : nullptr;
        if (!item) {
            Debug::LogError(std::string("[KingdomBattleRewardInfoView] SetUI, no list item at ") + REWARD_INFO_LIST_ITEM);
            return nullptr;
        }
        item->Initialize();
        _listItems.push_back(item);
    }
    return _listItems[index];
}

void KingdomBattleRewardInfoView::ShowTabButtons(Parts tab, bool isCurrent) {
    auto buttons = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(tab));
    if (auto* on = PartOf<engine::GameObject>(buttons, static_cast<int>(TabParts::kOnButton))) on->SetActive(isCurrent);
    if (auto* off = PartOf<engine::GameObject>(buttons, static_cast<int>(TabParts::kOffButton))) off->SetActive(!isCurrent);
}

void KingdomBattleRewardInfoView::SetUI() {
    ShowTabButtons(Parts::kSeasonTab, _isSeasonReward);
    ShowTabButtons(Parts::kRoundTab, !_isSeasonReward);
    // Both tabs share the scroll view, so a new list starts from the first position and not from
    // where the other one was left.
    if (_scrollView) engine::SpringPanel::Begin(*_scrollView, _scrollViewFirstPosition, kScrollBackStrength);

    const std::vector<PreparedRow>& rows = _isSeasonReward ? _seasonRows : _roundRows;
    for (size_t i = 0; i < rows.size(); ++i) {
        UIMultiPurposeObject* item = ListItem(i);
        // If one item cannot be made, the later rows cannot either, so drawing stops with the rows
        // shown so far.
        if (!item) break;
        item->gameObject().SetActive(true);
        // The block hides labels beyond a shorter row's texts; a longer row
        // drawn later in the same item needs them back.
        for (const auto& label : item->labelList())
            if (label) label->gameObject().SetActive(true);
        // NONE marks a row for rank places; other types get the percentage background and the
        // default label look.
        const bool rankPlaces = rows[i].calculateType == RankCalculateType::NONE;
        item->ClearData();
        item->SetSpriteNames({rankPlaces ? REWARD_DETAIL_BACKGROUND : REWARD_DETAIL_PERCENTAGE_BACKGROUND});
        item->SetTexts(rows[i].texts);
        item->SetUI();
        // The first label holds the condition text. Its look is set in both cases, since a reused
        // item would otherwise keep the colors of the row it showed before.
        if (!item->labelList().empty() && item->labelList().front()) {
            if (rankPlaces)
                SetLabelLook(*item->labelList().front(), _rankerLabelColor, _rankerOutlineColor, _rankerOutlineSize);
            else
                SetLabelLook(*item->labelList().front(), _dafaultLabelColor, _dafaultOutlineColor, _defaultOutlineSize);
        }
    }
    // After a list of 10 rows, one of 6 hides items 6 to 9 and keeps them for the next switch.
    for (size_t i = rows.size(); i < _listItems.size(); ++i) _listItems[i]->gameObject().SetActive(false);
    // The grid is laid out last, when it is settled which items are active.
    if (_grid) _grid->Reposition();
}

void KingdomBattleRewardInfoView::BackButtonClick() {
    // The button on the view runs the shared back action and does not close the view itself;
    // without an instance the click does nothing.
    if (BackButton* back = BackButton::instance()) back->RunBackButton();
}

}  // namespace krov
