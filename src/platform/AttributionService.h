#pragma once

#include <string>
#include <vector>

#include "platform/EventParameters.h"

namespace platform {

struct AttributionEvent {
    std::string name;
    EventParameters values;
};

// The attribution SDK, headless: it keeps its start settings and records
// every event. State belongs to the running engine.
class AttributionService {
public:
    static AttributionService& Current();

    void InitSDK(std::string devKey, std::string appId);
    void StartSDK();
    void SendEvent(std::string name, EventParameters values);

    // Test side.
    std::string devKey();
    std::string appId();
    bool started();
    std::vector<AttributionEvent> sentEvents();
};

}  // namespace platform
