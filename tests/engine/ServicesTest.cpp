#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class ServicesTest : public testsupport::EngineFixture {};

TEST_F(ServicesTest, PreferencesSurviveARestartOfTheEngine) {
    engine().prefs().SetInt("LANGUAGE", 3);
    engine().prefs().SetFloat("volume", 0.25f);
    engine().prefs().SetString("name", "krov \"quoted\"\nline");
    RestartEngine();
    EXPECT_EQ(engine().prefs().GetInt("LANGUAGE"), 3);
    EXPECT_FLOAT_EQ(engine().prefs().GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine().prefs().GetString("name"), "krov \"quoted\"\nline");
    EXPECT_EQ(engine().prefs().GetInt("volume", -1), -1) << "a value of another type reads as the fallback";
    engine().prefs().DeleteKey("LANGUAGE");
    RestartEngine();
    EXPECT_FALSE(engine().prefs().HasKey("LANGUAGE"));
}

TEST_F(ServicesTest, PreferencesSetToTheValuesTheyHoldAreNotWrittenAgain) {
    engine().prefs().SetInt("LANGUAGE", 0);
    engine().prefs().SetFloat("volume", 0.5f);
    engine().prefs().SetString("name", "krov");
    engine().prefs().Save();
    const std::string file = userDir().path() + "/playerprefs.json";
    const std::string marked = R"({"LANGUAGE": {"t": "i", "v": 7}})";
    userDir().Write("playerprefs.json", marked);
    engine().prefs().SetInt("LANGUAGE", 0);
    engine().prefs().SetFloat("volume", 0.5f);
    engine().prefs().SetString("name", "krov");
    engine().prefs().Save();
    std::string text;
    ASSERT_TRUE(engine::ReadFile(file, text));
    EXPECT_EQ(text, marked) << "nothing changed, so nothing was written";
    engine().prefs().SetInt("LANGUAGE", 1);
    engine().prefs().Save();
    ASSERT_TRUE(engine::ReadFile(file, text));
    EXPECT_NE(text, marked) << "a changed value is written";
}

TEST_F(ServicesTest, CorruptPreferenceFileStartsEmptyAndIsKeptAside) {
    engine().prefs().SetInt("a", 1);
    RestartEngine();
    userDir().Write("playerprefs.json", "garbage");
    RestartEngine();
    EXPECT_FALSE(engine().prefs().HasKey("a"));
    engine().prefs().SetInt("b", 2);
    RestartEngine();
    EXPECT_EQ(engine().prefs().GetInt("b"), 2);
    std::string kept;
    ASSERT_TRUE(engine::ReadFile(userDir().path() + "/playerprefs.json.unreadable", kept));
    EXPECT_EQ(kept, "garbage");
}

TEST_F(ServicesTest, ResourcesLoadByPathAndKind) {
    dataDir().Write("tabledata/51_Card.txt", "header\nrow\n");
    dataDir().Write("Sound/Se/click.clip", "length=0.5");
    auto text = engine().resources().Load<engine::TextAsset>("tabledata/51_Card");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), "51_Card");
    EXPECT_EQ(text->text(), "header\nrow\n");
    EXPECT_EQ(engine().resources().Load<engine::AudioClip>("tabledata/51_Card"), nullptr) << "wrong kind";
    EXPECT_EQ(engine().resources().Load<engine::TextAsset>("missing"), nullptr);
    auto clip = engine().resources().Load<engine::AudioClip>("Sound/Se/click");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    text.reset();
    clip.reset();
    engine().resources().UnloadUnusedAssets();
    EXPECT_EQ(engine().resources().cachedCount(), 0u);
}

// Notes the last calls an object's component gets, and whether it was deleted.
struct LastCalls {
    std::vector<std::string> calls;
    bool deleted = false;
};
class EndWatcher final : public engine::Component {
public:
    LastCalls* seen = nullptr;
    ~EndWatcher() override { seen->deleted = true; }

protected:
    void OnDisable() override { seen->calls.push_back("OnDisable"); }
    void OnDestroy() override { seen->calls.push_back("OnDestroy"); }
};

