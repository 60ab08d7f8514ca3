/*
 * Enters eight component types in the engine's global registry, each under a text equal to its
 * class name. The compiler checks the type but not the text, so a renamed class needs its text
 * changed by hand.
 */
#include "lobby/login/LoginComponents.h"

#include "engine/Layout.h"
#include "lobby/login/AgeSelectPopup.h"
#include "lobby/login/ChangeNamePopup.h"
#include "lobby/login/LogoView.h"
#include "lobby/login/LoginView.h"
#include "lobby/login/StartUpView.h"

namespace krov {

void RegisterLoginComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<LogoUIRoot>("LogoUIRoot");
    registry.Register<LogoView>("LogoView");
    registry.Register<LoginUIRoot>("LoginUIRoot");
    registry.Register<LoginView>("LoginView");
    registry.Register<StartUpUIRoot>("StartUpUIRoot");
    registry.Register<StartUpView>("StartUpView");
    registry.Register<AgeSelectPopup>("AgeSelectPopup");
    registry.Register<ChangeNamePopup>("ChangeNamePopup");
}

}  // namespace krov
