#pragma once

#include <string>
#include <vector>

namespace krov {

// One link from a lower area to a higher one, as the start found it.
struct LinkState {
    std::string name;
    bool required = true;
    bool installed = false;
};

// Every link the areas declare, in a fixed order, after InstallServices.
std::vector<LinkState> InstalledLinks();
// The names of the required links left empty; none when the start may go on.
std::vector<std::string> MissingRequiredLinks();
// Logs each required link left empty by name; false when there is one.
bool CheckRequiredLinks();

}  // namespace krov
