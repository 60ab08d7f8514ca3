#pragma once

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// A battle result's gold reward: its widgets, found under the reward's part
// by their numbers, and how they end once the gold is counted.
struct GoldRewardWidgets {
    enum class Child : int { kQuantity = 1, kLimitCount = 2, kLimitMessage = 3, kHotTimeBuffIcon = 4 };

    GoldRewardWidgets() = default;
    explicit GoldRewardWidgets(const engine::GameObject* gold);
    // Over widgets a view already holds under its own names.
    GoldRewardWidgets(engine::UISprite* sprite, engine::UILabel* quantity, engine::UILabel* limitCount,
                      engine::UILabel* limitMessage, engine::GameObject* hotTimeBuffIcon)
        : sprite(sprite), quantity(quantity), limitCount(limitCount), limitMessage(limitMessage),
          hotTimeBuffIcon(hotTimeBuffIcon) {}
    // The gold with its daily count, or the full image and why none came.
    void ShowEndState(int gainGold) const;

    engine::UISprite* sprite = nullptr;
    engine::UILabel* quantity = nullptr;
    engine::UILabel* limitCount = nullptr;
    engine::UILabel* limitMessage = nullptr;
    engine::GameObject* hotTimeBuffIcon = nullptr;
};

}  // namespace krov