// An engine that ends with its process leaves its loaded assets and its
// objects to the process's end; any other engine frees them as it ends.
// Either way every object, kept across scenes or not, gets its last calls,
// and handles to it answer none.
TEST(EngineEndTest, OnlyAnEngineEndingWithItsProcessLeavesItsAssetsAndObjects) {
    for (const bool endsWithProcess : {false, true}) {
        testsupport::TempDir data, user;
        data.Write("texts/a.txt", "kept");
        engine::EngineOptions options;
        options.dataDir = data.path();
        options.persistentDataDir = user.path();
        options.clock = std::make_shared<engine::FakeFrameClock>();
        options.endsWithProcess = endsWithProcess;
        std::weak_ptr<engine::TextAsset> asset;
        LastCalls inScene, kept;
        std::vector<engine::Ref<engine::GameObject>> watchedObjects;
        {
            engine::Engine engine(options);
            asset = engine.resources().Load<engine::TextAsset>("texts/a");
            ASSERT_FALSE(asset.expired());
            for (LastCalls* seen : {&inScene, &kept}) {
                engine::GameObject* watched = engine::GameObject::Create("Watched");
                watched->AddComponent<EndWatcher>()->seen = seen;
                watchedObjects.emplace_back(watched);
                watched->SetParent(engine::GameObject::Create("Root"));
                if (seen == &kept) engine.DontDestroyOnLoad(watched);
            }
            engine.Tick();
        }
        EXPECT_EQ(asset.expired(), !endsWithProcess) << endsWithProcess;
        for (const LastCalls* seen : {&inScene, &kept}) {
            EXPECT_EQ(seen->calls, (std::vector<std::string>{"OnDisable", "OnDestroy"})) << endsWithProcess;
            EXPECT_EQ(seen->deleted, !endsWithProcess) << endsWithProcess;
        }
        for (const auto& watched : watchedObjects) EXPECT_FALSE(watched) << "left or deleted, it is gone";
        if (auto left = asset.lock()) {
            EXPECT_EQ(left->text(), "kept");
        }
    }
}

// A folder named where a file is expected (a deck, a script, a sheet) is unreadable, not a crash.
TEST_F(ServicesTest, AFolderDoesNotReadAsAFile) {
    dataDir().Write("tabledata/51_Card/inside.txt", "row\n");
    std::string text = "before";
    EXPECT_FALSE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card", text));
    EXPECT_FALSE(engine::ReadFile(dataDir().path() + "/tabledata", text));
}

// A file is read whole whatever size the system gives it: an empty one, ones
// about as large as a read's first block and larger, and a system file that
// says it has none.
TEST_F(ServicesTest, AFileReadsWholeWhateverSizeItTells) {
    std::string text = "before";
    for (const size_t size : {0, 1, 16'383, 16'384, 16'385, 100'000}) {
        std::string bytes(size, 'x');
        for (size_t i = 0; i < size; i += 1000) bytes[i] = static_cast<char>('a' + i / 1000 % 26);
        dataDir().Write("file.txt", bytes);
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/file.txt", text)) << size;
        EXPECT_EQ(text, bytes) << size;
    }
    ASSERT_TRUE(engine::ReadFile("/proc/self/status", text));
    EXPECT_NE(text.find("Name:"), std::string::npos);
    EXPECT_FALSE(engine::ReadFile(dataDir().path() + "/missing.txt", text));
}

