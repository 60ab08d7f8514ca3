/*
 * Checks how ResourceLoader picks between built-in files and asset bundles, what it caches, and
 * how it places the objects it creates from templates. A fake bundle source counts the requests
 * that reach it, which shows whether an answer came from the cache. Cache and source are static,
 * so the fixture clears both around each test. A request marked as a bundle path falls to the
 * built-in copy as long as no bundle is loaded, and goes to the bundles alone after that.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/ResourceLoader.h"
#include "support/EngineFixture.h"

namespace {

using krov::ResourceLoader;

// Takes the place of the real bundles. A test sets loaded to 1 to make the bundles count as
// arrived, and adds its assets by hand.
class FakeBundles : public krov::BundleAssetSource {
public:
    int loaded = 0;
    std::map<std::string, std::shared_ptr<engine::Asset>> assets;
    int requests = 0;
    int loadedBundleCount() const override { return loaded; }
    std::shared_ptr<engine::Asset> GetAssetBundleResource(const std::string& bundle, const std::string& asset) override {
        // Counted before the lookup, so requests for missing assets show up too.
        ++requests;
        // Keyed by bundle and asset with a bar between them, so tabledata/51_Card is entered as
        // tabledata|51_Card.
        auto it = assets.find(bundle + "|" + asset);
        return it == assets.end() ? nullptr : it->second;
    }
};

class ResourceLoaderTest : public testsupport::EngineFixture {
protected:
    // The cache outlives a test, so it is emptied before the source is set; an entry left by
    // another test would hide a load.
    ResourceLoaderTest() {
        ResourceLoader::ReleaseAllResource();
        ResourceLoader::SetBundleSource(&bundles);
        dataDir().Write("tabledata/51_Card.txt", "built-in");
    }
    // This body runs before the member bundles is destroyed, so the loader is never left with a
    // pointer to a dead source.
    ~ResourceLoaderTest() override {
        ResourceLoader::SetBundleSource(nullptr);
        ResourceLoader::ReleaseAllResource();
    }
    FakeBundles bundles;
};

TEST_F(ResourceLoaderTest, BundlePathReadsBuiltInCopyUntilBundlesArrive) {
    auto builtIn = ResourceLoader::LoadResource<engine::TextAsset>("tabledata/51_Card", true);
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->text(), "built-in");
    // Before bundles arrive, the entry gets a key with N_ in front. Under the plain key it would
    // go on answering after the bundles are there, and the newer asset would not be seen.
    EXPECT_TRUE(ResourceLoader::IsCached("N_tabledata/51_Card"));

    bundles.loaded = 1;
    bundles.assets["tabledata|51_Card"] = std::make_shared<engine::TextAsset>("51_Card", "from bundle");
    auto bundled = ResourceLoader::LoadResource<engine::TextAsset>("tabledata/51_Card", true);
    ASSERT_TRUE(bundled);
    EXPECT_EQ(bundled->text(), "from bundle");
    EXPECT_TRUE(ResourceLoader::IsCached("tabledata/51_Card"));
    // Compares pointers, not texts: the entry made by the bundle request answers, and the built-in
    // file is not read.
    EXPECT_EQ(ResourceLoader::LoadResource<engine::TextAsset>("tabledata/51_Card", false), bundled)
        << "a built-in request after bundles shares the entry";
}

// The built-in copy of a bundle path is kept apart from everything else:
// a built-in path that happens to begin as its key does is its own asset.
TEST_F(ResourceLoaderTest, ABuiltInPathThatBeginsLikeAPreBundleKeyIsNotTakenForIt) {
    // The path of this file has the same text as the key of the pre-bundle copy. The first load
    // fills that entry, the second must not be answered from it.
    dataDir().Write("N_tabledata/51_Card.txt", "another file");
    ASSERT_TRUE(ResourceLoader::LoadResource<engine::TextAsset>("tabledata/51_Card", true));
    auto other = ResourceLoader::LoadResource<engine::TextAsset>("N_tabledata/51_Card", false);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->text(), "another file");
}

TEST_F(ResourceLoaderTest, WrongBundlePathsFailUncached) {
    for (bool loaded : {false, true}) {
        bundles.loaded = loaded ? 1 : 0;
        // A bundle path needs exactly two parts that are not empty: these have three parts, an
        // empty middle part, and no separator.
        for (const char* path : {"a/b/c", "a//b", "single"}) {
            engine::LogCapture log;
            EXPECT_EQ(ResourceLoader::LoadAsset(path, true), nullptr) << path;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                     "[ResourceLoader] LoadResources, Bundle fullPath is Wrong. Use '/' or '\\\\' to "
                                     "split bundleName and resourceName"));
            // A malformed path leaves nothing in the cache, unlike a well-formed path whose asset
            // is missing.
            EXPECT_FALSE(ResourceLoader::IsCached(ResourceLoader::CacheKey(path, true)));
        }
    }
    // The path is refused before the bundles are asked, even when they are loaded.
    EXPECT_EQ(bundles.requests, 0);
}

TEST_F(ResourceLoaderTest, MissingAssetsAreCachedAsNoneWithoutFallBack) {
    // Bundles count as loaded but hold no assets, while the fixture's built-in file exists, so a
    // fall-back would be noticed.
    bundles.loaded = 1;
    EXPECT_EQ(ResourceLoader::LoadAsset("tabledata/51_Card", true), nullptr) << "no fall-back to the built-in copy";
    EXPECT_EQ(ResourceLoader::LoadAsset("tabledata/51_Card", true), nullptr);
    EXPECT_EQ(bundles.requests, 1) << "the none is cached";
    EXPECT_EQ(ResourceLoader::LoadResource<engine::AudioClip>("tabledata/51_Card", false), nullptr);
    // Releasing drops the remembered misses as well, so the next request reaches the bundles again
    // and the count rises to 2.
    ResourceLoader::ReleaseAllResource();
    ResourceLoader::LoadAsset("tabledata/51_Card", true);
    EXPECT_EQ(bundles.requests, 2);
}

// A request of the wrong kind answers none, but does not hide the asset from
// later requests of its own kind for the rest of the scene.
TEST_F(ResourceLoaderTest, AnAssetFirstAskedAsAnotherKindIsStillFoundAsItsOwn) {
    // The file exists but is no audio clip. If this empty answer were cached for the path, the
    // text request below would fail too.
    EXPECT_EQ(ResourceLoader::LoadResource<engine::AudioClip>("tabledata/51_Card", false), nullptr);
    auto text = ResourceLoader::LoadResource<engine::TextAsset>("tabledata/51_Card", false);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "built-in");

    bundles.loaded = 1;
    bundles.assets["tabledata|52_Skill"] = std::make_shared<engine::TextAsset>("52_Skill", "from bundle");
    // The asset is loaded and cached whatever its kind, and the kind is checked against each
    // request. The text request after it therefore needs no second trip to the bundles.
    EXPECT_EQ(ResourceLoader::LoadResource<engine::Texture>("tabledata/52_Skill", true), nullptr);
    auto bundled = ResourceLoader::LoadResource<engine::TextAsset>("tabledata/52_Skill", true);
    ASSERT_TRUE(bundled);
    EXPECT_EQ(bundled->text(), "from bundle");
    EXPECT_EQ(bundles.requests, 1) << "still one load per path";
}

TEST_F(ResourceLoaderTest, PathsOfEveryLengthAreCachedApart) {
    // Names that differ only in their last byte, around and across eight-byte words.
    bundles.loaded = 1;
    std::map<std::string, std::shared_ptr<engine::Asset>> byPath;
    // Twenty lengths with two endings make 40 names. With b/ in front the paths are 3 to 22 bytes
    // long, so the byte that differs falls at each position within a word.
    for (size_t length = 1; length <= 20; ++length)
        for (char last : {'x', 'y'}) {
            const std::string name = std::string(length - 1, 'n') + last;
            bundles.assets["b|" + name] = byPath["b/" + name] = std::make_shared<engine::TextAsset>(name, name);
        }
    // The second pass must be answered from the cache alone, and with the asset of its own path.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [path, asset] : byPath) EXPECT_EQ(ResourceLoader::LoadAsset(path, true), asset) << path;
    EXPECT_EQ(bundles.requests, static_cast<int>(byPath.size())) << "each path is asked of the bundles once";
}

TEST_F(ResourceLoaderTest, CreatePrefabAppliesTransformAndLayerRules) {
    // Position and scale differ from the neutral values, so it shows when they are reset. One
    // child is inactive and one names its own layer, to see whether the layer reaches them.
    dataDir().Write("Prefabs/Effect.json", R"({"name":"Effect","position":[5,5,5],"scale":[3,3,3],
        "children":[{"name":"1_inner","active":false},{"name":"2_ui","layer":"UI"}]})");
    auto* parent = engine::GameObject::Create("parent");
    parent->SetLayer(8);
    parent->SetLocalPosition({10, 0, 0});

    // Under a parent the template's position and scale give way to zero and one, and the parent's
    // layer is taken.
    auto* child = ResourceLoader::CreatePrefab("Prefabs/Effect", parent, false);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->localPosition(), (engine::Vec3{}));
    EXPECT_EQ(child->localScale(), engine::Vec3::One());
    EXPECT_EQ(child->layer(), 8);
    EXPECT_EQ(child->Find("1_inner")->layer(), 8) << "inactive objects take the layer too";
    EXPECT_EQ(child->Find("2_ui")->layer(), 8) << "every object below follows the root's rule";

    // The overload with both a parent and a position does not attach the object: the position is a
    // world position, and the parent supplies the layer alone.
    auto* detached = ResourceLoader::CreatePrefab("Prefabs/Effect", parent, engine::Vec3{1, 2, 3}, false);
    ASSERT_TRUE(detached);
    EXPECT_EQ(detached->parent(), nullptr) << "the parent only gives the layer";
    EXPECT_EQ(detached->position(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(detached->layer(), 8);

    // With no parent there is no layer to take, and the template keeps its own scale.
    auto* free = ResourceLoader::CreatePrefab("Prefabs/Effect", engine::Vec3{4, 0, 0}, false);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->localScale(), (engine::Vec3{3, 3, 3}));
    EXPECT_EQ(free->layer(), 0);

    // The file can be loaded but is no template, so the answer is null, the same as for a missing
    // one.
    dataDir().Write("Prefabs/Text.txt", "not a template");
    EXPECT_EQ(ResourceLoader::CreatePrefab("Prefabs/Text", parent, false), nullptr);
    EXPECT_EQ(ResourceLoader::CreatePrefab("Prefabs/Missing", parent, false), nullptr);
}

// A created object takes its parent's layer if its root is on the layer named Default. That layer
// is looked up by name at each call, so a number remembered from an earlier call would be wrong
// after a rename.
TEST_F(ResourceLoaderTest, TheLayerRuleFollowsTheDefaultLayerAsItIsRenamed) {
    dataDir().Write("Prefabs/OnLayer3.json", R"({"name":"OnLayer3","layer":3})");
    auto* parent = engine::GameObject::Create("parent");
    parent->SetLayer(8);
    engine::Layers& layers = engine::Engine::Current().layers();

    EXPECT_EQ(ResourceLoader::CreatePrefab("Prefabs/OnLayer3", parent, false)->layer(), 3)
        << "an object off the default layer keeps its own";
    // Layer 0 must give up the name first, so that Default stands for layer 3 alone.
    layers.Define(0, "Background");
    layers.Define(3, "Default");
    EXPECT_EQ(ResourceLoader::CreatePrefab("Prefabs/OnLayer3", parent, false)->layer(), 8)
        << "the layer named Default now takes the parent's";
    layers.Define(3, "Props");
    EXPECT_EQ(ResourceLoader::CreatePrefab("Prefabs/OnLayer3", parent, false)->layer(), 3)
        << "with no layer named Default, none takes the parent's";
}

}  // namespace
