#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/ui/Pointer.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class UILabel;
class UITweener;
class UIWidget;
}  // namespace engine

namespace krov {

class CardData;
class CardInfoGauge;
class CardSlotData;
class InGameCard;

// The card slot of card lists and decks: a card face with its level and
// quantity gauge, a group of numbered buttons, a disabled overlay, an
// unlock-condition label and a not-found marker. It also carries its share
// of deck editing by drag and drop: press and drop callbacks, the search for
// the other card item under the pointer, and the wobble while editing.
class CardInfoItem : public SlotItemBase, public engine::PointerHandler {
public:
    enum class Parts : int {
        kSummonCardParent = 1,
        kSummonCardProfileParent = 2,
        kCardLevelLabel = 3,
        kCardInfoGaugeParent = 4,
        kButtons = 10,
        kDisable = 20,
        kUnlockSeasonLabel = 21,
        kNotFound = 22,
    };
    static constexpr std::string_view DRAG_LAYER_TAG = "DeckCardInfo";

    using DropAction = std::function<void(engine::GameObject* dragObject, engine::GameObject* dropTarget)>;
    using PressAction = std::function<void(bool isPress)>;
    // The objects under the pointer, in the order the ray meets them.
    using PointerHitSource = std::function<std::vector<engine::RaycastHit>()>;

    virtual void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData, int slotIndex);
    virtual void SetUI();

    void SetDisplayLevel(bool display);
    void SetCardInfoGaugeParentActive(bool isActive);
    void SetDisableObjectActive(bool isActive);
    void SetButtonsParentActive(bool isActive);
    void SetAllButtonsActive(bool isActive);
    void SetUnlockCardInfo(const std::string& labelText, bool isUnlockable);
    void SetUnlockLabelAndNotFoundObjectActive(bool isActive);
    void SetProfileMode(bool isProfilePopup);
    void SetCardScale(float value);
    void SetAppearDirectionActive(bool isTweenersActive);
    void SetDeckSettingDirection(bool isActive);
    static void SetTweenersEnable(const std::vector<engine::Ref<engine::UITweener>>& tweeners, bool isEnable);
    void SetDropAction(DropAction action) { _dropAction = std::move(action); }
    void SetPressAction(PressAction action) { _pressAction = std::move(action); }

    // The other card item under the pointer, or none.
    CardInfoItem* UpdatePressed() const;
    // The first hit that is a tagged card item other than this one.
    CardInfoItem* FindOtherCardItem(const std::vector<engine::RaycastHit>& hits) const;
    // Where the pointer is, in screen pixels: the first touch, else the press
    // the UI events hold; none between presses.
    static std::optional<engine::Vec2> PointerPosition();
    // Replaces the pointer ray of the UI camera (tests, other input paths).
    static void SetPointerHitSource(PointerHitSource source);

    void OnDrop(engine::GameObject* dragObject);
    void OnPress(bool isPress);
    void OnPointerPress(bool pressed) override { OnPress(pressed); }
    void OnPointerDrop(engine::GameObject& dragged) override { OnDrop(&dragged); }

    // The slot item selected last when it is a card item.
    static CardInfoItem* current();
    engine::GameObject* summonCardParent() const;
    InGameCard* summonCard() const { return _summonCard.get(); }
    engine::GameObject* buttonsParent() const { return _buttonsParent.get(); }
    CardInfoGauge* cardInfoGauge() const { return _cardInfoGauge.get(); }
    const std::map<int, engine::GameObject*>& buttons() const { return _buttons; }
    engine::Vec3 cardOriginScale() const { return _cardOriginScale; }
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    const std::shared_ptr<CardSlotData>& cardSlotData() const { return _cardSlotData; }
    int slotIndex() const { return _slotIndex; }
    engine::UILabel* cardLevelLabel() const { return _cardLevelLabel.get(); }
    engine::GameObject* cardInfoGaugeParent() const { return _cardInfoGaugeParent.get(); }
    engine::GameObject* disableObject() const { return _disableObject.get(); }
    engine::UILabel* unlockConditionLabel() const { return _unlockConditionLabel.get(); }
    engine::GameObject* notFoundObject() const { return _notFoundObject.get(); }

protected:
    void OnInitialize() override;

    int _nextLevelUpgradeCost = 0;
    int _nextLevelExp = 0;
    bool _isUnlockConfitionSatified = false;

private:
    engine::Ref<engine::UIWidget> _deckInfoItemWidget;
    std::vector<engine::Ref<engine::UITweener>> _deckInfoItemSettingTweener;
    engine::Ref<engine::GameObject> _summonCardParent;
    engine::Ref<engine::GameObject> _summonCardProfileParent;
    engine::Ref<engine::UILabel> _cardLevelLabel;
    engine::Ref<engine::GameObject> _cardInfoGaugeParent;
    engine::Ref<engine::GameObject> _buttonsParent;
    std::map<int, engine::GameObject*> _buttons;
    engine::Ref<engine::GameObject> _disableObject;
    engine::Ref<engine::UILabel> _unlockConditionLabel;
    engine::Ref<engine::GameObject> _notFoundObject;
    engine::Ref<InGameCard> _summonCard;
    engine::Ref<CardInfoGauge> _cardInfoGauge;
    engine::Vec3 _cardOriginScale = engine::Vec3::One();
    bool _isProfileMode = false;
    std::shared_ptr<CardData> _cardData;
    std::shared_ptr<CardSlotData> _cardSlotData;
    int _slotIndex = 0;
    DropAction _dropAction;
    PressAction _pressAction;
};

}  // namespace krov
