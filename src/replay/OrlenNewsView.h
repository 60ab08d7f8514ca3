#pragma once

#include <memory>
#include <string>

#include "framework/ContentsUIBase.h"
#include "replay/ReplayRecordActions.h"

namespace krov {

class RecordSimpleData;
class RecordData;

// The lobby view of the games others watch most and of the newest ones,
// with the record room's watch and share: a share needs no kingdom here
// (the server decides) and, once accepted, opens the kingdom chat.
class OrlenNewsView : public ContentsUIBase {
public:
    // The lists are numbered by the replay type they show.
    enum class Parts : int { kMostViewList = 2, kNewGameList = 3, kHomeButtonParent = 99 };
    static constexpr int kRowGap = 210;

    OrlenNewsView();

    void OpenView() override;
    void RefreshView() {}

    void RecordSimpleInfoWatchButtonClick(const std::shared_ptr<RecordSimpleData>& row) { _actions.Watch(row); }
    void WatchingReplay(const std::shared_ptr<RecordSimpleData>& row) { _actions.WatchingReplay(row); }
    void RecordSimpleinfoShareButtonClick(const std::shared_ptr<RecordSimpleData>& row) { _actions.Share(row); }
    void ReplayShare(const RecordData& record, const std::string& comment) { _actions.ReplayShare(record, comment); }
    void HomeButtonClick();

    bool isWatchPending() const { return _actions.isWatchPending(); }
    bool isSharePending() const { return _actions.isSharePending(); }

protected:
    void OnInitialize() override;

private:
    void ShowList(Parts part);

    ReplayRecordActions _actions;
};

}  // namespace krov
