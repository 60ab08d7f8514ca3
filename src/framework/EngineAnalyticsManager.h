#pragma once

#include <string>

#include "framework/GSingleton.h"
#include "framework/IAnalytics.h"

namespace krov {

// The engine's own analytics service as an analytics back-end, always
// ready; every event carries the signed-in user and the lobby time.
class EngineAnalyticsManager : public GSingleton<EngineAnalyticsManager>, public IAnalytics {
public:
    EngineAnalyticsManager();
    void Initialize() {}
    void SendAnalytics(const std::string& logEventName, const AnalyticsDictionary& dataDictionary) override;
    bool IsAnalyticsReady() const override { return true; }
    std::string AnalyticsName() const override { return "EngineAnalyticsManager"; }

private:
    AnalyticsDictionary _parameters;
};

}  // namespace krov
