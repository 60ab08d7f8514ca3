// A downloaded asset bundle, and every asset in it through its reader.

#include "FuzzSupport.h"
#include "framework/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    auto bundle = krov::AssetBundle::FromBytes("fuzz", std::string(fuzzsupport::Text(data, size)));
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
    return 0;
}
