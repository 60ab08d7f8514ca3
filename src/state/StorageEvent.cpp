/*
 * Turns two server arrays into the store's state and answers questions about it: one fills the
 * list of switched-on contents, the other is dealt out to four event holders by contents type.
 * Each setter empties its part first, so a reply has to carry the full set. Whether an event is
 * running is not stored; the queries compare its window with the lobby clock when called and
 * return copies. The quest query also joins the running events with the quest tables and the
 * user's own progress.
 */
#include "state/StorageEvent.h"

#include <string>
#include <unordered_set>

#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/EventState.h"
#include "framework/enums/ScreenEnums.h"
#include "state/LobbyClock.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"
#include "state/records/events/ReplyNumbers.h"
#include "tables/battle/StageTables.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

void StorageEvent::SetContentsOnData(const HTTPResponse& array) {
    _contentsOnList.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        // The number is cast unchecked, so a type unknown to the enum still gets an entry; readers
        // such as GetZorpGameList select by type.
        const auto contentsType = static_cast<ContentsOnType>(element.DecodeInt("contentsType"));
        _contentsOnList.emplace_back(contentsType, DecodeDouble(element, "startTime"), DecodeDouble(element, "endTime"));
        Debug::LogWarning("\t\ttempEventType : " + EnumName(contentsType));
    }
}

void StorageEvent::SetContentsEventData(const HTTPResponse& array) {
    BaseContentsEvent* holders[] = {&_plunderContents, &_eventQuestContents, &_eventShopContents, &_hotTimeContents};
    // All holders are emptied before the loop, so a kind absent from the reply ends up empty
    // instead of keeping its earlier events.
    for (BaseContentsEvent* holder : holders) holder->ResetEvent();
    for (const HTTPResponse& element : array.DecodeArr()) {
        BaseContentsEvent* holder = nullptr;
        switch (static_cast<ContentsOnType>(element.DecodeInt("contentsType"))) {
            case ContentsOnType::Plunder: holder = &_plunderContents; break;
            case ContentsOnType::HotTime: holder = &_hotTimeContents; break;
            case ContentsOnType::EventSpecialOffer: holder = &_eventShopContents; break;
            case ContentsOnType::EventQuest: holder = &_eventQuestContents; break;
            // Here `continue` moves on to the next element, which keeps a null holder from
            // reaching AddEvent.
            default: continue;
        }
        holder->AddEvent(EventData(static_cast<EventType>(element.DecodeInt("eventType")),
                                   DecodeDouble(element, "startTime"), DecodeDouble(element, "endTime"),
                                   element.DecodeInt("increase")));
    }
}

std::vector<EventData> StorageEvent::Opened(const BaseContentsEvent& holder) {
    // Read once, so that every event in the list is judged against the same moment.
    const double now = LobbyServerUnixTime();
    std::vector<EventData> opened;
    for (const EventData& event : holder.eventList())
        if (event.CurrentEventState(now) == EventState::PROGRESS) opened.push_back(event);
    return opened;
}

namespace {

// The number of the last step of a quest's detail chain: links are followed
// while the linked row exists. A chain that leads back into itself ends at
// the step before the repetition.
int LastDetailNoOfChain(int beginDetailNo) {
    int last = beginDetailNo;
    // The start counts as visited, so a link straight back to it is caught as well. With 10 -> 11
    // -> 12 -> 11 the second 11 is refused and the result is 12.
    std::unordered_set<int> visited{beginDetailNo};
    for (const TableQuestDetailData* step = TableQuestDetail::GetData(beginDetailNo); step;) {
        const int next = step->questLinkTableNo();
        step = TableQuestDetail::GetData(next);
        if (!step) break;
        if (!visited.insert(next).second) {
            Debug::LogError("[StorageEvent] GetProgressingEventQuestList, quest detail chain loops at " +
                            std::to_string(next));
            break;
        }
        last = next;
    }
    return last;
}

}  // namespace

std::vector<EventData> StorageEvent::GetProgressingEventQuestList() const {
    const double now = LobbyServerUnixTime();
    std::vector<EventData> progressing;
    for (const EventData& event : _eventQuestContents.eventList()) {
        if (event.CurrentEventState(now) != EventState::PROGRESS) continue;
        // For event quests `increase` holds the key of the event quest row, not an amount.
        const TableEventQuestData* eventQuest = TableEventQuest::GetData(event.increase());
        if (!eventQuest) continue;
        const TableQuestData* questRow = TableQuest::GetData(eventQuest->questTableLink());
        if (!questRow) continue;
        const auto quest = StorageUser::instance().GetQuestData(questRow->no());
        if (!quest || !TableQuestDetail::GetData(quest->detailTableNo())) continue;
        // With the chain 10 -> 11 -> 12, a user on step 11 still counts as progressing even when
        // that step is complete, while on step 12 only an incomplete one does. The comparison
        // relies on detail numbers rising along the chain.
        if (quest->detailTableNo() < LastDetailNoOfChain(questRow->beginDetailNo()) || !quest->isComplete())
            progressing.push_back(event);
    }
    return progressing;
}

BattleModeType StorageEvent::GetPlunderBattleModeType(EventType eventType) {
    switch (eventType) {
        case EventType::Normal: return BattleModeType::PlunderNormal;
        case EventType::Hard: return BattleModeType::PlunderHard;
        case EventType::Hell: return BattleModeType::PlunderHell;
        case EventType::Hero: return BattleModeType::PlunderHero;
        case EventType::Legend: return BattleModeType::PlunderLegend;
        default: return BattleModeType::NONE;
    }
}

int StorageEvent::GetPlunderDifficultyLimitTier(EventType eventType) {
    const BattleModeType difficulty = GetPlunderBattleModeType(eventType);
    if (difficulty == BattleModeType::NONE) return 0;
    return ToInt(LowestTierOfferingPlunder(difficulty));
}

std::vector<ContentsData> StorageEvent::GetZorpGameList() const {
    std::vector<ContentsData> games;
    for (const ContentsData& contents : _contentsOnList) {
        const ContentsOnType type = contents.contentsType();
        // A range test with both ends included: it relies on the mini-game values standing
        // together in the enum.
        if (type >= ContentsOnType::GlimmerfallPang && type <= ContentsOnType::GlimmerfallShooting)
            games.push_back(contents);
    }
    return games;
}

}  // namespace krov
