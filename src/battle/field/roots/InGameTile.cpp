/*
 * Sets up one field tile and animates its sprites. SetTileInfo has to come first: it stores the
 * type and, on its first call, gathers the sprites the other methods use. A change of owner runs
 * as two routines joined by one waiting flag: StartChangeTileDireting leads to the routine that
 * raises it and pulses the mark, while SetTileChangedResult starts ShowTileOwner, which lowers it,
 * so the pulse ends as the owner's sprite fades in. The summon mark is switched separately and
 * takes no part in this.
 */
#include "battle/field/roots/InGameTile.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "state/StorageBattle.h"

namespace krov {

namespace {

void Show(engine::SpriteRenderer* sprite, bool isShown) {
    if (sprite) sprite->gameObject().SetActive(isShown);
}

}  // namespace

engine::SpriteRenderer* InGameTile::CreateDirectingSprite(const char* resource, engine::GameObject& parent) {
    engine::GameObject* created = ResourceLoader::CreatePrefab(resource, &parent, false);
    return created ? created->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// Branches on _tileType, so SetTileInfo stores the type before calling this. A building tile gets
// the summon mark alone; its other two sprite references stay null.
void InGameTile::Initialize() {
    if (_tileType == TileType::BuildingLine) {
        _summonPossibleDirectingSprite = CreateDirectingSprite(SUMMON_POSSIBLE_DIRECTING_RESOURCE, gameObject());
    } else if (_tileType == TileType::UnitLine) {
        const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
        if (auto it = parts.find(kTileSprite); it != parts.end()) {
            _tileSprite = it->second->GetComponent<engine::SpriteRenderer>();
            // Kept because ShowTileOwner swells the sprite from this scale and has to return to
            // it.
            _tileSpriteOriginScale = it->second->localScale();
        }
        _changeTileDirectingSprite = CreateDirectingSprite(CHANGE_TILE_DIRECTING_RESOURCE, gameObject());
        _summonPossibleDirectingSprite = CreateDirectingSprite(SUMMON_POSSIBLE_DIRECTING_RESOURCE, gameObject());
        const BattleModeType mode = StorageBattle::instance().battleMode();
        // The battle mode affects plain tiles only: ShowTileOwner takes the fixed tiles' names
        // straight from the constants.
        if (mode == BattleModeType::League) {
            _blueTileName = "League_tile_blue";
            _redTileName = "League_tile_red";
        } else if (mode == BattleModeType::GoldRush) {
            _blueTileName = "blueteam_gold_blue";
        }
    }
    // Once per tile object, whatever its first type.
    _isInitialize = true;
}

void InGameTile::SetTileInfo(TileType tileType, LineType lineType, int tileNo) {
    _tileType = tileType;
    _lineType = lineType;
    _tileNo = tileNo;
    if (!_isInitialize) Initialize();
    if (_tileType == TileType::UnitLine) {
        Show(_tileSprite.get(), false);
        Show(_changeTileDirectingSprite.get(), false);
    }
    Show(_summonPossibleDirectingSprite.get(), false);
}

void InGameTile::SetSummonTileDirecting(bool isPossible) {
    engine::SpriteRenderer* mark = _summonPossibleDirectingSprite.get();
    if (!mark) return;
    mark->spriteName = isPossible ? SUMMON_POSSIBLE_TILE : SUMMON_IMPOSSIBLE_TILE;
    Show(mark, true);
}

void InGameTile::SummonTileDirectingOFF() { Show(_summonPossibleDirectingSprite.get(), false); }

void InGameTile::StartChangeTileDireting() {
    // A second start would set the mark's alpha and scale back in the middle of its pulse.
    if (_isWaitingTileChangeResultDirectingPlay) return;
    RestartRoutine(ChangeTileDirecting(), "ChangeTileDirecting");
}

void InGameTile::SetTileChangedResult(Protocol::TeamDirection team, bool isFixedTile) {
    // Stored before the activity check, so the getters report the new owner even when no fade is
    // played.
    _tileTeamDirection = team;
    _isFixedTile = isFixedTile;
    if (!gameObject().activeInHierarchy()) return;
    RestartRoutine(ShowTileOwner(), "ShowTileOwner");
}

engine::Routine InGameTile::ShowTileOwner() {
    // Cleared ahead of the early return, so the waiting mark goes away even when no owner sprite
    // is drawn: Pulsing sees the flag on its next step and ends.
    _isWaitingTileChangeResultDirectingPlay = false;
    const StorageBattle& battle = StorageBattle::instance();
    std::string spriteName;
    if (_tileTeamDirection == battle.alliesTeamDirection())
        spriteName = _isFixedTile ? FIXED_BLUE_TILE : _blueTileName;
    else if (_tileTeamDirection == battle.enemiesTeamDirection())
        spriteName = _isFixedTile ? FIXED_RED_TILE : _redTileName;
    engine::SpriteRenderer* sprite = _tileSprite.get();
    if (spriteName.empty() || !sprite) co_return;

    engine::GameObject& spriteObject = sprite->gameObject();
    sprite->spriteName = spriteName;
    spriteObject.SetLocalScale(_tileSpriteOriginScale);
    // Has to be read before the sprite is activated below. A tile already on show starts from
    // half, a hidden one from nothing: a first frame of 0.06 s adds a share of 0.2, which gives
    // alpha 0.6 or 0.2.
    const float startAlpha = spriteObject.activeSelf() ? 0.5f : 0.0f;
    sprite->color = engine::Color{1, 1, 1, startAlpha};
    spriteObject.SetActive(true);
    // The two 0.15 s legs, out to 1.1 times and back, add up to the 0.3 s of the fade.
    engine::TweenScale::Add(spriteObject, 0.15f, _tileSpriteOriginScale * 1.1f, 0)->method =
        engine::Ease::EaseInOutCubic;
    engine::TweenScale::Add(spriteObject, 0.15f, _tileSpriteOriginScale, 0.15f)->method = engine::Ease::EaseInOutCubic;

    // The tile fades in by each frame's share, the first frame's now and the
    // later ones' in the routine's turn, until it shows in full.
    struct Appear {
        InGameTile& tile;
        float startAlpha, t = 0;
        void Show(float deltaTime) {
            t += deltaTime / CHANGING_DIRECTING_TILE_APPEAR_TIME;
            if (engine::SpriteRenderer* live = tile._tileSprite.get())
                live->color.a = engine::Lerp(startAlpha, 1.0f, std::clamp(t, 0.0f, 1.0f));
        }
        bool Step(float deltaTime) {
            if (!(t <= 1)) return true;
            Show(deltaTime);
            return false;
        }
    } appear{*this, startAlpha};
    appear.Show(engine::Time::deltaTime());
    co_await engine::EachFrame(appear);
    // Ends on the exact original scale, however far the tweens have got.
    if (engine::SpriteRenderer* live = _tileSprite.get()) live->gameObject().SetLocalScale(_tileSpriteOriginScale);
}

engine::Routine InGameTile::ChangeTileDirecting() {
    _isWaitingTileChangeResultDirectingPlay = true;
    engine::SpriteRenderer* mark = _changeTileDirectingSprite.get();
    if (!mark) co_return;
    mark->spriteName = CHANGING_TILE;
    mark->color = engine::Color{1, 1, 1, 0};
    mark->gameObject().SetLocalScale(engine::Vec3::One());
    Show(mark, true);

    // The mark fades in, then swells and shrinks while the result is awaited:
    // each frame's share is taken now for the first frame of each, and in
    // the routine's turn for the later ones.
    struct Directing {
        InGameTile& tile;
        float t = 0;
        engine::Vec3 target = engine::Vec3::One();
        // Alpha peaks at 0.7, so the mark stays translucent; t at 0.5 gives 0.35.
        void Appear(float deltaTime) {
            t += deltaTime / CHANGING_DIRECTING_TILE_APPEAR_TIME;
            if (engine::SpriteRenderer* live = tile._changeTileDirectingSprite.get())
                live->color.a = std::clamp(0.7f * t, 0.0f, 0.7f);
        }
        void Pulse(float deltaTime) {
            // The fade-in ends only once t has passed 1, so the first call enters here and picks
            // the doubled target; later passes beyond 1 flip between normal and double size.
            if (t > 1) {
                target = target.x > 1.5f ? engine::Vec3::One() : engine::Vec3::One() * 2.0f;
                t = 0;
            }
            // The scale moves from its current value, not from the start of the leg, so it nears
            // the target quickly: with 0.05 s frames t runs 0.2, 0.4, 0.6 and the scale 1.2, 1.52,
            // about 1.81 on the way to 2.
            t += deltaTime / CHANGING_DIRECTING_TILE_SCALE_TIME;
            // A long frame carries t past 1: the mark then stops at its
            // target, where the bare interpolation would overshoot it (past
            // twice its size, or mirrored below nothing).
            if (engine::SpriteRenderer* live = tile._changeTileDirectingSprite.get())
                live->gameObject().SetLocalScale(
                    engine::Lerp(live->gameObject().localScale(), target, std::min(t, 1.0f)));
        }
    } directing{*this};
    struct Appearing {
        Directing& directing;
        bool Step(float deltaTime) {
            if (!(directing.t <= 1)) return true;
            directing.Appear(deltaTime);
            return false;
        }
    } appearing{directing};
    struct Pulsing {
        Directing& directing;
        bool Step(float deltaTime) {
            if (!directing.tile._isWaitingTileChangeResultDirectingPlay) return true;
            directing.Pulse(deltaTime);
            return false;
        }
    } pulsing{directing};
    directing.Appear(engine::Time::deltaTime());
    co_await engine::EachFrame(appearing);
    // The result may arrive during the fade-in; the pulse is then skipped and the mark is hidden
    // straight after it.
    if (_isWaitingTileChangeResultDirectingPlay) {
        directing.Pulse(engine::Time::deltaTime());
        co_await engine::EachFrame(pulsing);
    }
    Show(_changeTileDirectingSprite.get(), false);
}

}  // namespace krov
