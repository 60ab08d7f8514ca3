#pragma once

// The enumerations of kingdoms, chat and emoticons.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// The kind of an entry of the world or kingdom chat.
#define KROV_ENUM_ChatType(X)                                                                      \
    X(kChat, 0) X(kRequestBattle, 1) X(kDonation, 2) X(kNotice, 3) X(kJoin, 4) X(kLeft, 5)         \
    X(kBanish, 6) X(kPromote, 7) X(kDelegation, 8) X(kDemote, 9) X(kJoinAccept, 10)                \
    X(kJoinReject, 11) X(kChangeNick, 12) X(kKingdomReplay, 13) X(kEmoticonChat, 14)
KROV_DECLARE_ENUM(ChatType)

// Start day of a kingdom battle schedule (the member Tuseday is spelled so).
#define KROV_ENUM_DayOfTheWeekType(X)                                                              \
    X(NONE, 0) X(Monday, 1) X(Tuseday, 2) X(Wednesday, 3) X(Thursday, 4) X(Friday, 5)              \
    X(Saturday, 6) X(Sunday, 7)
KROV_DECLARE_ENUM(DayOfTheWeekType)

// The emotion of an emoticon that the computer opponent sends (emoticon columns of the AI function
// table); the values start at 0.
#define KROV_ENUM_EmoticonType(X)                                                                  \
    X(Compliment, 0) X(Sneer, 1) X(Hi, 2) X(Bye, 3) X(Anger, 4) X(Provocation, 5) X(Sad, 6)        \
    X(Boring, 7) X(Count, 8)
KROV_DECLARE_ENUM(EmoticonType)

// Category of a fixed chat phrase.
#define KROV_ENUM_FixedChattingType(X)                                                             \
    X(NONE, 0) X(Greeting, 1) X(Answer, 2) X(Achievement, 3) X(Request, 4) X(Emoticon, 5)
KROV_DECLARE_ENUM(FixedChattingType)

// Which value a fixed chat phrase carries: the user's level (1), ladder tier (2) or ladder points
// (3), added to the phrase's chat body.
#define KROV_ENUM_FixedChatType(X)                                                                 \
    X(NONE, 0) X(Level, 1) X(World, 2) X(Trophy, 3) X(WinCardLevel, 4)
KROV_DECLARE_ENUM(FixedChatType)

// The rights of kingdom member ranks (kingdom position table).
#define KROV_ENUM_KingdomAuthorityType(X)                                                          \
    X(NONE, 0) X(KingdomSetting, 1) X(LikeReset, 2) X(DeckSetting, 3) X(Mandate, 4)                \
    X(Deportation, 5) X(Dissolution, 6) X(KingdomCardBuy, 7) X(KingdomCardUpgrade, 8)              \
    X(CastleUpgrade, 9) X(GuardianUpgrade, 10) X(JoinAcceptance, 11)
KROV_DECLARE_ENUM(KingdomAuthorityType)

// Phase of a kingdom battle schedule (schedule table and records, ranking records).
#define KROV_ENUM_KingdomBattleScheduleType(X) X(NONE, 0) X(Round, 1) X(DeckSetting, 2) X(Season, 3)
KROV_DECLARE_ENUM(KingdomBattleScheduleType)

// Kingdom filter rows of the kingdom filter table (settings and search criteria).
#define KROV_ENUM_KingdomFilterType(X)                                                             \
    X(NONE, 0) X(SettingType, 1) X(SettingLV, 2) X(SettingShow, 3) X(SettingMembers, 4)            \
    X(SearchLV, 5) X(SearchShow, 6) X(SearchMembers, 7) X(SearchKingdomScore, 8) X(SearchType, 9)  \
    X(LocationType, 20) X(KingdomSortType, 30)
KROV_DECLARE_ENUM(KingdomFilterType)

// Kind of entry in a kingdom's history.
#define KROV_ENUM_KingdomHistoryType(X)                                                            \
    X(NONE, 0) X(LevelUp, 1) X(NonUnitLevelUp, 2) X(BuyCard, 3) X(CardLevelUp, 4)                  \
    X(KingdomDonation, 5) X(BuySpecial, 6) X(KingdomBox, 7)
KROV_DECLARE_ENUM(KingdomHistoryType)

