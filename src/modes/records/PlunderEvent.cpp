/*
 * Passes each event to the base class and also files a copy, by event type, in at most one of two
 * lists.
 */
#include "modes/records/PlunderEvent.h"

namespace krov {

void PlunderEvent::AddEvent(const EventData& eventData) {
    BaseContentsEvent::AddEvent(eventData);
    switch (eventData.eventType()) {
        case EventType::RankingScore:
        case EventType::PlunderCardUp:
        case EventType::GoldUp:
        case EventType::EXPUp:
        case EventType::MaNaUnlimited: specialEventList_.push_back(eventData); break;
        case EventType::Normal:
        case EventType::Hard:
        case EventType::Hell:
        case EventType::Hero:
        case EventType::Legend: battleModeEventList_.push_back(eventData); break;
        default: break;
    }
}

void PlunderEvent::ResetEvent() {
    // The lists hold their own copies, so they are emptied beside the base reset; otherwise later
    // events would be appended to old ones.
    BaseContentsEvent::ResetEvent();
    specialEventList_.clear();
    battleModeEventList_.clear();
}

}  // namespace krov
