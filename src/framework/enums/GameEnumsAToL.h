#pragma once

// The game's enumerations whose names begin with A to L. Data tables and server messages carry
// these numbers, so every member keeps its value, gaps in the numbering included, and its name,
// which logs, sprite names and stored records print; misspelt member names are kept as the data
// spells them.

#include "framework/Enum.h"

namespace krov {

// Address family of a server host.
#define KROV_ENUM_AddressFamily(X) X(NONE, 0) X(IPv4, 1) X(IPv6, 2)
KROV_DECLARE_ENUM(AddressFamily)

// Switch of one computer-opponent function in a row of the AI function table (list column
// `aIFunctionActivateTypeList`); only Activate turns the function on.
#define KROV_ENUM_AIFunctionActivateType(X) X(NONE, 0) X(Activate, 1)
KROV_DECLARE_ENUM(AIFunctionActivateType)

// The behaviours of the computer opponent that an AI function row lists (list column
// `aIFunctionTypeList`); they key the opponent's activation flags.
#define KROV_ENUM_AIFunctionType(X)                                                                \
    X(NONE, 0) X(UnitMiddleSummonNormal, 1) X(UnitLineWeight, 2) X(UnitTileScramble, 3)            \
    X(UnitMiddleSummonSpecial, 4) X(Building, 5) X(SpellCampGuardianAttack, 6) X(SpellWait, 7)     \
    X(ReservationStartEmoji, 8) X(ReservationEndEmoji, 9) X(SituationUserDestroyEmoji, 10)         \
    X(SituationAIDestroyEmoji, 11) X(SituationUnitDiminishEmoji, 12) X(RandomEmoji, 13)            \
    X(SummonGiveUp, 14) X(BuildingPriorityTile, 15) X(BuildingPriorityLine, 16) X(ManaReturn, 17)  \
    X(SpellUnitAttackCount, 18) X(UnitMiddleSummonRange, 19) X(UnitPlacementBuilding, 20)          \
    X(SpellMana, 21) X(UnitTopSummonNormal, 22) X(UnitBottomSummonNormal, 23)                      \
    X(UnitMiddleSummonManaCondition, 24) X(SpellSimulationAttack, 25) X(BuffSpellUnitCount, 26)    \
    X(BuffSpellUnitTotalCost, 27) X(BuffSpellCastleGuardianProximityWeight, 28)
KROV_DECLARE_ENUM(AIFunctionType)

// The battle mode of a battle and of the rows that configure it (battle-mode, stage-control,
// matching-condition and main-story tables); sent to and received from the servers. Story stages
// use StoryWorld1 to StoryWorld20 and the difficulties NormalStory and HardStory; the win-card
// (plunder) difficulties are Plunder, PlunderNormal, PlunderHard, PlunderHell, PlunderHero and
// PlunderLegend (the game rules test for both groups).
#define KROV_ENUM_BattleModeType(X)                                                                \
    X(NONE, 0) X(Ladder, 1) X(Plunder, 2) X(KingdomBattle, 3) X(KingdomFriendshipBattle, 4)        \
    X(FriendshipBattle, 5) X(PlunderNormal, 6) X(PlunderHard, 7) X(PlunderHell, 8)                 \
    X(KingdomTeamBattle, 9) X(TutorialBattle, 10) X(Training, 11) X(League, 12) X(LadderAI, 13)    \
    X(GoldRush, 14) X(Klimmory, 15) X(PlunderHero, 16) X(PlunderLegend, 17) X(WorldRaid, 18)       \
    X(ReplayVerify, 19) X(Wave, 20) X(ZorpGame, 21) X(Trophy, 22) X(Story, 99) X(StoryWorld1, 100) \
    X(StoryWorld2, 101) X(StoryWorld3, 102) X(StoryWorld4, 103) X(StoryWorld5, 104)                \
    X(StoryWorld6, 105) X(StoryWorld7, 106) X(StoryWorld8, 107) X(StoryWorld9, 108)                \
    X(StoryWorld10, 109) X(StoryWorld11, 110) X(StoryWorld12, 111) X(StoryWorld13, 112)            \
    X(StoryWorld14, 113) X(StoryWorld15, 114) X(StoryWorld16, 115) X(StoryWorld17, 116)            \
    X(StoryWorld18, 117) X(StoryWorld19, 118) X(StoryWorld20, 119) X(EndStory, 190)                \
    X(NormalStory, 200) X(HardStory, 201)
KROV_DECLARE_ENUM(BattleModeType)

// Whether a battle rule applies its level revision (battle-rule table column
// `battleRevisionActivateType`).
#define KROV_ENUM_BattleRevisionActivateType(X) X(NONE, 0) X(Activate, 1)
KROV_DECLARE_ENUM(BattleRevisionActivateType)

// Colour in which a battle object's view blinks.
#define KROV_ENUM_BlinkColorType(X) X(None, 0) X(Red, 1)
KROV_DECLARE_ENUM(BlinkColorType)

// Card column that marks villain cards (Villain); a villain card's summon plays the second summon
// effect.
#define KROV_ENUM_CardDifferentiateType(X) X(NONE, 0) X(Villain, 1)
KROV_DECLARE_ENUM(CardDifferentiateType)

// Frame style of a card (card table column `cardFrame`).
#define KROV_ENUM_CardFrameType(X) X(NONE, 0) X(Coravex, 1) X(Fusion, 2)
KROV_DECLARE_ENUM(CardFrameType)

// Release state of a card (card table column `cardPublicType`).
#define KROV_ENUM_CardPublicType(X) X(NONE, 0) X(Open, 1) X(Close, 2) X(Prearranged, 3)
KROV_DECLARE_ENUM(CardPublicType)

// Rarity of a card; index of rarity-keyed lists (start levels, upgrade costs, pack contents,
// donation limits).
#define KROV_ENUM_CardRarity(X)                                                                    \
    X(NONE, 0) X(Normal, 1) X(Rare, 2) X(Unique, 3) X(Hero, 4) X(Legend, 5)
KROV_DECLARE_ENUM(CardRarity)

// Contents that can be switched off.
#define KROV_ENUM_ContentsOffType(X)                                                               \
    X(NONE, 0) X(NormalBattle, 1) X(Kingdom, 2) X(Shop, 3) X(FriendshipBattle, 4)                  \
    X(CardUpgrade, 5)
KROV_DECLARE_ENUM(ContentsOffType)

// Timed contents that an event or schedule switches on (event-control and event-list table columns,
// contents records).
#define KROV_ENUM_ContentsOnType(X)                                                                \
    X(NONE, 0) X(NormalRanking, 1) X(Plunder, 2) X(KShortSeason, 3) X(KLongSeason, 4)              \
    X(GlimmerfallPang, 5) X(GlimmerfallPuzzle, 6) X(GlimmerfallRun, 7) X(GlimmerfallShooting, 8)   \
    X(HotTime, 9) X(EventSpecialOffer, 10) X(EventSale, 11) X(EventQuest, 12) X(League, 13)        \
    X(WorldRaid, 14) X(Wave, 15) X(Trophy, 16)
KROV_DECLARE_ENUM(ContentsOnType)

// Correction kind (a single member).
#define KROV_ENUM_CorrectionType(X) X(NONE, 0)
KROV_DECLARE_ENUM(CorrectionType)

// Country or time zone code.
#define KROV_ENUM_CountryType(X) X(NONE, 0) X(UTC, 1) X(ENG, 2) X(KOR, 3) X(CHN, 4) X(JPN, 5)
KROV_DECLARE_ENUM(CountryType)

// Kind of coupon.
#define KROV_ENUM_CouponType(X) X(NONE, 0) X(Public, 1) X(Event, 2) X(Promote, 3)
KROV_DECLARE_ENUM(CouponType)

// Start day of a kingdom battle schedule (the member Tuseday is spelled so).
#define KROV_ENUM_DayOfTheWeekType(X)                                                              \
    X(NONE, 0) X(Monday, 1) X(Tuseday, 2) X(Wednesday, 3) X(Thursday, 4) X(Friday, 5)              \
    X(Saturday, 6) X(Sunday, 7)
KROV_DECLARE_ENUM(DayOfTheWeekType)

// How a granted product is presented on screen (product records and the reward directing).
#define KROV_ENUM_DirectionType(X)                                                                 \
    X(NONE, 0) X(Card, 1) X(KingdomCard, 2) X(ProbabilityCard, 3) X(BuffWinGoldUp, 4)              \
    X(Special, 5) X(CastleGuardian, 6)
KROV_DECLARE_ENUM(DirectionType)

// Card donation to the kingdom or to one member (donation table and donation limits).
#define KROV_ENUM_DonationType(X) X(NONE, 0) X(Kingdom, 1) X(Individual, 2)
KROV_DECLARE_ENUM(DonationType)

// Sub-type of a draw-lots (gacha) row.
#define KROV_ENUM_DrawLotsSubType(X) X(NONE, 0) X(Normal, 1) X(Limited, 2)
KROV_DECLARE_ENUM(DrawLotsSubType)

// The emotion of an emoticon that the computer opponent sends (emoticon columns of the AI function
// table); the values start at 0.
#define KROV_ENUM_EmoticonType(X)                                                                  \
    X(Compliment, 0) X(Sneer, 1) X(Hi, 2) X(Bye, 3) X(Anger, 4) X(Provocation, 5) X(Sad, 6)        \
    X(Boring, 7) X(Count, 8)
KROV_DECLARE_ENUM(EmoticonType)

// Which users an event quest or event shop applies to.
#define KROV_ENUM_EventActivate(X)                                                                 \
    X(NONE, 0) X(NewUser, 1) X(ReturnUser, 2) X(EventWinner, 3) X(NormalBattleChallenge, 4)        \
    X(WorldBelow, 5)
KROV_DECLARE_ENUM(EventActivate)

// Why the global input blocker is raised.
#define KROV_ENUM_EventBlockType(X) X(None, 0) X(Loading, 1) X(PoorNetwork, 2)
KROV_DECLARE_ENUM(EventBlockType)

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

// Category of a fixed chat phrase.
#define KROV_ENUM_FixedChattingType(X)                                                             \
    X(NONE, 0) X(Greeting, 1) X(Answer, 2) X(Achievement, 3) X(Request, 4) X(Emoticon, 5)
KROV_DECLARE_ENUM(FixedChattingType)

// Which value a fixed chat phrase carries: the user's level (1), ladder tier (2) or ladder points
// (3), added to the phrase's chat body.
#define KROV_ENUM_FixedChatType(X)                                                                 \
    X(NONE, 0) X(Level, 1) X(World, 2) X(Trophy, 3) X(WinCardLevel, 4)
KROV_DECLARE_ENUM(FixedChatType)

// Whether a unit walks or flies, and which of the two a unit may attack (unit table columns).
#define KROV_ENUM_FlyingType(X) X(NONE, 0) X(Ground, 1) X(Flying, 2)
KROV_DECLARE_ENUM(FlyingType)

// Whether a unit can take part in a fusion (unit table column `fusionActiveType`).
#define KROV_ENUM_FusionActiveType(X) X(NONE, 0) X(FusionDefault, 1)
KROV_DECLARE_ENUM(FusionActiveType)

// The result of a battle for one side; CastleWin is a win by destroying the camp.
#define KROV_ENUM_GameResult(X)                                                                    \
    X(NONE, 0) X(Win, 1) X(Lose, 2) X(Draw, 3) X(CastleWin, 4) X(ExceptionDraw, 5)
KROV_DECLARE_ENUM(GameResult)

// Help pages (help and help-control tables).
#define KROV_ENUM_HelpType(X)                                                                      \
    X(NONE, 0) X(User, 1) X(Deck, 2) X(Card, 3) X(Pack, 4) X(ActivityLog, 5) X(Shop, 6)            \
    X(Achievements, 7) X(Friend, 8) X(Ranking, 9) X(KingdomHallOfFame, 10) X(NormalBattle, 11)     \
    X(PlunderBattle, 12) X(Kingdom, 13) X(KingdomBattle, 14) X(KingdomDeckSetting, 15)             \
    X(Special, 16)
KROV_DECLARE_ENUM(HelpType)

// Rounding used by a stage-control increase.
#define KROV_ENUM_IncreaseType(X) X(NONE, 0) X(RoundOff, 1) X(RoundHalfDown, 2)
KROV_DECLARE_ENUM(IncreaseType)

// The series a card, pack or stage belongs to (card, pack-type, shop-item-pack and stage tables).
#define KROV_ENUM_IPType(X)                                                                        \
    X(NONE, 0) X(Glimmerfall, 1) X(Coravex, 2) X(Quenmara, 3) X(Halvendor, 4) X(Tessivane, 5)      \
    X(Ombrellin, 6) X(Pockarran, 7) X(Vantimore, 8) X(Ystralund, 9) X(Harrowmark, 10)              \
    X(Tumbrick, 11) X(All, 12)
KROV_DECLARE_ENUM(IPType)

// How an item box grants its items.
#define KROV_ENUM_ItemProvideType(X) X(NONE, 0) X(Random, 1) X(Select, 2) X(ItemBoxLink, 3)
KROV_DECLARE_ENUM(ItemProvideType)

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

// The tier ladder: story tiers (Prologue, Show1 to Show15), league tiers (League1 to League20) and
// arena tiers (Rookie 200 to Zantimer 232); within each arena gem the number in the name falls as
// the value rises (Bronze3 201, Bronze2 202, Bronze1 203), and the silver gem is spelled Sliver.
// Many tables hold tier columns.
#define KROV_ENUM_LadderTier(X)                                                                    \
    X(NONE, 0) X(Prologue, 1) X(Show1, 2) X(Show2, 3) X(Show3, 4) X(Show4, 5) X(Show5, 6)          \
    X(Show6, 7) X(Show7, 8) X(Show8, 9) X(Show9, 10) X(Show10, 11) X(Show11, 12) X(Show12, 13)     \
    X(Show13, 14) X(Show14, 15) X(Show15, 16) X(EndShow, 17) X(UnrankedLeague, 99) X(League1, 100) \
    X(League2, 101) X(League3, 102) X(League4, 103) X(League5, 104) X(League6, 105)                \
    X(League7, 106) X(League8, 107) X(League9, 108) X(League10, 109) X(League11, 110)              \
    X(League12, 111) X(League13, 112) X(League14, 113) X(League15, 114) X(League16, 115)           \
    X(League17, 116) X(League18, 117) X(League19, 118) X(League20, 119) X(EndLeague, 120)          \
    X(Rookie, 200) X(Bronze3, 201) X(Bronze2, 202) X(Bronze1, 203) X(Sliver3, 204) X(Sliver2, 205) \
    X(Sliver1, 206) X(Gold3, 207) X(Gold2, 208) X(Gold1, 209) X(Platinum3, 210) X(Platinum2, 211)  \
    X(Platinum1, 212) X(Ace3, 213) X(Ace2, 214) X(Ace1, 215) X(Legend3, 216) X(Legend2, 217)       \
    X(Legend1, 218) X(Ruby3, 219) X(Ruby2, 220) X(Ruby1, 221) X(Sapphire3, 222) X(Sapphire2, 223)  \
    X(Sapphire1, 224) X(Pearl3, 225) X(Pearl2, 226) X(Pearl1, 227) X(Garnet3, 228) X(Garnet2, 229) \
    X(Garnet1, 230) X(Crown, 231) X(Zantimer, 232) X(EndArena, 299)
KROV_DECLARE_ENUM(LadderTier)

// The three lanes of the battle field.
#define KROV_ENUM_LineType(X) X(NONE, 0) X(Top, 1) X(Middle, 2) X(Bottom, 3) X(Count, 4)
KROV_DECLARE_ENUM(LineType)

// Action category of a wealth log entry.
#define KROV_ENUM_LogActionType(X)                                                                 \
    X(NONE, 0) X(Admission, 1) X(Buy, 2) X(Collection, 3) X(Donation, 4) X(Give, 5) X(Open, 6)     \
    X(Reward, 7) X(Upgrade, 8)
KROV_DECLARE_ENUM(LogActionType)

// Detail category of a wealth log entry.
#define KROV_ENUM_LogDetailsType(X)                                                                \
    X(NONE, 0) X(NormalBattleReward, 1) X(PlunderBattleReward, 2) X(KingdomBattleReward, 3)        \
    X(KingdomSeasonReward, 4) X(KingdomRoundReward, 5) X(AchievementReward, 6)                     \
    X(ZORPGameReward, 7) X(ShopCardBuy, 8) X(ShopPackBuy, 9) X(ShopGoldBuy, 10)                    \
    X(ShopCandyBuy, 11) X(ShopBuffBuy, 12) X(ShopSpecialBuy, 13) X(UserDonation, 14)               \
    X(KingdomDonation, 15) X(UserNameChange, 16) X(KingdomCreate, 17) X(SpecialActivation, 18)     \
    X(StartPack, 19) X(FreePack, 20) X(FreeHugePack, 21) X(TilePack, 22) X(TutorialPack, 23)       \
    X(SilverPack, 24) X(SilverHugePack, 25) X(GoldPack, 26) X(GoldHugePack, 27) X(DiamondPack, 28) \
    X(DiamondHugePack, 29) X(LegendPack, 30) X(HeroPack, 31) X(UniquePack, 32) X(RarePack, 33)     \
    X(NormalPack, 34) X(LeaguePack, 35) X(NormalHugePack, 36) X(RareHugePack, 37)                  \
    X(UniqueHugePack, 38) X(HeroHugePack, 39) X(KingdomNormalPack, 40) X(KingdomRarePack, 41)      \
    X(KingdomUniquePack, 42) X(KingdomHeroPack, 43) X(KingdomLegendPack, 44) X(StartIpPack, 45)    \
    X(GlimmerfallPack, 46) X(CoravexPack, 47) X(QuenmaraPack, 48) X(HalvendorPack, 49)             \
    X(TessivanePack, 50) X(EndIpPack, 51) X(EndPack, 52) X(SlotOpenPack, 53) X(ShopPack, 54)       \
    X(KingdomPack, 55) X(AllPack, 56) X(IpPack, 57) X(PlunderTicket, 58)                           \
    X(KingdomBattleTicket, 59) X(KingdomDonationTicket, 60) X(OneChanceSeason, 61)                 \
    X(ChancePack, 62) X(ChanceSpecial, 63) X(ChanceEmoticon, 64) X(DailyCandy, 65)                 \
    X(KingdomMark, 66) X(TutorialReward, 67) X(QuestReward, 68) X(KingdomBattleDailyReward, 69)    \
    X(KingdomCard, 70) X(KingdomSkin, 71) X(KingdomSpecial, 72) X(SpecialSlotOpen, 73)             \
    X(KingdomSpecialSlotOpen, 74) X(CardUpgrade, 75) X(KingdomCardUpgrade, 76)                     \
    X(KingdomCampUpgrade, 77) X(KingdomGuardianUpgrade, 78)
KROV_DECLARE_ENUM(LogDetailsType)

// The account platform of a login.
#define KROV_ENUM_LoginPlatformType(X)                                                             \
    X(NONE, 0) X(Guest, 1) X(Google, 2) X(Apple, 3) X(Facebook, 4)
KROV_DECLARE_ENUM(LoginPlatformType)

// The five parts of a kingdom mark; they key the mark dictionaries.
#define KROV_ENUM_LogoType(X)                                                                      \
    X(NONE, 0) X(Pattern, 1) X(PatternColor, 2) X(Symbol, 3) X(SymbolColor, 4) X(Border, 5)
KROV_DECLARE_ENUM(LogoType)

// Whether a wealth log entry is a gain or a use.
#define KROV_ENUM_LogUseType(X) X(NONE, 0) X(Acquisition, 1) X(Use, 2)
KROV_DECLARE_ENUM(LogUseType)

// How the tutorial opponent sets its card levels (tutorial AI table column).
#define KROV_ENUM_LVCalibrationType(X) X(NONE, 0) X(AIBase, 1) X(UserHand, 2) X(Select, 3)
KROV_DECLARE_ENUM(LVCalibrationType)

}  // namespace krov
