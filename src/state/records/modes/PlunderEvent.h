#pragma once

#include <optional>
#include <vector>

#include "state/records/events/EventData.h"

namespace krov {

// The plunder (win-card) events, also sorted into the special events and
// the difficulty (battle-mode) events by their event type.
class PlunderEvent : public BaseContentsEvent {
public:
    void AddEvent(const EventData& eventData) override;
    void ResetEvent() override;

    const std::vector<EventData>& specialEventList() const { return specialEventList_; }
    const std::vector<EventData>& battleModeList() const { return battleModeList_; }

    // On the lobby clock. All: every running or waiting difficulty event in
    // stored order. Otherwise the running ones, easiest first, or else only
    // the one that starts soonest; none when no event runs or waits.
    std::optional<std::vector<EventData>> GetCurrentPlunderBattleModeList(bool getAllEvent) const;
    // The first current difficulty event runs now, on the lobby clock.
    bool IsBattlePossible() const;

private:
    std::vector<EventData> specialEventList_;
    std::vector<EventData> battleModeList_;
};

}  // namespace krov
