#pragma once

#include "framework/enums/GameEnumsAToL.h"

namespace krov {

// An event the user takes part in; `increase` is its linked row (an event
// quest or an event shop row). Times are Unix milliseconds.
class EventData {
public:
    EventData(EventType eventType, double startTime, double endTime, int increase)
        : eventType_(eventType), startTime_(startTime), endTime_(endTime), increase_(increase) {}

    EventType eventType() const { return eventType_; }
    double startTime() const { return startTime_; }
    double endTime() const { return endTime_; }
    int increase() const { return increase_; }

private:
    EventType eventType_;
    double startTime_;
    double endTime_;
    int increase_;
};

}  // namespace krov
