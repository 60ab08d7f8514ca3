/*
 * Shows one card-slot offer for confirmation and, once it is bought, plays small cards flying into
 * the card's gauge. SetData binds the slot record, the card record and the pack row; Buy reads
 * them and passes the purchase to the injected action. The outcome comes back through
 * CardSlotBuySuccess, which rebinds the data and either closes the popup or starts the routine
 * that launches the cards and closes it afterwards. Flying cards live in a pool where an inactive
 * object counts as free, so StopDirection both ends a flight and returns the card.
 */
#include "shop/ShopBuyCardSlotPopup.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/YieldUtil.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/Feedback.h"
#include "rules/SpriteNames.h"
#include "shop/GrantViewParts.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopCardSlotItem.h"
#include "shop/ShopParts.h"
#include "shop/ShopView.h"
#include "state/CardRecords.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {

// Longer than the 0.3 second flight, so the last card launched lands before the popup closes.
constexpr float kCloseAfterFlightSeconds = 0.5f;

// The wait between two flying cards, made once for the class: a purchase
// of many cards allocates no wait per card.
const WaitForSeconds& FlyingCardInterval() {
    // With flights of 0.3 seconds, a launch every 0.05 seconds keeps about six cards in the air,
    // so the pool stays near that size however many cards are bought.
    static const WaitForSeconds interval(0.05f);
    return interval;
}

void CardSlotRefusal(int uiStringNo) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiStringNo), std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

// The lower-case name becomes part of sprite names: "Rare" would give "ingame_Card_Frame_rare".
// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string LowerRarityName(CardRarity rarity) {
    std::string name = EnumName(rarity);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

// ---- Flying card ----

void ShopCardBuyDirectionObject::Initialize() {
    // Runs the part lookups once per object; LaunchCard and SetData both call this on every launch
    // of a pooled card.
    if (_isInitialize) return;
    engine::GameObject* root = FindShopPart<engine::GameObject>(&gameObject(), Parts::kRoot);
    _cardFrame = FindShopPart<engine::UISprite>(root, CardParts::kCardFrame);
    _unitIcon = FindShopPart<engine::UITexture>(root, CardParts::kUnitIcon);
    _backSprite = FindShopPart<engine::UISprite>(root, CardParts::kBackSprite);
    _unitTypeIcon = FindShopPart<engine::UISprite>(root, CardParts::kUnitTypeIcon);
    _isInitialize = true;
}

void ShopCardBuyDirectionObject::SetData(const TableCardData* cardTableData) {
    // The widgets must be found before SetCardUI writes to them, so this also serves a caller that
    // never called Initialize.
    Initialize();
    _cardTableData = cardTableData;
    SetCardUI();
}

void ShopCardBuyDirectionObject::SetCardUI() {
    // Without a row the widgets keep whatever they showed before.
    if (!_cardTableData) return;
    const std::string rarity = LowerRarityName(_cardTableData->rarity());
    grantview::SetSprite(_cardFrame, CARD_FRAME_PREFIX + rarity);
    grantview::SetSprite(_backSprite, TextFormat::Format(CARD_BACK_NAME_FRAME, {rarity}));
    grantview::ShowTextureOf(_unitIcon, _cardTableData->thumbnailResourceRoute() + _cardTableData->thumbnailResourceName());
    grantview::SetSprite(_unitTypeIcon,
                         KROVUtil::GetUnitTypeIconSpriteName(_cardTableData->unitSummonType(), &_cardTableData->unitLinkList()));
}

void ShopCardBuyDirectionObject::StartGainCardDirection(engine::Vec3 startLocalPosition, engine::Vec3 targetWorldPosition) {
    gameObject().SetLocalPosition(startLocalPosition);
    // An earlier flight left a reused card at scale zero; without this reset it would fly unseen.
    gameObject().SetLocalScale({1, 1, 1});
    engine::TweenScale* scale = engine::TweenScale::Begin(gameObject(), kFlightSeconds, {0, 0, 0});
    scale->method = engine::Ease::EaseInCubic;
    // The start is a local position, but the target is a world one, because the gauge sits under a
    // different parent than the card. The final argument selects world space.
    engine::TweenPosition* move = engine::TweenPosition::Begin(gameObject(), kFlightSeconds, targetWorldPosition, true);
    move->method = engine::Ease::EaseInOutBack;
    engine::Ref<ShopCardBuyDirectionObject> self(this);
    // The move alone ends the flight, as both tweens last equally long. The Ref turns the callback
    // into a no-op if the card has been destroyed by then.
    move->onFinished.Add([self] {
        if (self) self->StopDirection();
    });
}

