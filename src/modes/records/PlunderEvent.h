#pragma once

#include <vector>

#include "events/records/EventData.h"

namespace krov {

// The plunder (win-card) events, also sorted into the special events and
// the difficulty (battle-mode) events by their event type.
class PlunderEvent : public BaseContentsEvent {
public:
    void AddEvent(const EventData& eventData) override;
    void ResetEvent() override;

    const std::vector<EventData>& specialEventList() const { return specialEventList_; }
    const std::vector<EventData>& battleModeEventList() const { return battleModeEventList_; }

private:
    std::vector<EventData> specialEventList_;
    std::vector<EventData> battleModeEventList_;
};

}  // namespace krov
