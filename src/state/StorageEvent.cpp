#include "state/StorageEvent.h"

#include <string>

#include "events/records/ReplyNumbers.h"
#include "framework/Debug.h"
#include "framework/enums/GameEnumsAToL.h"
#include "net/http/core/HTTPResponse.h"
#include "state/LobbyClock.h"
#include "tables/battle/StageTables.h"

namespace krov {

void StorageEvent::SetContentsOnData(const HTTPResponse& array) {
    contentsOnList_.clear();
    for (const HTTPResponse& element : array.DecodeArr()) {
        const auto contentsType = static_cast<ContentsOnType>(element.DecodeInt("contentsType"));
        contentsOnList_.emplace_back(contentsType, DecodeDouble(element, "startTime"), DecodeDouble(element, "endTime"));
        Debug::LogWarning("\t\ttempEventType : " + EnumName(contentsType));
    }
}

void StorageEvent::SetContentsEventData(const HTTPResponse& array) {
    BaseContentsEvent* holders[] = {&plunderContents_, &eventQuestContents_, &eventShopContents_, &hotTimeContents_};
    for (BaseContentsEvent* holder : holders) holder->ResetEvent();
    for (const HTTPResponse& element : array.DecodeArr()) {
        BaseContentsEvent* holder = nullptr;
        switch (static_cast<ContentsOnType>(element.DecodeInt("contentsType"))) {
            case ContentsOnType::Plunder: holder = &plunderContents_; break;
            case ContentsOnType::HotTime: holder = &hotTimeContents_; break;
            case ContentsOnType::EventSpecialOffer: holder = &eventShopContents_; break;
            case ContentsOnType::EventQuest: holder = &eventQuestContents_; break;
            default: continue;
        }
        holder->AddEvent(EventData(static_cast<EventType>(element.DecodeInt("eventType")),
                                   DecodeDouble(element, "startTime"), DecodeDouble(element, "endTime"),
                                   element.DecodeInt("increase")));
    }
}

std::vector<EventData> StorageEvent::Opened(const BaseContentsEvent& holder) {
    const double now = LobbyServerUnixTime();
    std::vector<EventData> opened;
    for (const EventData& event : holder.eventList())
        if (event.CurrentEventState(now) == EventState::PROGRESS) opened.push_back(event);
    return opened;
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

std::vector<ContentsOnData> StorageEvent::GetZorpGameList() const {
    std::vector<ContentsOnData> games;
    for (const ContentsOnData& contents : contentsOnList_) {
        const ContentsOnType type = contents.contentsType();
        if (type >= ContentsOnType::GlimmerfallPang && type <= ContentsOnType::GlimmerfallShooting)
            games.push_back(contents);
    }
    return games;
}

}  // namespace krov
