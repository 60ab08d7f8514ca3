/*
 * Plays a card draw from the bought products to the closing buttons. GachaOpenPopup::SetInfo turns
 * the products into ordered entries and starts the character's animation, whose events move the
 * popup's flow forward and, after the swipe, hand the entries to GachaOpenResult. That lays out
 * one tile per entry, opens tiles by tap or by skip, and reports back when the last one is open.
 * An input lock in GachaOpenResult holds back further openings while a special tile is being
 * shown. The popup and its tiles serve draw after draw, so each SetData first clears what the
 * previous draw left.
 */
#include "shop/GachaOpen.h"
#include "shop/ShopParts.h"

#include <charconv>

#include "engine/Layout.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/SpriteNames.h"
#include "rules/WealthRules.h"
#include "shop/GrantNoticePopups.h"
#include "shop/GrantViewParts.h"
#include "shop/PackDirectionData.h"
#include "shop/PackOpenResult.h"
#include "shop/ShopText.h"
#include "shop/ShopWealthUIComponent.h"
#include "state/CardRecords.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/effects/CameraShake.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

// Looked up through TableUIString as the title given to the popup that a special card opens.
constexpr int kSpecialTitleUIString = 805;
constexpr float kBgmTransitionSeconds = 1.0f;
constexpr const char* kPopupLayer = "Popup";

// Relays the drags on the popup's background as a swipe.
class GachaSwipeArea : public engine::Component, public engine::PointerHandler {
public:
    // The popup is held through a Ref and fetched anew for each drag event, so a drag that finds
    // no popup is dropped.
    explicit GachaSwipeArea(engine::Ref<GachaOpenPopup> popup) : _popup(std::move(popup)) {}
    void OnPointerDragStart() override {
        if (GachaOpenPopup* p = _popup.get()) p->OnDragStart();
    }
    void OnPointerDrag(engine::Vec2 delta) override {
        if (GachaOpenPopup* p = _popup.get()) p->OnDrag(delta);
    }
    void OnPointerDragEnd() override {
        if (GachaOpenPopup* p = _popup.get()) p->OnDragEnd();
    }

private:
    engine::Ref<GachaOpenPopup> _popup;
};



}  // namespace

// --- character events ---------------------------------------------------------

const std::map<GachaAnimationEventController::AnimationType, std::string>
    GachaAnimationEventController::ANIMATION_TYPE_STRING = {
        {AnimationType::kAppear1, "appearance_1"}, {AnimationType::kAppear2, "appearance_2"},
        {AnimationType::kInteration, "interaction"}, {AnimationType::kOpenNormal, "magic_normal"},
        {AnimationType::kOpenRare, "magic_rare"}};

// Just the first call counts: a later one returns early and its action is not taken over.
void GachaAnimationEventController::Initialize(EventAction animationEventAction) {
    if (_isInitialize) return;
    _isInitialize = true;
    _animator = gameObject().GetComponent<engine::Animator>();
    _animationEventAction = std::move(animationEventAction);
}

// Rearms the controller for a new draw. The record of sent events is emptied before the first
// animation starts, because SendEvent lets each event type through once and would otherwise
// swallow the events of a second draw.
void GachaAnimationEventController::SetData(SpecialRarityType specialRarityType) {
    if (!_isInitialize) return;
    if (!_animationEventAction) {
        Debug::LogError("[GachaAnimationEventController] SetData, _animationEventAction is null");
        return;
    }
    _isSendAnimationOnce.clear();
    _specialRarityType = specialRarityType;
    // The wait is armed from the first animation on. Holding the swipe back until the character is
    // ready is left to the popup, which calls UserInteraction just in its kWaitUserInteraction
    // step.
    _isWaitUserInteraction = true;
    PlayAnimation(AnimationType::kAppear1);
}

void GachaAnimationEventController::PlayAnimation(AnimationType animationType) {
    auto name = ANIMATION_TYPE_STRING.find(animationType);
    if (name == ANIMATION_TYPE_STRING.end()) {
        Debug::Log("[GachaAnimationEventController] PlayAnimation, ANIMATION_TYPE_STRING not contain key. key= " +
                   std::to_string(static_cast<int>(animationType)));
        return;
    }
    // Without an animator nothing plays, and the flow steps that hang on animation events do not
    // come from here.
    if (_animator) _animator->Play(name->second);
}

// The flag is dropped before the animation starts, so a second swipe in the same draw cannot
// restart the opening. The rarity is the highest one of the whole draw: a single Special or
// Limited card among ten normal ones is enough for the rare animation.
void GachaAnimationEventController::UserInteraction() {
    if (!_isWaitUserInteraction) return;
    _isWaitUserInteraction = false;
    const bool isRare = _specialRarityType == SpecialRarityType::Special || _specialRarityType == SpecialRarityType::Limited;
    PlayAnimation(isRare ? AnimationType::kOpenRare : AnimationType::kOpenNormal);
}

// Passes each event type on once per draw, so a repeated animation event cannot start the results
// a second time. A type not seen yet reads as false, since the lookup inserts it. The mark is set
// before the action runs, which also stops the action from sending the same event again from
// within.
void GachaAnimationEventController::SendEvent(AnimationEventType animationEventType) {
    if (_isSendAnimationOnce[animationEventType]) return;
    _isSendAnimationOnce[animationEventType] = true;
    if (_animationEventAction) _animationEventAction(animationEventType);
}

bool GachaAnimationEventController::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    if (name != "SendEvent") return false;
    // The type stays 0 without arguments, and also when from_chars finds no number in the text,
    // since it then leaves its target untouched.
    int type = 0;
    if (!args.empty()) {
        if (const auto* text = std::get_if<std::string>(&args[0]))
            std::from_chars(text->data(), text->data() + text->size(), type);
        else
            type = static_cast<int>(engine::MessageFloat(args, 0));
    }
    // The number is cast without a range check. A value that matches no event type falls through
    // the popup's switch and changes nothing there.
    SendEvent(static_cast<AnimationEventType>(type));
    return true;
}

// --- result tile --------------------------------------------------------------

const std::map<GachaOpenResultAcquireListItem::DirectingState, std::string>
    GachaOpenResultAcquireListItem::ANIMATION_STATE_STRING = {
        {DirectingState::kIdle, "Idle"}, {DirectingState::kOpen, "Open"}, {DirectingState::kOpend, "Opend"}};

// Collects the numbered children of one state's object. The effects start hidden so that
// ChangeDirectingState can later light the one that suits the card's rarity.
GachaOpenResultAcquireListItem::DirectingPart::DirectingPart(engine::GameObject* root) : _rootObject(root) {
    if (!root) return;
    const auto children = TREE::GetChildList<engine::GameObject>(root);
    auto part = [&](DirectingParts p) { return PartOf<engine::GameObject>(children, static_cast<int>(p)); };
    _cardBackSprite = PartOf<engine::UISprite>(children, static_cast<int>(DirectingParts::kCardBackSprite));
    _noneEffect = part(DirectingParts::kNoneEffect);
    _normalEffect = part(DirectingParts::kNormalEffect);
    _specialEffect = part(DirectingParts::kSpecialEffect);
    _limitedEffect = part(DirectingParts::kLimitedEffect);
    HideEffects();
}

