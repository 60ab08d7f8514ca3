#pragma once

namespace engine {
class GameObject;
}

namespace krov {

// The hit-point bar an object view drives; the battle interface provides
// the widget. Values are in hit-point units.
class InGameUIProgressBase {
public:
    virtual ~InGameUIProgressBase() = default;
    virtual void ActiveHpProgress() = 0;
    // Hides itself a little later.
    virtual void DeactiveHpProgress() = 0;
    // With isDirecting the bar shakes when a value changed.
    virtual void UpdateValue(int maxShieldHP, int shieldHP, int hp, bool isDirecting) = 0;
    // The bar's display object, which a warp shrinks and hides.
    virtual engine::GameObject* barObject() = 0;
};

}  // namespace krov
