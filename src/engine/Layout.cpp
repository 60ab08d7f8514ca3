#include "engine/Layout.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <memory_resource>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/NumberRead.h"
#include "engine/Object.h"
#include "engine/PlainJson.h"

namespace engine {

using nlohmann::json;
using namespace std::string_view_literals;

namespace {
// A layout's number that no float holds is refused as a missing one.
float Num(const PlainValue& v, float fallback) {
    float value = fallback;
    if (v.is_number()) FitNumber(v.number<double>(), value);
    return value;
}

constexpr std::string_view kUnnamed = "GameObject";
}  // namespace

// --- Fields ---------------------------------------------------------------

Fields::Fields(const PlainValue* value, GameObject* layoutRoot)
    : value_(value), root_(layoutRoot), marks_(value ? value->keyMarks() : 0) {}

const PlainValue* Fields::Find(FieldKey key) const { return value_ ? value_->Find(key.name(), key.mark()) : nullptr; }

bool Fields::Read(FieldKey key, bool fallback) const {
    auto* v = Find(key);
    return v && v->is_boolean() ? v->boolean() : fallback;
}

int Fields::Read(FieldKey key, int fallback) const {
    auto* v = Find(key);
    return v && v->is_number() ? v->number<int>() : fallback;
}

float Fields::Read(FieldKey key, float fallback) const {
    auto* v = Find(key);
    return v ? Num(*v, fallback) : fallback;
}

std::string_view Fields::Read(FieldKey key, std::string_view fallback) const {
    auto* v = Find(key);
    return v && v->is_string() ? v->text() : fallback;
}

std::vector<std::string> Fields::GetStrings(FieldKey key) const {
    std::vector<std::string> out;
    if (auto* v = Find(key); v && v->is_array())
        for (const PlainValue& e : v->items())
            if (e.is_string()) out.emplace_back(e.text());
    return out;
}

std::vector<float> Fields::GetFloats(FieldKey key) const {
    std::vector<float> out;
    if (auto* v = Find(key); v && v->is_array())
        for (const PlainValue& e : v->items())
            if (float value = 0; e.is_number() && FitNumber(e.number<double>(), value) == NumberFault::None)
                out.push_back(value);
    return out;
}

size_t Fields::ReadFloats(FieldKey key, float* out, size_t count) const {
    size_t read = 0;
    if (auto* v = Find(key); v && v->is_array())
        for (const PlainValue& e : v->items()) {
            if (read == count) break;
            if (float value = 0; e.is_number() && FitNumber(e.number<double>(), value) == NumberFault::None)
                out[read++] = value;
        }
    return read;
}

Vec2 Fields::Read(FieldKey key, Vec2 fallback) const {
    float f[2];
    return ReadFloats(key, f, 2) == 2 ? Vec2{f[0], f[1]} : fallback;
}

Vec3 Fields::Read(FieldKey key, Vec3 fallback) const {
    float f[3];
    const size_t read = ReadFloats(key, f, 3);
    if (read == 3) return {f[0], f[1], f[2]};
    if (read == 2) return {f[0], f[1], 0};
    return fallback;
}

Color Fields::Read(FieldKey key, Color fallback) const {
    float f[4];
    const size_t read = ReadFloats(key, f, 4);
    if (read == 4) return {f[0], f[1], f[2], f[3]};
    if (read == 3) return {f[0], f[1], f[2], 1};
    return fallback;
}

GameObject* Fields::ObjectAt(FieldKey key) const {
    auto* v = Find(key);
    if (!v || !v->is_string() || !root_) return nullptr;
    return root_->Find(v->text());
}

std::optional<Fields> Fields::Child(FieldKey key) const {
    auto* v = Find(key);
    if (!v || !v->is_object()) return std::nullopt;
    return Fields(v, root_);
}

std::vector<Fields> Fields::Children(FieldKey key) const {
    std::vector<Fields> out;
    if (auto* v = Find(key); v && v->is_array())
        for (const PlainValue& e : v->items()) out.emplace_back(&e, root_);
    return out;
}

std::string Fields::Raw(FieldKey key) const {
    auto* v = Find(key);
    return v ? ToJson(*v).dump() : std::string();
}

std::optional<std::string_view> Fields::ObjectPath(FieldKey key) const {
    auto* v = Marked(key) ? Find(key) : nullptr;
    if (!v || !v->is_string()) return std::nullopt;
    return v->text();
}

GameObject* Fields::ObjectAtPath(std::string_view path) const { return root_ ? root_->Find(path) : nullptr; }

// --- registry -------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Global() {
    // Left for the process's end to free: its hundreds of makers hold nothing
    // that needs taking apart.
    static ComponentRegistry& registry = *[] {
        auto* r = new ComponentRegistry;
        RegisterEngineComponents(*r);
        return r;
    }();
    return registry;
}

