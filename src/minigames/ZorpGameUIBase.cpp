/*
 * Finds a mini-game display's labels and animation among its numbered child parts and writes score
 * and life into them. Initialize must run first, since it does the binding and runs OnInitialize
 * just once. Until then, or when a part is missing, the updates leave that label alone.
 */
#include "minigames/ZorpGameUIBase.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

namespace krov {

void ZorpGameUIBase::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    OnInitialize();
}

void ZorpGameUIBase::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _scoreLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::ScoreLabel));
    _lifeLabel = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::LifeLabel));
    _lifeShadow = PartOf<engine::UILabel>(_parts, static_cast<int>(Parts::LifeShadow));
    _animation = PartOf<engine::Animation>(_parts, static_cast<int>(Parts::Animation));
}

// The shadow copies the text of the life label, so the two cannot differ; without a life label the
// shadow is not written either.
void ZorpGameUIBase::LifeLabelUpdate(int life) {
    if (!_lifeLabel) return;
    _lifeLabel->SetText(std::to_string(life));
    if (_lifeShadow) _lifeShadow->SetText(_lifeLabel->text());
}

void ZorpGameUIBase::ScoreLabelUpdate(int score) {
    if (_scoreLabel) _scoreLabel->SetText(std::to_string(score));
}

}  // namespace krov
