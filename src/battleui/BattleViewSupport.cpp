/*
 * Reads the running battle, its users and their table rows for the battle views, and turns them
 * into sprite names, textures, layout parts and filled quest conditions. Nothing is kept between
 * calls here. A missing battle, user, row or part comes back as null, an empty string or false, so
 * callers have to test the result before using it.
 */
#include "battleui/BattleViewSupport.h"

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/LadderTier.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/battle/LadderTables.h"
#include "tables/economy/TableEmoticon.h"

namespace krov::battle_view {

namespace {
std::shared_ptr<UserData> FirstOf(const StorageBattle::UserList* users) {
    return users && !users->empty() ? users->front() : nullptr;
}
}  // namespace

BattleManagerBase* RunningBattleManager() {
    BattleController* controller = BattleController::instance();
    return controller ? controller->battleManager() : nullptr;
}

std::shared_ptr<UserData> FirstAlly() { return FirstOf(StorageBattle::instance().GetAlliesUserList()); }
std::shared_ptr<UserData> FirstEnemy() { return FirstOf(StorageBattle::instance().GetEnemiesList()); }

std::string TitleEmoticonSpriteName(const UserData& user) {
    // A user without in-game data counts as set 0 and so takes the silent path below when no row
    // is found.
    const int setNo = user.inGameUserData() ? user.inGameUserData()->usingEmoticonTableNo() : 0;
    if (const TableEmoticonData* row = TableEmoticon::GetData(setNo)) return row->titleEmotiocnResourceName();
    // 0 is a player without a set: nothing to show and nothing wrong.
    if (setNo != 0) Debug::LogError("The key is not valid : " + std::to_string(setNo));
    return {};
}

std::shared_ptr<engine::Texture> ArenaTierTexture(const UserData& user) {
    // Null has two causes here, no win-card data or no table row for the tier, and neither is
    // logged.
    if (!user.winCardUserData()) return nullptr;
    const TableLadderTierData* row =
        TableLadderTier::GetData(static_cast<int>(user.winCardUserData()->rankTier()));
    if (!row) return nullptr;
    // Route and name are joined as they stand, so any separator between them has to be part of the
    // table's text.
    return ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(),
                                                         true);
}

engine::GameObject* ExpectedPart(const std::map<int, engine::GameObject*>& parts, int no, std::string_view owner) {
    engine::GameObject* part = PartOf<engine::GameObject>(parts, no);
    if (!part) Debug::LogError(std::string(owner) + ", missing part " + std::to_string(no));
    return part;
}

// Lists the parent's children on each call; a view that needs several parts can list them once and
// pass the map to ExpectedPart.
engine::GameObject* ExpectedChild(const engine::GameObject* parent, int no, std::string_view owner) {
    return parent ? ExpectedPart(TREE::GetChildList<engine::GameObject>(parent), no, owner) : nullptr;
}

}  // namespace krov::battle_view

#include "battle/field/SingleBattleManager.h"
#include "rules/StoryRules.h"
#include "state/records/story/StoryBattleData.h"
#include "tables/battle/StoryTables.h"

namespace krov::battle_view {

bool ReadStoryQuestCondition(const StoryBattleData& storyBattleData, size_t index, StoryQuestCondition& condition) {
    const TableSubStoryData* row = storyBattleData.subTableData();
    // The list of condition types decides how many conditions there are. The value and name lists
    // may be shorter: with three types and two main values, index 2 is still read, with main 0. A
    // false return leaves the caller's condition untouched.
    if (!row || index >= row->storyFirstClearConditionalList().size()) return false;
    const auto& mains = row->firstClearConditionalValueList();
    const auto& subs = row->firstClearConditionalSubValueList();
    const auto& names = row->questNameTextList();
    condition.type = row->storyFirstClearConditionalList()[index];
    condition.main = index < mains.size() ? mains[index] : 0;
    condition.sub = index < subs.size() ? subs[index] : 0;
    // Needs type and main, filled in above, and must come before the info text, which is built
    // from current.
    condition.current = storyBattleData.GetQuestTargetTypeToValue(condition.type, condition.main);
    // Reset before the call below receives them, so flags from a condition the caller reuses don't
    // carry over.
    condition.isTimer = condition.isFail = false;
    condition.info = KROVUtil::GetSingleQuestTargetClearConditionValueStr(
        condition.type, condition.current, static_cast<float>(condition.main), static_cast<float>(condition.sub),
        condition.isTimer, condition.isFail);
    condition.name = KROVUtil::GetSingleQuestTargetNameStr(condition.type, condition.main,
                                                           index < names.size() ? names[index] : std::string());
    // Missing sub data counts as not cleared.
    condition.wasCleared =
        storyBattleData.subData() && storyBattleData.subData()->GetIndexToClearConditionState(static_cast<int>(index));
    return true;
}

std::shared_ptr<StoryBattleData> RunningStoryBattleData() {
    // A dynamic_cast of null gives null, so having no battle and having one of another kind both
    // end in no story data.
    auto* single = dynamic_cast<SingleBattleManager*>(RunningBattleManager());
    return single ? single->storyBattleData() : nullptr;
}

}  // namespace krov::battle_view
