/*
 * Collects the widgets of a gold reward from its part and puts them in their end state. The gained
 * amount picks one of two layouts: quantity and limit count, or the message label over a changed
 * sprite.
 */
#include "battleui/GoldRewardWidgets.h"

#include "battleui/InGameBattleResultBase.h"
#include "battleui/ResultViewParts.h"
#include "framework/enums/WealthType.h"
#include "rules/WealthRules.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {
using namespace result_view;
constexpr int kGoldNotGrantedString = 591;
constexpr int kGoldOverLimitString = 761;
}  // namespace

GoldRewardWidgets::GoldRewardWidgets(const engine::GameObject* gold)
    : sprite(gold ? gold->GetComponent<engine::UISprite>() : nullptr),
      quantity(ChildComponent<engine::UILabel>(gold, static_cast<int>(Child::kQuantity))),
      limitCount(ChildComponent<engine::UILabel>(gold, static_cast<int>(Child::kLimitCount))),
      limitMessage(ChildComponent<engine::UILabel>(gold, static_cast<int>(Child::kLimitMessage))),
      hotTimeBuffIcon(ChildPart(gold, static_cast<int>(Child::kHotTimeBuffIcon))) {}

void GoldRewardWidgets::ShowEndState(int gainGold) const {
    SetShown(sprite, true);
    // Only an amount of exactly 0 counts as no gold.
    if (gainGold != 0) {
        SetShown(limitCount, true);
        SetShown(quantity, true);
        SetShown(limitMessage, false);
        return;
    }
    // The sprite name is changed only on this path and isn't set back by the other, so a call with
    // gold after one without keeps the full image.
    if (sprite) sprite->spriteName = InGameBattleResultBase::GOLD_FULL_IMAGE_NAME;
    SetShown(limitCount, false);
    SetShown(quantity, false);
    // Judged by the gold the user holds at this moment, so the stored amount must be up to date
    // before the call for the right message to be picked.
    const bool isOverLimit = KROVUtil::IsCurrentWealthOverLimit(
        WealthType::Gold, StorageUser::instance().GetUserWealthQuantity(WealthType::Gold), 0);
    SetText(limitMessage, TableUIString::GetUIString(isOverLimit ? kGoldOverLimitString : kGoldNotGrantedString));
    SetShown(limitMessage, true);
}

}  // namespace krov
