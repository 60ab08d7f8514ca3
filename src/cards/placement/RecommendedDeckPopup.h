#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/PopupBase.h"
#include "tables/battle/CardLevelTables.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class DeckTypeButton;
class SimpleInfoDeckCardItem;

// One unit-type icon of a recommended deck with how many of its cards have it.
class RecommendedDeckUnitTypeItem : public engine::Component {
public:
    enum class UnitTypeParts : int { kTypeIcon = 1, kQuantity = 2 };

    void Initialize();
    void SetData(const std::string& spriteName, int quantity);
    int quantity() const { return _quantity; }

private:
    engine::Ref<engine::UISprite> _typeIcon;
    engine::Ref<engine::UILabel> _quantityLabel;
    int _quantity = 0;
    bool _isInitialized = false;
};

// Ready-made decks by ladder tier: the tier's name and logo, one button per
// deck, the chosen deck's cards, their average cost and unit-type counts.
// It only shows; nothing is sent.
class RecommendedDeckPopup : public PopupBase {
public:
    enum class Parts : int {
        kDeckTypeButtonGrid = 1, kWorldDescription = 2, kDeckCardGrid = 3, kPrevWorldButton = 4, kNextWorldButton = 5,
        kManaEverageCost = 6, kUnitTypeItemGrid = 7, kUnitTypeItemBackground = 8
    };
    enum class WorldDescriptionParts : int { kWorldName = 1, kWorldNameShadow = 2, kWolrdLogoSprite = 3 };

    static constexpr const char* DECK_TYPE_BUTTON_PREFAB_PATH = "ListItem/DeckTypeButton";
    static constexpr int GRID_INTERVAL_X = 78;
    static constexpr int BACKGROUND_BASE_SIZE = 116;
    static constexpr float DECK_CARD_SCALE_VALUE = 0.6f;

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetData(int order, int deckIndex);
    void OnPrevWorldButtonClick();
    void OnNextWorldButtonClick();
    void SetUnitTypeBackgroundSize(int itemCount);
    // A free deck button or unit-type item (not active in the hierarchy), else a new one made from its template.
    DeckTypeButton* GetDeckTypeButton();
    void SetAllDeckTypeButtonActive(bool isActive);
    RecommendedDeckUnitTypeItem* GetRecommendedDeckUnitTypeItem();
    void SetAllRecommendedDeckUnitTypeItemListActive(bool isActive);

    int currentOrder() const { return _currentRecommendedDeckOrder; }
    float currentDeckManaAverage() const { return _currentDeckManaEverage; }
    const std::vector<engine::Ref<DeckTypeButton>>& deckTypeButtons() const { return _deckTypeButtonList; }
    const std::vector<engine::Ref<SimpleInfoDeckCardItem>>& deckCardItems() const { return _recommendedDeckCardItemList; }
    const std::vector<engine::Ref<RecommendedDeckUnitTypeItem>>& unitTypeItems() const { return _unitTypeItemList; }

protected:
    void OnInitialize() override;

private:
    // Walks the whole sheet in file order: the decks of each world by ascending sort
    // number, the worlds in the order of their first rows.
    void GroupRecommendedDecksByWorld();
    // The deck's cards, the tier arrows, the average cost and the unit-type counts.
    void ShowCards(const TableRecommendedDeckData& deck);

    engine::Ref<engine::GameObject> _deckTypeButtonGrid;
    engine::Ref<engine::GameObject> _deckCardGrid;
    engine::Ref<engine::GameObject> _prevWorldButton;
    engine::Ref<engine::GameObject> _nextWorldButton;
    engine::Ref<engine::UILabel> _manaEverageCost;
    engine::Ref<engine::GameObject> _unitTypeItemGrid;
    engine::Ref<engine::UISprite> _unitTypeItemBackground;
    engine::Ref<engine::UILabel> _worldName;
    engine::Ref<engine::UILabel> _worldNameShadow;
    engine::Ref<engine::UISprite> _worldLogoSprite;
    std::vector<engine::Ref<SimpleInfoDeckCardItem>> _recommendedDeckCardItemList;
    std::vector<engine::Ref<DeckTypeButton>> _deckTypeButtonList;
    std::vector<engine::Ref<RecommendedDeckUnitTypeItem>> _unitTypeItemList;
    // The decks of each tier by ascending sort number, and the tiers in the order of their first rows.
    std::map<LadderTier, std::vector<const TableRecommendedDeckData*>> _recommendedDeckTableDataListDictionary;
    std::vector<LadderTier> _recommendedDeckTableTierDataList;
    int _currentRecommendedDeckOrder = 0;
    float _currentDeckManaEverage = 0;
};

}  // namespace krov
