/*
 * Turns a gzip replay file into a checked replay task and then into a playable ReplayData, and
 * writes tasks back out. Load runs Read, which decodes the file and tests it, and passes the task
 * on to MakeReplay. Contents that do not hold up are reported as ReplayTaskFileError, with the
 * reason in its text. No state is kept between calls.
 */
#include "replay/ReplayTaskFile.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string>

#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"
#include "state/records/replay/ReplayData.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace krov::replaytask {

namespace {

// The user whose replay folder holds the file, when it lies in one.
std::optional<uint64_t> FolderUser(const std::filesystem::path& path) {
    // Only the two nearest folders count: ReplayBattle/42/a gives 42, while a file elsewhere gives
    // none and so skips the owner test in Read.
    const auto folder = path.parent_path();
    if (folder.parent_path().filename() != StorageReplay::BATTLE_DATA_FILE_PATH) return std::nullopt;
    const std::string name = folder.filename().string();
    uint64_t userNo = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), userNo);
    // The whole name must be a number that fits 64 bits. For 42a from_chars stops at the letter
    // and still reports success, so the end is tested too.
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return userNo;
}

// Why bytes that hold no task cannot be played. The record room keeps only the
// recorded battle of a replay: its record (the players, their decks, the mode
// and the winner) comes with the server's replay list and is not in the file.
std::string WithoutTaskWhy(const std::vector<uint8_t>& bytes) {
    // This attempt only picks the better wording, so bytes that fail to read as a battle fall
    // through to the general reason.
    try {
        if (Replay::ReplayBattle::Deserialize(bytes).RoomToken)
            return "a recorded battle without its record, as the record room keeps it (the record, with the players, "
                   "their decks and the mode, comes with the server's replay list)";
    } catch (const std::exception&) {
    }
    return "not a replay file (no record or no battle)";
}

Replay::ReplayTask Decode(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = replayfile::ReadGzipFile(path);
    } catch (const ReplayFileError& e) {
        throw ReplayTaskFileError(std::string("not a replay file (") + e.what() + ")");
    }
    try {
        Replay::ReplayTask task = Replay::ReplayTask::Deserialize(bytes);
        if (!task.Record || !task.Battle) throw ReplayTaskFileError(WithoutTaskWhy(bytes));
        return task;
    } catch (const ReplayTaskFileError&) {
        // ReplayTaskFileError is itself a std::exception; without this rethrow the next handler
        // would wrap its reason in a second "not a replay file".
        throw;
    } catch (const std::exception& e) {
        throw ReplayTaskFileError(std::string("not a replay file (") + e.what() + ")");
    }
}

}  // namespace

Replay::ReplayTask Read(const std::filesystem::path& path) {
    Replay::ReplayTask task = Decode(path);
    // Decode has refused tasks without a record or a battle, so both can be dereferenced from here
    // on.
    const Replay::ReplayRecord& record = *task.Record;
    if (const std::string fault = RecordData::ParticipantsFault(record.Users.size()); !fault.empty())
        throw ReplayTaskFileError("not a replay file (" + fault + ")");
    // A missing token reads as empty: two missing tokens agree, a missing one against a filled one
    // does not.
    if (record.RoomToken.value_or("") != task.Battle->RoomToken.value_or(""))
        throw ReplayTaskFileError("not a replay file (the record and the recording are of different battles)");
    if (const auto user = FolderUser(path); user && *user != record.UserNo)
        throw ReplayTaskFileError("a replay of user " + std::to_string(record.UserNo) + ", not of user " +
                                  std::to_string(*user) + " whose folder holds it");
    return task;
}

std::shared_ptr<ReplayData> MakeReplay(const Replay::ReplayTask& task) {
    auto replay = std::make_shared<ReplayData>();
    // The record goes in before the battle, whose setup takes the unit owners and the side swap
    // from it.
    replay->SetRecordData(RecordData(*task.Record));
    try {
        replay->SetBattleData(*task.Battle);
    } catch (const proto::ProtocolError& e) {
        throw ReplayTaskFileError(std::string("not a replay file (") + e.what() + ")");
    }
    return replay;
}

std::shared_ptr<ReplayData> Load(const std::filesystem::path& path) { return MakeReplay(Read(path)); }

void Save(const std::filesystem::path& path, const Replay::ReplayTask& task) {
    const auto bytes = Replay::ReplayTask::SerializeToBytes(task);
    replayfile::WriteFile(path, replayfile::Gzip(bytes));
}

}  // namespace krov::replaytask
