/*
 * Declares a result view that finds its widgets by number and plays its figures back from stored
 * members.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "battleui/InGameBattleResultBase.h"
#include "engine/Routine.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

enum class GameResult : int;

class UserData;
class WaveResultDamageStatisticsPage;

// The result of a world raid: this battle's damage score counted into the
// player's raid total, the raid points gained, and the damage page.
class WorldRaidInGameUIBattleResult : public InGameBattleResultBase {
public:
    // The keys OnInitialize uses to find the parts, so a number here has to match the one in the
    // layout.
    enum class Parts : int {
        ResultObject = 101,
        WorldRaidPoint = 102,
        DamageScore = 103,
        TotalScore = 104,
        kAdditionalPageParent = 121,
        DamageStatisticsButton = 200,
    };
    // Counted among the children of kAdditionalPageParent, independently of the numbers in Parts.
    enum class AdditionalPage : int { kDamageStatisticsPage = 2 };

    // Starts the sequence at once, so OnInitialize must have bound the parts before.
    // totalBattleScore is expected to include curBattleScore, because the count begins at their
    // difference.
    void SetBattleResult(GameResult resultType, std::shared_ptr<UserData> myUserData, uint64_t curBattleScore,
                         std::map<uint64_t, uint64_t> scoreByUnitNoDictionary, int totalBattleScore,
                         int gainWorldRaidPoint, int raidBossCardTableNo);
    void SetDamageStatisticsPart();
    void DamageStatisticsButtonClick();
    void OnAdditionalPageOpen();
    void OnAdditionalPageExitClick();

    WaveResultDamageStatisticsPage* damageStatisticsPage() const { return _damageStatisticsPage; }
    engine::UIButton* damageStatisticsButton() const { return _damageStatisticsButton; }
    int raidBossCardTableNo() const { return _raidBossCardTableNo; }

protected:
    void OnInitialize() override;

private:
    engine::Routine DirectingResultView();

    // Plain pointers to layout parts, set in OnInitialize and not deleted by this class.
    engine::GameObject* _resultObject = nullptr;
    engine::UILabel* _worldRaidPoint = nullptr;
    engine::UILabel* _damageScore = nullptr;
    engine::UILabel* _totalScore = nullptr;
    engine::GameObject* _additionalPageParent = nullptr;
    WaveResultDamageStatisticsPage* _damageStatisticsPage = nullptr;
    engine::UIButton* _damageStatisticsButton = nullptr;
    std::shared_ptr<UserData> _myUserData;
    // Held in 64 bits while the raid total below is an int, which is why the count-up does its
    // arithmetic with explicit 32-bit casts.
    uint64_t _curBattleScore = 0;
    std::map<uint64_t, uint64_t> _scoreByUnitNoDictionary;
    int _totalBattleScore = 0;
    int _gainWorldRaidPoint = 0;
    int _raidBossCardTableNo = 0;
};

}  // namespace krov
