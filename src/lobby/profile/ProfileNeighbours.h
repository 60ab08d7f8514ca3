#pragma once

#include <functional>

#include "engine/Link.h"
#include "framework/OrderedMap.h"

namespace engine {
class GameObject;
}

namespace krov {

enum class LogoType : int;

// What the profile's user page asks of the areas above the lobby: the
// kingdom's emblem widget, the emoticon choice and the placement setting.
// Required.
class ProfileNeighbours : public engine::RequiredLink<ProfileNeighbours, "ProfileNeighbours"> {
public:
    using MarkTableNoDictionary = OrderedMap<LogoType, int>;

    // The mark item under `markParent` in its no-kingdom look, then, for a
    // map, the emblem it describes.
    virtual void ShowKingdomMark(engine::GameObject& markParent, const MarkTableNoDictionary* marks) = 0;
    // The emoticon choice on top; `endAction` runs after each choice is saved.
    virtual void OpenEmoticonChoice(std::function<void()> endAction) = 0;
    // The placement setting on top; `onSaved` runs after each save.
    virtual void OpenPlacementSetting(std::function<void()> onSaved) = 0;
};

}  // namespace krov