void GachaOpenResultAcquireListItem::DirectingPart::HideEffects() const {
    for (engine::GameObject* effect : {_noneEffect, _normalEffect, _specialEffect, _limitedEffect})
        grantview::Show(effect, false);
}

engine::GameObject* GachaOpenResultAcquireListItem::DirectingPart::Effect(SpecialRarityType specialRarityType) const {
    switch (specialRarityType) {
        case SpecialRarityType::NONE: return _noneEffect;
        case SpecialRarityType::Normal: return _normalEffect;
        case SpecialRarityType::Special: return _specialEffect;
        case SpecialRarityType::Limited: return _limitedEffect;
    }
    // Reached by a value outside the four cases; ChangeDirectingState tests for null and then
    // shows no effect.
    return nullptr;
}

// Has to run before SetData and OpenListItem, which both refuse an uninitialized tile. The flag
// keeps a second call from adding a second click handler to the button, which would report each
// tap twice.
void GachaOpenResultAcquireListItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](Parts p) { return PartOf<engine::GameObject>(parts, static_cast<int>(p)); };
    _idleDirecting = DirectingPart(part(Parts::kIdleDirecting));
    _openDirecting = DirectingPart(part(Parts::kOpenDirecting));
    _openedDirecting = DirectingPart(part(Parts::kOpendDirecting));
    // The map points at this tile's own members, so it holds good as long as the tile stays at its
    // address. All state changes and the card back go through it, which keeps the three parts in
    // step.
    _directingPartByState = {{DirectingState::kIdle, &_idleDirecting},
                             {DirectingState::kOpen, &_openDirecting},
                             {DirectingState::kOpend, &_openedDirecting}};
    _packResultListItemParent = part(Parts::kPackResultListItemParent);
    if (_packResultListItemParent)
        _packOpenResultAcquireListItem =
            _packResultListItemParent->GetComponentInChildren<PackOpenResultAcquireListItem>(true);
    _wealthParent = part(Parts::kWealthParent);
    _wealthIconSprte = FindShopPart<engine::UISprite>(_wealthParent, WealthParts::kIconSprite);
    _wealthValueLabel = FindShopPart<engine::UILabel>(_wealthParent, WealthParts::kValueLabel);
    if (auto* button = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kButton)))
        button->onClick.Add([self = engine::Ref<GachaOpenResultAcquireListItem>(this)] {
            if (self) self->ButtonClick();
        });
}

// The first action asks the list to open this tile when it is tapped; the second tells the list
// that the tile has finished, so it can check whether the draw is over.
void GachaOpenResultAcquireListItem::SetActions(TileAction openListItemAction, std::function<void()> openFinishAction) {
    _openListItemAction = std::move(openListItemAction);
    _openFinishAction = std::move(openFinishAction);
}

// Lays the tile out closed for one entry. Null is the way to clear it: the tile is then hidden and
// holds no data, and the list's searches pass it over.
void GachaOpenResultAcquireListItem::SetData(std::shared_ptr<PackDirectionData> data) {
    if (!_isInitialize) return;
    gameObject().SetActive(false);
    // All that depends on the card is cleared first, because SetPackDirectionData sets the table
    // row and rarity just for an entry that has a card. A wealth entry would otherwise keep the
    // rarity of the card shown here before.
    _packDirectionData.reset();
    _cardTableData = nullptr;
    _specialRarityType = SpecialRarityType::NONE;
    _isGetCardDirecting = false;
    if (!data) return;
    SetPackDirectionData(std::move(data));
    SetBaseUI();
    SetUI();
    // The tile is shown after its pictures are set, so the previous draw's content does not flash
    // up. It must be active by the time OpenListItem is called, which refuses a hidden tile.
    gameObject().SetActive(true);
    ChangeDirectingState(DirectingState::kIdle);
    PlayAnimation(DirectingState::kIdle);
}

// Stores the entry and decides whether opening it gets the special treatment. It runs at layout
// and again on opening, since the entry revealed may not be the one laid out. The entry must not
// be null: it is dereferenced without a test.
void GachaOpenResultAcquireListItem::SetPackDirectionData(std::shared_ptr<PackDirectionData> data) {
    _packDirectionData = std::move(data);
    bool isLegend = false;
    if (const CardData* card = _packDirectionData->cardData().get())
        if (const TableCardData* row = card->cardTableData()) {
            _cardTableData = row;
            _specialRarityType = row->specialRarityType();
            // A rarity number above 4 earns the special treatment by itself: 5 does, 4 needs one
            // of the other reasons below.
            isLegend = static_cast<int>(row->rarity()) > 4;
        }
    const WealthType type = _packDirectionData->wealthType();
    // OpenListItem returns this flag and the list raises its input lock by it. A CastleGuardian
    // gain of 3 sets it, and so does a Limited card whatever its amount; a card of rarity 3 with
    // Normal special rarity and another wealth type leaves it false.
    _isGetCardDirecting =
        ((type == WealthType::Special || type == WealthType::CastleGuardian) && _packDirectionData->deltaValue() > 0) ||
        _specialRarityType == SpecialRarityType::Special || _specialRarityType == SpecialRarityType::Limited || isLegend;
}

void GachaOpenResultAcquireListItem::SetBaseUI() {
    if (_packOpenResultAcquireListItem) {
        std::shared_ptr<PackDirectionData> shown = _packDirectionData;
        const DirectionType direction = _packDirectionData->directionType();
        // For these two directions the card view gets a copy whose wealth type follows the
        // direction. The entry itself is not altered, because SetUI still reads the original
        // wealth type from it to choose the icon.
        if (direction == DirectionType::Special || direction == DirectionType::CastleGuardian) {
            const auto& d = *_packDirectionData;
            shown = std::make_shared<PackDirectionData>(
                d.key(), direction == DirectionType::Special ? WealthType::Special : WealthType::CastleGuardian,
                d.directionType(), d.currentValue(), d.deltaValue(), d.cardData(), d.gainCardQuantity());
        }
        _packOpenResultAcquireListItem->SetData(shown);
    }
    // The plain back serves entries without a card row; a card's own frame replaces it below.
    std::string back = std::string(QVConst::CARD_QUESTION_MARK) + "normal";
    if (_cardTableData) {
        _specialRarityType = _cardTableData->specialRarityType();
        back = std::string(QVConst::CARD_QUESTION_MARK) + KROVUtil::GetCardFramePostfix(_cardTableData, true);
    }
    // All three states get the same back, so the card does not change its look when one part gives
    // way to the next.
    for (const auto& [state, part] : _directingPartByState) grantview::SetSprite(part->_cardBackSprite, back);
}

