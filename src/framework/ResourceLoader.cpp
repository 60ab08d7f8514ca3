#include "framework/ResourceLoader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/LayoutMisses.h"
#include "framework/Util.h"

namespace krov {

namespace {
// Asset paths are a few dozen bytes, and a battle asks the same few again
// and again (each sound as it plays): they are hashed eight bytes at a time.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const {
        constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
        uint64_t hash = path.size() * kMix;
        const auto mixIn = [&hash](uint64_t word) {
            hash = (hash ^ word) * kMix;
            hash ^= hash >> 32;
        };
        const auto wordAt = [&path](size_t at) {
            uint64_t word;
            std::memcpy(&word, path.data() + at, sizeof word);
            return word;
        };
        if (path.size() < 8) {
            uint64_t word = 0;
            for (const char c : path) word = word << 8 | static_cast<unsigned char>(c);
            mixIn(word);
            return static_cast<size_t>(hash);
        }
        size_t at = 0;
        for (; at + 8 <= path.size(); at += 8) mixIn(wordAt(at));
        // The last bytes as the word that ends the path, overlapping the one before.
        if (at < path.size()) mixIn(wordAt(path.size() - 8));
        return static_cast<size_t>(hash);
    }
};
using AssetsByPath = std::unordered_map<std::string, std::shared_ptr<engine::Asset>, PathHash, std::equal_to<>>;

// Paths whose kept answer holds no audio clip: the sounds a battle plays are
// few and asked for again and again.
using ClipLessPaths = std::unordered_set<std::string, PathHash, std::equal_to<>>;

// The few paths a battle's effect sounds are played from, each asked again
// at every play from the same table text, with the clip kept for each (none
// for a path whose kept answer holds no clip): a pair of slots picked by
// where the caller keeps the path holds two of them, and each is told by
// comparing the path itself, before the hash and the map's lookup. Texts
// kept in rows of one table lie at regular distances and often share a pair.
class ClipRecall {
    // A sound's path is a few dozen bytes: compared eight at a time in place,
    // the last word overlapping the one before, rather than by a library call.
    static bool SamePath(const std::string& a, const std::string& b) {
        const size_t size = a.size();
        if (size != b.size()) return false;
        if (size < 8 || size > 64) return a == b;
        const auto wordAt = [](const std::string& path, size_t at) {
            uint64_t word;
            std::memcpy(&word, path.data() + at, sizeof word);
            return word;
        };
        uint64_t differ = wordAt(a, size - 8) ^ wordAt(b, size - 8);
        for (size_t at = 0; at + 8 < size; at += 8) differ |= wordAt(a, at) ^ wordAt(b, at);
        return differ == 0;
    }

public:
    struct Slot {
        std::string path;
        std::shared_ptr<engine::AudioClip> clip;
        uint64_t generation = 0;
        bool builtInBundlePath = false;

        bool Holds(const std::string& asked, bool askedBuiltInBundlePath, uint64_t askedGeneration) const {
            return generation == askedGeneration && builtInBundlePath == askedBuiltInBundlePath &&
                   SamePath(path, asked);
        }
    };

    // The slot keeping the path's answer, or none.
    const Slot* Find(const std::string& path, bool builtInBundlePath, uint64_t generation) const {
        const Pair& pair = PairOf(path);
        for (const Slot& slot : pair.slots)
            if (slot.Holds(path, builtInBundlePath, generation)) return &slot;
        return nullptr;
    }
    // Over the slot that already holds the path, else over the one kept longer ago.
    const Slot& Keep(const std::string& path, bool builtInBundlePath, uint64_t generation,
                     std::shared_ptr<engine::AudioClip> clip) {
        Pair& pair = PairOf(path);
        size_t at = pair.slots[1].path == path ? 1 : 0;
        if (pair.slots[at].path != path) {
            at = pair.older;
            pair.older ^= 1;
        }
        Slot& slot = pair.slots[at];
        slot.path = path;
        slot.clip = std::move(clip);
        slot.builtInBundlePath = builtInBundlePath;
        slot.generation = generation;
        return slot;
    }
    // Lets the clips go with the maps that kept them.
    void clear() {
        for (Pair& pair : _pairs)
            for (Slot& slot : pair.slots) slot.clip.reset();
    }

private:
    struct Pair {
        std::array<Slot, 2> slots;
        size_t older = 0;
    };
    static constexpr size_t kPairs = 64;
    static size_t IndexOf(const std::string& path) {
        const auto at = reinterpret_cast<uintptr_t>(path.data());
        return ((at >> 4) ^ (at >> 10)) % kPairs;
    }
    Pair& PairOf(const std::string& path) { return _pairs[IndexOf(path)]; }
    const Pair& PairOf(const std::string& path) const { return _pairs[IndexOf(path)]; }

    std::array<Pair, kPairs> _pairs;
};

