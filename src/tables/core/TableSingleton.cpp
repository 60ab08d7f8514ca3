#include "tables/core/TableSingleton.h"

#include <vector>


namespace krov {

namespace {
std::vector<std::function<void()>>& ClearActions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}
}  // namespace

void TableSingletonManager::AddTableSingletonClearActionList(std::function<void()> action) {
    ClearActions().push_back(std::move(action));
}

void TableSingletonManager::ClearAllTableSingleton() {
    auto actions = std::move(ClearActions());
    ClearActions().clear();
    for (auto& action : actions) action();
}

}  // namespace krov
