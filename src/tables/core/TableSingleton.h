#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace krov {

// The loaded tables' clear actions, in loading order.
class TableSingletonManager {
public:
    static void AddTableSingletonClearActionList(std::function<void()> action);
    // Drops every loaded table; each is loaded again on its next access.
    static void ClearAllTableSingleton();
};

// When a load happens: the engine's frame and how many times the resources
// were released before it; none without an engine.
struct TableLoadMoment {
    long frame = 0;
    long resourceReleases = 0;
    bool operator==(const TableLoadMoment&) const = default;
};
std::optional<TableLoadMoment> CurrentTableLoadMoment();

// The lazily loaded singleton of one table (or of a table-like holder).
// The first access constructs T, which loads its sheet; a constructor that
// throws leaves nothing stored, so a later access retries — in the next
// frame or after the resources are released: until then each access throws
// the same failure again without opening the sheet anew (a store reading
// many rows would otherwise load, fail and log once per row). Clearing the
// tables forgets the failure.
template <class T>
class TableSingleton {
public:
    static T& instance() {
        auto& slot = Slot();
        if (!slot) {
            Failure& failure = LastFailure();
            const std::optional<TableLoadMoment> now = CurrentTableLoadMoment();
            if (failure.error && now && failure.moment == *now) std::rethrow_exception(failure.error);
            try {
                slot = std::make_shared<T>();
            } catch (...) {
                if (now) failure = {std::current_exception(), *now};
                RegisterClearAction();
                throw;
            }
            failure = {};
            RegisterClearAction();
        }
        return *slot;
    }
    static void ClearTableSingleton() {
        Slot().reset();
        LastFailure() = {};
        registered() = false;
    }
    static bool IsLoaded() { return static_cast<bool>(Slot()); }
    // The facade itself, shared, for holders that must outlive a clear.
    static std::shared_ptr<T> shared() {
        instance();
        return Slot();
    }

private:
    struct Failure {
        std::exception_ptr error;
        TableLoadMoment moment;
    };
    // Never destroyed: a table still loaded when the process ends is left
    // to the exit rather than taken apart row by row.
    static std::shared_ptr<T>& Slot() {
        static auto* slot = new std::shared_ptr<T>();
        return *slot;
    }
    static Failure& LastFailure() {
        static Failure failure;
        return failure;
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
