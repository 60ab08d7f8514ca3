/*
 * Finds numbered child objects and turns colour text from tables into engine colours.
 */
#include "events/EventWidgetParts.h"

#include <cctype>

#include "framework/TREE.h"

namespace krov {

engine::GameObject* NumberedChild(const engine::GameObject* parent, int no) {
    const auto children = TREE::GetChildList<engine::GameObject>(parent);
    auto it = children.find(no);
    return it == children.end() ? nullptr : it->second;
}

std::optional<engine::Color> ParseHtmlColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // "#FF8000" gives red 1, green 128/255, blue 0 and alpha 1. The digit check above has to come
    // first, because stoi throws on text without digits.
    auto channel = [&](size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.f; };
    return engine::Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.f};
}

}  // namespace krov
