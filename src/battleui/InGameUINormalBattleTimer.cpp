/*
 * Drives the remaining-time label of a battle from a routine that sleeps between whole seconds of
 * play. The routine waits until little enough time is left, takes hold of the running battle
 * manager, and refreshes the label when the play clock enters a new second. That refresh also
 * picks the one effect due at that second: time attack, red pulse or count-down. The routine ends
 * with the battle result or when the manager is released.
 */
#include "battleui/InGameUINormalBattleTimer.h"

#include <algorithm>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battleui/RunningBattle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleModeType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleRule.h"

namespace krov {

namespace {
constexpr int kPulseSecond = 30;
constexpr int kCountDownSecond = 10;
constexpr engine::Color kPulseColor{1, 0.2f, 0.2f, 1};

engine::UILabel* LabelOf(const std::map<int, engine::GameObject*>& parts, InGameUINormalBattleTimer::Parts part) {
    return PartOf<engine::UILabel>(parts, static_cast<int>(part));
}

void PlayEffectSound(const char* path) { ResourceLoader::PlayEffectSoundFullPath(path, true, 1, 0, 0, 1); }
}  // namespace

void InGameUINormalBattleTimer::OnInitialize() {
    InGameUIBattleTimerBase::OnInitialize();
    if (engine::GameObject* top = anchors().topDirectingParent()) {
        auto parts = TREE::GetChildList<engine::GameObject>(top);
        _timeLabel = LabelOf(parts, Parts::kTimeLabel);
        _countDown = LabelOf(parts, Parts::kCountDown);
    }
    // The count-down label stays hidden until RefreshLeftTime reaches the last seconds, and the
    // whole view until OpenView activates it.
    if (_countDown) _countDown->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

engine::Routine InGameUINormalBattleTimer::UpdateTimer() {
    const auto visible = [] {
        const BattleManagerBase* manager = RunningBattleManager();
        return manager && manager->battleTimer().leftTimeSecond() <= kVisibleLeftTimeSecond;
    };
    if (!visible()) {
        co_await engine::NextFrame();
        co_await engine::WaitUntil(visible);
    }
    KeptBattleManager kept;
    if (!kept.KeepRunning()) co_return;
    BattleManagerBase* manager = kept.get();
    // The frame is woken only when it has something to do: the manager was
    // released, the battle ended, or a whole second of play went by.
    const auto due = [this, &kept, manager] {
        // The kept reference is tested before the manager is read, because manager is a plain
        // pointer copied once at the start and says nothing about a release.
        if (!kept.get()) return true;
        const PlayState state = manager->playState();
        return state == PlayState::GAME_RESULT ||
               (state == PlayState::PLAYING && !_prevTime.Holds(manager->battleTimer().playTimeTicks()));
    };
    while (true) {
        // A manager released mid-battle leaves nothing to show.
        if (!kept.get()) co_return;
        const BattleTimer& timer = manager->battleTimer();
        if (manager->playState() == PlayState::PLAYING && !_prevTime.Holds(timer.playTimeTicks())) {
            // Stores the tick range of the second now shown. At 12.4 s of play it covers 12 s up
            // to one tick before 13 s, so the next refresh comes at 13 s.
            _prevTime = WholeSecondTicks::Of(static_cast<int64_t>(timer.playTimeSecond()));
            RefreshLeftTime(std::max(timer.leftTimeSecond(), 0.0));
        }
        if (manager->playState() == PlayState::GAME_RESULT) {
            if (_countDown) _countDown->gameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
        if (!due()) co_await engine::WaitUntil(due);
    }
}

void InGameUINormalBattleTimer::RefreshLeftTime(double left) {
    // The fraction is cut off: 75.6 s left gives 75 and the label reads 01:15.
    const int seconds = static_cast<int>(left);
    if (_timeLabel) _timeLabel->SetText(TextFormat::Format("{0:00}:{1:00}", {seconds / 60, seconds % 60}));
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    // The branches exclude one another, so a burning time of 30 starts the time attack and no
    // pulse. The first two compare the cut second, the count-down the exact time: at 10.4 s left
    // seconds is 10 but the count-down does not show yet.
    if (rule && seconds == rule->inGameBattleBurningTime()) {
        StartTimeAttack();
    } else if (seconds == kPulseSecond) {
        StartRedPulse();
    } else if (left <= kCountDownSecond) {
        PlayEffectSound(kTimeCountSound);
        if (_countDown) {
            _countDown->gameObject().SetActive(true);
            _countDown->SetText(std::to_string(seconds));
            // Green falls with the time left, from 0.6 at 10 s to 0.1 at 0 s, so the number shifts
            // from orange towards red.
            _countDown->color = engine::Color{1, static_cast<float>(left * 0.05 + 0.1), 0, 1};
        }
    }
}

void InGameUINormalBattleTimer::StartTimeAttack() {
    // Without a stage row the music stays as it is, but the notice sound still plays.
    if (const TableStageData* stage = StageManager::instance().curStageData()) {
        const bool isWorldRaid = StorageBattle::instance().battleMode() == BattleModeType::WorldRaid;
        if (BGMController* bgm = BGMController::instance())
            bgm->SetBGM(isWorldRaid ? stage->raidMapTimeAttackSound() : stage->mapTimeAttackSound(), true, 1, true);
    }
    PlayEffectSound(kTimeNoticeSound);
}

void InGameUINormalBattleTimer::StartRedPulse() {
    if (_timeLabel) {
        engine::TweenColor* pulse = engine::TweenColor::Begin(_timeLabel->gameObject(), 1, kPulseColor);
        pulse->style = engine::UITweener::Style::PingPong;
    }
    engine::TweenScale::Begin(gameObject(), 0.1f, engine::Vec3{1.05f, 1.05f, 1.05f});
}

}  // namespace krov
