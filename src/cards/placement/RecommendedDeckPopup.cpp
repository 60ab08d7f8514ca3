/*
 * Shows ready-made decks, one ladder tier at a time. Initialization groups the deck rows by tier
 * once; after that SetData is the single way to change what is seen, called on opening, by the
 * arrows and by the deck buttons. It checks the tier, refills the deck buttons and passes the
 * chosen deck to ShowCards, which fills the cards, arrows, average cost and unit types. Buttons
 * and unit-type items are pooled, so each refill must deactivate all of them first and activate
 * each one as it is taken.
 */
#include "cards/placement/RecommendedDeckPopup.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "cards/deck/DeckButtons.h"
#include "cards/deck/DeckCardLists.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/LadderTier.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/SpriteNames.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "widgets/ClickBinding.h"

namespace krov {
namespace {

// A level on the scale shown to players; ShowCards converts it for each card's rarity before
// building the card data.
constexpr int kShownCardLevel = 10;

template <class T, class E>
T* Child(const engine::GameObject* parent, E part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}

// The count must be above zero, because std::clamp is undefined when the upper bound of -1 lies
// below 0. SetData therefore checks for empty lists first. With 3 entries, 5 becomes 2 and -1
// becomes 0.
int Clamp(int value, size_t count) { return std::clamp(value, 0, static_cast<int>(count) - 1); }

void Reposition(engine::GameObject* gridObject) {
    if (auto* grid = gridObject ? gridObject->GetComponent<engine::UIGrid>() : nullptr) grid->Reposition();
}

// A free pooled entry, or a new one made from the prefab under the parent.
template <class T>
T* FreeOrNew(std::vector<engine::Ref<T>>& pool, const std::string& prefab, engine::GameObject* parent) {
    for (auto& entry : pool)
        if (T* live = entry.get(); live && !live->gameObject().activeInHierarchy()) return live;
    auto* created = ResourceLoader::CreatePrefab(prefab, parent, false);
    T* item = created ? created->GetComponent<T>() : nullptr;
    if (!item) return nullptr;
    // Initialized before it enters the pool, so reused entries need no further setup; a unit-type
    // item refuses SetData without it.
    item->Initialize();
    pool.emplace_back(item);
    return item;
}

}  // namespace

void RecommendedDeckUnitTypeItem::Initialize() {
    // A repeated call does nothing, so the parts are looked up once.
    if (_isInitialized) return;
    _isInitialized = true;
    _typeIcon = Child<engine::UISprite>(&gameObject(), UnitTypeParts::kTypeIcon);
    _quantityLabel = Child<engine::UILabel>(&gameObject(), UnitTypeParts::kQuantity);
}

void RecommendedDeckUnitTypeItem::SetData(const std::string& spriteName, int quantity) {
    if (!_isInitialized) {
        Debug::Log("[RecommendedDeckUnitTypeItem] SetData, Need to initialize.");
        return;
    }
    if (auto* icon = _typeIcon.get()) icon->spriteName = spriteName;
    // Stored apart from the label, so quantity() is right even when the label part is missing.
    _quantity = quantity;
    if (auto* label = _quantityLabel.get()) label->SetText(std::to_string(quantity));
}

void RecommendedDeckPopup::OnInitialize() {
    _deckTypeButtonGrid = GetPart<engine::GameObject>(Parts::kDeckTypeButtonGrid);
    _deckCardGrid = GetPart<engine::GameObject>(Parts::kDeckCardGrid);
    _prevWorldButton = GetPart<engine::GameObject>(Parts::kPrevWorldButton);
    _nextWorldButton = GetPart<engine::GameObject>(Parts::kNextWorldButton);
    BindClick(_prevWorldButton.get(), this, &RecommendedDeckPopup::OnPrevWorldButtonClick);
    BindClick(_nextWorldButton.get(), this, &RecommendedDeckPopup::OnNextWorldButtonClick);
    _manaEverageCost = GetPart<engine::UILabel>(Parts::kManaEverageCost);
    _unitTypeItemGrid = GetPart<engine::GameObject>(Parts::kUnitTypeItemGrid);
    _unitTypeItemBackground = GetPart<engine::UISprite>(Parts::kUnitTypeItemBackground);
    auto* world = GetPart<engine::GameObject>(Parts::kWorldDescription);
    _worldName = Child<engine::UILabel>(world, WorldDescriptionParts::kWorldName);
    _worldNameShadow = Child<engine::UILabel>(world, WorldDescriptionParts::kWorldNameShadow);
    _worldLogoSprite = Child<engine::UISprite>(world, WorldDescriptionParts::kWolrdLogoSprite);
    // The card items are the ones already placed under the grid. None are created later, so their
    // number limits how many cards a deck can show.
    for (auto& [no, item] : TREE::GetChildList<SimpleInfoDeckCardItem>(_deckCardGrid.get()))
        _recommendedDeckCardItemList.emplace_back(item);
    GroupRecommendedDecksByWorld();
}

void RecommendedDeckPopup::GroupRecommendedDecksByWorld() {
    for (const auto& [no, row] : TableRecommendedDeck::GetSheet()) {
        // try_emplace inserts an empty list just for the first row of a world, and its flag tells
        // when to record the world. Rows of worlds B, A, B give the order B, A, with two decks
        // under B. The separate vector is needed because the map sorts by enum value.
        auto [decks, isNewWorld] = _recommendedDeckTableDataListDictionary.try_emplace(row->world());
        if (isNewWorld) _recommendedDeckTableTierDataList.push_back(row->world());
        // Keeps a bare pointer into the sheet, so the sheet's rows must outlive this popup's use
        // of them.
        decks->second.push_back(row.get());
    }
    for (auto& [world, decks] : _recommendedDeckTableDataListDictionary)
        std::stable_sort(decks.begin(), decks.end(),
                         [](const auto* a, const auto* b) { return a->sortNumber() < b->sortNumber(); });
}

void RecommendedDeckPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    if (_recommendedDeckTableTierDataList.empty()) {
        Debug::Log("[RecommendedDeckPopup] OpenPopup, No data.");
        ClosePopup();
        return;
    }
    SetData(0, 0);
}

