#pragma once

#include <string>
#include <vector>

namespace krov {

// The names of the registered required links left empty, in name order;
// none when the start may go on.
std::vector<std::string> MissingRequiredLinks();
// The start's check of the links, after InstallServices: kExitDone, or
// kExitRunFailed with each required link left empty named in the log.
int CheckLinksAtStart();

}  // namespace krov
