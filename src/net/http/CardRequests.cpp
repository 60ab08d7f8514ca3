// The card and deck endpoints of the game API: deck slots and selection,
// card level-ups and rewards, the tutorial's card choice, pre-placed units
// and wave decks.
#include <nlohmann/json.hpp>

#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "net/http/CardRequests.h"
#include "net/http/GameReplyEntries.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/WaveDeckData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// Yields null, with the request's name in the error log, both when there is no user and when the
// user has no private data, so callers have to test the result before using it.
std::shared_ptr<PrivateUserData> SignedInPrivateData(const char* operation) {
    auto user = StorageUser::instance().userData();
    if (user && user->privateUserData()) return user->privateUserData();
    Debug::LogError(std::string("[GameInfoNetManager] ") + operation + ", the user has no private data");
    return nullptr;
}

// Logs only when the private data exists but holds no wave decks, because SignedInPrivateData has
// already logged the other case. One failed lookup thus gives one error.
std::shared_ptr<OutGameWaveDeckData> SignedInWaveDecks(const char* operation) {
    auto privateData = SignedInPrivateData(operation);
    if (privateData && privateData->waveDeckData()) return privateData->waveDeckData();
    if (privateData) Debug::LogError(std::string("[GameInfoNetManager] ") + operation + ", the user has no wave decks");
    return nullptr;
}

// "card_level_up": the held card takes the reply's level, copies, rank and trophies.
std::shared_ptr<CardData> ApplyCardLevelUp(const HTTPResponse& res) {
    res.DecodeDic("card");  // required
    const HTTPResponse card = res.At("card");
    auto fresh = std::make_shared<CardData>(card.DecodeUInt64("no"), card.DecodeInt("tableNo"), card.DecodeInt("level"),
                                            card.DecodeInt("quantity"), card.DecodeInt("rank"), card.DecodeInt("trophy"),
                                            0, 0);
    auto held = StorageUser::instance().GetCardData(fresh->cardNo());
    if (!held) {
        // The reply still carries the spent wealth; the card list is the server's to resend.
        Debug::LogErrorWithAdditionalData("[GameInfoNetManager] RequestCardLevelUp, card not held. cardNo= ",
                                          std::to_string(fresh->cardNo()));
        // Returned so the result is never null: RequestCardLevelUp reads the card's tableNo and
        // level without a test. This card is not added to storage.
        return fresh;
    }
    held->UpdateCardData(*fresh);
    return held;
}

void StoreSelectedCards(const HTTPResponse& res) {
    for (const HTTPResponse& element : res.DecodeArr("cards")) {
        auto card = CardData::ConvertToData(element);
        if (!card) continue;
        // Copied out first because the next step moves the card into storage, after which `card`
        // is empty and both list removals would have no number.
        const uint64_t cardNo = card->cardNo();
        StorageUser::instance().SetCardData(std::move(card), true);
        // Cards taken in the tutorial are not shown as new.
        QVPlayerPrefs::RemoveList(Entries::UserPrefKey(QVConst::NEW_CARD_LIST), cardNo);
        QVPlayerPrefs::RemoveList(Entries::UserPrefKey(QVConst::NEW_CARD_DIRECTING_LIST), cardNo);
    }
}

// Makes the local slot match the reply. A missing slotIdx or one of 0 or less changes nothing;
// RequestWaveDeckSet still calls back in that case.
void ApplyWaveDeckSet(const HTTPResponse& res) {
    if (!Entries::Has(res, "slotIdx")) return;
    const int slotIdx = res.DecodeInt("slotIdx");
    if (slotIdx <= 0) return;
    auto waveDecks = SignedInWaveDecks("RequestWaveDeckSet");
    if (!waveDecks) return;
    // Clearing comes before the rows are added, since adding alone would leave placements the
    // player removed. It also comes before the "waves" test, so a reply for slot 2 without waves
    // leaves slot 2 empty.
    waveDecks->ClearDeckSlotIdxToWaveDeckData(slotIdx);
    if (!Entries::Has(res, "waves")) return;
    for (const HTTPResponse& element : res.DecodeArr("waves")) {
        const CardRequests::WaveData wave = GameInfoWaveData::Decode(element);
        waveDecks->AddDeckSlotIdxToWaveDeckData(wave.slotIdx, std::make_shared<WaveDeckData>(wave));
    }
}

}  // namespace

