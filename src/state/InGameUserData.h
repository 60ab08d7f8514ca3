#pragma once

// One side of a battle as the battle holds it: whether the user plays or
// watches, the side, the pre-placed units, mana and the deck in play.
//
// The members that build and search cards (the constructors from the
// battle server's lists, GetCard by table number and UseCard of a card) are
// in InGameDeckCards.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/OrderedMap.h"
#include "wire/protocol/BattleUserRecords.h"

namespace krov {

class CardData;
class CardSlotData;
class ReplayCardData;
class ReplayCardSlotData;

// The deck in play: its cards, grouped into slots (a card with its equipped
// costume), and the shuffled order of the slots, whose first four positions
// are the hand and the fifth the next card. Every participant runs the same
// steps on every client, so one seed deals the same hand everywhere.
class InGameDeckData {
public:
    static constexpr int handCardCount = 4;

    InGameDeckData() = default;
    InGameDeckData(const std::vector<Protocol::Card>& cardList, const std::vector<Protocol::CardSlot>& cardSlotList,
                   const std::vector<Protocol::PlunderAbleCard>* plunderCardList);
    // A recorded participant's deck: no copies held and no win-card offers.
    InGameDeckData(const std::vector<ReplayCardData>& cardList, const std::vector<ReplayCardSlotData>& cardSlotList);

    // Appends the card; a lookup by a number held twice finds the first card.
    void AddCard(uint64_t cardNo, std::shared_ptr<CardData> card);
    // The deck's card of that number, or none.
    std::shared_ptr<CardData> GetCard(uint64_t cardNo) const;
    // The first slot, in deck order, showing or holding that card row; a
    // slot holding it as its other card switches to it. None when no slot has it.
    std::shared_ptr<CardData> GetCard(int tableNo) const;
    // Deals from the seed's low 32 bits: one draw over the whole list per
    // position, as every participant does it (not Fisher-Yates).
    void ShuffleCard(uint64_t seedId);
    // Plays the card from the hand: its hand position, or -1 when it is not in the hand.
    int UseCard(const CardData& cardData);
    // The used slot goes to the back, the next card takes its hand position.
    void UseCard(int handOrder);
    // The slot shown at an order position (0 to 3 the hand, 4 the next card); none past the end.
    std::shared_ptr<CardSlotData> GetCardBySlotInOrderDeck(int slot) const;
    void ResetCardOrderList();
    void SetCardOrderList(const std::vector<int>& cardOrderList) { _cardOrderList = cardOrderList; }
    void SetCurHandOrder(int handOrder) { _curHandOrder = handOrder; }
    void ResetCurHandOrder() { _curHandOrder = -1; }

    const std::vector<std::shared_ptr<CardData>>& cardDataList() const { return _cardDataList; }
    const std::vector<std::shared_ptr<CardSlotData>>& cardSlotDataListInDeck() const { return _cardSlotDataListInDeck; }
    const std::vector<int>& cardOrderList() const { return _cardOrderList; }
    const std::vector<std::shared_ptr<CardData>>& plunderCardDataList() const { return _plunderCardDataList; }
    int curHandOrder() const { return _curHandOrder; }
    bool isDeckChanged() const { return _deckChanged; }
    void setIsDeckChanged(bool changed) { _deckChanged = changed; }

private:
    std::vector<std::shared_ptr<CardData>> _cardDataList;
    std::vector<std::shared_ptr<CardSlotData>> _cardSlotDataListInDeck;
    bool _deckChanged = false;
    std::vector<int> _cardOrderList;
    std::vector<std::shared_ptr<CardData>> _plunderCardDataList;
    int _curHandOrder = -1;
    OrderedMap<uint64_t, std::shared_ptr<CardData>> _cardsByNo;

    struct DeckCard {
        uint64_t cardNo;
        int tableNo, level, quantity, rank, trophy;
    };
    struct DeckSlot {
        uint64_t baseCardNo, equipedCardNo;
    };
    void BuildDeck(const std::vector<DeckCard>& cardList, const std::vector<DeckSlot>& cardSlotList);
};

class InGameUserData {
public:
    using WaveSpawnCardNoList = std::map<int, std::vector<uint64_t>>;

    InGameUserData(Protocol::UserType userType, Protocol::TeamDirection teamDirection,
                   std::shared_ptr<InGameDeckData> inGameDeckData)
        : _teamDirection(teamDirection), _userType(userType), _inGameDeckData(std::move(inGameDeckData)) {}
    // A participant as the battle server describes it; the deck is made from the three lists.
    InGameUserData(Protocol::TeamDirection teamDirection, Protocol::UserType userType,
                   std::vector<Protocol::PlacementUnit> placementUnitList,
                   std::optional<Protocol::Unit> battleMapEffect, const std::vector<Protocol::Card>& cardList,
                   const std::vector<Protocol::CardSlot>& cardSlotList, int emoticonTableNo,
                   const std::vector<Protocol::PlunderAbleCard>* plunderCardList);
    // A participant of a recorded battle.
    InGameUserData(Protocol::TeamDirection teamDirection, Protocol::UserType userType,
                   std::vector<Protocol::PlacementUnit> placementUnitList,
                   std::optional<Protocol::Unit> battleMapEffect, const std::vector<ReplayCardData>& cardList,
                   const std::vector<ReplayCardSlotData>& cardSlotList, int emoticonTableNo);

    void SetManaValue(float mana) { _mana = mana; }
    // Entries with the same wave number add up; an empty list changes nothing.
    void SetWaveSpawnData(const std::vector<Protocol::WaveInfo>& waveInfos);

    Protocol::TeamDirection teamDirection() const { return _teamDirection; }
    Protocol::UserType userType() const { return _userType; }
    const std::vector<Protocol::PlacementUnit>& placementUnitList() const { return _placementUnitList; }
    const std::optional<Protocol::Unit>& battleMapEffectSpell() const { return _battleMapEffectSpell; }
    const std::shared_ptr<InGameDeckData>& inGameDeckData() const { return _inGameDeckData; }
    float mana() const { return _mana; }
    // The mana's whole number, truncated; a mana past an int's range, as a server may send it, saturates.
    int wholeMana() const;
    int usingEmoticonTableNo() const { return _usingEmoticonTableNo; }
    // None until set.
    const std::optional<WaveSpawnCardNoList>& waveSpawnCardNoListDictionary() const {
        return _waveSpawnCardNoListDictionary;
    }

private:
    Protocol::TeamDirection _teamDirection;
    Protocol::UserType _userType = Protocol::UserType::PLAYER;
    std::vector<Protocol::PlacementUnit> _placementUnitList;
    std::optional<Protocol::Unit> _battleMapEffectSpell;
    std::shared_ptr<InGameDeckData> _inGameDeckData;
    float _mana = 0;
    int _usingEmoticonTableNo = 0;
    std::optional<WaveSpawnCardNoList> _waveSpawnCardNoListDictionary;
};

}  // namespace krov
