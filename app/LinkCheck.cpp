/*
 * Goes through the link registry for required links with nothing installed, logs each one by name
 * and turns the outcome into the process's exit code.
 */
#include "LinkCheck.h"

#include "ExitCodes.h"
#include "engine/Link.h"
#include "engine/Log.h"

namespace krov {

std::vector<std::string> MissingRequiredLinks() {
    std::vector<std::string> missing;
    for (const engine::RegisteredLink& link : engine::LinkRegistry::All())
        if (link.need == engine::LinkNeed::kRequired && !link.installed()) missing.emplace_back(link.name);
    return missing;
}

int CheckLinksAtStart() {
    const std::vector<std::string> missing = MissingRequiredLinks();
    if (missing.empty()) return kExitDone;
    // All missing names are logged before the return, so one failed start shows the whole list.
    for (const std::string& name : missing) engine::Log::Error("Required link missing: " + name);
    engine::Log::Error("KROV cannot start: a required link between the areas is missing");
    return kExitRunFailed;
}

}  // namespace krov
