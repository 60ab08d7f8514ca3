#include "framework/ResourceLoader.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/LayoutMisses.h"

namespace krov {

namespace {
// Assets belong to one engine's resources: a new engine starts with an empty
// cache. The last one is left to the process's end, which need not take it apart.
std::map<std::string, std::shared_ptr<engine::Asset>>& Cache() {
    static auto& cache = *new std::map<std::string, std::shared_ptr<engine::Asset>>();
    static EngineBinding binding;
    if (binding.Rebind()) cache.clear();
    return cache;
}

BundleAssetSource*& Source() {
    static BundleAssetSource* source = nullptr;
    return source;
}

std::vector<std::string> SplitBundlePath(const std::string& path) {
    std::vector<std::string> pieces(1);
    for (char c : path) {
        if (c == '/' || c == '\\')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

const engine::Prefab* AsTemplate(const std::shared_ptr<engine::Asset>& resource) {
    auto* prefab = dynamic_cast<const engine::Prefab*>(resource.get());
    return prefab && prefab->valid() ? prefab : nullptr;
}

// An object on the default layer takes the parent's layer, with everything below it.
void ApplyLayerRule(engine::GameObject& created, const engine::GameObject& parent) {
    if (created.layer() == engine::Engine::Current().layers().NameToLayer("Default"))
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

std::string ResourceLoader::CacheKey(const std::string& fullPath, bool isBundle) {
    return isBundle && loadedBundleCount() < 1 ? "N_" + fullPath : fullPath;
}

bool ResourceLoader::IsCached(const std::string& key) { return Cache().count(key) > 0; }

std::shared_ptr<engine::Asset> ResourceLoader::LoadAsset(const std::string& fullPath, bool isBundle) {
    std::string key = CacheKey(fullPath, isBundle);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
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
            Cache()[key] = asset;
            return asset;
        }
    }
    auto asset = engine::Engine::Current().resources().LoadAsset(fullPath);
    Cache()[key] = asset;
    return asset;
}

namespace {
long& ReleaseCount() {
    static long count = 0;
    return count;
}
}  // namespace

long ResourceLoader::releaseCount() { return ReleaseCount(); }

void ResourceLoader::ReleaseAllResource() {
    ++ReleaseCount();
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

engine::GameObject* ResourceLoader::CreatePrefab(const std::string& fullPath, engine::Vec3 position, bool isBundle) {
    return Named(CreateAt(LoadAsset(fullPath, isBundle), nullptr, position), fullPath);
}

engine::GameObject* ResourceLoader::CreatePrefab(const std::string& fullPath, engine::GameObject* parent,
                                                 engine::Vec3 position, bool isBundle) {
    return Named(CreateAt(LoadAsset(fullPath, isBundle), parent, position), fullPath);
}

engine::GameObject* ResourceLoader::CreatePrefab(const std::string& fullPath, engine::GameObject* parent,
                                                 bool isBundle) {
    return Named(CreateUnder(LoadAsset(fullPath, isBundle), parent), fullPath);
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
