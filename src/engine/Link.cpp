/*
 * Keeps one process-wide list of links that grows through Add; All sorts a copy, so the list
 * itself stays in registration order.
 */
#include "engine/Link.h"

namespace engine {

namespace {

// Filled before main, read and emptied on the main thread only.
std::vector<RegisteredLink>& Links() {
    // Built on first call, so an Add run by another file's static initializer finds it ready.
    static std::vector<RegisteredLink> links;
    return links;
}

}  // namespace

std::vector<RegisteredLink> LinkRegistry::All() {
    std::vector<RegisteredLink> all = Links();
    std::sort(all.begin(), all.end(), [](const RegisteredLink& a, const RegisteredLink& b) { return a.name < b.name; });
    return all;
}

const RegisteredLink* LinkRegistry::Find(std::string_view name) {
    for (const RegisteredLink& link : Links())
        if (link.name == name) return &link;
    return nullptr;
}

bool LinkRegistry::Add(RegisteredLink link) {
    Links().push_back(link);
    return true;
}

// Entries stay registered; only what is installed gets dropped.
void LinkRegistry::EmptyAll() {
    for (const RegisteredLink& link : Links()) link.empty();
}

}  // namespace engine
