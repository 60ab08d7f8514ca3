// The "get_user" reply, read member by member into the account store.

#include <string>

#include "framework/Debug.h"
#include "state/BuffDataManager.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/records/events/ReplyNumbers.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/social/EmoticonData.h"
#include "tables/content/GuideTables.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

// Handed by value through the readers so that both passes run the same code and differ only where
// this flag is tested. A reader that touches the shared pool or logs a dropped element has to test
// it.
struct StorageUser::ReadPass {
    // False for the check run over a scratch store: it reaches nothing outside
    // the store, and the lines it would log are left to the pass that applies.
    bool applies;
};

namespace {

// A required array member as the value to hand on; throws when it is missing.
HTTPResponse RequiredArray(const HTTPResponse& reply, const char* key) {
    // Called only for its exception, as the count is dropped. Without it an absent member would
    // reach the caller as a null value from At.
    reply.DecodeArrCnt(key);
    return reply.At(key);
}

std::shared_ptr<TrophyUserData> RequiredTrophyRecord(const HTTPResponse& reply, const char* key) {
    return TrophyUserData::ConvertToData(reply.DecodeObj(key));
}

// A repeated key keeps the element read first, so one bad element costs only itself.
template <typename Map, typename Key, typename Value>
void AddUnlessRepeated(Map& map, const Key& key, Value value, const char* member, bool logs) {
    // Add reports whether the key was new. With two elements numbered 7, the first stays in the
    // map and the second is dropped, with a log line only when logs is true.
    if (map.Add(key, std::move(value)) || !logs) return;
    Debug::LogError("[StorageUser] SetUserData, \"" + std::string(member) + "\" repeats the key " +
                    std::to_string(key) + "; the first one stays");
}

}  // namespace

void StorageUser::SetUserData(const HTTPResponse& reply) {
    // The reply is read once into a scratch store first: a reply that cannot
    // be read is refused before the account is emptied, so it costs nothing.
    try {
        StorageUser check;
        // Lives until the try block ends. On an exception it is destroyed before the handler runs,
        // so the handler's own log line falls outside the quiet scope.
        const Debug::QuietScope quiet;
        check.ReadUserReply(reply, ReadPass{false});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[StorageUser] SetUserData, the reply is not applied: ") + e.what());
        // Rethrows the same exception, so the caller learns of the refusal and DestroyAllData
        // below is not reached.
        throw;
    }
    // Emptying has to come before the second read: the keyed maps keep whatever was added first,
    // so old cards or packs left in place would win over the new ones.
    DestroyAllData();
    ReadUserReply(reply, ReadPass{true});
}

