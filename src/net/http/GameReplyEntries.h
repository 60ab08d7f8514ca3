#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OrderedMap.h"
#include "state/records/shop/ShopItemPackData.h"

namespace krov {

enum class WealthType : int;

class HTTPResponse;
class QuestData;

// The reply pieces that many game-server replies share, read and applied
// to the signed-in user's state. A piece read without a presence test is
// required: its absence throws HTTPDecodeError, which stops the reply
// handler with what it applied so far kept.
class GameReplyEntries {
public:
    // Whether the reply object carries the member, also when its value is
    // null: optional keys are tested against the reply's key set.
    static bool Has(const HTTPResponse& res, const std::string& key);
    // The array at the key; throws HTTPDecodeError when it is none.
    static HTTPResponse RequiredArray(const HTTPResponse& res, const std::string& key);

    // The required wealth list: the new total held of each listed type.
    static void ApplyWealthList(const HTTPResponse& res, const std::string& key = "wealth");
    // The wealth list followed by the spend report under `tag`.
    static void ApplyWealthListWithSpendReport(const HTTPResponse& res, const std::string& tag,
                                               const std::string& key = "wealth");

    // The required product list, decoded in order (null elements skipped).
    static std::vector<ProductData> DecodeProductList(const HTTPResponse& res, const std::string& key);
    // The decoded list applied as a whole; it is what the callbacks receive.
    static std::vector<ProductData> ApplyProductList(const HTTPResponse& res, const std::string& key);

    // Each applies every element of a required array.
    static void StoreQuests(const HTTPResponse& res, const std::string& key = "quests");
    static void StoreCards(const HTTPResponse& res, const std::string& key = "cards");
    static void StoreCostumes(const HTTPResponse& res, const std::string& key = "costumes");
    static void StoreItems(const HTTPResponse& res, const std::string& key = "items");
    // Pack entries of the normal slots.
    static void StorePacks(const HTTPResponse& res, const std::string& key = "packs");
    // With `raiseNewFlag`, raises the new-emoticon flag once per element.
    static void StoreEmoticons(const HTTPResponse& res, bool raiseNewFlag, const std::string& key = "emoticons");
    // What a deck entry naming a deck the user lacks does: it is logged and
    // skipped, or it ends the reply handler as a decoding failure.
    enum class MissingDeck { kSkipped, kEndsReply };
    // Deck entries ("idx", "cards" of {"idx" from 1, "cardNo"}) written into
    // the held decks; a slot the user lacks is logged and skipped.
    static void ApplyDecks(const HTTPResponse& res, MissingDeck missingDeck = MissingDeck::kSkipped,
                           const std::string& key = "decks");

    // Each, only when the reply holds its key.
    static void StoreQuestsWhenPresent(const HTTPResponse& res) {
        if (Has(res, "quests")) StoreQuests(res);
    }
    static void StoreCardsWhenPresent(const HTTPResponse& res) {
        if (Has(res, "cards")) StoreCards(res);
    }
    static void StoreCostumesWhenPresent(const HTTPResponse& res) {
        if (Has(res, "costumes")) StoreCostumes(res);
    }
    static void StoreItemsWhenPresent(const HTTPResponse& res) {
        if (Has(res, "items")) StoreItems(res);
    }
    static void StorePacksWhenPresent(const HTTPResponse& res) {
        if (Has(res, "packs")) StorePacks(res);
    }
    static void StoreEmoticonsWhenPresent(const HTTPResponse& res) {
        if (Has(res, "emoticons")) StoreEmoticons(res, true);
    }

    // A required array of ints (shop item table numbers and the like).
    static std::vector<int> DecodeIntList(const HTTPResponse& res, const std::string& key);

    // The grant that several reward replies share, applied in this order:
    // "products", "productsFromPack", "shopItemTableNos" and "wealth" (all
    // required), then "items" and "emoticons" when present.
    struct GrantedReward {
        std::vector<int> shopItemTableNos;
        std::vector<ProductData> products;
        std::vector<ProductData> productsFromPack;
    };
    static GrantedReward ApplyGrantedReward(const HTTPResponse& res);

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
