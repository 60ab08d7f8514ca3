#pragma once

namespace krov {

// An event the user takes part in; `increase` is its linked row (an event
// quest or an event shop row).
class EventData {
public:
    explicit EventData(int increase = 0) : increase(increase) {}
    int increase = 0;
};

// The user's progress in a quest: the current step and whether it is done.
class QuestData {
public:
    QuestData(int detailTableNo = 0, bool isComplete = false) : detailTableNo(detailTableNo), isComplete(isComplete) {}
    int detailTableNo = 0;
    bool isComplete = false;
};

}  // namespace krov