void StorageUser::ReadUserReply(const HTTPResponse& reply, ReadPass pass) {
    // Cards go first because ReadCardSlots further down resolves its card numbers against them.
    ReadCards(reply, pass);

    auto user = UserData::ConvertToUserData(reply);
    if (!user) throw HTTPDecodeError("[StorageUser] SetUserData, the reply is no object");
    // Set before the record goes to the pool, since UserDataPoolManager::AddUserData compares
    // against the store's userNo to recognise the signed-in user.
    userNo_ = user->userNo();
    user->SetPrivateUserDataLink(PrivateUserData::ConvertToData(reply));
    user->SetLeagueUserDataLink(ArenaUserData::ConvertToData(reply.DecodeObj("leagueInfo")));
    user->SetTrophyUserDataLink(RequiredTrophyRecord(reply, "trophyInfo"));
    user->SetZorpGameUserDataLink(RequiredTrophyRecord(reply, "zorpGameInfo"));
    // A missing level counts as 1, while the points on the next line have no such fallback.
    const int winCardLevel = reply.IsEmpty("winCardLevel") ? 1 : reply.DecodeInt("winCardLevel");
    const int winCardPoint = reply.DecodeInt("winCardPoint");
    const auto plunder = RequiredTrophyRecord(reply, "plunderInfo");
    // The two streak counts come from "plunderInfo", whose record is used only here and is not
    // linked to the user itself.
    user->SetWinCardUserDataLink(std::make_shared<WinCardUserData>(
        winCardLevel, winCardPoint, plunder->winningStreakCount(), plunder->maxWinningStreakCount()));
    user->SetKingdomBaseDataLink(KingdomBaseData::ConvertToData(reply));

    // The emoticons are appended without a key check, so the list must start empty or a second
    // read would double it.
    _ownedEmoticonList.clear();
    for (const HTTPResponse& element : reply.DecodeArr("emoticons"))
        if (auto emoticon = EmoticonData::ConvertToData(element)) _ownedEmoticonList.push_back(std::move(emoticon));
    // The pool is a singleton outside the store, so the scratch pass must not add to it. By now
    // the links read from the reply are set, and whoever finds the record there sees them.
    if (pass.applies) UserDataPoolManager::instance().AddUserData(user);

    ReadPacks(reply, pass);
    SetUserWealthDataDictionary(RequiredArray(reply, "wealth"));
    exp_ = reply.DecodeInt("exp");
    season_ = reply.DecodeInt("season");
    messageServerAddress_ = reply.DecodeStr("messageServerHost").value_or(std::string());
    matchmakingServerAddress_ = reply.DecodeStr("matchmakingServerHost").value_or(std::string());
    for (const HTTPResponse& element : reply.DecodeArr("costumes"))
        SetSpecialData(CardSpecialData::ConvertToData(element), true);
    ReadCardSlots(reply, pass);
    for (const HTTPResponse& element : reply.DecodeArr("items")) {
        auto item = ItemData::ConvertToData(element);
        // The scratch store merges the item directly, after a null check, and AddItemData is kept
        // for the pass that applies.
        if (pass.applies)
            AddItemData(std::move(item));
        else if (item)
            MergeItemData(std::move(item));
    }
    ReadQuests(reply, pass);
    ReadOptionalMembers(reply);
}

void StorageUser::ReadCards(const HTTPResponse& reply, ReadPass pass) {
    const ReplyArray cards = reply.DecodeArr("cards");
    // The element count is an upper bound, as repeated card numbers are not added.
    allCardList_.reserve(cards.size());
    // One default set of indexes serves every card built in the loop.
    const CardIndexes indexes;
    for (const HTTPResponse& element : cards) {
        const uint64_t cardNo = element.DecodeUInt64("no");
        auto card = std::make_shared<CardData>(cardNo, element.DecodeInt("tableNo"), element.DecodeInt("level"),
                                               element.DecodeInt("quantity"), element.DecodeInt("rank"),
                                               element.DecodeInt("trophy"), 0, 0, indexes);
        AddUnlessRepeated(allCardList_, cardNo, std::move(card), "cards", pass.applies);
    }
}

void StorageUser::ReadPacks(const HTTPResponse& reply, ReadPass pass) {
    for (const HTTPResponse& element : reply.DecodeArr("packs")) {
        auto pack = BoosterData::ConvertToData(element, false);
        if (!pack) continue;
        // Copied out before the move: arguments are evaluated in no fixed order, so reading it
        // inside the call could meet an already emptied pointer.
        const int slotNo = pack->slotNo();
        AddUnlessRepeated(boosterPackDictionary_, slotNo, std::move(pack), "packs", pass.applies);
    }
    for (const HTTPResponse& element : reply.DecodeArr("adsPacks")) {
        const bool isClosed = element.DecodeBool("closed");
        auto pack = BoosterData::ConvertToData(element, true);
        if (!pack) continue;
        // The stored state is the inverse of the reply's flag: "closed" true gives false. It is
        // set while pack is still valid, because the next line moves it away. An element without a
        // pack leaves its slot untouched.
        SetAdsSlotState(pack->slotNo(), !isClosed);
        SetAdsSlotBoosterPack(std::move(pack));
    }
    // Pairs each member name with the map it fills, so one loop serves all of them. A further kind
    // of free pack needs only another row.
    const std::pair<const char*, FreeBoosterMap*> freePacks[] = {
        {"freeHugePacks", &freeHugePackDictionary_},
        {"freePacks", &freePackDictionary_},
        {"tilePacks", &tilePackDictionary_},
        {"arenaPacks", &arenaPackDictionary_},
    };
    for (const auto& [member, map] : freePacks)
        for (const HTTPResponse& element : reply.DecodeArr(member))
            SetFreePack(*map, FreeBoosterData::ConvertToData(element));
    // There is a single field for these, so with several elements the last one stays, and an empty
    // array leaves the field as it was.
    for (const HTTPResponse& element : reply.DecodeArr("tempPacks"))
        temporaryPackData_ = TemporaryPackData::ConvertToData(element);
}

