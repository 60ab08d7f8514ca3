#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

class TableCardData;
class TableCardInfoControlData;
class TableUnitData;
class UnitStatData;

// One stat line of a card or unit: icon, name and value, followed by the
// next level's gain in green when one is in view. Which stat a line shows
// comes from an entry of the card's info-control row. The line of the stat
// that the card's additional stat raises is coloured by the card's special
// rarity; lines for summoned units carry an info button.
class CardInfoSingleStatItem : public engine::Component {
public:
    enum class Parts : int { kBackground = 0, kValueLabel = 1, kIconSprite = 2, kNameLabel = 3, kInfoButton = 4 };
    using UnitInfoAction =
        std::function<void(int unitLv, int unitNextLv, const TableCardData* cardTableData,
                           const TableUnitData* unitTableData, int unitInfoTableNo, bool isPossibleUpgrade,
                           engine::Vec3 clickWorldPos)>;

    void Initialize();
    // tableLevel counts from 0; nextStatTable none shows no gain.
    void SetData(int tableLevel, const TableCardData* cardTableData, const TableUnitData* unitTableData,
                 const UnitStatData* statData, const UnitStatData* nextStatTable,
                 const TableCardInfoControlData* infoData, int infoOrder, bool isPossibleUpgrade);
    void SetInfoButtonClickAction(UnitInfoAction action) { _infoButtonClickAction = std::move(action); }
    void SetInfoButtonActive(bool isActive);
    void EnableTweeners(bool isEnable);
    void InfoButtonClick();
    // The entry of the info-control row the line shows; -1 before it shows one.
    int infoOrder() const { return _infoOrder; }

    // "[8FDB29FF] +<difference>[-]" when next is above current, else empty;
    // the difference is taken in decimal, so 1.3 over 1.2 reads 0.1.
    static std::string GetPlusString(float currentValue, float nextValue, const std::string& stringFormat);

private:
    struct LineText;
    LineText ValueOf(int tableLevel, const TableCardData* card, const TableUnitData& unit, const UnitStatData& stats,
                     const UnitStatData* next, const TableCardInfoControlData& info, int infoOrder);
    void SetAdditionalStatUI(int specialRarity);

    engine::Ref<engine::UISprite> _backgroundSprite;
    engine::Ref<engine::UILabel> _statValue;
    engine::Ref<engine::UISprite> _statIcon;
    engine::Ref<engine::UILabel> _statName;
    engine::Ref<engine::UIButton> _infoButton;
    bool _isInitialize = false;
    std::vector<engine::Ref<engine::UITweener>> _statTweeners;
    UnitInfoAction _infoButtonClickAction;
    const TableCardData* _infoCardTableData = nullptr;
    const TableUnitData* _infoUnitTableData = nullptr;
    int _infoUnitLevel = 0;
    int _infoUnitNextLevel = 0;
    int _infoUnitInfoTableNo = 0;
    bool _isPossibleUpgrade = false;
    int _infoOrder = -1;
};

// A small tag with one feature text of a card; its background fits the text.
class CardInfoSpecialTypeItem : public engine::Component {
public:
    enum class Parts : int { Background = 0, kLabel = 1 };

    void SetData(const std::string& typeInfo);
    // The background's width; 0 without one.
    int width() const;

private:
    void Initialize();
    engine::Ref<engine::UISprite> _background;
    engine::Ref<engine::UILabel> _typeInfoLabel;
    bool _isInitialize = false;
};

}  // namespace krov
