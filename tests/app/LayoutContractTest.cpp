#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LobbyRoadFixture.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "framework/ContentsUIBase.h"
#include "framework/Enum.h"
#include "framework/LayoutMisses.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "modes/menu/BattleMenuPage.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/StageManager.h"
#include "framework/enums/BattleModeType.h"
#include "tables/battle/TableBattleMode.h"

namespace {

namespace fs = std::filesystem;

// The layouts under data/ are a contract with the code that reads them:
// each is built with its components (the lobby with every view and popup
// opened once), and every numbered child, component and prefab the code
// looks up in them must be there.
class LayoutContractTest : public testsupport::LobbyRoadFixture {
protected:
    LayoutContractTest() {
        krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
        // The page an earlier battle left open would open with the lobby.
        krov::BattleMenuPageBase::isPageOpen = false;
        krov::LayoutMisses::SetCollector([this](const std::string& miss) {
            const std::string line = exercised_ + ": " + miss;
            if (std::find(misses.begin(), misses.end(), line) == misses.end()) misses.push_back(line);
        });
    }
    ~LayoutContractTest() override { krov::LayoutMisses::SetCollector(nullptr); }

    // The lobby scene, then each of its views and popups opened and closed.
    void ExerciseTheLobby() {
        exercised_ = "scenes/Lobby";
        EnterLobby();
        RunAnswering(1);
        ExerciseTheBattleMenu();
        for (const auto& entry : krov::EnumEntries<krov::UIViewNo>()) {
            if (entry.value == krov::UIViewNo::kNone || entry.value == krov::UIViewNo::kContentsMainView) continue;
            if (auto* view = Registered([&] { return krov::ContentsUIBase::GetView(entry.value); }))
                OpenAndClose("view " + std::string(entry.name), [view] { view->OpenView(); }, [view] { view->CloseView(); });
        }
        for (const auto& entry : krov::EnumEntries<krov::UIPopupNo>()) {
            if (entry.value == krov::UIPopupNo::kNone) continue;
            if (auto* popup = Registered([&] { return krov::PopupBase::GetPopup(entry.value); }))
                OpenAndClose("popup " + std::string(entry.name), [popup] { popup->OpenDefaultPopup(); },
                             [popup] { popup->ClosePopup(); });
        }
    }
    // The battle menu page with each of its mode panels shown.
    void ExerciseTheBattleMenu() {
        exercised_ = "scenes/Lobby, battle menu";
        Click("200_WrappedUI/450_Bottom/1_Play");
        RunAnswering(0.3);
        const std::string grid = "30_BattleMenuPage/4_BattleModeSelectButtonParent/Grid";
        engine::GameObject* buttons = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/" + grid);
        ASSERT_NE(buttons, nullptr);
        std::vector<std::string> modes;
        for (engine::GameObject* mode : buttons->children())
            if (mode->activeSelf()) modes.push_back(mode->name());
        for (const std::string& mode : modes) {
            Click(grid + "/" + mode);
            RunAnswering(0.3);
        }
    }
    void OpenAndClose(const std::string& screen, const std::function<void()>& open, const std::function<void()>& close) {
        exercised_ = "scenes/Lobby, " + screen;
        open();
        RunAnswering(0.5);
        close();
        RunAnswering(0.2);
    }
    // A battle scene set up with the first rule of its mode and the sample
    // stage, which gives the field its map.
    void ExerciseScene(const std::string& scene, int buildIndex) {
        exercised_ = "scenes/" + scene;
        using krov::BattleModeType;
        const std::map<std::string, BattleModeType> modes = {{"MultiInGame", BattleModeType::Ladder},
                                                             {"WaveInGame", BattleModeType::Wave},
                                                             {"WorldRaidInGame", BattleModeType::WorldRaid}};
        const auto found = modes.find(scene);
        const BattleModeType mode = found == modes.end() ? BattleModeType::Training : found->second;
        const krov::TableBattleModeData* row = krov::TableBattleMode::GetData(static_cast<int>(mode));
        ASSERT_TRUE(row && !row->battleRuleList().empty()) << scene;
        auto& battle = krov::StorageBattle::instance();
        battle.SetBattleModeAndRule(mode, row->battleRuleList().front());
        battle.SetRoomData(kUserNo, 0, {}, kSampleStage);
        krov::StageManager::instance().InitStage(krov::LadderTier::Prologue, mode, row->battleRuleList().front());
        engine().LoadScene(buildIndex);
        RunAnswering(2);
    }
    // Every layout outside the scenes (or those starting with `only`), built
    // on its own under a UI root.
    void ExerciseEachPrefab(const std::string& only = "") {
        const fs::path data(dataDir().path());
        std::vector<std::string> layouts;
        for (const auto& file : fs::recursive_directory_iterator(data))
            if (file.path().extension() == ".json") {
                const std::string relative = fs::relative(file.path(), data).replace_extension().generic_string();
                if (!relative.starts_with("scenes/") && relative.starts_with(only)) layouts.push_back(relative);
            }
        std::sort(layouts.begin(), layouts.end());
        for (const std::string& layout : layouts) {
            exercised_ = layout;
            engine::GameObject* root = engine::GameObject::Create("UI Root");
            krov::ResourceLoader::CreatePrefab(layout, root, false);
            RunAnswering(0.1);
            engine().Destroy(root);
            Step();
        }
    }
    static std::string Listed(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& line : lines) out += "\n  " + line;
        return out;
    }