// Fills in the wealth icon and amount, such as "+30" for a delta of 30. At layout and on opening a
// call of ChangeDirectingState follows, which keeps the wealth part hidden until the tile reaches
// kOpend, so the gain is not given away early.
void GachaOpenResultAcquireListItem::SetUI() {
    const DirectionType direction = _packDirectionData->directionType();
    const bool shown = direction == DirectionType::Special || direction == DirectionType::CastleGuardian;
    grantview::Show(_wealthParent, shown);
    if (!shown) return;
    const auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(_packDirectionData->wealthType());
    // A wealth type without a sprite name leaves the icon as it was.
    if (sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end())
        grantview::SetSprite(_wealthIconSprte, std::string(sprite->second));
    grantview::SetText(_wealthValueLabel, "+" + std::to_string(_packDirectionData->deltaValue()));
}

// Starts the opening and returns whether the caller must lock input until the tile has finished. A
// tile that is hidden, already opening or already open refuses with false, so tapping it again
// neither restarts the animation nor raises the lock.
bool GachaOpenResultAcquireListItem::OpenListItem(std::shared_ptr<PackDirectionData> openPackDirectionData,
                                                  std::function<void()> releaseInputLockAction) {
    if (!_isInitialize || !gameObject().activeSelf() || _currentDirectingState != DirectingState::kIdle) return false;
    SetPackDirectionData(std::move(openPackDirectionData));
    SetUI();
    // The release is kept until ProcessOpenFinishAction. That runs after the "OpenEnd" message, or
    // for a special card after its popup has closed, so not within this call.
    _releaseInputLockAction = std::move(releaseInputLockAction);
    ChangeDirectingState(DirectingState::kOpen);
    PlayAnimation(DirectingState::kOpen);
    return _isGetCardDirecting;
}

// Ends the opening when the "OpenEnd" message arrives. The state test lets it count once: a second
// message finds the tile in kOpend, and one that comes after the tile was laid out anew finds it
// in kIdle. Without the test the finish actions could run twice.
bool GachaOpenResultAcquireListItem::OnMessage(std::string_view name, const engine::MessageArgs&) {
    if (name != "OpenEnd") return false;
    if (_currentDirectingState == DirectingState::kOpen) ChangeDirectingState(DirectingState::kOpend);
    return true;
}

// Shows the part that belongs to the state and hides the other two. Reaching kOpend also finishes
// the tile, either at once or when the special card's popup closes, so that state may be entered
// just once per opening.
void GachaOpenResultAcquireListItem::ChangeDirectingState(DirectingState state) {
    _currentDirectingState = state;
    for (const auto& [s, part] : _directingPartByState) {
        // Effects are put out in every part, including the one about to be shown, so no effect of
        // an earlier rarity stays lit beside the new one.
        part->HideEffects();
        grantview::Show(part->_rootObject, s == state);
    }
    if (auto shown = _directingPartByState.find(state); shown != _directingPartByState.end())
        if (engine::GameObject* effect = shown->second->Effect(_specialRarityType)) {
            effect->SetActive(true);
            effect->SetLocalScale(engine::Vec3::One());
        }
    // The card view would give the result away while the tile is idle, so it appears with kOpen.
    // The wealth part waits one state longer.
    grantview::Show(_packResultListItemParent, state != DirectingState::kIdle);
    grantview::Show(_wealthParent, state == DirectingState::kOpend);
    // The tile is used again in later draws, so the card view's rotation and scale are put back to
    // neutral before each opening.
    if (state == DirectingState::kOpen && _packResultListItemParent) {
        _packResultListItemParent->SetLocalRotation(engine::Quat{});
        _packResultListItemParent->SetLocalScale(engine::Vec3::One());
    }
    if (state != DirectingState::kOpend) return;
    // A special card gets a popup of its own, and the tile counts as finished when that popup
    // closes. The list's input lock stays up until then, which makes a running skip wait as well.
    if (_isGetCardDirecting && _cardTableData) {
        auto* popup = PopupBase::GetPopup<ShopGetSpecialPopup>(UIPopupNo::kShopGetSpecialPopup);
        if (!popup) {
            // The tile still ends: the lock its tap raised would otherwise stay up for good.
            Debug::LogError("[GachaOpenResultAcquireListItem] ChangeDirectingState, ShopGetSpecialPopup is null.");
            ProcessOpenFinishAction();
            return;
        }
        popup->OpenPopup(false, false, false);
        popup->SetData(_cardTableData->no(), TableUIString::GetUIString(kSpecialTitleUIString));
        // The popup may close after the tile is gone; the Ref then reads as empty and nothing is
        // called.
        popup->SetCloseAfterFunc([self = engine::Ref<GachaOpenResultAcquireListItem>(this)] {
            if (self) self->ProcessOpenFinishAction();
        });
    } else if (_isGetCardDirecting) {
        // A special gain without a card row has no popup to wait for, so it finishes here and lets
        // go of the lock its opening raised.
        ProcessOpenFinishAction();
    } else {
        // An ordinary tile raised no lock, so its release is dropped unused. During a skip an
        // ordinary tile can end after the next, special one has begun and locked input; calling
        // the release here would lift that other tile's lock.
        _releaseInputLockAction = nullptr;
        ProcessOpenFinishAction();
    }
}

void GachaOpenResultAcquireListItem::PlayAnimation(DirectingState state) {
    auto name = ANIMATION_STATE_STRING.find(state);
    if (name == ANIMATION_STATE_STRING.end()) {
        Debug::Log("[GachaOpenResultAcquireListItem] PlayAnimation, ANIMATION_STATE_STRING not contain key. key= " +
                   std::to_string(static_cast<int>(state)));
        return;
    }
    if (_animator) _animator->Play(name->second);
}

// The release is taken out of its member before it is called, so it runs at most once per opening.
// It comes before the finish action, so that the list sees input unlocked when it checks whether
// the draw is over.
void GachaOpenResultAcquireListItem::ProcessOpenFinishAction() {
    if (auto release = std::exchange(_releaseInputLockAction, nullptr)) release();
    if (_openFinishAction) _openFinishAction();
}

// The tap is just passed on. The list decides whether it counts, because the input lock and the
// entry to reveal are kept there.
void GachaOpenResultAcquireListItem::ButtonClick() {
    if (_openListItemAction) _openListItemAction(this);
}

// --- result list --------------------------------------------------------------

GachaOpenResult::GachaOpenResultParentPart::GachaOpenResultParentPart(
    engine::GameObject* rootObject, const GachaTweenDirectingData& gachaTweenDirectingData,
    GachaOpenResultAcquireListItem::TileAction openListItemAction, std::function<void()> openListItemFinishAction)
    : _rootObject(rootObject),
      _gachaTweenDirectingData(gachaTweenDirectingData),
      _openListItemAction(std::move(openListItemAction)),
      _openListItemFinishAction(std::move(openListItemFinishAction)) {
    // Place and scale are recorded before any directing changes them. Each reset returns to these
    // values, and the closing tween ends at this scale.
    if (rootObject) {
        _rootObjectOriginPosition = rootObject->localPosition();
        _rootObjectOriginScale = rootObject->localScale();
    }
    CreateGachaResultListItem();
}

