// The special and card-slot endpoints of the game API: costumes, the card
// equipped on a card's slot, and slot extension.
#include "framework/Debug.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/SpecialRequests.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// Equipped slots of the reply; an empty slot is left for the caller, a card
// the client does not hold is logged and skipped.
void ApplyCardSlots(const HTTPResponse& res) {
    // Cards are looked up in this store and not created here, so both cards of a slot must already
    // be held when the reply is applied.
    StorageUser& storage = StorageUser::instance();
    for (const HTTPResponse& slot : res.DecodeArr("cardSlots")) {
        const uint64_t baseCardNo = slot.DecodeUInt64("baseCardNo");
        const uint64_t equipedCardNo = slot.DecodeUInt64("equipedCardNo");
        // Card number 0 marks an empty slot: a slot with base card 7 and equipped card 0 is passed
        // over before any lookup, so it logs no error.
        if (equipedCardNo == 0) continue;
        auto baseCard = storage.GetCardData(baseCardNo);
        if (!baseCard) {
            Debug::LogErrorWithAdditionalData(
                "[StorageUser] SetUserData, CardSlot baseCardNo to CardData not found... baseCardNo : ",
                std::to_string(baseCardNo));
            // Skips this slot alone; the remaining slots of the reply are still applied.
            continue;
        }
        auto equipedCard = storage.GetCardData(equipedCardNo);
        if (!equipedCard) {
            Debug::LogErrorWithAdditionalData(
                "[StorageUser] SetUserData, CardSlot equipedCardNo to CardData not found... equipedCardNo : ",
                std::to_string(equipedCardNo));
            continue;
        }
        // Stored under the base card's number, with the base card first in the list and the
        // equipped one second. Keep that order, as position is all that tells the two apart in the
        // list.
        storage.AddCardSlotSpecialData(baseCardNo,
                                       std::make_shared<CardSlotData>(CardDataList{std::move(baseCard), std::move(equipedCard)}));
    }
}

}  // namespace

// Puts a costume to use. The card is named both by its own number and by its table number, and the
// costume state comes from the reply, not from these arguments.
void SpecialRequests::RequestUseUserSpecial(uint64_t cardNo, int cardTableNo, ReceiverUseUserSpecial callback,
                                            OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("costume/use");
    request.EncodeUInt64("cardNo", cardNo);
    request.EncodeInt("cardTableNo", cardTableNo);
    // Made before the send, which takes `onNoReply`.
    ReplyHandler apply = ToldWhenAwaited(onNoReply, [callback = std::move(callback)](const HTTPResponse& res) {
        // Called without a presence test, as the costumes are what this reply is for.
        Entries::StoreCostumes(res);
        if (callback) callback();
    });
    // `onNoReply` is moved only here, after ToldWhenAwaited has read it above.
    Send(std::move(request), "RequestUseUserSpecial", std::move(apply), std::move(onNoReply));
}

// The card to equip is sent as "targetCardNo", while the reply calls it "equipedCardNo".
void SpecialRequests::RequestEquipCardSlotSpecial(uint64_t baseCardNo, uint64_t equipCardNo,
                                                  ReceiverEquipCardSlotSpecial callback) {
    HTTPRequest request = GetBaseRequest("card/slot/equip");
    request.EncodeUInt64("baseCardNo", baseCardNo);
    request.EncodeUInt64("targetCardNo", equipCardNo);
    Send(std::move(request), "RequestEquipCardSlotSpecial", [callback = std::move(callback)](const HTTPResponse& res) {
        // The slots are taken from the reply and not from the two arguments, so the client shows
        // what the server has accepted.
        ApplyCardSlots(res);
        if (callback) callback();
    });
}

// Extends the slots of one card, given by table number. The cost and the changed cards both come
// back in the same reply.
void SpecialRequests::RequestUserSpecialSlotExtend(int specialOriginCardTableNo,
                                                   ReceiverUserSpecialSlotExtend callback) {
    HTTPRequest request = GetBaseRequest("card/slot/extend");
    request.EncodeInt("cardTableNo", specialOriginCardTableNo);
    Send(std::move(request), "RequestUserSpecialSlotExtend", [callback = std::move(callback)](const HTTPResponse& res) {
        // Created before the wealth is applied and sent right after, so that the cost of the
        // extension falls between the two; the cards are stored after that.
        const WealthSpendReport spend;
        Entries::ApplyWealthList(res);
        spend.Send("card/slot/extend");
        if (Entries::Has(res, "cards")) Entries::StoreCards(res);
        if (callback) callback();
    });
}

}  // namespace krov
