/*
 * Reads the lists that game-server replies share and writes them into StorageUser, the state of
 * the signed-in user. A list is required unless the caller first tests its key with Has; a failed
 * decode throws out of the caller's reply handler, and entries stored before it stay.
 * ApplyGrantedReward chains several of these steps, and WealthSpendReport brackets a wealth
 * update, copying the old amounts when built and passing them on when sent.
 */
#include "net/http/GameReplyEntries.h"

#include <nlohmann/json.hpp>

#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/records/events/QuestData.h"
#include "state/records/events/ReplyNumbers.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/social/EmoticonData.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

// A reply that holds no value or is no object, such as a bare array, answers false rather than
// throwing, so an optional piece is simply passed over.
bool GameReplyEntries::Has(const HTTPResponse& res, const std::string& key) {
    const nlohmann::json* object = res.GetData();
    return object && object->is_object() && object->contains(key);
}

HTTPResponse GameReplyEntries::RequiredArray(const HTTPResponse& res, const std::string& key) {
    HTTPResponse array = res.At(key);
    const nlohmann::json* value = array.GetData();
    // An object, a number or a null under the key is refused here with the key's name, before it
    // can reach the store.
    if (!value || !value->is_array()) throw HTTPDecodeError("missing array '" + key + "'");
    return array;
}

void GameReplyEntries::ApplyWealthList(const HTTPResponse& res, const std::string& key) {
    StorageUser::instance().SetUserWealthDataDictionary(RequiredArray(res, key));
}

void GameReplyEntries::ApplyWealthListWithSpendReport(const HTTPResponse& res, const std::string& tag,
                                                      const std::string& key) {
    // Must be built before the list is applied, as its constructor copies the wealth held now.
    // With 500 held and a listed total of 300, the copy keeps 500; built one line later it would
    // hold 300 and show nothing spent.
    const WealthSpendReport report;
    ApplyWealthList(res, key);
    report.Send(tag);
}

std::vector<ProductData> GameReplyEntries::DecodeProductList(const HTTPResponse& res, const std::string& key) {
    std::vector<ProductData> products;
    for (const HTTPResponse& element : res.DecodeArr(key))
        // A null entry is left out: every reader of the list takes its entries as products.
        if (auto product = ProductData::ConvertToData(element)) products.push_back(*product);
    return products;
}

std::vector<ProductData> GameReplyEntries::ApplyProductList(const HTTPResponse& res, const std::string& key) {
    // Decoded in full before anything is stored, so an element that throws leaves the user's
    // products untouched.
    std::vector<ProductData> products = DecodeProductList(res, key);
    StorageUser::instance().SetProductDataList(products);
    return products;
}

std::shared_ptr<QuestData> GameReplyEntries::ConvertToQuestData(const HTTPResponse& json) {
    return std::make_shared<QuestData>(json.DecodeInt("tableNo"), json.DecodeInt("detailTableNo"),
                                       json.DecodeInt("count"), json.DecodeBool("isComplete"),
                                       DecodeDouble(json, "nextRefreshTime"));
}

void GameReplyEntries::StoreQuests(const HTTPResponse& res, const std::string& key) {
    for (const HTTPResponse& element : res.DecodeArr(key)) {
        auto quest = ConvertToQuestData(element);
        // Read ahead of the call, because argument evaluation order is unspecified: quest could
        // already be moved from when tableNo() ran in the same argument list.
        const int tableNo = quest->tableNo();
        StorageUser::instance().SetQuestData(tableNo, std::move(quest));
    }
}

void GameReplyEntries::StoreCards(const HTTPResponse& res, const std::string& key) {
    // Cards go in one at a time, so a later element that fails to decode leaves the earlier ones
    // stored. An element that converts to no card is passed over.
    for (const HTTPResponse& element : res.DecodeArr(key))
        if (auto card = CardData::ConvertToData(element)) StorageUser::instance().SetCardData(std::move(card), true);
}

void GameReplyEntries::StoreCostumes(const HTTPResponse& res, const std::string& key) {
    for (const HTTPResponse& element : res.DecodeArr(key))
        StorageUser::instance().SetSpecialData(CardSpecialData::ConvertToData(element), false);
}

