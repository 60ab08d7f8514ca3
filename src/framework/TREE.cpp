#include "framework/TREE.h"

#include <stdexcept>
#include <string_view>

#include "engine/Engine.h"
#include "framework/NumberText.h"

namespace krov {

bool TREE::TryGetPartNumber(const std::string& name, int& number) {
    const size_t underscore = name.find('_');
    return underscore != std::string::npos && TryParseInt32(std::string_view(name).substr(0, underscore), number);
}

void TREE::FailDuplicatePart(int number, const std::string& name) {
    throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(number) +
                                " ('" + name + "')");
}

bool TREE::RemoveAllChildObject(engine::GameObject* parent) {
    if (!parent) return false;
    for (engine::GameObject* child : parent->children()) engine::Engine::Current().Destroy(child);
    return true;
}

}  // namespace krov
