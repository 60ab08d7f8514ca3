/*
 * Shows one daily reward and reports the click that claims it. SetData resolves the reward row to
 * a shop item and a count, and only when both are found does it draw them through SetUI; otherwise
 * it logs the reason and closes the popup. The open button closes the popup first and then passes
 * the item's number to the stored action, while the info button and the tooltip itself switch the
 * tooltip.
 */
#include "kingdom/views/KingdomBattleDailyRewardPopup.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/UpperServices.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomViewParts.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "tables/content/KingdomTables.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/MultiPurpose.h"

namespace krov {

namespace {

constexpr int kDailyRewardToolTipString = 75;

}  // namespace

void KingdomBattleDailyRewardPopup::OnInitialize() {
    engine::Ref<KingdomBattleDailyRewardPopup> self(this);
    // The popup is checked again at click time through self, while this is used only during the
    // binding itself.
    auto bind = [this, self](Parts part, void (KingdomBattleDailyRewardPopup::*handler)()) {
        kingdom_view::Bind(kingdom_view::ButtonOf(GetPart<engine::GameObject>(part)), [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(Parts::kOpenButton, &KingdomBattleDailyRewardPopup::OpenButtonClick);
    bind(Parts::kInfoButton, &KingdomBattleDailyRewardPopup::InfoButtonClick);
    bind(Parts::kToolTip, &KingdomBattleDailyRewardPopup::ToolTipClick);
    if ((_toolTip = GetPart<UIMultiPurposeObject>(Parts::kToolTip))) {
        // The block is initialized before it gets its text, and SetUI then draws that text.
        _toolTip->Initialize();
        _toolTip->SetTexts({UpperServices::UIString(kDailyRewardToolTipString)});
        _toolTip->SetUI();
    }
}

void KingdomBattleDailyRewardPopup::SetData(const TableKingdomDailyRewardData* kingdomDailyRewardTableData,
                                            int currentRewardIndex, int rewardTotalCount) {
    // The checks below run from row to link to shop item to count, each relying on the one before.
    // SetUI uses _shopItemTableData without a null check, so it may run only after all of them
    // have passed.
    _kingdomDailyRewardTableData = kingdomDailyRewardTableData;
    auto refuse = [this](const char* why) {
        Debug::LogError(std::string("[KingdomBattleDailyRewardPopup] SetData, ") + why);
        ClosePopup();
    };
    if (!kingdomDailyRewardTableData) return refuse("kingdomDailyRewardTableData is null");
    const auto& links = kingdomDailyRewardTableData->kingdomPointRewardLinkList();
    if (links.empty()) return refuse("kingdomPointRewardLinkList is empty");
    _shopItemTableData = TableShopItem::GetData(links.front());
    // The temporary string lives until refuse returns, so the pointer into it stays valid for the
    // log.
    if (!_shopItemTableData) return refuse(("shopItemTableData is null. tableNo= " + std::to_string(links.front())).c_str());
    const auto& counts = kingdomDailyRewardTableData->pointRewardCountList();
    if (counts.empty()) return refuse("pointRewardCountList is empty");
    _itemCount = counts.front();
    _currentRewardIndex = currentRewardIndex;
    _rewardTotalCount = rewardTotalCount;
    // A tooltip left open for an earlier reward starts hidden again.
    SetToolTipActive(false);
    SetUI();
}

void KingdomBattleDailyRewardPopup::SetUI() {
    if (auto* info = GetPart<engine::UILabel>(Parts::kInfoLabel)) info->SetText("");
    std::string name = _shopItemTableData->nameText();
    // A count of 3 adds " x3" to the name and a count of 1 leaves it plain. With 0 or less the
    // progress replaces the name, such as "2 / 7" for index 2 of 7.
    if (_itemCount > 1) name += " x" + std::to_string(_itemCount);
    else if (_itemCount <= 0) name = std::to_string(_currentRewardIndex) + " / " + std::to_string(_rewardTotalCount);
    if (auto* label = GetPart<engine::UILabel>(Parts::kRewardNameLabel)) label->SetText(name);
    const WealthType type = _shopItemTableData->wealthType();
    // Gold and candy use the sprite and packs use the pack image; for a type that is neither, both
    // stay hidden and only the text tells the reward.
    const bool isWealth = type == WealthType::Gold || type == WealthType::Candy;
    const bool isPack = KROVUtil::IsPack(type);
    if (auto* wealth = GetPart<engine::UISprite>(Parts::kWealthSprite)) {
        wealth->gameObject().SetActive(isWealth);
        if (isWealth) wealth->spriteName = _shopItemTableData->imageName();
    }
    if (auto* pack = GetPart<engine::GameObject>(Parts::kPackImage)) {
        pack->SetActive(isPack);
        if (auto* image = pack->GetComponent<PackUIComponent>(); image && isPack)
            image->SetPackImagePath(_shopItemTableData->imageRoute() + _shopItemTableData->imageName(), true);
    }
}

void KingdomBattleDailyRewardPopup::SetToolTipActive(bool active) {
    _isToolTipActive = active;
    if (auto* toolTip = GetPart<engine::GameObject>(Parts::kToolTip)) toolTip->SetActive(active);
}

void KingdomBattleDailyRewardPopup::InfoButtonClick() { SetToolTipActive(!_isToolTipActive); }
void KingdomBattleDailyRewardPopup::ToolTipClick() { SetToolTipActive(false); }

void KingdomBattleDailyRewardPopup::OpenButtonClick() {
    // The number and the action are copied before ClosePopup, so the call below does not depend on
    // what closing does to the popup. Without a shop item the number is 0 and the action is not
    // run.
    const int shopItemTableNo = _shopItemTableData ? _shopItemTableData->no() : 0;
    auto action = _openButtonClickAction;
    ClosePopup();
    if (action && shopItemTableNo != 0) action(shopItemTableNo);
}

}  // namespace krov