// A bundle path asked for before any bundle is loaded is answered from the
// built-in copy, and kept apart from the same path read from the bundles
// later; keeping the two in their own maps spares each lookup building a
// prefixed key.
struct AssetCache {
    AssetsByPath byPath;
    AssetsByPath builtInBundlePaths;
    // Of each map, the paths whose answer holds no audio clip: an effect sound
    // is played again and again, and is told missing without the map's lookup.
    ClipLessPaths clipLessByPath;
    ClipLessPaths clipLessBuiltInBundlePaths;

    AssetsByPath& For(bool builtInBundlePath) { return builtInBundlePath ? builtInBundlePaths : byPath; }
    ClipLessPaths& ClipLessFor(bool builtInBundlePath) {
        return builtInBundlePath ? clipLessBuiltInBundlePaths : clipLessByPath;
    }
    // Counts the clears: an answer told from the maps holds while it is the same.
    uint64_t generation = 1;
    ClipRecall recall;

    void clear() {
        byPath.clear();
        builtInBundlePaths.clear();
        clipLessByPath.clear();
        clipLessBuiltInBundlePaths.clear();
        recall.clear();
        ++generation;
    }
};


constexpr std::string_view kBuiltInBundlePrefix = "N_";

// Assets belong to one engine's resources: a new engine starts with an empty
// cache. The last one is left to the process's end, which need not take it apart.
AssetCache& CacheOfNewEngine();
struct BoundCache {
    AssetCache* cache = nullptr;
    EngineBinding binding;
};
BoundCache boundCache;

// Asked at every load and every sound played: the same engine's answer is inline.
inline AssetCache& Cache() {
    if (boundCache.cache && !boundCache.binding.Rebind()) return *boundCache.cache;
    return CacheOfNewEngine();
}

[[gnu::noinline]] AssetCache& CacheOfNewEngine() {
    if (!boundCache.cache) {
        boundCache.cache = new AssetCache();
        boundCache.binding.Rebind();
    }
    boundCache.cache->clear();
    return *boundCache.cache;
}

BundleAssetSource*& Source() {
    static BundleAssetSource* source = nullptr;
    return source;
}

