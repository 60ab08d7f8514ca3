/*
 * Spells out the events and quests vocabulary as list macros of name and number pairs, each
 * followed by a declaration that names its enumeration. A number has meaning only together with
 * its enumeration: EventDaily is 15 in EventType but 4 in QuestType. Nor can a number be worked
 * out from a member's name: DailyQuest1 is 2 while DailyQuest2 is 7, because 3 to 6 belong to
 * other kinds, and StoryWorld3Clear directly follows StoryWorld1Clear as 122 after 121. QuestType
 * also leaves 21 to 24, 36 to 49 and 52 to 99 unassigned, so code that walks its range must expect
 * numbers without a member.
 */
#pragma once

// The enumerations of events and quests; an event's state and the input blocker's reasons have
// their own headers (EventState.h, EventBlockType.h).
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Which users an event quest or event shop applies to.
#define KROV_ENUM_EventActivate(X)                                                                 \
    X(NONE, 0) X(NewUser, 1) X(ReturnUser, 2) X(EventWinner, 3) X(NormalBattleChallenge, 4)        \
    X(WorldBelow, 5)
// The list above is only text until a macro is passed in as its X: one that turns a pair into
// `name = value,` would yield NONE = 0 up to WorldBelow = 5. The name given here is the list
// macro's name without its KROV_ENUM_ prefix, so renaming one means renaming both. Rows spread
// over several lines are joined by the trailing backslashes before comments are stripped; a line
// comment placed inside a list would therefore swallow the rows after it, and a row added below
// the last one needs a backslash on the line before.
KROV_DECLARE_ENUM(EventActivate)

// Whether an event control row applies the event.
#define KROV_ENUM_EventConditionType(X) X(NONE, 0) X(NotEventApply, 1) X(EventApply, 2)
KROV_DECLARE_ENUM(EventConditionType)

// Kind of an event (event list, event quest and event shop tables; event records).
#define KROV_ENUM_EventType(X)                                                                     \
    X(NONE, 0) X(RankingScore, 1) X(KingdomUserInfo, 2) X(KingdomInfo, 3)                          \
    X(KingdomRankingScore, 4) X(PlunderCardUp, 5) X(GoldUp, 6) X(EXPUp, 7) X(MaNaUnlimited, 8)     \
    X(EventSpecialOffer, 9) X(EventSale, 10) X(Normal, 11) X(Hard, 12) X(Hell, 13)                 \
    X(EventAchievement, 14) X(EventDaily, 15) X(Event7Attendance, 16) X(Event31Attendance, 17)     \
    X(Hero, 18) X(Legend, 19) X(Buff, 20)
KROV_DECLARE_ENUM(EventType)

// Layout of an event quest or event shop popup.
#define KROV_ENUM_EventUIType(X)                                                                   \
    X(NONE, 0) X(QuestSeven, 1) X(AchievementOne, 2) X(AchievementButton, 3) X(PackageThree, 4)    \
    X(Pass, 5) X(ShopButton, 6) X(QuestSevenDay, 7) X(ShopArenaPass, 8)                            \
    X(ShopOneImageThreeString, 9) X(QuestTwentyEightDay, 10) X(QuestWeekly, 11)                    \
    X(FirstPurchase, 12) X(FirstPurchase00, 13)
KROV_DECLARE_ENUM(EventUIType)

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

// Whether a quest, shop item pack or story stage repeats.
#define KROV_ENUM_RepeatType(X) X(NONE, 0) X(Repeat, 1) X(NotRepeat, 2)
KROV_DECLARE_ENUM(RepeatType)

}  // namespace krov
