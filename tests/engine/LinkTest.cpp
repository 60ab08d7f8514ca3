/*
 * Checks how a link holds an implementation, from its declaration to the end of the engine it was
 * installed under. The links are declared once at the top and shared by the tests, and each
 * fixture test counts on starting with them empty. Installing goes through the link's own type,
 * while the registry finds the same link by name and can report on it or empty it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Link.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class Greeting : public engine::RequiredLink<Greeting, "LinkTest::Greeting"> {
public:
    virtual std::string Greet() const = 0;
};

struct Hello : Greeting {
    std::string Greet() const override { return "hello"; }
};

// Installed by no one: registered all the same, as its code is linked in.
class Farewell : public engine::OptionalLink<Farewell, "LinkTest::Farewell"> {};

using Doubler = engine::RequiredFunctionLink<std::unique_ptr<int>(int), "LinkTest::Doubler">;
using Notice = engine::OptionalFunctionLink<void(const std::string&), "LinkTest::Notice">;

class LinkTest : public testsupport::EngineFixture {};

TEST_F(LinkTest, EveryLinkRegistersItsNameAndNeedWhereItIsDeclared) {
    const struct {
        const char* name;
        engine::LinkNeed need;
    } cases[] = {{"LinkTest::Greeting", engine::LinkNeed::kRequired},
                 {"LinkTest::Farewell", engine::LinkNeed::kOptional},
                 {"LinkTest::Doubler", engine::LinkNeed::kRequired},
                 {"LinkTest::Notice", engine::LinkNeed::kOptional}};
    // The result is thrown away; the call is what matters. Nothing else here uses a member of
    // Farewell, and members of a class template are instantiated only when used.
    static_cast<void>(Farewell::Installed());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::RegisteredLink* link = engine::LinkRegistry::Find(c.name);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->need, c.need);
        EXPECT_FALSE(link->installed());
    }
    EXPECT_EQ(engine::LinkRegistry::Find("LinkTest::Nothing"), nullptr);
}

TEST_F(LinkTest, TheRegistryListsTheLinksInNameOrder) {
    const auto all = engine::LinkRegistry::All();
    // The strict comparison also rules out two links with the same name.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].name, all[i].name);
}

TEST_F(LinkTest, AnInstalledLinkAnswersUntilItIsEmptied) {
    Greeting::Install(std::make_shared<Hello>());
    ASSERT_NE(Greeting::Installed(), nullptr);
    EXPECT_EQ(Greeting::Installed()->Greet(), "hello");
    EXPECT_TRUE(engine::LinkRegistry::Find("LinkTest::Greeting")->installed());
    // This empties the link, it does not ask whether it is empty; the next line sees the effect
    // through the type.
    engine::LinkRegistry::Find("LinkTest::Greeting")->empty();
    EXPECT_EQ(Greeting::Installed(), nullptr);
}

TEST_F(LinkTest, AnEmptyFunctionLinkDoesNothingAndAnswersEmpty) {
    // Even a required link may be called while empty: it answers with an empty result, here a null
    // pointer.
    EXPECT_EQ(Doubler::Call(4), nullptr);
    Notice::Call("nobody hears");
    Doubler::Install([](int value) { return std::make_unique<int>(2 * value); });
    std::string heard;
    // The function refers to a local of this test, so Notice must not be called after the test
    // returns.
    Notice::Install([&heard](const std::string& text) { heard = text; });
    ASSERT_TRUE(Doubler::Installed());
    EXPECT_EQ(*Doubler::Call(4), 8);
    Notice::Call("heard");
    EXPECT_EQ(heard, "heard");
}

TEST_F(LinkTest, WhatALinkHoldsLivesAsLongAsItsEngine) {
    auto hello = std::make_shared<Hello>();
    const std::weak_ptr<Hello> held = hello;
    // Moved, not copied, so that no owner is left in the test; a remaining one would keep the weak
    // pointer from expiring below.
    Greeting::Install(std::move(hello));
    Doubler::Install([](int value) { return std::make_unique<int>(value); });
    RestartEngine();
    EXPECT_TRUE(held.expired()) << "released as its engine ended";
    EXPECT_EQ(Greeting::Installed(), nullptr);
    EXPECT_FALSE(Doubler::Installed());
    for (const engine::RegisteredLink& link : engine::LinkRegistry::All())
        EXPECT_FALSE(link.installed()) << link.name;
}

// A plain TEST, because the fixture would already have an engine running when Greeting is
// installed.
TEST(LinkBeforeAnEngineTest, WhatIsInstalledBeforeAnEngineStartsIsNotTheEngines) {
    // Declared before the engine, so the directories are destroyed only after it.
    const testsupport::TempDir data, user;
    Greeting::Install(std::make_shared<Hello>());
    engine::EngineOptions options;
    options.dataDir = data.path();
    options.persistentDataDir = user.path();
    const engine::Engine running(options);
    EXPECT_EQ(Greeting::Installed(), nullptr);
}

}  // namespace
