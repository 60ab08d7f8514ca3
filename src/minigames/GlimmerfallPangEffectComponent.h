/*
 * Declares the puzzle's effect layer, whose object pointers stay null until Initialize has looked
 * up the children. Initialize comes before the tap, hint and clearing calls, and
 * SetOnAfterScoreEffect before UpdateScore, which does nothing without an action. The object
 * accessors hand out the stored pointers, so callers must expect null.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class TweenAlpha;
class UILabel;
class UITweener;
}  // namespace engine

namespace krov {

class GlimmerfallPangTile;
class GlimmerfallPangTileEffect;

// The effect layer of the puzzle: tap marks, the bonus label, the hint
// marker, the pool of clearing effects and the score count-up.
class GlimmerfallPangEffectComponent : public engine::Component {
public:
    static constexpr const char* TILE_EFFECT_PREFAB_PATH = "ListItem/ZorpGameTileEffect";
    static constexpr engine::Vec3 BONUS__INTERVAL_FROM_TILE{0, -5, 0};
    // The values are the child numbers that Initialize passes to PartOf, so they must match the
    // numbering of the objects. ClickEffectsParts counts the children of ClickEffectParent, not of
    // this object.
    enum class Parts : int { TileEffectParent = 1, ClickEffectParent = 2 };
    enum class ClickEffectsParts : int { Success = 1, Failed = 2, Combo = 3, Hint = 4 };

    void Initialize();
    void SetClickEffect(bool isSuccess, engine::Vec3 position, bool isBonus, int bonusScore);
    void SetTileEffect(const std::vector<GlimmerfallPangTile*>& destroyTargets, GlimmerfallPangTile& startTarget,
                       int score);
    void ShowHint(engine::Vec3 position);
    void HideHint();
    // Counts the shown score up to `score` through the after-score action.
    void UpdateScore(int score);
    void ResetScoreUpdate();
    void SetOnAfterScoreEffect(std::function<void(int)> action) { _afterScoreEffectAction = std::move(action); }

    const std::vector<GlimmerfallPangTileEffect*>& tileEffectList() const { return _tileEffectList; }
    engine::GameObject* hintObject() const { return _hintObject; }
    engine::UILabel* comboObject() const { return _comboObject; }
    engine::GameObject* successObject() const { return _successObject; }
    engine::GameObject* failedObject() const { return _failedObject; }

private:
    // Start and stop use this one name, which lets UpdateScore end the count it began earlier.
    static constexpr const char* SCORE_ROUTINE = "ScoreIncrease";
    GlimmerfallPangTileEffect* GetTileEffect();
    engine::Routine ScoreIncrease();

    engine::GameObject* _tileEffectParent = nullptr;
    // The effects made so far, idle or running; GetTileEffect reuses an entry once its isRunning
    // is false.
    std::vector<GlimmerfallPangTileEffect*> _tileEffectList;
    engine::GameObject* _successObject = nullptr;
    engine::TweenAlpha* _successTween = nullptr;
    engine::GameObject* _failedObject = nullptr;
    engine::TweenAlpha* _failedTween = nullptr;
    engine::UILabel* _comboObject = nullptr;
    std::vector<engine::UITweener*> _comboTweens;
    engine::GameObject* _hintObject = nullptr;
    std::vector<engine::UITweener*> _hintTweens;
    std::function<void(int)> _afterScoreEffectAction;
    // ScoreIncrease reads this again on each pass of its loop.
    int _targetScore = 0;
    // The last number handed to the action, from which the next count goes on; 0 after
    // ResetScoreUpdate.
    int _lastScore = 0;
    bool _initialized = false;
};

}  // namespace krov
