#pragma once

#include <vector>

#include "framework/enums/EventState.h"

namespace krov {

enum class EventType : int;

// One timed event the server switched on: its kind, its window in Unix
// milliseconds and a number whose meaning depends on the holder (the
// event-quest or event-shop row, a hot-time buff's row of the buff table).
class EventData {
public:
    EventData(EventType eventType, double startTime, double endTime, int increase)
        : eventType_(eventType), startTime_(startTime), endTime_(endTime), increase_(increase) {}

    // PROGRESS while start <= now < end, READY before the start, else NONE.
    EventState CurrentEventState(double now) const {
        if (now < startTime_) return EventState::READY;
        return now < endTime_ ? EventState::PROGRESS : EventState::NONE;
    }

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

// The events of one kind of content, in the order the server listed them.
class BaseContentsEvent {
public:
    virtual ~BaseContentsEvent() = default;

    virtual void AddEvent(const EventData& eventData) { eventList_.push_back(eventData); }
    virtual void ResetEvent() { eventList_.clear(); }
    const std::vector<EventData>& eventList() const { return eventList_; }

private:
    std::vector<EventData> eventList_;
};

class QuestEvent : public BaseContentsEvent {};
class HotTimeBuffEvent : public BaseContentsEvent {};

}  // namespace krov
