// What a kingdom owns: its cards, non-unit cards, emblem parts, specials
// and the cards its members donate.
#include "net/http/GameReplyEntries.h"
#include "net/http/KingdomCardRequests.h"
#include "net/http/KingdomReplyEntries.h"
#include "state/StorageUser.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

#include <utility>

namespace krov {

namespace {

using Entries = GameReplyEntries;
using Kingdoms = KingdomReplyEntries;

// The kingdom-side reply keys, each applied to the pooled record when present.
struct KingdomKeys {
    // Both members are borrowed. The reply and the pooled record must outlive this object, so
    // build it inside a reply handler and never store it.
    const HTTPResponse& res;
    KingdomData* kingdom;

    // Also false when no kingdom is pooled, which is why the methods below use the pointer
    // straight after this test. Any new one that touches the kingdom needs the same guard.
    bool Has(const char* key) const { return kingdom && Entries::Has(res, key); }
    void Exp() const {
        // The setter takes the whole reply, not the value under the key, unlike the ones below.
        if (Has("kingdomExp")) kingdom->SetKingdomExp(res);
    }
    void Cards() const {
        if (Has("kingdomCards")) kingdom->SetKingdomCardDataDictionary(res.At("kingdomCards"));
    }
    void Specials() const {
        // The wire says costume where this code says special, both in this key and in the buy and
        // use requests below. The strings must keep the wire's word.
        if (Has("kingdomCostumes")) kingdom->SetKingdomSpecialDataListDictionaryWithCardData(res.At("kingdomCostumes"));
    }
    void NonUnits() const {
        if (Has("kingdomNonUnits")) kingdom->SetKingdomNonUnitCardDataDictionary(res.At("kingdomNonUnits"));
    }
    void Marks() const {
        if (Has("kingdomMarks")) kingdom->SetKingdomMarkDataList(res.At("kingdomMarks"));
    }
    void Wealth() const {
        if (Has("kingdomWealth")) kingdom->SetKingdomWealthDictionary(res.At("kingdomWealth"));
    }
    // Does not go through Has, so the helper is called even with a null kingdom.
    void Members() const { Kingdoms::UpdateMembersIfPresent(res, kingdom); }
};

// A request whose reply only applies kingdom-side keys, in the given order.
template <class Apply, class Callback>
KingdomCardRequests::ReplyHandler KingdomReply(uint64_t kingdomNo, Apply apply, Callback callBack) {
    // The kingdom is looked up while the request is being made, and the handler holds on to the
    // result until the reply comes. A kingdom pooled only in between is therefore not updated by
    // this reply.
    return [pooled = Kingdoms::PooledKingdom(kingdomNo), apply, callBack = std::move(callBack)](const HTTPResponse& res) {
        // The keys object is a temporary that ends with this statement, so an apply function must
        // not keep a reference to it.
        apply(KingdomKeys{res, pooled.get()});
        // Runs after the keys are applied, so the receiver sees the new state. It also runs when
        // no kingdom was pooled, and so is no proof that a local record changed.
        if (callBack) callBack();
    };
}

}  // namespace

// Builds its handler by hand instead of using KingdomReply, because the receiver is given the
// upgraded card and that has to be looked up between two of the steps.
void KingdomCardRequests::RequestKingdomCardUpgrade(uint64_t kingdomNo, uint64_t cardKey,
                                                    ReceiverKingdomCardUpgrade callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/card/level/up");
    // Just the low 32 bits of the key are sent: key 12 sends 12, and key 4294967303, which is 2^32
    // + 7, sends 7. The lookup in the reply uses the whole key, so for the second one it finds no
    // card.
    const int tableNo = static_cast<int>(static_cast<uint32_t>(cardKey));
    request.EncodeInt("tableNo", tableNo);
    Send(
        std::move(request), "RequestKingdomCardUpgrade",
        [pooled = Kingdoms::PooledKingdom(kingdomNo), cardKey, callBack = std::move(callBack)](const HTTPResponse& res) {
            const KingdomKeys keys{res, pooled.get()};
            keys.Exp();
            std::shared_ptr<CardData> upgraded;
            // A true result also proves that the kingdom is not null, which the lookup inside
            // relies on.
            if (keys.Has("kingdomCards")) {
                // Must come before the lookup, or the receiver would be given the card as it was
                // before the upgrade.
                keys.Cards();
                // By the whole key, with its new level: a key no table number
                // reaches names no kingdom card.
                if (std::in_range<int>(cardKey)) upgraded = pooled->GetKingdomCardData(static_cast<int>(cardKey));
            }
            keys.Wealth();
            // The card is null when no kingdom is pooled, the reply has no cards or the key does
            // not fit an int, so receivers must test it.
            if (callBack) callBack(upgraded);
        });
}

// The receiver gets no data: it reads the upgraded non-unit from the kingdom, which the handler
// has updated by then.
void KingdomCardRequests::RequestKingdomNonUnitUpgrade(uint64_t kingdomNo, UnitSummonType unitSummonType,
                                                       ReceiverKingdomNonUnitUpgrade callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/non_unit/level/up");
    request.EncodeInt("type", static_cast<int>(unitSummonType));
    Send(std::move(request), "RequestKingdomNonUnitUpgrade", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             k.Exp();
                             k.NonUnits();
                             k.Wealth();
                         }, std::move(callBack)));
}

