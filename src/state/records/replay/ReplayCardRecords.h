#pragma once

// One card and one costume slot of a replay participant's deck, as the
// replay file, the socket replay lists and the replay endpoints give them.

#include <cstdint>

namespace Replay {
struct ReplayCard;
struct ReplayCardSlot;
}  // namespace Replay
namespace MessageProtocol {
struct Card;
struct CardSlot;
}  // namespace MessageProtocol

namespace krov {

class HTTPResponse;

class ReplayCardData {
public:
    explicit ReplayCardData(const Replay::ReplayCard& card);
    explicit ReplayCardData(const MessageProtocol::Card& card);
    explicit ReplayCardData(const HTTPResponse& resData);

    uint64_t cardNo() const { return _cardNo; }
    int tableNo() const { return _tableNo; }  // possibly a special card's number
    int level() const { return _level; }
    int rank() const { return _rank; }
    int trophy() const { return _trophy; }

private:
    ReplayCardData(uint64_t cardNo, int tableNo, int level, int rank, int trophy)
        : _cardNo(cardNo), _tableNo(tableNo), _level(level), _rank(rank), _trophy(trophy) {}

    uint64_t _cardNo;
    int _tableNo;
    int _level;
    int _rank;
    int _trophy;
};

class ReplayCardSlotData {
public:
    ReplayCardSlotData(uint64_t mainCardNo, uint64_t subCardNo) : _mainCardNo(mainCardNo), _subCardNo(subCardNo) {}
    explicit ReplayCardSlotData(const Replay::ReplayCardSlot& slot);
    explicit ReplayCardSlotData(const MessageProtocol::CardSlot& slot);
    explicit ReplayCardSlotData(const HTTPResponse& resData);

    uint64_t mainCardNo() const { return _mainCardNo; }  // the base card
    uint64_t subCardNo() const { return _subCardNo; }    // the equipped card; 0 when none

private:
    uint64_t _mainCardNo;
    uint64_t _subCardNo;
};

}  // namespace krov
