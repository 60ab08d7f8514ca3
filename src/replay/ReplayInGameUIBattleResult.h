#pragma once

#include <cstdint>
#include <memory>

#include "battleui/InGameBattleResultBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class KingdomMarkItem;
class TrophyUIComponent;
class UserData;
class WaveResultDamageStatisticsPage;
enum class BattleModeType : int;
enum class GameResult : int;

// The result of a replay: both players with the recorded outcome, their
// levels, trophies (or wave scores) and kingdoms, and the choice to watch
// the same replay again or to go home.
class ReplayInGameUIBattleResult : public InGameBattleResultBase {
public:
    enum class Parts : int {
        AlliesTrans = 101,
        EnemiesTrans = 102,
        ReplayBtn = 103,
        DrawObj = 104,
        kDamageStatisticsPageBtn = 105,
        kAdditionalPageParent = 121,
    };
    enum class ResultParts : int { InfoTrans = 1 };
    enum class ResultInfoParts : int {
        WinIcon = 1,
        LoseIcon = 2,
        UserLv = 3,
        UserNick = 4,
        TrophyUIComponent = 5,
        KingdomMark = 7,
        KingdomName = 8,
    };
    enum class AdditionalPage : int { kDamageStatisticsPage = 2 };
    // The label of a player without a kingdom.
    static constexpr int kNoKingdomUIString = 102;

    // One player's half of the view: the fields of that side, which the
    // steps both sides share work on.
    struct Side {
        engine::GameObject*& winIcon;
        engine::GameObject*& loseIcon;
        engine::UILabel*& userLv;
        engine::UILabel*& userNick;
        TrophyUIComponent*& trophy;
        KingdomMarkItem*& kingdomMark;
        engine::UILabel*& kingdomName;
    };

    void SetResultView(BattleModeType battleMode, GameResult result, const std::shared_ptr<UserData>& allies,
                       const std::shared_ptr<UserData>& enemies, uint64_t alliesScore, uint64_t enemiesScore);
    // Watches the same replay again from its start.
    void ReplayBtnClick();
    void OpenDamageStatisticsPage();
    // Clears the replay's selection, then goes home as every result does.
    void HomeClick() override;
    void OnAdditionalPageOpen();
    void OnAdditionalPageExitClick();

    Side allies();
    Side enemies();
    engine::UIButton* replayBtn() const { return _replayBtn; }
    const engine::GameObject* drawObj() const { return _drawObj; }
    engine::UIButton* damageStatisticsPageBtn() const { return _damageStatisticsPageBtn; }
    const engine::GameObject* additionalPageParent() const { return _additionalPageParent; }
    WaveResultDamageStatisticsPage* damageStatisticsPage() const { return _damageStatisticsPage; }

protected:
    void OnInitialize() override;

private:
    void BindSide(Side side, Parts part);
    static void FillUser(Side side, const std::shared_ptr<UserData>& user, bool isLeague);
    static void FillKingdom(Side side, const std::shared_ptr<UserData>& user);
    void ShowButtons(bool shown);

    engine::GameObject* _alliesWinIcon = nullptr;
    engine::GameObject* _enemiesWinIcon = nullptr;
    engine::GameObject* _alliesLoseIcon = nullptr;
    engine::GameObject* _enemiesLoseIcon = nullptr;
    engine::UILabel* _alliesUserLv = nullptr;
    engine::UILabel* _enemiesUserLv = nullptr;
    engine::UILabel* _alliesUserNick = nullptr;
    engine::UILabel* _enemiesUserNick = nullptr;
    TrophyUIComponent* _alliesTrophyUIComponent = nullptr;
    TrophyUIComponent* _enemiesTrophyUIComponent = nullptr;
    KingdomMarkItem* _alliesKingdomMark = nullptr;
    KingdomMarkItem* _enemiesKingdomMark = nullptr;
    engine::UILabel* _alliesKingdomName = nullptr;
    engine::UILabel* _enemiesKingdomName = nullptr;
    engine::UIButton* _replayBtn = nullptr;
    engine::GameObject* _drawObj = nullptr;
    engine::UIButton* _damageStatisticsPageBtn = nullptr;
    engine::GameObject* _additionalPageParent = nullptr;
    WaveResultDamageStatisticsPage* _damageStatisticsPage = nullptr;
};

}  // namespace krov
