#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/KeyMark.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class Component;
class GameObject;
class PlainDocument;
namespace detail {
struct FrameHooks;
template <class T>
void Number(const T& component);
}
class PlainValue;
struct LayoutPart;
struct LayoutTree;

// A field's name and its mark (KeyMark), worked out as a literal name is
// compiled.
class FieldKey {
public:
    template <size_t N>
    consteval FieldKey(const char (&name)[N]) : FieldKey(std::string_view(name, N - 1)) {}
    constexpr FieldKey(std::string_view name)
        : name_(name.data()), size_(static_cast<uint32_t>(name.size())), mark_(KeyMark(name)) {}
    FieldKey(const std::string& name) : FieldKey(std::string_view(name)) {}
    constexpr std::string_view name() const { return {name_, size_}; }
    constexpr uint16_t mark() const { return mark_; }

private:
    // Two words: a key is passed in registers.
    const char* name_;
    uint32_t size_;
    uint16_t mark_;
};

// A component's fields in a layout node, with typed reads. Object fields
// name another object of the same layout by its path from the layout root.
class Fields {
public:
    Fields(const PlainValue* value, GameObject* layoutRoot);
    // The fields of a component part of a layout's tree, as a build reads them.
    Fields(const PlainValue* value, GameObject* layoutRoot, const LayoutPart* part, const LayoutTree* tree)
        : Fields(value, layoutRoot) {
        part_ = part;
        tree_ = tree;
    }

