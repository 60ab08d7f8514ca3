/*
 * Declares a score view that plugs into InGameUIScoreBase through OpenView, InitUI and UpdateUI,
 * with separate public refreshes for tiles, crystals and story quests. Scene nodes are held as raw
 * pointers, mostly in pairs for allies and enemies, beside the last tile scores and the strip's
 * current and previous owners. The const accessors expose this live state for reading without
 * letting callers change it.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battleui/InGameUIScoreBase.h"
#include "battleui/RunningBattle.h"
#include "engine/Routine.h"
#include "widgets/ClearQuestInfoItem.h"

namespace engine {
class Animator;
}  // namespace engine

namespace krov {

class ClearQuestDisplayer;
// The fixed underlying type makes this declaration a complete type, so vectors of TeamColor work
// here without its header. It must match the type in the enum's definition.
enum class TeamColor : int;
class StoryBattleData;

// The score of the battles with star tiles: each side's captured tiles as a
// number and a strip, the placements left as crystals, both players' cards,
// and in story battles the clear quests with their progress and banners.
class NormalInGameUIScore : public InGameUIScoreBase {
public:
    // Part numbers mean something only within their own enum: 3 is kTileParent here, but
    // kTileGrid, kAlliesScore and kThirdClearQuestItem in the enums below.
    enum class TopParts : int {
        kTileScoreSet = 1,
        kCrystalScoreParent = 2,
        kTileParent = 3,
        kStoryClearQuestDisplayerPart = 4,
        kAlliesInfoPart = 101,
        kEnemiesInfoPart = 102,
    };
    enum class TileParts : int { kTileGrid = 3 };
    enum class ScoreChildParts : int { kAlliesScore = 3, kEnemiesScore = 4, kAlliesScoreFX = 21, kEnemiesScoreFX = 22 };
    enum class BottomParts : int { kStoryClearQuestPart = 51 };
    // These values are also the keys of _storyClearQuestInfoItemList, so iterating that map goes
    // from the first item to the third.
    enum class StoryClearQuestParts : int {
        kFirstClearQuestItem = 1,
        kSecondClearQuestItem = 2,
        kThirdClearQuestItem = 3
    };

    static constexpr const char* ALLY_TILE_NAME = "loading_ingauge_tile_blue";
    static constexpr const char* ENEMY_TILE_NAME = "loading_ingauge_tile_red";
    static constexpr const char* NONE_TILE_NAME = "loading_ingauge_tile_non";
    static constexpr const char* kAlliesStarState = "Fx_InGame_Top_Ui_Star01";
    static constexpr const char* kEnemiesStarState = "Fx_InGame_Top_Ui_Star02";
    static constexpr float START_DIRECTING_DELAY = 3.0f;
    static constexpr float kRefreshSeconds = 0.5f;
    // Refreshing starts once no more than this much battle time is left.
    static constexpr double kVisibleLeftTimeSecond = 181;
    static constexpr const char* kUpdateScoreRoutine = "UpdateScoreUI";

    // The owner of each strip position: the allies fill it from the left, the enemies from the right.
    static std::vector<TeamColor> TeamScoreStrip(int positions, int allies, int enemies);

    void OpenView() override;
    void TileScoreCheck();
    void UpdateScoreTile();
    void UpdateCrystalScore();
    void UpdateStoryClearQuestInfoUI();
    // The end action is taken by value, so the directing can keep its own copy after the caller's
    // function object is gone.
    void QuestClearDirecting(const std::string& questName, const std::string& info, engine::GameObject* directingTarget,
                             std::function<void()> directingEndAction);
    void SetQuestInfoUIToDirectingAbleFalse();
    void SetQuestInfoUIToDirectingAbleTrue();

    // The container accessors return references to the members, so a caller that needs to compare
    // states across a refresh must take a copy first.
    const std::vector<TeamColor>& teamScoreState() const { return _teamScoreState; }
    const std::map<int, engine::UISprite*>& tileScoreSpriteList() const { return _tileScoreSpriteList; }
    const engine::UILabel* alliesTileScore() const { return _alliesTileScore; }
    const engine::UILabel* enemiesTileScore() const { return _enemiesTileScore; }
    const engine::GameObject* alliesTileFxTrans() const { return _alliesTileFxTrans; }
    const engine::GameObject* crystalScoreParent() const { return _crystals.parent(); }
    const engine::GameObject* tileStateParent() const { return _tileStateParent; }
    const engine::GameObject* storyClearQuestInfoParent() const { return _storyClearQuestInfoParent; }
    const UserInfoPart& alliesInfoPart() const { return _alliesInfoPart; }
    const UserInfoPart& enemiesInfoPart() const { return _enemiesInfoPart; }
    const std::vector<ClearQuestDisplayer*>& clearQuestDisplayerList() const { return _clearQuestDisplayerList; }

protected:
    void InitUI() override;
    void UpdateUI() override;

private:
    engine::Routine UpdateScoreUI();
    engine::Routine EndStartDirectingAfterDelay();
    int StarTileCount() const;
    int FixedTileCount(Protocol::TeamDirection team) const;
    // Shows a side's new tile score; the star effect plays only on a gain from a score above 0.
    static void ShowTileScore(int score, int& prevScore, engine::UILabel* label, engine::GameObject* fx,
                              engine::Animator* animator, const char* state);

    // The class declares no destructor, so nothing here deletes the raw pointers below; they refer
    // to objects owned elsewhere.
    engine::GameObject* _tileStateParent = nullptr;
    engine::GameObject* _tileScoreParent = nullptr;
    std::map<int, engine::UISprite*> _tileScoreSpriteList;
    engine::UILabel* _alliesTileScore = nullptr;
    engine::UILabel* _enemiesTileScore = nullptr;
    engine::GameObject* _alliesTileFxTrans = nullptr;
    engine::GameObject* _enemiesTileFxTrans = nullptr;
    engine::Animator* _alliesTileFX = nullptr;
    engine::Animator* _enemiesTileFX = nullptr;
    CrystalBoard _crystals;
    // Per-instance names that start from the shared constants, so one view can change its tile
    // sprites without affecting another.
    std::string _alliesTileName = ALLY_TILE_NAME;
    std::string _enemiesTileName = ENEMY_TILE_NAME;
    UserInfoPart _alliesInfoPart;
    UserInfoPart _enemiesInfoPart;
    // Starting at 0 means that a side's first captured tiles appear without the star effect.
    int _alliesPrevTile = 0;
    int _enemiesPrevTile = 0;
    std::vector<TeamColor> _prevTeamScoreState;
    std::vector<TeamColor> _teamScoreState;
    engine::GameObject* _clearQuestDisplayerParent = nullptr;
    engine::GameObject* _storyClearQuestInfoParent = nullptr;
    std::vector<ClearQuestDisplayer*> _clearQuestDisplayerList;
    // Items are stored by value, which is why their header is included while ClearQuestDisplayer,
    // held by pointer, is only declared.
    std::map<StoryClearQuestParts, ClearQuestInfoItem> _storyClearQuestInfoItemList;
    bool _isOnTileScore = false;
    bool _isOnStoryQuestInfo = false;
    bool _isOnCrystalScore = false;
    bool _isStoryDataFetched = false;
    std::shared_ptr<StoryBattleData> _subStoryBattleData;
    KeptBattleManager _battleManager;
};

}  // namespace krov
