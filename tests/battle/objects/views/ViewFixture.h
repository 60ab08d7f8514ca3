#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/UpperStub.h"
#include "battle/BattleFixture.h"
#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGameRangeSpellData.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/TestFieldObject.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/Input.h"
#include "framework/DateTime.h"
#include "framework/EffectAudioController.h"
#include "framework/UpperServices.h"
#include "framework/enums/BattleModeType.h"
#include "state/StorageBattle.h"
#include "support/ShippedData.h"
#include "tables/battle/UnitTables.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"

namespace testsupport {

// A hit-point model on a line, with the unit row of the sample data.
class LinedFieldObject : public TestFieldObject {
public:
    LinedFieldObject(uint64_t seq, krov::UnitSummonType type, Protocol::TeamDirection team, krov::LineType line,
                     int unitTableNo = 0)
        : TestFieldObject(seq, type, team) {
        _curLine = line;
        if (unitTableNo > 0) _tableUnitData = krov::TableUnit::GetDataShared(unitTableNo);
    }
    void MoveTo(int positionX) { PlaceAt(positionX); }
    void MoveToLine(krov::LineType line) { PlaceAt(line, _curPositionX); }
    // Aims an attack as the model does before it reports it.
    void Aim(const krov::FieldUnitList& field, uint64_t targetSeq, float flightSeconds, float attackSpeedRate = 1) {
        _fieldUnitList = &field;
        _attackFirstTargetUnitSeq = _specialFirstTargetUnitSeq = targetSeq;
        _attackDamageTriggerTimeTicks = _specialAttackDamageTriggerTimeTicks =
            static_cast<int64_t>(flightSeconds * 10'000'000);
        _attackSpeedRate = attackSpeedRate;
    }
    void HitBy(uint64_t attackerSeq) { _lastAttackerSeq = attackerSeq; }
    void SetSpeedRate(float speedRate) { _speedRate = speedRate; }
    void SetSummonType(krov::UnitSummonType type) { _summonType = type; }
    void Carry(krov::UnitStatusEffectType type, const krov::StatusEffect& effect) { _statusEffectList[type] = effect; }
    void Lose(krov::UnitStatusEffectType type) { _statusEffectList.erase(type); }
};

// A model whose hit points, shield and facing a test sets by hand.
class StandingModel : public LinedFieldObject {
public:
    StandingModel(uint64_t seq, krov::UnitSummonType type)
        : LinedFieldObject(seq, type, Protocol::TeamDirection::TEAM_LEFT, krov::LineType::Middle, 1) {
        _adjustingValue = 10000;  // its most hit points, without a stat row
    }
    void SetHP(int hp) { _curHP = _afterHP = hp; }
    void Hit(int delta) { AdjustCurrentHP(delta); }
    void Face(krov::UnitDirection direction) { SetFacing(direction); }
};

// A sound request the effect audio took: its pitch and its delay.
struct HeardSound {
    float pitch;
    float delaySeconds;
};

// The requests for the clip since the last look; the effect audio is then silenced.
inline std::vector<HeardSound> TakeHeard(const std::string& clip) {
    std::vector<HeardSound> heard;
    const int64_t now = krov::DateTime::UtcNow().ticks;
    for (const auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList()) {
        if (!slot->audioSource()->clip() || slot->audioClipName().find(clip) == std::string::npos) continue;
        heard.push_back({slot->audioSource()->pitch(),
                         static_cast<float>(slot->playStartTimeTick() - now) / krov::DateTime::kTicksPerSecond});
    }
    krov::EffectAudioController::instance()->StopAllEffectAudio();
    return heard;
}

// The bar's own bookkeeping, without drawing.
class PlainBar : public krov::InGameUIProgressBase {
public:
    void ActiveHpProgress() override {}
};

// An area spell model placed by hand.
class TestSpellObject : public krov::InGameRangeSpellData {
public:
    TestSpellObject(uint64_t seq, Protocol::TeamDirection team) {
        _objSeqNo = seq;
        _summonType = krov::UnitSummonType::Spell;
        _teamDirection = _originTeamDirection = team;
        _curLine = krov::LineType::Middle;
        // Every spell the battle makes has its unit row (58: the sample fireball).
        _tableUnitData = krov::TableUnit::GetDataShared(58);
        SetStateFunctionList();
    }
    void MoveTo(int positionX) { PlaceAt(positionX); }
};

// Views on the sample battle, with the effect-sound option at a set volume.
class ViewFixture : public BattleFixture {
protected:
    static constexpr int kTopLayer = 9;

    void SetUp() override {
        BattleFixture::SetUp();
        krov::FieldSummonObjManager::instance()->DestroyAllSummonObj();
        testsupport::UpperStub::Get().effectSoundSetting = [this] { return effectVolume; };
        engine::Engine::Current().layers().Define(kTopLayer, "LineTop");
        for (krov::LineType line : {krov::LineType::Top, krov::LineType::Middle, krov::LineType::Bottom}) {
            engine::GameObject* parent = engine::GameObject::Create("line");
            if (line == krov::LineType::Top) parent->SetLayer(kTopLayer);
            lines[line] = parent;
        }
    }
    void TearDown() override {
        if (hearsEffectSounds) krov::StorageBattle::instance().SetBattleModeAndRule(krov::BattleModeType::Ladder, 1);
        krov::FieldSummonObjManager::instance()->DestroyAllSummonObj();
        BattleFixture::TearDown();
    }

    // The shipped effect sounds at full volume; a test may then change the
    // battle mode, which goes back to Ladder at its end.
    void HearShippedEffectSounds() {
        testsupport::CopyShippedData(dataDir(), "effectsound");
        krov::EffectAudioController::instance()->SetEffectAudioVolume(1);
        hearsEffectSounds = true;
    }

    // An object view as the templates build it: the animator with its
    // display child, optionally the hit anchor under "FX_Root".
    template <class View>
    View* MakeObjView(bool withHitAnchor = false) {
        engine::GameObject* root = engine::GameObject::Create("view");
        engine::GameObject* animatorObject = engine::GameObject::Create("Animator");
        animatorObject->SetParent(root);
        animator = animatorObject->AddComponent<engine::Animator>();
        display = engine::GameObject::Create("Transform_obj");
        display->SetParent(animatorObject);
        if (withHitAnchor) {
            engine::GameObject* fxRoot = engine::GameObject::Create("FX_Root");
            fxRoot->SetParent(animatorObject);
            engine::GameObject::Create("FX_Hit")->SetParent(fxRoot);
        }
        auto* view = root->AddComponent<View>();
        view->SetLineParentList(lines);
        return view;
    }

    engine::Animator* animator = nullptr;
    engine::GameObject* display = nullptr;
    float effectVolume = 0.4f;
    bool hearsEffectSounds = false;
    krov::KrovSummonControllerBase::LineParentList lines;
};

}  // namespace testsupport