// Puts one tile into each numbered child of the layout. Tiles from an earlier call are destroyed
// first, so calling it again does not leave two tiles in a slot.
void GachaOpenResult::GachaOpenResultParentPart::CreateGachaResultListItem() {
    for (const auto& tile : _gachaOpenResultListItemList)
        if (GachaOpenResultAcquireListItem* t = tile.get()) engine::Engine::Current().Destroy(&t->gameObject());
    _gachaOpenResultListItemList.clear();
    engine::GameObject* root = _rootObject.get();
    if (!root) return;
    for (const auto& [no, slot] : TREE::GetChildList<engine::GameObject>(root)) {
        engine::GameObject* object = ResourceLoader::CreatePrefab(GACHA_OPEN_RESULT_LIST_ITEM_PREFAB_PATH, slot, true);
        auto* tile = object ? object->GetComponent<GachaOpenResultAcquireListItem>() : nullptr;
        // A slot whose prefab yields no tile is logged and skipped. The layout then holds fewer
        // tiles than slots, and GachaOpenResult::SetData measures a draw against the tiles.
        if (!tile) {
            Debug::LogError("[GachaOpenResult] CreateGachaResultListItem, GachaOpenResultAcquireListItem is null.");
            continue;
        }
        // Initialize has to come before the first SetData, which an uninitialized tile ignores.
        tile->Initialize();
        tile->SetActions(_openListItemAction, _openListItemFinishAction);
        _gachaOpenResultListItemList.emplace_back(tile);
    }
}

void GachaOpenResult::GachaOpenResultParentPart::SetActive(bool isActive) const {
    grantview::Show(_rootObject.get(), isActive);
}

// Disables the tweens on the layout's root, so a tween still under way cannot write over a scale
// or position set afterwards.
void GachaOpenResult::GachaOpenResultParentPart::StopTweens() const {
    if (engine::GameObject* root = _rootObject.get())
        for (engine::UITweener* tween : root->GetComponents<engine::UITweener>()) tween->SetEnabled(false);
}

// Returns the layout to its state before any draw: tiles empty and hidden, root at its recorded
// place. The tweens are stopped before the root is put back, or one still running would move it
// away again.
void GachaOpenResult::GachaOpenResultParentPart::ResetGachaOpenResultParentPart() const {
    for (const auto& tile : _gachaOpenResultListItemList)
        if (GachaOpenResultAcquireListItem* t = tile.get()) t->SetData(nullptr);
    StopTweens();
    if (engine::GameObject* root = _rootObject.get()) {
        root->SetLocalPosition(_rootObjectOriginPosition);
        root->SetLocalScale(_rootObjectOriginScale);
    }
}

// Hidden and empty tiles are passed over, so a draw of 3 on a layout of 11 tiles is complete once
// those 3 are open. A tile that is still opening counts as not open, which keeps the draw going
// until its end.
bool GachaOpenResult::GachaOpenResultParentPart::IsAllGachaOpenResultListItemOpend() const {
    for (const auto& tile : _gachaOpenResultListItemList)
        if (GachaOpenResultAcquireListItem* t = tile.get();
            t && t->gameObject().activeSelf() && t->packDirectionData() && !t->isOpend())
            return false;
    return true;
}

// Finds the first tile in list order that can still be opened. Tiles that are opening or open are
// skipped, and null tells the skip routine that nothing is left to do.
GachaOpenResultAcquireListItem* GachaOpenResult::GachaOpenResultParentPart::GetNotOpenGachaOpenResultListItem() const {
    for (const auto& tile : _gachaOpenResultListItemList)
        if (GachaOpenResultAcquireListItem* t = tile.get(); t && t->gameObject().activeSelf() && t->packDirectionData() &&
                                                              t->currentDirectingState() ==
                                                                  GachaOpenResultAcquireListItem::DirectingState::kIdle)
            return t;
    return nullptr;
}

// Each present value is passed along as the fallback for its own field, so a set that names just
// some fields changes just those.
void GachaOpenResult::GachaTweenDirectingData::ReadFields(const engine::Fields& fields) {
    targetScale = fields.GetVec3("targetScale", targetScale);
    scaleEaseType = engine::ParseEase(fields.GetText("scaleEaseType"), scaleEaseType);
    scaleDirectingTime = fields.GetFloat("scaleDirectingTime", scaleDirectingTime);
    outScaleEaseType = engine::ParseEase(fields.GetText("outScaleEaseType"), outScaleEaseType);
    outScaleDirectingTime = fields.GetFloat("outScaleDirectingTime", outScaleDirectingTime);
    moveEaseType = engine::ParseEase(fields.GetText("moveEaseType"), moveEaseType);
    moveDirectingTime = fields.GetFloat("moveDirectingTime", moveDirectingTime);
}

void GachaOpenResult::ReadFields(const engine::Fields& fields) {
    // A missing child block leaves the whole set of values for that layout as it is.
    if (auto one = fields.Child("oneGachaOpenResultParentTweenDirectingData"))
        _oneGachaOpenResultParentTweenDirectingData.ReadFields(*one);
    if (auto eleven = fields.Child("elevenGachaOpenResultParentTweenDirectingData"))
        _elevenGachaOpenResultParentTweenDirectingData.ReadFields(*eleven);
    _setupStartTime = fields.GetFloat("setupStartTime", _setupStartTime);
}

// Builds both layouts with their tiles once, ahead of any draw. The action given first runs when
// all tiles of a draw are laid out, the second when the draw is over.
void GachaOpenResult::Initialize(std::function<void()> setupFinishAction, std::function<void()> endAction) {
    if (_isInitialize) return;
    _isInitialize = true;
    // The routines dereference these two waits on every step, so this has to run before SetData
    // starts one. Building them once lets every draw share them.
    WAIT_ACTIVE_NEXT_LIST_ITEM_GAP = YieldUtil::GetWaitForSeconds(ACTIVE_NEXT_LIST_ITEM_GAP);
    WAIT_NEXT_GACHA_RESULT_OPEN_TIME = YieldUtil::GetWaitForSeconds(NEXT_GACHA_RESULT_OPEN_TIME);
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    const engine::Ref<GachaOpenResult> self(this);
    // Tiles of both layouts report to the same two functions. These hold a Ref, so a tile that
    // reports after the result view is gone has no effect.
    const auto open = [self](GachaOpenResultAcquireListItem* tile) {
        if (self) self->OpenGachaResultListItem(tile);
    };
    const auto finish = [self] {
        if (self) self->CheckGachaDirectingFinish();
    };
    _oneGachaOpenResultParentPart =
        GachaOpenResultParentPart(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kOneParent)),
                                  _oneGachaOpenResultParentTweenDirectingData, open, finish);
    _elevenGachaOpenResultParentPart =
        GachaOpenResultParentPart(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kEleventParent)),
                                  _elevenGachaOpenResultParentTweenDirectingData, open, finish);
    _resultTitleObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kResultTitle));
    grantview::Show(_resultTitleObject.get(), false);
    _setupFinishAction = std::move(setupFinishAction);
    _endAction = std::move(endAction);
}

