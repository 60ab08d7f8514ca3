#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "battleui/InGameUIScoreBase.h"
#include "engine/Routine.h"

namespace engine {
class TweenScale;
}  // namespace engine

namespace krov {

class InGameCampData;

// The score of world raids: the damage dealt to the boss as a counting
// number whose colour rises with its size, the boss's name and state, the
// player's card and the crystals.
class WorldRaidIngameUIScore : public InGameUIScoreBase {
public:
    enum class Parts : int {
        DamageScore = 1,
        DamageScoreIcon = 2,
        CrystalScoreParent = 3,
        AlliesInfoPart = 101,
        BossInfoPart = 102,
    };
    enum class ScoreLevel : int { Lv1 = 0, Lv2 = 1, Lv3 = 2 };
    static constexpr int SCORE_LEVEL2_VALUE = 1000;
    static constexpr int SCORE_LEVEL3_VALUE = 10000;
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr const char* kDamageCountRoutine = "SetDamageScoreUI";
    // The colour-code prefix of the damage number at each level.
    static inline const std::map<ScoreLevel, std::string> SCORE_LEVEL_COLOR_CODE_STR{
        {ScoreLevel::Lv1, "[FFECBD]"}, {ScoreLevel::Lv2, "[FF7400]"}, {ScoreLevel::Lv3, "[FA0002]"}};

    // The boss's name and its normal, groggy or dead state.
    class BossInfoPart {
    public:
        enum class Parts : int { NickNameLabel = 1, Icon = 2 };
        enum class BossIconState : int { kNormal = 1, kGroggy = 2, kDead = 3 };
        static constexpr const char* NORMAL = "raid_boss_icon_normal";
        static constexpr const char* GROGGY = "raid_boss_icon_groggy";

        BossInfoPart() = default;
        explicit BossInfoPart(engine::GameObject* panel);
        void SetData(const UserData* bossData);
        // Changes the sprite only on a change of state.
        void SetBossIconState(BossIconState bossIconState);

        const engine::UISprite* icon() const { return _icon; }
        const engine::UILabel* nickNameLabel() const { return _nickNameLabel; }

    private:
        engine::UILabel* _nickNameLabel = nullptr;
        engine::UISprite* _icon = nullptr;
        BossIconState _bossIconState = BossIconState::kNormal;
    };

    // The count of the damage number from the value on screen to a new
    // total: each frame shows the value with the colour of its level, then
    // moves on by the frame's time; the count lasts 1.25 / 3 s.
    class DamageCount {
    public:
        // target: the accumulated damage in displayed points, rounded.
        DamageCount(int start, uint64_t accumulateDamage);
        // The text of this frame, then the count moves on by deltaTime.
        std::string Frame(float deltaTime);
        bool isDone() const { return _t >= 1; }
        // The text once the count is over.
        std::string Final() const;
        int shownValue() const { return _shown; }

    private:
        int _start;
        int _target;
        int _shown;
        float _t = 0;
        ScoreLevel _level = ScoreLevel::Lv1;
    };

    void OpenView() override;

    const engine::UILabel* damageScoreLabel() const { return _damageScoreLabel; }
    const BossInfoPart& bossInfoPart() const { return _bossInfoPart; }
    const UserInfoPart& alliesInfoPart() const { return _alliesInfoPart; }
    const engine::GameObject* crystalScoreParent() const { return _crystals.parent(); }

protected:
    void InitUI() override;
    void UpdateUI() override;

private:
    engine::Routine UpdateScore();
    engine::Routine SetDamageScoreUI();

    engine::UILabel* _damageScoreLabel = nullptr;
    engine::TweenScale* _damageScoreTween = nullptr;
    UserInfoPart _alliesInfoPart;
    BossInfoPart _bossInfoPart;
    // Shared with the manager, so that the camp the board took outlives any manager that drops it.
    std::shared_ptr<const InGameCampData> _ingameBossData;
    bool _isBossDataSetting = false;
    uint64_t _damageScoreValue = 0;
    int _damageScoreDictingValue = 0;
    CrystalBoard _crystals;
    bool _isOnCrystalScore = false;
};

}  // namespace krov
