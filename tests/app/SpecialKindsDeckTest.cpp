// The shipped decks of the kinds with special states (data/decks/
// CountedSpecials.txt and PickedSpecials.txt) in training battles as krov
// plays them, watched frame by frame on the field: with their own rows every
// such kind of the player reaches its special state in some battle, and the
// hexers charm the enemy units they pick, and the self-centred splash strikes
// several enemies with one hit. The towers' and spells' decks
// (Towers.txt, Spells.txt) place their towers and cast their spells, the
// ogre of the beam deck (Beams.txt) fires its laser, and two units of the
// fusion deck (Fusions.txt) fuse into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/objects/InGameFusionUnitData.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "battle/units/PickedTargetsAndDash.h"
#include "framework/Debug.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "framework/enums/UnitSummonType.h"
#include "support/SourcePaths.h"
#include "tables/battle/CardTables.h"
#include "widgets/effects/ParticleTargetPosGraphs.h"

namespace {

using namespace krov;

bool IsSpecialState(UnitState state) {
    return state == UnitState::SpecialIdle || state == UnitState::SpecialAttack || state == UnitState::SpecialMove;
}

class SpecialKindsDeckTest : public testsupport::HeadlessBattleFixture {
protected:
    SpecialKindsDeckTest() : HeadlessBattleFixture("krov-special-kinds") {}

    // The card numbers whose objects were seen in a special state, and those seen on the field at all.
    struct Seen {
        std::set<int> special, present;
    };

    // `watch`, when given, sees the field after every frame.
    Seen Play(const std::string& deckName, uint64_t seed,
              const std::function<void(const FieldUnitList&)>& watch = {}) {
        Seen seen;
        const auto nextFrame = [&] {
            if (const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current())) {
                if (watch) watch(manager->fieldUnitList());
                for (const auto& [seq, object] : manager->fieldUnitList()) {
                    if (!object->tableCardData()) continue;
                    const int card = object->tableCardData()->no();
                    seen.present.insert(card);
                    if (IsSpecialState(object->state())) seen.special.insert(card);
                }
            }
            clock->Advance(1.0 / engine->targetFrameRate());
            return 0;
        };
        std::ostringstream out, err;
        const std::string deck = std::string(KROV_SOURCE_DATA_DIR) + "/decks/" + deckName;
        EXPECT_EQ(RunBattle(*engine, nextFrame, {"training", seed, deck, ""}, out, err), 0) << err.str();
        return seen;
    }
};

// Counting blows, the ally shield, the capped and the structure-only blows,
// the self-heal and the fusion splash; the picked hexes, the dash, the
// channel's wind-up and the shield bolt.
// The boomerang thrower's missiles (card 249) fly on the field.
TEST_F(SpecialKindsDeckTest, EveryKindOfTheDecksReachesItsSpecialState) {
    struct Deck {
        std::string file;
        std::set<int> special, present;
    };
    const Deck decks[] = {
        {"CountedSpecials.txt", {213, 234, 220, 214, 245, 239, 216, 238}, {}},
        {"PickedSpecials.txt", {247, 228, 232, 233, 241}, {249}},
    };
    for (const Deck& deck : decks) {
        SCOPED_TRACE(deck.file);
        Seen all;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            Seen seen = Play(deck.file, seed);
            all.special.merge(seen.special);
            all.present.merge(seen.present);
        }
        for (const int card : deck.special) EXPECT_TRUE(all.special.count(card)) << "card " << card;
        for (const int card : deck.present) EXPECT_TRUE(all.present.count(card)) << "card " << card;
    }
}

