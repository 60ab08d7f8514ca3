/*
 * Brings cards and card slots from replay records, protocol messages and HTTP replies into the
 * same two record types. Each constructor only picks out the fields and delegates to one taking
 * plain values, so a new field has to be passed on from all three sources.
 */
#include "state/records/replay/ReplayCardRecords.h"

#include "wire/http/HTTPResponse.h"
#include "wire/protocol/MessageRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace krov {

ReplayCardData::ReplayCardData(const Replay::ReplayCard& card)
    : ReplayCardData(card.CardNo, card.TableNo, card.Level, card.Rank, card.Trophy) {}

ReplayCardData::ReplayCardData(const MessageProtocol::Card& card)
    : ReplayCardData(card.CardNo, card.TableNo, card.Level, card.Rank, card.Trophy) {}

// The order of the values must stay the same as in the two constructors above.
ReplayCardData::ReplayCardData(const HTTPResponse& resData)
    : ReplayCardData(resData.DecodeUInt64("cardNo"), resData.DecodeInt("tableNo"), resData.DecodeInt("level"),
                     resData.DecodeInt("rank"), resData.DecodeInt("trophy")) {}

ReplayCardSlotData::ReplayCardSlotData(const Replay::ReplayCardSlot& slot)
    : ReplayCardSlotData(slot.BaseCardNo, slot.EquipedCardNo) {}

ReplayCardSlotData::ReplayCardSlotData(const MessageProtocol::CardSlot& slot)
    : ReplayCardSlotData(slot.BaseCardNo, slot.EquipedCardNo) {}

// The key is spelled "equipedCardNo"; changing the spelling here alone would ask for a different
// member.
ReplayCardSlotData::ReplayCardSlotData(const HTTPResponse& resData)
    : ReplayCardSlotData(resData.DecodeUInt64("baseCardNo"), resData.DecodeUInt64("equipedCardNo")) {}

}  // namespace krov