// Attaches no finish handler, so the card stays active at its target until StopDirection is
// called.
void ShopCardBuyDirectionObject::StartMoveCardPosition(engine::Vec3 startLocalPosition, engine::Vec3 targetLocalPosition) {
    gameObject().SetLocalPosition(startLocalPosition);
    engine::TweenPosition::Begin(gameObject(), kFlightSeconds, targetLocalPosition)->method = engine::Ease::EaseInOutBack;
}

void ShopCardBuyDirectionObject::StopDirection() {
    // The tweens are disabled as well as the object, so that a half-finished flight does not
    // resume when the pool activates this card again.
    for (engine::UITweener* tween : gameObject().GetComponents<engine::UITweener>()) tween->SetEnabled(false);
    gameObject().SetActive(false);
}

// ---- The popup ----

void ShopBuyCardSlotPopup::OnInitialize() {
    engine::GameObject* slotParent = GetPart<engine::GameObject>(Parts::kShopCardSlotItemParent);
    _shopCardSlotItem = slotParent ? slotParent->GetComponentInChildren<ShopCardSlotItem>(true) : nullptr;
    engine::Ref<ShopBuyCardSlotPopup> self(this);
    if (_shopCardSlotItem) {
        _shopCardSlotItem->Initialize();
        engine::EventDelegate buy([self] {
            if (self) self->Buy();
        });
        _shopCardSlotItem->SetSlotEventDelegate(&buy);
    }
    _directionCardParent = GetPart<engine::GameObject>(Parts::kShopDirectionCardList);
    _infoButton = GetPart<engine::GameObject>(Parts::kInfoButton);
    if (auto* info = _infoButton ? _infoButton->GetComponent<engine::UIButton>() : nullptr)
        info->onClick.Add([self] {
            if (self) self->CardInfoButtonClick();
        });
}

void ShopBuyCardSlotPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Returns cards to the pool that were still active when the popup was last shown, so an old
    // flight does not appear in the new showing.
    StopFlyingCards();
}

void ShopBuyCardSlotPopup::SetData(std::shared_ptr<ShopCardSlotData> shopCardSlotData, std::shared_ptr<CardData> cardData) {
    InitView();
    _shopCardSlotData = std::move(shopCardSlotData);
    _cardData = std::move(cardData);
    // The null record is already stored at this point, so Buy does nothing until a later SetData
    // supplies a real one.
    if (!_shopCardSlotData) {
        Debug::Log("[ShopBuyCardPopup] SetData, Data is null");
        ClosePopup();
        return;
    }
    // May yield no row; Buy checks for that before it uses the number and the name.
    _shopItemPackTableData = TableShopItemPack::GetData(_shopCardSlotData->tableNo());
    if (_shopCardSlotItem) {
        _shopCardSlotItem->SetItemData(_shopItemPackTableData, ShopSaleType::kCardSlot);
        _shopCardSlotItem->SetUI();
    }
    grantview::Show(_infoButton, _cardData != nullptr);
}

void ShopBuyCardSlotPopup::OpenPopupWithSetData(std::shared_ptr<ShopCardSlotData> shopCardSlotData,
                                                std::shared_ptr<CardData> cardData) {
    // Opening comes first because SetData closes the popup on a null slot record; in the reverse
    // order, that popup would end up open with no offer.
    OpenDefaultPopup();
    SetData(std::move(shopCardSlotData), std::move(cardData));
}

