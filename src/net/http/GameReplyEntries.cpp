#include "net/http/GameReplyEntries.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "events/records/QuestData.h"
#include "events/records/ReplyNumbers.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "net/http/core/HTTPResponse.h"
#include "shop/records/PackRecords.h"
#include "shop/records/ShopItemPackData.h"
#include "social/records/EmoticonData.h"
#include "state/CardRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"

namespace krov {

bool GameReplyEntries::Has(const HTTPResponse& res, const std::string& key) {
    const nlohmann::json* object = res.GetData();
    return object && object->is_object() && object->contains(key);
}

HTTPResponse GameReplyEntries::RequiredArray(const HTTPResponse& res, const std::string& key) {
    HTTPResponse array = res.At(key);
    const nlohmann::json* value = array.GetData();
    if (!value || !value->is_array()) throw HTTPDecodeError("missing array '" + key + "'");
    return array;
}

void GameReplyEntries::ApplyWealthList(const HTTPResponse& res, const std::string& key) {
    StorageUser::instance().SetUserWealthDataDictionary(RequiredArray(res, key));
}

void GameReplyEntries::ApplyWealthListWithSpendReport(const HTTPResponse& res, const std::string& tag,
                                                      const std::string& key) {
    auto& user = StorageUser::instance();
    const auto before = user.GetUserWealthDictionaryCopy();
    ApplyWealthList(res, key);
    user.SendSpendWealthValue(tag, before.get());
}

ProductData GameReplyEntries::DecodeProduct(const HTTPResponse& entry) {
    ProductData product;
    product.no = entry.DecodeUInt64("no");
    product.wealthType = static_cast<WealthType>(entry.DecodeInt("wealthType"));
    product.subValue = static_cast<int>(entry.DecodeUInt64("subValue"));
    product.deltaQuantity = entry.DecodeInt("deltaQuantity");
    return product;
}

std::vector<ProductData> GameReplyEntries::DecodeProductList(const HTTPResponse& res, const std::string& key) {
    std::vector<ProductData> list;
    for (const HTTPResponse& entry : res.DecodeArr(key)) list.push_back(DecodeProduct(entry));
    return list;
}

std::vector<ProductData> GameReplyEntries::ApplyProductList(const HTTPResponse& res, const std::string& key) {
    std::vector<ProductData> list = DecodeProductList(res, key);
    StorageUser::instance().SetProductDataList(list);
    return list;
}

void GameReplyEntries::ApplyQuestEntries(const HTTPResponse& res, const std::string& key) {
    auto& user = StorageUser::instance();
    for (const HTTPResponse& entry : res.DecodeArr(key)) {
        const int tableNo = entry.DecodeInt("tableNo");
        user.SetQuestData(tableNo, std::make_shared<QuestData>(tableNo, entry.DecodeInt("detailTableNo"),
                                                               entry.DecodeInt("count"), entry.DecodeBool("isComplete"),
                                                               DecodeDouble(entry, "nextRefreshTime")));
    }
}

void GameReplyEntries::ApplyQuestEntriesIfPresent(const HTTPResponse& res, const std::string& key) {
    if (Has(res, key)) ApplyQuestEntries(res, key);
}

void GameReplyEntries::StoreItemEntriesIfPresent(const HTTPResponse& res, const std::string& key) {
    if (!Has(res, key)) return;
    for (const HTTPResponse& entry : res.DecodeArr(key)) StorageUser::instance().AddItemData(ItemData::ConvertToData(entry));
}

void GameReplyEntries::StoreCostumeEntriesIfPresent(const HTTPResponse& res, const std::string& key) {
    if (!Has(res, key)) return;
    for (const HTTPResponse& entry : res.DecodeArr(key))
        StorageUser::instance().SetSpecialData(CardSpecialData::ConvertToData(entry), false);
}

void GameReplyEntries::StoreCardEntriesIfPresent(const HTTPResponse& res, const std::string& key) {
    if (!Has(res, key)) return;
    for (const HTTPResponse& entry : res.DecodeArr(key))
        StorageUser::instance().SetCardData(CardData::ConvertToData(entry), false);
}

void GameReplyEntries::StorePackEntriesIfPresent(const HTTPResponse& res, const std::string& key) {
    if (!Has(res, key)) return;
    for (const HTTPResponse& entry : res.DecodeArr(key))
        StorageUser::instance().SetBoosterPackData(BoosterData::ConvertToData(entry, false));
}

void GameReplyEntries::StoreEmoticonEntriesIfPresent(const HTTPResponse& res, const std::string& key) {
    if (!Has(res, key)) return;
    for (const HTTPResponse& entry : res.DecodeArr(key)) {
        StorageUser::instance().UpdateEmoticon(EmoticonData::ConvertToData(entry));
        SetNewEmoticonFlag();
    }
}

void GameReplyEntries::SetNewEmoticonFlag() {
    QVPlayerPrefs::SetBool(QVConst::UserKey(QVConst::NEW_EMOTICON, StorageUser::instance().userNo()), true);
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
    grant.shopItemTableNos = DecodeIntList(res, "shopItemTableNos");
    ApplyWealthList(res);
    StoreItemEntriesIfPresent(res);
    StoreEmoticonEntriesIfPresent(res);
    return grant;
}

}  // namespace krov
