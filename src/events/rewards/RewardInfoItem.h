#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
enum class ShopItemPackType : int;
class TableItemBoxData;
class TableShopItemData;

// One reward of a reward list: a name or quantity, an icon, and an info
// button that opens a text tooltip or, for a booster pack, its contents.
class RewardInfoItem : public engine::Component {
public:
    enum class Parts : int { kRewardName = 1, kRewardIcon = 2, kInfoButton = 3, kToolTipParent = 10 };

    void Initialize();
    void SetData(const std::string& rewardName, const std::string& rewardIconImageName, const std::string& infoText);
    void SetData(ShopItemPackType shopItemPackType, int tableNo, int shopItemQty, const std::string& infoText);
    void SetUI(const TableShopItemData* shopItemTableData);
    void SetUI(const TableItemBoxData* itemBoxTableData);
    void SetInfoButtonUI();
    void InfoButtonClick();
    void OpenPackDetailInfoToolTip();
    void ClosePackDetailToolTip();

private:
    engine::UILabel* _rewardName = nullptr;
    engine::UITexture* _rewardIcon = nullptr;
    engine::UIButton* _rewardInfoBtn = nullptr;
    engine::GameObject* _tooltipParent = nullptr;
    BoosterPackDetailInfoTooltip* _boosterPackDetailInfo = nullptr;
    int _rewardQuantity = 0;
    const TableShopItemData* _shopItemTableData = nullptr;
    const TableItemBoxData* _itemBoxTableData = nullptr;
    std::string _infoText;
    bool _isPack = false;
    bool _isInitialize = false;
};

}  // namespace krov
