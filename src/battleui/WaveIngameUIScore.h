/*
 * Declares the live wave score view and the row component it fills for its damage ranking. The
 * view runs in two steps: InitUI gathers the widgets, then OpenView settles the display mode and
 * starts a routine that polls the battle. The polled totals go through small static helpers that
 * turn two scores into a state, a color and a prefix, and then into a score block. Widgets and
 * rows are plain pointers that the view does not own, while cards and user data are shared.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battleui/InGameUIScoreBase.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace krov {

class CardData;
class WaveMultiBattleManager;

// One row of the wave battle's damage ranking: the card, its team and its score.
class InGameDamageStatisticItem : public engine::Component {
public:
    // These numbers are how OnInitialize finds the widgets among the row's children, so they have
    // to match the numbering in the UI tree.
    enum class Parts : int { CardFrame = 1, Illust = 2, UnitTypeIcon = 3, Level = 4, TeamType = 5, Damage = 10 };
    static constexpr const char* TYPE_ICON_NAME_PREFIX = "hp_lv_icon_";
    static constexpr const char* ALLIES_TYPE_ICON_NAME_SUFFIX = "blue";
    static constexpr const char* ENEMY_TYPE_ICON_NAME_SUFFIX = "red";

    // Does its work on the first call only; SetUI calls it as well, so calling it beforehand is
    // optional.
    void Initialize();
    // A null card changes nothing.
    void SetData(const std::shared_ptr<CardData>& cardData, uint64_t damage, bool isEnemy);
    // Redraws from the stored card, damage and side. Without a stored card the row is hidden.
    void SetUI();

    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    const engine::UISprite* cardFrame() const { return _cardFrame; }
    const engine::UISprite* teamTypeIcon() const { return _teamTypeIcon; }
    const engine::UILabel* damageLabel() const { return _damageLabel; }
    const engine::UILabel* levelLabel() const { return _levelLabel; }

private:
    void OnInitialize();

    engine::UISprite* _cardFrame = nullptr;
    engine::UITexture* _cardIllustImage = nullptr;
    engine::UISprite* _unitTypeIcon = nullptr;
    engine::UILabel* _levelLabel = nullptr;
    engine::UISprite* _teamTypeIcon = nullptr;
    engine::UILabel* _damageLabel = nullptr;
    std::shared_ptr<CardData> _cardData;
    uint64_t _damage = 0;
    bool _isEnemy = false;
    // Compares table number and level with the card shown before; true for the first card a row
    // receives.
    bool _isCardDataChanged = false;
    bool _isInitialized = false;
};

// The score of wave battles: the team's wave score with its lead or gap,
// the crystals, both players' cards, and a damage ranking panel; in replays
// both teams' scores and no ranking.
class WaveIngameUIScore : public InGameUIScoreBase {
public:
    enum class Parts : int { kAlliesInfoPart = 101, kEnemiesInfoPart = 102 };
    // Looked up in the same top list as Parts, so the values of the two enums must not overlap.
    enum class TopParts : int { kCrystalScoreParent = 3 };
    enum class CrystalParts : int { kAlliesScore = 1, kEnemiesScore = 2 };
    enum class BottomParts : int { kWaveScoreInfoParent = 1, kDamageStatisticsParent = 201 };
    enum class DamageStatisticsParts : int { kOpenUIButton = 1, kStatisticsUI = 2 };
    enum class DamageStatisticsUIParts : int { kCloseButton = 10 };
    enum class WaveScoreInfoParts : int { kAllyInfoParts = 1, kEnemyInfoParts = 2 };
    // Shared by both teams: ReadBlock uses the same numbers under the ally and the enemy parent.
    enum class WaveScoreParts : int { kScoreLabel = 1, kScoreWinObj = 2, kScoreLoseObj = 3, kIntervalScoreLabel = 4 };
    enum class ScoreState : int { kSame = 0, kGreater = 1, kLesser = 2 };
    // The pause before each refresh, so a score change can take about half a second to appear.
    static constexpr float kRefreshSeconds = 0.5f;

    static engine::Color GetColorByScoreState(ScoreState scoreState);
    static std::string GetIntervalScorePrefixByScoreState(ScoreState scoreState);
    static ScoreState StateOf(uint64_t score, uint64_t other);

    // One scoring card of the damage ranking.
    struct DamageRank {
        // Holds a copy of the damage and a share in the card, so a ranking stays valid after the
        // maps it was built from are gone.
        uint64_t damage;
        std::shared_ptr<CardData> card;
        bool isEnemy;
    };
    // Both decks' scoring cards, highest damage first; equal damages keep
    // their order: allies before enemies, deck order within a side.
    static std::vector<DamageRank> DamageRanking(const std::vector<std::shared_ptr<CardData>>& alliesDeck,
                                                 const std::map<uint64_t, uint64_t>& alliesDamage,
                                                 const std::vector<std::shared_ptr<CardData>>& enemiesDeck,
                                                 const std::map<uint64_t, uint64_t>& enemiesDamage);

    void OpenView() override;
    void ChangeDamageStatisticsUIState();
    bool isDamageStatisticsUIActive() const;
    // The caller must pass a state and a gap that belong together: the state picks color, prefix
    // and marks, the gap only the number.
    void UpdateUserInfoPart(bool isEnemies, ScoreState scoreState, uint64_t score, int64_t intervalScore);
    void UpdateDamageStatisticsUI(const WaveMultiBattleManager& waveMultiBattleManager);

    // The labels and marks of one team's score block.
    struct WaveScoreBlock {
        // Null members stand for parts that were not found. The parent is kept so that OpenView
        // can show or hide the whole enemy block.
        engine::GameObject* parent = nullptr;
        engine::UILabel* scoreLabel = nullptr;
        engine::GameObject* winObj = nullptr;
        engine::GameObject* loseObj = nullptr;
        engine::UILabel* intervalLabel = nullptr;
    };
    const WaveScoreBlock& alliesBlock() const { return _allies; }
    const WaveScoreBlock& enemiesBlock() const { return _enemies; }
    const std::vector<InGameDamageStatisticItem*>& damageStatisticsItemList() const {
        return _damageStatisticsItemList;
    }
    const engine::GameObject* damageStatisticsParent() const { return _damageStatisticsParent; }
    const engine::GameObject* crystalScoreParent() const { return _crystals.parent(); }

protected:
    void InitUI() override;
    void UpdateUI() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateScore();
    void UpdateNormalUI();
    void UpdateReplayUI();
    void UpdateCrystals();
    static WaveScoreBlock ReadBlock(engine::GameObject* parent);

    UserInfoPart _alliesInfoPart;
    UserInfoPart _enemiesInfoPart;
    engine::GameObject* _damageStatisticsParent = nullptr;
    engine::UIButton* _openStatisticsButton = nullptr;
    engine::GameObject* _damageStatisticsUIParent = nullptr;
    std::vector<InGameDamageStatisticItem*> _damageStatisticsItemList;
    engine::UIButton* _closeStatisticsButton = nullptr;
    WaveScoreBlock _allies;
    WaveScoreBlock _enemies;
    // Reassigned at each normal refresh and used right after; it may be out of date in between and
    // is not set in replays.
    WaveMultiBattleManager* _waveMultiBattleManager = nullptr;
    Protocol::TeamDirection _alliesTeam{};
    Protocol::TeamDirection _enemiesTeam{};
    CrystalBoard _crystals;
    std::shared_ptr<UserData> _alliesUserData;
    std::shared_ptr<UserData> _enemiesUserData;
    // Decided in OpenView from the play mode; it selects the update path and shuts off the
    // ranking.
    bool _isUpdateReplayType = false;
    bool _isOnCrystalScore = false;
    // Stays set after the first opening, so hiding and showing the view resumes the refresh.
    bool _hasUpdateRoutine = false;
};

}  // namespace krov
