/*
 * Gathers the numbered score objects of a team and hides groups of them according to the tally's
 * state. Initialize fills the team map, and UpdateState then works on one team's entry.
 */
#include "battleui/GameResultScoreCalculating.h"

#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

namespace krov {

// Parts that aren't found are kept as null, so the guardian list holds two entries in guardian
// order and users must test each one.
GameResultScoreCalculating::ScoreOfTeam::ScoreOfTeam(const engine::GameObject* parentObj) {
    const auto parts = TREE::GetChildList<engine::GameObject>(parentObj);
    _castleObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kCastle));
    for (Parts guardian : {Parts::kGuardian01, Parts::kGuardian02})
        _guadianObject.push_back(PartOf<engine::GameObject>(parts, static_cast<int>(guardian)));
    _winLabel = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kWinLabel));
}

// Only hides objects: the win mark for kResult, the castle and guardians for kCheckCastle. The
// other states change nothing.
void GameResultScoreCalculating::ScoreOfTeam::UpdateState(ScoreState state) {
    switch (state) {
        case ScoreState::kResult:
            if (_winLabel) _winLabel->SetActive(false);
            break;
        case ScoreState::kCheckCastle:
            if (_castleObject) _castleObject->SetActive(false);
            for (engine::GameObject* guardian : _guadianObject)
                if (guardian) guardian->SetActive(false);
            break;
        default:
            break;
    }
}

// The team's enum value doubles as its part number, as allies and kAllies are both 1. A repeated
// call replaces the entry with freshly found parts.
void GameResultScoreCalculating::Initialize() {
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // The team loop stops before the enemies: only the allies are tallied.
    for (int team = static_cast<int>(ScoreTeams::allies); team < static_cast<int>(ScoreTeams::enemies); ++team)
        _teamList.insert_or_assign(static_cast<ScoreTeams>(team),
                                   ScoreOfTeam(PartOf<engine::GameObject>(parts, team)));
}

}  // namespace krov
