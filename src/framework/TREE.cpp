#include "framework/TREE.h"

#include <string_view>

#include "engine/Engine.h"
#include "framework/NumberText.h"

namespace krov {

namespace {
// Up to nine digits always fit an int.
constexpr size_t kShortDigits = 9;

// Part names start with a few plain digits ("3_UserHand"), read here at
// once; a prefix of another form (blanks, a sign, more digits) is the full
// reader's.
bool ReadShortDigits(std::string_view text, int& number) {
    if (text.empty() || text.size() > kShortDigits) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    number = value;
    return true;
}
}  // namespace

bool TREE::TryGetPartNumber(const std::string& name, int& number) {
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return false;
    const std::string_view prefix = std::string_view(name).substr(0, underscore);
    return ReadShortDigits(prefix, number) || TryParseInt32(prefix, number);
}

bool TREE::RemoveAllChildObject(engine::GameObject* parent) {
    if (!parent) return false;
    for (engine::GameObject* child : parent->children()) engine::Engine::Current().Destroy(child);
    return true;
}

}  // namespace krov
