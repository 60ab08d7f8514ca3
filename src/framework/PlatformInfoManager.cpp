/*
 * Derives the operating system and the store market from the device's runtime platform, the market
 * also from the configured purchase module. Both share one Apple test, so a Windows editor reports
 * IOS and Apple, while a Windows player reports PC and no market.
 */
#include "framework/PlatformInfoManager.h"

#include "framework/QVConfigHandler.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/ServiceEnums.h"
#include "platform/Device.h"

namespace krov {

namespace {
using platform::RuntimePlatform;

// The editors build for the Apple store.
bool IsApplePlatform(RuntimePlatform p) {
    return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor;
}
}  // namespace

OSType PlatformInfoManager::GetCurrentOSType() {
    const RuntimePlatform p = platform::Device::platform();
    if (p == RuntimePlatform::Android) return OSType::Android;
    if (IsApplePlatform(p)) return OSType::IOS;
    if (p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::LinuxPlayer)
        return OSType::PC;
    return OSType::NONE;
}

MarketType PlatformInfoManager::GetCurrentMarketType() {
    const QVConfigHandler& config = QVConfigHandler::instance();
    const int32_t storeChannel = config.GetCurrentIAPModule();
    // The configured channel is tested before the platform: 1 means OneStore even on an Apple
    // platform, other non-zero values mean no market, and only 0 lets the platform decide.
    if (storeChannel == 1) return MarketType::OneStore;
    if (storeChannel != 0) return MarketType::NONE;
    const RuntimePlatform p = platform::Device::platform();
    if (IsApplePlatform(p)) return MarketType::Apple;
    if (p == RuntimePlatform::Android)
        return config.GetIAPTargetAndroidStore() == 1 ? MarketType::GalaxyStore : MarketType::PlayStore;
    return MarketType::NONE;
}

}  // namespace krov
