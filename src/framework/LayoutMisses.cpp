/*
 * Words a failed lookup as one line of text and passes it on. General and component misses go
 * through Report, which logs before it calls the collector, while numbered parts skip the log. The
 * collector is one process-wide function, empty until set.
 */
#include "framework/LayoutMisses.h"

#include "engine/Object.h"
#include "engine/TypeName.h"
#include "framework/Debug.h"

namespace krov {

namespace {

// A function-local static is built on first use, so a report made during static initialisation
// still finds it.
LayoutMisses::Collector& collector() {
    static LayoutMisses::Collector installed;
    return installed;
}

std::string KindName(const std::type_info& kind) {
    std::string text = engine::ReadableTypeName(kind);
    for (const char* space : {"engine::", "krov::"})
        if (text.starts_with(space)) text.erase(0, std::string(space).size());
    return text;
}

}  // namespace

void LayoutMisses::Report(const std::string& miss) {
    Debug::LogWarning("[Layout] " + miss);
    if (collector()) collector()(miss);
}

void LayoutMisses::ReportPart(const std::map<int, engine::GameObject*>& parts, int no, const std::type_info& kind) {
    if (!collector()) return;
    // The missing part has no object to ask, so the path comes from the first child present that
    // has a parent.
    const engine::GameObject* parent = nullptr;
    for (const auto& [number, child] : parts)
        if (child && (parent = child->parent())) break;
    collector()("part " + std::to_string(no) + " (" + KindName(kind) + ") missing under " +
                (parent ? PathOf(parent) : std::string("an object without numbered children")));
}

void LayoutMisses::ReportComponent(const engine::GameObject& under, const std::type_info& kind) {
    Report("component " + KindName(kind) + " missing under " + PathOf(&under));
}

void LayoutMisses::SetCollector(Collector collector) { krov::collector() = std::move(collector); }

std::string LayoutMisses::PathOf(const engine::GameObject* object) {
    std::string path;
    // Walks upwards and prepends: "b" becomes "a/b". A null object gives an empty path.
    for (; object; object = object->parent()) path = object->name() + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace krov