namespace {
// The client registers about six hundred kinds: room for them from the start.
constexpr size_t kFirstRegistrySlots = 2048;

// Kind names differ mostly in their length and their ends, which this mixes
// without reading every byte.
size_t KindNameHash(std::string_view name) {
    uint64_t head = 0, tail = 0;
    // An empty name may view no text at all (a layout part naming no kind).
    if (!name.empty()) std::memcpy(&head, name.data(), std::min<size_t>(8, name.size()));
    if (name.size() > 8) std::memcpy(&tail, name.data() + name.size() - 8, 8);
    const uint64_t mixed = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ name.size()) * 0xFF51AFD7ED558CCDull;
    return static_cast<size_t>(mixed ^ (mixed >> 29));
}

// Types equal as their names are: the name's ends and length serve as for
// a kind, cheaper than the library's hash of its every byte.
size_t TypeHash(std::type_index type) { return KindNameHash(type.name()); }

// Doubles an index of positions into `count` entries whose hashes `hashOf`
// gives, once it would be more than half full.
template <class HashOf>
void GrowSlots(std::vector<uint32_t>& slots, size_t count, HashOf hashOf) {
    if ((count + 1) * 2 <= slots.size()) return;
    std::vector<uint32_t> grown(std::max(kFirstRegistrySlots, slots.size() * 2), 0);
    const size_t mask = grown.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        size_t at = hashOf(i) & mask;
        while (grown[at]) at = (at + 1) & mask;
        grown[at] = static_cast<uint32_t>(i + 1);
    }
    slots.swap(grown);
}

// The slot of the entry `matches` accepts, or the empty one where it would go.
template <class Matches>
uint32_t& SlotFor(std::vector<uint32_t>& slots, size_t hash, Matches matches) {
    const size_t mask = slots.size() - 1;
    size_t at = hash & mask;
    while (slots[at] && !matches(slots[at] - 1)) at = (at + 1) & mask;
    return slots[at];
}

// Puts `entry` in `list` at the place `slot` names, or appends it there.
template <class List, class Entry>
void PutAt(uint32_t& slot, List& list, const Entry& entry) {
    if (slot) {
        list[slot - 1] = entry;
        return;
    }
    list.push_back(entry);
    slot = static_cast<uint32_t>(list.size());
}
}  // namespace

uint32_t& ComponentRegistry::KindSlot(std::string_view name, size_t hash) {
    return SlotFor(kindSlots_, hash, [&](size_t i) { return kinds_[i].name == name; });
}

uint32_t& ComponentRegistry::CopierSlot(std::type_index type, size_t hash) {
    return SlotFor(copierSlots_, hash, [&](size_t i) { return copiers_[i].type == type; });
}

// A name registered again takes its new maker in place, and a type its new copier.
void ComponentRegistry::Add(std::string_view name, std::type_index type, Maker maker, Cloner cloner) {
    GrowSlots(kindSlots_, kinds_.size(), [this](size_t i) { return KindNameHash(kinds_[i].name); });
    PutAt(KindSlot(name, KindNameHash(name)), kinds_, Kind{name, maker});
    if (!cloner) return;
    GrowSlots(copierSlots_, copiers_.size(), [this](size_t i) { return TypeHash(copiers_[i].type); });
    PutAt(CopierSlot(type, TypeHash(type)), copiers_, Copier{type, cloner});
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    const Maker* maker = MakerOf(typeName);
    return maker ? maker->make() : nullptr;
}

const ComponentRegistry::Maker* ComponentRegistry::MakerOf(std::string_view typeName) const {
    if (kindSlots_.empty()) return nullptr;
    const uint32_t kind = const_cast<ComponentRegistry*>(this)->KindSlot(typeName, KindNameHash(typeName));
    return kind ? &kinds_[kind - 1].maker : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& component) const {
    if (copierSlots_.empty()) return nullptr;
    const std::type_index type(typeid(component));
    const uint32_t copier = const_cast<ComponentRegistry*>(this)->CopierSlot(type, TypeHash(type));
    return copier ? copiers_[copier - 1].cloner(component) : nullptr;
}

// --- prefabs --------------------------------------------------------------

