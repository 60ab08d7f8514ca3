#pragma once

#include <memory>
#include <string>

#include "replay/ReplayRecordActions.h"
#include "widgets/ListViewerViews.h"

namespace krov {

class RecordSimpleData;
class RecordData;

// The lobby view of the signed-in user's own battle records: newest first,
// each watchable as a replay or shareable to the kingdom chat.
class RecordRoomView : public ListViewerBase {
public:
    static constexpr int kRowGap = 210;
    static constexpr int kHomeButtonParent = 99;

    RecordRoomView();

    // Opening refreshes the top bar and hides the chat; closing shows the chat again.
    void OpenView() override;
    void CloseView() override;
    void RefreshView() { SetSimpleInfoList(); }
    void SetSimpleInfoList();

    void RecordSimpleInfoWatchButtonClick(const std::shared_ptr<RecordSimpleData>& row);
    void WatchingReplay(const std::shared_ptr<RecordSimpleData>& row);
    void RecordSimpleinfoShareButtonClick(const std::shared_ptr<RecordSimpleData>& row);
    void ReplayShare(const RecordData& record, const std::string& comment);
    void HomeButtonClick();
    // Closes the enemy menu of every row.
    void AllCloseEnemyMenu();

protected:
    void OnInitialize() override;

private:
    ReplayRecordActions _actions;
};

}  // namespace krov