    // Keys are looked up in place: a literal key builds no string. Most
    // fields a component asks for are not in its layout, and most of those
    // are told by the key's mark here, without a call.
    bool Has(FieldKey key) const { return Marked(key) && Find(key); }
    bool GetBool(FieldKey key, bool fallback = false) const { return Get(key, fallback); }
    int GetInt(FieldKey key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(FieldKey key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(FieldKey key, std::string_view fallback = {}) const {
        return std::string(GetText(key, fallback));
    }
    // A string field viewed in the layout, which outlives the read: a name
    // picked from a few is told without a copy.
    std::string_view GetText(FieldKey key, std::string_view fallback = {}) const { return Get(key, fallback); }
    std::vector<std::string> GetStrings(FieldKey key) const;
    std::vector<float> GetFloats(FieldKey key) const;
    Vec2 GetVec2(FieldKey key, Vec2 fallback = {}) const { return Get(key, fallback); }
    Vec3 GetVec3(FieldKey key, Vec3 fallback = {}) const { return Get(key, fallback); }
    Color GetColor(FieldKey key, Color fallback = Color::White()) const { return Get(key, fallback); }
    GameObject* GetObject(FieldKey key) const { return Marked(key) ? ObjectAt(key) : nullptr; }
    // A nested object or list of objects as fields of their own.
    std::optional<Fields> Child(FieldKey key) const;
    std::vector<Fields> Children(FieldKey key) const;
    // The raw JSON text of a field (for readers with formats of their own).
    std::string Raw(FieldKey key) const;
    // An object field read in two steps, for readers that keep the first:
    // the path it names (its text), then the object at a path from the
    // layout's root. GetObject is the two together.
    std::optional<std::string_view> ObjectPath(FieldKey key) const;
    GameObject* ObjectAtPath(std::string_view path) const;

    // What a kind makes of the fields alone (numbers read, texts viewed in
    // the layout, no object found and nothing loaded), for the part of a
    // layout built again and again: `decode(fields)` makes it at the part's
    // first build, and every later build of the part shares it while the
    // layout lives. Fields that are no part of a layout's tree decode anew.
    // A part keeps one decoding: a kind whose base decodes too decodes the
    // base's fields into its own. Texts it views last as long as the layout.
    template <class T, class Decode>
    std::shared_ptr<const T> Decoded(Decode&& decode) const {
        if (std::shared_ptr<const void> kept = Remembered(typeid(T))) return std::static_pointer_cast<const T>(kept);
        std::shared_ptr<const T> made = std::make_shared<const T>(decode(*this));
        Remember(typeid(T), made);
        return made;
    }

private:
    std::shared_ptr<const void> Remembered(const std::type_info& type) const;
    void Remember(const std::type_info& type, std::shared_ptr<const void> decoded) const;
    bool Marked(FieldKey key) const { return marks_ & key.mark(); }
    template <class T>
    T Get(FieldKey key, T fallback) const {
        return Marked(key) ? Read(key, fallback) : fallback;
    }
    const PlainValue* Find(FieldKey key) const;
    // The field as the fallback's type, or the fallback.
    bool Read(FieldKey key, bool fallback) const;
    int Read(FieldKey key, int fallback) const;
    float Read(FieldKey key, float fallback) const;
    std::string_view Read(FieldKey key, std::string_view fallback) const;
    Vec2 Read(FieldKey key, Vec2 fallback) const;
    Vec3 Read(FieldKey key, Vec3 fallback) const;
    Color Read(FieldKey key, Color fallback) const;
    GameObject* ObjectAt(FieldKey key) const;
    // The first `count` numbers of a list field that fit a float (others
    // are passed over) into `out`; how many there were.
    size_t ReadFloats(FieldKey key, float* out, size_t count) const;
    const PlainValue* value_;
    GameObject* root_;
    // The marks of the value's keys, none for a value that is no object.
    uint16_t marks_;
    // The layout part these are the fields of, and its tree; none for others.
    const LayoutPart* part_ = nullptr;
    const LayoutTree* tree_ = nullptr;
};

// A final component kind whose ReadFields sets nothing but members of its
// own from its fields (it names no object, loads and logs nothing) and whose
// copy is whole says so with `static constexpr bool kReadsOnlyItsFields =
// true;`: a copy of one that read a layout part is then what reading it
// again makes. One that does so only for some parts tells them with
// `static bool ReadsOnlyItsFieldsIn(const Fields&)`; the others are read
// by each copy.
template <class T>
concept ReadsOnlyItsFields = std::is_final_v<T> && std::is_copy_constructible_v<T> &&
                             requires { requires T::kReadsOnlyItsFields; };
template <class T>
concept ReadsOnlyItsFieldsInSomeParts = ReadsOnlyItsFields<T> && requires(const Fields& fields) {
    { T::ReadsOnlyItsFieldsIn(fields) } -> std::same_as<bool>;
};

// The component types that layouts may name. The client registers some six
// hundred kinds at every start, so a registration stores a view of its
// literal name and a few function pointers, and no node of its own.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // How a component of a layout is made: anew, to read its fields, or as a
    // copy of one that read them (for a kind that reads only its fields).
    struct Maker {
        Factory make;
        Cloner copyRead;  // none: each one reads its fields
        bool (*readsOnlyItsFieldsIn)(const Fields&);  // none: every part is read once
        // The kind has no Start, Update or LateUpdate of its own.
        bool startsBare;
    };

    static ComponentRegistry& Global();

    // `typeName` lives as long as the registry (a literal), which keeps a
    // view of it. (The hooks' reader is named where T is whole.)
    template <class T, size_t N, class Hooks = detail::FrameHooks>
    void Register(const char (&typeName)[N]) {
        Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) cloner = &CopyOf<T>;
        Cloner copyRead = nullptr;
        if constexpr (ReadsOnlyItsFields<T>) copyRead = cloner;
        bool (*readsOnlyItsFieldsIn)(const Fields&) = nullptr;
        if constexpr (ReadsOnlyItsFieldsInSomeParts<T>) readsOnlyItsFieldsIn = &T::ReadsOnlyItsFieldsIn;
        Add(std::string_view(typeName, std::char_traits<char>::length(typeName)), typeid(T),
            Maker{&Make<T>, copyRead, readsOnlyItsFieldsIn, Hooks::template NoneOf<T>()}, cloner);
    }
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    std::unique_ptr<Component> Clone(const Component& component) const;
    bool Has(std::string_view typeName) const { return MakerOf(typeName) != nullptr; }
    // The maker of a type, or none; it stays where it is while the registry lives.
    const Maker* MakerOf(std::string_view typeName) const;

private:
    template <class T>
    static std::unique_ptr<Component> Make() {
        auto c = std::make_unique<T>();
        detail::Number(*c);
        return c;
    }
    template <class T>
    static std::unique_ptr<Component> CopyOf(const Component& c) {
        auto copy = std::make_unique<T>(static_cast<const T&>(c));
        detail::Number(*copy);
        return copy;
    }
    struct Kind {
        std::string_view name;
        Maker maker;
    };
    struct Copier {
        std::type_index type;
        Cloner cloner;
    };
    void Add(std::string_view name, std::type_index type, Maker maker, Cloner cloner);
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
    // The tree read into the form that building walks, on first use; asked
    // at every build, so the kept tree is answered inline.
    const LayoutTree& tree() const {
        if (tree_) return *tree_;
        return ReadTree();
    }

private:
    const LayoutTree& ReadTree() const;
    std::unique_ptr<PlainDocument> document_;
    mutable std::unique_ptr<LayoutTree> tree_;
    bool valid_ = false;
    std::string error_;
};

// Builds the tree of a prefab. The objects are created, then every
// component reads its fields, then the tree comes alive (Awake, OnEnable).
GameObject* BuildLayout(const Prefab& prefab, GameObject* parent);

}  // namespace engine