namespace {
// Layouts are plain JSON, read in one pass; the library's parser reads any
// other text and names what is wrong with it.
PlainDocument ParseLayout(const std::string& text) {
    if (std::optional<PlainDocument> plain = PlainDocument::Read(text)) return std::move(*plain);
    // Instantiating a layout walks its tree of objects level by level.
    if (!JsonDepthWithinLimit(text))
        throw json::other_error::create(501, "the layout nests deeper than " + std::to_string(kMaxJsonDepth) + " levels",
                                        nullptr);
    return PlainDocument::From(json::parse(text));
}
}  // namespace

// What a kind decoded from a part of a layout, kept with the layout.
struct PartMemo {
    const std::type_info* type = nullptr;
    std::shared_ptr<const void> decoded;
};

// A component part of a layout node.
struct LayoutPart {
    std::string_view type;
    bool enabled = true;
    const PlainValue* fields = nullptr;
    // Found in the registry at the first build that finds it.
    mutable const ComponentRegistry::Maker* maker = nullptr;
    // Of a kind that reads only its fields: the one that read them, which
    // the tree holds, made at the first build.
    mutable const Component* read = nullptr;
    // Of such a kind: this part is one each copy reads all the same.
    mutable bool readByEach = false;
    // What its kind decoded from it, which the tree holds.
    mutable PartMemo* memo = nullptr;
};

// A layout node read once into the form that building walks: what makes
// the object, its components and its children in order, with no member
// looked up by name at each build. Fields and texts point into the prefab's
// document, and the lists into the tree's block, which holds nothing that
// needs taking apart.
struct LayoutNode {
    bool isObject = false;
    std::optional<std::string_view> name;
    bool active = true;
    std::optional<std::string_view> tag;
    // A number or a name; a name is the engine's to resolve at each build.
    std::optional<int> layerNumber;
    std::optional<std::string_view> layerName;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale = Vec3::One();
    using Part = LayoutPart;
    std::span<Part> components;
    std::span<LayoutNode> children;
    // The components of this node and the nodes below it, those of the
    // layouts they are built from left out.
    size_t partsInTree = 0;
    // As a child: the layout it is built from, and what of its own wins over that layout's.
    std::optional<std::string_view> layout;
    std::optional<bool> activeOverride;
    std::optional<Vec3> positionOverride;
    std::optional<Vec3> scaleOverride;
};
static_assert(std::is_trivially_destructible_v<LayoutNode>, "a tree's block is let go without a walk");

struct LayoutTree {
    std::pmr::monotonic_buffer_resource block;
    // One root for a layout of one object, one per object of a list.
    std::span<LayoutNode> roots;
    bool single = false;
    // The components that read their parts once, for each build to copy.
    mutable std::vector<std::unique_ptr<Component>> readParts;
    // What kinds decoded from their parts, for each build to share.
    mutable std::deque<PartMemo> memos;
};

std::shared_ptr<const void> Fields::Remembered(const std::type_info& type) const {
    if (!part_ || !part_->memo || (part_->memo->type != &type && *part_->memo->type != type)) return nullptr;
    return part_->memo->decoded;
}

void Fields::Remember(const std::type_info& type, std::shared_ptr<const void> decoded) const {
    if (!part_ || !tree_) return;
    if (!part_->memo) part_->memo = &tree_->memos.emplace_back();
    part_->memo->type = &type;
    part_->memo->decoded = std::move(decoded);
}

