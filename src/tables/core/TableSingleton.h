#pragma once

#include <functional>
#include <memory>

namespace krov {

// The loaded tables' clear actions, in loading order.
class TableSingletonManager {
public:
    static void AddTableSingletonClearActionList(std::function<void()> action);
    // Drops every loaded table; each is loaded again on its next access.
    static void ClearAllTableSingleton();
};

// The lazily loaded singleton of one table (or of a table-like holder).
// The first access constructs T, which loads its sheet; a constructor that
// throws leaves nothing stored or registered, so the next access retries.
template <class T>
class TableSingleton {
public:
    static T& instance() {
        auto& slot = Slot();
        if (!slot) {
            auto created = std::make_shared<T>();
            slot = created;
            TableSingletonManager::AddTableSingletonClearActionList(&TableSingleton<T>::ClearTableSingleton);
        }
        return *slot;
    }
    static void ClearTableSingleton() { Slot().reset(); }
    static bool IsLoaded() { return static_cast<bool>(Slot()); }
    // The facade itself, shared, for holders that must outlive a clear.
    static std::shared_ptr<T> shared() {
        instance();
        return Slot();
    }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> slot;
        return slot;
    }
};

}  // namespace krov
