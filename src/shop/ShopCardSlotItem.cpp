/*
 * Fills and draws two kinds of card slots in the shop. Each SetItemData lets ShopItemBase store
 * the product row first, then works out the goods, the sold-out flag and the refusal flag, and
 * SetUI draws what was stored. ShopCardSlotItem takes its goods and price from the StorageShop
 * slot record and leaves the SetUI call to its caller; ShopCardItemForSingle takes the card from
 * the row's first shop item and calls SetUI itself. The advert reset data of a card slot rests on
 * a number that SetItemData stores, so SetCardResetData has to come after it.
 */
#include "shop/ShopCardSlotItem.h"

#include <exception>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "shop/GrantViewParts.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "tables/economy/TableShopCardData.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/CardGauges.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

void Show(engine::Component* part, bool isActive) {
    if (part) part->gameObject().SetActive(isActive);
}
void Show(engine::GameObject* part, bool isActive) {
    if (part) part->SetActive(isActive);
}

}  // namespace

void ShopCardSlotItem::OnInitialize() {
    ShopItemBase::OnInitialize();
    _cardParent = GetPart<engine::GameObject>(kCardParent);
    if (engine::GameObject* cardParent = _cardParent) {
        // The child list is taken before the card prefab is created under the same parent. Parts
        // that are not found stay null, and the later uses test for that.
        const auto cardParts = TREE::GetChildList<engine::GameObject>(cardParent);
        _cardValueLabel = PartOf<engine::UILabel>(cardParts, static_cast<int>(CardDisplayUIParts::kValueLabel));
        if ((_cardInfoGaugeParent = PartOf<engine::GameObject>(cardParts, static_cast<int>(CardDisplayUIParts::kCardInfoGuageParent))))
            if (auto* gauge = ResourceLoader::CreatePrefab(std::string(QVConst::CARD_INFO_GAUGE_PREFAB),
                                                           _cardInfoGaugeParent, false))
                if ((_cardInfoGauge = gauge->GetComponent<CardInfoGauge>())) _cardInfoGauge->Initialize();
        if (auto* card = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), cardParent, false))
            _inGameCard = ComponentUnder<InGameCard>(card);
    }
    if ((_currencyTexture = GetPart<engine::UITexture>(kWealthImageTexture)))
        _currencyValueLabel =
            PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(&_currencyTexture->gameObject()),
                                    static_cast<int>(DisplayUIParts::kValueLabel));
    if (auto* reset = GetPart<engine::GameObject>(kResetButton)) reset->SetActive(false);
}

// The base call writes the row's price and sets both refusing flags, so it must run before
// BindSlotData, which replaces them with the slot's own values. With a null row the base has
// already hidden the object.
void ShopCardSlotItem::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    const int tableNo = _shopItemPackTableData->no();
    BindSlotData(StorageShop::instance().GetShopCardSlotData(tableNo));
    SetSoldOutFlag(_shopCardSlotData.get());
    const auto* shopCard = TableShopCardData::GetData(tableNo);
    // A product without a shop card row gets 0 here.
    _adLimitShopItemTableNo = shopCard ? shopCard->advertisementRarityLimitLink() : 0;
}

// Drops what the previous slot left behind before reading the new one. With a null record
// _isCantBuy keeps the true set by the base, and SetUI hides the whole object.
void ShopCardSlotItem::BindSlotData(std::shared_ptr<ShopCardSlotData> shopCardSlotData) {
    _shopCardSlotData = std::move(shopCardSlotData);
    _cardData = nullptr;
    _ableToBuyCard = true;
    if (!_shopCardSlotData) return;
    const ShopCardSlotData& slot = *_shopCardSlotData;
    bool isWealthAble = true;
    if (slot.productType() == static_cast<int>(WealthType::Card)) {
        // A number below 1 names no card: the purchase is refused and _cardData stays null, so
        // SetUI shows neither card nor currency.
        if (slot.cardTableNo() < 1) {
            _ableToBuyCard = false;
        } else {
            _cardData = StorageUser::instance().GetCardDataByOriginTableNo(slot.cardTableNo());
            // A card the user does not own is shown as level 1 with 0 copies, so the gauge and the
            // check below have a record to read.
            if (!_cardData) _cardData = std::make_shared<CardData>(0, slot.cardTableNo(), 1, 0, 0, 0, 0, 0);
            _ableToBuyCard = KROVUtil::CheckAbleToGetCard(_cardData.get());
        }
    } else {
        // An exception from the limit check is logged and turns into a refusal, so one bad slot
        // does not break off the filling of the shop.
        try {
            const auto type = static_cast<WealthType>(slot.productType());
            isWealthAble =
                !KROVUtil::IsCurrentWealthOverLimit(type, rules::HeldWealth(type), static_cast<uint64_t>(slot.count()));
        } catch (const std::exception& error) {
            Debug::LogError(
                std::string("[ShopCardSlotItem] SetShopCardSlotData, _shopCardSlotData.productType Switch Exception= ") +
                error.what());
            isWealthAble = false;
        }
    }
    // Only one of the two checks can fail for a slot: a card slot leaves isWealthAble true, and a
    // currency slot leaves _ableToBuyCard true.
    _isCantBuy = !(isWealthAble && _ableToBuyCard);
    // The slot's price wins over the row's: with 300 in the row and 250 in the slot, the base
    // SetUI draws 250.
    _wealthType = static_cast<WealthType>(slot.priceType());
    _wealthValue = slot.price();
}

