#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform {

struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> values;
};

// The attribution SDK, headless: it keeps its start settings and records
// every event. State belongs to the running engine.
class AttributionService {
public:
    static AttributionService& Current();

    void InitSDK(std::string devKey, std::string appId);
    void StartSDK();
    void SendEvent(std::string name, std::map<std::string, std::string> values);

    // Test side.
    std::string devKey();
    std::string appId();
    bool started();
    std::vector<AttributionEvent> sentEvents();
};

}  // namespace platform
