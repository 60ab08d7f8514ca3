#pragma once

#include <vector>

#include "framework/GSingleton.h"
#include "state/SmallRecords.h"
#include "state/records/events/EventData.h"
#include "state/records/modes/PlunderEvent.h"
#include "state/records/shop/ShopItemPackData.h"

namespace krov {

enum class BattleModeType : int;
enum class EventType : int;

class HTTPResponse;

// What the server has switched on: the contents with their windows and the
// timed events of four kinds. Running events are judged on the lobby
// clock at each question. Main thread only.
class StorageEvent : public GSingleton<StorageEvent> {
public:
    // Each replaces what the store held with the array's elements.
    void SetContentsOnData(const HTTPResponse& array);
    void SetContentsEventData(const HTTPResponse& array);

    const std::vector<ContentsData>& contentsOnList() const { return _contentsOnList; }
    const PlunderEvent& plunderContents() const { return _plunderContents; }
    const QuestEvent& eventQuestContents() const { return _eventQuestContents; }
    const ShopEvent& eventShopContents() const { return _eventShopContents; }
    const HotTimeBuffEvent& hotTimeContents() const { return _hotTimeContents; }

    // The holder's events running now, in holder order.
    std::vector<EventData> GetOpenedEventQuestList() const { return Opened(_eventQuestContents); }
    std::vector<EventData> GetOpenedEventShopList() const { return Opened(_eventShopContents); }
    std::vector<EventData> GetOpenedHotTimeEventList() const { return Opened(_hotTimeContents); }
    // Running event quests whose quest the user has not finished.
    std::vector<EventData> GetProgressingEventQuestList() const;

    // The battle mode of a plunder difficulty; NONE for another event type.
    static BattleModeType GetPlunderBattleModeType(EventType eventType);
    // The ladder tier of the first stage-difficulty row opening the
    // difficulty; 0 when none does or for another event type.
    static int GetPlunderDifficultyLimitTier(EventType eventType);
    // The switched-on mini-game contents, in list order.
    std::vector<ContentsData> GetZorpGameList() const;

private:
    static std::vector<EventData> Opened(const BaseContentsEvent& holder);

    std::vector<ContentsData> _contentsOnList;
    PlunderEvent _plunderContents;
    QuestEvent _eventQuestContents;
    ShopEvent _eventShopContents;
    HotTimeBuffEvent _hotTimeContents;
};

}  // namespace krov
