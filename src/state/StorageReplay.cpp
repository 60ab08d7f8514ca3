/*
 * Keeps replays in memory and their battle files on the device. Each replay type has a list of
 * room tokens and one shared map leads from token to replay, so a listing goes from type to tokens
 * to replays. On disk, a per-user list in the preferences records the saved names; saving appends
 * to it and a one-time check prunes it against a type's tokens. For playback the file named after
 * the room token is read, decompressed, deserialized and attached to the replay. Battle file names
 * are checked before use because they become paths.
 */
#include "state/StorageReplay.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/MatchEnums.h"
#include "state/StorageReplayFile.h"
#include "state/records/replay/ReplayData.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace krov {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& value) {
    if (!Contains(list, value)) list.push_back(value);
}

// An empty name is refused silently, any other bad one with an error line naming the calling
// method.
bool CheckFileName(std::string_view method, const std::string& fileName) {
    if (replayfile::IsSafeFileName(fileName)) return true;
    if (!fileName.empty())
        Debug::LogError("[StorageReplay] " + std::string(method) + ", fileName is not a plain replay file name.");
    return false;
}

}  // namespace

std::string StorageReplay::SavedListKey(uint64_t userNo) {
    return QVConst::ReplayBattleDataListKey(userNo);
}

void StorageReplay::AddReplayTypeToRoomTokenKey(ReplayType type, const std::string& roomToken) {
    // The index operator creates the type's list with its first token.
    AddOnce(_replayTypeToRoomTokenKeyList[type], roomToken);
}

// The pointer leads into the map, so later additions and resets of this type show through it.
const std::vector<std::string>* StorageReplay::GetReplayTypeToRoomTokenKeyList(ReplayType type) const {
    auto it = _replayTypeToRoomTokenKeyList.find(type);
    return it == _replayTypeToRoomTokenKeyList.end() ? nullptr : &it->second;
}

void StorageReplay::ResetReplayTypeToRoomTokenKeyList(ReplayType type) {
    auto it = _replayTypeToRoomTokenKeyList.find(type);
    // The list is emptied but its entry stays, so a later lookup gives an empty list and not null.
    // The replays themselves remain in the shared map.
    if (it != _replayTypeToRoomTokenKeyList.end()) it->second.clear();
}

void StorageReplay::AddReplayData(const std::string& roomToken, std::shared_ptr<ReplayData> replayData) {
    _replayDataList.Add(roomToken, std::move(replayData));
}

// Follows the order of the token list. A token without a stored replay is skipped, so the result
// can be shorter than that list.
std::vector<std::shared_ptr<ReplayData>> StorageReplay::GetReplayTypeToReplayDataList(ReplayType type) const {
    std::vector<std::shared_ptr<ReplayData>> replays;
    if (const auto* tokens = GetReplayTypeToRoomTokenKeyList(type))
        for (const std::string& token : *tokens)
            if (const auto* replay = _replayDataList.Find(token)) replays.push_back(*replay);
    return replays;
}

std::shared_ptr<ReplayData> StorageReplay::GetReplayData(const std::string& roomToken) const {
    if (roomToken.empty()) return nullptr;
    const auto* replay = _replayDataList.Find(roomToken);
    return replay ? *replay : nullptr;
}

void StorageReplay::RemoveReplayData(ReplayType type, const std::string& roomToken) {
    auto it = _replayTypeToRoomTokenKeyList.find(type);
    if (it == _replayTypeToRoomTokenKeyList.end()) return;
    auto& tokens = it->second;
    tokens.erase(std::remove(tokens.begin(), tokens.end(), roomToken), tokens.end());
}

