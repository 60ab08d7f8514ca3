#include "net/http/GameReplyEntries.h"

#include "events/records/QuestData.h"
#include "events/records/ReplyNumbers.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "net/http/core/HTTPResponse.h"
#include "social/records/EmoticonData.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"

namespace krov {

bool GameReplyEntries::Has(const HTTPResponse& res, const char* key) { return !res.IsEmpty(key); }

void GameReplyEntries::ApplyWealthList(const HTTPResponse& res, const char* key) {
    res.DecodeArr(key);  // required
    StorageUser::instance().SetUserWealthDataDictionary(res.At(key));
}

std::vector<ProductData> GameReplyEntries::ApplyProductList(const HTTPResponse& res, const char* key) {
    std::vector<ProductData> products;
    for (const HTTPResponse& element : res.DecodeArr(key))
        if (!element.IsDataNull()) products.push_back(ProductData::ConvertToData(element));
    StorageUser::instance().SetProductDataList(products);
    return products;
}

std::shared_ptr<QuestData> GameReplyEntries::ConvertToQuestData(const HTTPResponse& json) {
    return std::make_shared<QuestData>(json.DecodeInt("tableNo"), json.DecodeInt("detailTableNo"),
                                       json.DecodeInt("count"), json.DecodeBool("isComplete"),
                                       DecodeDouble(json, "nextRefreshTime"));
}

void GameReplyEntries::StoreQuests(const HTTPResponse& res, const char* key) {
    for (const HTTPResponse& element : res.DecodeArr(key)) {
        auto quest = ConvertToQuestData(element);
        const int tableNo = quest->tableNo();
        StorageUser::instance().SetQuestData(tableNo, std::move(quest));
    }
}

void GameReplyEntries::StoreCards(const HTTPResponse& res, const char* key) {
    for (const HTTPResponse& element : res.DecodeArr(key))
        if (auto card = CardData::ConvertToData(element)) StorageUser::instance().SetCardData(std::move(card), true);
}

void GameReplyEntries::StoreCostumes(const HTTPResponse& res, const char* key) {
    for (const HTTPResponse& element : res.DecodeArr(key))
        StorageUser::instance().SetSpecialData(CardSpecialData::ConvertToData(element), false);
}

void GameReplyEntries::StoreItems(const HTTPResponse& res, const char* key) {
    for (const HTTPResponse& element : res.DecodeArr(key))
        if (auto item = ItemData::ConvertToData(element)) StorageUser::instance().AddItemData(std::move(item));
}

void GameReplyEntries::StoreEmoticons(const HTTPResponse& res, bool raiseNewFlag, const char* key) {
    for (const HTTPResponse& element : res.DecodeArr(key)) {
        StorageUser::instance().UpdateEmoticon(EmoticonData::ConvertToData(element));
        if (raiseNewFlag) RaiseNewEmoticonFlag();
    }
}

void GameReplyEntries::ApplyDecks(const HTTPResponse& res, const char* key) {
    for (const HTTPResponse& deck : res.DecodeArr(key)) {
        const int deckIdx = deck.DecodeInt("idx");
        const std::vector<HTTPResponse> cards = deck.DecodeArr("cards");
        auto held = StorageUser::instance().GetDeckData(deckIdx);
        if (!held) {
            Debug::LogError("[GameInfoNetManager] ApplyDecks, deck not held. deckIdx= " + std::to_string(deckIdx));
            continue;
        }
        // The wire counts slots from 1; the deck's list from 0. The deck logs a slot it lacks.
        for (const HTTPResponse& card : cards) held->SetCardUnitNoInDeck(card.DecodeInt("idx") - 1, card.DecodeUInt64("cardNo"));
    }
}

void GameReplyEntries::RaiseNewEmoticonFlag() { QVPlayerPrefs::SetBool(UserPrefKey(QVConst::NEW_EMOTICON), true); }

std::string GameReplyEntries::UserPrefKey(std::string_view key) {
    return QVConst::UserKey(key, StorageUser::instance().userNo());
}

WealthSpendReport::WealthSpendReport() : before_(StorageUser::instance().GetUserWealthDictionaryCopy()) {}

void WealthSpendReport::Send(const std::string& tag) const {
    StorageUser::instance().SendSpendWealthValue(tag, before_.get());
}

}  // namespace krov