// Copies the placement's values with the enums turned to ints, so the later JSON needs nothing
// from the placement, which may be gone by the time the body is written.
CardRequests::LineDeckSlotData::LineDeckSlotData(const PlacementDeckSlotData& placement)
    : userNo(placement.userNo()),
      lineType(ToInt(placement.lineType())),
      unitType(ToInt(placement.unitSummonType())),
      tableNo(placement.tableNo()) {}

// ordered_json writes the keys in the order given here, where plain json would sort them by name.
nlohmann::ordered_json CardRequests::LineDeckSlotData::ToJson() const {
    return {{"userNo", userNo}, {"lineType", lineType}, {"unitType", unitType}, {"tableNo", tableNo}};
}

CardRequests::WaveData CardRequests::MakeWaveData(uint64_t userNo, int slotIdx, const WaveDeckData& placement) {
    WaveData wave;
    wave.userNo = userNo;
    wave.slotIdx = slotIdx;
    wave.waveNo = placement.waveNo();
    wave.idx = 0;
    wave.lineIdx = ToInt(placement.line()) - 1;
    wave.tileIdx = placement.tileIdx();
    wave.cardNo = placement.cardNo();
    wave.unitSummonType = ToInt(placement.summonType());
    return wave;
}

// Stores nothing itself. The callback gets the deck, position and card from the reply, and
// changing the local deck is left to it.
void CardRequests::RequestSetCardInDeck(int deckIdx, int cardIdx, uint64_t cardNo, ReceiveSetCardInDeck callback,
                                        OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("set_card");
    request.EncodeInt("deckIdx", deckIdx);
    request.EncodeInt("cardIdx", cardIdx);
    request.EncodeUInt64("cardNo", cardNo);
    // Made before the send, which takes `onNoReply`.
    ReplyHandler apply = ToldWhenAwaited(onNoReply, [callback = std::move(callback)](const HTTPResponse& res) {
        if (callback) callback(res.DecodeInt("deckIdx"), res.DecodeInt("cardIdx"), res.DecodeUInt64("cardNo"));
    });
    Send(std::move(request), "RequestSetCardInDeck", std::move(apply), std::move(onNoReply));
}

// The index the reply confirms is stored, not the one asked for. With no private data the store is
// skipped with a logged error, and the callback still runs.
void CardRequests::RequestSelectdeck(int deckIdx, ReceiveSelectdeck callback) {
    HTTPRequest request = GetBaseRequest("select_deck");
    request.EncodeInt("deckIdx", deckIdx);
    Send(std::move(request), "RequestSelectdeck", [callback = std::move(callback)](const HTTPResponse& res) {
        const int selected = res.DecodeInt("deckIdx");
        if (auto privateData = SignedInPrivateData("RequestSelectdeck")) privateData->SetSelectedDeckNo(selected);
        if (callback) callback(selected);
    });
}

void CardRequests::RequestCardLevelUp(uint64_t cardNo, ReceiveCardLevelUp callback, OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("card_level_up");
    request.EncodeUInt64("cardNo", cardNo);
    // Made before the send, which takes `onNoReply`.
    ReplyHandler apply = ToldWhenAwaited(onNoReply, [callback = std::move(callback)](const HTTPResponse& res) {
        auto card = ApplyCardLevelUp(res);
        // Has to exist before ApplyWealthList and be sent after it, so that the report spans the
        // change the level-up made to the user's wealth.
        const WealthSpendReport spend;
        Entries::ApplyWealthList(res);
        spend.Send("card_level_up");
        Entries::StoreQuestsWhenPresent(res);
        // The level and exp at the top of the reply belong to the user; the card's own level sits
        // inside "card" and is already applied.
        StorageUser::instance().SetUserLevelInfo(res.DecodeInt("level"));
        StorageUser::instance().SetUserExpInfo(res.DecodeInt("exp"));
        // Reads the level after ApplyCardLevelUp, so the event carries the new level: a card going
        // from 4 to 5 is reported with 5.
        AnalyticsManager::instance().SendFirebaseLevelUp_Card(card->tableNo(), card->level());
        if (callback) callback(std::move(card));
    });
    Send(std::move(request), "RequestCardLevelUp", std::move(apply), std::move(onNoReply));
}

// Fetches the card list again. The update flag is cleared only after StoreCards has returned, so a
// reply that fails there leaves the flag as it was.
void CardRequests::RequestCardData(ReceiveNewCardData callback) {
    Send(GetBaseRequest("user/card"), "RequestCardData", [callback = std::move(callback)](const HTTPResponse& res) {
        Entries::StoreCards(res);
        StorageUser::instance().SetIsUpdateCardData(false);
        if (callback) callback();
    });
}

