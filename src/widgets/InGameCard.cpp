/*
 * Draws a card's face from its table row and the card records handed in by its user. OnInitialize
 * finds the numbered child parts once and caches them, and the setters then write to those
 * pointers, each tested for null because a template may lack a part. SetData stores the action and
 * passes the records on to SetUI, which redraws the face and calls SetSubData for the second
 * picture. Tint, opacity, progress and bounce are separate states that a redraw leaves alone. The
 * inline SetColor in the header calls ApplyColor only when the colour changes.
 */
#include "widgets/InGameCard.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/CardEnums.h"
#include "rules/SpriteNames.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"

namespace krov {

namespace {

constexpr engine::Vec3 kBounceAmount{0.15f, 0.15f, 0.15f};
constexpr float kBounceSeconds = 0.3f;

void SetObjectActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetWidgetActive(engine::Component* widget, bool active) {
    if (widget) widget->gameObject().SetActive(active);
}

std::string RarityWord(CardRarity rarity) {
    std::string word = EnumName(rarity);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word;
}

// Route and name are joined with nothing between them, so any separator has to be part of one of
// them.
std::shared_ptr<engine::Texture> LoadBundleTexture(const std::string& route, const std::string& name) {
    return ResourceLoader::LoadResource<engine::Texture>(route + name, true);
}

}  // namespace

// A missing part number and a part without the component T end the same way: an error is logged
// and null is returned, so initialization goes on with the remaining parts.
template <class T>
T* InGameCard::RequiredPart(Parts part) const {
    auto it = _parts.find(static_cast<int>(part));
    T* found = nullptr;
    if (it != _parts.end()) {
        // A GameObject is itself the answer. With if constexpr the GetComponent branch is not
        // instantiated for that type.
        if constexpr (std::is_same_v<T, engine::GameObject>)
            found = it->second;
        else
            found = it->second->GetComponent<T>();
    }
    if (!found)
        engine::Log::Error("[InGameCard] OnInitialize, part " + std::to_string(static_cast<int>(part)) +
                           " is missing on '" + gameObject().name() + "'");
    return found;
}

// Runs from Awake or from the first setter that needs the parts, whichever comes first. The flag
// turns later calls into no-ops, so the click handler is added once.
void InGameCard::OnInitialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _parentUIWidget = gameObject().GetComponent<engine::UIWidget>();
    _button = gameObject().GetComponent<engine::UIButton>();
    _collider = gameObject().GetComponent<engine::BoxCollider>();
    if (_button) {
        // The handler holds a Ref and tests it at each click, rather than relying on a bare this
        // pointer.
        engine::Ref<InGameCard> self(this);
        _button->onClick.Add([self] {
            if (self) self->ButtonClick();
        });
    }
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _background = RequiredPart<engine::UISprite>(Parts::Background);
    _cardFrame = RequiredPart<engine::UISprite>(Parts::CardFrame);
    _illustImage = RequiredPart<engine::UITexture>(Parts::Illust);
    _costBG = RequiredPart<engine::UISprite>(Parts::CostBG);
    _costLabel = RequiredPart<engine::UILabel>(Parts::Cost);
    _unitType = RequiredPart<engine::UISprite>(Parts::UnitType);
    _legendEffect = RequiredPart<engine::GameObject>(Parts::LegendEffect);
    _subIllustImage = RequiredPart<engine::UITexture>(Parts::SubIllust);
    _subSlotLock = RequiredPart<engine::GameObject>(Parts::SubSlotLock);
    _unitName = RequiredPart<engine::UILabel>(Parts::UnitName);
    SetObjectActive(_legendEffect, false);
    // CantTouch and ProgressParent are optional: they are looked up directly, so a template
    // without them logs no error.
    if (auto it = _parts.find(static_cast<int>(Parts::CantTouch)); it != _parts.end()) {
        _cantTouch = it->second;
        _cantTouch->SetActive(false);
    }
    if (auto it = _parts.find(static_cast<int>(Parts::ProgressParent)); it != _parts.end()) {
        _progressParent = it->second;
        // The progress parts have a map of their own, so kSprite = 1 does not clash with CardFrame
        // = 1 in _parts.
        auto progressParts = TREE::GetChildList<engine::UISprite>(_progressParent);
        if (auto sprite = progressParts.find(static_cast<int>(ProgressParts::kSprite)); sprite != progressParts.end())
            _progressSprite = sprite->second;
        _progressParent->SetActive(false);
    }
}

void InGameCard::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                         std::function<void()> action) {
    InitializeIfNeeded();
    _buttonAction = std::move(action);
    // A card without an action gets its collider switched off, and a later call with one switches
    // it on again. The test reads _buttonAction because action has already been moved from.
    if (_collider) _collider->SetEnabled(static_cast<bool>(_buttonAction));
    SetCardDataAndUI(std::move(cardData), std::move(cardSlotData));
}

// Builds a record from table number and level with the remaining numbers at zero. The null slot
// data makes SetSubData return early, so no second picture appears.
void InGameCard::SetDataForTableNo(uint64_t unitNo, int tableNo, int level, std::function<void()> action) {
    SetData(std::make_shared<CardData>(unitNo, tableNo, level, 0, 0, 0, 0, 0), nullptr, std::move(action));
}

