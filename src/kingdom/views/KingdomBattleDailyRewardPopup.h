#pragma once

#include <functional>

#include "framework/PopupBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class PackUIComponent;
class TableKingdomDailyRewardData;
class TableShopItemData;
class UIMultiPurposeObject;

// The kingdom battle reward of the day: the first kingdom-point reward of a
// daily-reward row, and the button that claims it.
class KingdomBattleDailyRewardPopup final : public PopupBase {
public:
    enum class Parts : int { kInfoLabel = 1, kRewardNameLabel = 2, kWealthSprite = 10, kPackImage = 11,
                             kInfoButton = 20, kToolTip = 21, kOpenButton = 90 };

    // Closes itself, logged, for a row that pays no shop item.
    void SetData(const TableKingdomDailyRewardData* kingdomDailyRewardTableData, int currentRewardIndex, int rewardTotalCount);
    // Runs with the shop item number after the open button has closed the popup.
    void SetOpenButtonClickAction(std::function<void(int shopItemTableNo)> action) { _openButtonClickAction = std::move(action); }
    void OpenButtonClick();
    void InfoButtonClick();
    void ToolTipClick();

protected:
    void OnInitialize() override;

private:
    void SetUI();
    void SetToolTipActive(bool active);

    const TableKingdomDailyRewardData* _kingdomDailyRewardTableData = nullptr;
    const TableShopItemData* _shopItemTableData = nullptr;
    int _itemCount = 0;
    int _currentRewardIndex = 0;
    int _rewardTotalCount = 0;
    bool _isToolTipActive = false;
    UIMultiPurposeObject* _toolTip = nullptr;
    std::function<void(int)> _openButtonClickAction;
};

}  // namespace krov
