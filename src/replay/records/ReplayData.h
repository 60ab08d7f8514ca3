#pragma once

#include <string>
#include <utility>

namespace krov {

// A recorded battle as the replay lists name it.
struct RecordData {
    std::string roomToken;    // names the battle and its local replay file
    std::string downloadURL;  // where the replay file is served
    std::string tableKey;     // the data-table set the battle ran with
};

// One replay: its record (and, once a file was loaded, its playback data).
class ReplayData {
public:
    explicit ReplayData(RecordData recordData) : _recordData(std::move(recordData)) {}
    const RecordData& recordData() const { return _recordData; }

private:
    RecordData _recordData;
};

}  // namespace krov