void GameReplyEntries::StoreItems(const HTTPResponse& res, const std::string& key) {
    for (const HTTPResponse& element : res.DecodeArr(key))
        if (auto item = ItemData::ConvertToData(element)) StorageUser::instance().AddItemData(std::move(item));
}

void GameReplyEntries::StorePacks(const HTTPResponse& res, const std::string& key) {
    for (const HTTPResponse& element : res.DecodeArr(key))
        if (auto pack = BoosterData::ConvertToData(element, false))
            StorageUser::instance().SetBoosterPackData(std::move(pack));
}

void GameReplyEntries::StoreEmoticons(const HTTPResponse& res, bool raiseNewFlag, const std::string& key) {
    for (const HTTPResponse& element : res.DecodeArr(key)) {
        StorageUser::instance().UpdateEmoticon(EmoticonData::ConvertToData(element));
        // Inside the loop, so an empty list leaves the flag as it was; raising it again for later
        // elements changes nothing more.
        if (raiseNewFlag) RaiseNewEmoticonFlag();
    }
}

void GameReplyEntries::ApplyDecks(const HTTPResponse& res, MissingDeck missingDeck, const std::string& key) {
    for (const HTTPResponse& deck : res.DecodeArr(key)) {
        const int deckIdx = deck.DecodeInt("idx");
        auto held = StorageUser::instance().GetDeckData(deckIdx);
        // Decks listed before the unknown one have had their slots written by now and keep them.
        if (!held && missingDeck == MissingDeck::kEndsReply)
            throw HTTPDecodeError("'" + key + "' names deck " + std::to_string(deckIdx) + " the user does not have");
        // Decoded ahead of the skip below, so an entry without a cards array ends the reply even
        // when its deck is not held. A wire idx of 1 writes slot 0, and widening to int64_t before
        // subtracting keeps the smallest int from overflowing.
        const ReplyArray cards = deck.DecodeArr("cards");
        if (!held) {
            Debug::LogError("[GameInfoNetManager] ApplyDecks, deck not held. deckIdx= " + std::to_string(deckIdx));
            continue;
        }
        // The wire counts slots from 1; the deck's list from 0. The deck logs a slot it lacks.
        for (const HTTPResponse& card : cards)
            held->SetCardUnitNoInDeck(int64_t{card.DecodeInt("idx")} - 1, card.DecodeUInt64("cardNo"));
    }
}

std::vector<int> GameReplyEntries::DecodeIntList(const HTTPResponse& res, const std::string& key) {
    std::vector<int> list;
    for (const HTTPResponse& entry : res.DecodeArr(key)) list.push_back(entry.DecodeInt());
    return list;
}

GameReplyEntries::GrantedReward GameReplyEntries::ApplyGrantedReward(const HTTPResponse& res) {
    GrantedReward grant;
    grant.products = ApplyProductList(res, "products");
    grant.productsFromPack = ApplyProductList(res, "productsFromPack");
    // By now both product lists are stored; if this one is missing, they stay applied and wealth,
    // items and emoticons are not reached.
    grant.shopItemTableNos = DecodeIntList(res, "shopItemTableNos");
    ApplyWealthList(res);
    StoreItemsWhenPresent(res);
    StoreEmoticonsWhenPresent(res);
    return grant;
}

void GameReplyEntries::RaiseNewEmoticonFlag() { QVPlayerPrefs::SetBool(UserPrefKey(QVConst::NEW_EMOTICON), true); }

std::string GameReplyEntries::UserPrefKey(std::string_view key) {
    // The user number is read at each call, so the key follows whoever is signed in at that
    // moment.
    return QVConst::UserKey(key, StorageUser::instance().userNo());
}

WealthSpendReport::WealthSpendReport() : before_(StorageUser::instance().GetUserWealthDictionaryCopy()) {}

void WealthSpendReport::Send(const std::string& tag) const {
    // Only the earlier amounts travel with the call, so the reply's wealth list has to be in
    // StorageUser before it is made.
    StorageUser::instance().SendSpendWealthValue(tag, before_.get());
}

}  // namespace krov