std::vector<std::string> SplitBundlePath(const std::string& path) {
    std::vector<std::string> pieces(1);
    for (char c : path) {
        if (Util::PATH_SEPERATOR.find(c) != std::string_view::npos)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// A prefab's class is final, so its exact type answers what a cast would
// find by walking the class tree.
static_assert(std::is_final_v<engine::Prefab>);
const engine::Prefab* AsTemplate(const std::shared_ptr<engine::Asset>& resource) {
    if (!resource) return nullptr;
    const engine::Asset& asset = *resource;
    if (typeid(asset) != typeid(engine::Prefab)) return nullptr;
    const auto& prefab = static_cast<const engine::Prefab&>(asset);
    return prefab.valid() ? &prefab : nullptr;
}

// An object on the default layer takes the parent's layer, with everything below it.
void ApplyLayerRule(engine::GameObject& created, const engine::GameObject& parent) {
    if (created.layer() == engine::Engine::Current().layers().DefaultLayer())
        created.SetLayerRecursively(parent.layer());
}

engine::GameObject* CreateAt(const std::shared_ptr<engine::Asset>& resource, engine::GameObject* parent,
                             engine::Vec3 position) {
    const engine::Prefab* prefab = AsTemplate(resource);
    if (!prefab) return nullptr;
    engine::GameObject* created = engine::Engine::Current().Instantiate(*prefab, nullptr);
    if (!created) return nullptr;
    created->SetPosition(position);
    if (parent) {
        created->SetLocalScale(engine::Vec3::One());
        created->SetLocalRotation(engine::Quat::Identity());
        ApplyLayerRule(*created, *parent);
    }
    return created;
}

engine::GameObject* CreateUnder(const std::shared_ptr<engine::Asset>& resource, engine::GameObject* parent) {
    const engine::Prefab* prefab = AsTemplate(resource);
    if (!prefab) return nullptr;
    engine::GameObject* created = engine::Engine::Current().Instantiate(*prefab, parent);
    if (!created || !parent) return created;
    created->SetLocalPosition({});
    created->SetLocalScale(engine::Vec3::One());
    created->SetLocalRotation(engine::Quat::Identity());
    ApplyLayerRule(*created, *parent);
    return created;
}
}  // namespace

void ResourceLoader::SetBundleSource(BundleAssetSource* source) { Source() = source; }
BundleAssetSource* ResourceLoader::bundleSource() { return Source(); }
int ResourceLoader::loadedBundleCount() { return Source() ? Source()->loadedBundleCount() : 0; }

bool ResourceLoader::IsBuiltInBundlePath(bool isBundle) {
    if (!isBundle) return false;
    const BundleAssetSource* source = Source();
    return !source || source->loadedBundleCount() < 1;
}

std::string ResourceLoader::CacheKey(const std::string& fullPath, bool isBundle) {
    return IsBuiltInBundlePath(isBundle) ? std::string(kBuiltInBundlePrefix) + fullPath : fullPath;
}

bool ResourceLoader::IsCached(const std::string& key) {
    AssetCache& cache = Cache();
    if (cache.byPath.contains(key)) return true;
    return key.starts_with(kBuiltInBundlePrefix) &&
           cache.builtInBundlePaths.contains(std::string_view(key).substr(kBuiltInBundlePrefix.size()));
}

std::shared_ptr<engine::Asset> ResourceLoader::LoadAsset(const std::string& fullPath, bool isBundle) {
    AssetsByPath& cache = Cache().For(IsBuiltInBundlePath(isBundle));
    if (auto it = cache.find(fullPath); it != cache.end()) return it->second;
    if (isBundle) {
        auto pieces = SplitBundlePath(fullPath);
        if (pieces.size() != 2) {
            Debug::LogError(
                "[ResourceLoader] LoadResources, Bundle fullPath is Wrong. Use '/' or '\\\\' to split bundleName and "
                "resourceName");
            return nullptr;
        }
        if (loadedBundleCount() >= 1) {
            auto asset = Source()->GetAssetBundleResource(pieces[0], pieces[1]);
            cache[fullPath] = asset;
            return asset;
        }
    }
    auto asset = engine::Engine::Current().resources().LoadAsset(fullPath);
    cache[fullPath] = asset;
    return asset;
}

const std::shared_ptr<engine::AudioClip>& ResourceLoader::LoadAudioClip(const std::string& fullPath, bool isBundle) {
    static const std::shared_ptr<engine::AudioClip> kNone;
    const bool builtInBundlePath = IsBuiltInBundlePath(isBundle);
    AssetCache& cache = Cache();
    if (const ClipRecall::Slot* kept = cache.recall.Find(fullPath, builtInBundlePath, cache.generation))
        return kept->clip;
    ClipLessPaths& clipLess = cache.ClipLessFor(builtInBundlePath);
    if (clipLess.contains(fullPath)) {
        cache.recall.Keep(fullPath, builtInBundlePath, cache.generation, nullptr);
        return kNone;
    }
    auto clip = LoadResource<engine::AudioClip>(fullPath, isBundle);
    // Only a kept answer stays the same: a malformed bundle path is refused, and logged, anew each time.
    if (cache.For(builtInBundlePath).contains(fullPath)) {
        if (!clip) clipLess.emplace(fullPath);
        return cache.recall.Keep(fullPath, builtInBundlePath, cache.generation, std::move(clip)).clip;
    }
    // A load that keeps nothing finds no clip either; held here all the same, should one ever come.
    static std::shared_ptr<engine::AudioClip> unkept;
    unkept = std::move(clip);
    return unkept;
}

void ResourceLoader::ReleaseAllResource() {
    Cache().clear();
    if (engine::Engine::HasCurrent()) engine::Engine::Current().resources().UnloadUnusedAssets();
}

namespace {
// A prefab the code names is part of the layout contract.
engine::GameObject* Named(engine::GameObject* created, const std::string& fullPath) {
    if (!created) LayoutMisses::Report("prefab " + fullPath + " not found");
    return created;
}
}  // namespace

engine::GameObject* ResourceLoader::CreatePrefab(std::string_view fullPath, engine::Vec3 position, bool isBundle) {
    const std::string path(fullPath);
    return Named(CreateAt(LoadAsset(path, isBundle), nullptr, position), path);
}

engine::GameObject* ResourceLoader::CreatePrefab(std::string_view fullPath, engine::GameObject* parent,
                                                 engine::Vec3 position, bool isBundle) {
    const std::string path(fullPath);
    return Named(CreateAt(LoadAsset(path, isBundle), parent, position), path);
}

engine::GameObject* ResourceLoader::CreatePrefab(std::string_view fullPath, engine::GameObject* parent,
                                                 bool isBundle) {
    const std::string path(fullPath);
    return Named(CreateUnder(LoadAsset(path, isBundle), parent), path);
}

engine::GameObject* ResourceLoader::CreatePrefab(const std::shared_ptr<engine::Asset>& resource,
                                                 engine::GameObject* parent) {
    return CreateUnder(resource, parent);
}

engine::GameObject* ResourceLoader::CreatePrefab(const std::shared_ptr<engine::Asset>& resource,
                                                 engine::Vec3 position) {
    return CreateAt(resource, nullptr, position);
}

engine::GameObject* ResourceLoader::CreatePrefab(const std::shared_ptr<engine::Asset>& resource,
                                                 engine::GameObject* parent, engine::Vec3 position) {
    return CreateAt(resource, parent, position);
}

}  // namespace krov
