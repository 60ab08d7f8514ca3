#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class GameObject;
}

namespace krov {

// Where bundle assets come from once asset bundles are loaded.
class BundleAssetSource {
public:
    virtual ~BundleAssetSource() = default;
    virtual int loadedBundleCount() const = 0;
    // The asset, or none (the source logs its own error).
    virtual std::shared_ptr<engine::Asset> GetAssetBundleResource(const std::string& bundleName,
                                                                  const std::string& assetName) = 0;
};

// The single entry for assets by path. A bundle path "<bundle>/<asset>"
// reads from the downloaded bundles once any is loaded and from the
// built-in copy of the same path before that; every answer, none
// included, is cached until ReleaseAllResource.
class ResourceLoader {
public:
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& fullPath, bool isBundle) {
        return std::dynamic_pointer_cast<T>(LoadAsset(fullPath, isBundle));
    }
    static std::shared_ptr<engine::Asset> LoadAsset(const std::string& fullPath, bool isBundle);
    static void ReleaseAllResource();

    static engine::GameObject* CreatePrefab(std::string_view fullPath, engine::Vec3 position, bool isBundle);
    static engine::GameObject* CreatePrefab(std::string_view fullPath, engine::GameObject* parent, engine::Vec3 position,
                                            bool isBundle);
    static engine::GameObject* CreatePrefab(std::string_view fullPath, engine::GameObject* parent, bool isBundle);
    static engine::GameObject* CreatePrefab(const std::shared_ptr<engine::Asset>& resource, engine::GameObject* parent);
    static engine::GameObject* CreatePrefab(const std::shared_ptr<engine::Asset>& resource, engine::Vec3 position);
    static engine::GameObject* CreatePrefab(const std::shared_ptr<engine::Asset>& resource, engine::GameObject* parent,
                                            engine::Vec3 position);

    // Effect sounds by path: nothing while the effect-sound setting is 0 or
    // below or the name carries no value; else the clip goes to the effect
    // controller (`sameSkipTime` in milliseconds).
    static void PlayEffectSound(const std::string& path, const std::string& audioFileName, bool isBundle, float pitch,
                                float delayTimeSecond, int sameSkipTime, float volume);
    static void PlayEffectSoundFullPath(const std::string& fullPath, bool isBundle, float pitch,
                                        float delayTimeSecond, int sameSkipTime, float volume);

    static void SetBundleSource(BundleAssetSource* source);
    static BundleAssetSource* bundleSource();
    static int loadedBundleCount();
    // The cache key a request uses (exposed for diagnostics and tests).
    static std::string CacheKey(const std::string& fullPath, bool isBundle);
    static bool IsCached(const std::string& key);

private:
    // A bundle path read from the built-in copy, since no bundle is loaded yet.
    static bool IsBuiltInBundlePath(bool isBundle);
    // LoadResource<engine::AudioClip>, where a path whose kept answer holds no
    // clip costs one small lookup. The answer is the loader's own, valid
    // until its next load or release: a sound takes its copy as it plays.
    static const std::shared_ptr<engine::AudioClip>& LoadAudioClip(const std::string& fullPath, bool isBundle);
};

}  // namespace krov
