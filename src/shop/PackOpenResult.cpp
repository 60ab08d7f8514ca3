/*
 * Fills the closing page of a pack opening from a fixed set of reusable grid cells. The page shows
 * one cell per entry so the grid can be laid out, then a routine hides the cells and reveals them
 * in entry order. A cell looks up its own parts on first use and picks its look by wealth type.
 * The wealth, card and costume paths all end in one method that writes the sprites, icon and
 * count.
 */
#include "shop/PackOpenResult.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/LayoutMisses.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/WealthType.h"
#include "rules/SpriteNames.h"
#include "shop/GrantViewParts.h"
#include "shop/PackDirectionData.h"
#include "shop/PackOpenItem.h"
#include "shop/ShopText.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"

namespace krov {

void PackOpenResultAcquireListItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _background = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kBackgroundSprite));
    _frame = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kCardFrameSprite));
    _icon = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIconTexture));
    _unitType = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kUnitTypeSprite));
    _countLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kAcquireCountLabel));
}

// Runs the part lookup itself, so a cell needs no setup call from the page. A null entry returns
// before any part is written.
void PackOpenResultAcquireListItem::SetData(const std::shared_ptr<PackDirectionData>& data) {
    Initialize();
    if (!data) return;
    switch (data->wealthType()) {
        case WealthType::Gold:
        case WealthType::Candy:
        case WealthType::KingdomPoint:
        case WealthType::CostumeCoin:
            // Wealth has no card row to take a frame from, so background and frame both use the
            // "normal" postfix. A delta of 500 reads "+500".
            SetParts("normal", "normal", PackOpenItem::GetWealthTextureImageName(data->wealthType()),
                     data->deltaValue(), false);
            break;
        case WealthType::Card:
        case WealthType::KingdomCard: SetCardUI(*data); break;
        case WealthType::Special:
        case WealthType::CastleGuardian: SetCostumeCardUI(*data); break;
        default: break;
    }
}

// Takes frame, picture and unit type from the origin row of the card, not from the row the card
// itself points at. Both null checks come before the first write, so a failed lookup leaves the
// cell's parts untouched.
void PackOpenResultAcquireListItem::SetCardUI(const PackDirectionData& data) {
    const CardData* card = data.cardData().get();
    if (!card) {
        Debug::LogError("[PackOpenresultAcquireListItem] SetCardUI, cardData is null");
        return;
    }
    const TableCardData* origin = TableCard::GetData(card->originTableNo());
    if (!origin) {
        Debug::LogError("[PackOpenresultAcquireListItem] SetCardUI, originCardTabledata is null");
        return;
    }
    SetParts(KROVUtil::GetCardFramePostfix(origin, false), KROVUtil::GetCardFramePostfix(origin, true),
             origin->thumbnailResourceRoute() + origin->thumbnailResourceName(), data.gainCardQuantity(), true);
    ShowUnitType(*origin);
}

// Unlike a plain card, the look comes from the card's own table row, so the costume's picture and
// frame are shown.
void PackOpenResultAcquireListItem::SetCostumeCardUI(const PackDirectionData& data) {
    const CardData* card = data.cardData().get();
    if (!card) {
        Debug::LogError("[PackOpenresultAcquireListItem] SetCostumeCardUI, cardData is null");
        return;
    }
    const TableCardData* current = card->cardTableData();
    if (!current) {
        Debug::LogError("[PackOpenresultAcquireListItem] SetCostumeCardUI, cardTableData is null");
        return;
    }
    // The origin row only has to exist here; none of its values are used.
    if (!TableCard::GetData(card->originTableNo())) {
        Debug::LogError("[PackOpenresultAcquireListItem] SetCostumeCardUI, originCardTabledata is null");
        return;
    }
    // A count of 0 leaves the label empty.
    SetParts(KROVUtil::GetCardFramePostfix(current, false), KROVUtil::GetCardFramePostfix(current, true),
             current->thumbnailResourceRoute() + current->thumbnailResourceName(), 0, true);
    ShowUnitType(*current);
}

// Hides the unit type every time, so a cell that held a card does not keep that icon when it is
// reused for wealth. Card paths must therefore call ShowUnitType after this, not before. A count
// of 3 gives "x3" for a card and "+3" for wealth; anything below 1 gives an empty label.
void PackOpenResultAcquireListItem::SetParts(const std::string& backgroundPostfix, const std::string& framePostfix,
                                             const std::string& icon, int count, bool isCard) {
    grantview::SetSprite(_background,
                         FormatShopText("[PackOpenResult]", std::string(QVConst::CARD_BACK_NAME_FRAME), {backgroundPostfix}));
    grantview::SetSprite(_frame, std::string(QVConst::CARD_FRAME_PREFIX) + framePostfix);
    // A picture that is not there empties the icon: a reused cell never shows its previous entry's picture.
    if (_icon) _icon->mainTexture = ResourceLoader::LoadResource<engine::Texture>(icon, true);
    grantview::Show(_unitType, false);
    grantview::SetText(_countLabel, count < 1 ? std::string() : (isCard ? "x" : "+") + std::to_string(count));
}

void PackOpenResultAcquireListItem::ShowUnitType(const TableCardData& row) {
    grantview::SetSprite(_unitType, KROVUtil::GetUnitTypeIconSpriteName(row.unitSummonType(), &row.unitLinkList()));
    grantview::Show(_unitType, true);
}

// The cells found under the grid set the page's capacity. Without the grid part the list stays
// empty, and SetData then shows nothing.
void PackOpenResult::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto* grid = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(&gameObject()),
                                            static_cast<int>(Parts::kAcquiredListItemGrid));
    if (!grid) return;
    _grid = grid->GetComponent<engine::UIGrid>();
    if (!_grid) LayoutMisses::ReportComponent(*grid, typeid(engine::UIGrid));
    for (auto* cell : grid->GetComponentsInChildren<PackOpenResultAcquireListItem>(false)) _cells.emplace_back(cell);
}

// Entries beyond the number of cells are dropped: with 10 cells, 12 entries show the first 10, and
// 4 entries leave the last 6 hidden.
void PackOpenResult::SetData(std::vector<std::shared_ptr<PackDirectionData>> entries) {
    Initialize();
    for (size_t i = 0; i < _cells.size(); ++i) grantview::Show(_cells[i].get(), i < entries.size());
    // Laid out for the final page before the cells pop in one by one.
    if (_grid) _grid->Reposition();
    RestartRoutine(FillRoutine(std::move(entries)), "Fill");
}

// Takes the list by value so that the routine owns it across its waits; a reference could dangle
// once SetData has returned.
engine::Routine PackOpenResult::FillRoutine(std::vector<std::shared_ptr<PackDirectionData>> entries) {
    co_await engine::NextFrame();
    for (auto& cell : _cells) grantview::Show(cell.get(), false);
    for (size_t i = 0; i < entries.size() && i < _cells.size(); ++i) {
        if (PackOpenResultAcquireListItem* cell = _cells[i].get()) {
            cell->SetData(entries[i]);
            // Activated only after it is filled, so the old content is not seen first.
            cell->gameObject().SetActive(true);
        }
        // With a gap of 0.05 seconds, the tenth cell appears about 0.45 seconds after the first.
        co_await engine::WaitSeconds(ACTIVE_NEXT_LIST_ITEM_GAP);
    }
}

}  // namespace krov
