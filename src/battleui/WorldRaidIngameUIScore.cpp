/*
 * Counts the raid damage up on screen during the battle and keeps the boss icon and the crystal
 * board current. OpenView starts UpdateScore, which waits for a running battle manager and then
 * for the raid's boss data, and afterwards calls UpdateUI at a fixed interval. When UpdateUI sees
 * that the accumulated damage has grown, it restarts a named routine that steps a DamageCount and
 * stores the value reached, so the next count continues from there. InitUI has to run first, as it
 * binds the parts.
 */
#include "battleui/WorldRaidIngameUIScore.h"

#include <algorithm>
#include <cmath>

#include "battle/field/WorldRaidBattleManager.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battleui/BattleViewSupport.h"
#include "battleui/ResultViewParts.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

// --- BossInfoPart ---

WorldRaidIngameUIScore::BossInfoPart::BossInfoPart(engine::GameObject* panel) {
    if (!panel) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(panel);
    _nickNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::NickNameLabel));
    _icon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::Icon));
    // Has to agree with the initial _bossIconState: SetBossIconState returns early for an
    // unchanged state, so a first kNormal would not set the sprite.
    if (_icon) _icon->spriteName = NORMAL;
}

void WorldRaidIngameUIScore::BossInfoPart::SetData(const UserData* bossData) {
    if (bossData) result_view::SetText(_nickNameLabel, bossData->nickName());
}

void WorldRaidIngameUIScore::BossInfoPart::SetBossIconState(BossIconState bossIconState) {
    if (bossIconState == _bossIconState) return;
    _bossIconState = bossIconState;
    // Groggy and dead share one sprite, so going from one to the other changes the stored state
    // but not the picture.
    if (_icon) _icon->spriteName = bossIconState == BossIconState::kNormal ? NORMAL : GROGGY;
}

// --- WorldRaidIngameUIScore ---

void WorldRaidIngameUIScore::InitUI() {
    InGameUIScoreBase::InitUI();
    const auto top = TopDirectingParts();
    _damageScoreLabel = PartOf<engine::UILabel>(top, static_cast<int>(Parts::DamageScore));
    result_view::SetText(_damageScoreLabel, "0");
    _damageScoreTween = PartOf<engine::TweenScale>(top, static_cast<int>(Parts::DamageScoreIcon));
    _alliesInfoPart = UserInfoPart(PartOf<engine::GameObject>(top, static_cast<int>(Parts::AlliesInfoPart)));
    if (auto allies = battle_view::FirstAlly()) _alliesInfoPart.SetData(*allies, BattleModeType::WorldRaid);
    _bossInfoPart = BossInfoPart(PartOf<engine::GameObject>(top, static_cast<int>(Parts::BossInfoPart)));
    // With no enemy yet the pointer is null, and SetData then leaves the name label as it is.
    _bossInfoPart.SetData(battle_view::FirstEnemy().get());
    _crystals = CrystalBoard(PartOf<engine::GameObject>(top, static_cast<int>(Parts::CrystalScoreParent)),
                             static_cast<int>(CrystalBoard::ScoreChildParts::kAlliesScore),
                             static_cast<int>(CrystalBoard::ScoreChildParts::kEnemiesScore));
    gameObject().SetActive(false);
}

void WorldRaidIngameUIScore::OpenView() {
    gameObject().SetActive(true);
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // Without a battle rule the crystal board stays hidden, and the same flag keeps UpdateUI from
    // updating it.
    _isOnCrystalScore = rule && rule->crystalBoard() >= 1;
    battle_view::SetShown(_crystals.parent(), _isOnCrystalScore);
    StartRoutine(UpdateScore());
}

engine::Routine WorldRaidIngameUIScore::UpdateScore() {
    while (!battle_view::RunningBattleManager()) co_await engine::NextFrame();
    while (true) {
        // Fetched anew on each pass; a manager of another type gives null from the cast, and the
        // wait goes on.
        auto* raid = dynamic_cast<WorldRaidBattleManager*>(battle_view::RunningBattleManager());
        const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
        const double battleTime = rule ? rule->inGameBattleTime() : 0;
        // The timer must have come down to the rule's battle time: with a rule of 180 s, 183 s
        // left keeps waiting and 180 s goes on.
        if (raid && raid->curBattleRaidBossData() && raid->battleTimer().leftTimeSecond() <= battleTime) {
            _ingameBossData = raid->curBattleRaidBossData();
            // UpdateUI dereferences _ingameBossData on the strength of this flag alone, so the
            // flag is set only after the pointer.
            _isBossDataSetting = true;
            break;
        }
        co_await engine::NextFrame();
    }
    while (true) {
        // A plain wait: the shared wait objects read the device clock at every ask.
        co_await engine::WaitSeconds(kRefreshSeconds);
        UpdateUI();
    }
}

