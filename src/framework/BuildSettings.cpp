/*
 * Looks one key up in the configuration text asset and falls back to the caller's default.
 */
#include "framework/BuildSettings.h"

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/QVConfigHandler.h"

namespace krov {

// Asks for the asset and parses its whole text on every call, so a caller in a loop should hold
// the result.
std::string BuildSettings::Get(std::string_view key, std::string_view defaultValue) {
    auto asset = engine::Engine::Current().resources().Load<engine::TextAsset>(std::string(QVConfigHandler::CONFIG_NAME));
    if (!asset) return std::string(defaultValue);
    const auto dictionary = QVConfigHandler::ParseConfigText(asset->text());
    auto it = dictionary.find(std::string(key));
    return it == dictionary.end() || it->second.empty() ? std::string(defaultValue) : it->second;
}

}  // namespace krov
