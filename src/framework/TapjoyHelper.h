#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/MonoSingleton.h"
#include "platform/OfferwallService.h"

namespace krov {

// The offerwall, which pays in-game currency: its lobby placement, whether
// content can be shown now, and the reward callback once the player closed
// it and the account's wealth has been refreshed.
class TapjoyHelper : public MonoSingleton<TapjoyHelper> {
public:
    static constexpr const char* DEFAULT_PLACEMENT_NAME = "Lobby Offerwall";

    void Init(std::function<void()> initCallback);
    void CreatePlacement(const std::string& placementKey);
    void StartPlacement(std::function<void()> rewardCallback, const std::string& placementKey);
    bool isAbleTapjoy() const { return _isAbleTapjoy; }

private:
    void OnRequestSuccess(const std::string& placement);
    void OnRequestFailure(const std::string& placement, const std::string& error);
    void OnContentReady(const std::string& placement);
    void OnContentDismiss(const std::string& placement);

    std::map<std::string, platform::OfferwallPlacement> _placementDict;
    bool _isInitialize = false;
    bool _isAbleTapjoy = false;
    std::function<void()> _initCallback;
    std::function<void()> _rewardCallback;
};

}  // namespace krov
