/*
 * Drives the asset bundle loader through whole loads against a loopback HTTP server and checks the
 * requests it sends, the callbacks it makes, its log lines and what it leaves in the download
 * cache. The fixture builds small bundles and publishes them with a manifest of their hashes;
 * Load() starts a load, and RunUntilLoadEnds() steps frames until a callback moves a counter.
 * Those counters add up over a test, so a test that waits for a second load resets them first. The
 * server and its request log stay in place when a test restarts the engine, which is how cached
 * and fresh loads are compared. The closing tests exercise the bundle format, the manifest parser
 * and the cache directly, with no loader.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <regex>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Layout.h"
#include "engine/Network.h"
#include "engine/Resources.h"
#include "engine/web/WebRequest.h"
#include "framework/AssetBundle.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceLoader.h"
#include "support/EngineFixture.h"
#include "support/HttpTestServer.h"
#include "support/SelfSignedCertificate.h"

namespace {

using krov::AssetBundle;
using krov::AssetBundleLoader;
using krov::Hash128;
using testsupport::HttpTestServer;
using ::testing::HasSubstr;

// Real bundles served by a loopback server under "/bundles/".
class AssetBundleLoaderTest : public testsupport::EngineFixture {
protected:
    // Reachability and the resource cache are static state shared by the tests of the process, so
    // both are put into a known state before anything is published. The order of the bundles
    // matters: tests index them as 0 tabledata, 1 tablekey, 2 effects, and expect downloads in
    // that order.
    AssetBundleLoaderTest() {
        engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        krov::ResourceLoader::ReleaseAllResource();
        bundles = {
            {"tabledata", AssetBundle::Build({{"51_Card", ".txt", "no\tname\n1\tcard"}})},
            {"tablekey", AssetBundle::Build({{"key", ".txt", "v42"}})},
            {"effects", AssetBundle::Build({{"Spark", ".json", R"({"name":"Spark"})"}})},
        };
        Publish();
    }
    // Undoes what a test may have left behind: the network test, for one, ends with the network
    // set to not reachable.
    ~AssetBundleLoaderTest() override {
        engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        krov::ResourceLoader::ReleaseAllResource();
    }

    // Serves every bundle and a manifest naming them in order.
    void Publish() { Publish("/bundles/", bundles); }
    // Each bundle's version is the hash of its own bytes, so a test that changes a bundle and
    // publishes again gets a new version for that bundle alone, and the unchanged ones still match
    // the cache.
    void Publish(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& set) {
        std::vector<std::pair<std::string, Hash128>> listed;
        for (const auto& [name, bytes] : set) {
            server.ServeBody(folder + name, bytes);
            listed.emplace_back(name, Hash128::Compute(bytes));
        }
        // The manifest travels as a bundle itself, served as "AssetBundle" in the same folder and
        // holding one text asset with the list. It is built last because it needs the hashes
        // gathered in the loop.
        server.ServeBody(folder + "AssetBundle",
                         AssetBundle::Build({{"AssetBundleManifest", ".txt", krov::AssetBundleManifest::Format(listed)}}));
    }

    // Asks for the instance on each call, so a test that restarts the engine does not go on using
    // a reference taken before the restart.
    AssetBundleLoader& loader() { return *AssetBundleLoader::instance(); }

    // Starts a load and returns without running a frame. The callbacks only record what happened
    // in the fixture, so a test can tell "called once" from "called twice" and "not called" from
    // "called with zero".
    void Load(const std::string& base) {
        loader().LoadAssetBundles([this] { ++finished; }, [this] { ++failed; },
                                  [this](uint64_t amount, AssetBundleLoader::Action allow) {
                                      needed.push_back(amount);
                                      // The flag is read when the callback runs, not when the load
                                      // starts. With it off, the action is kept in pendingAllow
                                      // and the load stays waiting until the test calls it.
                                      if (allowAtOnce) allow();
                                      else pendingAllow = std::move(allow);
                                  },
                                  base);
    }
    // Runs frames, waiting on the sockets between them, until the load ends.
    void RunUntilLoadEnds() {
        // Returns at once if a counter is already above zero, and gives up silently after 1000
        // frames. Callers therefore check finished or failed afterwards rather than take the
        // return as success.
        for (int i = 0; i < 1000 && finished + failed == 0; ++i) {
            engine().web().WaitForActivity(5);
            Step();
            const auto& info = loader().assetBundleDownloadInfo();
            if (info.isDownloadAssetBundle()) {
                sawDownloading = true;
                // Sampled once a frame, so one bundle's order can appear many times in a row; the
                // tests look only at the first and last entries.
                orders.push_back(info.currnetDownloadAssetBundleOrder());
            }
        }
    }
    std::string base() const { return server.Url("/bundles/"); }

    HttpTestServer server;
    std::vector<std::pair<std::string, std::string>> bundles;
    int finished = 0, failed = 0;
    // One entry for each need-to-download call, holding the amount it was given: a number of
    // bundles, or a number of bytes when the size flag is set. Empty means that nobody was asked.
    std::vector<uint64_t> needed;
    bool allowAtOnce = true;
    AssetBundleLoader::Action pendingAllow;
    bool sawDownloading = false;
    std::vector<int> orders;
};

TEST_F(AssetBundleLoaderTest, FirstLoadDownloadsEveryBundleWithOneTokenAndServesTheirAssets) {
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(needed, std::vector<uint64_t>{3}) << "without the size flag: the number of uncached bundles";
    EXPECT_EQ(loader().loadedBundleCount(), 3);
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "v42");

    // The match includes the "?hash=" part, so the token taken from it can be appended directly to
    // a path in the comparisons below.
    const std::regex tokenForm(R"(\?hash=[0-9a-f]{32})");
    std::set<std::string> tokens;
    for (const auto& r : server.requests()) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.target, m, tokenForm)) << r.target;
        tokens.insert(m.str());
        EXPECT_EQ(r.headers.count("range"), 0u) << "no size probes without the flag";
    }
    EXPECT_EQ(tokens.size(), 1u) << "one token for every request of a load";
    const std::string token = *tokens.begin();
    // One manifest and three bundles. The manifest has the bare token, while bundle downloads add
    // "_download" after it, which is what other tests use to tell a download from a size probe.
    ASSERT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(server.requests()[0].target, "/bundles/AssetBundle" + token);
    EXPECT_EQ(server.requests()[1].target, "/bundles/tabledata" + token + "_download");
    EXPECT_EQ(server.requests()[3].target, "/bundles/effects" + token + "_download");

    const auto& info = loader().assetBundleDownloadInfo();
    EXPECT_TRUE(sawDownloading);
    EXPECT_FALSE(info.isDownloadAssetBundle());
    EXPECT_EQ(info.totalDownloadAssetBundleCount(), 3);
    // The order counts from zero, so the last of three bundles is 2 while the total is 3. Both
    // values remain readable after the load has ended.
    EXPECT_EQ(info.currnetDownloadAssetBundleOrder(), 2);
    EXPECT_FLOAT_EQ(info.currentDownloadAssetBundleProgress(), 1);
    EXPECT_EQ(orders.front(), 0);

    auto card = loader().GetAssetBundleResource<engine::TextAsset>("tabledata", "51_Card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text(), "no\tname\n1\tcard");
    // The asset built with the ".json" extension is requested as a prefab, while the ".txt" one
    // above is requested as text.
    EXPECT_TRUE(loader().GetAssetBundleResource<engine::Prefab>("effects", "Spark"));
    // The same asset by path: the part before the slash names the bundle and the part after it the
    // asset.
    auto viaLoader = krov::ResourceLoader::LoadResource<engine::TextAsset>("tabledata/51_Card", true);
    ASSERT_TRUE(viaLoader) << "the loader is ResourceLoader's bundle source";
    EXPECT_EQ(viaLoader->text(), card->text());
}

TEST_F(AssetBundleLoaderTest, CachedBundlesAreLoadedWithoutProbesOrDownloads) {
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    // Held across the restart and the later unload, to show that an asset already handed out does
    // not depend on its bundle staying loaded.
    auto firstCard = loader().GetAssetBundleResource<engine::TextAsset>("tabledata", "51_Card");

    RestartEngine();  // the next start-up, with the same download cache
    // Without this reset RunUntilLoadEnds() would see the first load's count and return before
    // running a frame.
    finished = 0;
    needed.clear();
    orders.clear();
    const size_t requestsBefore = server.requests().size();
    // With the flag set, an uncached bundle would cost a probe as well as a download, so the
    // single extra request counted below rules out both.
    loader().SetAssetBundleDownloadSizePopupFlag(true);
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    EXPECT_TRUE(needed.empty()) << "nothing to download: no need-to-download call";
    ASSERT_EQ(server.requests().size(), requestsBefore + 1) << "the manifest only";
    EXPECT_THAT(server.requests().back().target, HasSubstr("/bundles/AssetBundle?hash="));
    EXPECT_EQ(loader().loadedBundleCount(), 3);
    EXPECT_EQ(orders.back(), 2) << "still loaded one by one";
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "v42");

    engine::LogCapture log;
    Load(base());  // a second load unloads the bundles of the first
    // Checked before any frame runs: the old bundles are dropped inside the LoadAssetBundles call
    // itself, not when the new ones arrive.
    EXPECT_EQ(loader().loadedBundleCount(), 0);
    EXPECT_TRUE(log.Contains("[AssetBundleLoader] ClearLoadedAssetBundle"));
    EXPECT_EQ(firstCard->text(), "no\tname\n1\tcard") << "assets handed out earlier are copies";
}

// A load started while another still runs takes its place: the first one
// stores nothing more and calls no callback, so that the caller hears once,
// of the bundles it asked for.
TEST_F(AssetBundleLoaderTest, ALoadStartedWhileAnotherRunsTakesItsPlace) {
    // The second folder differs in both the number of bundles, 2 against 3, and the key, v43
    // against v42, so the final state shows which load produced it.
    Publish("/other/", {{"tabledata", AssetBundle::Build({{"51_Card", ".txt", "no\tname\n3\tcard"}})},
                        {"tablekey", AssetBundle::Build({{"key", ".txt", "v43"}})}});
    allowAtOnce = false;
    Load(base());
    // Up to 50 s of frames: a loaded machine's late replies still come before
    // the requests' one-minute stall limit.
    for (int i = 0; i < 1500 && needed.empty(); ++i) {
        engine().web().WaitForActivity(5);
        Step();
    }
    ASSERT_EQ(needed.size(), 1u) << "the first load waits for the agreement";

    allowAtOnce = true;
    // The first load's action is still in pendingAllow and is not called; only the second load,
    // whose callback runs with the flag on, gets its agreement.
    Load(server.Url("/other/"));
    RunUntilLoadEnds();
    // Runs at least 5 more frames, then on until no request is pending, with a limit of 200. This
    // gives the replaced load time to call back or fetch something if it were still alive.
    for (int i = 0; i < 200 && (i < 5 || engine().web().pendingCount() > 0); ++i) {
        engine().web().WaitForActivity(5);
        Step();
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(loader().loadedBundleCount(), 2) << "the bundles of the second load only";
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "v43");
    const auto requests = server.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) {
                                // rfind with position 0 can match only at the start of the string,
                                // so this is a prefix test for the first load's folder.
                                return r.target.rfind("/bundles/", 0) == 0 && r.target.find("_download") != std::string::npos;
                            }),
              0)
        << "no bundle of the first load is fetched";
}

TEST_F(AssetBundleLoaderTest, SizeProbesAskTwoBytesOfEachUncachedBundleOnly) {
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);

    // A new effects bundle and a new tabledata bundle; tablekey stays cached.
    bundles[0].second = AssetBundle::Build({{"51_Card", ".txt", "no\tname\n2\tcard"}});
    bundles[2].second = AssetBundle::Build({{"Spark", ".json", R"({"name":"Spark2"})"}});
    // Publishing again writes a manifest with new hashes for bundles 0 and 2. The hash of tablekey
    // is unchanged, so its cached copy still counts.
    Publish();
    // Has to follow Publish(), which serves a plain body at the same path. The handler reads the
    // bundle when a request comes, and tells a probe from a download by its range header.
    server.Route("/bundles/effects", [this](const HttpTestServer::Request& r) {
        HttpTestServer::Response out;
        if (r.headers.count("range")) {
            out.status = 206;
            // The total of 2048 is written by hand instead of taken from the bundle, so the
            // expected sum shows that the size comes from this header and not from the two-byte
            // body.
            out.headers.emplace_back("Content-Range", "bytes 0-1/2048");
            out.body = "KR";
        } else {
            out.body = bundles[2].second;
        }
        return out;
    });
    finished = 0;
    needed.clear();
    // Keeps the load at the question, so that the requests read below are the manifest and the
    // probes, with no download among them yet.
    allowAtOnce = false;
    const size_t before = server.requests().size();
    loader().SetAssetBundleDownloadSizePopupFlag(true);
    Load(base());
    for (int i = 0; i < 200 && needed.empty(); ++i) {
        engine().web().WaitForActivity(5);
        Step();
    }
    ASSERT_EQ(needed.size(), 1u);
    EXPECT_EQ(needed[0], bundles[0].second.size() + 2048) << "the sizes after the '/' of each Content-Range";
    auto requests = server.requests();
    std::vector<std::string> probes;
    for (size_t i = before; i < requests.size(); ++i)
        if (requests[i].headers.count("range")) {
            // Compared as exact text, including the space after the equals sign.
            EXPECT_EQ(requests[i].headers.at("range"), "bytes= 0-1");
            EXPECT_EQ(requests[i].target.find("_download"), std::string::npos);
            probes.push_back(requests[i].target.substr(0, requests[i].target.find('?')));
        }
    // Comparing the whole list checks three things at once: each changed bundle is probed one
    // time, in manifest order, and tablekey is not probed.
    EXPECT_EQ(probes, (std::vector<std::string>{"/bundles/tabledata", "/bundles/effects"}));

    RunFor(0.5);
    EXPECT_EQ(finished, 0) << "waits for the agreement";
    // The counter is still 0 here, so RunUntilLoadEnds() really runs the frames of the download.
    pendingAllow();
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(loader().GetAssetBundleResource<engine::TextAsset>("tabledata", "51_Card")->text(), "no\tname\n2\tcard");
}

// The header must split at "/" into exactly two parts, the second a number. "bytes 0-1" gives one
// part, "bytes 0-1/2/3" gives three, and "bytes 0-1/abc" gives two with an unreadable size. A
// reply with no header is treated like an empty one.
TEST_F(AssetBundleLoaderTest, UnusableContentRangesFailTheLoadWithTheirMessage) {
    struct Case {
        bool hasHeader;
        const char* contentRange;
        const char* logLine;
    };
    for (const Case& c : {Case{true, "bytes 0-1", "Can't split CONTENT-RANGE. CONTENT-RANGE= bytes 0-1"},
                          Case{true, "bytes 0-1/2/3", "Can't split CONTENT-RANGE. CONTENT-RANGE= bytes 0-1/2/3"},
                          Case{true, "bytes 0-1/abc", "Can't parse fileSizeString to ulong. fileSizeString= abc"},
                          Case{false, "", "Can't split CONTENT-RANGE. CONTENT-RANGE= "}}) {
        // The case is captured by value because the handler stays registered with the server after
        // its loop pass is over.
        server.Route("/bundles/tablekey", [c](const HttpTestServer::Request&) {
            HttpTestServer::Response out;
            if (c.hasHeader) out.headers.emplace_back("Content-Range", c.contentRange);
            return out;
        });
        finished = failed = 0;
        needed.clear();
        engine::LogCapture log;
        loader().SetAssetBundleDownloadSizePopupFlag(true);
        Load(base());
        RunUntilLoadEnds();
        EXPECT_EQ(failed, 1) << c.contentRange;
        EXPECT_EQ(finished, 0);
        // The load fails while still measuring, so the question with a total is not put, even
        // though the other bundles could be measured.
        EXPECT_TRUE(needed.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[AssetBundleLoader] LoadAssetBundle, ") + c.logLine))
            << c.logLine;
    }
}

// A size probe asks for two bytes; a server that sends more with its
// Content-Range still gives the size.
TEST_F(AssetBundleLoaderTest, ASizeProbeReadsItsContentRangeWhateverBodyComesWithIt) {
    server.Route("/bundles/tablekey", [](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.status = 206;
        out.headers.emplace_back("Content-Range", "bytes 0-1/2097152");
        // 2u << 20 is 2097152 bytes, the same total the header announces, so the reply is a full
        // body sent in answer to a request for two bytes.
        out.body = std::string(2u << 20, 'B');
        return out;
    });
    // Stops the load once the total is known; the test ends there and downloads no bundle.
    allowAtOnce = false;
    loader().SetAssetBundleDownloadSizePopupFlag(true);
    Load(base());
    // A failure also ends the loop, so a refused probe shows up at once in the checks below
    // instead of after 500 frames.
    for (int i = 0; i < 500 && needed.empty() && failed == 0; ++i) {
        engine().web().WaitForActivity(5);
        Step();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(needed, std::vector<uint64_t>{bundles[0].second.size() + 2097152 + bundles[2].second.size()});
}

// Each callback left out is named in a warning; a load that must download
// with nobody to ask waits until the agreement comes some other way.
TEST_F(AssetBundleLoaderTest, WithoutANeedToDownloadCallbackTheLoadWarnsAndWaitsForTheAgreement) {
    engine::LogCapture log;
    // The warnings are looked for before any frame has run, so they have to be logged during the
    // call itself.
    loader().LoadAssetBundles(nullptr, nullptr, nullptr, base());
    for (const char* warning : {"[AssetBundleLoader] SetBundleLoadFinishAction, bundleLoadFinishAction is null",
                                "[AssetBundleLoader] SetBundleDownloadErrorAction, bundleDownloadErrorAction is null",
                                "[AssetBundleLoader] SetBundleNeedToDownloadAction, bundleNeedToDownloadAction is null"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << warning;

    // Replaces the load above before a frame has run, which is why the server sees one manifest
    // request below and not two. The finish and error callbacks are given this time so that the
    // end can be observed.
    loader().LoadAssetBundles([this] { ++finished; }, [this] { ++failed; }, nullptr, base());
    // A fixed number of frames, since no callback will announce that the load has reached its
    // waiting point.
    for (int i = 0; i < 100; ++i) {
        engine().web().WaitForActivity(5);
        Step();
    }
    ASSERT_EQ(server.requests().size(), 1u) << "the manifest";
    EXPECT_EQ(finished + failed, 0) << "three bundles to download and nobody asked: the load waits";
    // The download state begins with the agreement, not with the discovery that bundles are
    // needed.
    EXPECT_FALSE(loader().assetBundleDownloadInfo().isDownloadAssetBundle());
    // Gives the agreement directly on the loader, the way to go on when no callback has received
    // an action to call.
    loader().AllowToDownloadBundle();
    RunUntilLoadEnds();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loader().loadedBundleCount(), 3);
}

TEST_F(AssetBundleLoaderTest, WaitsUpToThreeSecondsForANetwork) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Load(base());
    // 29 frames of 0.1 s make 2.9 s, just inside the 3 s limit. Wall clock and frame time move
    // together, so the two agree on how long the wait has lasted.
    for (int i = 0; i < 29; ++i) {
        wallClock().AdvanceMs(100);
        Step(0.1);
    }
    EXPECT_EQ(failed, 0);
    engine::Network::SetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
    RunUntilLoadEnds();
    EXPECT_EQ(finished, 1) << "the network came back within 3 s";

    // The finished load has filled the cache, so the second half also shows that cached bundles do
    // not let a load succeed without a network.
    RestartEngine();
    finished = failed = 0;
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    const size_t before = server.requests().size();
    engine::LogCapture log;
    Load(base());
    // Up to 3.5 s, enough to pass the limit; the loop ends early as soon as the failure arrives.
    for (int i = 0; i < 35 && failed == 0; ++i) {
        wallClock().AdvanceMs(100);
        Step(0.1);
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(server.requests().size(), before);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // The whole log is compared, so one additional line from the loader, at whatever level, makes
    // this fail.
    EXPECT_EQ(lines, (std::vector<std::string>{"[AssetBundleLoader] LoadAssetBundle, Wait for caching system ready.",
                                               "[AssetBundleLoader] LoadAssetBundle, Caching system is ready."}))
        << "the failure itself logs nothing";
}

TEST_F(AssetBundleLoaderTest, AFailureWhileLoadingBundlesKeepsWhatWasStoredAndTheLastProgress) {
    // effects is the last of the three, so the other two have been downloaded and stored by the
    // time this reply fails the load.
    server.Route("/bundles/effects", [](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.status = 404;
        out.body = "missing";
        return out;
    });
    engine::LogCapture log;
    Load(base());
    RunUntilLoadEnds();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AssetBundleLoader] LoadAssetBundle, Download Asset Bundle is null"));
    EXPECT_EQ(loader().loadedBundleCount(), 2) << "the bundles stored before the failure stay loaded";
    const auto& info = loader().assetBundleDownloadInfo();
    // A failure does not reset the progress: the flag stays true and the order stays at 2, the
    // bundle that failed. The flag alone therefore does not mean that a load is still running.
    EXPECT_TRUE(info.isDownloadAssetBundle());
    EXPECT_EQ(info.totalDownloadAssetBundleCount(), 3);
    EXPECT_EQ(info.currnetDownloadAssetBundleOrder(), 2);
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "") << "a failed load reads no version key";
    RunFor(0.5);
    EXPECT_EQ(failed, 1) << "the error callback runs once";

    // The next load starts by unloading what the failed one left.
    server.ServeBody("/bundles/effects", bundles[2].second);
    failed = 0;
    Load(base());
    EXPECT_EQ(loader().loadedBundleCount(), 0);
    RunUntilLoadEnds();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loader().loadedBundleCount(), 3);
}

// A bundle whose content is not the manifest's version fails the load and is
// not cached under that version, where every later start would load it in
// place of the bundle the manifest names.
TEST_F(AssetBundleLoaderTest, ABundleThatIsNotTheManifestsVersionFailsTheLoadAndIsNotCached) {
    const std::string good = bundles[1].second;
    // Only the body changes, not the manifest, which still names the hash of the good bytes. The
    // replacement is a well-formed bundle, so nothing but its hash gives it away.
    server.ServeBody("/bundles/tablekey", AssetBundle::Build({{"key", ".txt", "tampered"}}));
    engine::LogCapture log;
    Load(base());
    RunUntilLoadEnds();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AssetBundleLoader] LoadAssetBundle, Download Asset Bundle is null"));
    // Looks under the version the manifest names, the place where a later start would find the
    // wrong content.
    EXPECT_FALSE(loader().cache().Load("tablekey", Hash128::Compute(good)));

    server.ServeBody("/bundles/tablekey", good);
    // tabledata comes before tablekey and was cached before the failure, so the load after this
    // restart has 2 bundles left to fetch instead of 3.
    RestartEngine();
    failed = 0;
    needed.clear();
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(needed, std::vector<uint64_t>{2}) << "tablekey and effects, which the failed load never reached";
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "v42");
}

// A cached file whose content is not its version counts as missing from the
// start: its size is probed and asked for before it is downloaded again, and
// the damaged file is kept aside.
TEST_F(AssetBundleLoaderTest, ADamagedCacheFileIsMeasuredAndAskedForLikeAMissingOne) {
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    // Cache files lie at bundle name, then version hash, then ".bundle". The test writes to this
    // path directly, so it must follow the cache's layout.
    const std::string cached = engine().persistentDataPath() + "/AssetBundleCache/tablekey/" +
                               Hash128::Compute(bundles[1].second).ToString() + ".bundle";
    // The damaged file is itself a readable bundle, so the cache can notice it only by comparing
    // the content's hash with the version in the name.
    ASSERT_TRUE(engine::WriteFile(cached, AssetBundle::Build({{"key", ".txt", "damaged"}})));

    RestartEngine();
    finished = 0;
    needed.clear();
    const size_t before = server.requests().size();
    engine::LogCapture log;
    loader().SetAssetBundleDownloadSizePopupFlag(true);
    Load(base());
    RunUntilLoadEnds();
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(needed, std::vector<uint64_t>{bundles[1].second.size()});
    const auto requests = server.requests();
    std::vector<std::string> asked;
    // Starts one past the earlier count to skip the manifest request, and cuts the query off,
    // which makes the probe and the download look alike.
    for (size_t i = before + 1; i < requests.size(); ++i) asked.push_back(requests[i].target.substr(0, requests[i].target.find('?')));
    EXPECT_EQ(asked, (std::vector<std::string>{"/bundles/tablekey", "/bundles/tablekey"})) << "its probe, then its download";
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "v42");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as " + cached + ".unreadable"));
    std::string aside;
    // The old content is read back to show that the file was moved aside unchanged, not emptied or
    // overwritten by the new download.
    ASSERT_TRUE(engine::ReadFile(cached + ".unreadable", aside));
    EXPECT_EQ(aside, AssetBundle::Build({{"key", ".txt", "damaged"}}));
    EXPECT_TRUE(loader().cache().Load("tablekey", Hash128::Compute(bundles[1].second))) << "the download is cached";
}

// Two different failures: in the first the server answers but has no manifest in that folder, in
// the second the connection itself fails. For the second only the start of the message is checked,
// as the reason after it comes from the transport.
TEST_F(AssetBundleLoaderTest, ManifestFailuresAreReported) {
    struct Case {
        std::string base;
        const char* logLine;
    };
    engine::LogCapture log;
    for (const Case& c : {Case{server.Url("/nothing/"), "[AssetBundleLoader] LoadAssetBundle, AssetBundleManifest is null"},
                          Case{"http://127.0.0.1:1/", "[AssetBundleLoader] LoadAssetBundle, webRequest Error = "}}) {
        finished = failed = 0;
        Load(c.base);
        RunUntilLoadEnds();
        EXPECT_EQ(failed, 1) << c.base;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logLine)) << c.logLine;
    }
    EXPECT_TRUE(log.Contains("[AssetBundleLoader] LoadAssetBundle, assetBundleURL= http://127.0.0.1:1/"));
}

// A manifest bundle that holds no manifest, or a manifest naming a bundle
// outside the cache folder, fails the load before any bundle is asked for.
TEST_F(AssetBundleLoaderTest, AManifestBundleWithoutAUsableManifestFailsTheLoad) {
    // The first bundle is valid but lacks the manifest asset. The second has the asset, and its
    // hash is well formed, so the name with ".." is the sole reason to refuse it.
    struct Case {
        const char* folder;
        std::string manifestBundle;
    } cases[] = {
        {"/nomanifest/", AssetBundle::Build({{"key", ".txt", "v1"}})},
        {"/escaping/", AssetBundle::Build({{"AssetBundleManifest", ".txt",
                                            "../outside\t900150983cd24fb0d6963f7d28e17f72\n"}})},
    };
    for (const Case& c : cases) {
        // Adds the folder to the output of any check that fails in this pass, since the checks are
        // the same for both cases.
        SCOPED_TRACE(c.folder);
        server.ServeBody(std::string(c.folder) + "AssetBundle", c.manifestBundle);
        finished = failed = 0;
        engine::LogCapture log;
        const size_t before = server.requests().size();
        Load(server.Url(c.folder));
        RunUntilLoadEnds();
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(finished, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AssetBundleLoader] LoadAssetBundle, AssetBundleManifest is null"));
        EXPECT_EQ(server.requests().size(), before + 1) << "only the manifest was asked for";
        EXPECT_EQ(loader().loadedBundleCount(), 0);
    }
}

// A bundle past the cap the cache could hold, and one whose body stops
// coming for a minute, fail the load with the transport's reason.
TEST_F(AssetBundleLoaderTest, ABundleTooLargeOrTooSlowFailsTheLoad) {
    // The first length, 1 << 30, is the 1073741824 bytes of the message, above the cap of
    // 419430400, which is 400 times 1048576. The second, 1 << 20, is under the cap, but only a few
    // bytes of it ever come, and frames of 10 s add up to the 60 s limit after six.
    struct Case {
        std::size_t declared;
        double frameSecondsOnceAsked;
        std::string error;
    };
    // The refusal comes from the declared length alone: its frames stay short,
    // so a loaded machine's late headers never run into the time-out.
    for (const Case& c : {Case{std::size_t{1} << 30, 0.001, "Reply of 1073741824 bytes refused: more than the 419430400 bytes allowed"},
                          Case{1 << 20, 10, "Request stalled: nothing received for 60 s"}}) {
        server.Route("/bundles/effects", [&](const HttpTestServer::Request&) {
            HttpTestServer::Response out;
            out.body = "the first bytes";
            // Announces more than the body holds, so the client goes on expecting bytes that are
            // not sent.
            out.declaredLength = c.declared;
            return out;
        });
        finished = failed = 0;
        engine::LogCapture log;
        Load(base());
        // Until the bundle is asked for, frames take a millisecond of game
        // time: the manifest and size probes before it must never time out on
        // a slow machine.
        for (int i = 0; i < 5000 && finished + failed == 0; ++i) {
            engine().web().WaitForActivity(5);
            const auto seen = server.requests();
            const bool asked = std::any_of(seen.begin(), seen.end(), [](const auto& r) {
                return r.target.rfind("/bundles/effects", 0) == 0;
            });
            Step(asked ? c.frameSecondsOnceAsked : 0.001);
        }
        EXPECT_EQ(failed, 1) << c.error;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[AssetBundleLoader] LoadAssetBundle, Download Asset Bundle webRequest Error = " + c.error))
            << c.error;
    }
}

// A large bundle on a slow line takes as long as it takes while its bytes
// keep coming: here eleven minutes of game time, never a minute without a piece.
TEST_F(AssetBundleLoaderTest, ABundleThatKeepsMovingLoadsHoweverLongItTakes) {
    std::vector<std::string> pieces;
    const std::string& effects = bundles[2].second;
    // Cuts the bundle into pieces of 3 bytes; the last may be shorter.
    for (size_t at = 0; at < effects.size(); at += 3) pieces.push_back(effects.substr(at, 3));
    // At 55 s a piece, 12 pieces take 660 s, the eleven minutes the test is about. A smaller
    // bundle would still load but would show less.
    ASSERT_GE(pieces.size(), 12u);
    // Shared between the test, which releases the pieces, and the handler, which keeps its own
    // reference for as long as the route exists.
    auto trickle = std::make_shared<HttpTestServer::Trickle>(pieces);
    server.Route("/bundles/effects", [trickle](const HttpTestServer::Request&) {
        HttpTestServer::Response out;
        out.trickle = trickle;
        return out;
    });
    Load(base());
    auto effectsAsked = [this] {
        const auto seen = server.requests();
        return std::any_of(seen.begin(), seen.end(), [](const auto& r) { return r.target.rfind("/bundles/effects", 0) == 0; });
    };
    // Frames of a millisecond until the bundle is asked for, so the manifest and the two bundles
    // before it use up almost no game time.
    for (int i = 0; i < 1000 && !effectsAsked() && failed == 0; ++i) {
        engine().web().WaitForActivity(5);
        Step(0.001);
    }
    ASSERT_TRUE(effectsAsked());
    // Release, wait for the write, then step: the piece is on the socket before time jumps by 55
    // s. Each gap stays under the 60 s stall limit, though the sum goes far beyond it. Stepping
    // before the write could let two jumps, 110 s, pass without a byte.
    for (size_t piece = 0; piece < trickle->size(); ++piece) {
        trickle->Release();
        ASSERT_TRUE(trickle->WaitUntilWritten(piece + 1));
        Step(55);
    }
    RunUntilLoadEnds();
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(finished, 1);
    EXPECT_TRUE(loader().GetAssetBundleResource<engine::Prefab>("effects", "Spark"));
}

// An https bundle address whose manifest is redirected to plain http fails
// the load; nothing is asked of the plain address.
TEST_F(AssetBundleLoaderTest, AManifestRedirectedFromHttpsToHttpFailsTheLoad) {
    const std::string certificate = dataDir().path() + "/cert.pem", key = dataDir().path() + "/key.pem";
    ASSERT_TRUE(testsupport::WriteSelfSignedCertificate(certificate, key));
    // Without this trust the load would already fail at the certificate, and the redirect would
    // not be reached.
    ASSERT_TRUE(engine().web().TrustAlso(certificate));
    HttpTestServer secure(HttpTestServer::Tls{certificate, key});
    // The target is the plain server's real manifest, which the constructor has published. Had the
    // redirect been followed, the load could go on, so the failure must come from refusing it.
    secure.Route("/bundles/AssetBundle", [&](const HttpTestServer::Request&) {
        return HttpTestServer::Response::Redirect(server.Url("/bundles/AssetBundle"));
    });
    engine::LogCapture log;
    Load(secure.Url("/bundles/"));
    RunUntilLoadEnds();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AssetBundleLoader] LoadAssetBundle, webRequest Error = Redirect from " +
                                                          secure.Url("/bundles/AssetBundle")));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AssetBundleLoaderTest, WithoutTablekeyTheLoadFinishesWithAnEmptyKeyAndOneError) {
    // Takes tablekey out of the list, and publishing again leaves it out of the manifest. The load
    // knows bundles only from there, so this is no download failure: the load finishes and just
    // the key lookup comes up empty.
    bundles.erase(bundles.begin() + 1);
    Publish();
    engine::LogCapture log;
    Load(base());
    RunUntilLoadEnds();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loader().currentAssetBundleTableKey(), "");
    EXPECT_EQ(log.Count("[AssetBundleLoader] GetAssetBundleResource, _loadedBundleDictionary not contain bundle. "
                        "bundleName= tablekey"),
              1);
    // Here the bundle is loaded but has no such asset, which is logged with a different message
    // from the one for a bundle that is not loaded.
    EXPECT_EQ(loader().GetAssetBundleResource("tabledata", "52_Unit"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[AssetBundleLoader] GetAssetBundleResource, _loadedBundleDictionary not contain resource. "
                             "bundleName= tabledata resourceName= 52_Unit"));
}

TEST_F(AssetBundleLoaderTest, TheLoaderLeavesResourceLoaderWhenDestroyed) {
    // Asking for the instance is enough to register it as the bundle source; no load has been
    // started.
    AssetBundleLoader* first = &loader();
    EXPECT_EQ(krov::ResourceLoader::bundleSource(), first);
    engine::LogCapture log;
    EXPECT_EQ(loader().GetAssetBundleResource("tabledata", "51_Card"), nullptr);
    EXPECT_TRUE(log.Contains("not contain bundle. bundleName= tabledata"));
    // The pointer dangles from here on, so the last check reads only the static source and does
    // not go through the loader again.
    engine().DestroyImmediate(&first->gameObject());
    EXPECT_EQ(krov::ResourceLoader::bundleSource(), nullptr);
}

TEST(AssetBundleFormat, ReadsWhatItBuildsAndRejectsOtherBytes) {
    // The second asset begins with a zero byte. Its length is given explicitly because a string
    // made from the literal alone would end there, and the format has to carry binary content.
    auto bytes = AssetBundle::Build({{"a", ".txt", "alpha"}, {"b", ".bytes", std::string("\0\1", 2)}});
    auto bundle = AssetBundle::FromBytes("x", bytes);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("b"));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAsset>(bundle->LoadAsset("a"))->text(), "alpha");
    EXPECT_FALSE(bundle->LoadAsset("c"));
    // After unloading, the bundle object can still be called, but a name that loaded before now
    // gives nothing.
    bundle->Unload();
    EXPECT_FALSE(bundle->LoadAsset("a"));
    // One byte too few and one byte too many are both refused, so the reader must account for the
    // exact length and not merely find the parts it needs.
    for (const std::string& bad : {std::string(), std::string("KRAB"), bytes.substr(0, bytes.size() - 1), bytes + "x",
                                   std::string("not a bundle")})
        EXPECT_FALSE(AssetBundle::FromBytes("x", bad)) << bad.size();

    auto hash = Hash128::Compute("abc");
    EXPECT_EQ(hash.ToString(), "900150983cd24fb0d6963f7d28e17f72") << "MD5 of abc";
    EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
    // The first text has 31 digits. The second has the right 32 characters but ends in letters
    // that are not hexadecimal.
    EXPECT_FALSE(Hash128::Parse("900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(Hash128::Parse("900150983cd24fb0d6963f7d28e17fzz"));
}

TEST(AssetBundleFormat, ManifestNamesCannotLeaveTheCacheFolder) {
    // Besides steps to a parent folder and absolute paths, empty segments, spaces, the empty name
    // and a lone dot are refused. Single slashes inside a name are allowed, as the good names
    // show.
    for (const char* bad : {"../x", "a/../b", "/abs", "a//b", "a b", "", "."})
        EXPECT_FALSE(krov::AssetBundleManifest::IsValidBundleName(bad)) << bad;
    for (const char* good : {"tabledata", "ui/atlas-1", "fx_2.hd"})
        EXPECT_TRUE(krov::AssetBundleManifest::IsValidBundleName(good)) << good;
    std::string error;
    // One bad name rejects the whole manifest instead of skipping its line, and the reason is
    // returned through the error argument.
    EXPECT_FALSE(krov::AssetBundleManifest::Parse("../etc\t900150983cd24fb0d6963f7d28e17f72\n", &error));
    EXPECT_THAT(error, HasSubstr("invalid bundle name"));
    // The first line ends in CR LF and the second in LF, so both endings must parse. Listing b
    // before a shows that the names are not sorted, which matters because downloads follow this
    // order.
    auto manifest = krov::AssetBundleManifest::Parse("b\t900150983cd24fb0d6963f7d28e17f72\r\na\t"
                                                     "00000000000000000000000000000001\n");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"b", "a"})) << "manifest order";
}

// Only the engine fixture's user folder is needed here, so these tests do without the server and
// the published bundles.
class AssetBundleCacheTest : public testsupport::EngineFixture {};

TEST_F(AssetBundleCacheTest, KeepsOneVersionPerBundleAndStaysUnderItsLimit) {
    krov::AssetBundleCache cache(userDir().path() + "/cache");
    const std::string a1(100, 'a'), a2(100, 'b'), b1(100, 'c');
    const auto v1 = Hash128::Compute(a1), v2 = Hash128::Compute(a2);
    EXPECT_TRUE(cache.Store("a", v1, a1));
    EXPECT_TRUE(cache.Store("a", v2, a2));
    EXPECT_FALSE(cache.Load("a", v1)) << "a newer version replaces the older";
    EXPECT_EQ(cache.Load("a", v2), a2);
    EXPECT_TRUE(cache.Store("b", Hash128::Compute(b1), b1));
    // At this point a and b hold 100 bytes each, 200 in all. Lowering the limit to 150 makes the
    // cache drop an entry at once, without waiting for the next store, and 100 bytes remain.
    cache.SetMaximumAvailableSpace(150);
    EXPECT_EQ(cache.usedSpace(), 100u);
    EXPECT_FALSE(cache.Store("c", v1, std::string(200, 'd'))) << "larger than the whole cache";
    EXPECT_FALSE(cache.Store("../evil", v1, "x"));
}

}  // namespace
