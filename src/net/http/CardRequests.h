#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"
#include "wire/http/GameInfoWaveData.h"

namespace krov {

class CardData;
class PlacementDeckSlotData;
class WaveDeckData;

// The cards and decks: deck slots and selection, card level-ups and rewards,
// the tutorial's card choice, pre-placed units and wave decks.
class CardRequests : public GSingleton<CardRequests>, public GameRequestFamily {
public:
    // One pre-placed unit choice as "card/unique/equip" sends it.
    struct LineDeckSlotData {
        uint64_t userNo = 0;
        int lineType = 0;  // a LineType
        int unitType = 0;  // a UnitSummonType
        int tableNo = 0;   // card row
        explicit LineDeckSlotData(const PlacementDeckSlotData& placement);
        nlohmann::ordered_json ToJson() const;
    };
    using WaveData = GameInfoWaveData;
    // A placement of the wave deck in `slotIdx`, lanes counted from 0 as the server does.
    static WaveData MakeWaveData(uint64_t userNo, int slotIdx, const WaveDeckData& placement);

    using ReceiveSetCardInDeck = std::function<void(int deckIdx, int cardIdx, uint64_t cardNo)>;
    using ReceiveSelectdeck = std::function<void(int deckIdx)>;
    using ReceiveCardLevelUp = std::function<void(std::shared_ptr<CardData> carddata)>;
    using ReceiveNewCardData = std::function<void()>;
    using ReceiveCardReward = std::function<void()>;
    using ReceiveTutorialCardSelect = std::function<void()>;
    using ReceiveCardUniqueEquip = std::function<void()>;
    using ReceiveWaveDeckSet = std::function<void()>;
    using ReceiveWaveDeckSlotIdx = std::function<void()>;
    // `onNoReply`: for a caller that waits for the reply (see GameInfoNetManager::Send); a reply it cannot read
    // is then told the player.
    void RequestSetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, ReceiveSetCardInDeck callback,
                              OnNoReply onNoReply = {});
    void RequestSelectdeck(int deckIdx, ReceiveSelectdeck callback);
    void RequestCardLevelUp(uint64_t cardNo, ReceiveCardLevelUp callback, OnNoReply onNoReply = {});
    void RequestCardData(ReceiveNewCardData callback);
    void RequestCardReward(uint64_t cardNo, ReceiveCardReward callback);
    void RequestTutorialCardSelect(uint64_t tableNo, std::vector<int> rewardList, ReceiveTutorialCardSelect callback);
    void RequestCardUniqueEquip(std::vector<LineDeckSlotData> lineDeckSlotDataList, ReceiveCardUniqueEquip callback);
    void RequestWaveDeckSet(int deckSlotIdx, std::vector<WaveData> settingDataList, ReceiveWaveDeckSet callback);
    void RequestWaveDeckSlotIdxSelect(int deckSlotIdx, ReceiveWaveDeckSlotIdx callback);
};

}  // namespace krov
