#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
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
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;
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

// The component types that layouts may name.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;

    static ComponentRegistry& Global();

    template <class T>
    void Register(const std::string& typeName) {
        Cloner cloner;
        if constexpr (std::is_copy_constructible_v<T>)
            cloner = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        Add(typeName, typeid(T), [] { return std::make_unique<T>(); }, std::move(cloner));
    }
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    std::unique_ptr<Component> Clone(const Component& component) const;
    bool Has(const std::string& typeName) const { return factories_.count(typeName) > 0; }
    // The maker of a type, or none; it stays where it is while the registry lives.
    const Factory* FactoryOf(const std::string& typeName) const;

private:
    void Add(const std::string& name, std::type_index type, Factory factory, Cloner cloner);
    // Hashed: some hundreds of types register at each start, and nothing
    // walks them in order.
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, Cloner> cloners_;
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