// Replaces both records but keeps the current action and collider state.
void InGameCard::SetCardDataAndUI(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData) {
    _cardData = std::move(cardData);
    _cardSlotData = std::move(cardSlotData);
    SetUI();
}

// With no card data, or no table row for it, the face keeps what it showed before.
void InGameCard::SetUI() {
    InitializeIfNeeded();
    if (!_cardData) return;
    const TableCardData* row = _cardData->cardTableData();
    if (!row) {
        engine::Log::Error("[InGameCard] SetUI, no card row. tableNo= " + std::to_string(_cardData->tableNo()));
        return;
    }
    if (_illustImage) _illustImage->mainTexture = LoadBundleTexture(row->thumbnailResourceRoute(), row->thumbnailResourceName());
    const bool hasCost = row->summonCost() > 0;
    SetCostActive(hasCost);
    // A cost of 0 hides the label, yet the text is still written, so the previous card's number
    // does not linger in it.
    if (_costLabel) _costLabel->SetText(std::to_string(row->summonCost()));
    if (_unitName) _unitName->SetText(row->nameText());
    // SetSubData only ever turns the second picture on, so it is hidden first. Otherwise a reused
    // card would keep the one of its previous record.
    SetWidgetActive(_subIllustImage, false);
    SetObjectActive(_subSlotLock, false);

    // The frame kind comes from the origin row, the rarity word from the card's own row. Without
    // an origin row both sprites stay as they are.
    if (const TableCardData* origin = TableCard::GetData(_cardData->originTableNo())) {
        const std::string rarity = RarityWord(row->rarity());
        const std::string prefix(QVConst::CARD_FRAME_PREFIX);
        std::optional<std::string> frame;
        // For a Legend card, NONE gives prefix + "legend", Coravex appends its suffix to that, and
        // Fusion leaves the rarity out. A frame kind without a case leaves the optional empty and
        // both sprites unchanged.
        switch (origin->cardFrame()) {
            case CardFrameType::NONE: frame = prefix + rarity; break;
            case CardFrameType::Coravex: frame = prefix + rarity + std::string(QVConst::FRAME_CORAVEX); break;
            case CardFrameType::Fusion: frame = prefix + std::string(QVConst::FRAME_FUSION); break;
        }
        if (frame) {
            if (_background) _background->spriteName = prefix + rarity + "_bg";
            if (_cardFrame) _cardFrame->spriteName = *frame;
            if (origin->cardFrame() == CardFrameType::Coravex && origin->cardSlotSpecialLink() != -1) SetSubData();
        }
    }
    if (_unitType) _unitType->spriteName = KROVUtil::GetUnitTypeIconSpriteName(row->unitSummonType(), &row->unitLinkList());
    SetObjectActive(_legendEffect, row->rarity() == CardRarity::Legend);
}

// Each early return leaves the second picture hidden, as SetUI has just set it.
void InGameCard::SetSubData() {
    if (!_cardSlotData) return;
    std::shared_ptr<CardData> subCard = _cardSlotData->subCard();
    if (!subCard) return;
    const TableCardData* subOrigin = TableCard::GetData(subCard->originTableNo());
    if (!subOrigin || !_subIllustImage) return;
    _subIllustImage->gameObject().SetActive(true);
    _subIllustImage->mainTexture =
        LoadBundleTexture(subOrigin->thumbnailResourceRoute(), subOrigin->subThumbnailResourceName());
}

void InGameCard::ButtonClick() {
    // Calling an empty std::function would throw, so a click without an action is dropped here.
    if (_buttonAction) _buttonAction();
}

// Switches the button component only; the collider follows the action given to SetData.
void InGameCard::SetButtonActive(bool active) {
    InitializeIfNeeded();
    if (_button) _button->SetEnabled(active);
}

void InGameCard::SetActiveFrame(bool active) { SetWidgetActive(_background, active); }

void InGameCard::SetCostActive(bool active) {
    SetWidgetActive(_costBG, active);
    SetWidgetActive(_costLabel, active);
}

void InGameCard::SetUnitTypeActive(bool active) { SetWidgetActive(_unitType, active); }

void InGameCard::ActivateCantTouchObject(bool active) { SetObjectActive(_cantTouch, active); }

void InGameCard::ApplyColor(engine::Color color) {
    InitializeIfNeeded();
    // Read before the assignment below: afterwards the optional is always filled and the widget
    // list would never be built.
    const bool first = !_currentSettingColor;
    _currentSettingColor = color;
    if (first)
        for (const auto& [number, part] : _parts)
            if (auto* widget = part->GetComponent<engine::UIWidget>()) _widgetList.push_back(widget);
    for (engine::UIWidget* widget : _widgetList) widget->color = color;
}

// Fades through the widget on the card's own object, not through the tinted parts.
void InGameCard::SetOpacity(float opacity) {
    InitializeIfNeeded();
    if (_parentUIWidget) _parentUIWidget->SetAlpha(opacity);
}

void InGameCard::SetProgressValue(float value) {
    if (_progressSprite) _progressSprite->fillAmount = value;
}

void InGameCard::SetBounceScaleDirection() {
    _bounce.Punch(gameObject(), engine::TweenPunch::Target::Scale, kBounceAmount, kBounceSeconds);
}

}  // namespace krov
