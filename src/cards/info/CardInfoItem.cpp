/*
 * Builds a card slot from its numbered parts and lets it take part in drag and drop. OnInitialize
 * finds the parts and creates the card face and gauge; SetData then attaches the records, and
 * SetUI puts the slot into its plain look, after which callers switch on the extras they need. For
 * dragging, the pointer position becomes a ray, and its hits are searched for another card item.
 * The source of those hits is shared by all items, while the press and drop actions belong to each
 * one.
 */
#include "cards/info/CardInfoItem.h"

#include <limits>
#include <string>

#include "widgets/CardGauges.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "widgets/InGameCard.h"

namespace krov {
namespace {

// Empty until SetPointerHitSource fills it; while it is empty, UpdatePressed casts the camera ray.
CardInfoItem::PointerHitSource& HitSource() {
    static CardInfoItem::PointerHitSource source;
    return source;
}

// The ray of the first UI camera through the current pointer.
std::vector<engine::RaycastHit> UICameraPointerHits() {
    const std::optional<engine::Vec2> at = CardInfoItem::PointerPosition();
    const auto cameras = engine::UICamera::list();
    // Without a pointer or a UI camera there is nothing to cast, and the empty result reads as "no
    // card under the pointer".
    if (!at || cameras.empty()) return {};
    const auto* camera = cameras.front()->gameObject().GetComponent<engine::Camera>();
    if (!camera) return {};
    const engine::Vec2 pointer = *at;
    const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
    return engine::Physics::RaycastAll(ray, std::numeric_limits<float>::infinity(),
                                       engine::Physics::kDefaultRaycastLayers);
}

template <class T>
T* Part(const std::map<int, engine::GameObject*>& parts, CardInfoItem::Parts part) {
    return PartOf<T>(parts, static_cast<int>(part));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void CardInfoItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    _deckInfoItemWidget = gameObject().GetComponent<engine::UIWidget>();
    // Takes every tweener on the slot's own object; SetDeckSettingDirection starts and stops them
    // as one group.
    for (auto* tweener : gameObject().GetComponents<engine::UITweener>()) _deckInfoItemSettingTweener.emplace_back(tweener);
    if (auto* button = slotButton()) button->defaultColor = engine::Color::White();

    const auto& partMap = parts();
    _summonCardParent = Part<engine::GameObject>(partMap, Parts::kSummonCardParent);
    _summonCardProfileParent = Part<engine::GameObject>(partMap, Parts::kSummonCardProfileParent);
    _cardLevelLabel = Part<engine::UILabel>(partMap, Parts::kCardLevelLabel);
    _cardInfoGaugeParent = Part<engine::GameObject>(partMap, Parts::kCardInfoGaugeParent);
    _buttonsParent = Part<engine::GameObject>(partMap, Parts::kButtons);
    _buttons = TREE::GetChildList<engine::GameObject>(_buttonsParent.get());
    _disableObject = Part<engine::GameObject>(partMap, Parts::kDisable);
    _unlockConditionLabel = Part<engine::UILabel>(partMap, Parts::kUnlockSeasonLabel);
    _notFoundObject = Part<engine::GameObject>(partMap, Parts::kNotFound);
    // Remembered before SetCardScale can change it, because SetData goes back to this scale.
    if (_summonCardParent) _cardOriginScale = _summonCardParent->localScale();

    if (auto* face = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _summonCardParent.get(), false))
        _summonCard = face->GetComponent<InGameCard>();
    if (auto* gauge =
            ResourceLoader::CreatePrefab(std::string(QVConst::CARD_INFO_GAUGE_PREFAB), _cardInfoGaugeParent.get(), false)) {
        _cardInfoGauge = gauge->GetComponent<CardInfoGauge>();
        if (_cardInfoGauge) _cardInfoGauge->Initialize();
    }
}

void CardInfoItem::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                           int slotIndex) {
    // The card face and original scale used below are set up in OnInitialize, so initialization
    // has to come first.
    Initialize();
    _cardData = std::move(cardData);
    _cardSlotData = std::move(cardSlotData);
    _slotIndex = slotIndex;
    // Passes the members, since the parameters were moved from just above.
    if (_summonCard) _summonCard->SetData(_cardData, _cardSlotData, nullptr);
    // Undoes a SetCardScale left from the card shown before.
    if (_summonCardParent) _summonCardParent->SetLocalScale(_cardOriginScale);
    _isUnlockConfitionSatified = false;
    _nextLevelUpgradeCost = 0;
    _nextLevelExp = 0;
}

// Clears what an earlier use may have left on the slot: scale, tilt, alpha, profile mode, overlay,
// unlock marks and buttons. Call it before switching extras on, or it turns them off again.
void CardInfoItem::SetUI() {
    gameObject().SetLocalScale(engine::Vec3::One());
    gameObject().SetLocalRotation(engine::Quat::Identity());
    if (_deckInfoItemWidget) _deckInfoItemWidget->SetAlpha(1);
    if (_cardLevelLabel) {
        // The raw level decides between number and "Max", but the number shown comes from
        // GetCardUILevel. Without a card the label reads "Max" too.
        const bool belowMax = _cardData && _cardData->level() < _cardData->maxLevel();
        _cardLevelLabel->SetText(belowMax ? "Lv." + std::to_string(KROVUtil::GetCardUILevel(_cardData.get())) : "Max");
    }
    SetProfileMode(false);
    SetCardInfoGaugeParentActive(true);
    SetDisableObjectActive(false);
    SetUnlockLabelAndNotFoundObjectActive(false);
    SetButtonsParentActive(false);
    SetAllButtonsActive(false);
}

