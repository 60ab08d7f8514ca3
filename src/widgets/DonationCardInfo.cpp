/*
 * Finds the three numbered parts of a donation line on first use and fills them with a rarity
 * icon, a count and an optional joining word.
 */
#include "widgets/DonationCardInfo.h"

#include <string>

#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/enums/CardEnums.h"
#include "rules/RuleSupport.h"

namespace krov {

void DonationCardInfo::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _rarityIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kRarityIcon));
    _countLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kCountLabel));
    _prevLabel = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kPrevLabel));
    // Hidden until SetData decides, so the word does not show on a line that has no data yet.
    if (_prevLabel) _prevLabel->SetActive(false);
}

void DonationCardInfo::SetData(CardRarity rarity, int quantity, bool isPrev) {
    Initialize();
    // The sprite name is the prefix plus the enumerator's name in lower case, so renaming an
    // enumerator also changes the picture looked up.
    if (_rarityIcon) _rarityIcon->spriteName = CARD_RARITY_NAME_PREFIX + rules::ToLower(EnumName(rarity));
    if (_countLabel) _countLabel->SetText("x" + std::to_string(quantity));
    if (_prevLabel) _prevLabel->SetActive(isPrev);
}

}  // namespace krov
