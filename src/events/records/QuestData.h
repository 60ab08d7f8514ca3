#pragma once

namespace krov {

// The user's progress in a quest: the current step and whether it is done.
class QuestData {
public:
    QuestData(int tableNo, int detailTableNo, int count, bool isComplete, double nextRefreshTime)
        : tableNo_(tableNo),
          detailTableNo_(detailTableNo),
          count_(count),
          isComplete_(isComplete),
          nextRefreshTime_(nextRefreshTime) {}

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
