/*
 * Answers whether a tutorial may start and whether its goal is met, by checking the player's
 * stored progress against table data. IsConditionSatisfying is the core and has three answers:
 * true, false, or no value when the condition does not settle the matter. Its two callers read
 * that missing value differently: IsTutorialAble goes on to the level and battle count limits,
 * while IsTutorialSaveConditionSatisfy takes it as met. Nothing here changes any state, so the
 * checks can be repeated in any order.
 */
#include <algorithm>
#include <vector>

#include "framework/QVConst.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "state/records/story/StoryRecords.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/StoryTables.h"
#include "tables/content/TutorialTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/StoryIndexes.h"

// The conditions that decide whether a tutorial step may play and whether
// its goal has been reached.
namespace krov {

namespace {

std::shared_ptr<TableCustomDataManager::StoryData> ConditionStoryIndex() {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
}

// Gives -1 when the story index is not available, so callers pass on a number even then and must
// cope with a failed lookup.
int NormalMainStoryOf(LadderTier tier) {
    auto index = ConditionStoryIndex();
    return index ? index->GetNormalMainStoryTableNoByTier(tier) : -1;
}

// A stage without a record counts as not rewarded.
bool SubStoryRewardTaken(int subStoryNo) {
    auto record = StorageUser::instance().GetSubStoryData(subStoryNo);
    return record && record->isGetReward();
}

// The table row is checked before the record, so an unknown pack number counts as not bought, as
// does a pack with no record or a buy count of 0.
bool PackBought(int shopItemPackNo) {
    if (!TableShopItemPack::GetData(shopItemPackNo)) return false;
    auto record = StorageShop::instance().GetShopItemPackData(shopItemPackNo);
    return record && record->buyCount() > 0;
}

// The starting units followed by the cards of the tutorial's gift pack.
std::vector<int> InitUnitsAndTutorialCards() {
    std::vector<int> allowed;
    const TableInitTableData* init = TableInitTable::GetData(1);
    // Without the init row the list stays empty, and then a single owned card is enough to fail
    // UnitsEqualInitUnits.
    if (!init) return allowed;
    allowed = init->initUnitNoList();
    if (const TableShopItemPackData* pack = TableShopItemPack::GetData(init->tutorialGiveItem()))
        for (int item : pack->shopItemLinkList())
            if (const TableShopItemData* row = TableShopItem::GetData(item)) allowed.push_back(row->wealthValue());
    return allowed;
}

}  // namespace

std::optional<bool> TutorialProcessInfo::IsConditionSatisfying(QuestTargetType questTargetType) const {
    StorageUser& user = StorageUser::instance();
    switch (questTargetType) {
        case QuestTargetType::NormalBattleChallenge:
            // One recorded result in either mode lifts the block but gives no value instead of
            // true, so IsTutorialAble still applies the level limit. With no result the answer is
            // a firm false.
            if (user.GetBattleResultCount(BattleModeType::Trophy, {}) > 0 ||
                user.GetBattleResultCount(BattleModeType::LadderAI, {}) > 0)
                return std::nullopt;
            return false;
        case QuestTargetType::JoinKingdom: {
            auto data = user.userData();
            // Works like the case above: kingdom number 0, or no user data, is a firm false, and
            // membership leaves the decision to the other limits.
            if (data && data->GetUserKingdomNo() != 0) return std::nullopt;
            return false;
        }
        case QuestTargetType::UnitsEqualInitUnits: {
            const std::vector<int> allowed = InitUnitsAndTutorialCards();
            // Tests for foreign cards, not for a full set. With 3, 7 and 12 allowed, owning 3 and
            // 12 gives true and owning 3 and 20 gives false; owning no cards gives true.
            for (const auto& [cardNo, card] : user.GetAllCardListEnumerator())
                if (std::find(allowed.begin(), allowed.end(), card->originTableNo()) == allowed.end()) return false;
            return true;
        }
        case QuestTargetType::TutorialSelectedRewardReceive:
            return user.hasTutorialSelectedRewardCard();
        case QuestTargetType::StoryWorld1Clear:
            return user.IsMainStoryCleared(NormalMainStoryOf(LadderTier::Prologue));
        case QuestTargetType::StoryWorld3Clear:
            return user.IsMainStoryCleared(NormalMainStoryOf(LadderTier::Show2));
        case QuestTargetType::StoryWorld4Clear:
            return user.IsMainStoryCleared(NormalMainStoryOf(LadderTier::Show3));
        // The stage number follows from the name as first part times 100 plus second part minus 1:
        // 1_5 is 104 and 3_10 is 309.
        case QuestTargetType::TutorialReward1_1: return SubStoryRewardTaken(100);
        case QuestTargetType::TutorialReward1_5: return SubStoryRewardTaken(104);
        case QuestTargetType::TutorialReward3_10: return SubStoryRewardTaken(309);
        case QuestTargetType::TutorialReward4_10: return SubStoryRewardTaken(409);
        case QuestTargetType::TutorialReward1_2: return SubStoryRewardTaken(101);
        case QuestTargetType::StoryWorld1SpecialOfferBuy: {
            // The pack to look for is named by the clear reward of the main story row; without
            // that row the answer is false.
            const TableMainStoryData* prologue = TableMainStory::GetData(NormalMainStoryOf(LadderTier::Prologue));
            return prologue && PackBought(prologue->mainStoryClearReward());
        }
        case QuestTargetType::TutorialTressalyDeckSetting: {
            auto data = user.userData();
            auto deck = data && data->privateUserData() ? data->privateUserData()->currentDeckData() : nullptr;
            if (!deck) return false;
            // The deck lists card numbers of the player's own cards, so each is resolved to its
            // record first and then compared by table number. Numbers without a record are passed
            // over.
            for (uint64_t cardNo : deck->cardUnitNoList())
                if (auto card = user.GetCardData(cardNo); card && card->originTableNo() == 2) return true;
            return false;
        }
        case QuestTargetType::StoryWorld5_5Clear: {
            // Asks for completion of stage 504, not for its reward, unlike the TutorialReward
            // cases.
            auto record = user.GetSubStoryData(504);
            return record && record->IsComplete();
        }
        case QuestTargetType::CostumeShopSpecialBuy:
            return PackBought(QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY);
        // TutorialBattleClear also lands here, which is how IsTutorialAble gets to count the
        // battles itself.
        default:
            return std::nullopt;
    }
}

bool TutorialProcessInfo::IsTutorialAble(const TableTutorialData& tutorialTableData) const {
    // A definite answer is final in both directions: a condition that returns true lets the
    // tutorial play even below its limit level.
    if (auto answer = IsConditionSatisfying(tutorialTableData.tutorialLimitCondition())) return *answer;
    auto data = StorageUser::instance().userData();
    // Missing user data counts as level 0, which passes a limit of 0 and fails a limit of 1.
    if ((data ? data->level() : 0) < tutorialTableData.limitLevel()) return false;
    if (tutorialTableData.tutorialLimitCondition() != QuestTargetType::TutorialBattleClear) return true;
    return GetTutorialBattleCompleteCount() >= tutorialTableData.limitTutorialBattleWin();
}

bool TutorialProcessInfo::IsTutorialSaveConditionSatisfy(const TableTutorialData& tutorialTableData) const {
    // NONE has to be caught first, because it would otherwise get no value below and be taken as
    // met.
    if (tutorialTableData.tutorialSaveCondition() == QuestTargetType::NONE) return false;
    return IsConditionSatisfying(tutorialTableData.tutorialSaveCondition()).value_or(true);
}

// Counts the completed stages of the normal Prologue story. With records for four stages of which
// three are complete, the result is 3; without the index or its stage list it is 0.
int TutorialProcessInfo::GetTutorialBattleCompleteCount() const {
    auto index = ConditionStoryIndex();
    const auto* stages = index ? index->GetSubStoryTableDataList(NormalMainStoryOf(LadderTier::Prologue)) : nullptr;
    if (!stages) return 0;
    return static_cast<int>(std::count_if(stages->begin(), stages->end(), [](const TableSubStoryData* stage) {
        auto record = StorageUser::instance().GetSubStoryData(stage->no());
        return record && record->IsComplete();
    }));
}

}  // namespace krov
