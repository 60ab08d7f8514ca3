#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Object.h"
#include "framework/LayoutMisses.h"

namespace krov {

// Asked for a registered entry of another kind than the one it holds.
class WrongKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The part of a part map (numbered children) with this number: the child
// itself when T is the scene-object kind, else its component of kind T;
// none when the number is no part or the component is missing (a layout
// miss for the layout contract's collector, no log line).
template <class T>
T* PartOf(const std::map<int, engine::GameObject*>& parts, int no) {
    auto it = parts.find(no);
    T* part = nullptr;
    if (it != parts.end() && it->second) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            part = it->second;
        else
            part = it->second->template GetComponent<T>();
    }
    if (!part) LayoutMisses::ReportPart(parts, no, typeid(T));
    return part;
}

// A part the layout may leave out: the scene object with this number, or
// none, never a miss.
inline engine::GameObject* OptionalPartOf(const std::map<int, engine::GameObject*>& parts, int no) {
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second;
}

// The component of kind T on `parent` or below it, active or not; none,
// reported as a layout miss, when the layout holds none there.
template <class T>
T* ComponentUnder(const engine::GameObject* parent) {
    if (!parent) return nullptr;
    T* component = parent->template GetComponentInChildren<T>(true);
    if (!component) LayoutMisses::ReportComponent(*parent, typeid(T));
    return component;
}

// Screens addressed by number (views, popups), registered whole by their
// owner. Entries answer none once their object is gone.
template <class Base>
class NumberedRegistry {
public:
    void Replace(const std::map<int, Base*>& parts) {
        entries_.clear();
        for (auto& [no, screen] : parts) entries_.emplace(no, engine::Ref<Base>(screen));
    }
    // Replaces the entries and hides every screen registered.
    void ReplaceHidden(const std::map<int, Base*>& parts) {
        Replace(parts);
        for (auto& [no, screen] : parts) screen->gameObject().SetActive(false);
    }
    void Clear() { entries_.clear(); }
    bool Has(int no) const { return entries_.count(no) > 0; }
    void Remove(int no) { entries_.erase(no); }
    // None for an unregistered number.
    Base* Find(int no) const {
        auto it = entries_.find(no);
        return it == entries_.end() ? nullptr : it->second.get();
    }
    // An unregistered number fails with std::out_of_range, an entry of
    // another kind with WrongKindError; an empty entry answers none.
    template <class T>
    T* Get(int no, const char* what) const {
        auto it = entries_.find(no);
        if (it == entries_.end()) throw std::out_of_range(std::string(what) + " not registered: " + std::to_string(no));
        Base* screen = it->second.get();
        if (!screen) return nullptr;
        T* typed = dynamic_cast<T*>(screen);
        if (!typed) throw WrongKindError(std::string(what) + " of another kind: " + std::to_string(no));
        return typed;
    }
    template <class F>
    void ForEach(F&& visit) const {
        for (auto& [no, screen] : entries_)
            if (Base* live = screen.get()) visit(no, *live);
    }

private:
    std::map<int, engine::Ref<Base>> entries_;
};

}  // namespace krov