// Stops whatever is under way when the view is disabled. A routine stopped here does not reach the
// action at its end, so neither the setup nor the end of the draw is reported by it.
void GachaOpenResult::OnDisable() {
    StopRoutine(_setGachaOpenResultListItemCoroutine);
    StopRoutine(_openAllGachaOpenResultListItemCoroutine);
    StopRoutine(_directingReleaseGachaOpenResultCoroutine);
}

// Works out the group an entry belongs to. SetData files entries by it and
// GetOpenPackDirectionData looks them up by it, so both must use this same rule. Entries of the
// four card directions are grouped by card number: a Card entry with key 7 and card number 1203
// becomes Card, 1203. Other entries keep their own wealth type and key.
void GachaOpenResult::GetConvertedWealthTypeAndKey(const PackDirectionData* data, WealthType& wealthType,
                                                   uint64_t& key) {
    if (!data) {
        wealthType = WealthType::NONE;
        key = 0;
        return;
    }
    // Set before the switch, so that these values stand when the direction is not converted or its
    // card is missing.
    wealthType = data->wealthType();
    key = data->key();
    WealthType converted{};
    switch (data->directionType()) {
        case DirectionType::Card: converted = WealthType::Card; break;
        case DirectionType::KingdomCard: converted = WealthType::KingdomCard; break;
        case DirectionType::Special: converted = WealthType::Special; break;
        case DirectionType::CastleGuardian: converted = WealthType::CastleGuardian; break;
        default: return;
    }
    if (!data->cardData()) {
        Debug::LogError("[GachaOpenResult] GetConvertedWealthTypeAndKey, [DirectionType." + EnumName(data->directionType()) +
                        "] Convert key & wealthType failed. cardData is null.");
        return;
    }
    wealthType = converted;
    key = data->cardData()->cardNo();
}

// Takes the next entry from the tile's group. Copies of one card are thus revealed in the draw's
// order whichever tile is tapped first: if the second of two such tiles is opened first, it shows
// the first entry and the other tile shows the second. A tile whose group is missing or used up
// falls back on its own entry.
std::shared_ptr<PackDirectionData> GachaOpenResult::GetOpenPackDirectionData(const std::shared_ptr<PackDirectionData>& data) {
    WealthType wealthType{};
    uint64_t key = 0;
    GetConvertedWealthTypeAndKey(data.get(), wealthType, key);
    auto byKey = _currentOpenPackDirectionDataByKey.find(wealthType);
    if (byKey == _currentOpenPackDirectionDataByKey.end()) return data;
    auto group = byKey->second.find(key);
    if (group == byKey->second.end() || group->second.empty()) return data;
    // The entry is copied out before the erase, which would destroy the element it came from.
    auto first = group->second.front();
    group->second.erase(group->second.begin());
    return first;
}

// Starts a new draw: files the entries by group, picks the layout, clears what the last draw left
// and starts laying out tiles. Too many entries or none at all lead straight to End, so the popup
// still reaches its closing buttons.
void GachaOpenResult::SetData(const std::vector<std::shared_ptr<PackDirectionData>>& list) {
    _currentPackDirectionDataList = list;
    _currentOpenPackDirectionDataByKey.clear();
    for (const auto& data : _currentPackDirectionDataList) {
        WealthType wealthType{};
        uint64_t key = 0;
        GetConvertedWealthTypeAndKey(data.get(), wealthType, key);
        _currentOpenPackDirectionDataByKey[wealthType][key].push_back(data);
    }
    // A lock left from an earlier draw would block every tap and the skip in this one.
    _isInputLock = false;
    // One entry uses the single layout. Any other number uses the larger one, zero included.
    const bool isOne = _currentPackDirectionDataList.size() == 1;
    _oneGachaOpenResultParentPart.SetActive(isOne);
    _elevenGachaOpenResultParentPart.SetActive(!isOne);
    grantview::Show(_resultTitleObject.get(), false);
    _currentGachaOpenResult = isOne ? &_oneGachaOpenResultParentPart : &_elevenGachaOpenResultParentPart;
    const int count = static_cast<int>(_currentPackDirectionDataList.size());
    // Nothing is laid out when the entries do not fit: 12 entries on 11 tiles log a delta of 1 and
    // end the draw.
    if (count > _currentGachaOpenResult->gachaOpenResultListItemCount()) {
        Debug::LogError("[GachaOpenResult] SetData, _currentPackDirectionDataList over listItemCount. delta= " +
                        std::to_string(count - _currentGachaOpenResult->gachaOpenResultListItemCount()));
        End();
        return;
    }
    _currentGachaOpenResult->ResetGachaOpenResultParentPart();
    // A layout routine of the previous draw would go on filling tiles with old entries. Dropping
    // the handles matters too: the skip is refused as long as its handle is held.
    StopCoroutine(_setGachaOpenResultListItemCoroutine);
    StopCoroutine(_openAllGachaOpenResultListItemCoroutine);
    StopCoroutine(_directingReleaseGachaOpenResultCoroutine);
    if (_currentPackDirectionDataList.empty()) {
        End();
        return;
    }
    _setGachaOpenResultListItemCoroutine =
        StartRoutine(SetGachaOpenResultListItem(_setupStartTime, _currentPackDirectionDataList, _setupFinishAction));
}

void GachaOpenResult::StopCoroutine(engine::RoutineHandle& handle) {
    if (!handle.IsHeld()) return;
    StopRoutine(handle);
    // The handle is emptied as well as stopped, so that IsHeld tells whether a routine was started
    // in the present draw.
    handle = {};
}

// A draw that lays nothing out ends at once, its layout hidden.
void GachaOpenResult::End() {
    if (_currentGachaOpenResult) _currentGachaOpenResult->SetActive(false);
    // With no current layout, a later skip or finish check returns without doing anything.
    _currentGachaOpenResult = nullptr;
    // Setup is reported before the end, the order a full draw has, so the popup passes through its
    // card step into its closing step.
    if (_setupFinishAction) _setupFinishAction();
    if (_endAction) _endAction();
}

// Lays the tiles out one after another and then reports that setup is done. List and action are
// taken by value because the routine runs on after SetData has returned; references to the
// caller's objects could be dead by the second step.
engine::Routine GachaOpenResult::SetGachaOpenResultListItem(float setupStartTime,
                                                            std::vector<std::shared_ptr<PackDirectionData>> list,
                                                            std::function<void()> setupFinishAction) {
    // The layout is remembered at the start, since the member can be cleared or changed while the
    // routine waits.
    const GachaOpenResultParentPart* part = _currentGachaOpenResult;
    // The root takes its target scale before the first wait, so the tiles appear at the size they
    // keep during the draw.
    if (engine::GameObject* root = part->rootObject()) root->SetLocalScale(part->gachaTweenDirectingData().targetScale);
    co_await engine::WaitSeconds(setupStartTime);
    ResourceLoader::PlayEffectSoundFullPath(list.size() > 1 ? "effectsound/costume_effect_sound_08"
                                                            : "effectsound/costume_effect_sound_14",
                                            true, 1, 0, 0, 1);
    const auto& tiles = part->gachaOpenResultListItemList();
    // Both bounds are checked, so the loop ends with the shorter of the two lists. The wait inside
    // it is what makes the tiles appear one by one.
    for (size_t i = 0; i < list.size() && i < tiles.size(); ++i) {
        if (GachaOpenResultAcquireListItem* tile = tiles[i].get()) tile->SetData(list[i]);
        co_await *WAIT_ACTIVE_NEXT_LIST_ITEM_GAP;
    }
    if (setupFinishAction) setupFinishAction();
}

