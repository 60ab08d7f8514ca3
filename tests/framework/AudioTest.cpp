/*
 * Exercises background music and effect sounds against the engine's audio event list, with time
 * moved by hand. The music tests request a track and run frames through its fade, comparing the
 * controller's current name with the clip actually in the source, since the two change at
 * different moments. The effect tests go through ResourceLoader into a pool of slots that a loop
 * starts and ends by the clock, so a sound is normally counted only after a step. The last fixture
 * adds a fake bundle source and follows how a missing clip is remembered, logged and looked up
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "support/UpperStub.h"
#include "ViewFixture.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "framework/BGMController.h"
#include "framework/EffectAudioController.h"
#include "framework/EffectSoundComponents.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"

namespace {

using krov::BGMController;
using krov::EffectAudioController;

// The 60-second clips outlast the runs made here, while up_bgm lasts two seconds so that tests can
// reach a track's natural end.
class BGMControllerTest : public viewtest::ViewFixture {
protected:
    BGMControllerTest() {
        AddClip("Sound/BGM/LobbyBgm", 60);
        AddClip("Sound/BGM/KingdomBGM", 60);
        AddClip("Sound/BGM/result_bgm", 60);
        AddClip("Sound/BGM/up_bgm", 2);
        // LobbyBgm exists in both folders, which lets a test tell from the logged path which copy
        // was read.
        AddClip("bgm/LobbyBgm", 60);
    }
    BGMController& bgm() { return *BGMController::instance(); }
    engine::AudioSource& source() { return *bgm().bgmSource(); }
    // The clip in the source, empty when there is none. During a fade it is still the old track,
    // while currentPlayingBGM already names the new one.
    std::string playingClip() { return source().clip() ? source().clip()->name() : std::string(); }
};

TEST_F(BGMControllerTest, FirstTrackStartsAtOnceAndTheSameTrackChangesNothing) {
    bgm().SetBGMVolume(0.8f);
    bgm().SetBGM("LobbyBgm", true, 1, false);
    EXPECT_EQ(bgm().currentPlayingBGM(), "LobbyBgm");
    EXPECT_TRUE(source().isPlaying());
    EXPECT_FLOAT_EQ(source().volume, 0.8f);
    EXPECT_TRUE(source().loop());
    // Baseline for the repeated request: a restart of the track would add an event. The different
    // loop flag, fade time and last argument given with the same name must be ignored too.
    const auto plays = engine().audio().events().size();
    bgm().SetBGM("LobbyBgm", false, 3, true);
    Step();
    EXPECT_TRUE(source().loop());
    EXPECT_EQ(engine().audio().events().size(), plays);
}

TEST_F(BGMControllerTest, ChangeFadesLinearlyAndANewRequestRestartsTheFade) {
    bgm().SetBGM("LobbyBgm", true, 1, false);
    // Sets the frame time to 0.1, which the next request uses at once as the first step of its
    // fade.
    Step(0.1);
    bgm().SetBGM("KingdomBGM", true, 1, false);
    EXPECT_EQ(bgm().currentPlayingBGM(), "KingdomBGM") << "current as soon as the clip loads";
    RunFor(0.5, 0.1);
    // The request itself took 0.1 off the volume and the five frames took 0.5 more, leaving 0.4.
    EXPECT_NEAR(source().volume, 0.4f, 0.02f);
    EXPECT_EQ(playingClip(), "LobbyBgm");

    bgm().SetBGM("result_bgm", true, 1, false);
    // Back to 1.0 and then the first step of 0.1, taken inside the call. Continuing from the 0.4
    // reached before would give about 0.3.
    EXPECT_NEAR(source().volume, 0.9f, 0.02f) << "the fade starts again from the origin volume";
    RunFor(1.0, 0.1);
    EXPECT_EQ(playingClip(), "result_bgm");
    // The new track comes in at the full origin volume; only the old one is faded.
    EXPECT_FLOAT_EQ(source().volume, 1.0f);
}

// A fade time of 0 or less switches at the next frame: a fade that counted
// towards 1 by frame time over a negative time would never end, and the new
// track would never play.
TEST_F(BGMControllerTest, AFadeOfNoTimeOrLessSwitchesAtTheNextFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        SCOPED_TRACE(seconds);
        bgm().SetBGM("LobbyBgm", true, 1, false);
        // On the second pass result_bgm is still playing, so the lobby track needs its whole
        // one-second fade before it can serve as the outgoing track.
        RunFor(1.1, 0.1);
        bgm().SetBGM("KingdomBGM", true, seconds, false);
        EXPECT_FLOAT_EQ(source().volume, 0) << "faded out at once";
        // The volume falls to 0 inside the call, but the clip is exchanged only by the next frame.
        EXPECT_EQ(playingClip(), "LobbyBgm");
        Step(0.1);
        EXPECT_EQ(playingClip(), "KingdomBGM");
        EXPECT_FLOAT_EQ(source().volume, 1);
        bgm().SetBGM("result_bgm", true, 0, false);
        Step(0.1);
    }
}

TEST_F(BGMControllerTest, MissingTrackClearsTheNameAndKeepsPlaying) {
    bgm().SetBGM("LobbyBgm", true, 1, false);
    bgm().SetBGM("no_such_track", true, 1, false);
    // The name is cleared although the old track goes on, so an empty name does not mean silence.
    EXPECT_EQ(bgm().currentPlayingBGM(), "");
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(playingClip(), "LobbyBgm");
}

TEST_F(BGMControllerTest, OffCurrentBGMFadesOutAndStops) {
    bgm().SetBGM("LobbyBgm", true, 1, false);
    // The argument is a speed, not a duration: at 2 the fade takes 1 / 2 = 0.5 seconds, so the
    // track still plays after 0.3 seconds and has stopped after 0.6.
    bgm().OffCurrentBGM(2);
    RunFor(0.3, 0.1);
    EXPECT_TRUE(source().isPlaying());
    RunFor(0.3, 0.1);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(bgm().currentPlayingBGM(), "");
}

// A screen left before its fade to silence ends hands back to one that asks
// again for the track still fading: that track plays on after the fade.
TEST_F(BGMControllerTest, TheTrackAskedForAgainDuringItsFadeOutPlaysOn) {
    bgm().SetBGM("LobbyBgm", true, 1, false);
    // At speed 1.5 the fade lasts about 0.67 seconds, so the request made after 0.3 seconds falls
    // inside it.
    bgm().OffCurrentBGM(1.5f);
    RunFor(0.3, 0.1);
    bgm().SetBGM("LobbyBgm", true, 1, false);
    // Long enough for the fade to end, which is the moment the name would be cleared and the
    // source stopped if the second request had been ignored as a repeat of the current track.
    RunFor(2, 0.1);
    EXPECT_EQ(bgm().currentPlayingBGM(), "LobbyBgm");
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(playingClip(), "LobbyBgm");
    EXPECT_FLOAT_EQ(source().volume, 1.0f);
}

TEST_F(BGMControllerTest, OnceAnotherRequestEndsTheFadeOutTheSameTrackChangesNothingAgain) {
    bgm().SetBGM("LobbyBgm", true, 1, false);
    bgm().OffCurrentBGM(1.5f);
    // The restart takes the place of the fade-out. From then on a request for the same track must
    // count as a plain repeat again; if the fade-out were still remembered, the later SetBGM would
    // start the track once more and add an event.
    bgm().RestartCurrentBGM(true, 1);
    RunFor(1.1, 0.1);
    const auto plays = engine().audio().events().size();
    bgm().SetBGM("LobbyBgm", true, 1, false);
    RunFor(1.1, 0.1);
    EXPECT_EQ(engine().audio().events().size(), plays);
    EXPECT_FLOAT_EQ(source().volume, 1.0f);
}

TEST_F(BGMControllerTest, ATrackThatEndsDuringTheFadeOutKeepsItsNameUntilTheFadeIsOver) {
    bgm().SetBGM("up_bgm", false, 1, false);
    // Leaves 0.2 seconds of the track, less than the one-second fade that follows. The clip runs
    // out at 2.0 seconds, the fade at about 2.8, and the name is cleared by the latter.
    RunFor(1.8, 0.1);
    bgm().OffCurrentBGM(1);
    RunFor(0.5, 0.1);
    EXPECT_FALSE(source().isPlaying()) << "the two-second track has ended";
    EXPECT_EQ(bgm().currentPlayingBGM(), "up_bgm");
    RunFor(0.6, 0.1);
    EXPECT_EQ(bgm().currentPlayingBGM(), "") << "one second of fade at speed 1";
}

TEST_F(BGMControllerTest, OneShotTrackReturnsToThePreviousOne) {
    bgm().SetBGM("LobbyBgm", true, 1, false);
    // Capturing starts after the first request, so the counts below cover only what the one-shot
    // and the return log.
    engine::LogCapture log;
    bgm().SetBgmPlayAfterPreviousPlay("up_bgm");
    EXPECT_EQ(bgm().currentPlayingBGM(), "up_bgm");
    // Covers the one-second fade from the lobby track; the next 2.1 seconds cover the whole of
    // up_bgm, and its end starts the return.
    RunFor(1.1, 0.1);
    EXPECT_EQ(playingClip(), "up_bgm");
    EXPECT_FALSE(source().loop());
    RunFor(2.1, 0.1);
    EXPECT_EQ(bgm().currentPlayingBGM(), "LobbyBgm") << "back to the previous track";
    EXPECT_EQ(log.Count("\t\t_transitioningBGM : bgm/LobbyBgm"), 1) << "from the bundle folder";
    EXPECT_EQ(log.Count("\t\t_transitioningBGM : Sound/BGM/LobbyBgm"), 0);
    // The return is an ordinary change with a fade: the name switched at once, the clip and the
    // loop flag follow when the fade is over.
    RunFor(1.1, 0.1);
    EXPECT_EQ(playingClip(), "LobbyBgm");
    EXPECT_TRUE(source().loop());
}

TEST_F(BGMControllerTest, NewRequestCancelsTheReturnAndAnEmptyPreviousClearsTheName) {
    bgm().SetBgmPlayAfterPreviousPlay("up_bgm");
    // With nothing playing, up_bgm starts without a fade and ends after two seconds. The return
    // then asks for an empty name, which clears the current name as a missing track does.
    RunFor(2.5, 0.1);
    EXPECT_EQ(bgm().currentPlayingBGM(), "") << "nothing was playing before: the return finds no track";

    bgm().SetBGM("LobbyBgm", true, 1, false);
    bgm().SetBgmPlayAfterPreviousPlay("up_bgm");
    RunFor(0.2, 0.1);
    bgm().SetBGM("KingdomBGM", true, 1, false);
    // Five seconds would be enough for the fade, the two seconds of up_bgm and a return after it,
    // so a return that was still pending would have changed the name by now.
    RunFor(5, 0.1);
    EXPECT_EQ(bgm().currentPlayingBGM(), "KingdomBGM");
}

TEST_F(BGMControllerTest, RestartCurrentBGMPlaysTheTrackAgainWithTheNewLoopFlag) {
    bgm().RestartCurrentBGM(false, 1);
    EXPECT_FALSE(source().isPlaying()) << "nothing current: nothing happens";
    bgm().SetBGM("LobbyBgm", true, 1, false);
    // SetBGM with the same name would leave the loop flag alone; a restart applies the new one,
    // after a fade of half a second here.
    bgm().RestartCurrentBGM(false, 0.5f);
    RunFor(0.6, 0.1);
    EXPECT_EQ(playingClip(), "LobbyBgm");
    EXPECT_FALSE(source().loop());
    EXPECT_FLOAT_EQ(source().volume, 1.0f);
}

// The short clip is for starts and ends, the ten-second one for keeping a slot busy.
class EffectAudioTest : public viewtest::ViewFixture {
protected:
    EffectAudioTest() {
        AddClip("Sound/Se/click", 0.5f);
        AddClip("Sound/Se/long", 10);
    }
    EffectAudioController& effects() { return *EffectAudioController::instance(); }
    // Counts from the start of the engine's event list, by clip name. The name is only the last
    // part of the path, so clips with the same last part in different folders add up.
    int Plays(const std::string& clip) {
        int plays = 0;
        for (auto& event : engine().audio().events())
            if (event.kind == engine::AudioEvent::Play && event.clip == clip) ++plays;
        return plays;
    }
    // This only schedules the sound; the pool's loop starts it. A test therefore steps the clocks
    // before it counts plays.
    void Play(const char* name, float delay = 0, int skip = 0) {
        krov::ResourceLoader::PlayEffectSound("Sound/Se/", name, false, 1, delay, skip, 1);
    }
};

TEST_F(EffectAudioTest, SameClipWithinTheSkipTimeIsDropped) {
    EXPECT_EQ(effects().effectAudioPlayDataList().size(), 30u);
    Play("click", 0, 1000);
    // 50 ms later is well within the 1000 ms skip time, so the second request is dropped.
    wallClock().AdvanceMs(50);
    Play("click", 0, 1000);
    StepClocks();
    EXPECT_EQ(Plays("click"), 1);

    RunFor(1);
    wallClock().AdvanceMs(2000);
    Play("click", 0, 0);
    wallClock().AdvanceMs(50);
    Play("click", 0, 0);
    StepClocks();
    // One play from the first half and two from the second: with a skip time of 0 the same clip
    // may follow itself after 50 ms.
    EXPECT_EQ(Plays("click"), 3);
}

TEST_F(EffectAudioTest, DelayedSoundHoldsItsSlotAndStartsAfterTheDelay) {
    Play("click", 0.4f);
    // The first free slot is the front one. It carries the clip name from the moment of the
    // request, which keeps other sounds out of it during the delay.
    auto& slot = *effects().effectAudioPlayDataList().front();
    EXPECT_EQ(slot.audioClipName(), "click");
    EXPECT_FALSE(slot.isPlay());
    for (int i = 0; i < 3; ++i) StepClocks(0.1);
    EXPECT_EQ(Plays("click"), 0);
    // This frame lands on 0.4 seconds exactly, and a sound starts only once its time has passed,
    // so it takes the fifth frame.
    StepClocks(0.1);
    EXPECT_EQ(Plays("click"), 0) << "not before the first frame after the delay";
    StepClocks(0.1);
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_FLOAT_EQ(slot.audioSource()->volume, 1.0f);
}

TEST_F(EffectAudioTest, PoolGrowsWhenAllSlotsAreBusyAndTheLoopEndsWhenIdle) {
    // One more than the 30 slots the pool starts with, so the last request has to add one.
    for (int i = 0; i < 31; ++i) Play("long");
    EXPECT_EQ(effects().effectAudioPlayDataList().size(), 31u);
    EXPECT_TRUE(effects().isAudioLoopActive());
    StepClocks();
    EXPECT_EQ(Plays("long"), 31);
    // Eleven seconds outlast the ten-second clips. Once no slot is busy the loop ends by itself,
    // and the added slot stays in the pool.
    for (int i = 0; i < 11; ++i) StepClocks(1);
    EXPECT_FALSE(effects().isAudioLoopActive());
    EXPECT_EQ(effects().effectAudioPlayDataList().size(), 31u) << "the pool never shrinks";
}

// While one clip holds its slot for long, the loop still starts and ends
// every other clip on the first frame past its time, in any slot.
TEST_F(EffectAudioTest, ClipsScheduledBesideALongOneStartAndEndOnTime) {
    Play("long");
    StepClocks();
    Play("click", 0.25f);
    // The long clip holds slot 0, so the delayed click takes the next one.
    auto& delayed = *effects().effectAudioPlayDataList()[1];
    StepClocks(0.2);
    EXPECT_FALSE(delayed.isPlay());
    // Reaches 0.3 seconds, the first frame past the delay of 0.25.
    StepClocks(0.1);
    EXPECT_TRUE(delayed.isPlay());
    EXPECT_EQ(Plays("click"), 1);
    // Now at 0.7 seconds, 0.4 after the click was started, so its half second is not over. The
    // next frame, at 0.8, ends it and takes the clip out of the source.
    StepClocks(0.4);
    EXPECT_TRUE(delayed.isPlay());
    StepClocks(0.1);
    EXPECT_FALSE(delayed.isPlay());
    EXPECT_EQ(delayed.audioSource()->clip(), nullptr);
    EXPECT_TRUE(effects().effectAudioPlayDataList().front()->isPlay());

    // Stopping everything ends the loop as well, so the next request has to start a new one or its
    // sound would wait in its slot forever.
    effects().StopAllEffectAudio();
    Play("click");
    StepClocks();
    EXPECT_EQ(Plays("click"), 2) << "a stop of everything is followed by a fresh loop";
    for (int i = 0; i < 2; ++i) StepClocks(0.5);
    EXPECT_FALSE(effects().isAudioLoopActive());
}

TEST_F(EffectAudioTest, VolumeZeroIgnoresRequestsAndStopAllEndsWhatPlays) {
    Play("long");
    StepClocks();
    // The volume is checked when a sound is requested, so it does not reach the long clip that
    // already holds a slot.
    effects().SetEffectAudioVolume(0);
    Play("click");
    StepClocks();
    EXPECT_EQ(Plays("click"), 0);
    EXPECT_TRUE(effects().effectAudioPlayDataList().front()->audioSource()->isPlaying())
        << "sounds already scheduled keep playing";
    effects().StopAllEffectAudio();
    EXPECT_FALSE(effects().effectAudioPlayDataList().front()->audioSource()->isPlaying());
    EXPECT_FALSE(effects().isAudioLoopActive());
}

TEST_F(EffectAudioTest, PlayEffectSoundNeedsTheSettingAValueAndAClip) {
    engine::LogCapture log;
    // A reference into the shared stub, so each assignment changes what the next play reads as the
    // effect setting.
    auto& setting = testsupport::UpperStub::Get().effectSoundSetting;
    setting = [] { return 0.0f; };
    Play("click");
    setting = [] { return 0.4f; };
    Play("-1");
    Play("");
    StepClocks();
    // Covers all three plays: the one with the setting at 0 and the ones named "-1" and with an
    // empty text.
    EXPECT_TRUE(engine().audio().events().empty());
    Play("missing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[ResourceLoader] PlayEffectSoundFullPath, AudioClip Null or Not Find File. : Sound/Se/missing"));
}

// The loop's first pass is made in the frame that starts it: a clip whose
// start time has passed, left behind when the loop was stopped on its own,
// starts at once.
TEST_F(EffectAudioTest, TheLoopPassesOverThePoolInTheFrameThatStartsIt) {
    Play("long", 0.1f);
    // Ends only the loop: unlike StopAllEffectAudio it leaves the long clip scheduled in its slot.
    effects().StopAudioLoop();
    // Moves the clock past the 0.1-second delay without running a frame, so no pass can start the
    // clip yet.
    wallClock().AdvanceMs(200);
    EXPECT_EQ(Plays("long"), 0);
    Play("click");
    EXPECT_EQ(Plays("long"), 1);
    EXPECT_EQ(Plays("click"), 0) << "scheduled for now, started at the first pass after it";
    StepClocks();
    EXPECT_EQ(Plays("click"), 1);
}

// The miss line is for testers: a build without the reporter writes none.
TEST_F(EffectAudioTest, AMissingClipIsLoggedOnlyWithTheReporterOn) {
    // The configuration is shared by the whole process, so the mode is put back at the end for the
    // tests that follow.
    auto& config = krov::QVConfigHandler::instance().configData();
    const int32_t devMode = config.devMode;
    for (const auto mode : {krov::QVConfigHandler::DEV_MODE::QA, krov::QVConfigHandler::DEV_MODE::LIVE}) {
        config.devMode = static_cast<int32_t>(mode);
        SCOPED_TRACE(config.devMode);
        engine::LogCapture log;
        Play("missing");
        EXPECT_EQ(log.Count("[ResourceLoader] PlayEffectSoundFullPath, AudioClip Null or Not Find File. : "
                            "Sound/Se/missing"),
                  krov::QVConfigHandler::instance().IsReporterOn() ? 1 : 0);
    }
    config.devMode = devMode;
}

// The frame in which the application quits still plays its sounds: there is
// no controller to play them on any more, and nothing plays.
TEST_F(EffectAudioTest, ASoundPlayedAfterTheQuitPlaysNothing) {
    engine().Quit();
    Play("click");
    StepClocks();
    // Counted from the engine's events, since effects() dereferences the controller's instance,
    // which is gone after the quit.
    EXPECT_EQ(Plays("click"), 0);
}

// A sound whose clip is missing is looked for again only where the loader
// would look again: once its resources are released, once bundles change
// which copy a bundle path reads, or in a new engine.
class MissingEffectSoundTest : public EffectAudioTest {
protected:
    // A bundle source under the test's control: loaded says how many bundles are present, and
    // assets maps "bundle/asset" to what it returns, null for anything else.
    class Bundles : public krov::BundleAssetSource {
    public:
        int loaded = 0;
        std::map<std::string, std::shared_ptr<engine::Asset>> assets;
        int loadedBundleCount() const override { return loaded; }
        std::shared_ptr<engine::Asset> GetAssetBundleResource(const std::string& bundle,
                                                              const std::string& asset) override {
            auto it = assets.find(bundle + "/" + asset);
            return it == assets.end() ? nullptr : it->second;
        }
    };
    MissingEffectSoundTest() { krov::ResourceLoader::SetBundleSource(&bundles); }
    // The loader holds a pointer to a member of this fixture, so it must be cleared here, before
    // bundles is destroyed.
    ~MissingEffectSoundTest() override { krov::ResourceLoader::SetBundleSource(nullptr); }

    // The skip time of 0 keeps repeated plays from being dropped, and the step lets a found clip
    // start, so a caller can count right away.
    void PlayPath(const std::string& path, bool isBundle) {
        krov::ResourceLoader::PlayEffectSoundFullPath(path, isBundle, 1, 0, 0, 1);
        StepClocks();
    }
    static std::string MissLine(const std::string& path) {
        return "[ResourceLoader] PlayEffectSoundFullPath, AudioClip Null or Not Find File. : " + path;
    }

    Bundles bundles;
};

TEST_F(MissingEffectSoundTest, AMissingClipIsLoggedEachPlayAndFoundOnceTheResourcesAreReleased) {
    engine::LogCapture log;
    for (int play = 0; play < 3; ++play) PlayPath("se/knight_attack", false);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 3);

    // The clip exists from here on, but the path has already been answered as missing, so the next
    // play fails and logs a fourth line.
    AddClip("se/knight_attack", 0.5f);
    PlayPath("se/knight_attack", false);
    EXPECT_EQ(Plays("knight_attack"), 0) << "the loader keeps its missing answer until a release";
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 4);

    krov::ResourceLoader::ReleaseAllResource();
    PlayPath("se/knight_attack", false);
    EXPECT_EQ(Plays("knight_attack"), 1);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 4);

    AddClip("se/knight_hit", 0.5f);
    RestartEngine();
    InstallUpperStubs();
    PlayPath("se/knight_hit", false);
    EXPECT_EQ(Plays("knight_hit"), 1) << "a new engine starts with no missing answers";
}

TEST_F(MissingEffectSoundTest, MissesOfOnePathDoNotHideAnother) {
    // The same length and the same last eight bytes, the same last bytes at other lengths, and a
    // path that ends the missing one.
    AddClip("se/a/knight_attack", 0.5f);
    AddClip("se/knight_attack", 0.5f);
    AddClip("se/ab/knight_attack", 0.5f);
    AddClip("se/ght_attack", 0.5f);
    engine::LogCapture log;
    std::vector<std::string> missing = {"se/b/knight_attack", "se/x/knight_attack", "se/abc/knight_attack"};
    // The run of k repeats every nine paths and the number keeps them distinct. For i = 0 the path
    // is "se/_0_x", seven bytes long.
    for (int i = 0; i < 40; ++i)  // enough to outgrow the first tables, some shorter than eight bytes
        missing.push_back("se/" + std::string(static_cast<size_t>(i % 9), 'k') + "_" + std::to_string(i) + "_x");
    // The first pass meets each path as new and the second meets it as already missing; both must
    // log, hence two lines a path.
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& path : missing) PlayPath(path, false);
    for (const std::string& path : missing) EXPECT_EQ(log.Count(MissLine(path)), 2) << path;
    for (const char* found : {"se/a/knight_attack", "se/knight_attack", "se/ab/knight_attack", "se/ght_attack"})
        PlayPath(found, false);
    // Three because the clips of three folders share the name knight_attack.
    EXPECT_EQ(Plays("knight_attack"), 3);
    EXPECT_EQ(Plays("ght_attack"), 1);
}

TEST_F(MissingEffectSoundTest, ABundlePathMissingBeforeBundlesIsAskedOfThemOnceLoaded) {
    engine::LogCapture log;
    PlayPath("effectsound/knight_attack", true);
    EXPECT_EQ(log.Count(MissLine("effectsound/knight_attack")), 1) << "no built-in copy";

    // The change in the number of loaded bundles is enough to have the path looked up again; no
    // release is needed.
    bundles.loaded = 1;
    bundles.assets["effectsound/knight_attack"] = std::make_shared<engine::AudioClip>("knight_attack", 0.5f);
    PlayPath("effectsound/knight_attack", true);
    EXPECT_EQ(Plays("knight_attack"), 1);
    PlayPath("effectsound/knight_attack", false);
    EXPECT_EQ(Plays("knight_attack"), 2) << "a plain path shares the bundles' entry";

    // Taking the bundles away also takes away the clip found in them, and the earlier miss applies
    // once more, giving the second line.
    bundles.loaded = 0;
    PlayPath("effectsound/knight_attack", true);
    EXPECT_EQ(Plays("knight_attack"), 2) << "without bundles the built-in copy's missing answer holds again";
    EXPECT_EQ(log.Count(MissLine("effectsound/knight_attack")), 2);
}

// Callers play their sounds from texts they keep (a table row's), so the
// same string comes back play after play, and is sometimes given another path.
TEST_F(MissingEffectSoundTest, AMissingPathIsToldByItsTextNotByTheStringThatHoldsIt) {
    AddClip("se/knight_hit", 0.5f);
    engine::LogCapture log;
    std::string kept = "se/knight_attack";
    // Room for every path assigned below, so assign reuses the same buffer. Neither the string
    // object nor the address of its text changes while the path does, and only comparing the text
    // itself can tell them apart.
    kept.reserve(64);
    for (int play = 0; play < 3; ++play) PlayPath(kept, false);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 3) << "a miss told again is logged as the first";

    kept.assign("se/knight_hit");
    PlayPath(kept, false);
    EXPECT_EQ(Plays("knight_hit"), 1) << "the same string holding a found path";
    kept.assign("se/knight_attack");
    PlayPath(kept, false);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 4);

    auto& setting = testsupport::UpperStub::Get().effectSoundSetting;
    setting = [] { return 0.0f; };
    // The setting is read before the clip is looked for, so this play adds no line, although the
    // path is known to be missing.
    PlayPath(kept, false);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 4) << "with the setting off nothing is tried";
    setting = [] { return 0.4f; };
    PlayPath(kept, false);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 5);

    AddClip("se/knight_attack", 0.5f);
    PlayPath(kept, false);
    EXPECT_EQ(log.Count(MissLine("se/knight_attack")), 6) << "the loader keeps its missing answer until a release";
    krov::ResourceLoader::ReleaseAllResource();
    PlayPath(kept, false);
    EXPECT_EQ(Plays("knight_attack"), 1);

    std::string bundlePath = "effectsound/knight_guard";
    for (int play = 0; play < 2; ++play) PlayPath(bundlePath, true);
    EXPECT_EQ(log.Count(MissLine(bundlePath)), 2) << "no built-in copy";
    bundles.loaded = 1;
    bundles.assets[bundlePath] = std::make_shared<engine::AudioClip>("knight_guard", 0.5f);
    PlayPath(bundlePath, true);
    EXPECT_EQ(Plays("knight_guard"), 1) << "once bundles are loaded the path is asked of them";
    // The bundle clip was found just before, yet with no bundle loaded the path falls back to its
    // earlier miss, the third line after the two from the start.
    bundles.loaded = 0;
    PlayPath(bundlePath, true);
    EXPECT_EQ(log.Count(MissLine(bundlePath)), 3) << "without bundles the built-in copy's missing answer holds again";

    kept.assign("se/knight_dead");
    PlayPath(kept, false);
    // Added after the miss but before the restart, so only forgetting that miss lets the new
    // engine find the clip.
    AddClip("se/knight_dead", 0.5f);
    RestartEngine();
    InstallUpperStubs();
    krov::ResourceLoader::SetBundleSource(&bundles);
    PlayPath(kept, false);
    EXPECT_EQ(Plays("knight_dead"), 1) << "a new engine starts with no missing answers";
}

TEST_F(MissingEffectSoundTest, ManyKeptPathsEachKeepTheirOwnAnswer) {
    // More kept strings than a small table of recent misses could hold apart:
    // found and missing paths side by side, played over and over.
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
        paths.push_back("se/unit_" + std::to_string(i) + "_attack");
        // Every third path has its clip before the first play, which makes 100 found and 200
        // missing ones, interleaved.
        if (i % 3 == 0) AddClip(paths.back(), 0.5f);
    }
    engine::LogCapture log;
    // The vector no longer grows here, so each string keeps its address through the three passes.
    for (int pass = 0; pass < 3; ++pass)
        for (const std::string& path : paths) PlayPath(path, false);
    for (int i = 0; i < 300; ++i) {
        const std::string& path = paths[static_cast<size_t>(i)];
        if (i % 3 == 0)
            EXPECT_EQ(Plays("unit_" + std::to_string(i) + "_attack"), 3) << path;
        else
            EXPECT_EQ(log.Count(MissLine(path)), 3) << path;
    }
}

// A table keeps its rows' texts at regular distances, so that the strings
// a battle plays from often fall on the same few places of a small recall.
TEST_F(MissingEffectSoundTest, TextsOfOneTablesRowsEachKeepTheirAnswerThroughARelease) {
    // The padding sets the distance between the strings of neighbouring rows.
    struct Row {
        std::string sound;
        int padding[30] = {};
    };
    std::vector<Row> rows(48);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].sound = "se/row_" + std::to_string(i) + "_sound_of_the_row";
    engine::LogCapture log;
    for (int pass = 0; pass < 3; ++pass)
        for (const Row& row : rows) PlayPath(row.sound, false);
    for (const Row& row : rows) EXPECT_EQ(log.Count(MissLine(row.sound)), 3) << row.sound;

    // The even rows get a clip after three misses each, and the release makes the loader look
    // again. The two passes that follow give an even row two plays and an odd row two more misses,
    // five in all.
    for (size_t i = 0; i < rows.size(); i += 2) AddClip(rows[i].sound, 0.5f);
    krov::ResourceLoader::ReleaseAllResource();
    for (int pass = 0; pass < 2; ++pass)
        for (const Row& row : rows) PlayPath(row.sound, false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& sound = rows[i].sound;
        // Cuts off "se/", since plays are counted by the last part of the path.
        if (i % 2 == 0)
            EXPECT_EQ(Plays(sound.substr(3)), 2) << "found once released: " << sound;
        else
            EXPECT_EQ(log.Count(MissLine(sound)), 5) << sound;
    }
}

TEST_F(MissingEffectSoundTest, WhatIsNeverKeptIsRefusedAndLoggedAnewEachPlay) {
    engine::LogCapture log;
    const std::string wrong =
        "[ResourceLoader] LoadResources, Bundle fullPath is Wrong. Use '/' or '\\\\' to split bundleName and "
        "resourceName";
    dataDir().Write("se/knight.txt", "not a clip");
    for (int play = 0; play < 2; ++play) {
        // Three parts, where a bundle path has two, the bundle and the resource. Both the
        // wrong-path line and the miss line are written each time.
        PlayPath("se/sub/knight_attack", true);
        PlayPath("se/knight", false);
    }
    EXPECT_EQ(log.Count(wrong), 2) << "a malformed bundle path is refused on each play";
    EXPECT_EQ(log.Count(MissLine("se/sub/knight_attack")), 2);
    EXPECT_EQ(log.Count(MissLine("se/knight")), 2) << "a kept asset that is no clip plays nothing";

    // Needed before the clip can be found: the loader still holds the text asset under this path.
    // Removing the text file leaves the clip as the only candidate.
    krov::ResourceLoader::ReleaseAllResource();
    std::filesystem::remove(dataDir().path() + "/se/knight.txt");
    AddClip("se/knight", 0.5f);
    PlayPath("se/knight", false);
    EXPECT_EQ(Plays("knight"), 1);
}

TEST_F(EffectAudioTest, ComponentsPlayTheirSoundsWhenTheirObjectBecomesActive) {
    engine::LogCapture log;
    dataDir().Write("test/Sounds.json", R"({ "name": "Sounds", "active": false, "children": [
      { "name": "ByName", "components": [ { "type": "EffectAudioPlayComponent",
          "effectSoundParentPath": "Sound/Se/", "effectSoundName": "click" } ] },
      { "name": "NoPath", "components": [ { "type": "EffectAudioPlayComponent", "effectSoundName": "click" } ] },
      { "name": "OwnClip", "components": [ { "type": "EffectSoundPlayComponent",
          "audioClip": "Sound/Se/long", "isLoop": true } ] } ] })");
    // The prefab is created inactive, so nothing plays until SetActive below. NoPath lacks its
    // parent path and only logs an error, which is why click is counted once and not twice.
    engine::GameObject* sounds = krov::ResourceLoader::CreatePrefab("test/Sounds", nullptr, false);
    sounds->SetActive(true);
    StepClocks();
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[EffectAudioPlayComponent] PlaySound, _effectSoundParentPath is null or empty"));
    auto* own = sounds->Find("OwnClip")->GetComponent<krov::EffectSoundPlayComponent>();
    ASSERT_NE(own->audioSource(), nullptr);
    EXPECT_FLOAT_EQ(own->audioSource()->volume, 0.4f) << "the effect setting when it first played";
    EXPECT_TRUE(own->audioSource()->loop());
    own->SetPitch(1.5f);
    EXPECT_FLOAT_EQ(own->audioSource()->pitch(), 1.5f);

    testsupport::UpperStub::Get().effectSoundSetting = [] { return 0.0f; };
    // Switching the object off and on would play its sounds a second time; the count of long stays
    // at the one play from before.
    sounds->SetActive(false);
    sounds->SetActive(true);
    EXPECT_EQ(Plays("long"), 1) << "no effect sound while the setting is 0";
}

}  // namespace
