/*
 * Numbers the lobby's views, its popups and the in-battle screens in three X-macro lists, each
 * handed to KROV_DECLARE_ENUM. A list is only pairs of name and number and yields nothing until a
 * macro is passed in as X, so each pair is written in one place. Every list is a number space of
 * its own: 101 is kZorpGameView among the views, kKingdomNonUnitUpgradePopup among the popups and
 * kPlunderSelect in battle, so a bare number says nothing without its list. Each starts with kNone
 * at 0 and rises with gaps, using no number twice.
 */
#pragma once

#include "framework/Enum.h"

namespace krov {

// The numbers in the names of the lobby's view objects. The registry files
// a view by the number in its name whether or not a member names it.
#define KROV_ENUM_UIViewNo(X)                                                                      \
    X(kNone, 0) X(kDeckView, 1) X(kKingdomView, 10) X(kKingdomMainView, 11)                        \
    X(kKingdomCreateView, 12) X(kKingdomSearchView, 13) X(kKingdomBattleInfoView, 14)              \
    X(kKingdomDeckSettingView, 15) X(kKingdomCardListView, 16) X(kKingdomCardDetailView, 17)       \
    X(kKingdomInfoView, 20) X(kKingdomDetailInfoView, 21) X(kKingdomSettingView, 22)               \
    X(kKingdomBattleRewardInfoView, 30) X(kKingdomBattlePersonalRewardView, 41)                    \
    X(kKingdomBattleKingdomRewardView, 42) X(kShopView, 51) X(kCostumeShopView, 52)                \
    X(kStoryModeView, 61) X(kAchievementsView, 77) X(kRecordRoomView, 81)                          \
    X(kContentsMainView, 99)                                                                       \
    X(kZorpGameView, 101) X(kRankingHub, 250) X(kHallOfFame, 251)
// The argument is the ending of the list macro's name, KROV_ENUM_UIViewNo, so the two must be
// changed together. The numbers also stand in object names: giving kKingdomMainView another number
// than 11 would part it from the object that carries 11. A new entry needs a number still free in
// its own list; that another list uses it does not matter. Each line of a list except the last
// ends in a backslash. Without one the list stops early and the remaining pairs are read as code;
// with one on the last line, this declaration would become part of the list.
KROV_DECLARE_ENUM(UIViewNo)

// The numbers in the names of the lobby's popup objects.
#define KROV_ENUM_UIPopupNo(X)                                                                     \
    X(kNone, 0) X(kBattleModeSelectPopup, 1) X(kTutorialCardSelectPopup, 10)                       \
    X(kLobbyNoticePopup, 12) X(kProfilePopup, 13) X(kEmoticonSelectPopup, 15)                      \
    X(kArenaCoinBuyPopup, 16) X(kPlacementUnitSettingPopup, 17) X(kBuffPurchasePopup, 18)          \
    X(kPaymentRefundPopup, 19) X(kUserCardInfoPopup, 21) X(kUserCardInfoPopupWithoutButton, 22)    \
    X(kUserCardSpecialInfoPopup, 23) X(kUserCardSlotSpecialInfoPopup, 24)                          \
    X(kUserCardCostumeTradingPopup, 25) X(kUserCardCostumeCollectionPopup, 26)                     \
    X(kCostumeBaseCardInfoPopup, 27) X(kCardLevelUpPopup, 29) X(kShopBuyCardPopup, 31)             \
    X(kShopBuyBoosterPackPopup, 32) X(kShopBuyPackagePopup, 33) X(kShopBuyPackageCommonPopup, 34)  \
    X(kShopGachaBuyPopup, 35) X(kShopGetSpecialPopup, 41) X(kShopGetEmoticonPopup, 42)             \
    X(kShopGetNewItemPopup, 43) X(kDonationPopup, 51) X(kDonatedCardPopup, 52)                     \
    X(kLocationSelectPopup, 61) X(kLanguageSelectPopup, 62) X(kSoundSelectPopup, 63)               \
    X(kSocialPopup, 71) X(kFriendBattleFormPopup, 72) X(kGameSettingOptionPopup, 81)               \
    X(kGameAccountOptionPopup, 82) X(kDeleteAccountPoup, 83) X(kBattleMapInfoPopup, 91)            \
    X(kRecommendedDeckPopup, 92) X(kRecordWaveDeckInfoPopup, 93) X(kKingdomMarkSettingPopup, 100)  \
    X(kKingdomNonUnitUpgradePopup, 101) X(kKingdomCardInfoPopup, 121)                              \
    X(kKingdomCardInfoPopupWithoutButton, 122) X(kKingdomCardSpecialInfoPopup, 123)                \
    X(kKingdomCardSlotSpecialInfoPopup, 124) X(kApproveKingdomPopup, 130)                          \
    X(kKingdomBattleDailyRewardPopup, 180) X(kKingdomBattleKingdomRewardPopup, 181)                \
    X(kKingdomBuyPopup, 196) X(kKingdomItemBuyPopup, 197) X(kKingdomSpecialBuyPopup, 198)          \
    X(kKingdomMessagePopup, 199) X(kKingdomReplayInfoPopup, 201) X(kRequestReplaySharePopup, 202)  \
    X(kNormalBattleRanking, 251) X(kWinGameBattleRanking, 252) X(kLeagueRankingInfoListPopup, 253) \
    X(kKingdomRankingInfoListPopup, 254) X(kGoldRushBattleRangkingPopup, 255)                      \
    X(kKingdomHallOfFamePopup, 256) X(kKingdomHallOfFameDetailPopup, 257)                          \
    X(kWorldRaidRankingPopup, 258) X(kWorldTourRanking, 259) X(kWaveDeckSettingPopup, 301)         \
    X(kBoosterPackInfoPopup, 312) X(kUserLevelUpPopup, 322) X(kWorldOpenPopup, 323)                \
    X(kConnectionRewardInfoPopup, 351) X(kHelpPopup, 401) X(kHelpDetailPopup, 402)                 \
    X(kMapInfomation, 502) X(kStoryModeRewardPopup, 550) X(kStoryModeSpecialOfferPopup, 551)       \
    X(kChangeNamePopup, 600) X(kEventQuestPopup, 700) X(kEventShopPopup, 701)                      \
    X(kCouponUsePopup, 711) X(kAgeSelectPopup, 800) X(kDailyQuestPopup, 900)                       \
    X(kGameTipPopup, 950) X(kArenaTierGuidePopup, 951) X(kSynopsisPlayPopup, 1000)
KROV_DECLARE_ENUM(UIPopupNo)

// The numbers of the in-battle interface's screens.
#define KROV_ENUM_UIInGameViewNo(X)                                                                \
    X(kNone, 0) X(kScore, 1) X(kBattleTimer, 2) X(kUserHands, 3) X(kBattleStart, 11)               \
    X(kBattleResult, 12) X(kPlunderSelect, 101) X(kLeagueResultView, 102) X(kReplayMenu, 201)
KROV_DECLARE_ENUM(UIInGameViewNo)

}  // namespace krov
