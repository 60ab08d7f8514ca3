/*
 * Turns a single column list into both the row type for the game-wide constants and the table
 * class that serves it. Each SCALAR or LIST line of the list ties a C++ type and a field name to a
 * sheet column, so a column is described in one place. KROV_TABLE_ROW expands the list into
 * TableInitTableData, and TableInitTable hands that type to TableBase together with its policy for
 * a missing row. The matching source file supplies the constructor, so a new column normally needs
 * a change in this list alone.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// Declaring the enum with its underlying type makes it complete here, so a row can hold tiers by
// value without this header including the enumerators. The full definition must keep int as its
// base, or the two declarations conflict. Eight columns use this type, among them initTier and
// endLeague, while others with Tier in their name, such as crystalBoxActivationTier and
// middleLineWarningActivateLadderTier, are plain int. A scoped enum does not convert to or from
// int implicitly, so comparing the two kinds takes a cast. Any int value is representable, so a
// switch over a tier should allow for values without an enumerator.
enum class LadderTier : int;

// "tabledata/902_InitTable": the game-wide constants, read from row 1. Several
// columns named after tiers, wins or candy hold sub-story, tutorial or shop-item
// numbers; the field names are the sheet's own.
#define KROV_TABLE_InitTable(X)                                                                      \
    X(SCALAR, int, updateImage, UpdateImage)                                                         \
    X(SCALAR, float, warpDirectTime, WarpDirectTime)                                                 \
    X(SCALAR, int, crystalBoxActivationTier, CrystalBoxActivationTier)                               \
    X(SCALAR, int, dailyQuestActivationTier, DailyQuestActivationTier)                               \
    X(SCALAR, int, costumeShopActivationTier, CostumeShopActivationTier)                             \
    X(SCALAR, int, trophyViewActivationTier, TrophyViewActivationTier)                               \
    X(SCALAR, int, trophyLoseEventShopActivationLimitCount, TrophyLoseEventShopActivationLimitCount) \
    X(SCALAR, int, oneChannelLimitCount, OneChannelLimitCount)                                       \
    X(SCALAR, int, channelAutoJoinLimitCount, ChannelAutoJoinLimitCount)                             \
    X(SCALAR, int, channelMaxCount, ChannelMaxCount)                                                 \
    X(SCALAR, int, chattingOverlapTimeLimit, ChattingOverlapTimeLimit)                               \
    X(SCALAR, int, chattingOverlapCount, ChattingOverlapCount)                                       \
    X(SCALAR, int, chattingBlockTime, ChattingBlockTime)                                             \
    X(SCALAR, int, chattingStringLimitMin, ChattingStringLimitMin)                                   \
    X(SCALAR, int, chattingStringLimitMax, ChattingStringLimitMax)                                   \
    X(SCALAR, int, nickNameLimitMin, NickNameLimitMin)                                               \
    X(SCALAR, int, nickNameLimitMax, NickNameLimitMax)                                               \
    X(SCALAR, int, connectBenefitsLimitInfo, ConnectBenefitsLimitInfo)                               \
    X(SCALAR, int, connectBenefitsActivateCondition, ConnectBenefitsActivateCondition)               \
    X(SCALAR, int, tutorialGiveItem, TutorialGiveItem)                                               \
    X(SCALAR, int, advertisementTutorialWinCount, AdvertisementTutorialWinCount)                     \
    X(SCALAR, int, initLadderPoint, InitLadderPoint)                                                 \
    X(SCALAR, int, initGold, InitGold)                                                               \
    X(SCALAR, int, initCandy, InitCandy)                                                             \
    X(SCALAR, int, storyExitButtonActivate, StoryExitButtonActivate)                                 \
    X(SCALAR, int, middleLineWarningActivateLadderTier, MiddleLineWarningActivateLadderTier)         \
    X(SCALAR, int, middleLineWarningActivateMaxCount, MiddleLineWarningActivateMaxCount)             \
    X(SCALAR, int, middleLineWarningActivateTime, MiddleLineWarningActivateTime)                     \
    X(SCALAR, LadderTier, reviewActivateCondition, ReviewActivateCondition)                          \
    X(SCALAR, int, snsConnectedAge, SnsConnectedAge)                                                 \
    X(SCALAR, int, pingLimitTime, PingLimitTime)                                                     \
    X(SCALAR, LadderTier, loseTrophyNotDecreaseTier, LoseTrophyNotDecreaseTier)                      \
    X(SCALAR, LadderTier, aIMatchingTierLimit, AIMatchingTierLimit)                                  \
    X(SCALAR, LadderTier, notGiveLadderPointTier, NotGiveLadderPointTier)                            \
    X(SCALAR, LadderTier, initTier, InitTier)                                                        \
    X(SCALAR, LadderTier, ladderTierLimit, LadderTierLimit)                                          \
    X(SCALAR, int, maxLadderPoint, MaxLadderPoint)                                                   \
    X(SCALAR, int, leagueJoinLimit, LeagueJoinLimit)                                                 \
    X(SCALAR, LadderTier, startLeague, StartLeague)                                                  \
    X(SCALAR, LadderTier, endLeague, EndLeague)                                                      \
    X(SCALAR, int, leagueMaxPoint, LeagueMaxPoint)                                                   \
    X(SCALAR, int, gameTipRotationTime, GameTipRotationTime)                                         \
    X(SCALAR, int, loadingImageRotationTime, LoadingImageRotationTime)                               \
    X(SCALAR, int, userMaxLvLimit, UserMaxLvLimit)                                                   \
    X(SCALAR, int, nickNameChangeCandy, NickNameChangeCandy)                                         \
    X(SCALAR, int, deckNameLimitMin, DeckNameLimitMin)                                               \
    X(SCALAR, int, deckNameLimitMax, DeckNameLimitMax)                                               \
    X(SCALAR, int, inGameStartVibration, InGameStartVibration)                                       \
    X(SCALAR, std::string, kingdomDeckName, KingdomDeckName)                                         \
    X(SCALAR, int, arenaDeckInitCount, ArenaDeckInitCount)                                           \
    X(SCALAR, int, arenaDeckAddSlotActivateValue, ArenaDeckAddSlotActivateValue)                     \
    X(SCALAR, int, deckCount, DeckCount)                                                             \
    X(SCALAR, int, deckListCount, DeckListCount)                                                     \
    X(SCALAR, int, boosterPackSlotCount, BoosterPackSlotCount)                                       \
    X(SCALAR, int, advertisementLimitInfo, AdvertisementLimitInfo)                                   \
    X(SCALAR, float, advertisementRewardPackProbability, AdvertisementRewardPackProbability)         \
    X(SCALAR, int, advertisementPackSlotCount, AdvertisementPackSlotCount)                           \
    X(SCALAR, float, cardSummonReservationCost, CardSummonReservationCost)                           \
    X(SCALAR, int, heartBeatTime, HeartBeatTime)                                                     \
    X(SCALAR, float, boosterRightOffOpenTime, BoosterRightOffOpenTime)                               \
    X(SCALAR, float, boosterRightOffOpenCandy, BoosterRightOffOpenCandy)                             \
    X(SCALAR, float, speechBubbleImgReExposure, SpeechBubbleImgReExposure)                           \
    X(SCALAR, float, plunderModeCardSelectTime, PlunderModeCardSelectTime)                           \
    X(SCALAR, int, userStartEmoticon, UserStartEmoticon)                                             \
    X(SCALAR, int, inGameEmoticonLimitCount, InGameEmoticonLimitCount)                               \
    X(SCALAR, int, replayCommentLimit, ReplayCommentLimit)                                           \
    X(GROUP, 8, 3)                                                                                   \
    X(LIST, int, initUnitNoList, InitUnitNo, 8)                                                      \
    X(LIST, int, initUnitLevelList, InitUnitLevel, 8)                                                \
    X(LIST, int, initUnitQuantityList, InitUnitQuantity, 8)                                          \
    X(SCALAR, int, winCardMaxLvLimit, WinCardMaxLvLimit)
// Needs the list above in full. The first argument of each X line sets the shape of the rest:
// SCALAR is followed by type, field and column, LIST adds a length, and GROUP carries just two
// numbers, so a macro passed as X must accept three, four or five arguments. The 8 and 3 of the
// GROUP line match the three LIST lines of length 8 right after it, so a change to one calls for
// the same change in the others. Every line but the last ends in a backslash; a column appended at
// the end needs one added to the line before it.
KROV_TABLE_ROW(InitTable)

class TableInitTable : public TableBase<TableInitTable, TableInitTableData, MissingRow::AnswerEmpty> {
public:
    // The accessors come from the table's bare name, so InitTable must read the same in the list
    // macro, the row macro, the class and the source file. The class passes itself to TableBase as
    // the first argument, which lets the base reach this table's own members without virtual
    // calls. The constructor is only declared here, and its body is compiled once in the source
    // file.
    KROV_TABLE_ACCESSORS(InitTable)
    TableInitTable();
};

}  // namespace krov
