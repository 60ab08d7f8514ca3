#pragma once

#include <functional>
#include <memory>

namespace krov {

// The loaded tables' clear actions, in loading order.
class TableSingletonManager {
public:
    static void AddTableSingletonClearActionList(std::function<void()> action);
    // Drops every loaded table; each is loaded again on its next access. A row
    // taken before stays readable with its old values.
    static void ClearAllTableSingleton();
    // Keeps a dropped table for as long as the running engine lives.
    static void Retire(std::shared_ptr<const void> table);
};

// The lazily loaded singleton of one table (or of a table-like holder).
// The first access constructs T, which loads its sheet; a constructor that
// throws leaves nothing stored and registers no clear action, so the next
// access tries the whole load again.
template <class T>
class TableSingleton {
public:
    static T& instance() {
        auto& slot = Slot();
        if (!slot) {
            slot = std::make_shared<T>();
            RegisterClearAction();
        }
        return *slot;
    }
    // Readers hold rows by plain pointer, so a dropped table lives on, unchanged,
    // for as long as its engine runs.
    static void ClearTableSingleton() {
        TableSingletonManager::Retire(std::move(Slot()));
        Slot().reset();
        registered() = false;
    }
    static bool IsLoaded() { return static_cast<bool>(Slot()); }
    // The facade itself, shared, for holders that must outlive a clear.
    static std::shared_ptr<T> shared() {
        instance();
        return Slot();
    }

private:
    // Never destroyed: a table still loaded when the process ends is left
    // to the exit rather than taken apart row by row.
    static std::shared_ptr<T>& Slot() {
        static auto* slot = new std::shared_ptr<T>();
        return *slot;
    }
    static bool& registered() {
        static bool once = false;
        return once;
    }
    static void RegisterClearAction() {
        if (registered()) return;
        registered() = true;
        TableSingletonManager::AddTableSingletonClearActionList(&TableSingleton<T>::ClearTableSingleton);
    }
};

}  // namespace krov
