#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class Component;
class GameObject;
class PlainDocument;
class PlainValue;
struct LayoutTree;

// A component's fields in a layout node, with typed reads. Object fields
// name another object of the same layout by its path from the layout root.
class Fields {
public:
    Fields(const PlainValue* value, GameObject* layoutRoot) : value_(value), root_(layoutRoot) {}

    // Keys are looked up in place: a literal key builds no string.
    bool Has(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const {
        return std::string(GetText(key, fallback));
    }
    // A string field viewed in the layout, which outlives the read: a name
    // picked from a few is told without a copy.
    std::string_view GetText(std::string_view key, std::string_view fallback = {}) const;
    std::vector<std::string> GetStrings(std::string_view key) const;
    std::vector<float> GetFloats(std::string_view key) const;
    Vec2 GetVec2(std::string_view key, Vec2 fallback = {}) const;
    Vec3 GetVec3(std::string_view key, Vec3 fallback = {}) const;
    Color GetColor(std::string_view key, Color fallback = Color::White()) const;
    GameObject* GetObject(std::string_view key) const;
    // A nested object or list of objects as fields of their own.
    std::optional<Fields> Child(std::string_view key) const;
    std::vector<Fields> Children(std::string_view key) const;
    // The raw JSON text of a field (for readers with formats of their own).
    std::string Raw(std::string_view key) const;

private:
    const PlainValue* Find(std::string_view key) const;
    // The first `count` numbers of a list field that fit a float (others
    // are passed over) into `out`; how many there were.
    size_t ReadFloats(std::string_view key, float* out, size_t count) const;
    const PlainValue* value_;
    GameObject* root_;
};

// The component types that layouts may name. The client registers some six
// hundred kinds at every start, so a registration stores a view of its
// literal name and two function pointers, and no node of its own.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    static ComponentRegistry& Global();

    // `typeName` lives as long as the registry (a literal), which keeps a view of it.
    template <class T, size_t N>
    void Register(const char (&typeName)[N]) {
        Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) cloner = &CopyOf<T>;
        Add(std::string_view(typeName, std::char_traits<char>::length(typeName)), typeid(T), &Make<T>, cloner);
    }
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    std::unique_ptr<Component> Clone(const Component& component) const;
    bool Has(std::string_view typeName) const { return FactoryOf(typeName) != nullptr; }
    // The maker of a type, or none; it stays where it is while the registry lives.
    const Factory* FactoryOf(std::string_view typeName) const;

private:
    template <class T>
    static std::unique_ptr<Component> Make() {
        return std::make_unique<T>();
    }
    template <class T>
    static std::unique_ptr<Component> CopyOf(const Component& c) {
        return std::make_unique<T>(static_cast<const T&>(c));
    }
    struct Kind {
        std::string_view name;
        Factory factory;
    };
    struct Copier {
        std::type_index type;
        Cloner cloner;
    };
    void Add(std::string_view name, std::type_index type, Factory factory, Cloner cloner);
    // The slot of `name` in kindSlots_, or the empty one where it would go.
    uint32_t& KindSlot(std::string_view name, size_t hash);
    uint32_t& CopierSlot(std::type_index type, size_t hash);

    std::deque<Kind> kinds_;  // never moves an entry: makers are handed out by address
    std::vector<Copier> copiers_;
    // Open-addressed positions (plus one; 0 is empty) into the lists above,
    // a power of two at least twice their length.
    std::vector<uint32_t> kindSlots_;
    std::vector<uint32_t> copierSlots_;
};

// Registers every component type of the engine under its layout name.
void RegisterEngineComponents(ComponentRegistry& registry);

// An object template: a JSON tree
//   { "name": "Root", "active": true, "layer": "UI" | 5,
//     "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//     "components": [ { "type": "Label", "enabled": true, ...fields } ],
//     "children": [ ...same form ] }
class Prefab final : public Asset {
public:
    Prefab(std::string name, std::string jsonText);
    ~Prefab() override;
    bool valid() const { return valid_; }
    const std::string& error() const { return error_; }
    const PlainValue* json() const;
    // The tree read into the form that building walks, on first use.
    const LayoutTree& tree() const;

private:
    std::unique_ptr<PlainDocument> document_;
    mutable std::unique_ptr<LayoutTree> tree_;
    bool valid_ = false;
    std::string error_;
};

// Builds the tree of a prefab. The objects are created, then every
// component reads its fields, then the tree comes alive (Awake, OnEnable).
GameObject* BuildLayout(const Prefab& prefab, GameObject* parent);

}  // namespace engine