// A file the user names is read only when it is a regular file within its
// cap: a FIFO without a writer or a device is refused at once rather than
// waited on or read without end, and a file past the cap is not held.
TEST_F(ServicesTest, AFileReadWithinACapIsARegularFileNoLargerThanIt) {
    dataDir().Write("fits.txt", std::string(1000, 'x'));
    dataDir().Write("over.txt", std::string(1001, 'x'));
    const std::string fifo = dataDir().path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = dataDir().path() + "/sparse";
    dataDir().Write("sparse", "");
    std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
    const struct {
        std::string path;
        const char* fault;
    } cases[] = {
        {dataDir().path() + "/fits.txt", ""},
        {dataDir().path() + "/over.txt", "larger than 1000 bytes"},
        {sparse, "larger than 1000 bytes"},
        {fifo, "not a regular file (a FIFO, a device or a folder)"},
        {"/dev/zero", "not a regular file (a FIFO, a device or a folder)"},
        {dataDir().path(), "not a regular file (a FIFO, a device or a folder)"},
        {dataDir().path() + "/missing.txt", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string text = "before", fault = "earlier";
        EXPECT_EQ(engine::ReadFileWithin(c.path, 1000, text, fault), *c.fault == '\0') << c.path;
        EXPECT_EQ(fault, c.fault) << c.path;
        EXPECT_EQ(text, *c.fault ? "before" : std::string(1000, 'x')) << c.path;
    }
    // An asset or a preference file that is a FIFO or a device does not read:
    // it is never waited on, nor read without end.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        std::string text = "before";
        EXPECT_FALSE(engine::ReadFile(path, text)) << path;
        EXPECT_EQ(text, "before") << path;
    }
}

