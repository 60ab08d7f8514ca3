#pragma once

#include <functional>

#include "minigames/ZorpGameViewMenuBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

// The result of a play: the score counts up from 0, then the new-record
// mark shows when the score beat the previous best; retry starts a new play.
class ZorpGameResultPopup : public ZorpGameViewMenuBase {
public:
    static constexpr const char* SCORE_INCREASE_SOUND = "zorp_game_score_increase";
    static constexpr float EFFECT_SOUND_LENGTH = 1.833f;
    enum class Parts : int { ScoreLabel = 2, NewRecordObj = 3, OkButton = 4, RetryButton = 5 };

    void SetData(int score, bool isNewRecord);
    void ShowScoreIncrease();
    void RefreshUI();
    void SetOnOk(std::function<void()> action) { _okAction = std::move(action); }
    void OnOkButtonClick();
    void OnRetryButtonClick();

    int resultScore() const { return _resultScore; }
    bool isNewRecord() const { return _isNewRecord; }
    engine::UILabel* scoreLabel() const { return _scoreLabel; }
    engine::GameObject* newRecordObject() const { return _newRecordObject; }
    engine::UIButton* retryButton() const { return _retryButton; }

protected:
    void OnInitialize() override;

private:
    engine::Routine ShowScoreIncrease(float targetScore, bool isNewRecord);

    engine::GameObject* _newRecordObject = nullptr;
    engine::UILabel* _scoreLabel = nullptr;
    engine::UIButton* _okButton = nullptr;
    engine::UIButton* _retryButton = nullptr;
    int _resultScore = 0;
    bool _isNewRecord = false;
    std::function<void()> _okAction;
};

}  // namespace krov
