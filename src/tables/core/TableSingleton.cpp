/*
 * Holds the two process-wide lists behind table clearing: the actions that drop loaded tables and
 * the dropped tables themselves. A table registers its action when it loads;
 * ClearAllTableSingleton runs the actions, and each hands its table to Retire and empties its
 * slot.
 */
#include "tables/core/TableSingleton.h"

#include <vector>

#include "framework/EngineBinding.h"

namespace krov {

namespace {
// A function-local static is built on first use, so a table loaded during static initialisation
// can register whatever the order of source files.
std::vector<std::function<void()>>& ClearActions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

// The tables dropped while this engine runs, kept for the rows readers still hold.
struct RetiredTables {
    EngineBinding binding;
    std::vector<std::shared_ptr<const void>> tables;
};
RetiredTables& Retired() {
    static RetiredTables retired;
    // Runs before the caller pushes, so a table retired just after an engine change is not swept
    // out with the old ones.
    if (retired.binding.Rebind()) retired.tables.clear();
    return retired;
}
}  // namespace

void TableSingletonManager::Retire(std::shared_ptr<const void> table) {
    // Null arrives when a slot was already empty. The shared pointer to void still remembers the
    // real type's deleter, so the table is destroyed properly.
    if (table) Retired().tables.push_back(std::move(table));
}

void TableSingletonManager::AddTableSingletonClearActionList(std::function<void()> action) {
    ClearActions().push_back(std::move(action));
}

void TableSingletonManager::ClearAllTableSingleton() {
    // The list is taken out first because an action may load a table, and that registration would
    // otherwise grow the vector being walked. Such a new action waits for the next clear.
    auto actions = std::move(ClearActions());
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    ClearActions().clear();
    for (auto& action : actions) action();
}

}  // namespace krov
