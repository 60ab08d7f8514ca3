#pragma once

#include <functional>

#include "engine/Link.h"

namespace krov {

// What the profile's user page asks of the areas above the lobby: the
// emoticon choice and the placement setting. Required.
class ProfileNeighbours : public engine::RequiredLink<ProfileNeighbours, "ProfileNeighbours"> {
public:
    // The emoticon choice on top; `endAction` runs after each choice is saved.
    virtual void OpenEmoticonChoice(std::function<void()> endAction) = 0;
    // The placement setting on top; `onSaved` runs after each save.
    virtual void OpenPlacementSetting(std::function<void()> onSaved) = 0;
};

}  // namespace krov