void WorldRaidIngameUIScore::UpdateUI() {
    const BattleManagerBase* manager = battle_view::RunningBattleManager();
    if (!manager) return;
    if (_isOnCrystalScore) {
        const StorageBattle& storage = StorageBattle::instance();
        _crystals.Update(*manager, storage.alliesTeamDirection(), storage.enemiesTeamDirection());
    }
    if (!_isBossDataSetting) return;
    if (_ingameBossData->accumulateDamage() > _damageScoreValue) {
        _damageScoreValue = _ingameBossData->accumulateDamage();
        // The running count is stopped first, so that two routines never write the same label in
        // turn.
        StopRoutine(kDamageCountRoutine);
        StartRoutine(SetDamageScoreUI(), kDamageCountRoutine);
    }
    using BossIconState = BossInfoPart::BossIconState;
    // Groggy is tested before health, so a boss with groggy time left and no health still counts
    // as groggy.
    const BossIconState state = _ingameBossData->groggyTimeTicks() >= 1 ? BossIconState::kGroggy
                                : _ingameBossData->curHP() < 1          ? BossIconState::kDead
                                                                        : BossIconState::kNormal;
    _bossInfoPart.SetBossIconState(state);
}

// Damage is divided by 100, and adding 0.5 before the cut to int rounds to nearest: 12340 gives
// 123.4 and shows 123, 12360 gives 123.6 and shows 124.
WorldRaidIngameUIScore::DamageCount::DamageCount(int start, uint64_t accumulateDamage)
    : _start(start), _target(static_cast<int>(static_cast<float>(accumulateDamage) * 0.01f + 0.5f)), _shown(start) {}

std::string WorldRaidIngameUIScore::DamageCount::Frame(float deltaTime) {
    // At 999 and below the level stays where it was.
    if (_shown > 999) _level = _shown < SCORE_LEVEL3_VALUE ? ScoreLevel::Lv2 : ScoreLevel::Lv3;
    std::string text = SCORE_LEVEL_COLOR_CODE_STR.at(_level) + Util::GetPriceStringFromValue(_shown);
    // Frame time times 3, then over 1.25, in single precision: a product by
    // the rounded 2.4 is another float at some frame rates (24 a second).
    _t = std::min(1.0f, _t + deltaTime * 3.0f / 1.25f);
    // Rounded up, so a rising count moves on its first step: from 100 to 110 at t = 0.04 it gives
    // 100.4 and shows 101.
    _shown = static_cast<int>(std::ceil(static_cast<float>(_start) + static_cast<float>(_target - _start) * _t));
    return text;
}

std::string WorldRaidIngameUIScore::DamageCount::Final() const {
    return SCORE_LEVEL_COLOR_CODE_STR.at(_level) + Util::GetPriceStringFromValue(_target);
}

engine::Routine WorldRaidIngameUIScore::SetDamageScoreUI() {
    if (_damageScoreTween) {
        // Rewinding first makes the icon's scale effect start over even if the previous one is
        // still playing.
        _damageScoreTween->ResetToBeginning();
        _damageScoreTween->PlayForward();
    }
    DamageCount count(_damageScoreDictingValue, _damageScoreValue);
    while (!count.isDone()) {
        result_view::SetText(_damageScoreLabel, count.Frame(engine::Engine::Current().deltaTime()));
        // Stored on each frame because this routine can be stopped at any wait: a count halted at
        // 80 on its way to 100 resumes from 80 when the target becomes 150.
        _damageScoreDictingValue = count.shownValue();
        co_await engine::NextFrame();
    }
    // Frame returns its text before advancing, so the end value still has to be written here.
    result_view::SetText(_damageScoreLabel, count.Final());
}

}  // namespace krov
