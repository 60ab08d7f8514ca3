#pragma once

namespace krov {

// The user's progress on one quest: the step it stands at, the count on
// that step, whether the step's reward was taken and when the quest refreshes.
class QuestData {
public:
    QuestData(int tableNo, int detailTableNo, int count, bool isComplete, double nextRefreshTime)
        : tableNo_(tableNo),
          detailTableNo_(detailTableNo),
          count_(count),
          isComplete_(isComplete),
          nextRefreshTime_(nextRefreshTime) {}

    // Takes the progress of a newer record of the same quest; another quest
    // is logged and changes nothing.
    void UpdateData(const QuestData& other);

    int tableNo() const { return tableNo_; }
    int detailTableNo() const { return detailTableNo_; }
    int count() const { return count_; }
    bool isComplete() const { return isComplete_; }
    double nextRefreshTime() const { return nextRefreshTime_; }

private:
    int tableNo_;
    int detailTableNo_;
    int count_;
    bool isComplete_;
    double nextRefreshTime_;
};

}  // namespace krov