void RecommendedDeckPopup::SetData(int order, int deckIndex) {
    if (_recommendedDeckTableTierDataList.empty()) return;
    // Out-of-range requests land on the nearest tier. The order is stored before ShowCards runs,
    // since the arrows there depend on it.
    _currentRecommendedDeckOrder = Clamp(order, _recommendedDeckTableTierDataList.size());
    const LadderTier tier = _recommendedDeckTableTierDataList[static_cast<size_t>(_currentRecommendedDeckOrder)];
    const auto* tierRow = TableLadderTier::GetData(static_cast<int>(tier));
    if (!tierRow) {
        Debug::Log("[RecommendedDeckPopup] SetData, ladderTierTableData is null. tier= " + EnumName(tier));
        ClosePopup();
        return;
    }
    // Uses find rather than operator[], which would insert an empty list for an unknown tier.
    const auto found = _recommendedDeckTableDataListDictionary.find(tier);
    if (found == _recommendedDeckTableDataListDictionary.end()) {
        Debug::Log("[RecommendedDeckPopup] SetData, _recommendedDeckTableDataListDictionary not contain tier. tier= " +
                   EnumName(tier));
        ClosePopup();
        return;
    }
    const std::vector<const TableRecommendedDeckData*>& decks = found->second;
    if (decks.empty()) {
        Debug::Log("[RecommendedDeckPopup] SetData, recommendedDeckTableDataList value is null. tier= " +
                   EnumName(tier));
        ClosePopup();
        return;
    }
    const int chosen = Clamp(deckIndex, decks.size());

    // Returns all buttons to the pool; without this, those of the previous tier would stay visible
    // beside the new ones.
    SetAllDeckTypeButtonActive(false);
    // The callback goes through this handle and checks it on each click, rather than capturing a
    // bare this pointer.
    engine::Ref<RecommendedDeckPopup> self(this);
    for (size_t i = 0; i < decks.size(); ++i) {
        DeckTypeButton* button = GetDeckTypeButton();
        if (!button) break;
        button->gameObject().SetActive(true);
        // The list position is passed along with the sort number because SetData expects a
        // position: decks numbered 10 and 20 have the indexes 0 and 1.
        button->SetData(_currentRecommendedDeckOrder, decks[i]->sortNumber(), static_cast<int>(i),
                        [self](int tierOrder, int index) {
                            if (auto* live = self.get()) live->SetData(tierOrder, index);
                        });
        button->ChangeState(static_cast<int>(i) == chosen);
    }
    Reposition(_deckTypeButtonGrid.get());

    const std::string tierName = KROVUtil::GetTierName(tier);
    if (auto* label = _worldName.get()) label->SetText(tierName);
    if (auto* label = _worldNameShadow.get()) label->SetText(tierName);
    if (auto* logo = _worldLogoSprite.get()) logo->spriteName = tierRow->lobbyResourceIPIcon();

    ShowCards(*decks[static_cast<size_t>(chosen)]);
}

