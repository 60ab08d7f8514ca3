#pragma once

#include <cstdint>
#include <memory>

namespace krov {

class HTTPResponse;

// How far a player got in the main story.
class MainStoryData {
public:
    MainStoryData(uint64_t userNo, int storyNo) : userNo_(userNo), storyNo_(storyNo) {}

    // None for no object.
    static std::shared_ptr<MainStoryData> ConvertToData(const HTTPResponse& json);
    // Nothing of a main-story record changes; a record of another player or
    // story is logged.
    void UpdateData(const MainStoryData& other) const;

    uint64_t userNo() const { return userNo_; }
    int storyNo() const { return storyNo_; }

private:
    uint64_t userNo_;
    int storyNo_;
};

// One sub-story stage of a player: its three clear conditions and whether
// the clear reward was taken.
class SubStoryData {
public:
    SubStoryData(uint64_t userNo, int storyNo, bool firstCond, bool secondCond, bool thirdCond, bool isGetReward)
        : userNo_(userNo),
          storyNo_(storyNo),
          isFirstConditionClear_(firstCond),
          isSecondConditionClear_(secondCond),
          isThirdConditionClear_(thirdCond),
          isGetReward_(isGetReward) {}

    // None for no object.
    static std::shared_ptr<SubStoryData> ConvertToData(const HTTPResponse& json);
    // Takes the conditions and the reward flag of the same player's same stage.
    void UpdateData(const SubStoryData& other);
    bool IsComplete() const { return isFirstConditionClear_ && isSecondConditionClear_ && isThirdConditionClear_; }
    void GetClearConditionState(bool& first, bool& second, bool& third) const {
        first = isFirstConditionClear_;
        second = isSecondConditionClear_;
        third = isThirdConditionClear_;
    }
    // Condition 0, 1 or 2; false for any other index.
    bool GetIndexToClearConditionState(int index) const;
    // The stage is replayed for its repeat reward: it repeats, is complete and rewarded.
    // False when the stage has no table row.
    bool IsRepeatBattle() const;

    uint64_t userNo() const { return userNo_; }
    int storyNo() const { return storyNo_; }
    bool isFirstConditionClear() const { return isFirstConditionClear_; }
    bool isSecondConditionClear() const { return isSecondConditionClear_; }
    bool isThirdConditionClear() const { return isThirdConditionClear_; }
    bool isGetReward() const { return isGetReward_; }

private:
    uint64_t userNo_;
    int storyNo_;
    bool isFirstConditionClear_;
    bool isSecondConditionClear_;
    bool isThirdConditionClear_;
    bool isGetReward_;
};

}  // namespace krov
