#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace engine

namespace krov {

class CardData;
class CardSlotData;

// A tint fixed in the code, none of whose parts is zero or NaN. Such a float
// equals another exactly when their bits are the same (only zero has two
// encodings, and NaN equals nothing), so a card that already shows the tint
// is told by comparing two words.
class FixedTint {
public:
    consteval FixedTint(float r, float g, float b, float a) : _color{r, g, b, a} {
        for (const float part : {r, g, b, a})
            if (part == 0 || part != part) throw "a fixed tint has no part that is zero or NaN";
    }
    constexpr engine::Color color() const { return _color; }
    // Read from where the colour is kept, word by word, with no copy of it.
    bool IsBitForBit(const engine::Color& color) const {
        constexpr size_t kHalf = sizeof(engine::Color) / 2;
        uint64_t low, high;
        std::memcpy(&low, &color, kHalf);
        std::memcpy(&high, reinterpret_cast<const char*>(&color) + kHalf, kHalf);
        const Words words = WordsOf(_color);
        return low == words[0] && high == words[1];
    }

private:
    using Words = std::array<uint64_t, 2>;
    static constexpr Words WordsOf(engine::Color color) { return std::bit_cast<Words>(color); }

    engine::Color _color;
};

// The face of one card: art, cost, name, unit-type icon, rarity frame and
// the small states its users drive (tint, opacity, progress, bounce).
// The card records belong to the caller.
class InGameCard : public engine::Component {
public:
    enum class Parts {
        Background = 0,
        CardFrame = 1,
        Illust = 2,
        CostBG = 3,
        Cost = 4,
        UnitType = 5,
        LegendEffect = 6,
        SubIllust = 7,
        SubSlotLock = 8,
        UnitName = 11,
        CantTouch = 12,
        ProgressParent = 100,
    };
    enum class ProgressParts { kSprite = 1 };

    void OnInitialize();
    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                 std::function<void()> action);
    void SetDataForTableNo(uint64_t unitNo, int tableNo, int level, std::function<void()> action);
    void SetCardDataAndUI(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData);
    void ResetCardData() { _cardData.reset(); }
    void SetUI();
    void ButtonClick();
    void SetButtonActive(bool active);
    void SetActiveFrame(bool active);
    void SetCostActive(bool active);
    void SetUnitTypeActive(bool active);
    void ActivateCantTouchObject(bool active);
    // The hand tints its cards every frame: a colour already set costs a comparison.
    void SetColor(engine::Color color) {
        if (!_currentSettingColor || *_currentSettingColor != color) ApplyColor(color);
    }
    // The same as SetColor(tint.color()), in fewer instructions.
    void SetColor(FixedTint tint) {
        if (!_currentSettingColor || !tint.IsBitForBit(*_currentSettingColor)) ApplyColor(tint.color());
    }
    void SetOpacity(float opacity);
    // Asked every frame for each card: an answer already in place costs no walk up the tree. A part
    // hidden under a hidden card is left as it is, as the tree walk would leave it.
    void SetProgressParentActive(bool active) {
        if (!_progressParent) return;
        if (active ? !_progressParent->activeSelf() : _progressParent->activeSelf() && _progressParent->activeInHierarchy())
            _progressParent->SetActive(active);
    }
    void SetProgressValue(float value);
    void SetBounceScaleDirection();

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    const std::shared_ptr<CardSlotData>& cardSlotData() const { return _cardSlotData; }
    engine::UISprite* background() const { return _background; }
    engine::UISprite* cardFrame() const { return _cardFrame; }
    engine::UITexture* illustImage() const { return _illustImage; }
    engine::UISprite* costBG() const { return _costBG; }
    engine::UILabel* costLabel() const { return _costLabel; }
    engine::UISprite* unitType() const { return _unitType; }

protected:
    void Awake() override { OnInitialize(); }

private:
    template <class T>
    T* RequiredPart(Parts part) const;
    void InitializeIfNeeded() {
        if (!_isInitialize) OnInitialize();
    }
    void SetSubData();
    void ApplyColor(engine::Color color);

    std::shared_ptr<CardData> _cardData;
    std::shared_ptr<CardSlotData> _cardSlotData;
    engine::UIButton* _button = nullptr;
    std::function<void()> _buttonAction;
    engine::BoxCollider* _collider = nullptr;
    engine::UIWidget* _parentUIWidget = nullptr;
    engine::UISprite* _background = nullptr;
    engine::UISprite* _cardFrame = nullptr;
    engine::UITexture* _illustImage = nullptr;
    engine::UITexture* _subIllustImage = nullptr;
    engine::GameObject* _subSlotLock = nullptr;
    engine::UISprite* _costBG = nullptr;
    engine::UILabel* _costLabel = nullptr;
    engine::UISprite* _unitType = nullptr;
    engine::UILabel* _unitName = nullptr;
    engine::GameObject* _cantTouch = nullptr;
    engine::GameObject* _progressParent = nullptr;
    engine::UISprite* _progressSprite = nullptr;
    engine::GameObject* _legendEffect = nullptr;
    bool _isInitialize = false;
    std::map<int, engine::GameObject*> _parts;
    std::vector<engine::UIWidget*> _widgetList;
    std::optional<engine::Color> _currentSettingColor;
    engine::PunchKeeper _bounce;
};

}  // namespace krov
