/*
 * Runs the replay store against real files in a test folder and checks saving, loading, pruning
 * and the in-memory catalogue. A save writes the download unchanged to the user's folder and then
 * adds its name to a list kept in the player preferences; a load unzips the file and parses one
 * battle. The first list reply of a run deletes the saved files that its list does not name, so
 * the token list has to be filled before the prune is called. A missing file loads as an empty
 * result, while an unreadable one throws and stays on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/MatchEnums.h"
#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayData.h"
#include "support/EngineFixture.h"
#include "support/ReplayRecordJson.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

namespace fs = std::filesystem;
using krov::ReplayData;
using krov::ReplayFileError;
using krov::ReplayType;
using krov::StorageReplay;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

// Some tests also spell this number out, in the preferences key and in folder paths, so changing
// it means changing those too.
constexpr uint64_t kUser = 42;

// Packs the bytes as one gzip member. The checks inside are EXPECT because ASSERT cannot be used
// in a function that returns a value.
Bytes Gzip(const Bytes& content) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 asks for a gzip header and trailer in place of
    // the zlib ones.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer is sized for the worst case, so that a single deflate call can finish the stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(content.size())) + 32);
    // zlib declares the input pointer without const but does not write through it.
    stream.next_in = const_cast<Bytef*>(content.data());
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END shows that everything came out in this one call; Z_OK would mean the buffer was
    // too small.
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The buffer was larger than needed. Left at full size it would put zero bytes behind the
    // stream, which the loader refuses.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

Replay::ReplayBattle SampleBattle() {
    Replay::ReplayBattle battle;
    battle.SuffleSeedID = 99;
    battle.StageNo = 3;
    battle.RoomToken = "room";
    battle.UnitsByTeam.resize(1);
    battle.UnitsByTeam[0].Team = 1;
    battle.UnitsByTeam[0].Units.resize(1);
    // Milliseconds in the file, ticks once loaded: the attach test expects 2,000 to become
    // 20,000,000.
    battle.UnitsByTeam[0].Units[0].SpawnTime = 2'000;
    return battle;
}

// A file that cannot be opened gives an empty result, not an error, so where absence matters the
// tests ask fs::exists instead.
Bytes ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

class StorageReplayTest : public testsupport::EngineFixture {
protected:
    // Spells out the folder layout instead of asking the store. The extension is appended to the
    // name, never swapped for one, so "a.b" becomes "a.b.dat".
    fs::path ReplayFile(uint64_t user, const std::string& name) {
        return fs::path(userDir().path()) / "ReplayBattle" / std::to_string(user) / (name + ".dat");
    }
    // The raw saved string: names joined by '<' in the order they were saved, with repeats.
    std::string SavedList(uint64_t user = kUser) {
        return krov::QVPlayerPrefs::GetString(StorageReplay::SavedListKey(user));
    }
    bool HasSavedList(uint64_t user = kUser) { return krov::QVPlayerPrefs::HasKey(StorageReplay::SavedListKey(user)); }
    // The three bytes are no battle, which does not matter to the tests using this: they look at
    // files and the list and never load.
    void Save(const std::string& name) { store.SaveReplayBattleData(kUser, name, Gzip({1, 2, 3})); }
    // Goes through a list reply step by step: empty the token list of the type, fill it and the
    // catalogue, then prune.
    void ListReply(ReplayType type, std::vector<std::string> tokens) {
        store.ResetReplayTypeToRoomTokenKeyList(type);
        for (const auto& token : tokens) {
            store.AddReplayTypeToRoomTokenKey(type, token);
            store.AddReplayData(token, testsupport::ReplayOf(testsupport::RecordFromJson(R"({"roomToken": ")" + token + R"("})")));
        }
        // Has to come last. The prune compares the saved names with the type's token list, and on
        // a list not yet filled it would delete every saved file.
        store.CheckLocalBattleDataListAndUnneededDataDelete(kUser, type);
    }

    StorageReplay store;
};

TEST_F(StorageReplayTest, SaveWritesTheDownloadAndListsItsName) {
    const Bytes download = Gzip(Replay::ReplayBattle::SerializeToBytes(SampleBattle()));
    store.SaveReplayBattleData(kUser, "T", download);
    EXPECT_EQ(ReadAll(ReplayFile(kUser, "T")), download);
    // The key is written out in full to pin its form, the user number followed by a fixed name.
    // Another form would no longer find lists that are already saved.
    EXPECT_EQ(krov::QVPlayerPrefs::GetString("42replayBattleDataList"), "T");
    store.SaveReplayBattleData(kUser, "T", download);
    store.SaveReplayBattleData(kUser, "U-2_x", download);
    EXPECT_EQ(SavedList(), "T<T<U-2_x") << "each save is listed; the watch buttons download only unlisted tokens";

    EXPECT_FALSE(store.SaveReplayBattleDataLocal(kUser, "", download));
    store.SaveReplayBattleData(kUser, "", download);
    EXPECT_EQ(SavedList(), "T<T<U-2_x") << "an empty name changes nothing";
}

// A save replaces a file of that name, listed or not, whatever it holds: the
// watch buttons download only unlisted tokens, so a file left behind by a lost
// index must not stand in the way, and the file is the download's own.
TEST_F(StorageReplayTest, ASaveReplacesTheFileOfItsNameWhateverItHolds) {
    // Writes around the store, so the file exists while the saved list knows nothing of it. The
    // stream is a temporary and closes at the end of the statement, before anything reads the
    // file.
    const auto write = [&](const fs::path& path, const Bytes& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    };
    const Bytes battle = Gzip(Replay::ReplayBattle::SerializeToBytes(SampleBattle()));
    Replay::ReplayBattle other = SampleBattle();
    other.SuffleSeedID = 7;
    const Bytes download = Gzip(Replay::ReplayBattle::SerializeToBytes(other));
    const Bytes mine{'m', 'i', 'n', 'e'};
    // A gzip trailer takes 8 bytes, so cutting 12 removes it together with the last 4 bytes of
    // compressed data.
    const Bytes cut(battle.begin(), battle.end() - 12);

    write(ReplayFile(kUser, "played"), battle);
    write(ReplayFile(kUser, "mine"), mine);
    write(ReplayFile(kUser, "cut"), cut);
    // The full name is "mine.dat.tmp". The save of "mine" must neither overwrite nor remove it.
    const fs::path taken = ReplayFile(kUser, "mine").string() + ".tmp";
    write(taken, mine);
    engine::LogCapture log;
    for (const char* name : {"played", "mine", "cut"}) store.SaveReplayBattleData(kUser, name, download);
    EXPECT_EQ(SavedList(), "played<mine<cut") << "an unlisted file there does not stop the save";
    for (const char* name : {"played", "mine", "cut"}) {
        EXPECT_EQ(ReadAll(ReplayFile(kUser, name)), download) << name;
        EXPECT_FALSE(fs::exists(ReplayFile(kUser, name).string() + ".unreadable")) << name;
    }
    EXPECT_EQ(ReadAll(taken), mine) << "the temporary name was someone's file";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "the file there is not read";
    // The seed tells the battles apart: 7 in the download, 99 in the file that lay there under
    // "played".
    EXPECT_EQ(store.LoadReplayBattleDataLocal(kUser, "mine"), other);
}

TEST_F(StorageReplayTest, AWriteErrorReachesTheCallerAndListsNothing) {
    // Gives the list one entry, so that the check after the failed save can tell an untouched list
    // from an empty one.
    Save("a");
    // The user's folder cannot be made: a file holds its name.
    fs::remove_all(ReplayFile(kUser, "a").parent_path());
    userDir().Write("ReplayBattle/42", "not a folder");
    // The name may be listed only once its file is written. A listed token is not downloaded
    // again, so listing "b" here would leave it without a file.
    EXPECT_ANY_THROW(store.SaveReplayBattleData(kUser, "b", Gzip({1})));
    EXPECT_EQ(SavedList(), "a");
    EXPECT_ANY_THROW(store.SaveReplayBattleDataLocal(kUser, "b", Gzip({1})));
}

TEST_F(StorageReplayTest, UnsafeNamesNeverReachTheFileSystem) {
    // This is where "../victim" would lead from the user's folder once ".dat" is appended.
    const fs::path outside = fs::path(userDir().path()) / "ReplayBattle" / "victim.dat";
    fs::create_directories(outside.parent_path());
    std::ofstream(outside) << "keep";
    // Path separators of either kind, control characters and '<' are refused, the last because it
    // separates the names in the saved list: "a<b" would read back as two names. The string with
    // the zero byte needs its explicit length, or it would end after the "a".
    for (const std::string& name :
         std::vector<std::string>{"../victim", "..", "a/b", "a\\b", "/etc/passwd", std::string("a\0b", 3),
                                  "a\nb", "a\x7f", "a<b"}) {
        // Refusal is quiet: false, nothing or an empty result, and no exception.
        EXPECT_FALSE(store.SaveReplayBattleDataLocal(kUser, name, {1})) << name;
        store.SaveReplayBattleData(kUser, name, {1});
        EXPECT_EQ(store.LoadReplayBattleDataLocal(kUser, name), std::nullopt) << name;
        store.DeleteReplayBattleDataFile(kUser, name);
    }
    EXPECT_TRUE(fs::exists(outside));
    // Not even the user's folder is made, so the name is checked before any directory is created.
    EXPECT_FALSE(fs::exists(fs::path(userDir().path()) / "ReplayBattle" / "42"));
    EXPECT_FALSE(HasSavedList());
}

// Any plain name is a room token's file: dots, spaces, letters of any script
// and long tokens are saved, listed, read back and deleted like any other.
TEST_F(StorageReplayTest, PlainNamesOfEveryKindAreSavedAndReadBack) {
    const Bytes download = Gzip(Replay::ReplayBattle::SerializeToBytes(SampleBattle()));
    // With the extension, "." becomes the ordinary file name "..dat". The long name comes to 204
    // characters, below the 255 that common file systems allow, while the 300 used further down
    // goes past it.
    const std::vector<std::string> names{"a.b", ".", "...", ".hidden", "room 1", "\xED\x95\x9C", std::string(200, 'a')};
    std::string listed;
    for (const std::string& name : names) {
        store.SaveReplayBattleData(kUser, name, download);
        EXPECT_EQ(ReadAll(ReplayFile(kUser, name)), download) << name;
        EXPECT_EQ(store.LoadReplayBattleDataLocal(kUser, name), SampleBattle()) << name;
        // Builds the expected list the way the store does, with no separator before the first
        // name.
        listed += (listed.empty() ? "" : "<") + name;
    }
    EXPECT_EQ(SavedList(), listed);
    // If ".b" were taken for an extension and replaced, the battle would have landed in "a.dat".
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "a"))) << "\"a.b\" is its own file";
    store.DeleteReplayBattleDataFile(kUser, "a.b");
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "a.b")));

    // A name longer than the file system takes fails to the caller and lists nothing.
    EXPECT_THROW(store.SaveReplayBattleData(kUser, std::string(300, 'b'), download), ReplayFileError);
    EXPECT_EQ(SavedList(), listed);
}

TEST_F(StorageReplayTest, LoadGunzipsAndParsesOneBattle) {
    const Bytes encoding = Replay::ReplayBattle::SerializeToBytes(SampleBattle());
    store.SaveReplayBattleData(kUser, "T", Gzip(encoding));
    const auto loaded = store.LoadReplayBattleDataLocal(kUser, "T");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, SampleBattle());
    // A file that was never saved is an ordinary answer, not an error. Exceptions are kept for
    // files that exist but cannot be read.
    EXPECT_EQ(store.LoadReplayBattleDataLocal(kUser, "never"), std::nullopt);
    EXPECT_EQ(store.LoadReplayBattleDataLocal(7, "T"), std::nullopt) << "another user's folder";

    // A gzip stream of two members holds their contents one after the other.
    Bytes members = Gzip(Bytes(encoding.begin(), encoding.begin() + 5));
    // The split falls inside the encoding, so a reader that stops at the end of the first member
    // has just five bytes of the battle.
    const Bytes rest = Gzip(Bytes(encoding.begin() + 5, encoding.end()));
    members.insert(members.end(), rest.begin(), rest.end());
    store.SaveReplayBattleData(kUser, "members", members);
    EXPECT_EQ(store.LoadReplayBattleDataLocal(kUser, "members"), SampleBattle());

    // The same encoding behind its byte count is not the file format.
    Bytes framed;
    Replay::ReplayBattle::SerializeLengthDelimited(framed, SampleBattle());
    store.SaveReplayBattleData(kUser, "framed", Gzip(framed));
    // The extra bytes in front may parse as some other battle or fail to parse. Both are accepted;
    // the one wrong result is getting the original battle back.
    try {
        EXPECT_NE(store.LoadReplayBattleDataLocal(kUser, "framed"), SampleBattle());
    } catch (const krov::proto::ProtocolError&) {
    }
}

TEST_F(StorageReplayTest, BadFilesFailToTheCallerAndStay) {
    const Bytes gzip = Gzip(Replay::ReplayBattle::SerializeToBytes(SampleBattle()));
    // The encoding without any gzip around it.
    store.SaveReplayBattleData(kUser, "plain", Replay::ReplayBattle::SerializeToBytes(SampleBattle()));
    store.SaveReplayBattleData(kUser, "cut", Bytes(gzip.begin(), gzip.end() - 12));
    // A file of zero bytes is not a gzip stream. A gzip stream with empty content is a different
    // case, which unzips well and is turned down in the attach test below.
    store.SaveReplayBattleData(kUser, "empty", {});
    // The gzip layer is intact here and the content is not a battle, so the error comes from the
    // parser and has another type than the rest.
    store.SaveReplayBattleData(kUser, "garbage", Gzip({0x00, 0x01}));
    Bytes trailing = gzip;
    trailing.push_back('x');
    store.SaveReplayBattleData(kUser, "trailing", trailing);
    Bytes halfMember = gzip;
    // Fifteen bytes are the 10-byte gzip header and a little data, so a second member begins and
    // never ends. The complete battle in the first member must not be returned on its own.
    halfMember.insert(halfMember.end(), gzip.begin(), gzip.begin() + 15);
    store.SaveReplayBattleData(kUser, "halfMember", halfMember);
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "trailing"), ReplayFileError) << "bytes after the stream";
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "halfMember"), ReplayFileError);
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "plain"), ReplayFileError);
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "cut"), ReplayFileError);
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "empty"), ReplayFileError);
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "garbage"), krov::proto::ProtocolError);
    EXPECT_TRUE(fs::exists(ReplayFile(kUser, "plain")));
    // A small download that would inflate past what memory holds for a replay.
    store.SaveReplayBattleData(kUser, "bomb", Gzip(Bytes(krov::replayfile::kMaxDecompressedBytes + 1)));
    EXPECT_THROW(store.LoadReplayBattleDataLocal(kUser, "bomb"), ReplayFileError);
    EXPECT_TRUE(fs::exists(ReplayFile(kUser, "bomb")));
}

// Watching a saved replay: its battle is attached to the record; a missing file, or one whose battle cannot be
// played (a card recorded too late to count in ticks, a battle holding nothing), is reported and attaches
// nothing, and the file stays.
TEST_F(StorageReplayTest, AttachingASavedBattleReportsWhatCannotBePlayed) {
    // The record needs no more than its room token, since that is the name under which the saved
    // file is looked up.
    auto replay = testsupport::ReplayOf(testsupport::RecordFromJson(R"({"roomToken": "room"})"));
    engine::LogCapture log;
    EXPECT_FALSE(store.AttachLocalReplayBattleData(*replay, kUser, "[Room]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Room] WatchingReplay, ReplayBattle is null... RoomToken : room"));

    Replay::ReplayBattle late = SampleBattle();
    // The smallest number of milliseconds that no longer fits: the largest 64-bit value divided by
    // 10,000 is 922337203685477, and one more would overflow when turned into ticks.
    late.UnitsByTeam[0].Units[0].SpawnTime = std::numeric_limits<int64_t>::max() / 10'000 + 1;
    store.SaveReplayBattleData(kUser, "room", Gzip(Replay::ReplayBattle::SerializeToBytes(late)));
    // Kept to show that the failed attach leaves the file byte for byte as it was.
    const Bytes saved = ReadAll(ReplayFile(kUser, "room"));
    EXPECT_FALSE(store.AttachLocalReplayBattleData(*replay, kUser, "[Room]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[Room] WatchingReplay, the recorded time of a unit (922337203685478 ms) is out of range"));
    EXPECT_FALSE(replay->hasBattleData());
    EXPECT_EQ(ReadAll(ReplayFile(kUser, "room")), saved);

    // Files that read as a battle holding nothing: what "krov --record" keeps
    // (the battle inside a whole replay with its record), and an empty stream.
    Replay::ReplayTask task;
    Replay::ReplayRecord& record = task.Record.emplace();
    record.Nick = record.DownloadURL = record.Comment = "";
    record.RoomToken = "room";
    task.Battle = SampleBattle();
    // Both contents unzip and parse without an error, so an exception cannot reveal them. A
    // separate check for a battle that holds nothing has to.
    for (const Bytes& content : {Replay::ReplayTask::SerializeToBytes(task), Bytes{}}) {
        store.SaveReplayBattleData(kUser, "room", Gzip(content));
        const Bytes empty = ReadAll(ReplayFile(kUser, "room"));
        // A new capture for each round, so that lines logged for the first content cannot satisfy
        // the checks on the second.
        engine::LogCapture emptyLog;
        EXPECT_FALSE(store.AttachLocalReplayBattleData(*replay, kUser, "[Room]")) << content.size();
        EXPECT_TRUE(emptyLog.Contains(engine::LogLevel::Error, "[Room] WatchingReplay, the file holds no replay battle"));
        EXPECT_TRUE(emptyLog.Contains(engine::LogLevel::Error, "[Room] WatchingReplay, ReplayBattle is null... RoomToken : room"));
        EXPECT_FALSE(replay->hasBattleData());
        EXPECT_EQ(ReadAll(ReplayFile(kUser, "room")), empty);
    }

    // The same record and file name as in the failed attempts, so this also shows that they left
    // nothing behind that blocks a later attach.
    store.SaveReplayBattleData(kUser, "room", Gzip(Replay::ReplayBattle::SerializeToBytes(SampleBattle())));
    ASSERT_TRUE(store.AttachLocalReplayBattleData(*replay, kUser, "[Room]"));
    ASSERT_TRUE(replay->hasBattleData());
    EXPECT_EQ(replay->battleData()->roomStageTableNo(), 3);
    EXPECT_EQ(replay->battleData()->unitSpawnDataList().Find(0)->front().spawnTimeTicks(), 20'000'000);
}

TEST_F(StorageReplayTest, DecompressedSizeIsCapped) {
    const Bytes zeros(64 * 1024, 0);
    store.SaveReplayBattleData(kUser, "bomb", Gzip(zeros));
    const fs::path path = ReplayFile(kUser, "bomb");
    // The cap is inclusive: content of exactly that size is read, and a cap one byte lower throws.
    EXPECT_EQ(krov::replayfile::ReadGzipFile(path, zeros.size()), zeros);
    EXPECT_THROW(krov::replayfile::ReadGzipFile(path, zeros.size() - 1), ReplayFileError);
    EXPECT_LT(fs::file_size(path), 1024u) << "a small file that would fill memory";
}

TEST_F(StorageReplayTest, FirstListReplyPrunesFilesItNoLongerHolds) {
    for (const char* name : {"a", "b", "c"}) Save(name);
    ListReply(ReplayType::User, {"b"});
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "a")));
    EXPECT_TRUE(fs::exists(ReplayFile(kUser, "b")));
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "c")));
    EXPECT_EQ(SavedList(), "b");

    Save("d");
    // This list is empty, so a second prune would delete both "b" and "d". They stay because the
    // run has already pruned once.
    ListReply(ReplayType::User, {});
    ListReply(ReplayType::MostView, {});
    EXPECT_TRUE(fs::exists(ReplayFile(kUser, "d"))) << "later replies of the run delete nothing of the first";
    EXPECT_EQ(SavedList(), "b<d");
}

TEST_F(StorageReplayTest, EmptyFirstReplyRemovesEverySavedFileAndTheKey) {
    for (const char* name : {"a", "gone", "b"}) Save(name);
    fs::remove(ReplayFile(kUser, "gone"));  // a listed file already missing is no error
    // With no name left the key itself is removed, not stored as an empty string. It also shows
    // that any list type can be the one that prunes.
    ListReply(ReplayType::NewGame, {});
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "a")));
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "b")));
    EXPECT_FALSE(HasSavedList());
}

// Only the first reply's own list keeps a file: one that another list holds,
// or that was watched from the kingdom chat, is deleted with the rest, and
// the next run's first reply prunes again.
TEST_F(StorageReplayTest, OnlyTheFirstRepliesOwnListKeepsFilesAndEachRunPrunesOnce) {
    for (const char* name : {"mine", "elsewhere", "chat"}) Save(name);
    // The token is known to the store, but under another type than the one whose reply comes
    // first.
    store.AddReplayTypeToRoomTokenKey(ReplayType::MostView, "elsewhere");
    ListReply(ReplayType::User, {"mine"});
    EXPECT_TRUE(fs::exists(ReplayFile(kUser, "mine")));
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "elsewhere")));
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "chat")));
    EXPECT_EQ(SavedList(), "mine");

    Save("later");
    // Begins the next run: the files and the saved list carry over, while the prune is due again.
    RestartEngine();
    StorageReplay nextRun;
    nextRun.AddReplayTypeToRoomTokenKey(ReplayType::User, "later");
    // No replay was added to the catalogue here, so the prune goes by the token list alone. The
    // saved list was "mine<later" and keeps just the second name.
    nextRun.CheckLocalBattleDataListAndUnneededDataDelete(kUser, ReplayType::User);
    EXPECT_FALSE(fs::exists(ReplayFile(kUser, "mine")));
    EXPECT_TRUE(fs::exists(ReplayFile(kUser, "later")));
    EXPECT_EQ(SavedList(), "later");
}

TEST_F(StorageReplayTest, CatalogueKeepsTheFirstReplayOfAToken) {
    auto first = testsupport::ReplayOf(testsupport::RecordFromJson(R"({"roomToken": "t1", "downloadURL": "url"})"));
    store.AddReplayData("t1", first);
    store.AddReplayData("t1", testsupport::ReplayOf(testsupport::RecordFromJson(R"({"roomToken": "t1", "downloadURL": "other"})")));
    store.AddReplayData("t2", testsupport::ReplayOf(testsupport::RecordFromJson(R"({"roomToken": "t2"})")));
    // Compares pointers, so this is the object added first, not one with equal content.
    EXPECT_EQ(store.GetReplayData("t1"), first);
    EXPECT_EQ(store.GetReplayData(""), nullptr);
    EXPECT_EQ(store.GetReplayData("t9"), nullptr);

    // A type that was never touched has no list at all, whereas a reset one, checked further down,
    // has an empty list. Callers have to test for null before using it.
    EXPECT_EQ(store.GetReplayTypeToRoomTokenKeyList(ReplayType::User), nullptr);
    EXPECT_TRUE(store.GetReplayTypeToReplayDataList(ReplayType::User).empty());
    // The second "t2" is ignored and the first keeps its place. "unknown" is listed although no
    // replay belongs to it, and the list of replays leaves it out, hence two replays for three
    // tokens.
    for (const char* token : {"t2", "t1", "t2", "unknown"}) store.AddReplayTypeToRoomTokenKey(ReplayType::User, token);
    EXPECT_THAT(*store.GetReplayTypeToRoomTokenKeyList(ReplayType::User), ElementsAre("t2", "t1", "unknown"));
    const auto replays = store.GetReplayTypeToReplayDataList(ReplayType::User);
    ASSERT_EQ(replays.size(), 2u);
    EXPECT_EQ(replays[1], first);

    // Takes the token out of this type's list only. The catalogue is shared by the types, so the
    // replay itself stays in it.
    store.RemoveReplayData(ReplayType::User, "t2");
    EXPECT_THAT(*store.GetReplayTypeToRoomTokenKeyList(ReplayType::User), ElementsAre("t1", "unknown"));
    EXPECT_NE(store.GetReplayData("t2"), nullptr);
    store.ResetReplayTypeToRoomTokenKeyList(ReplayType::User);
    EXPECT_TRUE(store.GetReplayTypeToRoomTokenKeyList(ReplayType::User)->empty());

    store.SetPlayReplayData(first);
    EXPECT_EQ(store.playReplayData(), first);
    store.ResetPlayBattleReplayData();
    EXPECT_EQ(store.playReplayData(), nullptr);
}

TEST_F(StorageReplayTest, OldRecordFolderIsDeletedWhole) {
    userDir().Write("ReplayRecord/7/x.dat", "old");
    store.DeleteAllReplayRecordDataFile();
    EXPECT_FALSE(fs::exists(fs::path(userDir().path()) / "ReplayRecord"));
    // The folder is already gone, and deleting it again must not fail.
    store.DeleteAllReplayRecordDataFile();
}

}  // namespace