void StorageUser::ReadCardSlots(const HTTPResponse& reply, ReadPass pass) {
    for (const HTTPResponse& element : reply.DecodeArr("cardSlots")) {
        const uint64_t baseCardNo = element.DecodeUInt64("baseCardNo");
        const uint64_t equipedCardNo = element.DecodeUInt64("equipedCardNo");
        // Zero means nothing is equipped, so the element is skipped without a lookup or a log
        // line.
        if (equipedCardNo == 0) continue;
        auto base = GetCardData(baseCardNo);
        auto equiped = GetCardData(equipedCardNo);
        // A slot needs both cards; a missing one costs only this slot and the loop goes on. When
        // both are missing, only the base card is logged.
        if (!base || !equiped) {
            if (!pass.applies) continue;
            if (!base)
                Debug::LogError("[StorageUser] SetUserData, CardSlot baseCardNo to CardData not found... baseCardNo : " +
                                std::to_string(baseCardNo));
            else
                Debug::LogError(
                    "[StorageUser] SetUserData, CardSlot equipedCardNo to CardData not found... equipedCardNo : " +
                    std::to_string(equipedCardNo));
            continue;
        }
        // The base card comes first in the list and its number is the key. If base 12 is listed
        // with 30 and then with 31, the pair 12 and 30 stays.
        auto slot = std::make_shared<CardSlotData>(CardDataList{base, equiped});
        AddUnlessRepeated(cardSlotSpecialDataDictionary_, baseCardNo, std::move(slot), "cardSlots", pass.applies);
    }
}

void StorageUser::ReadQuests(const HTTPResponse& reply, ReadPass pass) {
    for (const HTTPResponse& element : reply.DecodeArr("quests")) {
        const int tableNo = element.DecodeInt("tableNo");
        auto quest =
            std::make_shared<QuestData>(tableNo, element.DecodeInt("detailTableNo"), element.DecodeInt("count"),
                                        element.DecodeBool("isComplete"), DecodeDouble(element, "nextRefreshTime"));
        AddUnlessRepeated(questDataDictionary_, tableNo, std::move(quest), "quests", pass.applies);
    }
    // A quest the server does not report stands at its first step.
    for (const auto& [no, row] : TableQuest::GetSheet())
        if (!questDataDictionary_.Contains(no))
            questDataDictionary_.Add(no, std::make_shared<QuestData>(no, row->beginDetailNo(), 0, false, 0));
}

// Takes no ReadPass and runs alike in both passes, so whatever is called here must stay within the
// store.
void StorageUser::ReadOptionalMembers(const HTTPResponse& reply) {
    // The readers of arrays and records take null for an absent member, so
    // those are looked up once; a scalar left out keeps its value.
    auto present = [&](const char* key) { return !reply.IsEmpty(key); };
    SetOwendPlacementUniqueCardData(reply.At("uniqueCards"), true);
    SetLinePlacementUnit(reply.At("lineDeckSlots"));
    SetBattleResultDataListDictionary(reply.At("battleResults"));
    // The presence test tells a member that was left out from one sent as false.
    if (present("bindedToFacebook")) isBindedFacebook_ = reply.DecodeBool("bindedToFacebook");
    if (present("nickChangeCount")) nickNameChangeCount_ = reply.DecodeInt("nickChangeCount");
    SetCardRewardWealthDatas(reply.At("cardWealth"));
    if (present("lastRewardPatchNoteNo")) lastRewardPatchNoteNo_ = reply.DecodeInt("lastRewardPatchNoteNo");
    if (present("couponActive")) isCouponUIActive_ = reply.DecodeBool("couponActive");
    SetHasTutorialSelectedRewardCard(reply.At("selectedRewards"));
    SetMainStoryData(reply.At("mainStorys"));
    SetSubStoryData(reply.At("subStorys"));
}

}  // namespace krov
