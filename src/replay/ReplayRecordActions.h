#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace krov {

class ListViewerComponent;
class RecordSimpleData;
class RecordData;
enum class ReplayType : int;

// The watch and share handling of a record row, shared by the views that
// list records: the refusals, the download before a first watch, the replay
// scene, the share popup and the server's answer to a share. While a watch
// or a share waits on the network, further clicks of that kind are ignored;
// the wait ends with its request or download, answered or not.
class ReplayRecordActions {
public:
    struct Options {
        std::string logTag;  // the owner's class name, in brackets, for its log lines
        // The share needs a kingdom and refuses Wave records before any other test.
        bool shareChecksKingdomAndWave = false;
        // The download routine is started here on the manager rather than
        // asked of the manager's DownloadReplayBattleData.
        bool startsDownloadRoutine = false;
        std::function<void()> recordsChanged;  // after a refusal for expiry, or a record the server lost
        std::function<void()> shared;          // after a share the server accepted
    };

    ReplayRecordActions(engine::Component& owner, Options options);
    // Bound to one owner: a copy would answer for the wrong view.
    ReplayRecordActions(const ReplayRecordActions&) = delete;
    ReplayRecordActions& operator=(const ReplayRecordActions&) = delete;

    // The records filed under that type, newest first, as rows whose buttons
    // watch and share here.
    void ShowRecords(ListViewerComponent& list, ReplayType type);

    void Watch(const std::shared_ptr<RecordSimpleData>& row);
    void WatchingReplay(const std::shared_ptr<RecordSimpleData>& row);
    void Share(const std::shared_ptr<RecordSimpleData>& row);
    void ReplayShare(const RecordData& record, const std::string& comment);

private:
    bool IsWatchPending() const { return _isWatchPending || !_download.IsDone(); }
    engine::RoutineHandle StartDownload(const std::shared_ptr<RecordSimpleData>& row);
    void RecordsChanged() const {
        if (_options.recordsChanged) _options.recordsChanged();
    }

    // Replies reach this member only while its owner lives.
    engine::Ref<engine::Component> _owner;
    Options _options;
    bool _isWatchPending = false;  // the record's view request
    engine::RoutineHandle _download;  // the replay file's download
    bool _isSharePending = false;
};

}  // namespace krov
