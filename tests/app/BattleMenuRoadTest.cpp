#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scenes.h"
#include "Services.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "framework/SceneChanger.h"
#include "framework/enums/MatchEnums.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"
#include "state/DeckRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "support/EngineFixture.h"
#include "support/SourcePaths.h"

namespace {

// The shipped client from the lobby's home view to a battle: the
// installation, the shipped data and a game server that answers each
// request when the test says so.
class BattleMenuRoadTest : public testsupport::EngineFixture {
protected:
    BattleMenuRoadTest() {
        krov::InstallServices(engine());
        krov::RegisterScenes(engine());
        const std::filesystem::path data(KROV_SOURCE_DATA_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            dataDir().Write(std::filesystem::relative(entry.path(), data).string(), bytes.str());
        }
        auto& user = krov::StorageUser::instance();
        user.SetUserNo(kUserNo);
        auto me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                                   krov::LadderTier::Prologue, 0);
        krov::DeckDataMap decks;
        decks.Add(0, std::make_shared<krov::OutGameDeckData>(0, std::vector<uint64_t>{0, 0, 0}));
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(
            0, std::move(decks), std::make_shared<krov::OutGameWaveDeckData>(), ""));
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::GameInfoNetManager::instance().link.sendGameRequest =
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                paths.push_back(request.Type());
                bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
                pending.push_back(std::move(onReply));
            };
    }
    ~BattleMenuRoadTest() override { krov::GameInfoNetManager::instance().link = {}; }

    void AnswerAll() {
        while (!pending.empty()) {
            auto onReply = std::move(pending.front());
            pending.pop_front();
            onReply(krov::HTTPResponse::Parse("{}"));
        }
        Step();
    }
    void Click(const std::string& path) {
        engine::GameObject* object = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/" + path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    int ActiveScene() { return engine().activeScene()->buildIndex(); }

    static constexpr uint64_t kUserNo = 31;
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::deque<krov::GameInfoNetManager::ReplyHandler> pending;
};

TEST_F(BattleMenuRoadTest, PlayOpensTheMenuAndTrainingStartsTheSingleBattleThroughLoading) {
    engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
    Step();
    Step();
    AnswerAll();
    Click("200_WrappedUI/450_Bottom/1_Play");
    auto* page = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage")->GetComponent<krov::BattleMenuPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isOpen());
    EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen);

    Click("30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid/11_Training");
    ASSERT_NE(page->currentPanel(), nullptr);
    EXPECT_EQ(page->currentPanel()->battleModeType(), krov::BattleModeType::Training);
    engine::GameObject* map = engine().FindObject(
        "UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage/10_CenterAddon/1_MapInformation");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->activeSelf()) << "training shows the ladder's map";
    EXPECT_GT(map->Find("1_MiniMapGrid/Grid")->childCount(), 0);
    paths.clear();
    bodies.clear();
    Click("30_BattleMenuPage/30_PlayButton/PlayButton");
    ASSERT_EQ(paths, std::vector<std::string>{"quest/done"});
    EXPECT_EQ(bodies[0]["questTargetTypes"],
              nlohmann::json::parse(R"([{"questTargetType": 69, "value": 1, "subValue": 0}])"));
    Step();
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::Lobby)) << "the battle waits for the reply";

    AnswerAll();
    EXPECT_EQ(krov::StorageBattle::instance().battleMode(), krov::BattleModeType::Training);
    bool sawLoading = false;
    for (int frame = 0; frame < 300 && ActiveScene() != krov::ToInt(krov::SceneList::SingleInGame); ++frame) {
        sawLoading = sawLoading || ActiveScene() == krov::ToInt(krov::SceneList::Loading);
        Step();
    }
    EXPECT_TRUE(sawLoading);
    EXPECT_EQ(ActiveScene(), krov::ToInt(krov::SceneList::SingleInGame));
    EXPECT_TRUE(krov::BattleMenuPageBase::isPageOpen) << "the lobby reopens the page after the battle";
}

}  // namespace