namespace {
// `count` values made in `block`, which outlives them; they need no taking apart.
template <class T>
std::span<T> MakeList(std::pmr::memory_resource& block, size_t count) {
    if (count == 0) return {};
    T* list = static_cast<T*>(block.allocate(count * sizeof(T), alignof(T)));
    std::uninitialized_value_construct_n(list, count);
    return {list, count};
}

std::optional<Vec3> VecOf(const PlainValue& value) {
    const std::span<const PlainValue> items = value.items();
    if (!value.is_array() || items.size() < 2) return std::nullopt;
    return Vec3{Num(items[0], 0), Num(items[1], 0), items.size() > 2 ? Num(items[2], 0) : 0};
}

void ReadPart(LayoutNode::Part& part, const PlainValue& c) {
    part.fields = &c;
    for (const PlainMember& member : c.members()) {
        const PlainValue& value = member.value;
        if (member.key == "type"sv && value.is_string()) part.type = value.text();
        else if (member.key == "enabled"sv && value.is_boolean()) part.enabled = value.boolean();
    }
}

// The members a node reads, told apart by their length first.
enum class NodeKey { Other, Name, Active, Tag, Layer, Position, Rotation, Scale, Layout, Components, Children };

NodeKey NodeKeyOf(std::string_view key) {
    switch (key.size()) {
        case 3: return key == "tag"sv ? NodeKey::Tag : NodeKey::Other;
        case 4: return key == "name"sv ? NodeKey::Name : NodeKey::Other;
        case 5: return key == "layer"sv ? NodeKey::Layer : key == "scale"sv ? NodeKey::Scale : NodeKey::Other;
        case 6: return key == "active"sv ? NodeKey::Active : key == "layout"sv ? NodeKey::Layout : NodeKey::Other;
        case 8:
            return key == "children"sv   ? NodeKey::Children
                   : key == "position"sv ? NodeKey::Position
                   : key == "rotation"sv ? NodeKey::Rotation
                                         : NodeKey::Other;
        case 10: return key == "components"sv ? NodeKey::Components : NodeKey::Other;
        default: return NodeKey::Other;
    }
}

// One pass over the node's members; a member of the wrong kind reads as
// missing (the layout's fault is reported where it matters).
void ReadNode(LayoutNode& out, const PlainValue& node, std::pmr::memory_resource& block) {
    out.isObject = node.is_object();
    std::optional<Vec3> euler;
    for (const PlainMember& member : node.members()) {
        const PlainValue& value = member.value;
        switch (NodeKeyOf(member.key)) {
            case NodeKey::Name:
                if (value.is_string()) out.name = value.text();
                break;
            case NodeKey::Active:
                if (value.is_boolean()) out.activeOverride = value.boolean();
                break;
            case NodeKey::Tag:
                if (value.is_string()) out.tag = value.text();
                break;
            case NodeKey::Layer:
                if (value.is_number_integer()) out.layerNumber = value.number<int>();
                else if (value.is_string()) out.layerName = value.text();
                break;
            case NodeKey::Position: out.positionOverride = VecOf(value); break;
            case NodeKey::Rotation: euler = VecOf(value); break;
            case NodeKey::Scale: out.scaleOverride = VecOf(value); break;
            case NodeKey::Layout:
                if (value.is_string()) out.layout = value.text();
                break;
            case NodeKey::Components: {
                if (!value.is_array()) break;
                const std::span<const PlainValue> items = value.items();
                out.components = MakeList<LayoutNode::Part>(block, items.size());
                for (size_t i = 0; i < items.size(); ++i) ReadPart(out.components[i], items[i]);
                break;
            }
            case NodeKey::Children: {
                if (!value.is_array()) break;
                const std::span<const PlainValue> items = value.items();
                out.children = MakeList<LayoutNode>(block, items.size());
                for (size_t i = 0; i < items.size(); ++i) ReadNode(out.children[i], items[i], block);
                break;
            }
            case NodeKey::Other: break;
        }
    }
    out.partsInTree = out.components.size();
    for (const LayoutNode& child : out.children) out.partsInTree += child.partsInTree;
    out.active = out.activeOverride.value_or(true);
    out.position = out.positionOverride.value_or(Vec3{});
    // Most nodes are not turned: their rotation is the one no angles make.
    static const Quat unturned = Quat::Euler(0, 0, 0);
    out.rotation = euler ? Quat::Euler(euler->x, euler->y, euler->z) : unturned;
    out.scale = out.scaleOverride.value_or(Vec3::One());
}
}  // namespace

Prefab::Prefab(std::string name, std::string jsonText)
    : Asset(std::move(name)), document_(std::make_unique<PlainDocument>()) {
    try {
        *document_ = ParseLayout(jsonText);
        valid_ = document_->root().is_object() || document_->root().is_array();
        if (!valid_) error_ = "the layout is neither an object nor a list of objects";
    } catch (const nlohmann::json::exception& e) {
        *document_ = PlainDocument();
        error_ = e.what();
    }
}

Prefab::~Prefab() = default;

const PlainValue* Prefab::json() const { return &document_->root(); }

const LayoutTree& Prefab::ReadTree() const {
    tree_ = std::make_unique<LayoutTree>();
    const PlainValue& doc = document_->root();
    tree_->single = doc.is_object();
    const std::span<const PlainValue> items = doc.items();
    tree_->roots = MakeList<LayoutNode>(tree_->block, doc.is_array() ? items.size() : 1);
    if (doc.is_array())
        for (size_t i = 0; i < items.size(); ++i) ReadNode(tree_->roots[i], items[i], tree_->block);
    else
        ReadNode(tree_->roots.front(), doc, tree_->block);
    return *tree_;
}

