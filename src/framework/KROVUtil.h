#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The rules are defined in the framework_rules library (they read the data
// tables, the derived indexes and the client's state records); link
// krov_framework_rules to call anything but HasStringValue.
class KROVUtil {
public:
    // Markers of the two kinds of chat bodies that are no plain text.
    static constexpr std::string_view FIXED_CHAT_PREFIX_NAME = "###FixedChat&";
    static constexpr std::string_view EMOTICON_CHAT_PREFIX_NAME = "###EmoticonChat&";

    // A data-table text cell carries a value unless it is missing, empty or "-1".
    static bool HasStringValue(const char* inputString) { return inputString && HasStringValue(std::string_view(inputString)); }
    static bool HasStringValue(std::string_view inputString) { return !inputString.empty() && inputString != "-1"; }

    // Wealth and its limits.
    static bool IsPack(WealthType wealthType);
    static uint64_t GetWealthLimitValue(WealthType wealthType);
    static bool IsCurrentWealthOverLimit(WealthType wealthType, uint64_t currentWealthValue, uint64_t addedWealthValue);
    static bool IsWealthEnough(WealthType wealthType, uint64_t wealthValue);
    static std::string GetWealthName(WealthType wealthType);

    // Buying shop item packs.
    static bool IsPrevShopItemPackPurchased(int shopItemPackTableNo, bool isEventItem);
    // Tells the user why not (a toast) when the balance is short.
    static bool IsAbleToBuyItem(const ShopBuyItemData& shopBuyItemData, bool isEventItem);
    static bool IsSoldOutShopItemPack(const ShopItemPackData* shopItemPackData,
                                      const TableShopItemPackData& shopItemPackTableData);
    static bool IsAbleToBuyAnyEventShopItem(const std::vector<std::shared_ptr<EventData>>* eventShopDataList);

