#pragma once

#include <map>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The score tally of a finished battle, side by side: each team's camp,
// guardians and win mark, the tile strip and the tile scores. No result view
// uses it; it builds the allied team only and its state change does nothing.
class GameResultScoreCalculating final : public engine::Component {
public:
    enum class ScoreState : int { kCheckCastle = 1, kCheckGuardian = 2, kChecktTile = 3, kResult = 4 };
    enum class ScoreTeams : int { allies = 1, enemies = 2 };
    enum class Parts : int { kAllies = 1, kEnemies = 2, kTileState = 3, kTileScore = 4 };

    // One team's camp, its two guardians and its win mark.
    class ScoreOfTeam {
    public:
        enum class Parts : int { kCastle = 1, kGuardian01 = 2, kGuardian02 = 3, kWinLabel = 10 };

        explicit ScoreOfTeam(const engine::GameObject* parentObj);
        void UpdateState(ScoreState state);
        // Never set: the tally keeps no object of its own per team.
        engine::GameObject* gameObject() const { return _gameObject; }

    private:
        engine::GameObject* _gameObject = nullptr;
        engine::GameObject* _castleObject = nullptr;
        std::vector<engine::GameObject*> _guadianObject;
        engine::GameObject* _winLabel = nullptr;
    };

    void Initialize();
    void ChangeState() {}

    const std::map<ScoreTeams, ScoreOfTeam>& teamList() const { return _teamList; }
    // Both start empty and nothing fills them.
    const std::vector<engine::UISprite*>& tileStateList() const { return _tileStateList; }
    const std::map<ScoreTeams, engine::UILabel*>& tileScore() const { return _tileScore; }

private:
    std::map<ScoreTeams, ScoreOfTeam> _teamList;
    std::vector<engine::UISprite*> _tileStateList;
    std::map<ScoreTeams, engine::UILabel*> _tileScore;
};

}  // namespace krov
