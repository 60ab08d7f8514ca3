#pragma once

#include <functional>
#include <memory>

#include "framework/PopupBase.h"
#include "kingdom/battle/KingdomNonUnitStats.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

enum class UnitSummonType : int;
enum class WealthType : int;

class KingdomData;
class KingdomNonUnitCardData;
class TableKingdomData;
class TableKingdomInfoData;

// The castle or the guardian at its level and the next, with the kingdom
// experience the upgrade gives and its price in kingdom points. The opener
// performs the upgrade.
class KingdomNonUnitUpgradePopup final : public PopupBase {
public:
    enum class Parts : int {
        kNonUnitImageSprite = 0,
        kBeforeNonUnitLv = 1,
        kBeforeNonUnitStatsParent = 2,
        kAfterNonUnitLv = 11,
        kAfterNonUnitStatsParent = 12,
        kGainKingdomExpLabel = 20,
        kUpgradeButton = 98,
    };
    enum class UpgradeButtonParts : int { kCostLabel = 1 };
    using UpgradeAction = std::function<void(UnitSummonType, WealthType, int cost)>;

    // Opens in place of the current popup; a card at its limit or without a
    // price for its level is refused with a toast.
    void SetDataWithOpen(std::shared_ptr<KingdomData> kingdomData, UnitSummonType type);
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetUpgradeAction(UpgradeAction action) { _nonUnitUpgradeAction = std::move(action); }
    void UpgradeButtonClick();

    int upgradeGainKingdomExp() const { return _upgradeGainKingdomExp; }
    int upgradeCost() const { return _upgradeCost; }

protected:
    void OnInitialize() override;

private:
    void SetUI();

    engine::Ref<engine::UISprite> _imageSprite;
    engine::Ref<engine::UILabel> _beforeLevel;
    engine::Ref<engine::UILabel> _afterLevel;
    engine::Ref<engine::UILabel> _gainExpLabel;
    engine::Ref<engine::UILabel> _costLabel;
    kingdom_non_unit::StatLines _beforeStats;
    kingdom_non_unit::StatLines _afterStats;
    const TableKingdomData* _kingdomTableData = nullptr;
    const TableKingdomInfoData* _kingdomInfoTableData = nullptr;
    std::shared_ptr<KingdomData> _kingdomData;
    std::shared_ptr<KingdomNonUnitCardData> _kingdomNonUnitCardData;
    UnitSummonType _unitSummonType{};
    int _nonUnitTableNo = 0;
    int _upgradeGainKingdomExp = 0;
    int _upgradeCost = 0;
    UpgradeAction _nonUnitUpgradeAction;
};

}  // namespace krov