    // What a pack grants: wealth totals, the booster packs it opens for the
    // user's tier and their summed contents.
    using WealthDictionary = OrderedMap<WealthType, int32_t>;
    using RarityCountDictionary = OrderedMap<CardRarity, int>;
    static void GetShopItemPackTotalContainWealthInfoDictionary(const TableShopItemPackData& shopItemPackTableData,
                                                                WealthDictionary& totalContainWelathInfoDictionary,
                                                                int& packTotalMaxGold);
    static void SetShopItemPackTableNoList(int shopItemPackTableNo, std::vector<int>& packShopItemTableNoList,
                                           std::vector<int>& packTableNoList);
    static void GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                                    int& totalCardQuantity, RarityCountDictionary& packContainCardRarityCountDictionary);
    static void GetPacksContainInfo(const std::vector<int>& packTableNoList, int& minimumGold, int& maximumGold,
                                    int& minimumCandy, int& maximumCandy, int& totalCardQuantity,
                                    RarityCountDictionary& packContainCardRarityCountDictionary);
    static bool IsEnoughCapacityToBuySpecialItem(const TableShopItemPackData* shopItemPackTableData,
                                                 const WealthDictionary& totalContainWelathInfoDictionary,
                                                 int packTotalMaxGold);
    static const TableItemBoxData* GetItemBoxTableDataInShopItemPack(const TableShopItemPackData* shopItemPackTableData);
    // The products an item-box opening shows: cards, kingdom points and
    // cards, and gold or candy received (not spent).
    static std::optional<std::vector<std::shared_ptr<ProductData>>> ConvertProductDataListToItemBoxDirectingProductDataList(
        const std::vector<std::shared_ptr<ProductData>>* productDataList);
    static std::shared_ptr<engine::Texture> GetShopItemTexture(int shopItemTableNo);
    // Candy for opening a booster pack at once with totalMinutes left.
    static int32_t GetPackImmediatelyOpenCost(double totalMinutes);
    static LadderTier LimitLadderTier();
    static std::string Convert801TableWealthToString(int table801Link, bool addWealthName);
    static std::string ConvertItemBoxToString(int table806Link, int itemBoxCount);
    static std::string ConvertReward806TableToString(const std::vector<int>* table806LinkList,
                                                     const std::vector<int>* table806ItemCountList);

    // Cards, levels and costs.
    static int GetNextLevelCardExp(const CardData* cardData);
    static int GetNextLevelCardUpgradeCost(const CardData* cardData);
    static int GetCardGaugeMaxValue(const CardData* cardData);
    static int GetRemainingCardCountToMaximum(const CardData* cardData);
    static bool CheckAbleToGetCard(const CardData* cardData);
    static int GetNextLevelKingdomCardExp(const CardData* cardData);
    static int GetNextLevelKingdomCardUpgradeCost(const CardData* cardData);
    static int GetKingdomCardGaugeMaxValue(const CardData* cardData);
    static int GetCardUILevel(const CardData* cardData);
    static int GetCardUILevel(CardRarity rarity, int level);
    static int GetUILevelToCardLevel(CardRarity rarity, int level);
    // False, with the reason in popupText, when the refund would pass the wealth limit.
    static bool IsAbleToReceiveSpecialRefound(int originCardTableNo, std::string& popupText);
    static bool IsUserMaxLevelExpOverLimit(int currentUserLevel, int currentExp);
    static bool IsKingdomMaxLevelExpOverLimit(int currentKingdomLevel, int currentExp);
    // Fills the list (when given) with the owned cards up to maxRarity that can
    // still use copies; true when there is at least one.
    static bool GetRequestDonationAbleCardList(CardRarity maxRarity,
                                               std::vector<std::shared_ptr<CardData>>* cardDataList);
    // 3 to 6 of the given cards, drawn at random, in the order given.
    static std::vector<std::shared_ptr<CardData>> GetRandomCardDataList(
        const std::vector<std::shared_ptr<CardData>>& cardDataList);

    // Battle modes, the ladder and the computer opponent.
    static bool IsBattleModeTypeToStoryBattle(BattleModeType battleModeType);
    static bool IsPlunderBattleModeType(BattleModeType battleModeType);
    static BattleModeType ConvertToPlunderBattleModeType(BattleModeType battleModeType);
    // Whether winning this battle reaches the next ladder tier.
    static bool IsCurrentBattleToTierUp(LadderTier tier, BattleModeType battleMode, int currLadderPoint, int gapPoint,
                                        bool isAIBattle);
    // The battle users of a networked battle from the battle server's
    // entries, in order, each with its side, deck, win-card and kingdom records linked.
    static std::vector<std::shared_ptr<UserData>> MakeInGameUserDataList(
        const std::vector<Protocol::User>& users, const std::vector<Protocol::Kingdom>* kingdoms,
        BattleModeType battleMode);
    // The battle users of a replay from the record's participants, in the
    // participants' order; Blue plays on the right, Red on the left. Either
    // unit map may be absent.
    static std::vector<std::shared_ptr<UserData>> MakeInGameUserDataList(
        const OrderedMap<uint64_t, ReplayUserData>& users_,
        const OrderedMap<uint64_t, std::vector<ReplayCampData>>* placementUnitsList_,
        const OrderedMap<uint64_t, ReplayCampData>* battleMapEffectList_);
    // Ends the in-battle state: the field views, the pools and the manager
    // (through the battle field's hook), then the battle state.
    static void ResetInGameData();

    // Each opponent function switched on or off; null for no row.
    static std::shared_ptr<OrderedMap<AIFunctionType, bool>> GetAIFunctionActivateFlagDictionary(
        const TableAIFunctionData* aiFunctionTableData);
    static ZorpGameType GetZorpGameTypeByContentsOnType(ContentsOnType contentsOnType);

    // Story and quests.
    // The latest cleared stage whose reward waits, and the first stage still to play.
    static void FindStory(StoryFindingData& unrewardedStory, StoryFindingData& lastStory);
    static std::string GetSingleQuestTargetNameStr(QuestTargetType questTargetType, int mainValue,
                                                   const std::string& defaultStr);
    static std::string GetSingleQuestTargetClearConditionValueStr(QuestTargetType questTargetType, float currentValue,
                                                                  float mainValue, float subValue, bool& isTimerInfo,
                                                                  bool& isFail);
    static bool IsAllClearEventQuest(const std::vector<std::shared_ptr<EventData>>* eventDataList);

    // Kingdom ranking rewards: the row a ranking earns (a rank row beats a
    // percentage row), or null.
    static const TableKingdomSeasonRewardData* GetSeasonRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData);
    static const TableKingdomRoundRewardData* GetRoundRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData);

    // The parts of a kingdom's mark in a reply ("kingdomMarks"), by part; null without a reply.
    using KingdomMarkDictionary = OrderedMap<LogoType, std::shared_ptr<KingdomMarkData>>;
    static std::shared_ptr<KingdomMarkDictionary> GetKingdomMarkDataDictionary(const HTTPResponse* res);
    // The row of each part the kingdom uses; null without a reply or marks.
    static std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomMarkTableNoDictionary(const HTTPResponse* res);
    static std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomMarkTableNoDictionary(
        const KingdomMarkDictionary* kingdomMarkDataDictionary);

    // Display texts.
    static std::string GetDisplayTimeSimpleString(const TimeSpan& timeSpan);
    static std::string GetDisplayTimeString(const TimeSpan& timeSpan);
    static std::string GetDisplayElapsedTimeString(const TimeSpan& timeSpan);
    static std::string GetDisplayRemainingTimeString(const TimeSpan& timeSpan);
    static std::string GetDateTermString(const DateTime& startDate, const DateTime& endDate);

    // Chat bodies of fixed phrases and emoticons.
    static std::string MakeFixedChatStringAddPrefix(const TableFixedChattingDetailData* fixedChattingDetailTableData);
    // The phrase a received fixed-phrase body stands for; the text as it came
    // when it is no such body or cannot be read.
    static std::string ConvertPrefixToFixedChat(const std::string& prefixString);
    static bool IsFixedChatPrefixString(std::string_view data);
    static std::string MakeEmoticonChatStringAddPrefix(int emoticonTableNo, int emoticonIndex);
    static void ConvertPrefixToEmoticonChat(const std::string& prefixString, int& emoticonTableNo, int& emoticonIndex);
    static bool IsEmoticonChatPrefixString(std::string_view data);

    // Names.
    static std::string GetTierName(LadderTier tier);
    static std::string ConvertConditionRankToString(RankCalculateType rankCalculateType, float min, float max);
    static std::string GetCurrentLocalizingNationLowerString();
    static std::string GetLocalizeNationName(LocalizingNations nation);
    static std::string GetCardRarityName(CardRarity rarity);
    static std::string GetCardTypeName(UnitSummonType unitSummonType);
    static std::string GetKingdomUserMemberTypeName(KingdomMemberType memberType);

    // Sprite and texture names.
    static std::string GetUnitTypeIconSpriteName(UnitSummonType unitSummonType, const std::vector<int>* unitTableNoList);
    static std::string GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType unitAddStatType, int unitAddStatValue);
    static std::string GetIPTypeLogoSpriteName(IPType ipType);
    static std::string GetIPLogoSpriteNameByTier(LadderTier tier);
    static std::string GetKingdomMemberTypeLogoSpriteName(KingdomMemberType memberType);
    static std::string GetArenaIconTexturePath(LadderTier ladderTier, LadderTier leagueTier, bool isInLeague);
    static std::string GetIPTypeBackgroundTexturePath(IPType ipType, bool isCastleGuardian);
    static std::string GetCardFramePostfix(const TableCardData* cardTableData, bool isAppendSpecialRarity);

    // Per-device choices: lobby music, deck names, soft-tutorial marks.
    static std::string GetLobbyBGMName();
    static std::string GetDeckSavedKey(int deckIndex);
    static std::string GetDeckName(int deckIndex);
    static void SetDeckName(int deckIndex, const std::string& deckName);
    static std::string ConvertSoftTutorialTableNoToBitMask(int tableNo, const std::string& savedFlag);
    static void SetSoftTutorialFlag(int tableNo);
    static std::string GetSavedSoftTutorialFlag();
    static bool IsShownSoftTutorial(int tableNo);

    // Local alarms from the push-notification table.
    static bool AddLocalPushData(int pushNotificationTableNo, int32_t settingPushLaunchDelayMilliSecond,
                                 const std::vector<std::string>& pushDescriptionAddtionalText = {});
    static void RemoveLocalPushData(int pushNotificationTableNo);

    // Feedback: a toast for 0.75 s with an effect sound, or with the given times.
    static void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                             const std::string& soundName);
    static void OnToastMessageAndEffectSound(const std::string& message, const std::string& soundPath,
                                             const std::string& soundName, float messageDurationTime,
                                             float messageDelayTime, float soundDelayTime);
    // Greys a button and every sprite in it out, or restores them; the
    // button stays clickable.
    static void SetButtonDisable(engine::UIButton* button, bool isDisable);
};

}  // namespace krov