// A write the system refuses midway (a full disk; here a file size limit)
// is a failure, and the file that was there stays whole.
TEST_F(ServicesTest, AWriteRefusedMidwayFailsAndLeavesTheFileThatWasThere) {
    const std::string path = dataDir().path() + "/replay.dat";
    dataDir().Write("replay.dat", "mine");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = engine::WriteFile(path, std::string(100'000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    EXPECT_FALSE(written);
    std::string text;
    ASSERT_TRUE(engine::ReadFile(path, text));
    EXPECT_EQ(text, "mine");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A file the user has marked read-only, and a folder marked read-only, are
// left as they are, mark and contents, by the superuser too: writing there
// would undo the mark.
TEST_F(ServicesTest, AFileOrFolderMarkedReadOnlyIsNotReplaced) {
    namespace fs = std::filesystem;
    const std::string root = dataDir().path();
    struct Case {
        const char* name;
        std::string file;    // the file written
        std::string marked;  // what is marked read-only
        fs::perms mark;
    };
    const std::vector<Case> cases = {
        {"a read-only file", root + "/prefs.json", root + "/prefs.json", fs::perms(0444)},
        {"a file in a read-only folder", root + "/shut/prefs.json", root + "/shut", fs::perms(0555)},
    };
    dataDir().Write("prefs.json", "mine");
    dataDir().Write("shut/prefs.json", "mine");
    for (const Case& c : cases) {
        fs::permissions(c.marked, c.mark);
        EXPECT_FALSE(engine::WriteFile(c.file, "theirs")) << c.name;
        std::string text;
        EXPECT_TRUE(engine::ReadFile(c.file, text)) << c.name;
        EXPECT_EQ(text, "mine") << c.name;
        EXPECT_EQ(fs::status(c.marked).permissions() & fs::perms::all, c.mark) << c.name;
        EXPECT_FALSE(fs::exists(c.file + ".tmp")) << c.name;
        fs::permissions(c.marked, fs::perms(0755));
    }
    // Nor is a folder made in a read-only folder.
    fs::permissions(root + "/shut", fs::perms(0555));
    EXPECT_FALSE(engine::WriteFile(root + "/shut/new/prefs.json", "theirs"));
    EXPECT_FALSE(fs::exists(root + "/shut/new"));
    fs::permissions(root + "/shut", fs::perms(0755));
}

// A path found under no extension is not looked for again until the unused
// assets are dropped; then a file written since is found.
TEST_F(ServicesTest, AMissingAssetIsRememberedUntilTheUnusedAreDropped) {
    EXPECT_EQ(engine().resources().Load<engine::TextAsset>("effectsound/late"), nullptr);
    dataDir().Write("effectsound/late.txt", "here");
    EXPECT_EQ(engine().resources().Load<engine::TextAsset>("effectsound/late"), nullptr);
    engine().resources().UnloadUnusedAssets();
    const auto text = engine().resources().Load<engine::TextAsset>("effectsound/late");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "here");
}

// A folder is searched name by name until its misses have cost about what
// listing it does; once its change time is old enough to tell a later
// change, it is listed, and an asset is then opened only under an extension
// it has. Either way the extensions' order holds, a change to the folder is
// seen, and a folder changed a moment ago is not trusted to tell a later one.
class FolderSearchTest : public ServicesTest, public ::testing::WithParamInterface<bool> {
protected:
    std::string Text(const std::string& path) {
        const auto asset = engine().resources().Load<engine::TextAsset>(path);
        return asset ? asset->text() : std::string("none");
    }
    // Gives the folder a change time long past, the same every time, so that
    // a file written before it is not seen as a change.
    void Settle(const std::string& folder) {
        std::filesystem::last_write_time(dataDir().path() + "/" + folder, settledAt_);
    }

private:
    const std::filesystem::file_time_type settledAt_ =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST_P(FolderSearchTest, FindsWhatTheFolderHoldsNow) {
    const bool listed = GetParam();
    dataDir().Write("Prefab/a.json", "{}");
    dataDir().Write("Prefab/b.bytes", "b");
    dataDir().Write("Prefab/b.txt", "b as text");
    Settle("Prefab");
    // The misses of all names but the last pay for the listing that the last one's search makes.
    const size_t namesToList = engine::Resources::kMissesWorthAListing / engine::Resources::Readers().size() + 1;
    for (size_t n = 0; listed && n < namesToList; ++n) EXPECT_EQ(Text("Prefab/missing" + std::to_string(n)), "none");
    // A file slipped in without moving the folder's time shows which way it is searched.
    dataDir().Write("Prefab/slipped.txt", "slipped in");
    Settle("Prefab");
    EXPECT_EQ(Text("Prefab/slipped"), listed ? "none" : "slipped in");

    EXPECT_TRUE(engine().resources().Load<engine::Prefab>("Prefab/a"));
    EXPECT_EQ(Text("Prefab/b"), "b as text") << "the extensions' order holds";
    EXPECT_EQ(Text("Prefab/c"), "none");
    dataDir().Write("Prefab/d.txt", "written since");
    EXPECT_EQ(Text("Prefab/d"), "written since");
    dataDir().Write("Prefab/e.txt", "written a moment after the folder changed");
    EXPECT_EQ(Text("Prefab/e"), "written a moment after the folder changed");
    EXPECT_EQ(Text("NoFolder/f"), "none");
    dataDir().Write("NoFolder/g.txt", "in a folder made since");
    EXPECT_EQ(Text("NoFolder/g"), "in a folder made since");
}

TEST_F(FolderSearchTest, AFolderSearchedNameByNameIsSeenGoneAndBackAgain) {
    dataDir().Write("Kept/a.txt", "a");
    EXPECT_EQ(Text("Kept/a"), "a");
    std::filesystem::remove_all(dataDir().path() + "/Kept");
    for (const char* name : {"Kept/b", "Kept/c"}) EXPECT_EQ(Text(name), "none") << name;
    dataDir().Write("Kept/d.txt", "d");
    EXPECT_EQ(Text("Kept/d"), "d") << "a folder made again is searched again";
    std::filesystem::remove_all(dataDir().path() + "/Kept");
    dataDir().Write("Kept", "a file in the folder's place");
    EXPECT_EQ(Text("Kept/e"), "none");
}

INSTANTIATE_TEST_SUITE_P(NameByNameOrListed, FolderSearchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Listed" : "NameByName"; });

// Once a folder's assets are found under one extension, that file is opened
// first and the others are only asked for: what is found, and whether it
// exists, still follow the extensions' order and what the names are.
TEST_F(ServicesTest, AFolderOfOneKindStillFindsEveryOther) {
    struct Case {
        const char* stem;
        std::vector<std::string> extensions;  // one ending in '/' is a folder of that name
        const char* found;                    // the kind loaded, or "none"
        bool exists;
    };
    const Case cases[] = {
        {"textBeforeTheUsual", {".txt", ".json"}, "text", true},
        {"bytesBeforeTheUsual", {".bytes"}, "text", true},
        {"textureAfterTheUsual", {".png"}, "texture", true},
        {"folderNamedAsAnEarlierFile", {".txt/", ".json"}, "prefab", true},
        {"folderNamedAsTheUsualFile", {".json/", ".png"}, "texture", true},
        {"onlyAFolderNamedAsAFile", {".json/"}, "none", false},
        {"nothing", {}, "none", false},
    };
    auto kind = [](const std::shared_ptr<engine::Asset>& asset) -> std::string {
        if (!asset) return "none";
        if (std::dynamic_pointer_cast<engine::TextAsset>(asset)) return "text";
        if (std::dynamic_pointer_cast<engine::Prefab>(asset)) return "prefab";
        if (std::dynamic_pointer_cast<engine::Texture>(asset)) return "texture";
        return "other";
    };
    // "Usual" has had an asset found under .json; "Fresh" is searched after
    // it, so it starts from the same guess.
    dataDir().Write("Usual/a.json", "{}");
    ASSERT_TRUE(engine().resources().Load<engine::Prefab>("Usual/a"));
    for (const char* folder : {"Usual", "Fresh"}) {
        for (const Case& c : cases) {
            const std::string path = std::string(folder) + "/" + c.stem;
            for (const std::string& extension : c.extensions) {
                if (extension.back() == '/')
                    std::filesystem::create_directories(dataDir().path() + "/" + path + extension);
                else
                    dataDir().Write(path + extension, "{}");
            }
            EXPECT_EQ(engine().resources().Exists(path), c.exists) << folder << ": " << c.stem;
            EXPECT_EQ(kind(engine().resources().LoadAsset(path)), c.found) << folder << ": " << c.stem;
        }
    }
}

TEST_F(ServicesTest, AudioSourcePlaysForTheClipLength) {
    dataDir().Write("Sound/bgm.clip", "length=1");
    auto* source = engine::GameObject::Create("audio")->AddComponent<engine::AudioSource>();
    source->SetClip(engine().resources().Load<engine::AudioClip>("Sound/bgm"));
    source->Play();
    RunFor(0.5, 0.25);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.5, 0.25);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(engine().audio().events().size(), 1u);
    EXPECT_EQ(engine().audio().events()[0].clip, "bgm");

    RunFor(2, 0.25);  // stopped frames
    source->Play();
    RunFor(0.5, 0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f) << "played again after resting, it keeps time again";
    RunFor(0.5, 0.25);
    EXPECT_FALSE(source->isPlaying());
}

// A client plays sounds all session long: the output keeps no record of
// them unless asked to, as tests are.
TEST_F(ServicesTest, TheAudioOutputKeepsARecordOnlyWhileAsked) {
    EXPECT_FALSE(engine::Audio().recording()) << "a new output keeps no record";
    dataDir().Write("Sound/hit.clip", "length=1");
    auto* source = engine::GameObject::Create("audio")->AddComponent<engine::AudioSource>();
    source->SetClip(engine().resources().Load<engine::AudioClip>("Sound/hit"));
    source->Play();
    engine().audio().SetRecording(false);
    EXPECT_TRUE(engine().audio().events().empty()) << "switched off, what it kept goes";
    for (int i = 0; i < 1000; ++i) {
        source->Play();
        source->PlayOneShot(source->clip());
        source->Pause();
        source->Stop();
        Step();
    }
    EXPECT_TRUE(engine().audio().events().empty());
    EXPECT_EQ(engine().audio().events().capacity(), 0u);

    engine().audio().SetRecording(true);
    source->Play();
    source->Stop();
    ASSERT_EQ(engine().audio().events().size(), 2u);
    EXPECT_EQ(engine().audio().events()[0].kind, engine::AudioEvent::Play);
    EXPECT_EQ(engine().audio().events()[1].kind, engine::AudioEvent::Stop);
    EXPECT_EQ(engine().audio().events()[1].clip, "hit");
}

// Reads a source and acts on it in its Update, before or after the
// source's place among the frame's updates.
class SourceWatcher : public engine::Component {
public:
    engine::AudioSource* source = nullptr;
    std::function<void(long frame)> act;
    std::vector<std::pair<float, bool>> seen;  // time, is-playing

protected:
    void Update() override {
        if (!source) return;
        seen.emplace_back(source->time(), source->isPlaying());
        if (act) act(engine::Time::frameCount());
    }
};

// Playing sources are stepped after the frame's updates, yet the updates
// find each one as if it had been stepped in its own place among them: one
// before it sees this frame's step still to come, one after it sees it
// taken (the clip's end included), and a pitch or a disable from after its
// place comes after this frame's step.
TEST_F(ServicesTest, APlayingSourceIsSteppedInItsPlaceAmongTheFrameUpdates) {
    dataDir().Write("Sound/one.clip", "length=1");
    using Seen = std::vector<std::pair<float, bool>>;
    const struct {
        bool watcherFirst;
        bool disables;
        Seen seen;
    } cases[] = {
        {true, false, {{0, true}, {0.125f, true}, {0.375f, true}, {0.625f, true}, {0.875f, true}, {1.125f, false}}},
        {false, false, {{0.125f, true}, {0.25f, true}, {0.5f, true}, {0.75f, true}, {1, false}, {1, false}}},
        {true, true, {{0, true}, {0.125f, true}, {0.375f, true}, {0.375f, false}, {0.375f, false}, {0.375f, false}}},
        {false, true, {{0.125f, true}, {0.25f, true}, {0.5f, true}, {0.5f, false}, {0.5f, false}, {0.5f, false}}},
    };
    for (const auto& c : cases) {
        RestartEngine();
        SourceWatcher* watcher = nullptr;
        if (c.watcherFirst) watcher = engine::GameObject::Create("watcher")->AddComponent<SourceWatcher>();
        auto* source = engine::GameObject::Create("audio")->AddComponent<engine::AudioSource>();
        if (!watcher) watcher = engine::GameObject::Create("watcher")->AddComponent<SourceWatcher>();
        source->SetClip(engine().resources().Load<engine::AudioClip>("Sound/one"));
        source->Play();
        watcher->source = source;
        watcher->act = [&](long frame) {
            if (frame == 2) source->SetPitch(2);
            if (frame == 3 && c.disables) source->SetEnabled(false);
        };
        for (int frame = 0; frame < 6; ++frame) Step(0.125);
        SCOPED_TRACE(testing::Message() << "watcher first " << c.watcherFirst << ", disables " << c.disables);
        EXPECT_EQ(watcher->seen, c.seen);
    }
}

TEST_F(ServicesTest, InjectedInputBelongsToTheNextFrameOnly) {
    engine().input().InjectKeyUp(engine::KeyCode::Escape);
    EXPECT_FALSE(engine().input().GetKeyUp(engine::KeyCode::Escape));
    Step();
    EXPECT_TRUE(engine().input().GetKeyUp(engine::KeyCode::Escape));
    Step();
    EXPECT_FALSE(engine().input().GetKeyUp(engine::KeyCode::Escape));
}

// Every kind of input, injected after quiet frames, is the next frame's
// alone; a key stays held from the frame of its down to that of its up.
TEST_F(ServicesTest, EachKindOfInputIsSeenByTheNextFrameAlone) {
    using engine::KeyCode;
    engine::Input& input = engine().input();
    const auto seen = [&] {
        return std::vector<int>{input.GetKeyDown(KeyCode::Space), input.GetKey(KeyCode::Space),
                                input.GetKeyUp(KeyCode::Space), input.touchCount(),
                                static_cast<int>(input.pointerEvents().size())};
    };
    Step();
    Step();
    input.InjectKeyDown(KeyCode::Space);
    input.InjectTouch({1, {5, 5}, engine::TouchPhase::Began});
    input.InjectPointer({"Nowhere", engine::PointerEventKind::Click, {}, {}, {}});
    EXPECT_EQ(seen(), (std::vector<int>{0, 0, 0, 0, 0})) << "before the next frame";
    Step();
    EXPECT_EQ(seen(), (std::vector<int>{1, 1, 0, 1, 1}));
    Step();
    EXPECT_EQ(seen(), (std::vector<int>{0, 1, 0, 0, 0}));
    Step();
    EXPECT_EQ(seen(), (std::vector<int>{0, 1, 0, 0, 0})) << "held through quiet frames";
    input.InjectKeyUp(KeyCode::Space);
    Step();
    EXPECT_EQ(seen(), (std::vector<int>{0, 0, 1, 0, 0}));
    Step();
    EXPECT_EQ(seen(), (std::vector<int>{0, 0, 0, 0, 0}));
}

// The finger that makes the pointer events is the first touch too: down on a
// press, resting while held, moved by a drag, lifted by a drop where the drop
// says (over the field) or where it is; a touch injected itself comes first.
TEST_F(ServicesTest, ThePointerEventsFingerIsTheFirstTouch) {
    using engine::PointerEventKind;
    using engine::TouchPhase;
    engine::Input& input = engine().input();
    struct Seen {
        int count;
        TouchPhase phase;
        float x, y;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [&] {
        const auto& touches = input.touches();
        return touches.empty() ? Seen{0, TouchPhase::Canceled, 0, 0}
                               : Seen{input.touchCount(), touches[0].phase, touches[0].position.x, touches[0].position.y};
    };
    const auto frame = [&](engine::PointerEvent e) {
        input.InjectPointer(std::move(e));
        Step();
        return seen();
    };
    EXPECT_EQ(frame({"Card", PointerEventKind::Press, {}, {}, engine::Vec2{10, 20}}), (Seen{1, TouchPhase::Began, 10, 20}));
    Step();
    EXPECT_EQ(seen(), (Seen{1, TouchPhase::Stationary, 10, 20})) << "held between events";
    EXPECT_EQ(frame({"Card", PointerEventKind::Drag, {5, 100}, {}, {}}), (Seen{1, TouchPhase::Moved, 15, 120}));
    EXPECT_EQ(frame({"Tile", PointerEventKind::Drop, {}, {}, engine::Vec2{400, 300}}), (Seen{1, TouchPhase::Ended, 400, 300}));
    Step();
    EXPECT_EQ(seen().count, 0) << "lifted";
    input.InjectPointer({"Card", PointerEventKind::Press, {}, {}, engine::Vec2{1, 2}});
    Step();
    EXPECT_EQ(frame({"Slot", PointerEventKind::Drop, {}, {}, {}}), (Seen{1, TouchPhase::Ended, 1, 2}))
        << "a drop on a widget lifts where the finger is";
    EXPECT_EQ(frame({"Button", PointerEventKind::Click, {}, {}, {}}), (Seen{1, TouchPhase::Ended, 1, 2})) << "a tap";
    input.InjectTouch({0, {7, 7}, TouchPhase::Began});
    EXPECT_EQ(frame({"Card", PointerEventKind::Press, {}, {}, engine::Vec2{3, 3}}), (Seen{1, TouchPhase::Began, 7, 7}));
    input.InjectPointer({"Card", PointerEventKind::Press, {}, {}, engine::Vec2{50, 60}});
    Step();
    EXPECT_EQ(frame({"Tile", PointerEventKind::Drop, {}, {}, engine::Vec2{0, 0}}), (Seen{1, TouchPhase::Ended, 0, 0}))
        << "a drop at the screen's origin lifts there";

    // A press and its release in one frame: the finger goes down in it and lifts in the next.
    input.InjectPointer({"Button", PointerEventKind::Press, {}, {}, engine::Vec2{5, 6}});
    input.InjectPointer({"Button", PointerEventKind::Release, {}, {}, {}});
    Step();
    EXPECT_EQ(seen(), (Seen{1, TouchPhase::Began, 5, 6}));
    EXPECT_EQ(input.pointerEvents().size(), 2u) << "the widget gets both events in their frame";
    Step();
    EXPECT_EQ(seen(), (Seen{1, TouchPhase::Ended, 5, 6}));
    Step();
    EXPECT_EQ(seen().count, 0) << "lifted";
}

// A sink that takes warnings and up tells so, and gets no line under them;
// standard error again takes every line.
TEST(LogTest, ALineUnderTheSinksLeastLevelIsNotTaken) {
    std::vector<std::string> taken;
    engine::Log::SetSink([&](const engine::LogLine& line) { taken.push_back(line.text); }, engine::LogLevel::Warning);
    EXPECT_FALSE(engine::Log::Takes(engine::LogLevel::Info));
    EXPECT_TRUE(engine::Log::Takes(engine::LogLevel::Warning));
    engine::Log::Info("dropped");
    engine::Log::Error("taken");
    engine::Log::SetSink({});
    EXPECT_EQ(taken, std::vector<std::string>{"taken"});
    EXPECT_TRUE(engine::Log::Takes(engine::LogLevel::Info));
}

TEST(RandomTest, RangesAndSeedReuse) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        EXPECT_EQ(v, b.Range(-3, 4));
        float f = a.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        b.Range(1.0f, 2.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(RandomTest, InclusiveRangeDrawsAsTheHalfOpenOneAndReachesIntMax) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.RangeInclusive(-3, 3), b.Range(-3, 4));
    EXPECT_EQ(a.RangeInclusive(5, 4), 5);
    constexpr int top = std::numeric_limits<int>::max();
    bool sawTop = false, sawBelow = false;
    for (int i = 0; i < 64 && !(sawTop && sawBelow); ++i) {
        const int v = a.RangeInclusive(top - 1, top);
        EXPECT_GE(v, top - 1);
        (v == top ? sawTop : sawBelow) = true;
    }
    EXPECT_TRUE(sawTop);
    EXPECT_TRUE(sawBelow);
    EXPECT_EQ(a.RangeInclusive(top, top), top);
}

}  // namespace

TEST_F(ServicesTest, EachEngineHasItsOwnIdWhileItRuns) {
    const uint64_t first = engine().id();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(engine::Engine::CurrentId(), first);
    RestartEngine();
    EXPECT_NE(engine().id(), first);
    EXPECT_EQ(engine::Engine::CurrentId(), engine().id());
}

TEST(EngineIdTest, NoneWhileNoEngineRuns) {
    testsupport::TempDir user;
    {
        engine::EngineOptions options;
        options.persistentDataDir = user.path();
        engine::Engine running(options);
    }
    EXPECT_EQ(engine::Engine::CurrentId(), 0u);
}

// A run that makes its frames faster than real time shows as the device's
// time the time of its frames, from the device's time at its start.
TEST(FrameWallClockTest, StartsAtTheDevicesTimeAndThenMovesOnlyWithTheFrames) {
    auto frames = std::make_shared<engine::FakeFrameClock>();
    frames->Set(5);
    engine::FakeWallClock device(1'000'000, 3'600'000);
    const engine::FrameWallClock clock(frames, device);
    device.AdvanceMs(10'000);
    EXPECT_EQ(clock.UtcNowMs(), 1'000'000) << "the device's own time no longer counts";
    EXPECT_EQ(clock.LocalOffsetMs(), 3'600'000);
    frames->Advance(1.0 / 30);
    EXPECT_EQ(clock.UtcNowMs(), 1'000'033);
    frames->Advance(180);
    EXPECT_EQ(clock.UtcNowMs(), 1'180'033);
    EXPECT_EQ(clock.LocalNowMs(), 4'780'033);
}

// The frames' time is rounded to the nearest millisecond, before the start as after it.
TEST(FrameWallClockTest, RoundsTheFramesTimeToTheNearestMillisecond) {
    auto frames = std::make_shared<engine::FakeFrameClock>();
    frames->Set(8);
    const engine::FrameWallClock clock(frames, engine::FakeWallClock(1'000'000));
    const struct {
        double frameSeconds;
        int64_t utcMs;
    } cases[] = {{8 + 1.0 / 1024, 1'000'001},  {8 + 3.0 / 2048, 1'000'001}, {8 + 1.0 / 512, 1'000'002},
                 {8 + 1.0 / 4096, 1'000'000},  {8 - 1.0 / 4096, 1'000'000}, {8 - 3.0 / 2048, 999'999},
                 {8 - 1.0 / 512, 999'998},     {8 + 90.0, 1'090'000}};
    for (const auto& c : cases) {
        frames->Set(c.frameSeconds);
        EXPECT_EQ(clock.UtcNowMs(), c.utcMs) << "at " << c.frameSeconds << " s";
    }
}
