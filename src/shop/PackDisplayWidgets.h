#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class TablePackTypeInfoData;
class TableShopItemData;
enum class IPType : int;
enum class LadderTier : int;

// Labels the world (ladder tier) a pack belongs to, with a shadow under each label.
class PackAppearWorldInfoComponent : public engine::Component {
public:
    enum class Parts : int { kWorldTextLabel = 0, kWorldNumberLabel = 1 };
    enum class LabelParts : int { kShadow = 1 };
    enum class DisplayType : int { kUserWorldTier = 1, kAllWorldTier = 2, kFixedTier = 3 };
    static constexpr int kWorldUIString = 1028;
    static constexpr int kUpperWorldUIString = 1228;

    void Initialize();
    void SetDisplayType(DisplayType displayType) { _displayType = displayType; }
    void SetDisplayTier(LadderTier tier) { _displayLadderTier = tier; }
    LadderTier GetDisplayLadderTier() const;
    static void GetWorldInfoText(LadderTier tier, std::string& worldText, std::string& worldNumberText);
    void SetUI();

protected:
    void OnEnable() override;

private:
    engine::UILabel* _worldTextLabel = nullptr;
    engine::UILabel* _worldTextLabelShadow = nullptr;
    engine::UILabel* _worldNumberLabel = nullptr;
    engine::UILabel* _worldNumberLabelShadow = nullptr;
    DisplayType _displayType = DisplayType::kUserWorldTier;
    LadderTier _displayLadderTier{};
    bool _isInitialize = false;
};

// The icons of the series a pack can hold, in a grid that shrinks as more are shown.
class PackIpTypeListUIComponent : public engine::Component {
public:
    enum class Parts : int { IpTypeIconParent = 1 };

    void Initialize();
    // Finds the grid and registers each numbered icon under its series, hidden.
    void OnInitialize();
    void SetResizingDatas(bool resizeScale, float originScale, int startCount, float valuePerCount);
    // Nothing for tier 0, no row, or a tier the pack does not list; a tier pack
    // the pack names and the tier-pack table lacks fails in its accessor.
    void SetData(LadderTier tier, const TableShopItemData* shopItemTableData);
    void SetData(const TablePackTypeInfoData* packTypeInfoTableData);
    void SetData(const std::vector<IPType>& ipTypeList);
    void SetIconSpritesColor(engine::Color color);
    engine::UIGrid* iconGrid() const { return _iconGrid; }
    // After the grid laid its icons out: the last line sits low, the whole shrinks.
    void OnGridReposition();

private:
    void SetUI();
    void RepositionIPTypeGridLastLine(const std::vector<engine::GameObject*>& shown);
    void Resizing(int shownCount);

    engine::UIGrid* _iconGrid = nullptr;
    std::map<IPType, engine::UISprite*> _ipTypeIconDictionary;
    std::vector<IPType> _ipTypeList;
    bool _resizeScale = false;
    int _resizeStartCount = 0;
    float _originScale = 1;
    float _resizeScaleValuePerCount = 0;
    bool _isInitialized = false;
};

}  // namespace krov