// Returns whether the skip was taken up, so the popup hides its button just in that case. It is
// refused while input is locked, when no draw is running, and once a skip has been started in this
// draw.
bool GachaOpenResult::OpenAllGachaResultListItem() {
    if (_isInputLock || !_currentGachaOpenResult || _openAllGachaOpenResultListItemCoroutine.IsHeld()) return false;
    _openAllGachaOpenResultListItemCoroutine = StartRoutine(OpenAllGachaResultListItemRoutine(_currentGachaOpenResult));
    return true;
}

// Stays held once it ended, so that a second skip waits for the next draw.
engine::Routine GachaOpenResult::OpenAllGachaResultListItemRoutine(const GachaOpenResultParentPart* part) {
    // Each round first waits for the input lock to fall, so a special card's popup pauses the skip
    // until it is closed.
    while (true) {
        while (_isInputLock) co_await engine::NextFrame();
        // The next tile is searched for afresh each time, because the player can tap tiles open
        // while the skip is running.
        GachaOpenResultAcquireListItem* tile = part->GetNotOpenGachaOpenResultListItem();
        if (!tile) co_return;
        OpenGachaResultListItem(tile);
        co_await *WAIT_NEXT_GACHA_RESULT_OPEN_TIME;
    }
}

// Taps and the skip both open tiles through here, so the lock holds for both. The entry revealed
// comes from the tile's group and may differ from the one it was laid out with.
void GachaOpenResult::OpenGachaResultListItem(GachaOpenResultAcquireListItem* tile) {
    if (_isInputLock || !tile || !tile->packDirectionData()) return;
    auto data = GetOpenPackDirectionData(tile->packDirectionData());
    const bool isGetCardDirecting = tile->OpenListItem(data, [self = engine::Ref<GachaOpenResult>(this)] {
        if (self) self->ReleaseInputLock();
    });
    // The lock goes up after the opening has started, by the tile's own answer. The release passed
    // in above cannot come before that, because it waits for the tile's later "OpenEnd" message.
    _isInputLock = _isInputLock || isGetCardDirecting;
}

// Called as each tile finishes, but goes on just when no filled tile is left unopened and no
// closing routine is running. With 3 tiles the first two calls normally return here and the third
// ends the draw.
void GachaOpenResult::CheckGachaDirectingFinish() {
    if (!_currentGachaOpenResult || !_directingReleaseGachaOpenResultCoroutine.IsDone() ||
        !_currentGachaOpenResult->IsAllGachaOpenResultListItemOpend())
        return;
    _directingReleaseGachaOpenResultCoroutine = StartRoutine(ReleaseDirecting(_currentGachaOpenResult, _endAction));
    // Cleared after the closing routine has been given the layout. From here on a further finish
    // call or a skip finds no draw to act on.
    _currentGachaOpenResult = nullptr;
}

// Shrinks or grows the layout back to its recorded scale and reports the end of the draw once that
// is done.
engine::Routine GachaOpenResult::ReleaseDirecting(const GachaOpenResultParentPart* part, std::function<void()> endAction) {
    // The tween and the wait share this one value, so the end is reported when the tween's time is
    // up.
    const float time = part->gachaTweenDirectingData().outScaleDirectingTime;
    // Earlier tweens on the root are switched off before the new one begins, or two would set the
    // scale at once.
    part->StopTweens();
    if (engine::GameObject* root = part->rootObject())
        engine::TweenScale::Begin(*root, time, part->rootObjectOriginScale())->method =
            part->gachaTweenDirectingData().outScaleEaseType;
    co_await engine::WaitSeconds(time);
    if (endAction) endAction();
}

// --- popup --------------------------------------------------------------------

GachaOpenPopup* GlobalGachaOpenPopup::OpenPopup() { return dynamic_cast<GachaOpenPopup*>(instance().OpenPopupBase()); }

GachaOpenPopup* GlobalGachaOpenPopup::GetCurrentOpenPopup() {
    // Null means either that no popup is open or that the open one is of another type.
    return instance().IsPopupOpen() ? dynamic_cast<GachaOpenPopup*>(instance().currentPopup()) : nullptr;
}

// Builds the popup from its prefab and initializes it before handing it out. A prefab that cannot
// be created or lacks the component is logged and gives null.
GlobalPopupBase* GlobalGachaOpenPopup::CreateOpenPopup() {
    engine::GameObject* object = ResourceLoader::CreatePrefab(GACHA_OPEN_POPUP_PREFAB_PATH, uiParentObject(), true);
    auto* popup = object ? object->GetComponent<GachaOpenPopup>() : nullptr;
    if (!popup) {
        Debug::LogError("[GlobalGachaOpenPopup] CreateOpenPopup, GachaOpenPopup is not created.");
        return nullptr;
    }
    popup->Initialize();
    return popup;
}

