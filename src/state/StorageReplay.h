#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"

namespace Replay {
struct ReplayBattle;
}

namespace krov {

enum class ReplayType : int;

class ReplayData;

// The replays the game server listed, the one chosen for playback, and the
// replay files on the device with their per-user index in the preferences.
class StorageReplay : public GSingleton<StorageReplay> {
public:
    static constexpr std::string_view BATTLE_DATA_FILE_PATH = "ReplayBattle";
    static constexpr std::string_view RECORD_DATA_FILE_PATH = "ReplayRecord";

    const std::shared_ptr<ReplayData>& playReplayData() const { return _playReplayData; }
    void SetPlayReplayData(std::shared_ptr<ReplayData> replayData) { _playReplayData = std::move(replayData); }
    void ResetPlayBattleReplayData() { _playReplayData.reset(); }

    void AddReplayTypeToRoomTokenKey(ReplayType type, const std::string& roomToken);
    // The type's own list; none when the type has none.
    const std::vector<std::string>* GetReplayTypeToRoomTokenKeyList(ReplayType type) const;
    void ResetReplayTypeToRoomTokenKeyList(ReplayType type);
    // A replay already known under the token stays.
    void AddReplayData(const std::string& roomToken, std::shared_ptr<ReplayData> replayData);
    std::vector<std::shared_ptr<ReplayData>> GetReplayTypeToReplayDataList(ReplayType type) const;
    std::shared_ptr<ReplayData> GetReplayData(const std::string& roomToken) const;
    // Takes the token off the type's list; the replay stays known.
    void RemoveReplayData(ReplayType type, const std::string& roomToken);

    bool isNewReplay() const { return _isNewReplay; }
    void setIsNewReplay(bool isNewReplay) { _isNewReplay = isNewReplay; }

    // Once per run, for the first list reply: deletes the user's saved files
    // whose names the type's list does not hold.
    void CheckLocalBattleDataListAndUnneededDataDelete(uint64_t userNo, ReplayType type);
    void DeleteReplayBattleDataFile(uint64_t userNo, const std::string& fileName);
    // Writes the file and appends its name to the user's index. An error
    // writing the file reaches the caller, and the name is not listed.
    void SaveReplayBattleData(uint64_t userNo, const std::string& fileName, const std::vector<uint8_t>& download);
    // Writes the bytes unchanged as the file, replacing one of that name;
    // false, writing nothing, for a name that is not a safe file name.
    bool SaveReplayBattleDataLocal(uint64_t userNo, const std::string& fileName, const std::vector<uint8_t>& download);
    // None when the file is missing or the name unsafe; a file that is not a
    // gzip stream of one replay battle fails with an error to the caller.
    std::optional<Replay::ReplayBattle> LoadReplayBattleDataLocal(uint64_t userNo, const std::string& fileName);
    // Gives the replay the battle saved under its room token in the user's
    // folder; false, with `logTag`'s error line, when there is none, it does
    // not read, or it reads as a battle holding nothing.
    bool AttachLocalReplayBattleData(ReplayData& replay, uint64_t userNo, const std::string& logTag);
    void DeleteAllReplayRecordDataFile();

    // The preference key of the user's index of saved files.
    static std::string SavedListKey(uint64_t userNo);

private:
    std::shared_ptr<ReplayData> _playReplayData;
    std::map<ReplayType, std::vector<std::string>> _replayTypeToRoomTokenKeyList;
    OrderedMap<std::string, std::shared_ptr<ReplayData>> _replayDataList;
    bool _isLocalDataCheck = false;  // the saved files were pruned in this run
    bool _isNewReplay = false;
};

}  // namespace krov
