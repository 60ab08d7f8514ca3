#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tables/core/Table.h"

namespace krov {

enum class BattleModeType : int;
enum class CardRarity : int;
enum class IncreaseType : int;
enum class IPType : int;
enum class LadderTier : int;

// "tabledata/210_Stage": a battle map's names, series, art and music.
#define KROV_TABLE_Stage(X)                                                  \
    X(TEXT, name, Name)                                                      \
    X(TEXT, mapName, MapName)                                                \
    X(SCALAR, IPType, iPType, IPType)                                        \
    X(SCALAR, std::string, dioramaMapResourceRoute, DioramaMapResourceRoute) \
    X(SCALAR, std::string, dioramaMapResourceName, DioramaMapResourceName)   \
    X(SCALAR, std::string, mapResourceName, MapResourceName)                 \
    X(SCALAR, std::string, mapLineResourceName, MapLineResourceName)         \
    X(SCALAR, std::string, raidMapLineResourceName, RaidMapLineResourceName) \
    X(SCALAR, std::string, mapStartSound, MapStartSound)                     \
    X(SCALAR, std::string, mapMainSound, MapMainSound)                       \
    X(SCALAR, std::string, raidMapMainSound, RaidMapMainSound)               \
    X(SCALAR, std::string, mapTimeAttackSound, MapTimeAttackSound)           \
    X(SCALAR, std::string, raidMapTimeAttackSound, RaidMapTimeAttackSound)
KROV_TABLE_ROW(Stage)

class TableStage : public TableBase<TableStage, TableStageData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(Stage)
    TableStage();
};

// "tabledata/230_StageControl": one win-card difficulty as offered at a tier.
#define KROV_TABLE_StageControl(X)                                 \
    X(SCALAR, BattleModeType, battleModeType, BattleModeType)      \
    X(TEXT, name, Name)                                            \
    X(SCALAR, IncreaseType, increaseType, IncreaseType)            \
    X(SCALAR, float, rankingScoreIncrease, RankingScoreIncrease)   \
    X(SCALAR, int, plunderLimitLV, PlunderLimitLV)                 \
    X(LIST, CardRarity, limitCardTypeList, LimitCardType, 5)       \
    X(GROUP, 5, 2)                                                 \
    X(LIST, CardRarity, cardTypeMinLimitList, CardTypeMinLimit, 5) \
    X(LIST, int, cardMinLimitList, CardMinLimit, 5)                \
    X(SCALAR, int, plunderKindsCount, PlunderKindsCount)           \
    X(GROUP, 5, 2)                                                 \
    X(LIST, CardRarity, cardRarityList, CardRarity, 5)             \
    X(LIST, int, plunderMaxCountList, PlunderMaxCount, 5)          \
    X(SCALAR, std::string, plunderIMGName, PlunderIMGName)         \
    X(TEXT, plunderExplanation, PlunderExplanation)
KROV_TABLE_ROW(StageControl)

// A card the player owns, as the entry condition weighs it.
struct OwnedCardCount {
    CardRarity rarity{};
    int quantity = 0;
};

class TableStageControl : public TableBase<TableStageControl, TableStageControlData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(StageControl)
    TableStageControl();
};

// A battle of the difficulty may start when one owned card satisfies one
// (rarity, count) pair; pairs of rarity NONE are skipped.
bool MeetsPlunderEntryCondition(const TableStageControlData& control, const std::vector<OwnedCardCount>& owned);
// The quantity of a card the winner may take: its own quantity capped at the
// count of the first equal rarity; none when the rarity is not offered.
std::optional<int> PlunderQuantityOffered(const TableStageControlData& control, CardRarity rarity, int quantity);

// "tabledata/215_StageDifficulty": per ladder tier (row number = tier value),
// its win-card difficulty rows, story chapters and wave battle rule.
#define KROV_TABLE_StageDifficulty(X)                          \
    X(SCALAR, LadderTier, ladderTier, LadderTier)              \
    X(SCALAR, int, plunderNormalSetting, PlunderNormalSetting) \
    X(SCALAR, int, plunderHardSetting, PlunderHardSetting)     \
    X(SCALAR, int, plunderHellSetting, PlunderHellSetting)     \
    X(SCALAR, int, plunderHeroSetting, PlunderHeroSetting)     \
    X(SCALAR, int, plunderLegendSetting, PlunderLegendSetting) \
    X(SCALAR, int, storyNormal, StoryNormal)                   \
    X(SCALAR, int, storyHard, StoryHard)                       \
    X(SCALAR, int, battleRuleChangeTier, BattleRuleChangeTier)
KROV_TABLE_ROW(StageDifficulty)

class TableStageDifficulty
    : public TableBase<TableStageDifficulty, TableStageDifficultyData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(StageDifficulty)
    TableStageDifficulty();
};

// The setting column of a plunder difficulty mode; none for another mode.
std::optional<int> PlunderSettingOf(const TableStageDifficultyData& tier, BattleModeType difficulty);
// The stage-control row of a difficulty at a tier; none when the tier has no
// row, does not offer it (-1) or names no row.
const TableStageControlData* PlunderStageControlAt(int tierNo, BattleModeType difficulty);
// The tier of the first row in file order that offers the difficulty; NONE when none does.
LadderTier LowestTierOfferingPlunder(BattleModeType difficulty);

}  // namespace krov