void CardRequests::RequestCardReward(uint64_t cardNo, ReceiveCardReward callback) {
    HTTPRequest request = GetBaseRequest("card/reward");
    request.EncodeUInt64("cardNo", cardNo);
    Send(std::move(request), "RequestCardReward", [callback = std::move(callback)](const HTTPResponse& res) {
        res.DecodeArr("shopItemTableNos");  // required, though its rows are not used
        Entries::ApplyProductList(res, "products");
        Entries::ApplyProductList(res, "productsFromPack");
        Entries::ApplyWealthList(res);
        Entries::StoreQuestsWhenPresent(res);
        if (Entries::Has(res, "cardWealth")) StorageUser::instance().SetCardRewardWealthDatas(res.At("cardWealth"));
        if (callback) callback();
    });
}

void CardRequests::RequestTutorialCardSelect(uint64_t tableNo, std::vector<int> rewardList,
                                             ReceiveTutorialCardSelect callback) {
    // The request reads the list when it writes the body (again on a retry),
    // so the list lives as long as the reply handler.
    auto rewards = std::make_shared<std::vector<int>>(std::move(rewardList));
    HTTPRequest request = GetBaseRequest("product/select");
    request.EncodeUInt64("tableNo", tableNo);
    request.EncodeList("rewardTableNos", *rewards);
    Send(std::move(request), "RequestTutorialCardSelect", [rewards, callback = std::move(callback)](const HTTPResponse& res) {
        StorageUser& storage = StorageUser::instance();
        Entries::ApplyProductList(res, "products");
        StoreSelectedCards(res);
        Entries::StoreCostumes(res);
        // The cards just stored came with this reply, so the flag is cleared as RequestCardData
        // does after its own fetch.
        storage.SetIsUpdateCardData(false);
        Entries::StoreEmoticons(res, false);
        Entries::ApplyDecks(res);
        res.DecodeArr("selectedRewards");  // required
        storage.SetHasTutorialSelectedRewardCard(res.At("selectedRewards"));
        if (callback) callback();
    });
}

void CardRequests::RequestCardUniqueEquip(std::vector<LineDeckSlotData> lineDeckSlotDataList,
                                          ReceiveCardUniqueEquip callback) {
    // The vector is shared because EncodeList refers to it until the body is written. The handler
    // captures it without reading it, purely to keep it alive; a local vector would be gone once
    // this method returns.
    auto slots = std::make_shared<std::vector<LineDeckSlotData>>(std::move(lineDeckSlotDataList));
    HTTPRequest request = GetBaseRequest("card/unique/equip");
    request.EncodeList("lineDeckSlots", *slots);
    Send(std::move(request), "RequestCardUniqueEquip", [slots, callback = std::move(callback)](const HTTPResponse& res) {
        if (Entries::Has(res, "lineDeckSlots")) StorageUser::instance().SetLinePlacementUnit(res.At("lineDeckSlots"));
        if (callback) callback();
    });
}

void CardRequests::RequestWaveDeckSet(int deckSlotIdx, std::vector<WaveData> settingDataList,
                                      ReceiveWaveDeckSet callback) {
    auto waves = std::make_shared<std::vector<WaveData>>(std::move(settingDataList));
    HTTPRequest request = GetBaseRequest("wave/set");
    request.EncodeList("waves", *waves);
    request.EncodeInt("slotIdx", deckSlotIdx);
    Send(std::move(request), "RequestWaveDeckSet", [waves, callback = std::move(callback)](const HTTPResponse& res) {
        // The local wave decks are rebuilt from the reply and not from the list sent, so whatever
        // the server altered or dropped shows up at once.
        ApplyWaveDeckSet(res);
        if (callback) callback();
    });
}

void CardRequests::RequestWaveDeckSlotIdxSelect(int deckSlotIdx, ReceiveWaveDeckSlotIdx callback) {
    HTTPRequest request = GetBaseRequest("wave/slot/idx/select");
    request.EncodeInt("slotIdx", deckSlotIdx);
    Send(std::move(request), "RequestWaveDeckSlotIdxSelect", [callback = std::move(callback)](const HTTPResponse& res) {
        // The reply's slotIdx is decoded only when there are wave decks to receive it; otherwise
        // the error is logged and the callback runs as usual.
        if (auto waveDecks = SignedInWaveDecks("RequestWaveDeckSlotIdxSelect"))
            waveDecks->SetSelectDeckSlotIdx(res.DecodeInt("slotIdx"));
        if (callback) callback();
    });
}

}  // namespace krov