// Each hexer's special target, an enemy unit, carries the charm of the
// hexer's owner (the charm's own rows), walks on as charmed units do, and its
// view shows the charm's effect.
TEST_F(SpecialKindsDeckTest, TheHexersCharmTheEnemyUnitsTheyPick) {
    std::map<int, std::set<uint64_t>> charmedBy;  // hexer card -> charmed enemy units
    int charmedWalking = 0;
    bool charmShown = false;
    const auto watch = [&](const FieldUnitList& field) {
        for (const auto& [seq, object] : field) {
            const auto* hexer = dynamic_cast<const PickedSpecialTargetUnit*>(object.get());
            if (!hexer || !hexer->tableCardData()) continue;
            const auto found = field.find(hexer->specialFirstTargetUnitSeq());
            const auto* target = found == field.end() ? nullptr : ObjDataOf(found->second.get());
            if (!target || target->userNo() == hexer->userNo() || target->summonType() != UnitSummonType::Unit) continue;
            const auto charm = target->statusEffectList().find(UnitStatusEffectType::Charmed);
            if (charm == target->statusEffectList().end() || charm->second.useUserNo() != hexer->userNo() ||
                charm->second.dataNo() < 601 || charm->second.dataNo() > 614)
                continue;
            if (charmedBy[hexer->tableCardData()->no()].insert(found->first).second &&
                target->state() == UnitState::Move)
                ++charmedWalking;
            if (!charmShown)
                for (const StatusEffectDirecting* directing : engine->FindObjectsOfType<StatusEffectDirecting>())
                    charmShown = charmShown || directing->statusEffecType() == UnitStatusEffectType::Charmed;
        }
    };
    for (uint64_t seed = 1; seed <= 6; ++seed) Play("PickedSpecials.txt", seed, watch);
    EXPECT_FALSE(charmedBy[247].empty()) << "the nearest-picking hexer";
    EXPECT_FALSE(charmedBy[228].empty()) << "the longest-reach-picking hexer";
    EXPECT_GT(charmedWalking, 0);
    EXPECT_TRUE(charmShown);
}

// Each deck's towers and spells are played and strike as their rows make
// them: the rapid-fire tower shoots in its special attack, the beam tower and
// the spells in their attack state; the banner hastens the caster's own
// objects, and the blast stuns with the caster's mark in some battle. The
// computer places a tower only on ground it holds far enough forward, so the
// towers come in a few battles of the thirty.
TEST_F(SpecialKindsDeckTest, TheTowersAndSpellsDecksPlayTheirTowersAndSpells) {
    const std::map<int, UnitState> striking = {
        {237, UnitState::SpecialAttack}, {240, UnitState::Attack}, {246, UnitState::Attack}, {235, UnitState::Attack}};
    struct Deck {
        std::string file;
        std::set<int> played;
    };
    const Deck decks[] = {{"Towers.txt", {237, 240, 246}}, {"Spells.txt", {235, 246, 237}}};
    bool blastStunned = false;
    for (const Deck& deck : decks) {
        SCOPED_TRACE(deck.file);
        std::set<int> struck;        // the deck's towers and spells seen striking
        std::set<uint64_t> casters;  // their owners
        bool bannerHastened = false;
        const auto watch = [&](const FieldUnitList& field) {
            for (const auto& [seq, object] : field) {
                const int card = object->tableCardData() ? object->tableCardData()->no() : 0;
                if (deck.played.count(card)) {
                    casters.insert(object->userNo());
                    if (object->state() == striking.at(card)) struck.insert(card);
                }
                const auto* obj = ObjDataOf(object.get());
                if (!obj) continue;
                for (const auto& [type, effect] : obj->statusEffectList()) {
                    if (!casters.count(effect.useUserNo())) continue;
                    blastStunned = blastStunned || type == UnitStatusEffectType::Stun;
                    bannerHastened = bannerHastened || (type == UnitStatusEffectType::Increase &&
                                                        effect.useUserNo() == obj->userNo());
                }
            }
        };
        for (uint64_t seed = 1; seed <= 30; ++seed) Play(deck.file, seed, watch);
        EXPECT_EQ(struck, deck.played);
        EXPECT_EQ(bannerHastened, deck.played.count(235) > 0);
    }
    EXPECT_TRUE(blastStunned);
}

// The view an object of the field belongs to: its nearest ancestor with one.
const KrovObjControllerBase* OwningView(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (const auto* view = o->GetComponent<KrovObjControllerBase>()) return view;
    return nullptr;
}

// The ogre (card 112) of the beam deck fires its laser: the beam hangs under
// the bullet's origin on the ogre's view and reaches the hit anchor on the
// view of the object it strikes; its body is stretched along its z axis to
// the distance in natural lengths and faces the anchor.
TEST_F(SpecialKindsDeckTest, TheOgresLaserHangsUnderItsOriginAndReachesTheHitAnchor) {
    int lasers = 0, aimed = 0, reaching = 0;
    const auto watch = [&](const FieldUnitList&) {
        for (const BulletLaser* laser : engine->FindObjectsOfType<BulletLaser>()) {
            ++lasers;
            const KrovObjControllerBase* shooter = OwningView(laser->gameObject());
            const KrovObjControllerBase* target = laser->Target() ? OwningView(*laser->Target()) : nullptr;
            if (!shooter || !target || shooter == target) continue;
            ++aimed;
            const engine::GameObject* body = laser->effect_Body();
            if (!body || !laser->BoddyEnd() || laser->scaleBody() != body || laser->rotarion_root() != body) continue;
            const engine::Vec3 toTarget = laser->Target()->position() - body->position();
            const float ratio = toTarget.Magnitude() / (laser->BoddyEnd()->position() - body->position()).Magnitude();
            const engine::Vec3 facing = body->rotation().Rotate({0, 0, 1}) - toTarget * (1 / toTarget.Magnitude());
            if (ratio > 1 && std::fabs(body->localScale().z - ratio) < 1e-3f && facing.Magnitude() < 1e-3f)
                ++reaching;
        }
    };
    for (uint64_t seed = 1; seed <= 3 && aimed == 0; ++seed) Play("Beams.txt", seed, watch);
    EXPECT_GT(lasers, 0);
    EXPECT_EQ(aimed, lasers);
    EXPECT_GT(reaching, 0);
}

