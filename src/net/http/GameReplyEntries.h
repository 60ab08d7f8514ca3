#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OrderedMap.h"
#include "framework/enums/GameEnumsMToZ.h"
#include "shop/records/ShopItemPackData.h"

namespace krov {

class HTTPResponse;
class QuestData;

// The reply pieces that many game-server replies share, read and applied
// to the signed-in user's state. A piece read without a presence test is
// required: its absence throws HTTPDecodeError, which stops the reply
// handler with what it applied so far kept.
class GameReplyEntries {
public:
    // Whether the reply holds the key (a null value counts as absent).
    static bool Has(const HTTPResponse& res, const char* key);

    // The required wealth list: the new total held of each listed type.
    static void ApplyWealthList(const HTTPResponse& res, const char* key = "wealth");

    // The required product list, decoded in order and applied as a whole;
    // the decoded list is what the callbacks receive.
    static std::vector<ProductData> ApplyProductList(const HTTPResponse& res, const char* key);

    // Each applies every element of a required array.
    static void StoreQuests(const HTTPResponse& res, const char* key = "quests");
    static void StoreCards(const HTTPResponse& res, const char* key = "cards");
    static void StoreCostumes(const HTTPResponse& res, const char* key = "costumes");
    static void StoreItems(const HTTPResponse& res, const char* key = "items");
    // With `raiseNewFlag`, raises the new-emoticon flag once per element.
    static void StoreEmoticons(const HTTPResponse& res, bool raiseNewFlag, const char* key = "emoticons");
    // Deck entries ("idx", "cards" of {"idx" from 1, "cardNo"}) written into
    // the held decks; a deck or slot the user lacks is logged and skipped.
    static void ApplyDecks(const HTTPResponse& res, const char* key = "decks");

    // Each, only when the reply holds the key.
    static void StoreQuestsWhenPresent(const HTTPResponse& res) {
        if (Has(res, "quests")) StoreQuests(res);
    }

    static std::shared_ptr<QuestData> ConvertToQuestData(const HTTPResponse& json);
    // The preference behind the top bar's new-emoticon mark.
    static void RaiseNewEmoticonFlag();
    // A preference key of the signed-in user (QVConst::UserKey).
    static std::string UserPrefKey(std::string_view key);
};

// What a reply spent: the wealth held before it was applied, reported to
// analytics under a tag once the reply's wealth list is in.
class WealthSpendReport {
public:
    WealthSpendReport();
    void Send(const std::string& tag) const;

private:
    std::shared_ptr<OrderedMap<WealthType, uint64_t>> before_;
};

}  // namespace krov
