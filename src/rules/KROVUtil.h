#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TableText.h"

namespace engine {
class Texture;
class UIButton;
}  // namespace engine

namespace Protocol {
struct Kingdom;
struct User;
}  // namespace Protocol

namespace krov {

enum class AIFunctionType : int;
enum class BattleModeType : int;
enum class CardRarity : int;
enum class ContentsOnType : int;
enum class FixedChatType : int;
enum class IPType : int;
enum class KingdomMemberType : int;
enum class LadderTier : int;
enum class LogoType : int;
enum class LocalizingNations : int;
enum class QuestTargetType : int;
enum class RankCalculateType : int;
enum class UnitAddStatType : int;
enum class UnitSummonType : int;
enum class WealthType : int;
enum class ZorpGameType : int;

template <class K, class V>
class OrderedMap;
struct DateTime;
struct TimeSpan;
class CardData;
class EventData;
class HTTPResponse;
class KingdomMarkData;
class KingdomRankingInfoData;
struct ProductData;
class ReplayCampData;
struct ReplayUserData;
struct ShopBuyItemData;
class ShopItemPackData;
class StoryFindingData;
class TableAIFunctionData;
class TableCardData;
class TableFixedChattingDetailData;
class TableItemBoxData;
class TableKingdomRoundRewardData;
class TableKingdomSeasonRewardData;
class TableShopItemPackData;
class UserData;

// The game rules the features share. Rules keep no state, call no server,
// log a failure as "[KROVUtil] Method, detail" and answer a neutral value;
// the only thing they show the user is a refusal toast with the failure
// sound. Main thread only.
//
// The rules read the data tables, the derived indexes and the client's
// state records. The table-text test HasStringValue, which the tables
// themselves use, is the framework's (framework/TableText.h).
namespace KROVUtil {

// Markers of the two kinds of chat bodies that are no plain text.
inline constexpr std::string_view FIXED_CHAT_PREFIX_NAME = "###FixedChat&";
inline constexpr std::string_view EMOTICON_CHAT_PREFIX_NAME = "###EmoticonChat&";

// Wealth and its limits.
bool IsPack(WealthType wealthType);
uint64_t GetWealthLimitValue(WealthType wealthType);
bool IsCurrentWealthOverLimit(WealthType wealthType, uint64_t currentWealthValue, uint64_t addedWealthValue);
bool IsWealthEnough(WealthType wealthType, uint64_t wealthValue);
std::string GetWealthName(WealthType wealthType);

// Buying shop item packs.
bool IsPrevShopItemPackPurchased(int shopItemPackTableNo, bool isEventItem);
// Tells the user why not (a toast) when the balance is short.
bool IsAbleToBuyItem(const ShopBuyItemData& shopBuyItemData, bool isEventItem);
bool IsSoldOutShopItemPack(const ShopItemPackData* shopItemPackData,
                                  const TableShopItemPackData& shopItemPackTableData);
bool IsAbleToBuyAnyEventShopItem(const std::vector<std::shared_ptr<EventData>>* eventShopDataList);

// What a pack grants: wealth totals, the booster packs it opens for the
// user's tier and their summed contents.
using WealthDictionary = OrderedMap<WealthType, int32_t>;
using RarityCountDictionary = OrderedMap<CardRarity, int>;
void GetShopItemPackTotalContainWealthInfoDictionary(const TableShopItemPackData& shopItemPackTableData,
                                                            WealthDictionary& totalContainWelathInfoDictionary,
                                                            int& packTotalMaxGold);
void SetShopItemPackTableNoList(int shopItemPackTableNo, std::vector<int>& packShopItemTableNoList,
                                       std::vector<int>& packTableNoList);
void GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                                int& totalCardQuantity, RarityCountDictionary& packContainCardRarityCountDictionary);
void GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                                int& minimumCandy, int& maximumCandy, int& totalCardQuantity,
                                RarityCountDictionary& packContainCardRarityCountDictionary);
bool IsEnoughCapacityToBuySpecialItem(const TableShopItemPackData* shopItemPackTableData,
                                             const WealthDictionary& totalContainWelathInfoDictionary,
                                             int packTotalMaxGold);
const TableItemBoxData* GetItemBoxTableDataInShopItemPack(const TableShopItemPackData* shopItemPackTableData);
// The products an item-box opening shows: cards, kingdom points and
// cards, and gold or candy received (not spent).
std::optional<std::vector<std::shared_ptr<ProductData>>> ConvertProductDataListToItemBoxDirectingProductDataList(
    const std::vector<std::shared_ptr<ProductData>>* productDataList);