void RecommendedDeckPopup::ShowCards(const TableRecommendedDeckData& deck) {
    // Hides every item first, so a shorter deck does not leave cards of the previous one on
    // screen.
    for (auto& item : _recommendedDeckCardItemList)
        if (auto* live = item.get()) live->gameObject().SetActive(false);
    const auto& cardTableNos = deck.cardTableNoList();
    int costSum = 0;
    std::vector<std::pair<std::string, int>> unitTypes;  // in the order of first counting
    // With 10 card numbers and 8 items, the loop handles the first 8, and just those enter the
    // cost sum and the type counts.
    const size_t shown = std::min(cardTableNos.size(), _recommendedDeckCardItemList.size());
    for (size_t i = 0; i < shown; ++i) {
        const auto* card = TableCard::GetData(cardTableNos[i]);
        // A number without a card row leaves its item hidden; later cards still use the item at
        // their own index.
        if (!card) continue;
        if (SimpleInfoDeckCardItem* item = _recommendedDeckCardItemList[i].get()) {
            const int level = KROVUtil::GetUILevelToCardLevel(card->rarity(), kShownCardLevel);
            item->gameObject().SetActive(true);
            item->SetData(std::make_shared<CardData>(0, card->no(), level, 1, 0, 0, 0, 0));
            item->SetCardTransScale(DECK_CARD_SCALE_VALUE);
        }
        costSum += card->summonCost();
        // A card without unit links adds to the cost but has no unit type to count.
        if (card->unitLinkList().empty()) continue;
        const std::string icon = KROVUtil::GetUnitTypeIconSpriteName(card->unitSummonType(), &card->unitLinkList());
        // Types are matched by icon name, so cards whose types share an icon are counted together.
        auto counted = std::find_if(unitTypes.begin(), unitTypes.end(), [&](const auto& e) { return e.first == icon; });
        if (counted == unitTypes.end()) unitTypes.emplace_back(icon, 1);
        else ++counted->second;
    }
    Reposition(_deckCardGrid.get());
    // Each arrow shows only when there is a tier in its direction. With three tiers, order 0 shows
    // next, order 1 both and order 2 previous; a single tier shows neither.
    if (auto* button = _prevWorldButton.get()) button->SetActive(_currentRecommendedDeckOrder > 0);
    if (auto* button = _nextWorldButton.get())
        button->SetActive(_currentRecommendedDeckOrder < static_cast<int>(_recommendedDeckTableTierDataList.size()) - 1);

    // Every card number of the row divides, also those without a card row or an item to show them.
    _currentDeckManaEverage =
        cardTableNos.empty() ? 0.f : static_cast<float>(costSum) / static_cast<float>(cardTableNos.size());
    if (auto* label = _manaEverageCost.get()) label->SetText(ManaAverageText(_currentDeckManaEverage));

    SetAllRecommendedDeckUnitTypeItemListActive(false);
    for (const auto& [icon, count] : unitTypes) {
        RecommendedDeckUnitTypeItem* item = GetRecommendedDeckUnitTypeItem();
        if (!item) break;
        item->gameObject().SetActive(true);
        item->SetData(icon, count);
        // A grid sorted by name shows the most frequent type first.
        item->gameObject().SetName(std::to_string(static_cast<int>(cardTableNos.size()) - count) + icon);
    }
    // Runs after the renaming, since a grid that sorts by name needs the final names.
    Reposition(_unitTypeItemGrid.get());
    SetUnitTypeBackgroundSize(static_cast<int>(unitTypes.size()));
}

void RecommendedDeckPopup::OnPrevWorldButtonClick() {
    // SetData would clamp -1 to 0 and so jump back to the first deck of the same tier; returning
    // here keeps the current deck.
    if (_currentRecommendedDeckOrder <= 0) return;
    SetData(_currentRecommendedDeckOrder - 1, 0);
}

void RecommendedDeckPopup::OnNextWorldButtonClick() {
    // The same guard at the other end, where clamping would reload the last tier with its first
    // deck.
    if (_currentRecommendedDeckOrder >= static_cast<int>(_recommendedDeckTableTierDataList.size()) - 1) return;
    SetData(_currentRecommendedDeckOrder + 1, 0);
}

void RecommendedDeckPopup::SetUnitTypeBackgroundSize(int itemCount) {
    auto* background = _unitTypeItemBackground.get();
    if (!background) return;
    // The base size already covers one item, and each further one adds an interval: 0 or 1 items
    // give 116, and 3 give 116 + 2 * 78 = 272.
    background->width = BACKGROUND_BASE_SIZE + std::max(itemCount - 1, 0) * GRID_INTERVAL_X;
}

DeckTypeButton* RecommendedDeckPopup::GetDeckTypeButton() {
    return FreeOrNew(_deckTypeButtonList, DECK_TYPE_BUTTON_PREFAB_PATH, _deckTypeButtonGrid.get());
}

// Inactive buttons stay in the list, which is what makes them available to GetDeckTypeButton
// again.
void RecommendedDeckPopup::SetAllDeckTypeButtonActive(bool isActive) {
    for (auto& button : _deckTypeButtonList)
        if (auto* live = button.get()) live->gameObject().SetActive(isActive);
}

RecommendedDeckUnitTypeItem* RecommendedDeckPopup::GetRecommendedDeckUnitTypeItem() {
    return FreeOrNew(_unitTypeItemList, std::string(QVConst::UNIT_TYPE_ITEM_PATH), _unitTypeItemGrid.get());
}

// ShowCards calls this with false before it takes items, so that all of them are free for the next
// deck.
void RecommendedDeckPopup::SetAllRecommendedDeckUnitTypeItemListActive(bool isActive) {
    for (auto& item : _unitTypeItemList)
        if (auto* live = item.get()) live->gameObject().SetActive(isActive);
}

}  // namespace krov
