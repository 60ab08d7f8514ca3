/*
 * Declares a clearing effect and its two kinds of part, lines and bursts, on a common base. The
 * parts are components that Initialize adds to child objects; each run gives them targets and
 * starts them again. The effect keeps its lines by direction and its bursts in child order, and
 * isRunning tells whether it may be used for another clearing.
 */
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Animation;
class TweenAlpha;
class UILabel;
class UISprite;
class UITweener;
}  // namespace engine

namespace krov {

class GlimmerfallPangTile;

// One clearing effect: a line from the tapped tile to each cleared tile,
// then a burst with the score on the cleared tile, which then fades out.
class GlimmerfallPangTileEffect : public engine::Component {
public:
    // Line width for each step between tiles: a target three tiles away gets 150.
    static constexpr float TILE_INTERVAL = 50.0f;
    enum class Parts : int { LineEffectParent = 1, DestroyEffectParent = 2 };
    // The values are the child numbers under LineEffectParent, cast straight to this type, so
    // renumbering the children changes the directions.
    enum class LineEffectParts : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    // A part goes through Initialize, RegistEffectTarget, StartEffect and its end, and inProgress
    // is true between the last two. Both derived parts refuse to start before they are initialized
    // and have a target.
    class GlimmerfallPangTileEffectPartBase : public engine::Component {
    public:
        virtual void Initialize() {}
        virtual float Duration() const { return 0; }
        virtual void StartEffect() { _inProgress = true; }
        virtual void RegistEffectTarget(GlimmerfallPangTile* tile) { _effectTarget = tile; }
        virtual void OnEffectEnd();
        void SetOnEffectEnd(std::function<void()> action) { _onEffectEndAction = std::move(action); }
        bool inProgress() const { return _inProgress; }
        GlimmerfallPangTile* effectTarget() const { return _effectTarget.get(); }

    protected:
        std::function<void()> _onEffectEndAction;
        // Replaced on each run by RegistEffectTarget; it can be empty, so the parts test it before
        // use.
        engine::Ref<GlimmerfallPangTile> _effectTarget;
        bool _initialized = false;
        bool _inProgress = false;
    };

    // The burst on a cleared tile. Its end arrives as a clip event through OnMessage, not through
    // OnEffectEnd, and that end also starts the tile's fade.
    class GlimmerfallPangTileDestroyPart : public GlimmerfallPangTileEffectPartBase {
    public:
        enum class Parts : int { NormalScoreLabel = 1 };
        // The point in the clip where the burst counts as ended and the tile begins to fade.
        // Duration still reports the whole clip.
        static constexpr float END_EVENT_TIME = 0.166f;
        void Initialize() override;
        float Duration() const override;
        void StartEffect() override;
        void SetScore(int score) { _score = score; }
        bool OnMessage(std::string_view name, const engine::MessageArgs& args) override;
        engine::UILabel* normalScoreLabel() const { return _normalScoreLabel; }

    private:
        void OnDestroyEffectEnd();
        engine::Animation* _animation = nullptr;
        engine::UILabel* _normalScoreLabel = nullptr;
        int _score = 0;
    };

    // The line towards one side. There is one for each direction, so a run should hold at most one
    // target per side; a second would take the line over from the first.
    class GlimmerfallPangTileLinePart : public GlimmerfallPangTileEffectPartBase {
    public:
        void Initialize() override;
        float Duration() const override;
        void StartEffect() override;
        void OnEffectEnd() override;
        // Set anew on each run, since the order of the targets decides which burst belongs to
        // which line.
        void SetLineEndEffect(GlimmerfallPangTileDestroyPart* part) { _lineEndEffect = part; }
        engine::UISprite* sprite() const { return _sprite; }

    private:
        engine::UISprite* _sprite = nullptr;
        engine::UITweener* _tween = nullptr;
        GlimmerfallPangTileDestroyPart* _lineEndEffect = nullptr;
    };

    void Initialize();
    // Runs the effect from the tapped tile over the cleared tiles, each showing "+score".
    void SetEffect(const std::vector<GlimmerfallPangTile*>& destroyTargets, GlimmerfallPangTile& startTarget,
                   int score);
    // SetEffect raises the same flag itself, and its timed call runs StateEnd.
    void StateStart() { _isRunning = true; }
    void StateEnd() { _isRunning = false; }
    bool isRunning() const { return _isRunning; }
    float mustRunEffectTime() const { return _mustRunEffectTime; }
    float effectTime() const { return _effectTime; }
    GlimmerfallPangTileLinePart* linePart(LineEffectParts direction) const;
    const std::vector<GlimmerfallPangTileDestroyPart*>& destroyEffectList() const { return _destroyEffectList; }

private:
    void AttachLinePart(GlimmerfallPangTile& target, GlimmerfallPangTile& startTarget,
                        GlimmerfallPangTileDestroyPart& destroyPart);

    engine::GameObject* _lineEffectParent = nullptr;
    engine::TweenAlpha* _lineEffectTween = nullptr;
    engine::GameObject* _destroyEffectParent = nullptr;
    std::map<LineEffectParts, GlimmerfallPangTileLinePart*> _lineParts;
    std::vector<GlimmerfallPangTileDestroyPart*> _destroyEffectList;
    // Initialize gives both times the same sum of line and burst; SetEffect uses _effectTime for
    // its timed call.
    float _mustRunEffectTime = 0;
    float _effectTime = 0;
    bool _isRunning = false;
    bool _initialized = false;
};

}  // namespace krov