// Two units of the fusion deck (cards 113 and 114) that meet on a line fuse:
// the base marks its partner, and the fused unit (card 112) of the same
// player enters the field where the base's record says, halfway between them.
TEST_F(SpecialKindsDeckTest, TheFusionDecksUnitsFuseIntoTheFusedCard) {
    std::map<int, int> fusedAt;  // player -> X the base recorded for the fused unit
    bool partnerMarked = false, fusedEntered = false;
    const auto watch = [&](const FieldUnitList& field) {
        for (const auto& [seq, object] : field) {
            const auto* unit = ObjDataOf(object.get());
            if (!unit || !unit->tableCardData()) continue;
            const auto* fusing = dynamic_cast<const InGameFusionUnitData*>(unit);
            if (fusing && fusing->destroyType() == Protocol::DestroyType::FUSION_BASE)
                fusedAt[static_cast<int>(unit->userNo())] = fusing->fusionUnitSpawnData().posX();
            if (fusing && fusing->destroyType() == Protocol::DestroyType::FUSION_TARGET) partnerMarked = true;
            const auto base = fusedAt.find(static_cast<int>(unit->userNo()));
            if (unit->tableCardData()->no() == 112 && base != fusedAt.end() && unit->state() == UnitState::Summoning)
                fusedEntered = fusedEntered || unit->curPositionX() == base->second;
        }
    };
    for (uint64_t seed = 1; seed <= 6 && !fusedEntered; ++seed) Play("Fusions.txt", seed, watch);
    EXPECT_TRUE(partnerMarked);
    EXPECT_TRUE(fusedEntered);
}

// The self-centred splash (card 226: no target count, a strike range of its
// own) strikes more than one enemy with one hit in some battle, as the saved
// play log of the hits shows.
TEST_F(SpecialKindsDeckTest, TheSelfCentredSplashStrikesSeveralEnemiesWithOneHit) {
    std::set<uint64_t> splashers;  // sequence numbers of the card's objects
    const auto watch = [&](const FieldUnitList& field) {
        // A training run keeps no play log of its own: this one keeps its hits from its first frame on.
        Debug::SetPlayLogKept(true);
        for (const auto& [seq, object] : field)
            if (object->tableCardData() && object->tableCardData()->no() == 226) splashers.insert(seq);
    };
    size_t widest = 0, logged = 0;
    for (uint64_t seed = 1; seed <= 6 && widest < 2; ++seed) {
        Debug::ClearLogSave();
        Play("PickedSpecials.txt", seed, watch);
        // Targets by attacker and battle time.
        std::map<std::pair<uint64_t, std::string>, std::set<uint64_t>> struck;
        for (const std::string& line : Debug::saveLogList()) {
            const auto a = line.find("\tASeq : "), t = line.find("\tTSeq : "), d = line.find("\tDmg : ");
            if (line.rfind("PlayTime : ", 0) != 0 || a == std::string::npos || t == std::string::npos ||
                d == std::string::npos)
                continue;
            ++logged;
            const uint64_t attacker = std::stoull(line.substr(a + 8));
            if (!splashers.count(attacker)) continue;
            auto& targets = struck[{attacker, line.substr(11, line.find('\t') - 11)}];
            targets.insert(std::stoull(line.substr(t + 8)));
            widest = std::max(widest, targets.size());
        }
    }
    Debug::SetPlayLogKept(true);
    Debug::ClearLogSave();
    EXPECT_FALSE(splashers.empty()) << "the card is played";
    EXPECT_GT(logged, 0u) << "the hits are logged";
    EXPECT_GE(widest, 2u);
}

}  // namespace
