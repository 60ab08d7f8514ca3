#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "net/socket/MatchingComponentBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class WaitForSeconds;

// The standard matching wait widget: time waited, estimated wait, deck and
// cancel buttons. The matchmaking client shows and hides it; hiding ends
// the wait.
class MatchingComponent : public MatchingComponentBase {
public:
    enum class Parts : int {
        kMatchingProgressTimeLabel = 1, kMatchingEstimateTimteLabel = 2, kCardListParent = 21, kDeckNameLabel = 22,
        kMatchingCancelButton = 99, kMatchingCancelBackgroundButton = 100
    };
    static constexpr float kDefaultAlertTime = 15;
    // The one-second wait every widget's elapsed-time count shares; taken
    // when the first widget is made, as the wait cache reads the engine's clock.
    static std::shared_ptr<const WaitForSeconds> WAIT_FOR_SECOND;

    MatchingComponent();
    bool SetMatchingPrefabData(const MatchingData& matchingData) override;
    void SuccessMatching(BattleModeType battleModeType) override;

protected:
    virtual void SetTitleAndDeckNameUI() {}

public:
    virtual void MatchingCancel();

    // "mm:ss" of whole minutes and seconds, truncated.
    static std::string FormatMinutesSeconds(float seconds);
    float matchingProgressTime() const { return _matchingProgressTime; }
    float matchingAlertTime() const { return _matchingAlertTime; }

protected:
    void OnInitialize() override;
    void OnDisable() override;
    // Asks for the cancel; true when the matchmaking client accepted it.
    static bool RequestCancel();
    // The cancel's analytics event, sent whether or not it was accepted.
    void SendCancelLog() const;
    static std::string SelectedDeckName();

    engine::Ref<engine::UILabel> _matchingProgressTimeLabel;
    engine::Ref<engine::UILabel> _matchingEstimateTimeLabel;
    engine::Ref<engine::UILabel> _deckNameLabel;
    engine::Ref<engine::UIButton> _matchingCancelButton;
    engine::Ref<engine::UIButton> _matchingCancelBackgroundButton;
    float _matchingProgressTime = 0;
    float _matchingAlertTime = kDefaultAlertTime;

private:
    engine::Routine UpdateTime();
};

// The widget of the ladder, win-card, kingdom and friendly modes: a season
// title and name, and a cancel button that appears after three seconds.
class CommonMatchingComponent : public MatchingComponent {
public:
    enum class CommonParts : int {
        kSeasonTitleLabel = 11, kSeasonNameLabel = 12, kNotAIBattleButton = 41, kMatchingCancelWithAIButton = 42
    };
    static constexpr float kCancelDelaySeconds = 3;

    bool SetMatchingPrefabData(const MatchingData& matchingData) override;
    void MatchingCancel() override;
    void NotAIBattle();

protected:
    void OnInitialize() override;
    void SetTitleAndDeckNameUI() override;

private:
    engine::Routine UpdateUI();

    engine::Ref<engine::UILabel> _seasonTitleLabel;
    engine::Ref<engine::UILabel> _seasonNameLabel;
    engine::Ref<engine::UIButton> _notAIBattleButton;
    engine::Ref<engine::UIButton> _matchingCancelButtonWhenUserOnlyCheckable;
    float _updateUITime = 0;
};

// The league widget: the deck name and a cancel button always shown.
class ArenaMatchingComponent : public MatchingComponent {
public:
    enum class ArenaParts : int { kTrophyUI = 13 };

    bool SetMatchingPrefabData(const MatchingData& matchingData) override;

protected:
    void SetTitleAndDeckNameUI() override;
};

}  // namespace krov