void ShopBuyCardSlotPopup::Buy() {
    if (!_shopCardSlotItem || !_shopCardSlotData) return;
    // The first matching state decides the message: a slot both sold out and disabled reports sold
    // out.
    if (_shopCardSlotItem->isSoldOut()) return CardSlotRefusal(kSoldOutUIString);
    if (_shopCardSlotItem->isCantBuy()) return CardSlotRefusal(kCantBuyUIString);
    if (_shopCardSlotItem->isDisable()) return CardSlotRefusal(kDisabledUIString);
    // A record of no product row has nothing to buy.
    if (!_buyAction || !_shopItemPackTableData) return;
    // The number and name come from the pack row, the currency and price from the slot record. The
    // buy count is always 1 here; the number of cards flown later comes from the slot's own count.
    _buyAction(ShopBuyItemData(_shopItemPackTableData->no(), _shopItemPackTableData->packageNameText(),
                               static_cast<WealthType>(_shopCardSlotData->priceType()), _shopCardSlotData->price()),
               _shopCardSlotData, _cardData, 1);
}

void ShopBuyCardSlotPopup::CardInfoButtonClick() {
    if (!_cardData) return;
    if (ShopViewLobbyLink* lobby = ShopViewLobbyLink::Installed()) lobby->ShowCardInfo(_cardData);
}

void ShopBuyCardSlotPopup::CardSlotBuySuccess(std::shared_ptr<ShopCardSlotData> shopCardSlotData,
                                              std::shared_ptr<CardData> cardData) {
    // Rebinding first makes the slot show its state after the purchase, and the code below then
    // works from the new records.
    SetData(std::move(shopCardSlotData), std::move(cardData));
    if (!_cardData) {
        GrantTopBarLink::ShowAllGains::Call(_shopCardSlotItem ? _shopCardSlotItem->gameObject().position()
                                                              : engine::Vec3{});
        ClosePopup();
        return;
    }
    // The flight runs only while the popup is showing; the top bar is refreshed either way.
    if (gameObject().activeInHierarchy()) StartRoutine(GainCardEffect(_shopCardSlotData->count()));
    GrantTopBarLink::RefreshAll::Call();
}

engine::Routine ShopBuyCardSlotPopup::GainCardEffect(int buyCount) {
    // Caps the show, not the purchase. A count of 120 launches 50 cards over about 2.5 seconds,
    // and the popup closes roughly half a second later. A count of 0 or 1 takes the branch below
    // and still launches one card.
    const int flying = std::min(buyCount, kMaxFlyingCards);
    if (flying < 2) {
        LaunchCard();
    } else {
        for (int i = 0; i < flying; ++i) {
            LaunchCard();
            co_await FlyingCardInterval();
        }
    }
    co_await engine::NextFrame();
    co_await *YieldUtil::GetWaitForSeconds(kCloseAfterFlightSeconds);
    ClosePopup();
}

// Takes the first inactive card from the pool and creates another only when all are in flight. If
// the prefab cannot be created or lacks the component, this launch is skipped and the routine
// carries on.
void ShopBuyCardSlotPopup::LaunchCard() {
    ShopCardBuyDirectionObject* card = nullptr;
    for (const auto& pooled : _directionObjects)
        if (pooled && !pooled->gameObject().activeSelf()) {
            card = pooled.get();
            break;
        }
    if (!card) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(SHOP_BUY_CARD_DIRECTION_OBJECT, _directionCardParent, false);
        card = created ? created->GetComponent<ShopCardBuyDirectionObject>() : nullptr;
        if (!card) return;
        _directionObjects.emplace_back(card);
    }
    // Activation marks the card as taken, so the next launch does not pick it while it flies.
    card->gameObject().SetActive(true);
    card->Initialize();
    card->SetData(_cardData ? TableCard::GetData(_cardData->tableNo()) : nullptr);
    engine::GameObject* gauge = _shopCardSlotItem ? _shopCardSlotItem->cardInfoGaugeParent() : nullptr;
    // The flight starts at the origin of the card list's object; without a gauge it heads for the
    // world origin.
    card->StartGainCardDirection({0, 0, 0}, gauge ? gauge->position() : engine::Vec3{});
}

void ShopBuyCardSlotPopup::StopFlyingCards() {
    for (const auto& pooled : _directionObjects)
        if (pooled) pooled->StopDirection();
}

// Counts by the same active flag that LaunchCard uses to find a free card.
int ShopBuyCardSlotPopup::flyingCardCount() const {
    return static_cast<int>(std::count_if(_directionObjects.begin(), _directionObjects.end(),
                                          [](const auto& card) { return card && card->gameObject().activeSelf(); }));
}

}  // namespace krov
