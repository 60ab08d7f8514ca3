/*
 * Sorts plunder events by type as they are added and works out which difficulty events matter now
 * on the lobby clock. GetCurrentPlunderBattleModeList puts running events ahead of waiting ones,
 * and IsBattlePossible depends on that when it looks at the front entry alone.
 */
#include "state/records/modes/PlunderEvent.h"

#include <algorithm>

#include "framework/enums/EventEnums.h"
#include "framework/enums/EventState.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "wire/http/ServerTimeManager.h"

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
        case EventType::Legend: battleModeList_.push_back(eventData); break;
        // Other types are passed to the base class only and appear in neither list.
        default: break;
    }
}

void PlunderEvent::ResetEvent() {
    BaseContentsEvent::ResetEvent();
    specialEventList_.clear();
    battleModeList_.clear();
}

namespace {
double LobbyNowMilliseconds() {
    return Util::ConvertDateTimeToUnixTime(ServerTimeManager::instance().GetServerTime(ServerType::kLobby));
}
}  // namespace

bool PlunderEvent::IsBattlePossible() const {
    const auto current = GetCurrentPlunderBattleModeList(false);
    // The state is tested again because the list may hold just a waiting event, which does not
    // open battles.
    return current && !current->empty() && current->front().CurrentEventState(LobbyNowMilliseconds()) == EventState::PROGRESS;
}

std::optional<std::vector<EventData>> PlunderEvent::GetCurrentPlunderBattleModeList(bool getAllEvent) const {
    // One clock reading serves the whole call, so all events are judged at the same moment.
    const double nowMs = LobbyNowMilliseconds();
    std::vector<EventData> found;
    if (getAllEvent) {
        for (const EventData& event : battleModeList_)
            if (event.CurrentEventState(nowMs) != EventState::NONE) found.push_back(event);
        // With no match this is an empty list, not nullopt.
        return found;
    }
    for (const EventData& event : battleModeList_)
        if (event.CurrentEventState(nowMs) == EventState::PROGRESS) found.push_back(event);
    if (!found.empty()) {
        // The order is that of the EventType numbers; events of the same type keep their stored
        // order.
        std::stable_sort(found.begin(), found.end(), [](const EventData& a, const EventData& b) {
            return static_cast<int>(a.eventType()) < static_cast<int>(b.eventType());
        });
        return found;
    }
    const EventData* soonest = nullptr;
    // The strict comparison keeps the earlier stored event when two start together.
    for (const EventData& event : battleModeList_)
        if (event.CurrentEventState(nowMs) == EventState::READY && (!soonest || event.startTime() < soonest->startTime()))
            soonest = &event;
    if (!soonest) return std::nullopt;
    return std::vector<EventData>{*soonest};
}

}  // namespace krov
