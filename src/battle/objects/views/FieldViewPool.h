#pragma once

#include <string>

#include "engine/Link.h"

namespace engine {
class GameObject;
}

namespace krov {

class StatusEffectDirecting;

// What the object views take from the battle scene's object pools, which
// sit with the battle managers.
class FieldViewPool : public engine::RequiredLink<FieldViewPool, "FieldViewPool"> {
public:
    virtual engine::GameObject* GetIngameEffectObject(const std::string& key, const std::string& path,
                                                      engine::GameObject* parent, bool isBundle) = 0;
    // A free directing of the key, attached under parent; none when it cannot be made.
    virtual StatusEffectDirecting* GetIngameStatusEffectObjectList(const std::string& key, const std::string& path,
                                                                   engine::GameObject* parent) = 0;
};

}  // namespace krov