void CardInfoItem::SetDisplayLevel(bool display) {
    if (_cardLevelLabel) _cardLevelLabel->gameObject().SetActive(display);
}

// Switches the level label along with the gauge; to have one without the other, call
// SetDisplayLevel afterwards.
void CardInfoItem::SetCardInfoGaugeParentActive(bool isActive) {
    SetDisplayLevel(isActive);
    SetActive(_cardInfoGaugeParent, isActive);
}

void CardInfoItem::SetDisableObjectActive(bool isActive) { SetActive(_disableObject, isActive); }

void CardInfoItem::SetButtonsParentActive(bool isActive) { SetActive(_buttonsParent, isActive); }

// Sets the buttons themselves, not their parent, so a button shows only when
// SetButtonsParentActive has also been called with true.
void CardInfoItem::SetAllButtonsActive(bool isActive) {
    for (auto& [no, button] : _buttons)
        if (button) button->SetActive(isActive);
}

// Shows one of the two marks: the condition text while the card can't be unlocked yet, the
// not-found marker once it can. SetUnlockLabelAndNotFoundObjectActive, in contrast, gives both the
// same state.
void CardInfoItem::SetUnlockCardInfo(const std::string& labelText, bool isUnlockable) {
    if (_unlockConditionLabel) {
        _unlockConditionLabel->SetText(labelText);
        _unlockConditionLabel->gameObject().SetActive(!isUnlockable);
    }
    SetActive(_notFoundObject, isUnlockable);
}

void CardInfoItem::SetUnlockLabelAndNotFoundObjectActive(bool isActive) {
    if (_unlockConditionLabel) _unlockConditionLabel->gameObject().SetActive(isActive);
    SetActive(_notFoundObject, isActive);
}

void CardInfoItem::SetProfileMode(bool isProfilePopup) {
    // Stored first because summonCardParent() below picks the parent by this flag.
    _isProfileMode = isProfilePopup;
    if (!_summonCard) return;
    engine::GameObject* parent = summonCardParent();
    if (!parent) return;
    _summonCard->gameObject().SetParent(parent, false);
    // Centres the face on its new parent, whatever offset it had under the other one.
    _summonCard->gameObject().SetLocalPosition({0, 0, 0});
}

engine::GameObject* CardInfoItem::summonCardParent() const {
    return _isProfileMode ? _summonCardProfileParent.get() : _summonCardParent.get();
}

// Scales only the normal parent, so a face shown in profile mode keeps its size.
void CardInfoItem::SetCardScale(float value) {
    if (_summonCardParent) _summonCardParent->SetLocalScale({value, value, 0});
}

// Collapses the slot to nothing, then grows it to full size in 0.4 s.
void CardInfoItem::SetAppearDirectionActive(bool) {
    gameObject().SetLocalScale({0, 0, 0});
    engine::TweenScale::Add(gameObject(), 0.4f, engine::Vec3::One(), 0);
}

void CardInfoItem::SetDeckSettingDirection(bool isActive) {
    SetTweenersEnable(_deckInfoItemSettingTweener, isActive);
    // The tweeners may stop in mid-swing, so the slot is set upright by hand.
    if (!isActive) gameObject().SetLocalRotation(engine::Quat::Identity());
}

void CardInfoItem::SetTweenersEnable(const std::vector<engine::Ref<engine::UITweener>>& tweeners, bool isEnable) {
    for (const auto& tweener : tweeners) {
        if (!tweener) continue;
        tweener->PlayForward();
        tweener->ResetToBeginning();
        // Comes last so that the requested state holds, whatever the two calls above did to the
        // tweener.
        tweener->SetEnabled(isEnable);
    }
}

CardInfoItem* CardInfoItem::UpdatePressed() const {
    const PointerHitSource& source = HitSource();
    return FindOtherCardItem(source ? source() : UICameraPointerHits());
}

// Hits without the drag tag, without a card item, or on this item are passed over rather than
// ending the search. With hits on this card, a background and a second card, the second card is
// returned.
CardInfoItem* CardInfoItem::FindOtherCardItem(const std::vector<engine::RaycastHit>& hits) const {
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.gameObject || !hit.gameObject->CompareTag(DRAG_LAYER_TAG)) continue;
        auto* item = hit.gameObject->GetComponent<CardInfoItem>();
        if (item && item != this) return item;
    }
    return nullptr;
}

std::optional<engine::Vec2> CardInfoItem::PointerPosition() {
    const auto& touches = engine::Engine::Current().input().touches();
    // A touch wins over the UI events, and with several fingers down only the first one counts.
    if (!touches.empty()) return touches.front().position;
    if (engine::UICamera::currentCamera()) return engine::UICamera::currentTouchPosition();
    return std::nullopt;
}

// Applies to every card item at once; an empty function brings the camera ray back.
void CardInfoItem::SetPointerHitSource(PointerHitSource source) { HitSource() = std::move(source); }

void CardInfoItem::OnDrop(engine::GameObject* dragObject) {
    // Ignores a drop on the slot item that was selected last.
    if (current() == this) return;
    if (_dropAction) _dropAction(dragObject, &gameObject());
}

void CardInfoItem::OnPress(bool isPress) {
    if (_pressAction) _pressAction(isPress);
}

// Null also when the last selected slot item is of another kind, so callers have to check it.
CardInfoItem* CardInfoItem::current() { return dynamic_cast<CardInfoItem*>(SlotItemBase::current()); }

}  // namespace krov
