#pragma once

#include <string>
#include <vector>

namespace krov {

class HTTPResponse;
struct ProductData;

// The pieces that many game-server replies share, read and applied to the
// signed-in user's state in one way. A reader of a list that the reply must
// carry throws HTTPDecodeError when it is missing; the "IfPresent" forms
// skip a key the reply leaves out.
class GameReplyEntries {
public:
    // Whether the reply object carries the member (also when it is null).
    static bool Has(const HTTPResponse& res, const std::string& key);
    // The array at the key; throws HTTPDecodeError when it is none.
    static HTTPResponse RequiredArray(const HTTPResponse& res, const std::string& key);

    // Wealth list: sets each listed wealth type to its new total.
    static void ApplyWealthList(const HTTPResponse& res, const std::string& key = "wealth");
    // The wealth list followed by the spend report under `tag`.
    static void ApplyWealthListWithSpendReport(const HTTPResponse& res, const std::string& tag,
                                               const std::string& key = "wealth");

    // Product list: decoded in array order.
    static std::vector<ProductData> DecodeProductList(const HTTPResponse& res, const std::string& key);
    static ProductData DecodeProduct(const HTTPResponse& entry);
    // Decodes the list, applies it to the user and answers it.
    static std::vector<ProductData> ApplyProductList(const HTTPResponse& res, const std::string& key);

    // Quest entries, stored by quest table number in reply order.
    static void ApplyQuestEntriesIfPresent(const HTTPResponse& res, const std::string& key = "quests");
    static void ApplyQuestEntries(const HTTPResponse& res, const std::string& key = "quests");

    static void StoreItemEntriesIfPresent(const HTTPResponse& res, const std::string& key = "items");
    static void StoreCostumeEntriesIfPresent(const HTTPResponse& res, const std::string& key = "costumes");
    static void StoreCardEntriesIfPresent(const HTTPResponse& res, const std::string& key = "cards");
    // Pack entries of the normal slots.
    static void StorePackEntriesIfPresent(const HTTPResponse& res, const std::string& key = "packs");
    // Stores each emoticon entry and raises the new-emoticon flag after each.
    static void StoreEmoticonEntriesIfPresent(const HTTPResponse& res, const std::string& key = "emoticons");
    static void SetNewEmoticonFlag();

    // An array of ints (shop item table numbers and the like).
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
};

}  // namespace krov
