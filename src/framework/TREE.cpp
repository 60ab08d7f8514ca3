#include "framework/TREE.h"

#include <string_view>

#include "engine/Engine.h"
#include "framework/NumberText.h"

namespace krov {

bool TREE::TryGetPartNumber(const std::string& name, int& number) {
    const size_t underscore = name.find('_');
    return underscore != std::string::npos && TryParseInt32(std::string_view(name).substr(0, underscore), number);
}

bool TREE::RemoveAllChildObject(engine::GameObject* parent) {
    if (!parent) return false;
    for (engine::GameObject* child : parent->children()) engine::Engine::Current().Destroy(child);
    return true;
}

}  // namespace krov