// How a kingdom accepts new members.
#define KROV_ENUM_KingdomJoinType(X) X(NONE, 0) X(Open, 1) X(Approval, 2) X(Closed, 3)
KROV_DECLARE_ENUM(KingdomJoinType)

// Whether a kingdom is global or local.
#define KROV_ENUM_KingdomLocationType(X) X(NONE, 0) X(Global, 1) X(Local, 2)
KROV_DECLARE_ENUM(KingdomLocationType)

// Rank of a kingdom member; Wait is an applicant.
#define KROV_ENUM_KingdomMemberType(X)                                                             \
    X(NONE, 0) X(Wait, 1) X(ReserveKnight, 2) X(EliteKnight, 3) X(Commander, 4) X(Duke, 5)         \
    X(King, 6)
KROV_DECLARE_ENUM(KingdomMemberType)

// What a kingdom search matches.
#define KROV_ENUM_KingdomSearchType(X) X(NONE, 0) X(KingdomName, 1) X(KingdomMasterName, 2)
KROV_DECLARE_ENUM(KingdomSearchType)

// Which kingdom object a skin dresses.
#define KROV_ENUM_KingdomSkinType(X) X(NONE, 0) X(Camp, 1) X(Guardian, 2)
KROV_DECLARE_ENUM(KingdomSkinType)

// Order of kingdom rankings.
#define KROV_ENUM_KingdomSortType(X) X(NONE, 0) X(Season, 1) X(Round, 2)
KROV_DECLARE_ENUM(KingdomSortType)

// The five parts of a kingdom mark; they key the mark dictionaries.
#define KROV_ENUM_LogoType(X)                                                                      \
    X(NONE, 0) X(Pattern, 1) X(PatternColor, 2) X(Symbol, 3) X(SymbolColor, 4) X(Border, 5)
KROV_DECLARE_ENUM(LogoType)

// Condition under which the lobby shows a speech bubble (contents explanation table).
#define KROV_ENUM_SpeechBubbleImgConditionType(X)                                                  \
    X(NONE, 0) X(LobbyWaitingBattle, 1) X(LobbyWaitingPlunder, 2) X(LobbyWaitingTileBooster, 3)    \
    X(LobbyWaitingFreeBooster, 4) X(LobbyWaitingKingdom, 5) X(LobbyWaitingSpecialOffer, 6)         \
    X(LobbyWaitingAchievement, 7) X(LobbyWaitingBoosterFull, 8)                                    \
    X(LobbyWaitingAchievementNotReward, 9) X(FreeBoosterCoolDownTime, 10)                          \
    X(TileBoosterNotConditon, 11) X(TileBoosterCoolDownTime, 12) X(BoosterCoolDownTime, 13)        \
    X(PlunderModeNormalProgress, 14) X(PlunderModeNormalStart, 15) X(PlunderModeHardProgress, 16)  \
    X(PlunderModeHardStart, 17) X(PlunderModeHellProgress, 18) X(PlunderModeHellStart, 19)         \
    X(NotPlunderMode, 20) X(PlunderModeNotNormal, 21) X(PlunderModeNotHard, 22)                    \
    X(PlunderModeNotHell, 23) X(AllBattleCount, 100) X(LoobbyCandyAdvertisement1, 101)             \
    X(LoobbyGoldAdvertisement1, 102) X(LoobbyCandyAdvertisement2, 103)                             \
    X(LoobbyGoldAdvertisement2, 104)
KROV_DECLARE_ENUM(SpeechBubbleImgConditionType)

// Lobby situation of a speech bubble.
#define KROV_ENUM_SpeechBubbleImgOnType(X)                                                         \
    X(NONE, 0) X(NormalBattleWait, 1) X(PlunderBattleWait, 2) X(Wait, 3) X(Special, 4)             \
    X(LoobbyAdvertisement, 5)
KROV_DECLARE_ENUM(SpeechBubbleImgOnType)

// Kind of a speech bubble.
#define KROV_ENUM_SpeechBubbleImgType(X)                                                           \
    X(NONE, 0) X(SpeechBubbleImg, 1) X(NotSpeechBubbleImg, 2) X(Advertisement, 3)
KROV_DECLARE_ENUM(SpeechBubbleImgType)

}  // namespace krov
