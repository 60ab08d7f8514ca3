/*
 * Shows a daily candy buff whose next reward is due and lets the player collect it. SetData
 * decides everything: it draws the first due buff or closes the panel, and it runs again when the
 * countdown ends and after a successful claim. The buff on display is kept between calls, because
 * the OK button takes the item number for its request from it.
 */
#include "home/DailyRewardBuff.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/SaturatingTruncate.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "net/http/ShopItemRequests.h"
#include "rules/DisplayTexts.h"
#include "shop/GrantViewParts.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopTime.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItem.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

void DailyRewardBuff::Initialize() {
    // SetData calls this on every run; without the guard each run would add another click handler
    // and another timer.
    if (_isInitailize) return;
    _isInitailize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _titleLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTitleLabel));
    _remainingTimeLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kRemainingTimeLabel));
    // The sprite and the value label are numbered within their own group, so they need a second
    // child list.
    if (auto* wealth = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kWelathInfo))) {
        const auto wealthParts = TREE::GetChildList<engine::GameObject>(wealth);
        _wealthTypeSprite = PartOf<engine::UISprite>(wealthParts, static_cast<int>(WealthInfoParts::kWealthTypeSprite));
        _wealthValueLabel = PartOf<engine::UILabel>(wealthParts, static_cast<int>(WealthInfoParts::kWealthValueLabel));
    }
    if ((_okButton = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kOkButton))))
        _okButton->onClick.Add([self = engine::Ref<DailyRewardBuff>(this)] {
            if (self) self->OkButtonClick();
        });
    _remainingTimer = gameObject().AddComponent<KROVTimer>();
    _remainingTimer->SetTimerAction([self = engine::Ref<DailyRewardBuff>(this)](TimeSpan remaining) {
        if (self) self->TimerAction(remaining);
    });
    _remainingTimer->SetTimeEndAction([self = engine::Ref<DailyRewardBuff>(this)] {
        if (self) self->TimeEndAction();
    });
}

void DailyRewardBuff::SetData() {
    Initialize();
    for (const auto& buff : BuffDataManager::instance().GetAppliedBuffDataList()) {
        if (!buff || buff->buffType() != ShopBuffType::DailyCandy) continue;
        // The lobby server's time decides, not the device's. At 10:00 a buff next available at
        // 12:00 is passed over, while one available since 09:00 is drawn.
        if (!ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, ShopTimeOf(buff->nextAvailableTime())))
            continue;
        SetBuffRewardUI(buff);
        return;
    }
    // Forgetting the buff makes a later OK click stop at its null check instead of claiming an old
    // item.
    _currentDisplayBuffData.reset();
    Close();
}

void DailyRewardBuff::SetBuffRewardUI(const std::shared_ptr<BuffData>& buffData) {
    Open();
    _currentDisplayBuffData = buffData;
    if (const TableShopItemData* item = buffData->shopItemTableData()) grantview::SetText(_titleLabel, item->nameText());
    // The countdown runs to the end of the whole buff, not to its next daily reward.
    _remainingTimer->StartTimer(ShopTimeOf(buffData->expireTime()), 0);
    const WealthType type = buffData->buffType() == ShopBuffType::DailyCandy ? WealthType::Candy : WealthType::NONE;
    const auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(type);
    const bool hasSprite = sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end();
    grantview::Show(_wealthTypeSprite, hasSprite);
    if (hasSprite) grantview::SetSprite(_wealthTypeSprite, std::string(sprite->second));
    // The table holds a float, which loses its fraction before formatting: 50.9 is shown as 50.
    const float value = TableBuff::GetBuffApplyInfoValue(buffData->buffTableData());
    grantview::SetText(_wealthValueLabel, Util::GetPriceStringFromValue(SaturatingTruncate(value)));
}

void DailyRewardBuff::TimerAction(TimeSpan remaining) {
    grantview::SetText(_remainingTimeLabel, KROVUtil::GetDisplayTimeString(remaining));
}

// The expired buff may not be the last one, so the list is searched again before the panel closes.
void DailyRewardBuff::TimeEndAction() { SetData(); }

void DailyRewardBuff::OkButtonClick() {
    if (!_currentDisplayBuffData || !_currentDisplayBuffData->shopItemTableData()) {
        Debug::Log("[DailyRewardBuffData] OkButtonClick, _currentDisplayBuffData is null.");
        return;
    }
    ShopItemRequests::instance().RequestItemUse(
        _currentDisplayBuffData->shopItemTableData()->no(), [self = engine::Ref<DailyRewardBuff>(this)] {
            if (!self) return;
            // The list is read again after the claim, so another due buff can take the panel's
            // place. The gain effect then starts from the button, or from a default position when
            // the layout has no button.
            self->SetData();
            const engine::Vec3 from = self->_okButton ? self->_okButton->gameObject().position() : engine::Vec3();
            GrantTopBarLink::ShowGain::Call(from, GrantTopBarLink::Part::kCandy);
        });
}

}  // namespace krov