// Finds the popup's parts, hides those that belong to later steps and creates the character and
// the result view under their parents. It takes effect once, so click handlers and prefabs are not
// added a second time.
void GachaOpenPopup::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    GlobalPopupBase::Initialize();
    SetLayerComponent* layer = gameObject().GetComponent<SetLayerComponent>();
    // The prefab may come without the layer component, so one is added before its layer is set.
    if (!layer) layer = gameObject().AddComponent<SetLayerComponent>();
    layer->SetLayer(kPopupLayer);
    auto part = [this](Parts p) { return PartOf<engine::GameObject>(_parts, static_cast<int>(p)); };
    // Drags on the background reach OnDragStart, OnDrag and OnDragEnd through this added
    // component.
    if (engine::GameObject* background = part(Parts::kBackground))
        background->AddComponent<GachaSwipeArea>(engine::Ref<GachaOpenPopup>(this));
    _gachaDirectingPrefabParent = part(Parts::kGachaDirectingPrefabParent);
    _gachaOpenResultParent = part(Parts::kGachaOpenResultParent);
    _dragGuideObject = part(Parts::kDragGuide);
    _touchGuideObject = part(Parts::kTouchGuide);
    grantview::Show(_dragGuideObject, false);
    grantview::Show(_touchGuideObject, false);
    if (engine::GameObject* skip = part(Parts::kSkipButton)) _skipButton = skip->GetComponentInChildren<engine::UIButton>(true);
    if (_skipButton) {
        _skipButton->gameObject().SetActive(false);
        _skipButton->onClick.Add([self = engine::Ref<GachaOpenPopup>(this)] {
            if (self) self->SkipButtonClick();
        });
    }
    _bottomRightButtonParent = FindShopPart<engine::GameObject>(part(Parts::kBottomRightParent), 1);
    grantview::Show(_bottomRightButtonParent, false);
    _reBuyButton = FindShopPart<engine::UIButton>(_bottomRightButtonParent, BottomRightButtons::kReBuyButton);
    _okButton = FindShopPart<engine::UIButton>(_bottomRightButtonParent, BottomRightButtons::kOkButton);
    if (_reBuyButton) {
        _reBuyButton->onClick.Add([self = engine::Ref<GachaOpenPopup>(this)] {
            if (self) self->ReBuyButtonClick();
        });
        _reBuyShopWealthUIComponent = _reBuyButton->gameObject().GetComponent<ShopWealthUIComponent>();
        _reBuyBackgroundSprite = FindShopPart<engine::UISprite>(&_reBuyButton->gameObject(), BuyButtonParts::kBackgroundSprite);
    }
    if (_okButton)
        _okButton->onClick.Add([self = engine::Ref<GachaOpenPopup>(this)] {
            if (self) self->OkButtonClick();
        });
    _gachaDirectingPrefabParentTransform = FindShopPart<engine::GameObject>(_gachaDirectingPrefabParent, 1);
    if (engine::GameObject* character =
            ResourceLoader::CreatePrefab(GACHA_ZANTIMER_PATH, _gachaDirectingPrefabParentTransform, true)) {
        if (auto* directing = ComponentUnder<DirectingController>(character))
            directing->SetLayerAllRenderer(engine::Engine::Current().layers().NameToLayer(kPopupLayer));
        _gachaAnimationEventController = character->GetComponentInChildren<GachaAnimationEventController>(true);
        // The character's animation events come back through this action and drive the flow, so
        // the popup needs no timing of its own for the character.
        if (GachaAnimationEventController* controller = _gachaAnimationEventController.get())
            controller->Initialize([self = engine::Ref<GachaOpenPopup>(this)](auto type) {
                if (self) self->GachaAnimationEventControllerAction(type);
            });
    }
    if (engine::GameObject* result = ResourceLoader::CreatePrefab(GACHA_OPEN_RESULT_PREFAB_PATH, _gachaOpenResultParent, true)) {
        _gachaOpenResult = result->GetComponent<GachaOpenResult>();
        if (GachaOpenResult* r = _gachaOpenResult.get())
            r->Initialize(
                [self = engine::Ref<GachaOpenPopup>(this)] {
                    if (self) self->GachaOpenResultSetupFinish();
                },
                [self = engine::Ref<GachaOpenPopup>(this)] {
                    if (self) self->GachaOpenResultEnd();
                });
    }
}

void GachaOpenPopup::OpenPopup() {
    GlobalPopupBase::OpenPopup();
    if (BGMController* bgm = BGMController::instance()) {
        // The name is read before the draw's own track starts, since afterwards it would be that
        // track's name and closing could not bring the old one back.
        _previousPlayBGMName = bgm->currentPlayingBGM();
        bgm->SetBGM(std::string(BGMController::GACHA), true, kBgmTransitionSeconds, true);
    }
    // The back button stays locked for as long as the popup is open; ClosePopup lifts the lock and
    // also undoes the event camera setting.
    if (BackButton* back = BackButton::instance()) back->SetLock(true);
    grantview::SetEventCamera(true);
}

void GachaOpenPopup::ClosePopup() {
    grantview::SetEventCamera(false);
    if (BackButton* back = BackButton::instance()) back->SetLock(false);
    // Opened in silence there is nothing to play again: an empty name would
    // leave the draw's track playing under no name.
    if (BGMController* bgm = BGMController::instance(); bgm && !_previousPlayBGMName.empty())
        bgm->SetBGM(_previousPlayBGMName, true, kBgmTransitionSeconds, true);
    GlobalPopupBase::ClosePopup();
}

// Prepares a draw: sets up the button for buying again, turns the products into ordered entries
// and starts the character's animation. It may be called again on the open popup for the next
// draw, so all state of the previous one is reset here.
void GachaOpenPopup::SetInfo(int shopItemPackTableNo, const std::vector<ProductData>& productDataList) {
    _purchaseShopItemPackTableData = TableShopItemPack::GetData(shopItemPackTableNo);
    _isRePurchaseAble = false;
    if (const TableShopItemPackData* row = _purchaseShopItemPackTableData) {
        // Buying again stays ruled out when there is no table row, when its wealth type is NONE,
        // or when the player has too little of that wealth.
        if (row->wealthType() != WealthType::NONE)
            _isRePurchaseAble = KROVUtil::IsWealthEnough(row->wealthType(), static_cast<uint64_t>(row->wealthValue()));
        if (_reBuyShopWealthUIComponent) _reBuyShopWealthUIComponent->SetData(row);
        // The first count decides the button's look: 11 gives the multi colours, 1 the single
        // ones. The lists are tested for content first because front() on an empty list is
        // undefined.
        const bool isMulti = !row->shopItemLinkList().empty() && !row->shopItemCountList().empty() &&
                             row->shopItemCountList().front() > 1;
        if (_reBuyShopWealthUIComponent && _reBuyShopWealthUIComponent->wealthValueLabel())
            _reBuyShopWealthUIComponent->wealthValueLabel()->effectColor = (isMulti ? QVConst::GACHA_MULTI_WEALTH_COLOR : QVConst::GACHA_ONE_WEALTH_COLOR).ToColor();
        grantview::SetSprite(_reBuyBackgroundSprite, std::string(isMulti ? QVConst::GACHA_MULTI_BUTTON_SPRITE
                                                                         : QVConst::GACHA_ONE_BUTTON_SPRITE));
    }
    // Set directly and not through ChangeFlow, which refuses to go back and would leave a second
    // draw stuck in the closing step of the first.
    _currentGachaDirectingFlow = GachaDirectingFlow::kSetup;
    _packDirectionDataCardTableNoList.clear();
    _sortedPackDirectionDataList.clear();
    _maxSpecialRarityType = SpecialRarityType::NONE;
    for (size_t i = 0; i < productDataList.size(); ++i) {
        const ProductData& product = productDataList[i];
        // Picks the products that become tiles: a Special or CastleGuardian product needs a gain
        // above 0, while CostumeCoin also counts with a gain of 0. All others are left out, but
        // they still use up a position.
        const bool taken = ((product.wealthType() == WealthType::Special || product.wealthType() == WealthType::CastleGuardian) &&
                            product.deltaQuantity() > 0) ||
                           (product.wealthType() == WealthType::CostumeCoin && product.deltaQuantity() >= 0);
        if (!taken) continue;
        auto data = PackDirectionData::ConvertToData(ProductData::GetKeyValue(product), product);
        int key = static_cast<int>(i);
        if (const CardData* card = data->cardData().get(); card && card->cardTableData()) {
            const TableCardData* row = card->cardTableData();
            // A card is a duplicate if its table number was met earlier in this same call; an
            // entry without a direction does not count as one.
            const bool isDuplicate =
                data->directionType() != DirectionType::NONE &&
                std::find(_packDirectionDataCardTableNoList.begin(), _packDirectionDataCardTableNoList.end(), row->no()) !=
                    _packDirectionDataCardTableNoList.end();
            key = isDuplicate ? 100 : 0;
            // Added after the duplicate test, or each card would find itself in the list.
            _packDirectionDataCardTableNoList.push_back(row->no());
            const int rarity = static_cast<int>(row->specialRarityType());
            // The rarity goes into the key when a card beats the highest so far or is a duplicate.
            // With rarity number 2, a first such card at position 3 gets 0 + 2000 + 3 = 2003, a
            // duplicate of it at position 5 gets 100 + 2000 + 5 = 2105, and another new card of
            // that rarity at position 4 gets just 4.
            if (row->specialRarityType() > _maxSpecialRarityType) {
                _maxSpecialRarityType = row->specialRarityType();
                key += rarity * 1000;
            } else if (isDuplicate) {
                key += rarity * 1000;
            }
            // The position keeps the keys apart. That works for positions below 100, since the
            // other parts of the key are multiples of 100; two equal keys would make the later
            // entry replace the earlier.
            key += static_cast<int>(i);
        }
        _sortedPackDirectionDataList[key] = std::move(data);
    }
    // Applied at once so that the closing buttons of the previous draw vanish before the character
    // appears.
    ApplyFlow();
    // The character's parent was hidden at the end of the last animation, so it is shown again
    // before the controller starts playing. The controller comes after the loop because it needs
    // the highest rarity of the whole draw.
    grantview::Show(_gachaDirectingPrefabParent, true);
    if (GachaAnimationEventController* controller = _gachaAnimationEventController.get())
        controller->SetData(_maxSpecialRarityType);
    grantview::Show(_dragGuideObject, false);
    grantview::Show(_gachaOpenResultParent, false);
}

