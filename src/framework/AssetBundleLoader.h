#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "framework/ResourceLoader.h"

namespace krov {

class AssetBundle;
class AssetBundleCache;

// Downloads the asset bundles at start-up: the manifest bundle from the
// address the login server gives, a size probe of the bundles the cache
// lacks when the caller wants the size, then every bundle of the manifest
// (from the cache or the network) into memory, where they stay until the
// next load. Serves their assets to ResourceLoader and holds the game-data
// version key of the "tablekey" bundle. Main thread.
class AssetBundleLoader : public MonoSingleton<AssetBundleLoader>, public BundleAssetSource {
public:
    using Action = std::function<void()>;
    using NeedToDownloadAction = std::function<void(uint64_t amount, Action allow)>;

    static constexpr int64_t NETWORK_WAIT_TIME = 30'000'000;  // 100-ns ticks (3 s)
    static constexpr std::string_view MAIN_BUNDLE_NAME = "AssetBundle";
    static constexpr std::string_view ASSET_BUNDLE_MANIFEST = "AssetBundleManifest";
    static constexpr std::string_view ASSET_BUNDLE_TABLE_KEY = "tablekey";
    static constexpr std::string_view RESOURCE_TABLE_KEY = "key";
    static constexpr int MAX_CACHING_MB = 400;
    static constexpr std::string_view HASH_POSTFIX = "?hash=";
    static constexpr std::string_view DOWNLOAD_POSTFIX = "_download";
    // Under the persistent data folder.
    static constexpr std::string_view CACHE_FOLDER = "AssetBundleCache";

    // The progress record the start-up view reads every frame.
    class AssetBundleDownloadInfo {
    public:
        bool isDownloadAssetBundle() const { return _isDownloadAssetBundle; }
        int totalDownloadAssetBundleCount() const { return _totalDownloadAssetBundleCount; }
        int currnetDownloadAssetBundleOrder() const { return _currentDownloadAssetBundleOrder; }
        float currentDownloadAssetBundleProgress() const { return _currentDownloadAssetBundleProgress; }
        void SetDownloadAssetBundle(bool value) { _isDownloadAssetBundle = value; }
        void SetTotalDownloadAssetBundleCount(int value) { _totalDownloadAssetBundleCount = value; }
        void SetCurrentDownloadAssetBundleOrder(int value) { _currentDownloadAssetBundleOrder = value; }
        void SetCurrentDownloadAssetBundleProgress(float value) { _currentDownloadAssetBundleProgress = value; }

    private:
        bool _isDownloadAssetBundle = false;
        int _totalDownloadAssetBundleCount = 0;
        int _currentDownloadAssetBundleOrder = 0;
        float _currentDownloadAssetBundleProgress = 0;
    };

    AssetBundleLoader();
    ~AssetBundleLoader() override;

    // Starts the load; the outcome arrives later through the finish or the
    // error callback, never both. `assetBundleURL` ends with "/".
    void LoadAssetBundles(Action bundleLoadFinishAction, Action bundleDownloadErrorAction,
                          NeedToDownloadAction bundleNeedToDownloadAction, const std::string& assetBundleURL);
    void AllowToDownloadBundle() { _isAllowToDownloadBundle = true; }
    void SetAssetBundleDownloadSizePopupFlag(bool flag) { _isShowAssetBundleDownloadSizePopup = flag; }
    bool isShowAssetBundleDownloadSizePopup() const { return _isShowAssetBundleDownloadSizePopup; }
    const AssetBundleDownloadInfo& assetBundleDownloadInfo() const { return _assetBundleDownloadInfo; }
    const std::string& currentAssetBundleTableKey() const { return _currentAssetBundleTableKey; }

    int loadedBundleCount() const override { return static_cast<int>(_loadedBundleDictionary.size()); }
    // The asset of a loaded bundle, or none (logged).
    std::shared_ptr<engine::Asset> GetAssetBundleResource(const std::string& bundleName,
                                                          const std::string& resourceName) override;
    template <class T>
    std::shared_ptr<T> GetAssetBundleResource(const std::string& bundleName, const std::string& resourceName) {
        return std::dynamic_pointer_cast<T>(GetAssetBundleResource(bundleName, resourceName));
    }
    void ClearLoadedAssetBundle();
    void SetAssetBundleTableKeyData();

    // The download cache under the persistent data folder.
    AssetBundleCache& cache();

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void SetBundleLoadFinishAction(Action action);
    void SetBundleDownloadErrorAction(Action action);
    void SetBundleNeedToDownloadAction(NeedToDownloadAction action);
    engine::Routine LoadAssetBundle(std::string assetBundleURL);
    // Ends a load that failed: releases the manifest, then the error callback.
    // The bundles stored so far stay loaded.
    void FailLoad();
    static std::string RequestToken();

    std::map<std::string, std::shared_ptr<AssetBundle>> _loadedBundleDictionary;
    Action _bundleLoadFinishAction;
    Action _bundleDownloadErrorAction;
    NeedToDownloadAction _bundleNeedToDownloadAction;
    bool _isAllowToDownloadBundle = false;
    std::string _currentAssetBundleTableKey;
    AssetBundleDownloadInfo _assetBundleDownloadInfo;
    bool _isShowAssetBundleDownloadSizePopup = false;
    std::unique_ptr<AssetBundleCache> _cache;
    std::shared_ptr<AssetBundle> _manifestBundle;
};

}  // namespace krov
