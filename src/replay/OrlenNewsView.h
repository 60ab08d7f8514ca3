#pragma once

#include <memory>
#include <string>

#include "framework/ContentsUIBase.h"
#include "replay/ReplayRecordActions.h"

namespace krov {

class RecordSimpleData;
class RecordData;

// A lobby view with the record room's watch and share for rows shown
// elsewhere: a share needs no kingdom here (the server decides) and, once
// accepted, opens the kingdom chat. It keeps no list of its own.
class OrlenNewsView : public ContentsUIBase {
public:
    enum class Parts : int { kHomeButtonParent = 99 };

    OrlenNewsView();

    void OpenView() override;
    void RefreshView() {}

    void RecordSimpleInfoWatchButtonClick(const std::shared_ptr<RecordSimpleData>& row) { _actions.Watch(row); }
    void WatchingReplay(const std::shared_ptr<RecordSimpleData>& row) { _actions.WatchingReplay(row); }
    void RecordSimpleinfoShareButtonClick(const std::shared_ptr<RecordSimpleData>& row) { _actions.Share(row); }
    void ReplayShare(const RecordData& record, const std::string& comment) { _actions.ReplayShare(record, comment); }
    void HomeButtonClick();

protected:
    void OnInitialize() override;

private:
    ReplayRecordActions _actions;
};

}  // namespace krov
