/*
 * Ties the option popups and their list cells to string names in the global component registry, so
 * that they can be looked up by name; the strings have to match the names the layouts use.
 */
#include "lobby/options/OptionComponents.h"

#include "engine/Layout.h"
#include "lobby/options/GameOptionSettingPopup.h"
#include "lobby/options/SelectListPopups.h"

namespace krov {

void RegisterOptionComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<SoundSimpleInfo>("SoundSimpleInfo");
    registry.Register<LanguageSimpleInfo>("LanguageSimpleInfo");
    registry.Register<LocationSimpleInfo>("LocationSimpleInfo");
    registry.Register<SoundSelectPopup>("SoundSelectPopup");
    registry.Register<LanguageSelectPopup>("LanguageSelectPopup");
    registry.Register<LocationSelectPopup>("LocationSelectPopup");
    registry.Register<GameOptionSettingPopup>("GameOptionSettingPopup");
}

}  // namespace krov
