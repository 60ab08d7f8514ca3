#pragma once

#include <map>

#include "engine/Object.h"

namespace engine {
class Animation;
class UILabel;
}  // namespace engine

namespace krov {

// Base of a mini-game's display: score and life labels and an animation.
// A concrete display numbers its own parts from 10 up.
class ZorpGameUIBase : public engine::Component {
public:
    enum class Parts : int { ScoreLabel = 1, LifeLabel = 2, LifeShadow = 3, Animation = 4 };

    void Initialize();
    virtual void Reset() {}
    void LifeLabelUpdate(int life);
    void ScoreLabelUpdate(int score);

    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::Animation* animation() const { return _animation; }
    engine::UILabel* scoreLabel() const { return _scoreLabel; }
    engine::UILabel* lifeLabel() const { return _lifeLabel; }
    engine::UILabel* lifeShadow() const { return _lifeShadow; }

protected:
    virtual void OnInitialize();

private:
    engine::Animation* _animation = nullptr;
    std::map<int, engine::GameObject*> _parts;
    engine::UILabel* _scoreLabel = nullptr;
    engine::UILabel* _lifeLabel = nullptr;
    engine::UILabel* _lifeShadow = nullptr;
    bool _isInitialized = false;
};

}  // namespace krov
