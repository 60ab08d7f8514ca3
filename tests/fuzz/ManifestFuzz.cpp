// The bundle set's manifest text.

#include "FuzzSupport.h"
#include "framework/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    std::string error;
    auto manifest = krov::AssetBundleManifest::Parse(fuzzsupport::Text(data, size), &error);
    if (!manifest) return 0;
    // The names come from the fuzzed text itself, so each lookup is made with a name the manifest
    // lists. The results are dropped: only a crash counts.
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        manifest->GetAssetBundleHash(name);
        krov::AssetBundleManifest::IsValidBundleName(name);
    }
    return 0;
}
