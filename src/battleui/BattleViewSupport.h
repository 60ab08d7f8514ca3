#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "battleui/ResultViewParts.h"
#include "engine/Object.h"
#include "framework/NumberedRegistry.h"

namespace engine {
class Texture;
}  // namespace engine

namespace krov {

class BattleManagerBase;
class UserData;

// What the start and score views share of the running battle and its players.
namespace battle_view {

BattleManagerBase* RunningBattleManager();
// The first allied and the first enemy user of the battle, or none.
std::shared_ptr<UserData> FirstAlly();
std::shared_ptr<UserData> FirstEnemy();
// The title emoticon of the user's emoticon set; empty without a set, and
// (logged) for a set the table lacks.
std::string TitleEmoticonSpriteName(const UserData& user);
// The picture of the arena tier of the user's win-card level; none without win-card data.
std::shared_ptr<engine::Texture> ArenaTierTexture(const UserData& user);

// A numbered part the view's layout must hold. A missing one is logged (the
// view looks its parts up once) and the view goes on without it.
engine::GameObject* ExpectedPart(const std::map<int, engine::GameObject*>& parts, int no, std::string_view owner);
template <class T>
T* ExpectedPart(const std::map<int, engine::GameObject*>& parts, int no, std::string_view owner) {
    engine::GameObject* part = ExpectedPart(parts, no, owner);
    return part ? part->GetComponent<T>() : nullptr;
}
// The same below `parent`; a missing parent, already logged, logs nothing more.
engine::GameObject* ExpectedChild(const engine::GameObject* parent, int no, std::string_view owner);
template <class T>
T* ExpectedChild(const engine::GameObject* parent, int no, std::string_view owner) {
    engine::GameObject* part = ExpectedChild(parent, no, owner);
    return part ? part->GetComponent<T>() : nullptr;
}
using result_view::SetShown;

}  // namespace battle_view
}  // namespace krov

namespace krov {

enum class QuestTargetType : int;
class StoryBattleData;

namespace battle_view {

// One first-clear condition of the running story stage as its quest line shows it.
struct StoryQuestCondition {
    QuestTargetType type{};
    int main = 0;
    int sub = 0;
    float current = 0;
    std::string name;
    std::string info;
    bool isTimer = false;
    bool isFail = false;
    // The player met the condition in an earlier play of the stage.
    bool wasCleared = false;
};
// Condition `index` of the stage; false when the stage has fewer conditions.
bool ReadStoryQuestCondition(const StoryBattleData& storyBattleData, size_t index, StoryQuestCondition& condition);
// The story battle of the running single-player battle, or none.
std::shared_ptr<StoryBattleData> RunningStoryBattleData();

}  // namespace battle_view
}  // namespace krov
