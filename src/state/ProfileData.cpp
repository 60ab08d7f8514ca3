/*
 * Builds a player's profile from one server reply and answers lookups on the result. The helpers
 * in the unnamed namespace each read one section of the reply, and ConvertToData hands their
 * results to the setters. Cards are the shared centre: costumes change the card objects, and card
 * slots are built from the same pointers, so both depend on the card map being read first.
 * Emoticons and placements can later be merged with newer lists, while buffs are checked against
 * the lobby clock at each query.
 */
#include "state/ProfileData.h"

#include <string>

#include "framework/Debug.h"
#include "framework/enums/LineType.h"
#include "framework/enums/SocialEnums.h"
#include "state/BuffData.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/LobbyClock.h"
#include "state/SmallRecords.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/social/EmoticonData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardSpecialTables.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ReplyMembers.h"

namespace krov {

namespace {

// Elements for which the record's own ConvertToData yields nothing are dropped, so the list holds
// no null pointers. The getters below rely on that when they call methods on entries unchecked.
// The order of the reply is kept, which matters to the lookups that take the first or last entry.
template <class Record>
std::vector<std::shared_ptr<Record>> ConvertEach(const HTTPResponse& reply, const char* key) {
    std::vector<std::shared_ptr<Record>> records;
    for (const HTTPResponse& element : ArrayOrEmpty(reply, key))
        if (auto record = Record::ConvertToData(element)) records.push_back(std::move(record));
    return records;
}

// The user number is supplied by the caller, not read from the reply. Texts for which DecodeStr
// yields no value become empty strings.
ProfileData::Identity ReadIdentity(const HTTPResponse& reply, uint64_t userNo) {
    ProfileData::Identity identity;
    identity.userNo = userNo;
    identity.nickName = reply.DecodeStr("nick").value_or("");
    identity.userID = reply.DecodeStr("id").value_or("");
    identity.level = reply.DecodeInt("level");
    identity.location = reply.DecodeInt("location");
    identity.tier = static_cast<LadderTier>(reply.DecodeInt("tier"));
    identity.selectedDeckIndex = reply.DecodeInt("selectedDeckIdx");
    identity.ladderPoint = reply.DecodeInt("ladderPoint");
    identity.maxLadderPoint = reply.DecodeInt("maxLadderPoint");
    identity.kingdomNo = reply.DecodeUInt64("kingdomNo");
    identity.kingdomName = reply.DecodeStr("kingdomName").value_or("");
    identity.kingdomLevel = reply.DecodeInt("kingdomLevel");
    identity.markPattern = reply.DecodeInt("kingdomMarkPattern");
    identity.markPatternColor = reply.DecodeInt("kingdomMarkPatternColor");
    identity.markSymbol = reply.DecodeInt("kingdomMarkSymbol");
    identity.markSymbolColor = reply.DecodeInt("kingdomMarkSymbolColor");
    identity.markBorder = reply.DecodeInt("kingdomMarkBorder");
    identity.kingdomMemberType = static_cast<KingdomMemberType>(reply.DecodeInt("kingdomMemberType"));
    return identity;
}

std::shared_ptr<WinCardUserData> ReadWinCard(const HTTPResponse& reply) {
    // A reply without a level starts at kFirstLevel instead of taking whatever DecodeInt gives for
    // an empty field.
    const int level = reply.IsEmpty("winCardLevel") ? WinCardUserData::kFirstLevel : reply.DecodeInt("winCardLevel");
    const int point = reply.DecodeInt("winCardPoint");
    // The streak counts sit in their own object, plunderInfo. TrophyUserData serves only as its
    // reader here: the two counts are copied out and the record is dropped.
    auto streaks = TrophyUserData::ConvertToData(reply.DecodeObj("plunderInfo"));
    return std::make_shared<WinCardUserData>(level, point, streaks->winningStreakCount(),
                                             streaks->maxWinningStreakCount());
}

ProfileData::CardMap ReadCards(const HTTPResponse& reply) {
    ProfileData::CardMap cards;
    const CardIndexes indexes;
    for (const HTTPResponse& element : ArrayOrEmpty(reply, "cards")) {
        auto card = std::make_shared<CardData>(element.DecodeUInt64("no"), element.DecodeInt("tableNo"),
                                               element.DecodeInt("level"), element.DecodeInt("quantity"),
                                               element.DecodeInt("rank"), element.DecodeInt("trophy"), 0, 0, indexes);
        // The key is the card's own number, not its table number. ReadCardSlots finds cards by
        // this key, whereas ApplyCostumes has to walk the map because it compares table numbers.
        cards.Add(card->cardNo(), card);
    }
    return cards;
}

// A worn costume dresses the first card of the row it belongs to.
void ApplyCostumes(const HTTPResponse& reply, const ProfileData::CardMap& cards) {
    for (const HTTPResponse& element : ArrayOrEmpty(reply, "costumes")) {
        const TableCardSpecialData* special = TableCardSpecial::GetData(element.DecodeInt("tableNo"));
        // A costume changes nothing unless it has a table row and is marked as used.
        if (!special || !element.DecodeBool("used")) continue;
        for (const auto& [cardNo, card] : cards) {
            if (card->originTableNo() != special->baseCardIndex()) continue;
            // The map is const, but its values are shared pointers, so this changes the card
            // object itself and everything holding that pointer sees the costume.
            card->SetSpecialData(element.DecodeInt("cardTableNo"));
            break;
        }
    }
}

ProfileData::DeckList ReadDecks(const HTTPResponse& reply) { return ConvertEach<OutGameDeckData>(reply, "decks"); }

// Pairs a base card with the card equipped on it, keyed by the base card's number. Both must be in
// the card map, or the slot is logged and left out. For example, base 11 with equipped 25 gives an
// entry under 11 holding both cards, in that order, provided both were read.
ProfileData::CardSlotMap ReadCardSlots(const HTTPResponse& reply, const ProfileData::CardMap& cards) {
    ProfileData::CardSlotMap slots;
    for (const HTTPResponse& element : ArrayOrEmpty(reply, "cardSlots")) {
        const uint64_t baseCardNo = element.DecodeUInt64("baseCardNo");
        const uint64_t equipedCardNo = element.DecodeUInt64("equipedCardNo");
        // Zero means nothing is equipped. This is a normal state, so it is skipped without an
        // error, and GetCardSlotSpecialData later returns null for that base card.
        if (equipedCardNo == 0) continue;
        const auto* baseCard = cards.Find(baseCardNo);
        if (!baseCard) {
            Debug::LogErrorWithAdditionalData(
                "[DisplayDataClasses] ProfileData.ConvertToData, CardSlot baseCardNo to CardData not found... "
                "baseCardNo : ",
                std::to_string(baseCardNo));
            continue;
        }
        const auto* equipedCard = cards.Find(equipedCardNo);
        if (!equipedCard) {
            Debug::LogErrorWithAdditionalData(
                "[DisplayDataClasses] ProfileData.ConvertToData, CardSlot equipedCardNo to CardData not found... "
                "equipedCardNo : ",
                std::to_string(equipedCardNo));
            continue;
        }
        slots.Set(baseCardNo, std::make_shared<CardSlotData>(CardDataList{*baseCard, *equipedCard}));
    }
    return slots;
}

ProfileData::BuffList ReadBuffs(const HTTPResponse& reply) {
    ProfileData::BuffList buffs;
    for (const auto& item : ConvertEach<ItemData>(reply, "items")) buffs.push_back(BuffData::ConvertToData(*item));
    return buffs;
}

// Entries are taken as sent, including a zero table number, which GetPlacementUnitTableNo reports
// just as it does a missing line.
ProfileData::PlacementMap ReadPlacements(const HTTPResponse& reply) {
    ProfileData::PlacementMap placements;
    for (const HTTPResponse& element : ArrayOrEmpty(reply, "lineDeckSlots"))
        placements.Set(static_cast<LineType>(element.DecodeInt("lineType")), element.DecodeInt("tableNo"));
    return placements;
}

// Works for lists of shared pointers, since an empty list yields nullptr. Last means last in list
// order; no story numbers are compared.
template <class List>
typename List::value_type LastOf(const List& list) {
    return list.empty() ? nullptr : list.back();
}

}  // namespace

std::shared_ptr<ProfileData> ProfileData::ConvertToData(const HTTPResponse& reply, uint64_t userNo) {
    // An empty reply gives no profile at all, so callers must check for null before using the
    // result.
    if (reply.IsEmpty()) return nullptr;
    auto profile = std::make_shared<ProfileData>();
    profile->SetProfileData(ReadIdentity(reply, userNo));

    auto league = ArenaUserData::ConvertToData(reply.DecodeObj("leagueInfo"));
    // Membership comes from its own flag and is not inferred from the presence of leagueInfo.
    profile->SetLeagueProfileData(reply.DecodeBool("isInLeague"), std::move(league));
    profile->SetTrophyProfileData(TrophyUserData::ConvertToData(reply.DecodeObj("trophyInfo")));
    profile->SetPlunderProfileData(ReadWinCard(reply));

    // The order matters here: costumes and slots both need the filled card map, and the map is
    // moved into the profile only after both are done. Moving it sooner would leave ReadCardSlots
    // without cards to find.
    CardMap cards = ReadCards(reply);
    ApplyCostumes(reply, cards);
    DeckList decks = ReadDecks(reply);
    CardSlotMap slots = ReadCardSlots(reply, cards);
    profile->SetCardDeckData(std::move(cards), std::move(decks), std::move(slots));

    profile->SetEmoticonData(ConvertEach<EmoticonData>(reply, "emoticons"));
    profile->SetBuffData(ReadBuffs(reply));
    profile->SetPlacementUnitData(ReadPlacements(reply));
    profile->SetStoryProfileData(ConvertEach<MainStoryData>(reply, "mainStorys"),
                                 ConvertEach<SubStoryData>(reply, "subStorys"));
    return profile;
}

void ProfileData::SetProfileData(const Identity& identity) {
    userNo_ = identity.userNo;
    userNickName_ = identity.nickName;
    userID_ = identity.userID;
    userLevel_ = identity.level;
    userLocation_ = identity.location;
    userTier_ = identity.tier;
    userSelectedDeckIndex_ = identity.selectedDeckIndex;
    userLadderPoint_ = identity.ladderPoint;
    userMaxLadderPoint_ = identity.maxLadderPoint;
    userKingdomNo_ = identity.kingdomNo;
    userKingdomName_ = identity.kingdomName;
    userKingdomLevel_ = identity.kingdomLevel;
    // The map is emptied first so that a repeated call starts afresh and holds only the marks of
    // the new identity.
    kingdomMarkTableNoDictionary_ = {};
    kingdomMarkTableNoDictionary_.Add(LogoType::Pattern, identity.markPattern);
    kingdomMarkTableNoDictionary_.Add(LogoType::PatternColor, identity.markPatternColor);
    kingdomMarkTableNoDictionary_.Add(LogoType::Symbol, identity.markSymbol);
    kingdomMarkTableNoDictionary_.Add(LogoType::SymbolColor, identity.markSymbolColor);
    kingdomMarkTableNoDictionary_.Add(LogoType::Border, identity.markBorder);
    userKingdomMemberType_ = identity.kingdomMemberType;
}

// Replaces cards, decks and slots together, because slots are built from the card objects of the
// same reply. Replacing the cards alone would leave slots pointing at the former objects.
void ProfileData::SetCardDeckData(CardMap cards, DeckList decks, CardSlotMap slots) {
    cardDataDictionary_ = std::move(cards);
    deckDataList_ = std::move(decks);
    cardSlotSpecialDataDictionary_ = std::move(slots);
}

void ProfileData::SetLeagueProfileData(bool isInLeague, std::shared_ptr<ArenaUserData> league) {
    isInLeague_ = isInLeague;
    ladderLeagueData_ = std::move(league);
}

void ProfileData::SetStoryProfileData(MainStoryList mainStories, SubStoryList subStories) {
    mainStoryDataList_ = std::move(mainStories);
    subStoryDataList_ = std::move(subStories);
}

std::shared_ptr<CardData> ProfileData::GetCardData(uint64_t cardNo) const {
    const auto* card = cardDataDictionary_.Find(cardNo);
    return card ? *card : nullptr;
}

std::shared_ptr<CardSlotData> ProfileData::GetCardSlotSpecialData(uint64_t baseCardNo) const {
    const auto* slot = cardSlotSpecialDataDictionary_.Find(baseCardNo);
    return slot ? *slot : nullptr;
}

std::shared_ptr<OutGameDeckData> ProfileData::GetDeckData(int deckIndex) const {
    for (const auto& deck : deckDataList_)
        if (deck->deckIndex() == deckIndex) return deck;
    return nullptr;
}

int ProfileData::GetPlacementUnitTableNo(LineType line) const {
    const int* tableNo = placementUnitList_.Find(line);
    return tableNo ? *tableNo : 0;
}

// Merges into the held placements: lines not mentioned keep their unit. An entry for
// LineType::NONE or with table number 0 is ignored, so a zero does not clear a line. If a line
// holds 30, an update to 0 leaves 30, while an update to 31 replaces it.
void ProfileData::UpdatePlacementUnitTableNoList(const PlacementMap& placements) {
    for (const auto& [line, tableNo] : placements)
        if (line != LineType::NONE && tableNo != 0) placementUnitList_.Set(line, tableNo);
}

// The first emoticon marked as used wins; 0 means none is.
int ProfileData::GetUsingEmoticonTableNo() const {
    for (const auto& emoticon : emoticonDataList_)
        if (emoticon->isUsed()) return emoticon->tableNo();
    return 0;
}

// Held emoticons that are not in the given list stay untouched. With 5 held and 5, 7, 7 given, 5
// is updated in place, the first 7 is appended, and the second 7 then updates that new entry.
void ProfileData::UpdateEmoticonDataList(const EmoticonList& emoticons) {
    for (const auto& given : emoticons) {
        bool matched = false;
        for (const auto& held : emoticonDataList_) {
            if (held->tableNo() != given->tableNo()) continue;
            held->UpdateData(given.get());
            matched = true;
        }
        // Appending waits until the inner loop has ended, since push_back may invalidate the
        // iterators that loop is using. The given pointer itself is stored, so the record is
        // shared with the caller's list.
        if (!matched) emoticonDataList_.push_back(given);
    }
}

// Returns the first buff in list order whose expiry has not been reached, not the one lasting
// longest. Expired buffs stay in the list and are merely passed over, so the answer can change
// between calls without any update.
std::shared_ptr<BuffData> ProfileData::GetAppliedBuff() const {
    for (const auto& buff : buffDataList_)
        if (!IsLobbyTimeOver(buff->expireDateTime())) return buff;
    return nullptr;
}

int ProfileData::GetAppliedBuffShopItemPackTableNo() const {
    auto buff = GetAppliedBuff();
    // Only the first running buff is considered. If it has no shop item row the result is 0, even
    // when a later running buff has one.
    return buff && buff->shopItemTableData() ? buff->tableNo() : 0;
}

ProfileData::BuffList ProfileData::GetAppliedBuffList() const {
    BuffList applied;
    for (const auto& buff : buffDataList_)
        if (!IsLobbyTimeOver(buff->expireDateTime())) applied.push_back(buff);
    return applied;
}

// Null when the player has no main story records.
std::shared_ptr<MainStoryData> ProfileData::GetLastMainStoryData() const { return LastOf(mainStoryDataList_); }

std::shared_ptr<SubStoryData> ProfileData::GetLastSubStoryData() const { return LastOf(subStoryDataList_); }

}  // namespace krov
