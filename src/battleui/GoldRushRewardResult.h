#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class GainWealthUIDirectingPoolComponent;

// The figures of a won gold rush: the play time counted up, then the gold of
// the held tiles, the destroyed objects and the time left flying into one
// total, the hot-time bonus after it and the arena coins last.
class GoldRushRewardResult : public engine::Component {
public:
    enum class Parts : int {
        kDefeatMessage = 1,
        kTimeRecordMessage = 2,
        kTileReward = 11,
        kDestroyReward = 12,
        kTimeReward = 13,
        kTotalGoldValueLabel = 21,
        kHotTimeBuffIcon = 22,
        kArenaCoinRewardValue = 31,
        kGoldDirectingPool = 100,
    };
    static constexpr const char* DIRECTING_OBJECT_NAME = "InGameGainWealthUIDirectingObject";
    static constexpr int DEFAULT_CREATE_UI_DIRECTING_OBJECT = 30;
    static constexpr float DIRECTION_TIME = 0.2f;
    static constexpr float PLAY_TIME = 180.0f;

    // One gold source: its gold, its count and the gold per unit.
    class RewardEachPart {
    public:
        enum class RewardParts : int { kTotalGoldLabel = 1, kValueLabel = 2, kGoldValueLabel = 3 };

        RewardEachPart() = default;
        explicit RewardEachPart(const engine::GameObject* rootObject);
        void SetData(int totalGoldReward, int gainValue, int goldPerValue);
        // Counts the source's gold down to 0 over one second.
        engine::Routine ValueDirecting();
        engine::Vec3 GetTotalGoldValueWorldPosition() const;
        int totalGoldReward() const { return _totalGoldReward; }

    private:
        engine::UILabel* _totalGoldRewardLabel = nullptr;
        engine::UILabel* _gainValueLabel = nullptr;
        engine::UILabel* _goldPerValueLabel = nullptr;
        int _totalGoldReward = 0;
        int _gainValue = 0;
        int _goldPerValue = 0;
    };

    // The number of flying icons for a quantity of gold.
    static int IconCount(uint64_t quantity);

    void Initialize();
    void SetResultView(int tileCount, int tileGold, int destroyCount, int destroyGold, float remainingTimeSec,
                       int timeGold, int additionalGold, int arenaCoinReward);
    void SetDefeat();
    void ActiveRewardUI(bool isActive);

    const engine::UILabel* timeRecord() const { return _timeRecord; }
    const engine::UILabel* totalGoldRewardLabel() const { return _totalGoldRewardLabel; }
    const engine::UILabel* arenaCoinReward() const { return _arenaCoinReward; }
    const GainWealthUIDirectingPoolComponent* directingPool() const { return _gainWealthUIDirectingPoolComponent; }

private:
    engine::Routine DirectingGoldRushResultView(int tileCount, int tileGold, int destroyCount, int destroyGold,
                                                float remainingTimeSec, int timeGold, int additionalGold,
                                                int arenaCoinReward);
    engine::Routine UpdateTotalGoldReward(uint64_t quantity, float durationTime, engine::Vec3 startWorldPosition,
                                          engine::Vec3 endWorldPosition, int64_t startGold);
    engine::Routine RewardValueDirecting(engine::UILabel* valueLabel, int rewardValue);
    engine::GameObject* Part(Parts part) const;

    engine::GameObject* _defeatMessage = nullptr;
    engine::UILabel* _timeRecord = nullptr;
    RewardEachPart _tileRewardPart;
    RewardEachPart _destroyRewardPart;
    RewardEachPart _timeRewardPart;
    engine::UILabel* _totalGoldRewardLabel = nullptr;
    engine::GameObject* _hotTimeBuffIcon = nullptr;
    engine::UILabel* _arenaCoinReward = nullptr;
    GainWealthUIDirectingPoolComponent* _gainWealthUIDirectingPoolComponent = nullptr;
    std::map<int, engine::GameObject*> _goldRushRewardParts;
    bool _isInitialize = false;
};

}  // namespace krov
