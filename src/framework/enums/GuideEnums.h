#pragma once

// The enumerations of the tutorial, its pointing finger, help and the story triggers.
// Data tables, server messages and stored records carry these numbers, so every member keeps its
// value, gaps in the numbering included, and its name, which logs and sprite names print;
// misspelt member names are kept as the data spells them.

#include "framework/Enum.h"

namespace krov {

// Anchor of the tutorial's pointing finger (tutorial table column).
#define KROV_ENUM_FingerAnchorType(X)                                                              \
    X(NONE, 0) X(BottomLeft, 1) X(Left, 2) X(TopLeft, 3) X(Top, 4) X(TopRight, 5) X(Right, 6)      \
    X(BottomRight, 7) X(Bottom, 8) X(Center, 9)
KROV_DECLARE_ENUM(FingerAnchorType)

// Whether a tutorial step shows the pointing finger.
#define KROV_ENUM_FingerType(X) X(NONE, 0) X(Finger, 1) X(NotFinger, 2)
KROV_DECLARE_ENUM(FingerType)

// Whether the finger points at lobby UI or battle UI.
#define KROV_ENUM_FingerUIType(X) X(NONE, 0) X(NormalUI, 1) X(BattleUI, 2)
KROV_DECLARE_ENUM(FingerUIType)

// Help pages (help and help-control tables).
#define KROV_ENUM_HelpType(X)                                                                      \
    X(NONE, 0) X(User, 1) X(Deck, 2) X(Card, 3) X(Pack, 4) X(ActivityLog, 5) X(Shop, 6)            \
    X(Achievements, 7) X(Friend, 8) X(Ranking, 9) X(KingdomHallOfFame, 10) X(NormalBattle, 11)     \
    X(PlunderBattle, 12) X(Kingdom, 13) X(KingdomBattle, 14) X(KingdomDeckSetting, 15)             \
    X(Special, 16)
KROV_DECLARE_ENUM(HelpType)

// Whether a tutorial step pauses the battle.
#define KROV_ENUM_PauseType(X) X(NONE, 0) X(Pause, 1) X(NotPause, 2)
KROV_DECLARE_ENUM(PauseType)

// Whether a tutorial step shows the skip button.
#define KROV_ENUM_SkipButtonExposure(X) X(NONE, 0) X(Use, 1) X(NotUse, 2)
KROV_DECLARE_ENUM(SkipButtonExposure)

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

// What triggers a story speech on a world map.
#define KROV_ENUM_WorldStoryTriggerType(X) X(NONE, 0) X(MissionClear, 1)
KROV_DECLARE_ENUM(WorldStoryTriggerType)

}  // namespace krov
