#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

namespace engine {
class GameObject;
}

namespace krov {

// A layout is a contract: a child, component or prefab the code looks up
// and does not find is an error in the log, and goes to the collector that
// the layout contract test installs. A numbered part answers none quietly:
// its miss reaches the collector only.
class LayoutMisses {
public:
    using Collector = std::function<void(const std::string& miss)>;

    static void Report(const std::string& miss);
    // Part `no` of kind `kind` missing from the numbered children `parts`;
    // to the collector, not the log.
    static void ReportPart(const std::map<int, engine::GameObject*>& parts, int no, const std::type_info& kind);
    // No component of kind `kind` on `under` or below it.
    static void ReportComponent(const engine::GameObject& under, const std::type_info& kind);
    // Replaces the collector (none: misses are only logged).
    static void SetCollector(Collector collector);
    // "UI Root/3_ContentsView/..." from the scene root down to `object`.
    static std::string PathOf(const engine::GameObject* object);
};

}  // namespace krov