std::shared_ptr<engine::Texture> GetShopItemTexture(int shopItemTableNo);
// Candy for opening a booster pack at once with totalMinutes left.
int32_t GetPackImmediatelyOpenCost(double totalMinutes);
LadderTier LimitLadderTier();
std::string Convert801TableWealthToString(int table801Link, bool addWealthName);
std::string ConvertItemBoxToString(int table806Link, int itemBoxCount);
std::string ConvertReward806TableToString(const std::vector<int>* table806LinkList,
                                                 const std::vector<int>* table806ItemCountList);

// Cards, levels and costs.
int GetNextLevelCardExp(const CardData* cardData);
int GetNextLevelCardUpgradeCost(const CardData* cardData);
int GetCardGaugeMaxValue(const CardData* cardData);
int GetRemainingCardCountToMaximum(const CardData* cardData);
bool CheckAbleToGetCard(const CardData* cardData);
int GetNextLevelKingdomCardExp(const CardData* cardData);
int GetNextLevelKingdomCardUpgradeCost(const CardData* cardData);
int GetKingdomCardGaugeMaxValue(const CardData* cardData);
int GetCardUILevel(const CardData* cardData);
int GetCardUILevel(CardRarity rarity, int level);
int GetUILevelToCardLevel(CardRarity rarity, int level);
// False, with the reason in popupText, when the refund would pass the wealth limit.
bool IsAbleToReceiveSpecialRefound(int originCardTableNo, std::string& popupText);
bool IsUserMaxLevelExpOverLimit(int currentUserLevel, int currentExp);
bool IsKingdomMaxLevelExpOverLimit(int currentKingdomLevel, int currentExp);
// Fills the list (when given) with the owned cards up to maxRarity that can
// still use copies; true when there is at least one.
bool GetRequestDonationAbleCardList(CardRarity maxRarity,
                                           std::vector<std::shared_ptr<CardData>>* cardDataList);
// 3 to 6 of the given cards, drawn at random, in the order given.
std::vector<std::shared_ptr<CardData>> GetRandomCardDataList(
    const std::vector<std::shared_ptr<CardData>>& cardDataList);

// Battle modes, the ladder and the computer opponent.
bool IsBattleModeTypeToStoryBattle(BattleModeType battleModeType);
bool IsPlunderBattleModeType(BattleModeType battleModeType);
BattleModeType ConvertToPlunderBattleModeType(BattleModeType battleModeType);
// Whether winning this battle reaches the next ladder tier.
bool IsCurrentBattleToTierUp(LadderTier tier, BattleModeType battleMode, int currLadderPoint, int gapPoint,
                                    bool isAIBattle);
// The battle users of a networked battle from the battle server's
// entries, in order, each with its side, deck, win-card and kingdom records linked.
std::vector<std::shared_ptr<UserData>> MakeInGameUserDataList(
    const std::vector<Protocol::User>& users, const std::vector<Protocol::Kingdom>* kingdoms,
    BattleModeType battleMode);
// The battle users of a replay from the record's participants, in the
// participants' order; Blue plays on the right, Red on the left. Either
// unit map may be absent.
std::vector<std::shared_ptr<UserData>> MakeInGameUserDataList(
    const OrderedMap<uint64_t, ReplayUserData>& users_,
    const OrderedMap<uint64_t, std::vector<ReplayCampData>>* placementUnitsList_,
    const OrderedMap<uint64_t, ReplayCampData>* battleMapEffectList_);
// Ends the in-battle state: the field views, the pools and the manager
// (through the battle field's hook), then the battle state.
void ResetInGameData();

// Each opponent function switched on or off; null for no row.
std::shared_ptr<OrderedMap<AIFunctionType, bool>> GetAIFunctionActivateFlagDictionary(
    const TableAIFunctionData* aiFunctionTableData);
ZorpGameType GetZorpGameTypeByContentsOnType(ContentsOnType contentsOnType);

// Story and quests.
// The latest cleared stage whose reward waits, and the first stage still to play.
void FindStory(StoryFindingData& unrewardedStory, StoryFindingData& lastStory);
std::string GetSingleQuestTargetNameStr(QuestTargetType questTargetType, int mainValue,
                                               const std::string& defaultStr);
std::string GetSingleQuestTargetClearConditionValueStr(QuestTargetType questTargetType, float currentValue,
                                                              float mainValue, float subValue, bool& isTimerInfo,
                                                              bool& isFail);
