/*
 * Declares one step of a reward ladder and the popup that lists the steps. An item holds the table
 * rows it draws, its state and two actions, through which it reports clicks without knowing the
 * popup. The popup owns the item pool and creates the tooltip on demand. The numbers in the part
 * enums are lookup keys for child objects, so they have to agree with the prefabs.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/Math.h"
#include "framework/ObjectPoolingItem.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
class UIGrid;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
class ProductDirectingComponent;
class TableConnectBenefitsData;
class TableShopItemData;
class TableShopItemPackData;
enum class LadderTier : int;

// One step of the connection reward ladder: its time, its reward and
// whether it is done, running, to be received or not reached yet.
class ConnectionRewardInfoItem : public ObjectPoolingItemBase {
public:
    // Keys of `_parts`, the direct children of the item.
    enum class Parts : int {
        kFloorLabel = 1, kTimeLabel = 2, kRewardInfo = 3, kProgressMark = 4, kReceiveBtn = 5,
        kReceiveCompleteMark = 6, kReceiveWaitMark = 7
    };
    // Keys of `_rewardParts`, the children below kRewardInfo. The numbering starts again, so 1 to
    // 3 mean different objects than in Parts.
    enum class RewardInfoParts : int { kItemName = 1, kCommonTexture = 2, kPackTexture = 3, kInfoButton = 10 };
    // Set by SetData alone; SetStateUI ties each value to one mark or button.
    enum class State : int { kNotReachable = 0, kInProgress = 1, kReceiveable = 2, kComplete = 3 };
    // Id of the UI string that takes the step's time, divided by 60, as its one argument.
    static constexpr int kTimeUIString = 1291;
    using ReceiveAction = std::function<void(int rewardIdx, engine::Vec3 worldPosition)>;
    using InfoButtonAction = std::function<void(int shopItemTableNo, LadderTier tier)>;

    // The step's state follows the user's record at this moment.
    void SetData(const TableConnectBenefitsData* connectionRewardInfoTableData);
    void SetUI();
    void SetItemUI();
    void SetItemNameTextUI(bool isPack);
    void SetStateUI();
    // Without an action set, a press on the receive button does nothing.
    void SetReceiveAction(ReceiveAction receiveAction) { _receiveAction = std::move(receiveAction); }
    void SetInfoButtonAction(InfoButtonAction infoButtonAction) { _infoButtonAction = std::move(infoButtonAction); }
    void ReceiveBtnClick();
    void InfoButtonClick();

    int rewardIdx() const { return _rewardIdx; }
    State currentState() const { return _currentState; }

protected:
    void OnInitialize() override;

private:
    engine::GameObject* Part(Parts part) const;
    engine::GameObject* RewardPart(RewardInfoParts part) const;

    // Number of the table row, compared with the record's tableNo to find the state.
    int _rewardIdx = 0;
    // Points into table data and is not owned here; null when the table has no such pack.
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    // First item linked by the pack, so it is null whenever the pack row is null.
    const TableShopItemData* _shopItemTableData = nullptr;
    int _timeValue = 0;
    State _currentState = State::kNotReachable;
    ReceiveAction _receiveAction;
    InfoButtonAction _infoButtonAction;
    // Filled in OnInitialize; until then Part finds nothing and returns nullptr.
    std::map<int, engine::GameObject*> _parts;
    std::map<int, engine::GameObject*> _rewardParts;
};

// Lists the connection reward ladder and receives the current step.
class ConnectionRewardInfoPopup : public PopupBase {
public:
    enum class Parts : int { kInnerBackground = 0, kRewardGrid = 1, kToolTipParent = 10 };
    static constexpr const char* kToolTipTemplate = "UIPrefab/BoosterPackDetailInfoTooltip";
    // Added once to the summed cell width, not per cell.
    static constexpr int kBackgroundMargin = 40;
    // Offset in the local units of the tooltip's parent, applied after the tooltip is placed
    // beside the button.
    inline static const engine::Vec3 TOOL_TIP_ADDITIONAL_POSITION{-40, -100, 0};

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetData();
    void SetUI();
    void RewardReceiveAction(int rewardIdx, engine::Vec3 directingPos);
    void OpenToolTip(int shopItemTableNo, LadderTier tier);
    void CloseToolTip();

protected:
    void OnInitialize() override;

private:
    void SetRewardListUI();
    void SetBackgroundSize();

    engine::UIGrid* _rewardGrid = nullptr;
    // Null until OnInitialize has run, which is why the list and background methods test it.
    std::unique_ptr<DivideManagementObjectPoolingList<ConnectionRewardInfoItem>> _itemPool;
    // Stays null until the first OpenToolTip, then is kept for reuse.
    BoosterPackDetailInfoTooltip* _toolTip = nullptr;
    ProductDirectingComponent* _productDirectingComponent = nullptr;
};

}  // namespace krov