    std::vector<std::string> misses;

private:
    static constexpr int kSampleStage = 1;
    std::string exercised_;
};

TEST_F(LayoutContractTest, TheShippedLobbyHasEveryPartItsViewsAndPopupsLookUp) {
    ExerciseTheLobby();
    EXPECT_TRUE(misses.empty()) << Listed(misses);
}

// Every scene under data/scenes is a registered scene, loaded with its
// components (a battle scene builds its field layout too). A networked
// battle scene goes only as far as it can without a battle server; the
// roads play every mode to its end and hold those runs to the contract.
TEST_F(LayoutContractTest, EveryShippedSceneHasEveryPartItsComponentsLookUp) {
    std::vector<std::string> scenes;
    for (const auto& file : fs::directory_iterator(fs::path(dataDir().path()) / "scenes")) {
        const std::string name = file.path().stem().string();
        if (file.path().extension() == ".json" && !name.ends_with("Field")) scenes.push_back(name);
    }
    std::sort(scenes.begin(), scenes.end());
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        const engine::SceneInfo* info = engine().FindSceneInfo(scene);
        ASSERT_NE(info, nullptr) << "scenes/" << scene << " is no registered scene";
        ExerciseScene(scene, info->buildIndex);
    }
    EXPECT_TRUE(misses.empty()) << Listed(misses);
}

TEST_F(LayoutContractTest, EveryShippedPrefabHasEveryPartItsComponentsLookUp) {
    ExerciseEachPrefab();
    EXPECT_TRUE(misses.empty()) << Listed(misses);
}

// A numbered part, or the component the code finds below one, taken out of
// a copy of a shipped layout.
TEST_F(LayoutContractTest, AChildRemovedFromACopiedLayoutIsAMissNamingTheLayoutAndThePath) {
    struct Removal {
        std::string layout;
        std::vector<std::string> path;  // the child to remove, from the layout's root
        std::string miss;
        std::string scene = "";  // the scene that builds the layout; none: the layout is built alone
    };
    const std::vector<Removal> removals = {
        {"ListItem/DeckCardInfo", {"3_CardLevel"}, "part 3 (UILabel) missing under UI Root/DeckCardInfo"},
        {"ListItem/ShopProductItemForRaid", {"100_Card", "UIUnitCard/SummonCard"},
         "component InGameCard missing under UI Root/ShopProductItemForRaid/100_Card"},
        {"InGameUI/NormalUserHand", {"100_HandPanel", "1_ManaDouble"},
         "part 1 (GameObject) missing under UI Root/1_InGameUIRoot/3_UserHand/100_HandPanel", "SingleInGame"},
    };
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.layout);
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + removal.layout + ".json", text));
        auto tree = nlohmann::json::parse(text);
        nlohmann::json* parent = &tree;
        for (size_t at = 0; at < removal.path.size(); ++at) {
            auto& children = (*parent)["children"];
            const std::string& name = removal.path[at];
            const auto child = std::find_if(children.begin(), children.end(), [&](const auto& c) {
                return c.value("name", std::string()) == name || c.value("layout", std::string()) == name;
            });
            ASSERT_NE(child, children.end()) << name;
            if (at + 1 == removal.path.size())
                children.erase(child);
            else
                parent = &*child;
        }
        dataDir().Write(removal.layout + ".json", tree.dump());

        misses.clear();
        if (removal.scene.empty()) {
            ExerciseEachPrefab(removal.layout);
            EXPECT_EQ(misses, std::vector<std::string>{removal.layout + ": " + removal.miss});
        } else {
            ExerciseScene(removal.scene, engine().FindSceneInfo(removal.scene)->buildIndex);
            EXPECT_EQ(misses, std::vector<std::string>{"scenes/" + removal.scene + ": " + removal.miss});
        }
    }
}

}  // namespace
