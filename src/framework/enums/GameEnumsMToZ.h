#pragma once

// The game's enumerations whose names begin with M to Z. Data tables and server messages carry
// these numbers, so every member keeps its value, gaps in the numbering included, and its name,
// which logs, sprite names and stored records print; misspelt member names are kept as the data
// spells them.

#include "framework/Enum.h"

namespace krov {

// How a battle rule chooses its map (battle-rule table column `mapSelectType`).
#define KROV_ENUM_MapSelectType(X) X(NONE, 0) X(UserTier, 1) X(UserTierRandom, 2) X(Select, 3)
KROV_DECLARE_ENUM(MapSelectType)

// The application store of the build, sent as "marketType" in requests.
#define KROV_ENUM_MarketType(X)                                                                    \
    X(NONE, 0) X(PlayStore, 1) X(Apple, 2) X(OneStore, 3) X(GalaxyStore, 4)
KROV_DECLARE_ENUM(MarketType)

// Condition of a matching revision row.
#define KROV_ENUM_MatchingConditionType(X)                                                         \
    X(NONE, 0) X(NormalBattleScore, 1) X(KingdomRoundScore, 2) X(PlayerLv, 3) X(KingdomLv, 4)      \
    X(WinningRate, 5) X(Network, 6) X(KingdomCardLvRevise, 7) X(LeagueBattleScore, 8)              \
    X(CardsOwned, 9) X(LeagueMatchingPercent, 10)
KROV_DECLARE_ENUM(MatchingConditionType)

// Operating system of the device.
#define KROV_ENUM_OSType(X) X(NONE, 0) X(Android, 1) X(IOS, 2) X(PC, 3)
KROV_DECLARE_ENUM(OSType)

// What a renewal reward record is based on: past payments or past battles.
#define KROV_ENUM_PastRecordType(X) X(NONE, 0) X(Payment, 1) X(Battle, 2)
KROV_DECLARE_ENUM(PastRecordType)

// Whether a tutorial step pauses the battle.
#define KROV_ENUM_PauseType(X) X(NONE, 0) X(Pause, 1) X(NotPause, 2)
KROV_DECLARE_ENUM(PauseType)

// Whether a quest's count resets.
#define KROV_ENUM_QuestCountResetType(X) X(NONE, 0) X(Reset, 1) X(NotReset, 2)
KROV_DECLARE_ENUM(QuestCountResetType)

// Where a quest's target is reached (quest detail table).
#define KROV_ENUM_QuestTargetPath(X) X(NONE, 0) X(Training, 1) X(Normal, 2) X(Ranking, 3)
KROV_DECLARE_ENUM(QuestTargetPath)

// What a quest, achievement, story-stage condition or tutorial condition counts (quest detail,
// quest target control, sub-story and tutorial tables).
#define KROV_ENUM_QuestTargetType(X)                                                               \
    X(NONE, 0) X(LVAttainment, 1) X(AchieveRanking, 2) X(GoldCollection, 3) X(CandyCollection, 4)  \
    X(CardCollection, 5) X(UserDonation, 6) X(KingdomDonation, 7) X(FriendBattle, 8) X(Replay, 9)  \
    X(NormalBattleChallenge, 10) X(NormalBattleWin, 11) X(NormalBattleWins, 12)                    \
    X(NormalBattleLose, 13) X(PlunderBattleChallenge, 14) X(PlunderBattleWin, 15)                  \
    X(JoinKingdom, 16) X(KingdomBattleChallenge, 17) X(KingdomBattleWin, 18)                       \
    X(EventAchieveRanking, 19) X(AchieveLeague, 20) X(EventAchieveLeague, 21)                      \
    X(RecommendationCount, 22) X(RegisterforRecommendation, 23) X(CardUpgrade, 24)                 \
    X(ViewYourOpponentProfile, 25) X(ModifyDB, 26) X(EventPlunderBattleChallenge, 27)              \
    X(EventGoldRushChallenge, 28) X(Gauge, 29) X(ContinuousAttendance, 30)                         \
    X(GoldRushChallenge, 31) X(GoldRushWin, 32) X(GoldRushNormalCardUse, 33)                       \
    X(GoldRushRareCardUse, 34) X(GoldRushUltimateCardUse, 35) X(GoldRushHeroCardUse, 36)           \
    X(GoldRushLegnedCardUse, 37) X(GoldRushEmoticonUse, 38) X(GoldRushCastleWin, 39)               \
    X(GoldRushPerfectStar, 40) X(GoldRushReturnManaAccumulated, 41)                                \
    X(NormalBattleNormalCardUse, 42) X(NormalBattleRareCardUse, 43)                                \
    X(NormalBattleUltimateCardUse, 44) X(NormalBattleHeroCardUse, 45)                              \
    X(NormalBattleLegnedCardUse, 46) X(NormalBattleEmoticonUse, 47) X(NormalBattleCastleWin, 48)   \
    X(NormalBattlePerfectStar, 49) X(NormalBattleReturnManaAccumulated, 50)                        \
    X(PlunderBattleNormalCardUse, 51) X(PlunderBattleRareCardUse, 52)                              \
    X(PlunderBattleUltimateCardUse, 53) X(PlunderBattleHeroCardUse, 54)                            \
    X(PlunderBattleLegnedCardUse, 55) X(PlunderBattleEmoticonUse, 56)                              \
    X(PlunderBattleCastleWin, 57) X(PlunderBattlePerfectStar, 58)                                  \
    X(PlunderBattleReturnManaAccumulated, 59) X(KingdomBattleNormalCardUse, 60)                    \
    X(KingdomBattleRareCardUse, 61) X(KingdomBattleUltimateCardUse, 62)                            \
    X(KingdomBattleHeroCardUse, 63) X(KingdomBattleLegnedCardUse, 64)                              \
    X(KingdomBattleEmoticonUse, 65) X(KingdomBattleCastleWin, 66) X(KingdomBattlePerfectStar, 67)  \
    X(KingdomBattleReturnManaAccumulated, 68) X(TrainingChallenge, 69) X(TrainingWin, 70)          \
    X(TrainingNormalCardUse, 71) X(TrainingRareCardUse, 72) X(TrainingUltimateCardUse, 73)         \
    X(TrainingHeroCardUse, 74) X(TrainingLegnedCardUse, 75) X(TrainingEmoticonUse, 76)             \
    X(TrainingCastleWin, 77) X(TrainingPerfectStar, 78) X(TrainingReturnManaAccumulated, 79)       \
    X(ViewCardInfo, 80) X(GoldRushRankingFindMoneyPocket, 81) X(ViewADVideo, 82)                   \
    X(CardRequest, 83) X(PackOpen, 84) X(ViewStory, 85) X(TrophyAttainment, 86)                    \
    X(EvnetTrophyAttainment, 87) X(LeagueTrophyAttainment, 88) X(EventLeagueTrophyAttainment, 89)  \
    X(BattleChallenge, 90) X(Attendance, 91) X(UnitsEqualInitUnits, 92)                            \
    X(TutorialSelectedRewardReceive, 93) X(StoryBattleChallenge, 94) X(StoryBattleWin, 95)         \
    X(StoryBattleCastleWin, 96) X(StoryBattlePerfectStar, 97) X(StoryBattleStarWin, 98)            \
    X(StoryBattleGuardianDestroy, 99) X(StoryBattleTimeConditionWin, 100)                          \
    X(StoryBattleUnitDestroy, 101) X(StoryBattleSpellUseGuardianDestroy, 102)                      \
    X(StoryBattleSpellUseCastleDestroy, 103) X(StoryBattleSpellUseUnitDestroy, 104)                \
    X(StoryBattleCardSummon, 105) X(StoryBattleUnitTypeUse, 106)                                   \
    X(StoryBattleBuildingTypeUse, 107) X(StoryBattleSpellTypeUse, 108)                             \
    X(StoryBattleOnlyUnitUseWin, 109) X(StoryBattleOnlyBuildingUseWin, 110)                        \
    X(StoryBattleOnlySpellUseWin, 111) X(StoryBattleOnlyGroundUnitUseWin, 112)                     \
    X(StoryBattleOnlyAirUnitUseWin, 113) X(StoryBattleNormalCardUse, 114)                          \
    X(StoryBattleRareCardUse, 115) X(StoryBattleUltimateCardUse, 116)                              \
    X(StoryBattleHeroCardUse, 117) X(StoryBattleLegnedCardUse, 118)                                \
    X(StoryBattleBuildingUseUnitDestroy, 119) X(TutorialBattleClear, 120) X(StoryWorld1Clear, 121) \
    X(StoryWorld3Clear, 122) X(StoryWorld4Clear, 123) X(TutorialReward1_1, 124)                    \
    X(TutorialReward1_5, 125) X(TutorialReward3_10, 126) X(TutorialReward4_10, 127)                \
    X(StoryWorld1SpecialOfferBuy, 128) X(TutorialTressalyDeckSetting, 129)                         \
    X(ArenaBattleChallenge, 130) X(ArenaBattleWin, 131) X(ArenaBattleScore, 132)                   \
    X(RaidBattleChallenge, 133) X(RaidBattleScore, 134) X(RaidBattleNormalCardUse, 135)            \
    X(RaidBattleRareCardUse, 136) X(RaidBattleUltimateCardUse, 137) X(RaidBattleHeroCardUse, 138)  \
    X(RaidBattleLegnedCardUse, 139) X(ZorpGamePlay, 140) X(StoryBattleGuardianAllSurvive, 141)     \
    X(StoryBattleTimeAttack, 142) X(StorySelectCardUse, 143) X(WeeklyGauge, 144)                   \
    X(StoryWorld5_5Clear, 145) X(CostumeShopSpecialBuy, 146) X(TutorialReward1_2, 147)
KROV_DECLARE_ENUM(QuestTargetType)

// Kind of a quest row.
#define KROV_ENUM_QuestType(X)                                                                     \
    X(NONE, 0) X(Achievement, 1) X(DailyQuest1, 2) X(EventQuest, 3) X(EventDaily, 4)               \
    X(EventAchievement, 5) X(GaugeQuest, 6) X(DailyQuest2, 7) X(DailyQuest3, 8) X(DailyQuest4, 9)  \
    X(DailyQuest5, 10) X(DailyQuest6, 11) X(DailyQuest7, 12) X(DailyQuest8, 13) X(DailyQuest9, 14) \
    X(DailyQuest10, 15) X(DailyQuest11, 16) X(DailyQuest12, 17) X(DailyQuest13, 18)                \
    X(DailyQuest14, 19) X(DailyQuest15, 20) X(WeeklyGaugeQuest, 25) X(WeeklyQuest1, 26)            \
    X(WeeklyQuest2, 27) X(WeeklyQuest3, 28) X(WeeklyQuest4, 29) X(WeeklyQuest5, 30)                \
    X(WeeklyQuest6, 31) X(WeeklyQuest7, 32) X(WeeklyQuest8, 33) X(WeeklyQuest9, 34)                \
    X(WeeklyQuest10, 35) X(SeasonPass, 50) X(FreePass, 51) X(Story, 100)
KROV_DECLARE_ENUM(QuestType)

// How a reward row's rank bounds are read: NONE as rank numbers, Percentage as fractions of the
// ranking.
#define KROV_ENUM_RankCalculateType(X) X(NONE, 0) X(Percentage, 1)
KROV_DECLARE_ENUM(RankCalculateType)

// Rule of rising into or falling from a ladder tier (ladder tier table).
#define KROV_ENUM_RankCalculationType(X) X(NONE, 0) X(Above, 1) X(Lessthan, 2) X(Rank, 3)
KROV_DECLARE_ENUM(RankCalculationType)

// Whether a quest, shop item pack or story stage repeats.
#define KROV_ENUM_RepeatType(X) X(NONE, 0) X(Repeat, 1) X(NotRepeat, 2)
KROV_DECLARE_ENUM(RepeatType)

// With whom a replay is shared.
#define KROV_ENUM_ReplayShareType(X) X(NONE, 0) X(Friend, 1) X(Kingdom, 2)
KROV_DECLARE_ENUM(ReplayShareType)

// Kind of a replay list.
#define KROV_ENUM_ReplayType(X) X(NONE, 0) X(User, 1) X(MostView, 2) X(NewGame, 3)
KROV_DECLARE_ENUM(ReplayType)

// Season number.
#define KROV_ENUM_SeasonType(X) X(NONE, 0) X(Season01, 1) X(Season02, 2) X(Season03, 3) X(Count, 4)
KROV_DECLARE_ENUM(SeasonType)

// Kind of a buff bought in the shop.
#define KROV_ENUM_ShopBuffType(X)                                                                  \
    X(NONE, 0) X(GoldUp, 1) X(CardUp, 2) X(PackOpenTimeDown, 3) X(DailyCandy, 4)                   \
    X(DailyBooster, 5) X(WinGoldUp, 6) X(WinTrophyUp, 7) X(WinCardExpUp, 8)
KROV_DECLARE_ENUM(ShopBuffType)

// Which shop offer a cycle refreshes.
#define KROV_ENUM_ShopCycleType(X)                                                                 \
    X(NONE, 0) X(Eventshop, 1) X(SpecialItem, 2) X(Emoticon, 3) X(SpecialCard, 4)
KROV_DECLARE_ENUM(ShopCycleType)

// How the shop shows an item pack.
#define KROV_ENUM_ShopDisplayType(X)                                                               \
    X(NONE, 0) X(SpecialNormal, 1) X(SpecialCard, 2) X(SpecialEmoticon, 3) X(SpecialPack, 4)
KROV_DECLARE_ENUM(ShopDisplayType)

// Kind of each entry of a shop item pack: a shop item or an item box.
#define KROV_ENUM_ShopItemPackType(X) X(NONE, 0) X(ShopItem, 1) X(ItemBox, 2)
KROV_DECLARE_ENUM(ShopItemPackType)

// When a limited shop item pack becomes available again.
#define KROV_ENUM_ShopLimitTimeType(X) X(NONE, 0) X(AtExactlyNoon, 1) X(AfterPurchase, 2)
KROV_DECLARE_ENUM(ShopLimitTimeType)

// Purchase limit period of a shop item.
#define KROV_ENUM_ShopLimitType(X)                                                                 \
    X(NONE, 0) X(Daily, 1) X(Weekly, 2) X(Monthly, 3) X(WatchAdvertisement, 4) X(ActivateOnUse, 5)
KROV_DECLARE_ENUM(ShopLimitType)

// Whether a tutorial step shows the skip button.
#define KROV_ENUM_SkipButtonExposure(X) X(NONE, 0) X(Use, 1) X(NotUse, 2)
KROV_DECLARE_ENUM(SkipButtonExposure)

// Rarity of a card's special.
#define KROV_ENUM_SpecialRarityType(X) X(NONE, 0) X(Normal, 1) X(Special, 2) X(Limited, 3)
KROV_DECLARE_ENUM(SpecialRarityType)

// Kind of a card special.
#define KROV_ENUM_SpecialType(X)                                                                   \
    X(NONE, 0) X(NormalSpecial, 1) X(SlotSpecial, 2) X(FusionSpecial, 3)
KROV_DECLARE_ENUM(SpecialType)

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

// Status effects a unit is immune to (unit table list column).
#define KROV_ENUM_StatusEffectImmunityType(X)                                                      \
    X(NONE, 0) X(KnockBack, 1) X(Magnet, 2) X(PositionFixed, 3) X(MindControl, 4)                  \
    X(ExchangePosition, 5) X(DamageDecrease, 6) X(Fear, 7) X(Charmed, 8)
KROV_DECLARE_ENUM(StatusEffectImmunityType)

// Sub-check of a quest target type.
#define KROV_ENUM_SubCheckType(X) X(NONE, 0) X(ImmediatelyComplete, 1)
KROV_DECLARE_ENUM(SubCheckType)

// On which side a card's summon range shows.
#define KROV_ENUM_SummonRangeActivateType(X) X(NONE, 0) X(EnemyActivate, 1) X(AllyActivate, 2)
KROV_DECLARE_ENUM(SummonRangeActivateType)

// Whether a unit searches a new target when its target dies.
#define KROV_ENUM_TargetDeadReSearchType(X) X(NONE, 0) X(Search, 1) X(NotSearch, 2)
KROV_DECLARE_ENUM(TargetDeadReSearchType)

// Side colour of a player in battles and replays.
#define KROV_ENUM_TeamColor(X) X(NONE, 0) X(Blue, 1) X(Red, 2)
KROV_DECLARE_ENUM(TeamColor)

// Kind of a trading (exchange) row.
#define KROV_ENUM_TradingType(X)                                                                   \
    X(NONE, 0) X(Raid, 1) X(CostumeCard, 2) X(CostumeCastle, 3) X(CostumeGuardian, 4)
KROV_DECLARE_ENUM(TradingType)

// Whether the tutorial character is mirrored.
#define KROV_ENUM_TutorialCharacterDirectionType(X) X(NONE, 0) X(Reversal, 1)
KROV_DECLARE_ENUM(TutorialCharacterDirectionType)

// Condition that starts a tutorial.
#define KROV_ENUM_TutorialPlayConditionType(X) X(NONE, 0) X(BattleWin, 1) X(LvAttainment, 2)
KROV_DECLARE_ENUM(TutorialPlayConditionType)

// Tutorial sections and skip points (tutorial and tutorial-control tables; the section index of the
// custom data manager).
#define KROV_ENUM_TutorialSkipType(X)                                                              \
    X(NONE, 0) X(ProgressToBeginning, 1) X(SkipBattleTutorial, 2) X(Section1, 3) X(Section1_1, 4)  \
    X(Section2, 5) X(Section2_1, 6) X(Section2_2, 7) X(Section2_3, 8) X(Section3, 9)               \
    X(Section3_1, 10) X(Section4, 11) X(Section4_1, 12) X(Section5, 13) X(Section5_1, 14)          \
    X(Section5_2, 15) X(Section5_3, 16) X(Section5_4, 17) X(Section5_5, 18) X(Section6, 19)        \
    X(Section7, 20) X(Section8, 21) X(Section9, 22) X(Section10, 23) X(Section11, 24)              \
    X(Section12, 25) X(Section13, 26) X(Section14, 27) X(Section14_1, 28) X(Section14_2, 29)       \
    X(Section14_3, 30) X(Section14_4, 31) X(Section15, 32) X(Section15_1, 33) X(Section16, 34)     \
    X(Section17, 35) X(Section18, 36) X(Section19, 37) X(Section19_1, 38) X(Section19_2, 39)       \
    X(Section19_3, 40) X(Section19_4, 41) X(Section19_5, 42) X(Section20, 43) X(Section21, 44)     \
    X(Section21_1, 45) X(Section21_2, 46) X(Section21_3, 47) X(Section21_4, 48) X(Section22, 49)   \
    X(Section23, 50) X(Section24, 51) X(Section25, 52) X(Section26, 53) X(Section27, 54)           \
    X(Section28, 55) X(EndPoint, 1000) X(StorySection, 1001) X(StorySection2_1, 1010)              \
    X(StorySection2_3, 1013) X(StorySection2_5, 1015) X(StorySection2_10, 1020)                    \
    X(StorySection3_1, 1030) X(StorySection3_5, 1035) X(StorySection3_10, 1040)                    \
    X(StorySection4_2, 1050) X(StorySection4_5, 1055) X(StorySection4_10, 1060)                    \
    X(StorySection5_2, 1070) X(StorySection5_5, 1075) X(StorySection5_10, 1080)                    \
    X(StorySection6_1, 1090) X(StorySection6_5, 1095) X(StorySection6_10, 1100)                    \
    X(StorySection7_1, 1110) X(StorySection7_5, 1115) X(StorySection7_10, 1120)                    \
    X(StorySection8_1, 1130) X(StorySection8_5, 1135) X(StorySection8_10, 1140)                    \
    X(StorySection9_1, 1150) X(StorySection9_5, 1155) X(StorySection9_10, 1160)                    \
    X(StorySection10_1, 1165) X(StorySection10_5, 1170) X(StorySection10_10, 1175)
KROV_DECLARE_ENUM(TutorialSkipType)

// Tutorial kinds.
#define KROV_ENUM_TutorialType(X)                                                                  \
    X(NONE, 0) X(TutorialStart, 1) X(BattleGuide, 2) X(BattleRuleGuide, 3) X(BattleResultGuide, 4) \
    X(TutorialSkipStart, 5) X(FreeBoosterGuide, 6) X(BoosterGuide, 7) X(BattleDeckGuide, 8)        \
    X(CardChangeGuide, 9) X(CardUpgradeGuide, 10) X(NavigationGuide, 11)                           \
    X(BattleStartNavigationGuide, 12) X(SpellStrategyGuide, 13) X(TileBoosterGuide, 14)            \
    X(RankingInfoGuide, 15) X(AchievementsGuide, 16) X(ShopGuide, 17) X(PlunderModeGuide, 18)      \
    X(KingdomGuide, 19)
KROV_DECLARE_ENUM(TutorialType)

// The screens a tutorial step belongs to.
#define KROV_ENUM_TutorialUIType(X)                                                                \
    X(NONE, 0) X(InGameStart, 1) X(InGamePlay, 2) X(InGameResult, 3) X(Lobby, 4)                   \
    X(LobbyBattleStart, 5) X(LobbyRanking, 6) X(LobbyAchievements, 7) X(LobbyFreeBooster, 8)       \
    X(LobbyWinBooster, 9) X(LobbyTileBooster, 10) X(LobbyPlunder, 11) X(LobbyPlunderHelp, 12)      \
    X(LobbyKingdom, 13) X(LobbyShop, 14) X(LobbyBattleDeck, 15) X(BattleDeck, 16)                  \
    X(BattleDeckUI, 17) X(BattleDeckUpgrade, 18) X(BattleDeckLobby, 19) X(BattleDeckOrganize, 20)  \
    X(Shop, 21) X(ShopCard, 22) X(ShopBooster, 23) X(ShopCandy, 24) X(ShopGold, 25)                \
    X(ShopBuff, 26) X(ShopSpecialOffer, 27) X(RankingInfo, 28) X(Achievements, 29)
KROV_DECLARE_ENUM(TutorialUIType)

// Numbered children of a hero attachment widget.
#define KROV_ENUM_UIAttachNo(X) X(HeroInventory, 1) X(HeroDeck, 2)
KROV_DECLARE_ENUM(UIAttachNo)

// Numbered children of a button with an image and a lock.
#define KROV_ENUM_UIButtonImageAndLockNo(X) X(Image, 1) X(Lock, 2)
KROV_DECLARE_ENUM(UIButtonImageAndLockNo)

// Pages of the main lobby view.
#define KROV_ENUM_UIContentsMainViewPage(X) X(kNone, 0) X(kArenaPage, 1)
KROV_DECLARE_ENUM(UIContentsMainViewPage)

// Numbered children of an icon with a value label.
#define KROV_ENUM_UIImageAndLabelNo(X) X(IconImage, 1) X(ValueLabel, 2) X(AddObject, 3)
KROV_DECLARE_ENUM(UIImageAndLabelNo)

// The stat that a card's additional stat raises (card table column `unitAddStatType`).
#define KROV_ENUM_UnitAddStatType(X)                                                               \
    X(NONE, 0) X(BaseHp, 1) X(Attack, 2) X(BuildingAttack, 3) X(ShieldHP, 4)
KROV_DECLARE_ENUM(UnitAddStatType)

// Melee or ranged attack.
#define KROV_ENUM_UnitAttackType(X) X(NONE, 0) X(Melee, 1) X(Range, 2) X(Count, 3)
KROV_DECLARE_ENUM(UnitAttackType)

// Whether a unit is a clone.
#define KROV_ENUM_UnitCloneType(X) X(NONE, 0) X(Clone, 1)
KROV_DECLARE_ENUM(UnitCloneType)

// Which behaviour model a battle object is created with (unit table column `createType`); the names
// are those of the card each behaviour belongs to.
#define KROV_ENUM_UnitCreateType(X)                                                                \
    X(NONE, 0) X(UnitCommon, 1) X(BuildingCommon, 2) X(SpellCommon, 3) X(CampCommon, 4)            \
    X(GuardCommon, 5) X(UnitBarvolio, 6) X(UnitKestrand, 7) X(UnitTobbrel, 8) X(UnitPlimsy, 9)     \
    X(SpellTileAbsorption, 10) X(UnitSelfDestructiveness, 11) X(UnitHPSelfDestructiveness, 12)     \
    X(UnitSummonSelfDestructiveness, 13) X(UnitQuobble, 14) X(UnitJorrimac, 15)                    \
    X(BuildingVelmorran, 16) X(UnitMurvoly, 17) X(UnitThrenholt, 18) X(BuildingGrevlinTomb, 19)    \
    X(BuildingPemblecotBarracks, 20) X(UnitTavrishPup, 21) X(UnitLedrowan, 22) X(UnitIsoveth, 23)  \
    X(UnitDrubnik, 24) X(UnitGrevlin, 25) X(UnitWembrot, 26) X(UnitPellavine, 27)                  \
    X(UnitVispera, 28) X(UnitTindrel, 29) X(UnitObrentaWarriorBM, 30)                              \
    X(UnitCallowmereWarriorMM, 31) X(UnitQuorvel, 32) X(UnitElwethra, 33)                          \
    X(SpellZendriteAntidote, 34) X(FusionUnitAldermoss, 35) X(UnitQuenmara, 36)                    \
    X(UnitHalvendorRugby, 37) X(UnitSaffronel, 38) X(SpellMovingSpeedIncreaseType, 39)             \
    X(SpellMovingSpeedDecreaseType, 40) X(SpellCrandolith, 41) X(UnitMulvarro, 42)                 \
    X(UnitTobrecht, 43) X(UnitQuimbly, 44) X(BuildingTavrishBarracks, 45)                          \
    X(UnitGrisvaltKestrand, 46) X(UnitHestmire, 47) X(UnitUlvendry, 48) X(UnitGastrelle, 49)       \
    X(UnitTorvanek, 50) X(SpellBrunmantle, 51) X(UnitSkorrath, 52) X(BuildingKelvaret, 53)         \
    X(FusionUnitCommon, 54) X(FusionUnitOrrindel, 55) X(UnitVelquist, 56) X(BuildingZephrane, 57)  \
    X(UnitArwendy, 58) X(BattleMapEffectSpell, 59) X(BattleMapEffectSpellBuff, 60)                 \
    X(UnitTumbrick, 61) X(UnitTullivex, 62) X(SpellDregmoth, 63) X(UnitGorvane, 64)                \
    X(BuildingHestmireZururazud, 65)
KROV_DECLARE_ENUM(UnitCreateType)

// Detail class of a unit for the computer opponent (unit table and AI function table).
#define KROV_ENUM_UnitDetailType(X) X(NONE, 0) X(Tanker, 1) X(Normal, 2) X(BuffSpell, 3)
KROV_DECLARE_ENUM(UnitDetailType)

// The stat lines that a card information screen shows (card info control table).
#define KROV_ENUM_UnitInfoControlType(X)                                                           \
    X(NONE, 0) X(HitPoints, 1) X(ShieldHitPoints, 2) X(Damage, 3) X(AreaDamage, 4)                 \
    X(RushDamage, 5) X(DeathDamage, 6) X(DotDamage, 7) X(BuildingDamage, 8) X(DamagePerSecond, 9)  \
    X(StatusDurationTime, 10) X(InvokeTime, 11) X(FreezeDuration, 12) X(DeployTime, 13)            \
    X(LifeTime, 14) X(SpawnSpeed, 15) X(Targets, 16) X(SummonUnitLevel, 17) X(HitSpeed, 18)        \
    X(Range, 19) X(Count, 20) X(TileRange, 21) X(CardNormalReproduction, 22)                       \
    X(CardRareReproduction, 23) X(CardUniqueReproduction, 24) X(CardHeroReproduction, 25)          \
    X(CardLegendReproduction, 26) X(HitPointsReproduction, 27) X(ShieldHitPointsReproduction, 28)  \
    X(MoveSpeed, 29) X(DotBuildingDamage, 30) X(PropertyDurationTime, 31) X(SpecialUnitDamage, 32) \
    X(SpecialBuildingDamage, 33) X(PropertyDamage, 34) X(PropertyBuildingDamage, 35)               \
    X(StatusDamageDecrease, 36) X(SpawnDamage, 37) X(DoubleDamage, 38)                             \
    X(DoubleDamagePerSecond, 39) X(BuildingDamagePerSecond, 40) X(StatusDamagePerSecond, 41)       \
    X(StatusBuildingDamagePerSecond, 42) X(String, 43) X(UnitLevel, 44) X(GearDamage, 45)          \
    X(GearDamagePerSecond, 46) X(Duration, 47) X(GearBuildingDamage, 48)                           \
    X(GearBuildingDamagePerSecond, 49) X(KnockbackPow, 50)
KROV_DECLARE_ENUM(UnitInfoControlType)

// Where a card may be placed.
#define KROV_ENUM_UnitLocationType(X) X(NONE, 0) X(All, 1)
KROV_DECLARE_ENUM(UnitLocationType)

// Status effects applied to battle objects (status-info and status-effect tables).
#define KROV_ENUM_UnitStatusEffectType(X)                                                          \
    X(NONE, 0) X(Slow, 1) X(Dot, 2) X(Stun, 3) X(Knockback, 4) X(Magnet, 5) X(MindControl, 6)      \
    X(Increase, 7) X(DamageDecrease, 8) X(Fear, 9) X(Charmed, 10) X(FusionDestroy, 11)
KROV_DECLARE_ENUM(UnitStatusEffectType)

// What a card summons: a unit, the camp, a guardian, a spell or a building; All stands for any.
#define KROV_ENUM_UnitSummonType(X)                                                                \
    X(NONE, 0) X(Unit, 1) X(Camp, 2) X(Guardian, 3) X(Spell, 4) X(Building, 5) X(All, 6)
KROV_DECLARE_ENUM(UnitSummonType)

// Every currency, item and grant kind of the game: the price type of shop items, the type of
// granted products and the key of wealth quantities and limits. Packs are 100 to 198.
#define KROV_ENUM_WealthType(X)                                                                    \
    X(NONE, 0) X(Gold, 1) X(Candy, 2) X(Card, 3) X(Exp, 4) X(Buff, 5) X(Special, 6)                \
    X(KingdomExp, 7) X(KingdomPoint, 8) X(KingdomCard, 9) X(KingdomSpecial, 10)                    \
    X(CrystalPoint, 11) X(AdvertisementRewardPack, 68) X(ConnectBenefits, 69)                      \
    X(AdvertisementPack, 70) X(AdvertisementSlot, 71) X(AdvertisementShopCard, 72)                 \
    X(Advertisement, 73) X(AdvertisementZorpGameCoin, 74) X(AdvertisementZorpGameLifeAdd, 75)      \
    X(AdvertisementLooby, 76) X(AdvertisementLoobyCandy, 77) X(AdvertisementLoobyGold, 78)         \
    X(AdvertisementDailyQuest, 79) X(NormalReset, 80) X(RareReset, 81) X(UniqueReset, 82)          \
    X(HeroReset, 83) X(LegendReset, 84) X(SeasonPass, 85) X(FreePass, 86) X(GoldRushTicket, 90)    \
    X(GoldRushStar, 91) X(GoldRushDestroy, 92) X(GoldRushTime, 93) X(KlimmoryTicket, 94)           \
    X(StartPack, 99) X(FreePack, 100) X(FreeHugePack, 101) X(TilePack, 102) X(TutorialPack, 103)   \
    X(SilverPack, 104) X(SilverHugePack, 105) X(GoldPack, 106) X(GoldHugePack, 107)                \
    X(DiamondPack, 108) X(DiamondHugePack, 109) X(LegendPack, 110) X(HeroPack, 111)                \
    X(UniquePack, 112) X(RarePack, 113) X(NormalPack, 114) X(BronzePack, 115)                      \
    X(BronzeHugePack, 116) X(SlotFullPackAdd, 117) X(AllStarPack, 118) X(RuckLegendPack, 119)      \
    X(LeaguePack, 120) X(NormalHugePack, 121) X(RareHugePack, 122) X(UniqueHugePack, 123)          \
    X(HeroHugePack, 124) X(KingdomNormalPack, 125) X(KingdomRarePack, 126)                         \
    X(KingdomUniquePack, 127) X(KingdomHeroPack, 128) X(KingdomLegendPack, 129)                    \
    X(LeagueStarPack, 130) X(ArenaSeasonPack, 131) X(NewBronzePack, 132) X(NewSilverPack, 133)     \
    X(NewGoldPack, 134) X(NewDiamondPack, 135) X(RedSilverPack, 136) X(RedGoldPack, 137)           \
    X(RedPlatinumPack, 138) X(PurpleSilverPack, 139) X(PurpleGoldPack, 140)                        \
    X(PurplePlatinumPack, 141) X(BlackSilverPack, 142) X(BlackGoldPack, 143)                       \
    X(BlackPlatinumPack, 144) X(CrystalPack, 145) X(NewShopBronzePack, 146)                        \
    X(NewShopSilverPack, 147) X(NewShopGoldPack, 148) X(NewShopDiamondPack, 149)                   \
    X(NewPVEBronzePack, 150) X(NewPVESilverPack, 151) X(NewPVEGoldPack, 152)                       \
    X(NewPVEDiamondPack, 153) X(StartIpPack, 181) X(GlimmerfallPack, 182) X(CoravexPack, 183)      \
    X(QuenmaraPack, 184) X(HalvendorPack, 185) X(TessivanePack, 186) X(EndIpPack, 198)             \
    X(EndPack, 199) X(OneChanceSeason, 200) X(ChancePack, 201) X(ChanceSpecial, 203)               \
    X(ChanceEmoticon, 204) X(PlunderTicket, 300) X(KingdomBattleTicket, 301)                       \
    X(KingdomDonationTicket, 302) X(ZorpGameCoin, 303) X(WorldRaidTicket, 304)                     \
    X(ZorpPangAddCoin, 305) X(Emoticon, 500) X(BattleWinGold, 700) X(SlotOpenPack, 701)            \
    X(ShopPack, 702) X(KingdomPack, 703) X(AllPack, 704) X(IpPack, 705) X(KingdomCamp, 800)        \
    X(KingdomGuardian, 801) X(KingdomPattern, 802) X(KingdomPatternColor, 803)                     \
    X(KingdomSymbol, 804) X(KingdomSymbolColor, 805) X(KingdomBorder, 806) X(CastleGuardian, 900)  \
    X(CashGold, 997) X(CashCandy, 998) X(Cash, 999) X(ArenaDeckSlot, 1500) X(NormalStar, 2000)     \
    X(ArenaStar, 2001) X(WorldRaidPoint, 3000) X(CostumeCoin, 3001) X(StoryPackDailyLimit, 4000)   \
    X(PVPPackDailyLimit, 4001) X(CrystalPackRefill, 5000) X(AdPlunderTicket, 5001)                 \
    X(Tapjoy, 100000)
KROV_DECLARE_ENUM(WealthType)

// What triggers a story speech on a world map.
#define KROV_ENUM_WorldStoryTriggerType(X) X(NONE, 0) X(MissionClear, 1)
KROV_DECLARE_ENUM(WorldStoryTriggerType)

// How a mini-game limits play, and what watching an advertisement restores (mini-game table
// columns).
#define KROV_ENUM_ZorpGameLifeType(X) X(NONE, 0) X(Count, 1) X(Time, 2) X(Life, 3) X(HP, 4)
KROV_DECLARE_ENUM(ZorpGameLifeType)

// The mini-games (mini-game table column; the mini-game view's list and start sounds).
#define KROV_ENUM_ZorpGameType(X)                                                                  \
    X(NONE, 0) X(GlimmerfallPang, 1) X(GlimmerfallPuzzle, 2) X(GlimmerfallRun, 3)                  \
    X(GlimmerfallShooting, 4)
KROV_DECLARE_ENUM(ZorpGameType)

}  // namespace krov
