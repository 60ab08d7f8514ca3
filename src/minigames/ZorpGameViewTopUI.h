/*
 * Declares a component that shows two currency bars and an info bubble, and keeps the callbacks
 * its owner sets. The back button and the coin add button each have a stored callback; the candy
 * add button has no such setter. StartDirection takes a currency, a quantity and an end action,
 * and WealthDirection is the routine declared for the flight itself. Widgets are held as raw
 * pointers that start out null, and the accessors hand them out as they are.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UIAnchor;
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

enum class WealthType : int;

class GainWealthUIDirectingPoolComponent;
class ZorpGameViewMenuButton;

// The mini-game view's own top bar: the coin bar, the gold bar (named the
// candy bar), an info bubble and the back button.
class ZorpGameViewTopUI : public engine::Component {
public:
    static constexpr const char* DIRECTING_OBJECT_NAME = "ZorpGameUIGainWealthUIDirectingObject";
    static constexpr int DEFAULT_CREATE_UI_DIRECTING_OBJECT = 50;
    static constexpr int DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT = 3;
    static constexpr int COIN_INFO_UI_STRING = 1326;
    static constexpr int CANDY_INFO_UI_STRING = 13;
    static constexpr int SHOP_CATEGORY_CANDY = 5;
    // The number 1 is CoinParent here, Quantity in WealthParts and Label in DescriptionParts, so a
    // part number means something only together with its enum.
    enum class Parts : int { CoinParent = 1, CandyParent = 2, Description = 3, BackButton = 4, DirectionObjectPoolParent = 100 };
    enum class WealthParts : int { Quantity = 1, AddButton = 2, InfoButton = 3 };
    enum class DescriptionParts : int { Label = 1 };

    // Flying icons for a quantity: the quantity up to 50, else the whole part of sqrt(quantity x 0.25).
    static int WealthDirectionObjectCount(uint64_t quantity);

    void Initialize();
    void RefreshUI();
    void RefreshCoinUI();
    void RefreshCandyUI();
    // Holds one callback: a second call replaces the first, and an empty function clears it.
    void SetOnBackButtonClick(std::function<void()> action) { _onBackButtonClickAction = std::move(action); }
    void SetOnCoinAddButtonClick(std::function<void()> action) { _onCoinAddButtonClickAction = std::move(action); }
    void OpenDescription(engine::GameObject* target, const std::string& message);
    void CloseDescription();
    void StartDirection(WealthType wealthType, uint64_t quantity, float durationTime, engine::Vec3 startPosition,
                        std::function<void()> directingEndAction);
    void SetActiveWealthUI(bool) {}
    void OnBackButtonClick();
    void OnCoinAddButtonClick();
    void OnCandyAddButtonClick();
    void OnCoinInfoButtonClick();
    void OnCandyInfoButtonClick();

    engine::UILabel* coinQuantity() const { return _coin.quantity; }
    engine::UILabel* candyQuantity() const { return _candy.quantity; }
    engine::GameObject* descriptionParent() const { return _descriptionParent; }
    engine::UILabel* descriptionLabel() const { return _descriptionLabel; }

private:
    // Both currencies share this shape, so BindBar and RefreshBar can be static and work on
    // whichever bar they are given.
    struct WealthBar {
        engine::GameObject* parent = nullptr;
        engine::UILabel* quantity = nullptr;
        engine::UIButton* addButton = nullptr;
        engine::UIButton* infoButton = nullptr;
        engine::UIAnchor* anchor = nullptr;
    };
    static WealthBar BindBar(engine::GameObject* parent);
    static void RefreshBar(const WealthBar& bar, WealthType wealthType);
    // Takes its arguments by value, so a suspended routine holds no reference to the caller's
    // variables.
    engine::Routine WealthDirection(WealthType wealthType, uint64_t quantity, float durationTime,
                                    engine::Vec3 startPosition, engine::Vec3 endPosition);

    WealthBar _coin, _candy;
    engine::GameObject* _descriptionParent = nullptr;
    engine::UILabel* _descriptionLabel = nullptr;
    ZorpGameViewMenuButton* _backButton = nullptr;
    GainWealthUIDirectingPoolComponent* _gainWealthUIDirectingPoolComponent = nullptr;
    std::function<void()> _onCoinAddButtonClickAction;
    std::function<void()> _onBackButtonClickAction;
    // One slot for the whole top bar, not one per started direction.
    std::function<void()> _onDirectingEnd;
    bool _isInitialized = false;
};

}  // namespace krov