// The type's tokens must be filled in beforehand: with no list, every saved file counts as
// unneeded. With saved names a, b, c and tokens b, d, the files a and c are deleted and the index
// becomes just b; d is not added, having no saved file.
void StorageReplay::CheckLocalBattleDataListAndUnneededDataDelete(uint64_t userNo, ReplayType type) {
    // One flag serves all users and types, so the first completed call settles it for the run.
    if (_isLocalDataCheck) return;
    const std::vector<std::string>* tokens = GetReplayTypeToRoomTokenKeyList(type);
    std::vector<std::string> kept;
    for (const std::string& name : QVPlayerPrefs::GetList(SavedListKey(userNo))) {
        if (tokens && Contains(*tokens, name))
            kept.push_back(name);
        else
            DeleteReplayBattleDataFile(userNo, name);
    }
    QVPlayerPrefs::SetList(SavedListKey(userNo), kept);
    _isLocalDataCheck = true;
}

void StorageReplay::DeleteReplayBattleDataFile(uint64_t userNo, const std::string& fileName) {
    if (!CheckFileName("DeleteReplayBattleDataFile", fileName)) return;
    std::error_code error;
    // The overload with an error code does not throw for a failed removal, and a file already gone
    // is no error at all.
    std::filesystem::remove(replayfile::FilePath(userNo, fileName), error);
}

void StorageReplay::SaveReplayBattleData(uint64_t userNo, const std::string& fileName,
                                         const std::vector<uint8_t>& download) {
    std::vector<std::string> saved = QVPlayerPrefs::GetList(SavedListKey(userNo));
    // A refused name leaves the list as it was. If writing throws, the lines after it are skipped,
    // so the index never gains a name whose write failed.
    if (SaveReplayBattleDataLocal(userNo, fileName, download)) saved.push_back(fileName);
    QVPlayerPrefs::SetList(SavedListKey(userNo), saved);
}

bool StorageReplay::SaveReplayBattleDataLocal(uint64_t userNo, const std::string& fileName,
                                              const std::vector<uint8_t>& download) {
    if (!CheckFileName("SaveReplayBattleDataLocal", fileName)) return false;
    replayfile::WriteFile(replayfile::FilePath(userNo, fileName), download);
    return true;
}

std::optional<Replay::ReplayBattle> StorageReplay::LoadReplayBattleDataLocal(uint64_t userNo,
                                                                             const std::string& fileName) {
    if (!CheckFileName("LoadReplayBattleDataLocal", fileName)) return std::nullopt;
    const std::filesystem::path path = replayfile::FilePath(userNo, fileName);
    std::error_code error;
    // A missing file or a folder of that name gives no value, whereas a regular file that cannot
    // be read or decompressed throws further down.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return Replay::ReplayBattle::Deserialize(replayfile::ReadGzipFile(path));
}

bool StorageReplay::AttachLocalReplayBattleData(ReplayData& replay, uint64_t userNo, const std::string& logTag) {
    const std::string& roomToken = replay.recordData().roomToken();
    try {
        if (const auto battle = LoadReplayBattleDataLocal(userNo, roomToken)) {
            // A recorded battle always carries its room, so one holding nothing
            // is some other file: a whole recorded replay reads so, its record
            // and battle skipped as unknown fields, and would play an empty field.
            if (*battle == Replay::ReplayBattle{}) throw ReplayFileError("the file holds no replay battle");
            // The replay is changed only here, after the battle has been read and found non-empty;
            // on failure it keeps what it had.
            replay.SetBattleData(*battle);
            return true;
        }
    } catch (const std::exception& error) {
        // Why the file does not read, then the same line as for a missing file.
        Debug::LogError(logTag + " WatchingReplay, " + error.what());
    }
    Debug::LogError(logTag + " WatchingReplay, ReplayBattle is null... RoomToken : " + roomToken);
    return false;
}

void StorageReplay::DeleteAllReplayRecordDataFile() {
    std::error_code error;
    // Removes the whole record folder with its contents. Battle files lie in a different folder
    // and stay, as does their index.
    std::filesystem::remove_all(
        std::filesystem::path(engine::Engine::Current().persistentDataPath()) / RECORD_DATA_FILE_PATH, error);
}

}  // namespace krov
