/*
 * Shows one card with its name and opens the card's information popup on a tap. SetData prepares
 * the parts on first use, looks up the table row and fills the card widget and the label. The tap
 * handler takes its data back from the card widget, so the popup shows the same card data that
 * SetData built.
 */
#include "story/panel/StoryCardInfoItem.h"

#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/InGameCard.h"

namespace krov {

void StoryCardInfoItem::ObjectInitialize() {
    // Pooled items may be set up repeatedly; without this return each call would create another
    // card prefab.
    if (_isInitialized) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _summonCardParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::SummonCardParent));
    _cardName = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::CardName));
    if (engine::GameObject* card =
            ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent.get(), false))
        _summonCard = card->GetComponent<InGameCard>();
    _isInitialized = true;
}

void StoryCardInfoItem::SetData(int cardTableNo) {
    ObjectInitialize();
    _cardTableData = TableCard::GetData(cardTableNo);
    if (!_cardTableData) {
        gameObject().SetActive(false);
        return;
    }
    if (InGameCard* card = _summonCard.get()) {
        // The click callback is kept by the card widget, so it tests the Ref before calling this
        // item.
        engine::Ref<StoryCardInfoItem> self(this);
        // No server number, the level shown as 1 for the card's rarity, one copy.
        const int level = KROVUtil::GetUILevelToCardLevel(_cardTableData->rarity(), 1);
        card->SetData(std::make_shared<CardData>(0, cardTableNo, level, 1, 0, 0, 0, 0), nullptr, [self] {
            if (self) self->CardItemClick();
        });
    }
    if (_cardName) _cardName->SetText(_cardTableData->nameText());
}

void StoryCardInfoItem::CardItemClick() {
    InGameCard* card = _summonCard.get();
    // A tap does nothing until SetData has given the widget its card data.
    if (!card || !card->cardData()) return;
    if (auto* popup = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton))) {
        popup->OpenDefaultPopup();
        popup->SetData(card->cardData(), nullptr, DeckInfoItem::CardInfoItemType::kInfo);
    }
}

}  // namespace krov