// Moves the flow forward; a step that lies behind the present one is ignored, so a late animation
// event cannot take the popup back. The present step may be given again and is simply applied
// anew.
void GachaOpenPopup::ChangeFlow(GachaDirectingFlow flow) {
    if (flow < _currentGachaDirectingFlow) return;
    // The wait counts from nothing: neither a drag begun before it nor the
    // swipe of an earlier draw in this popup may open this one.
    if (flow == GachaDirectingFlow::kWaitUserInteraction && flow != _currentGachaDirectingFlow) _dragDelta = {};
    _currentGachaDirectingFlow = flow;
    ApplyFlow();
}

// Sets the buttons from the flow alone, so it can be called at any time. The drag guide is touched
// in two steps and otherwise left as it is.
void GachaOpenPopup::ApplyFlow() {
    const auto flow = _currentGachaDirectingFlow;
    // The skip needs more than one entry: a single tile is opened by one tap anyway.
    grantview::Show(_skipButton, flow == GachaDirectingFlow::kProcessCardDirecting && _sortedPackDirectionDataList.size() > 1);
    grantview::Show(_bottomRightButtonParent, flow == GachaDirectingFlow::kEnd);
    grantview::Show(_reBuyButton, flow == GachaDirectingFlow::kEnd && _isRePurchaseAble);
    grantview::Show(_okButton, flow == GachaDirectingFlow::kEnd);
    if (flow == GachaDirectingFlow::kWaitUserInteraction) grantview::Show(_dragGuideObject, true);
    if (flow == GachaDirectingFlow::kWaitCardDirecting) grantview::Show(_dragGuideObject, false);
}

void GachaOpenPopup::GachaOpenResultSetupFinish() { ChangeFlow(GachaDirectingFlow::kProcessCardDirecting); }

void GachaOpenPopup::GachaOpenResultEnd() { ChangeFlow(GachaDirectingFlow::kEnd); }

// Turns the character's events into steps of the draw. The result view is filled at the event that
// starts the cards, which can come before the character's animation has ended, so the two may
// overlap.
void GachaOpenPopup::GachaAnimationEventControllerAction(GachaAnimationEventController::AnimationEventType type) {
    using Event = GachaAnimationEventController::AnimationEventType;
    switch (type) {
        case Event::kWaitInteraction: ChangeFlow(GachaDirectingFlow::kWaitUserInteraction); break;
        case Event::kStartCardDirecting:
            ChangeFlow(GachaDirectingFlow::kStartCardDirecting);
            // The parent is shown before SetData, which starts a routine on the result view below
            // it; that view stops its routines when it is disabled.
            grantview::Show(_gachaOpenResultParent, true);
            if (GachaOpenResult* result = _gachaOpenResult.get()) {
                std::vector<std::shared_ptr<PackDirectionData>> sorted;
                // The entries go over in the order of their keys, so this loop fixes which tile
                // each one gets.
                for (auto& [key, data] : _sortedPackDirectionDataList) sorted.push_back(data);
                result->SetData(sorted);
            }
            break;
        // Hides the character and leaves the flow alone; the next SetInfo shows it again.
        case Event::kAnimationEnd: grantview::Show(_gachaDirectingPrefabParent, false); break;
    }
}

// Passes the same pack on to the buy action and leaves the popup open. Nothing happens without a
// table row or an action.
void GachaOpenPopup::ReBuyButtonClick() {
    const TableShopItemPackData* row = _purchaseShopItemPackTableData;
    if (!row || !_buyButtonAction) return;
    _buyButtonAction(ShopBuyItemData(row->no(), row->packageNameText(), row->wealthType(), row->wealthValue()), false);
}

void GachaOpenPopup::SkipButtonClick() {
    if (_currentGachaDirectingFlow != GachaDirectingFlow::kProcessCardDirecting) return;
    GachaOpenResult* result = _gachaOpenResult.get();
    // The button is hidden just when the skip was taken up. While a special card's popup holds the
    // lock the skip is refused, and the button stays for another try.
    if (result && result->OpenAllGachaResultListItem()) grantview::Show(_skipButton, false);
}

// The swipe counts only while the character waits for it: a drag begun
// earlier keeps nothing of what it moved before the wait.
void GachaOpenPopup::OnDragStart() {
    if (_currentGachaDirectingFlow != GachaDirectingFlow::kWaitUserInteraction) return;
    _dragDelta = {};
}

void GachaOpenPopup::OnDrag(engine::Vec2 delta) {
    if (_currentGachaDirectingFlow != GachaDirectingFlow::kWaitUserInteraction) return;
    // Movements add up with their sign, so a drag of 80 to the right and 30 back counts as 50.
    _dragDelta.x += delta.x;
    _dragDelta.y += delta.y;
}

void GachaOpenPopup::OnDragEnd() {
    if (_currentGachaDirectingFlow != GachaDirectingFlow::kWaitUserInteraction) return;
    // Just the sum along x is compared, and it must exceed the threshold, so a drag to the left or
    // straight up does not open the draw. After too short a swipe the flow stays in the wait, and
    // the next drag starts again from zero.
    if (_dragDelta.x <= kSwipeThreshold) return;
    if (GachaAnimationEventController* controller = _gachaAnimationEventController.get()) controller->UserInteraction();
    // Leaving the wait step makes the three drag functions ignore further drags and takes the drag
    // guide away.
    ChangeFlow(GachaDirectingFlow::kWaitCardDirecting);
}

}  // namespace krov