class LayoutBuilder {
public:
    // The prefab, which names the source, outlives its build.
    explicit LayoutBuilder(const std::string& source) : source_(source), reads_(std::move(spareReads_)) {
        reads_.clear();
    }
    // The list of reads is kept for the thread's next build, which then
    // allocates none; a build started meanwhile makes a list of its own.
    ~LayoutBuilder() { spareReads_ = std::move(reads_); }
    LayoutBuilder(const LayoutBuilder&) = delete;
    LayoutBuilder& operator=(const LayoutBuilder&) = delete;

    GameObject* Build(const LayoutTree& tree, const LayoutNode& node, GameObject* parent) {
        GameObject* root = NewRoot(node, parent);
        reads_.reserve(node.partsInTree);
        Fill(*root, tree, node, root);
        // Fields are read once every object exists, so that they can name each other.
        for (const FieldRead& read : reads_)
            read.component->ReadFields(Fields(read.part->fields, read.root, read.part, read.tree));
        reads_.clear();
        Engine::Current().FinishConstruction(*root);
        return root;
    }

    // A layout of one object with no children, tag or layer name, whose
    // components are all copies of ones read once: nothing in it needs the
    // builder's lists, so it is built straight from the node.
    static bool BuildsFlat(const LayoutTree& tree) {
        if (!tree.single) return false;
        const LayoutNode& node = tree.roots.front();
        if (!node.isObject || !node.children.empty() || node.tag || node.layerName) return false;
        return std::all_of(node.components.begin(), node.components.end(),
                           [](const LayoutNode::Part& part) { return part.read != nullptr; });
    }
    static GameObject* BuildFlat(const LayoutNode& node, GameObject* parent) {
        GameObject* root = NewRoot(node, parent);
        Place(*root, node);
        for (const LayoutNode::Part& part : node.components) Attach(*root, part, CopyOfRead(part));
        Engine::Current().FinishConstruction(*root);
        return root;
    }

private:
    // The root object of a build, under construction until its tree is built.
    [[gnu::always_inline]] static GameObject* NewRoot(const LayoutNode& node, GameObject* parent) {
        auto* root = new GameObject(node.name.value_or(kUnnamed));
        root->SetUnderConstruction(true);
        if (parent) {
            root->parent_ = parent;
            parent->children_.emplace_back(root);
        } else {
            Engine::Current().activeScene()->AddRoot(std::unique_ptr<GameObject>(root));
        }
        return root;
    }
    // The node's activity, transform and room for its components and children.
    [[gnu::always_inline]] static void Place(GameObject& o, const LayoutNode& node) {
        o.activeSelf_ = node.active;
        o.SyncActivity();
        if (node.layerNumber) o.layer_ = *node.layerNumber;
        o.localPosition_ = node.position;
        o.localRotation_ = node.rotation;
        o.localScale_ = node.scale;
        o.components_.reserve(node.components.size());
        o.children_.reserve(node.children.size());
    }
    // A copy of the component that read the part once.
    [[gnu::always_inline]] static std::unique_ptr<Component> CopyOfRead(const LayoutNode::Part& part) {
        std::unique_ptr<Component> component = part.maker->copyRead(*part.read);
        // Whether it is in the frame's updates, as reading left the one read.
        component->updates_ = part.read->updates_;
        component->lateUpdates_ = part.read->lateUpdates_;
        return component;
    }
    [[gnu::always_inline]] static void Attach(GameObject& o, const LayoutNode::Part& part,
                                              std::unique_ptr<Component>&& component) {
        if (part.maker->startsBare) detail::FrameHooks::MarkBare(*component);
        // "enabled": false keeps a component off until code turns it on.
        if (!part.enabled) component->SetEnabled(false);
        o.AttachUnderConstruction(std::move(component));
    }

    // A component made from a layout node, and the object its references start from.
    struct FieldRead {
        Component* component;
        const LayoutNode::Part* part;
        const LayoutTree* tree;
        GameObject* root;
    };

