/*
 * Runs one bundle load as a routine spread over many frames: it waits for the network, fetches the
 * manifest, sorts its bundles into cached and missing, waits for permission to download, then
 * fills the dictionary of loaded bundles in manifest order. A failure goes through FailLoad, which
 * ends in the error callback; a full pass ends in the finish callback. GetAssetBundleResource
 * serves assets from the dictionary as soon as a bundle is in it. The permission flag and the
 * progress record are members, shared between the routine and outside callers.
 */
#include "framework/AssetBundleLoader.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/Network.h"
#include "engine/Resources.h"
#include "engine/web/WebRequest.h"
#include "framework/AssetBundle.h"
#include "framework/Debug.h"

namespace krov {

namespace {

// StartRoutine and StopRoutine must be given the same name, or a new load would not stop the one
// still running.
constexpr const char* kRoutineName = "LoadAssetBundle";

using engine::WebRequest;

// Every request of a load has the same bounds: no reply larger than the whole
// cache, which could not keep it, and no wait on a line that has gone quiet. A
// download that keeps moving is never cut short, however long it takes.
constexpr uint64_t kMaxReplyBytes = static_cast<uint64_t>(AssetBundleLoader::MAX_CACHING_MB) << 20;
constexpr double kStallSeconds = 60;

// The headers and limits are set before Send, which starts the request. The caller keeps the
// returned pointer, waits on it with WaitForRequest and then reads the reply from it.
std::shared_ptr<WebRequest> SendGet(const std::string& url, const std::map<std::string, std::string>& headers = {}) {
    auto request = WebRequest::Get(url);
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    request->SetTimeout(WebRequest::kNoTimeout);
    request->SetStallTimeout(kStallSeconds);
    request->SetMaxBodyBytes(kMaxReplyBytes);
    return engine::Engine::Current().web().Send(request);
}

// Waits for the request frame by frame, reporting its progress.
engine::Routine WaitForRequest(std::shared_ptr<WebRequest> request, std::function<void(float)> progress) {
    while (!request->isDone()) {
        if (progress) progress(request->downloadProgress());
        co_await engine::NextFrame();
    }
    // Reports once more after the loop, so that the final progress is seen even when the request
    // was done at the first check.
    if (progress) progress(request->downloadProgress());
}

// The bundle a reply carries, or none (an HTTP error status, or no bundle).
std::shared_ptr<AssetBundle> BundleOf(const WebRequest& request, const std::string& name) {
    // Other success codes count as no bundle too: a 206 would carry a part of the file.
    if (request.responseCode() != 200) return nullptr;
    return AssetBundle::FromBytes(name, request.responseBody());
}

int64_t UtcNowMs() { return engine::Engine::Current().wallClock().UtcNowMs(); }

}  // namespace

AssetBundleLoader::AssetBundleLoader() = default;
// Defined here, where AssetBundleCache is a complete type: the header only declares it, and
// destroying the unique_ptr member needs the full class.
AssetBundleLoader::~AssetBundleLoader() = default;

void AssetBundleLoader::OnInitialize() { ResourceLoader::SetBundleSource(this); }

void AssetBundleLoader::OnDestroy() {
    ClearLoadedAssetBundle();
    // Another source may have been registered since OnInitialize; that one must stay in place.
    if (ResourceLoader::bundleSource() == this) ResourceLoader::SetBundleSource(nullptr);
    MonoSingleton<AssetBundleLoader>::OnDestroy();
}

AssetBundleCache& AssetBundleLoader::cache() {
    // Created at first use, because the folder path comes from the running engine.
    if (!_cache)
        _cache = std::make_unique<AssetBundleCache>(engine::Engine::Current().persistentDataPath() + "/" +
                                                    std::string(CACHE_FOLDER));
    return *_cache;
}

void AssetBundleLoader::SetBundleLoadFinishAction(Action action) {
    // An empty action is warned about but still stored, which replaces the callback of an earlier
    // load. The places that call it test it first.
    if (!action) Debug::LogWarning("[AssetBundleLoader] SetBundleLoadFinishAction, bundleLoadFinishAction is null");
    _bundleLoadFinishAction = std::move(action);
}

void AssetBundleLoader::SetBundleDownloadErrorAction(Action action) {
    if (!action) Debug::LogWarning("[AssetBundleLoader] SetBundleDownloadErrorAction, bundleDownloadErrorAction is null");
    _bundleDownloadErrorAction = std::move(action);
}

void AssetBundleLoader::SetBundleNeedToDownloadAction(NeedToDownloadAction action) {
    if (!action)
        Debug::LogWarning("[AssetBundleLoader] SetBundleNeedToDownloadAction, bundleNeedToDownloadAction is null");
    _bundleNeedToDownloadAction = std::move(action);
}

void AssetBundleLoader::LoadAssetBundles(Action bundleLoadFinishAction, Action bundleDownloadErrorAction,
                                         NeedToDownloadAction bundleNeedToDownloadAction,
                                         const std::string& assetBundleURL) {
    // A load still running gives way: two at once would both call the caller's
    // callbacks and mix their bundles and version keys.
    StopRoutine(kRoutineName);
    if (loadedBundleCount() > 0) ClearLoadedAssetBundle();
    SetBundleLoadFinishAction(std::move(bundleLoadFinishAction));
    SetBundleDownloadErrorAction(std::move(bundleDownloadErrorAction));
    SetBundleNeedToDownloadAction(std::move(bundleNeedToDownloadAction));
    StartRoutine(LoadAssetBundle(assetBundleURL), kRoutineName);
}

std::string AssetBundleLoader::RequestToken() {
    const int64_t ms = UtcNowMs();
    // The second modulo keeps the result within 0 to 86,399,999 even for a time before 1970: -1 ms
    // gives 86,399,999, the last millisecond of a day.
    const int64_t msOfDay = ((ms % 86'400'000) + 86'400'000) % 86'400'000;
    Hash128 stamp;
    // Hour, minute, second and millisecond take one word each. At 13:05:09.042 UTC the words are
    // 13, 5, 9 and 42, and the token is "?hash=0000000d00000005000000090000002a".
    stamp.words[0] = static_cast<uint32_t>(msOfDay / 3'600'000);
    stamp.words[1] = static_cast<uint32_t>(msOfDay / 60'000 % 60);
    stamp.words[2] = static_cast<uint32_t>(msOfDay / 1000 % 60);
    stamp.words[3] = static_cast<uint32_t>(msOfDay % 1000);
    return std::string(HASH_POSTFIX) + stamp.ToString();
}

// The bundles stored so far stay loaded and the progress record keeps its last
// values; only the manifest is released, so that a later load can fetch it again.
void AssetBundleLoader::FailLoad() {
    // Null when the load failed before a manifest bundle was read, for instance while waiting for
    // the network.
    if (_manifestBundle) _manifestBundle->Unload();
    _manifestBundle.reset();
    if (_bundleDownloadErrorAction) _bundleDownloadErrorAction();
}

// The address is taken by value so that the routine owns a copy; a reference could dangle once
// LoadAssetBundles has returned and the routine goes on in later frames.
engine::Routine AssetBundleLoader::LoadAssetBundle(std::string assetBundleURL) {
    Debug::Log("[AssetBundleLoader] LoadAssetBundle, Wait for caching system ready.");
    while (!cache().ready()) co_await engine::NextFrame();
    Debug::Log("[AssetBundleLoader] LoadAssetBundle, Caching system is ready.");
    co_await engine::NextFrame();

    cache().SetMaximumAvailableSpace(static_cast<uint64_t>(MAX_CACHING_MB) * 1024 * 1024);
    // Withdraws the permission left over from an earlier load, which would otherwise let this one
    // download without asking.
    _isAllowToDownloadBundle = false;
    _assetBundleDownloadInfo.SetDownloadAssetBundle(false);
    const int64_t waitStart = UtcNowMs();
    while (!engine::Network::IsReachable()) {
        // Ticks of 100 ns become milliseconds: 30,000,000 / 10,000 = 3000. The network is looked
        // at about ten times a second until then.
        if (UtcNowMs() - waitStart > NETWORK_WAIT_TIME / 10'000) {
            FailLoad();
            co_return;
        }
        co_await engine::WaitSeconds(0.1);
    }

    Debug::Log("[AssetBundleLoader] LoadAssetBundle, assetBundleURL= " + assetBundleURL);
    // One token serves the manifest, the size probes and the downloads of this load, so their
    // addresses carry the same query, apart from the postfix added to downloads.
    const std::string token = RequestToken();
    auto manifestRequest = SendGet(assetBundleURL + std::string(MAIN_BUNDLE_NAME) + token);
    co_await WaitForRequest(manifestRequest, nullptr);
    if (manifestRequest->isNetworkError()) {
        Debug::LogError("[AssetBundleLoader] LoadAssetBundle, webRequest Error = " + manifestRequest->error());
        FailLoad();
        co_return;
    }
    // An HTTP error status is no network error and passes the check above; it ends here as a null
    // bundle. From there each missing link, be it the bundle, the text asset or a readable
    // manifest, leads to the one failure branch below.
    _manifestBundle = BundleOf(*manifestRequest, std::string(MAIN_BUNDLE_NAME));
    manifestRequest.reset();
    auto manifestText = _manifestBundle
                            ? std::dynamic_pointer_cast<engine::TextAsset>(
                                  _manifestBundle->LoadAsset(std::string(ASSET_BUNDLE_MANIFEST)))
                            : nullptr;
    std::string manifestError;
    auto manifest = manifestText ? AssetBundleManifest::Parse(manifestText->text(), &manifestError) : std::nullopt;
    if (!manifest) {
        // The error text is filled when a line of the manifest does not read; it stays empty when
        // there was no text to parse.
        if (manifestError.empty())
            Debug::LogError("[AssetBundleLoader] LoadAssetBundle, AssetBundleManifest is null");
        else
            Debug::LogErrorWithAdditionalData("[AssetBundleLoader] LoadAssetBundle, AssetBundleManifest is null",
                                              manifestError);
        FailLoad();
        co_return;
    }
    // Refers into the manifest, which lives in the routine's frame and so outlasts the waits
    // below.
    const std::vector<std::string>& names = manifest->GetAllAssetBundles();

    // The cached bundles, read once here: a bundle counts as cached only when
    // its file is the manifest's version and reads as a bundle.
    std::map<std::string, std::shared_ptr<AssetBundle>> cachedBundles;
    // Holds bytes or a count, depending on the popup flag. With the popup off, three missing
    // bundles give 3; with it on, missing files of 1000 and 2500 bytes give 3500. The
    // need-to-download action receives this number as its amount.
    uint64_t total = 0;
    for (const std::string& name : names) {
        auto cached = cache().Load(name, manifest->GetAssetBundleHash(name));
        if (auto bundle = cached ? AssetBundle::FromBytes(name, *cached) : nullptr) {
            cachedBundles[name] = std::move(bundle);
            continue;
        }
        if (!_isShowAssetBundleDownloadSizePopup) {
            ++total;
            continue;
        }
        const std::string probeUrl = assetBundleURL + name + token;
        // Asks for the first two bytes, since the Content-Range of a partial reply also tells the
        // full size: "bytes 0-1/1234" stands for a file of 1234 bytes.
        auto probe = SendGet(probeUrl, {{"Range", "bytes= 0-1"}});
        co_await WaitForRequest(probe, nullptr);
        if (probe->isNetworkError()) {
            Debug::LogError("[AssetBundleLoader] LoadAssetBundle, Get file size webRequestHead Error = " + probe->error());
            FailLoad();
            co_return;
        }
        const std::string contentRange = probe->GetResponseHeader("CONTENT-RANGE");
        const size_t slash = contentRange.find('/');
        // Exactly one slash is accepted, so that the text after it is the size and nothing else.
        if (slash == std::string::npos || contentRange.find('/', slash + 1) != std::string::npos) {
            Debug::LogError("[AssetBundleLoader] LoadAssetBundle, Can't split CONTENT-RANGE. CONTENT-RANGE= " +
                            contentRange);
            FailLoad();
            co_return;
        }
        const std::string sizeText = contentRange.substr(slash + 1);
        uint64_t size = 0;
        auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
        // The whole text must be one number that fits 64 bits. "1234" passes; "*", which HTTP uses
        // for an unknown size, "12a" and a number too large all fail the load.
        if (ec != std::errc() || end != sizeText.data() + sizeText.size() || sizeText.empty()) {
            Debug::LogError("[AssetBundleLoader] LoadAssetBundle, Can't parse fileSizeString to ulong. fileSizeString= " +
                            sizeText);
            FailLoad();
            co_return;
        }
        total += size;
        Debug::Log("[AssetBundleLoader] LoadAssetBundle, Can't find caching assetBundle. url= " + probeUrl +
                   ", fileSize= " + std::to_string(size));
    }

    // With nothing to fetch, the load goes on without asking the caller.
    if (total == 0) {
        _isAllowToDownloadBundle = true;
    } else if (_bundleNeedToDownloadAction) {
        // The caller may keep the allow action and run it after this loader is gone, so it holds a
        // Ref that is tested before use instead of a bare this.
        engine::Ref<AssetBundleLoader> self(this);
        _bundleNeedToDownloadAction(total, [self] {
            if (self) self->AllowToDownloadBundle();
        });
    }
    while (!_isAllowToDownloadBundle) co_await engine::NextFrame();

    _assetBundleDownloadInfo.SetDownloadAssetBundle(true);
    // Counts cached bundles as well as downloads. The order set in the loop starts at 0, so five
    // bundles run from 0 to 4.
    _assetBundleDownloadInfo.SetTotalDownloadAssetBundleCount(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const Hash128 hash = manifest->GetAssetBundleHash(name);
        _assetBundleDownloadInfo.SetCurrentDownloadAssetBundleOrder(static_cast<int>(i));
        _assetBundleDownloadInfo.SetCurrentDownloadAssetBundleProgress(0);

        std::shared_ptr<AssetBundle> bundle;
        // Takes the bundle out of the map. A name that is not there gives an empty node, the
        // pointer stays null and the bundle is downloaded.
        if (auto cached = cachedBundles.extract(name)) bundle = std::move(cached.mapped());
        if (bundle) {
            // Gives up one frame per cached bundle, so that a long run of them does not hold up a
            // single frame and the view can follow the order.
            co_await engine::NextFrame();
            _assetBundleDownloadInfo.SetCurrentDownloadAssetBundleProgress(1);
        } else {
            auto request = SendGet(assetBundleURL + name + token + std::string(DOWNLOAD_POSTFIX));
            co_await WaitForRequest(request, [this](float p) {
                _assetBundleDownloadInfo.SetCurrentDownloadAssetBundleProgress(p);
            });
            if (request->isNetworkError()) {
                Debug::LogError("[AssetBundleLoader] LoadAssetBundle, Download Asset Bundle webRequest Error = " +
                                request->error());
                FailLoad();
                co_return;
            }
            // A reply whose content is not the manifest's version is no bundle of this
            // load: kept under that version, it would be loaded from the cache at every
            // later start in place of the bundle the manifest names.
            if (request->responseCode() == 200 && Hash128::Compute(request->responseBody()) == hash) {
                bundle = BundleOf(*request, name);
                // Stored only after it has been read as a bundle. The result of Store is not
                // needed: the load uses the copy in memory, and an uncached bundle is fetched
                // again next time.
                if (bundle) cache().Store(name, hash, request->responseBody());
            }
            if (!bundle) {
                Debug::LogError("[AssetBundleLoader] LoadAssetBundle, Download Asset Bundle is null");
                FailLoad();
                co_return;
            }
        }
        // From here on the bundle's assets can be asked for, even while later bundles are still
        // loading.
        _loadedBundleDictionary[name] = std::move(bundle);
    }

    _manifestBundle->Unload();
    _manifestBundle.reset();
    _assetBundleDownloadInfo.SetDownloadAssetBundle(false);
    // Must come after the loop, as it reads from a loaded bundle, and before the finish callback,
    // which can then rely on the new key.
    SetAssetBundleTableKeyData();
    if (_bundleLoadFinishAction) _bundleLoadFinishAction();
}

std::shared_ptr<engine::Asset> AssetBundleLoader::GetAssetBundleResource(const std::string& bundleName,
                                                                         const std::string& resourceName) {
    auto it = _loadedBundleDictionary.find(bundleName);
    if (it == _loadedBundleDictionary.end()) {
        Debug::LogError(
            "[AssetBundleLoader] GetAssetBundleResource, _loadedBundleDictionary not contain bundle. bundleName= " +
            bundleName);
        return nullptr;
    }
    // Checked apart from the load, so that the log tells a missing name from an asset that no
    // reader can handle; the latter comes back null from LoadAsset.
    if (!it->second->Contains(resourceName)) {
        Debug::LogError(
            "[AssetBundleLoader] GetAssetBundleResource, _loadedBundleDictionary not contain resource. bundleName= " +
            bundleName + " resourceName= " + resourceName);
        return nullptr;
    }
    return it->second->LoadAsset(resourceName);
}

void AssetBundleLoader::ClearLoadedAssetBundle() {
    Debug::Log("[AssetBundleLoader] ClearLoadedAssetBundle");
    // Unloading empties the bundle itself, so anyone still holding a pointer to it gets no more
    // assets, which dropping the dictionary's pointer alone would not achieve. The table key keeps
    // its old text until the next load finishes.
    for (auto& [name, bundle] : _loadedBundleDictionary) bundle->Unload();
    _loadedBundleDictionary.clear();
}

void AssetBundleLoader::SetAssetBundleTableKeyData() {
    auto key = GetAssetBundleResource<engine::TextAsset>(std::string(ASSET_BUNDLE_TABLE_KEY),
                                                         std::string(RESOURCE_TABLE_KEY));
    // Becomes empty when the bundle or the asset is missing or is no text asset; this does not
    // fail the load.
    _currentAssetBundleTableKey = key ? key->text() : "";
}

}  // namespace krov