// Each key is tested on its own, so a reply that brings a card but no specials leaves the held
// specials as they are.
void KingdomCardRequests::RequestKingdomCardBuy(uint64_t kingdomNo, int tableNo, ReceiverKingdomCardBuy callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/card/buy");
    request.EncodeInt("tableNo", tableNo);
    Send(std::move(request), "RequestKingdomCardBuy", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             k.Cards();
                             k.Specials();
                             k.Wealth();
                         }, std::move(callBack)));
}

void KingdomCardRequests::RequestKingdomMarkBuy(uint64_t kingdomNo, LogoType logoType, int tableNo,
                                                ReceiverKingdomMarkBuy callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/mark/buy");
    request.EncodeInt("type", static_cast<int>(logoType));
    request.EncodeInt("tableNo", tableNo);
    Send(std::move(request), "RequestKingdomMarkBuy", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             k.Marks();
                             k.Wealth();
                         }, std::move(callBack)));
}

void KingdomCardRequests::RequestKingdomCardLike(uint64_t kingdomNo, int tableNo, bool isLike,
                                                 ReceiverKingdomCardLike callBack) {
    // Liking and taking a like back share this path; the flag sent below tells them apart.
    HTTPRequest request = GetBaseRequest("kingdom/card/like");
    request.EncodeInt("tableNo", tableNo);
    request.EncodeBool("like", isLike);
    Send(std::move(request), "RequestKingdomCardLike", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             k.Cards();
                             k.Members();
                             // Takes the reply alone, so it runs even when no kingdom is pooled
                             // and the card step did nothing.
                             Kingdoms::MergeCardLikes(k.res);
                         }, std::move(callBack)));
}

// Names no card in the request, as the reset covers the likes of all the kingdom's cards.
void KingdomCardRequests::RequestKingdomCardLikeReset(uint64_t kingdomNo, ReceiverKingdomCardLikeReset callBack) {
    Send(GetBaseRequest("kingdom/card/like/reset"), "RequestKingdomCardLikeReset",
                         KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             // Zeroed before the reply, so one without cards still shows no likes.
                             if (k.kingdom) k.kingdom->SetKingdomAllCardLikeCountToZero();
                             k.Members();
                             Kingdoms::MergeCardLikes(k.res);
                         }, std::move(callBack)));
}

// A donation changes both sides, so the handler updates the user's level, cards, wealth and quests
// as well as the kingdom's experience and cards. The user's steps do not depend on a pooled
// kingdom.
void KingdomCardRequests::RequestKingdomCardDonate(uint64_t kingdomNo, int tableNo, int quantity,
                                                   ReceiverKingdomCardDonate callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/donate");
    request.EncodeInt("tableNo", tableNo);
    request.EncodeInt("quantity", quantity);
    Send(std::move(request), "RequestKingdomCardDonate", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             auto& user = StorageUser::instance();
                             // The plain level and exp keys are the user's. The kingdom's
                             // experience has a key of its own and is applied by Exp below, so the
                             // two must not be swapped.
                             if (Entries::Has(k.res, "level")) user.SetUserLevelInfo(k.res.DecodeInt("level"));
                             if (Entries::Has(k.res, "exp")) user.SetUserExpInfo(k.res.DecodeInt("exp"));
                             k.Exp();
                             k.Cards();
                             Kingdoms::MergeDonationLimits(k.res);
                             // These are the user's own cards; the kingdom's were applied by Cards
                             // above.
                             Entries::StoreCardsWhenPresent(k.res);
                             Entries::ApplyWealthList(k.res);
                             Entries::StoreQuestsWhenPresent(k.res);
                         }, std::move(callBack)));
}

void KingdomCardRequests::RequestKingdomCardSpecialBuy(uint64_t kingdomNo, int tableNo,
                                                       ReceiverKingdomCardSpecialBuy callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/costume/buy");
    request.EncodeInt("tableNo", tableNo);
    Send(std::move(request), "RequestKingdomCardSpecialBuy", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             // Either the kingdom or the user may have paid.
                             k.Wealth();
                             k.Specials();
                             // Needs no pooled kingdom, so what the user paid is applied even when
                             // the kingdom's steps are skipped.
                             Entries::ApplyWealthList(k.res);
                         }, std::move(callBack)));
}

// Sends both the original card and the special to use with it. Just the specials are applied from
// the reply; cards and wealth stay as they are.
void KingdomCardRequests::RequestUseKingdomSpecial(uint64_t kingdomNo, int originalCardTableNo, int specialCardTableNo,
                                                   ReceiverUseKingdomSpecial callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/costume/use");
    request.EncodeInt("originalCardTableNo", originalCardTableNo);
    request.EncodeInt("costumeCardTableNo", specialCardTableNo);
    Send(std::move(request), "RequestUseKingdomSpecial",
                         KingdomReply(kingdomNo, [](const KingdomKeys& k) { k.Specials(); }, std::move(callBack)));
}

void KingdomCardRequests::RequestKingdomSpecialSlotExtend(uint64_t kingdomNo, int specialOriginCardTableNo,
                                                          ReceiverKingdomSpecialSlotExtend Callback) {
    HTTPRequest request = GetBaseRequest("kingdom/card/slot/extend");
    // The number sent is that of the original card, not of a special. Accordingly the handler
    // refreshes the kingdom's cards, along with the wealth, and leaves the specials alone.
    request.EncodeInt("tableNo", specialOriginCardTableNo);
    Send(std::move(request), "RequestKingdomSpecialSlotExtend", KingdomReply(kingdomNo, [](const KingdomKeys& k) {
                             k.Wealth();
                             k.Cards();
                         }, std::move(Callback)));
}

}  // namespace krov
