#include "tables/core/ReadLineTXT.h"

#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"

namespace krov {

std::optional<std::vector<std::string>> ReadLineTXT::LoadTxt(const std::string& fullPath) {
    auto asset = ResourceLoader::LoadResource<engine::TextAsset>(fullPath, false);
    if (!asset) {
        Debug::LogError("Cannot load text asset : " + fullPath);
        return std::nullopt;
    }
    std::vector<std::string> lines;
    const std::string& text = asset->text();
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace krov
