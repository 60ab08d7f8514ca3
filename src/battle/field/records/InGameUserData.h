#pragma once

// One side of a battle as the battle holds it: whether the user plays or
// watches, the side, and the deck in play.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/OrderedMap.h"
#include "net/protocol/BattleUserRecords.h"

namespace krov {

class CardData;

// The cards of a deck in play, by the user's card numbers, in deck order.
class InGameDeckData {
public:
    // Adds the card under its number; a number already held keeps its first card.
    void AddCard(uint64_t cardNo, std::shared_ptr<CardData> card);
    const std::vector<std::shared_ptr<CardData>>& cardDataList() const { return _cardDataList; }
    // The deck's card of that number, or none.
    std::shared_ptr<CardData> GetCard(uint64_t cardNo) const;

private:
    std::vector<std::shared_ptr<CardData>> _cardDataList;
    OrderedMap<uint64_t, std::shared_ptr<CardData>> _cardsByNo;
};

class InGameUserData {
public:
    InGameUserData(Protocol::UserType userType, Protocol::TeamDirection teamDirection,
                   std::shared_ptr<InGameDeckData> inGameDeckData)
        : _userType(userType), _teamDirection(teamDirection), _inGameDeckData(std::move(inGameDeckData)) {}

    Protocol::UserType userType() const { return _userType; }
    Protocol::TeamDirection teamDirection() const { return _teamDirection; }
    const std::shared_ptr<InGameDeckData>& inGameDeckData() const { return _inGameDeckData; }

private:
    Protocol::UserType _userType;
    Protocol::TeamDirection _teamDirection;
    std::shared_ptr<InGameDeckData> _inGameDeckData;
};

}  // namespace krov
