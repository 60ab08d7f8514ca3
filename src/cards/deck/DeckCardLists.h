#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace krov {

class CardData;

// The five card lists of the deck view, built from the user's records and
// the tables: the selected deck in slot order, the other owned cards,
// costumes owned for a base card the user lacks, and the cards still to
// collect (prearranged and findable), with the collection counts.
class DeckCardLists {
public:
    using CardDataList = std::vector<std::shared_ptr<CardData>>;

    void Build();

    CardDataList& deckCardDataList() { return _deckCardDataList; }
    const CardDataList& deckCardDataList() const { return _deckCardDataList; }
    CardDataList& ownedCardDataList() { return _ownedCardDataList; }
    const CardDataList& ownedCardDataList() const { return _ownedCardDataList; }
    CardDataList& costumeOnlyCardDataList() { return _costumeOnlyCardDataList; }
    CardDataList& prearrangedCardDataList() { return _prearrangedCardDataList; }
    CardDataList& findableCardDataList() { return _findableCardDataList; }
    // The deck slot (from 1) of each entry of the deck list.
    const std::vector<int>& deckSlotIndexList() const { return _deckSlotIndexList; }
    int currentDeckIndex() const { return _currentDeckIndex; }
    // 0 for a deck without cards.
    float currentDeckManaAverage() const { return _currentDeckManaAverage; }
    int currentCollectCardCount() const { return _currentCollectCardCount; }
    int maxCardCount() const { return _maxCardCount; }

private:
    CardDataList _deckCardDataList;
    CardDataList _ownedCardDataList;
    CardDataList _costumeOnlyCardDataList;
    CardDataList _prearrangedCardDataList;
    CardDataList _findableCardDataList;
    std::vector<int> _deckSlotIndexList;
    int _currentDeckIndex = 1;
    float _currentDeckManaAverage = 0;
    int _currentCollectCardCount = 0;
    int _maxCardCount = 0;
};

// The deck requests of the game server that the deck view sends; the
// replies arrive on the main thread, a failed request never answers.
// A deck's average cost as the deck screens show it ("#.0": one decimal, no digit before the point below 1).
std::string ManaAverageText(float average);

class DeckRequests {
public:
    using SetCardReply = std::function<void(int deckIdx, int cardIdx, uint64_t cardNo)>;
    using SelectDeckReply = std::function<void(int deckIdx)>;
    // The stored card after the level-up.
    using CardLevelUpReply = std::function<void(std::shared_ptr<CardData> card)>;
    using DoneReply = std::function<void()>;
    // The request ended without its reply being applied; also when its reply could not be read, which is then
    // told the player.
    using NoReply = std::function<void()>;

    virtual ~DeckRequests() = default;
    virtual void SetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, SetCardReply reply, NoReply noReply) = 0;
    virtual void SelectDeck(int deckIdx, SelectDeckReply reply) = 0;
    virtual void CardLevelUp(uint64_t cardNo, CardLevelUpReply reply, NoReply noReply) = 0;
    virtual void CardReward(uint64_t cardNo, DoneReply reply) = 0;
    // The costume shown on the card ("costume/use").
    virtual void UseUserSpecial(uint64_t cardNo, int cardTableNo, DoneReply reply, NoReply noReply) = 0;
    // The training quest step that precedes a training battle.
    virtual void TrainingQuestStep(DoneReply reply) = 0;

    // Through the game-server client.
    static std::shared_ptr<DeckRequests> GameServer();
};

}  // namespace krov