bool IsAllClearEventQuest(const std::vector<std::shared_ptr<EventData>>* eventDataList);

// Kingdom ranking rewards: the row a ranking earns (a rank row beats a
// percentage row), or null.
const TableKingdomSeasonRewardData* GetSeasonRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData);
const TableKingdomRoundRewardData* GetRoundRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData);

// The parts of a kingdom's mark in a reply ("kingdomMarks"), by part; null without a reply.
using KingdomMarkDictionary = OrderedMap<LogoType, std::shared_ptr<KingdomMarkData>>;
std::shared_ptr<KingdomMarkDictionary> GetKingdomMarkDataDictionary(const HTTPResponse* res);
// The row of each part the kingdom uses; null without a reply or marks.
std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomMarkTableNoDictionary(const HTTPResponse* res);
std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomMarkTableNoDictionary(
    const KingdomMarkDictionary* kingdomMarkDataDictionary);

// Display texts.
std::string GetDisplayTimeSimpleString(const TimeSpan& timeSpan);
std::string GetDisplayTimeString(const TimeSpan& timeSpan);
std::string GetDisplayElapsedTimeString(const TimeSpan& timeSpan);
std::string GetDisplayRemainingTimeString(const TimeSpan& timeSpan);
std::string GetDateTermString(const DateTime& startDate, const DateTime& endDate);

// Chat bodies of fixed phrases and emoticons.
std::string MakeFixedChatStringAddPrefix(const TableFixedChattingDetailData* fixedChattingDetailTableData);
// The phrase a received fixed-phrase body stands for; the text as it came
// when it is no such body or cannot be read.
std::string ConvertPrefixToFixedChat(const std::string& prefixString);
bool IsFixedChatPrefixString(std::string_view data);
std::string MakeEmoticonChatStringAddPrefix(int emoticonTableNo, int emoticonIndex);
void ConvertPrefixToEmoticonChat(const std::string& prefixString, int& emoticonTableNo, int& emoticonIndex);
bool IsEmoticonChatPrefixString(std::string_view data);

// Names.
std::string GetTierName(LadderTier tier);
std::string ConvertConditionRankToString(RankCalculateType rankCalculateType, float min, float max);
std::string GetCurrentLocalizingNationLowerString();
std::string GetLocalizeNationName(LocalizingNations nation);
std::string GetCardRarityName(CardRarity rarity);
std::string GetCardTypeName(UnitSummonType unitSummonType);
std::string GetKingdomUserMemberTypeName(KingdomMemberType memberType);

// Sprite and texture names.
std::string GetUnitTypeIconSpriteName(UnitSummonType unitSummonType, const std::vector<int>* unitTableNoList);
std::string GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType unitAddStatType, int unitAddStatValue);
std::string GetIPTypeLogoSpriteName(IPType ipType);
std::string GetIPLogoSpriteNameByTier(LadderTier tier);
std::string GetKingdomMemberTypeLogoSpriteName(KingdomMemberType memberType);
std::string GetArenaIconTexturePath(LadderTier ladderTier, LadderTier leagueTier, bool isInLeague);
std::string GetIPTypeBackgroundTexturePath(IPType ipType, bool isCastleGuardian);
std::string GetCardFramePostfix(const TableCardData* cardTableData, bool isAppendSpecialRarity);

// Per-device choices: lobby music, deck names, soft-tutorial marks.
std::string GetLobbyBGMName();
std::string GetDeckSavedKey(int deckIndex);
std::string GetDeckName(int deckIndex);
void SetDeckName(int deckIndex, const std::string& deckName);
std::string ConvertSoftTutorialTableNoToBitMask(int tableNo, const std::string& savedFlag);
void SetSoftTutorialFlag(int tableNo);
std::string GetSavedSoftTutorialFlag();
bool IsShownSoftTutorial(int tableNo);

// Local alarms from the push-notification table.
bool AddLocalPushData(int pushNotificationTableNo, int32_t settingPushLaunchDelayMilliSecond,
                             const std::vector<std::string>& pushDescriptionAddtionalText = {});
void RemoveLocalPushData(int pushNotificationTableNo);

// Feedback: a toast for 0.75 s with an effect sound, or with the given times.
void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                         const std::string& soundName);
void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                         const std::string& soundName, float messageDurationTime,
                                         float messageDelayTime, float soundDelayTime);
// Greys a button and every sprite in it out, or restores them; the
// button stays clickable.
void SetButtonDisable(engine::UIButton* button, bool isDisable);
}  // namespace KROVUtil

}  // namespace krov