    // Makes the object's components and children from `node`, a node of
    // `tree`; `root` is the object that the fields' references name objects from.
    void Fill(GameObject& o, const LayoutTree& tree, const LayoutNode& node, GameObject* root) {
        if (!node.isObject) Log::Error("Layout '" + source_ + "': '" + o.name_ + "' is not an object");
        Place(o, node);
        if (node.tag) o.tag_ = *node.tag;
        if (node.layerName) {
            const std::string name(*node.layerName);
            int layer = Engine::Current().layers().NameToLayer(name);
            if (layer < 0) Log::Warning("Layout '" + source_ + "': unknown layer '" + name + "'");
            o.layer_ = layer < 0 ? 0 : layer;
        }
        for (const LayoutNode::Part& part : node.components) {
            if (!part.maker) part.maker = ComponentRegistry::Global().MakerOf(part.type);
            if (!part.maker) {
                Log::Error("Layout '" + source_ + "': unknown component type '" + std::string(part.type) + "' on '" +
                           o.name_ + "'");
                continue;
            }
            std::unique_ptr<Component> component;
            if (part.maker->copyRead && ReadsOnce(part)) {
                ReadOnce(tree, part);
                component = CopyOfRead(part);
            } else {
                component = part.maker->make();
                reads_.push_back({component.get(), &part, &tree, root});
            }
            Attach(o, part, std::move(component));
        }
        for (const LayoutNode& c : node.children) {
            const LayoutTree* builtTree = &tree;
            const LayoutNode& built = NodeOf(c, builtTree);
            auto* child = new GameObject(c.name ? *c.name : built.name.value_or(kUnnamed));
            child->parent_ = &o;
            o.children_.emplace_back(child);
            // A template's references name objects of the template.
            Fill(*child, *builtTree, built, &built != &c ? child : root);
            if (&built != &c) PlaceTemplate(*child, c);
        }
    }

    // Whether the part, of a kind that reads only its fields, is read once
    // for every copy; told at the first build.
    static bool ReadsOnce(const LayoutNode::Part& part) {
        if (part.read || part.readByEach) return part.read;
        part.readByEach = part.maker->readsOnlyItsFieldsIn && !part.maker->readsOnlyItsFieldsIn(Fields(part.fields, nullptr));
        return !part.readByEach;
    }

    // Makes the component of a kind that reads only its fields that reads
    // the part, the first time; the tree keeps it.
    static void ReadOnce(const LayoutTree& tree, const LayoutNode::Part& part) {
        if (part.read) return;
        std::unique_ptr<Component> read = part.maker->make();
        read->ReadFields(Fields(part.fields, nullptr));
        part.read = tree.readParts.emplace_back(std::move(read)).get();
    }

    // A child naming another layout ("layout": "<path>") is built from that
    // layout's object, a node of `tree` then; its own "active", "position"
    // and "scale" win.
    const LayoutNode& NodeOf(const LayoutNode& child, const LayoutTree*& tree) {
        if (!child.layout) return child;
        const std::string path(*child.layout);
        std::shared_ptr<Prefab> prefab = Engine::Current().resources().Load<Prefab>(path);
        if (!prefab || !prefab->valid() || !prefab->tree().single) {
            Log::Error("Layout '" + source_ + "': layout '" + path + "' is missing or not one object");
            return child;
        }
        tree = &prefab->tree();
        const LayoutNode& built = tree->roots.front();
        templates_.push_back(std::move(prefab));
        return built;
    }
    static void PlaceTemplate(GameObject& o, const LayoutNode& child) {
        o.activeSelf_ = child.activeOverride.value_or(o.activeSelf_);
        o.SyncActivity();
        o.Place(o.localPosition_, child.positionOverride.value_or(o.localPosition_));
        o.Place(o.localScale_, child.scaleOverride.value_or(o.localScale_));
    }

    static thread_local std::vector<FieldRead> spareReads_;

    const std::string& source_;
    std::vector<FieldRead> reads_;
    // The layouts built into this one stay loaded while it is built.
    std::vector<std::shared_ptr<Prefab>> templates_;
};

thread_local std::vector<LayoutBuilder::FieldRead> LayoutBuilder::spareReads_;

GameObject* BuildLayout(const Prefab& prefab, GameObject* parent) {
    if (!prefab.valid()) {
        Log::Error("Layout '" + prefab.name() + "' is not valid: " + prefab.error());
        return nullptr;
    }
    const LayoutTree& tree = prefab.tree();
    if (LayoutBuilder::BuildsFlat(tree)) return LayoutBuilder::BuildFlat(tree.roots.front(), parent);
    LayoutBuilder builder(prefab.name());
    GameObject* first = nullptr;
    for (const LayoutNode& node : tree.roots) {
        GameObject* built = builder.Build(tree, node, parent);
        if (!first) first = built;
    }
    return first;
}

}  // namespace engine