// The base draws price and overlays first. All goods parts are then hidden and only the matching
// one is shown again, so a slot refilled from card to gold keeps nothing of the card.
void ShopCardSlotItem::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopCardSlotData) {
        gameObject().SetActive(false);
        return;
    }
    const ShopCardSlotData& slot = *_shopCardSlotData;
    Show(_currencyTexture, false);
    Show(_cardParent, false);
    Show(_cardInfoGaugeParent, false);
    if (slot.productType() == static_cast<int>(WealthType::Card) && _cardData) {
        if (_inGameCard) {
            _inGameCard->SetData(_cardData, nullptr, {});
            _inGameCard->SetCostActive(false);
        }
        if (_cardValueLabel) _cardValueLabel->SetText("x" + std::to_string(slot.count()));
        if (_cardInfoGauge)
            _cardInfoGauge->SetData(_cardData->quantity(), KROVUtil::GetCardGaugeMaxValue(_cardData.get()),
                                    _cardData->level() >= _cardData->maxLevel(), false, false);
        // A sold-out slot keeps its card on view but loses the gauge.
        Show(_cardInfoGaugeParent, !_isSoldOut);
        Show(_cardParent, true);
        return;
    }
    const char* texturePath = slot.productType() == static_cast<int>(WealthType::Candy) ? kCandyTexturePath
                              : slot.productType() == static_cast<int>(WealthType::Gold) ? kGoldTexturePath
                                                                                          : nullptr;
    // Goods other than candy and gold have no picture here, so the currency texture stays hidden.
    if (!texturePath) return;
    grantview::ShowTextureOf(_currencyTexture, texturePath);
    if (_currencyValueLabel) _currencyValueLabel->SetText(Util::GetPriceStringFromValue(static_cast<int32_t>(slot.count())));
    Show(_currencyTexture, true);
}

void ShopCardSlotItem::TimerEnd() {
    if (_timerEndAction) _timerEndAction();
}

// Looks up the limit record and the row with the number stored by SetItemData; called earlier, it
// would use the former slot's number.
void ShopCardSlotItem::SetCardResetData(bool isCardResetLock, bool isAbleToShowAd, DateTime nextAdTime,
                                        ResetAction resetAction) {
    _isCardResetLock = isCardResetLock;
    _isAbleToShowAd = isAbleToShowAd;
    _nextAdTime = nextAdTime;
    _resetAction = std::move(resetAction);
    _adShopItemLimitData = StorageUser::instance().GetShopItemLimitData(_adLimitShopItemTableNo);
    _adShopItemTableData = TableShopItem::GetData(_adLimitShopItemTableNo);
}

// Hands the slot itself to the action, which can read the stored advert state through the getters.
// Without a row or an action the click does nothing.
void ShopCardSlotItem::ResetButtonClick() {
    if (_shopItemPackTableData && _resetAction) _resetAction(*this);
}

engine::GameObject* ShopCardSlotItem::cardInfoGaugeParent() const { return _cardInfoGaugeParent; }

bool ShopCardSlotItem::isGaugeShown() const { return _cardInfoGaugeParent && _cardInfoGaugeParent->activeSelf(); }

// ---- ShopCardItemForSingle ----

void ShopCardItemForSingle::OnInitialize() {
    ShopItemBase::OnInitialize();
    if (auto* cardParent = GetPart<engine::GameObject>(kCardParent))
        if (auto* card = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), cardParent, false))
            _inGameCard = ComponentUnder<InGameCard>(card);
}

void ShopCardItemForSingle::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    // A row without a shop item, or naming one the table lacks, fails here rather than show a card of no row.
    const int cardTableNo =
        TableShopItem::GetWealthValue(TableShopItemPack::GetShopItemLinkByOrder(_shopItemPackTableData->no(), 0));
    // ShopDisplayCard returns a card even when the user owns none, so the check below always has
    // one. The display flag is read here, so it must be set before this call.
    _cardData = ShopDisplayCard(cardTableNo, _isDisplayOriginCardData);
    _isAblePurchase = KROVUtil::CheckAbleToGetCard(_cardData.get());
    if (_inGameCard) _inGameCard->SetData(_cardData, nullptr, {});
    SetSoldOutFlag(StorageShop::instance().GetShopItemPackData(_shopItemPackTableData->no()).get());
    SetItemToCantBuy(!_isAblePurchase);
    // Drawn last, because SetUI reads the flags set just above.
    SetUI();
}

void ShopCardItemForSingle::TimerEnd() {
    if (_timerEndAction) _timerEndAction();
}

}  // namespace krov
