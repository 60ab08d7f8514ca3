#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LobbyRoadFixture.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "framework/ContentsUIBase.h"
#include "framework/Enum.h"
#include "framework/LayoutMisses.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "battle/objects/views/KrovCampController.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/KrovRangeSpellController.h"
#include "battle/objects/views/KrovUnitController.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/anim/Animation.h"
#include "engine/Log.h"
#include "framework/enums/UnitState.h"
#include "modes/menu/BattleMenuPage.h"
#include "cards/deck/SortCardDataButton.h"
#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/MinionStatInfo.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "widgets/SelectionWidgets.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/StageManager.h"
#include "story/synopsis/SynopsisControlComponent.h"
#include "tables/battle/LadderTables.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/ErrorCodes.h"
#include "tables/core/StringTableLoader.h"
#include "rules/DisplayNames.h"
#include "framework/enums/SocialEnums.h"
#include "wire/protocol/BattleResponses.h"

namespace {

namespace fs = std::filesystem;

using nlohmann::json;

// A shipped sheet's rows by their number, each with the cells after the
// number; none when the sheet cannot be read.
std::optional<std::map<int, std::vector<std::string>>> ShippedCellsByRow(const std::string& path) {
    std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + path);
    if (!in) return std::nullopt;
    std::map<int, std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        std::vector<std::string>& cells = rows[std::stoi(line.substr(0, tab))];
        cells.clear();
        std::istringstream rest(line.substr(tab + 1));
        for (std::string cell; std::getline(rest, cell, '\t');) cells.push_back(cell);
        if (line.back() == '\t') cells.emplace_back();
    }
    return rows;
}

// A shipped text sheet's rows by their number, each with its last cell (the
// text); none when the sheet cannot be read.
std::optional<std::map<int, std::string>> ShippedTextsByRow(const std::string& path) {
    const auto rows = ShippedCellsByRow(path);
    if (!rows) return std::nullopt;
    std::map<int, std::string> texts;
    for (const auto& [no, cells] : *rows) texts[no] = cells.back();
    return texts;
}

// The shipped language sheets of a table ("1001_UIString" gives
// "/tabledatalocalize/1001_UIString_ENG.txt" and the others).
std::vector<std::string> ShippedLanguageSheets(const std::string& table) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(KROV_SOURCE_DATA_DIR) / "tabledatalocalize")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(table + "_") && name.ends_with(".txt")) paths.push_back("/tabledatalocalize/" + name);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The fields a component reads from its layout that have no default: the
// component's behaviour shows only where its layout carries them.
const std::map<std::string, std::vector<std::string>>& RequiredFields() {
    static const std::vector<std::string> kObjectViewRecords = {"attackAnimationData", "specialAnimationData",
                                                                "_damageEffect"};
    static const std::map<std::string, std::vector<std::string>> kFields = {
        {"KrovUnitController", kObjectViewRecords},   {"KrovBuildingController", kObjectViewRecords},
        {"KrovCampController", {"attackAnimationData", "specialAnimationData", "_damageEffect", "awakePlayTime"}},
        {"KrovGuardController", kObjectViewRecords},
        {"KrovRangeSpellController", {"attackTriggerTime", "attackMultiTriggerTimeList"}},
    };
    return kFields;
}

// Every text input of the shipped layouts: the layout, the input's path and
// its label link, if any.
struct ShippedInput {
    std::string layout, path;
    std::optional<std::string> link;
};
void FindInputs(const std::string& layout, const json& node, const std::string& path, std::vector<ShippedInput>& found) {
    for (const json& component : node.value("components", json::array())) {
        if (component.value("type", "") != "UIInput") continue;
        std::optional<std::string> link;
        if (component.contains("label") && component["label"].is_string()) link = component["label"].get<std::string>();
        found.push_back({layout, path, link});
    }
    for (const json& child : node.value("children", json::array()))
        if (child.is_object()) FindInputs(layout, child, (path.empty() ? "" : path + "/") + child.value("name", ""), found);
}

// The shipped data as a contract over files: every layout a layout nests,
// every field a component needs (an object view's timing records among
// them, which the simulation reads) and every resource its records name,
// every creation type, view resource and sound of the unit table, each view
// with its object view, and the templates and sounds other tables name. One
// line per gap, naming the file and field.
class DataContract {
public:
    explicit DataContract(fs::path data) : data_(std::move(data)) {}

    std::vector<std::string> Gaps() {
        for (const auto& file : fs::recursive_directory_iterator(data_))
            if (file.path().extension() == ".json") Layout(fs::relative(file.path(), data_).generic_string());
        UnitTable();
        TableResources();
        std::sort(gaps_.begin(), gaps_.end());
        return gaps_;
    }

private:
    bool Exists(const std::string& resource) const { return fs::exists(data_ / (resource + ".json")); }
    std::optional<json> Read(const std::string& file) {
        std::ifstream in(data_ / file);
        if (!in) return std::nullopt;
        auto tree = json::parse(in, nullptr, false);
        if (tree.is_discarded()) {
            gaps_.push_back(file + ": no JSON");
            return std::nullopt;
        }
        return tree;
    }

    void Layout(const std::string& file) {
        if (auto tree = Read(file); tree && tree->is_object()) Node(file, *tree, tree->value("name", ""));
    }
    void Node(const std::string& file, const json& node, const std::string& path) {
        if (node.contains("layout") && node["layout"].is_string() && !Exists(node["layout"]))
            gaps_.push_back(file + ": layout " + node["layout"].get<std::string>() + " under " + path + " missing");
        for (const json& component : node.value("components", json::array())) {
            const std::string type = component.value("type", "");
            const auto required = RequiredFields().find(type);
            if (required == RequiredFields().end()) continue;
            for (const std::string& field : required->second)
                if (!component.contains(field))
                    gaps_.push_back(file + ": " + type + " field " + field + " missing under " + path);
            Resources(file, type, component);
        }
        for (const json& child : node.value("children", json::array()))
            if (child.is_object()) Node(file, child, path + "/" + child.value("name", child.value("layout", "")));
    }
    // The resources an object view's records name.
    void Resources(const std::string& file, const std::string& type, const json& view) {
        const auto named = [&](const std::string& field, const json& value) {
            if (value.is_string() && !value.get<std::string>().empty() && !Exists(value))
                gaps_.push_back(file + ": " + type + " field " + field + " names " + value.get<std::string>() +
                                ", which is missing");
        };
        for (const auto& [field, value] : view.items()) {
            if (field == "_damageEffect" && value.is_array())
                for (const json& effect : value) named(field, effect);
            if (field.ends_with("Effect") && value.is_array())
                for (const json& pack : value)
                    if (pack.is_object()) named(field + ".resource", pack.value("resource", json()));
            if (field.ends_with("AnimationData") && value.is_object())
                for (const json& bullet : value.value("bulletOriginObjectList", json::array()))
                    for (const char* resource : {"resource", "finishEffectResource"})
                        named(field + "." + resource, bullet.value(resource, json()));
        }
    }

    void UnitTable() {
        const std::string table = "tabledata/110_Unit.txt";
        std::ifstream in(data_ / table);
        std::string line;
        if (!std::getline(in, line)) return gaps_.push_back(table + ": missing");
        const std::vector<std::string> header = Cells(line);
        const auto column = [&](const char* name) {
            return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        const size_t createType = column("createType"), resourceName = column("resourceName");
        std::set<int> creationTypes;
        for (const auto& entry : krov::EnumEntries<krov::UnitCreateType>()) creationTypes.insert(static_cast<int>(entry.value));
        while (std::getline(in, line)) {
            const std::vector<std::string> row = Cells(line);
            if (row.size() <= std::max(createType, resourceName)) continue;
            const std::string at = table + ": row " + row[0];
            if (!creationTypes.contains(std::atoi(row[createType].c_str())))
                gaps_.push_back(at + " field createType " + row[createType] + " is no creation type");
            const std::string view = "ingameunit/" + row[resourceName];
            if (!Exists(view)) {
                gaps_.push_back(at + " field resourceName names " + view + ", which is missing");
                continue;
            }
            ObjectView(view + ".json");
        }
    }
    // The templates and sounds the sample tables name by a column, as the code
    // makes their paths: effect sounds and music from their built-in bundle
    // folders ("effectsound/", "bgm/"), read before any bundle is downloaded.
    void TableResources() {
        struct Named {
            const char* table;
            const char* column;
            const char* prefix;
            const char* suffix;
            const char* extension;
            const char* routeColumn = nullptr;  // a column of the row that comes before the name
        };
        static constexpr const char* kUnits = "tabledata/110_Unit.txt";
        static constexpr const char* kCards = "tabledata/51_Card.txt";
        static constexpr const char* kStages = "tabledata/210_Stage.txt";
        static constexpr Named kNamed[] = {
            {"tabledata/711_SoftTutorial.txt", "guidePrefabPath", "", "", ".json"},
            {"tabledata/117_UnitStatusEffect.txt", "prefabName", "", "", ".json"},
            {kStages, "mapResourceName", "InGameBG/", "", ".json"},
            {kStages, "mapLineResourceName", "InGameTile/", "_upper_0", ".json"},
            {kStages, "raidMapLineResourceName", "InGameTile/", "_upper_0", ".json"},
            {"tabledata/702_Tutorial.txt", "tutorialHandIMG", "", "", ".json", "tutorialHandUIRoute"},
            {"tabledata/702_Tutorial.txt", "prefabString", "", "", ".json", "tutorialPrefabRoute"},
            {"tabledata/702_Tutorial.txt", "tutorialCharacterIMG", "", "", ".json", "tutorialCharacterUIRoute"},
            {"tabledata/702_Tutorial.txt", "tutorialBackGroundResourceNam", "", "", ".png", "tutorialBackGroundResourceRoute"},
            {kUnits, "attackUnitSound", "", "", ".clip"},
            {kUnits, "attackEffectSound", "", "", ".clip"},
            {kUnits, "hitSound", "", "", ".clip"},
            {kUnits, "moveSound", "", "", ".clip"},
            {kUnits, "deadSound", "", "", ".clip"},
            {kUnits, "attackSkillSound", "", "", ".clip"},
            {kUnits, "idleSkillSound", "", "", ".clip"},
            {kUnits, "moveSkillSound", "", "", ".clip"},
            {kUnits, "fusionDestroySound", "", "", ".clip"},
            {kCards, "preStartUnitSound", "", "", ".clip"},
            {kCards, "startUnitSound", "", "", ".clip"},
            {kCards, "preStartEffectSound", "", "", ".clip"},
            {kCards, "startEffectSound", "", "", ".clip"},
            {"tabledata/801_ShopItem.txt", "soundName", "effectsound/", "", ".clip"},
            {"tabledata/806_ItemBox.txt", "itemBoxPackSoundName", "effectsound/", "", ".clip"},
            {"tabledata/301_LadderTier.txt", "guideCharacterSound", "effectsound/", "", ".clip"},
            {"tabledata/1401_Sound.txt", "bGMResourceName", "bgm/", "", ".clip"},
            {"tabledata/260_MainStory.txt", "bGMResourceName", "bgm/", "", ".clip"},
            {kStages, "mapStartSound", "bgm/", "", ".clip"},
            {kStages, "mapMainSound", "bgm/", "", ".clip"},
            {kStages, "raidMapMainSound", "bgm/", "", ".clip"},
            {kStages, "mapTimeAttackSound", "bgm/", "", ".clip"},
            {kStages, "raidMapTimeAttackSound", "bgm/", "", ".clip"},
        };
        for (const Named& named : kNamed) {
            std::ifstream in(data_ / named.table);
            std::string line;
            if (!std::getline(in, line)) continue;
            const std::vector<std::string> header = Cells(line);
            const auto at = [&header](const char* name) {
                return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
            };
            const size_t column = at(named.column);
            const size_t route = named.routeColumn ? at(named.routeColumn) : 0;
            while (std::getline(in, line)) {
                const std::vector<std::string> row = Cells(line);
                if (row.size() <= std::max(column, route) || row[column].empty() || row[column] == "-1") continue;
                const std::string resource =
                    (named.routeColumn ? row[route] : std::string(named.prefix)) + row[column] + named.suffix;
                if (!fs::exists(data_ / (resource + named.extension)))
                    gaps_.push_back(std::string(named.table) + ": row " + row[0] + " field " + named.column + " names " +
                                    resource + ", which is missing");
            }
        }
    }
    void ObjectView(const std::string& viewFile) {
        const auto view = Read(viewFile);
        if (!view) return;
        for (const json& component : view->value("components", json::array()))
            if (component.is_object() && component.value("type", "").starts_with("Krov")) return;
        gaps_.push_back(viewFile + ": no object view component");
    }
    static std::vector<std::string> Cells(const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
        return cells;
    }

    fs::path data_;
    std::vector<std::string> gaps_;
};

// The layouts under data/ are a contract with the code that reads them:
// each is built with its components (the lobby with every view and popup
// opened once), and every numbered child, component and prefab the code
// looks up in them must be there.
class LayoutContractTest : public testsupport::LobbyRoadFixture {
protected:
    LayoutContractTest() {
        krov::StorageUser::instance().SetAvaliableSubStoryNo(100);
        // The page an earlier battle left open would open with the lobby.
        krov::BattleMenuPageBase::_isPageOpen = false;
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
        ForEachLobbyView([&](const std::string& name, krov::ContentsUIBase& view) {
            OpenAndClose(name, [&view] { view.OpenView(); }, [&view] { view.CloseView(); });
        });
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

// The archer's shipped view, built as the pool builds it, holds the records
// its layout carries: a forward arrow from its bullet anchor with a finish
// effect, the hit effect it shows on its victims and its death effect.
TEST_F(LayoutContractTest, AShippedObjectViewReadsItsCombatRecordsFromItsLayout) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject* built = krov::ResourceLoader::CreatePrefab("ingameunit/Unit_Archer", root, false);
    ASSERT_NE(built, nullptr);
    auto* view = built->GetComponent<krov::KrovObjControllerBase>();
    ASSERT_NE(view, nullptr);
    const auto& attack = view->attackAnimationData;
    EXPECT_FLOAT_EQ(attack.attackTriggerTime, 0.4f);
    ASSERT_EQ(attack.bulletOriginObjectList.size(), 1u);
    const auto& bullet = attack.bulletOriginObjectList[0];
    EXPECT_EQ(bullet.parent.get(), built->Find("Animator/FX_Root/FX_Bullet"));
    EXPECT_NE(bullet.resource, nullptr);
    EXPECT_NE(bullet.finishEffectResource, nullptr);
    EXPECT_EQ(bullet.bulletMoveType, krov::BulletMoveType::Forward);
    EXPECT_EQ(bullet.hitPositionType, krov::FxParentType::FX_Hit);
    ASSERT_TRUE(view->_damageEffect.has_value());
    ASSERT_EQ(view->_damageEffect->size(), 1u);
    EXPECT_NE(view->_damageEffect->front(), nullptr);
    ASSERT_EQ(view->_deadEffect.size(), 1u);
    EXPECT_NE(view->_deadEffect[0].resource, nullptr);
    EXPECT_TRUE(misses.empty()) << Listed(misses);
    engine().Destroy(root);
}

// The sort control of each shipped card list, built as its view builds it:
// its drop-down makes one row a criterion from the template its own layout
// holds, each labelled with its criterion and the current one marked.
TEST_F(LayoutContractTest, EveryShippedSortDropDownShowsARowPerCriterion) {
    using Type = krov::SortCardDataButton::SortCardDataButtonType;
    struct Case {
        const char* layout;
        Type type;
        std::vector<int> labels;  // the criteria's UI strings
    };
    const std::vector<int> normal = {124, 122, 123, 127, 125};
    std::vector<int> kingdom = normal;
    kingdom.push_back(708);
    for (const Case& c : {Case{"UIPrefab/DeckInfoView", Type::kNormal, normal},
                          Case{"UIPrefab/KingdomDeckSettingView", Type::kKingdom, kingdom},
                          Case{"UIPrefab/KingdomCardListView", Type::kKingdom, kingdom},
                          Case{"UIPrefab/KingdomCardDetailView", Type::kKingdom, kingdom},
                          Case{"UIPrefab/WaveDeckSettingPopup", Type::kWave, {124, 123, 125}}}) {
        SCOPED_TRACE(c.layout);
        engine::LogCapture log;
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        engine::GameObject* built = krov::ResourceLoader::CreatePrefab(c.layout, root, false);
        ASSERT_NE(built, nullptr);
        auto* sort = built->GetComponentInChildren<krov::SortCardDataButton>(true);
        ASSERT_NE(sort, nullptr);
        sort->Initialize(c.type, krov::CardSortingType::kSortByMana, true);
        auto* choice = built->GetComponentInChildren<krov::ChoiceList>(true);
        ASSERT_NE(choice, nullptr);
        std::vector<std::string> labels, selected;
        for (const auto& row : choice->choiceListItemList()) {
            labels.push_back(row->labelText());
            if (row->isSelect()) selected.push_back(row->labelText());
        }
        std::vector<std::string> texts;
        for (int no : c.labels) texts.push_back(krov::TableUIString::GetUIString(no));
        EXPECT_EQ(labels, texts);
        EXPECT_EQ(selected, std::vector<std::string>{krov::TableUIString::GetUIString(123)});
        EXPECT_FALSE(log.Contains("_choiceListItem is null"));
        engine().Destroy(root);
        Step();
    }
}

// Typed or stored text shows only through the label an input links: every
// shipped input links one, and on the built layout (a scene loaded as the
// game loads it) a value set shows in that label, and so does the input's
// placeholder once the value is emptied.
TEST_F(LayoutContractTest, EveryShippedInputShowsItsTextInItsLabel) {
    const fs::path data(dataDir().path());
    std::vector<ShippedInput> inputs;
    for (const auto& file : fs::recursive_directory_iterator(data)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        const json tree = json::parse(in, nullptr, false);
        if (!tree.is_object()) continue;
        std::string layout = fs::relative(file.path(), data).replace_extension().generic_string();
        FindInputs(layout, tree, "", inputs);
    }
    std::sort(inputs.begin(), inputs.end(), [](const ShippedInput& a, const ShippedInput& b) { return a.layout < b.layout; });
    ASSERT_FALSE(inputs.empty());
    std::string loadedScene;
    for (const ShippedInput& input : inputs) {
        SCOPED_TRACE(input.layout + ": " + input.path);
        EXPECT_TRUE(input.link.has_value()) << "the input links no label";
        if (!input.link) continue;
        engine::GameObject* root = nullptr;
        engine::GameObject* object = nullptr;
        if (input.layout.starts_with("scenes/")) {
            const std::string scene = input.layout.substr(std::string("scenes/").size());
            if (scene != loadedScene) {
                const engine::SceneInfo* info = engine().FindSceneInfo(scene);
                ASSERT_NE(info, nullptr) << "no registered scene";
                engine().LoadScene(info->buildIndex);
                Step();
                loadedScene = scene;
            }
            std::ifstream in(data / (input.layout + ".json"));
            const std::string rootName = json::parse(in).value("name", "");
            object = engine().FindObject(rootName + "/" + input.path);
        } else {
            root = engine::GameObject::Create("UI Root");
            engine::GameObject* built = krov::ResourceLoader::CreatePrefab(input.layout, root, false);
            ASSERT_NE(built, nullptr);
            object = built->Find(input.path);
        }
        ASSERT_NE(object, nullptr);
        auto* field = object->GetComponent<engine::UIInput>();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->label.get(), nullptr) << "the link " << *input.link << " finds nothing";
        auto* label = field->label->GetComponent<engine::UILabel>();
        ASSERT_NE(label, nullptr) << "the link " << *input.link << " holds no label";
        field->SetValue("Typed7");
        EXPECT_EQ(label->text(), field->hidesValue ? "******" : "Typed7");
        field->SetValue("");
        EXPECT_EQ(label->text(), field->defaultText());
        if (root) {
            engine().Destroy(root);
            Step();
        }
    }
}

// Every refusal the client or the battle server can name has its own words
// in the shipped tables, in both languages: a battle-server code finds the
// row of its number, and none reads as a placeholder.
TEST_F(LayoutContractTest, EveryClientAndBattleServerErrorHasItsText) {
    engine::LogCapture log;
    for (const auto nation : {krov::LocalizingNations::ENG, krov::LocalizingNations::KOR}) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
        std::set<std::string> texts;
        size_t codes = 0;
        const auto check = [&](const std::string& what, const std::string& text) {
            ++codes;
            texts.insert(text);
            EXPECT_FALSE(text.empty()) << what;
            EXPECT_EQ(text.find("Sample"), std::string::npos) << what << ": " << text;
            EXPECT_EQ(text.find("샘플"), std::string::npos) << what << ": " << text;
        };
        for (const auto& entry : krov::EnumEntries<Protocol::ErrorCode>())
            check("battle-server error " + std::string(entry.name),
                  krov::TablePvpServerError::GetMessageText(static_cast<int>(entry.value)));
        for (const auto& entry : krov::EnumEntries<krov::ContentsClientError>())
            check("client error " + std::string(entry.name),
                  krov::TableContentsClientError::GetMessageText(static_cast<int>(entry.value)));
        EXPECT_GT(texts.size(), codes / 2) << "the errors say different things";
    }
    EXPECT_FALSE(log.Contains("The key is not valid"));
}

// The kingdom's member list names each rank in both languages; the lowest,
// the reserve knight, is a rank too and not an error text.
TEST_F(LayoutContractTest, EveryKingdomRankHasItsName) {
    using krov::KingdomMemberType;
    const std::vector<KingdomMemberType> ranks = {KingdomMemberType::ReserveKnight, KingdomMemberType::EliteKnight,
                                                  KingdomMemberType::Commander, KingdomMemberType::Duke,
                                                  KingdomMemberType::King};
    for (const auto& [nation, names] :
         std::vector<std::pair<krov::LocalizingNations, std::vector<std::string>>>{
             {krov::LocalizingNations::ENG, {"Reserve Knight", "Elite Knight", "Commander", "Duke", "King"}},
             {krov::LocalizingNations::KOR, {"예비 기사", "정예 기사", "사령관", "공작", "왕"}}}) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
        std::vector<std::string> shown;
        for (const KingdomMemberType rank : ranks) shown.push_back(krov::KROVUtil::GetKingdomUserMemberTypeName(rank));
        EXPECT_EQ(shown, names);
    }
}

// The barracks card's soldier line, in the shipped card info popup: its
// parameter names the soldier and its info row, so the line shows an info
// button, and the button opens the soldier's stat panel with a line for
// each of the soldier's stats. The other card info layouts hold the same
// panel, which shows the soldier's lines too. The popup's name reads the
// level before the card's name, and a time reads in seconds ("초").
TEST_F(LayoutContractTest, TheShippedCardInfoOpensASummonedUnitsStatPanel) {
    EnterLobby();
    auto lineTexts = [](const krov::MinionStatInfo& panel) {
        std::vector<std::string> texts;
        for (const auto& line : panel.statItems())
            if (line && line->gameObject().activeSelf())
                texts.push_back(line->gameObject().Find("3_Name")->GetComponent<engine::UILabel>()->text() + " " +
                                line->gameObject().Find("1_Value")->GetComponent<engine::UILabel>()->text());
        return texts;
    };
    const std::vector<std::string> soldier = {
        krov::TableUIString::GetUIString(20061) + " 300", krov::TableUIString::GetUIString(20062) + " 60",
        krov::TableUIString::GetUIString(20063) + " 1.2초",
        krov::TableUIString::GetUIString(20064) + " 0.8", krov::TableUIString::GetUIString(20065) + " 1.0"};
    auto* popup = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(popup, nullptr);
    popup->OpenDefaultPopup();
    popup->SetData(std::make_shared<krov::CardData>(108, 108, 1, 0, 0, 0, 0, 0), nullptr,
                   krov::DeckInfoItem::CardInfoItemType::kOwned);
    const std::string name = popup->gameObject().Find("3_Name")->GetComponent<engine::UILabel>()->text();
    EXPECT_TRUE(name.starts_with("Lv.") && name.ends_with(" " + krov::TableCard::GetData(108)->nameText())) << name;
    krov::CardInfoSingleStatItem* soldierLine = nullptr;
    for (auto* line : popup->gameObject().GetComponentsInChildren<krov::CardInfoSingleStatItem>())
        if (engine::GameObject* info = line->gameObject().Find("4_Info"); info && info->activeSelf()) soldierLine = line;
    ASSERT_NE(soldierLine, nullptr) << "the soldier line shows its info button";
    soldierLine->InfoButtonClick();
    ASSERT_NE(popup->minionStatInfo(), nullptr);
    EXPECT_TRUE(popup->minionStatInfo()->gameObject().activeInHierarchy());
    EXPECT_EQ(popup->minionStatInfo()->gameObject().Find("1_Name")->GetComponent<engine::UILabel>()->text(),
              krov::TableUnit::GetData(1)->unitNameText());
    EXPECT_EQ(lineTexts(*popup->minionStatInfo()), soldier);
    popup->ClosePopup();

    for (const char* layout : {"UIPrefab/UserCardInfoPopup", "UIPrefab/KingdomCardInfoPopup",
                               "UIPrefab/KingdomCardInfoPopupWithoutButton", "TutorialRelated/TutorialCardInfo"}) {
        SCOPED_TRACE(layout);
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        engine::GameObject* built = krov::ResourceLoader::CreatePrefab(layout, root, false);
        ASSERT_NE(built, nullptr);
        auto* panel = built->GetComponentInChildren<krov::MinionStatInfo>(true);
        ASSERT_NE(panel, nullptr);
        panel->Initialize();
        panel->DisplayInfo(1, 1, krov::TableCard::GetData(101), krov::TableUnit::GetData(1), 1, false, {});
        EXPECT_EQ(lineTexts(*panel), soldier);
        engine().Destroy(root);
        Step();
    }
    EXPECT_TRUE(misses.empty()) << Listed(misses);
}

// Each shipped summoned-unit stat panel fades in as it opens; while open its
// blocker covers everything behind it but not the panel's own lines, and a
// touch on it fades the panel out and hides it.
TEST_F(LayoutContractTest, TheShippedMinionPanelFadesAndItsBlockerCoversWhatLiesBehind) {
    for (const char* layout : {"UIPrefab/UserCardInfoPopup", "UIPrefab/UserCardInfoPopupWithoutButton",
                               "UIPrefab/KingdomCardInfoPopup", "UIPrefab/KingdomCardInfoPopupWithoutButton",
                               "TutorialRelated/TutorialCardInfo"}) {
        SCOPED_TRACE(layout);
        engine::GameObject* root = engine::GameObject::Create("Minion Check");
        engine::GameObject* built = krov::ResourceLoader::CreatePrefab(layout, root, false);
        ASSERT_NE(built, nullptr);
        auto* panel = built->GetComponentInChildren<krov::MinionStatInfo>(true);
        ASSERT_NE(panel, nullptr);
        // Its card info shows the panel's holders before the panel opens.
        for (engine::GameObject* o = panel->gameObject().parent(); o != root; o = o->parent()) o->SetActive(true);
        std::string panelPath = panel->gameObject().name();
        for (const engine::GameObject* o = panel->gameObject().parent(); o; o = o->parent())
            panelPath = o->name() + "/" + panelPath;
        const auto* name = panel->gameObject().Find("1_Name")->GetComponent<engine::UILabel>();

        panel->Initialize();
        panel->DisplayInfo(1, 1, krov::TableCard::GetData(101), krov::TableUnit::GetData(1), 1, false, {});
        EXPECT_FLOAT_EQ(name->finalAlpha(), 0) << "opens faded out";
        RunFor(0.3);
        EXPECT_FLOAT_EQ(name->finalAlpha(), 1) << "faded in";

        engine::LogCapture log;
        engine().input().InjectClick("Minion Check/" + built->name());
        engine().input().InjectClick(panelPath + "/1_Name");
        Step();
        EXPECT_TRUE(log.Contains("UI event for 'Minion Check/" + built->name() + "' did not arrive: caught by '10_Blocker'"));
        EXPECT_FALSE(log.Contains("UI event for '" + panelPath + "/1_Name' did not arrive"));

        engine().input().InjectClick(panelPath + "/10_Blocker");
        Step();
        Step(0.1);
        EXPECT_TRUE(panel->gameObject().activeSelf()) << "still closing";
        EXPECT_LT(name->finalAlpha(), 1) << "fading out";
        RunFor(1);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        engine().Destroy(root);
        Step();
    }
}

// The shipped camp, sweeping spell and catapult views, built as the pool
// builds them, hold what their layouts configure: the camp's waking time,
// the spell's mirror for the enemy and hit timing, which the preload copies
// for the model, and the catapult's rolling sound while it moves.
TEST_F(LayoutContractTest, ShippedViewsReadTheirTimingMirrorAndLinkSoundFromTheirLayouts) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    engine::GameObject* camp = krov::ResourceLoader::CreatePrefab("ingameunit/Unit_Camp", root, false);
    engine::GameObject* spell = krov::ResourceLoader::CreatePrefab("ingameunit/Unit_MovingSpeedIncreaseType", root, false);
    ASSERT_TRUE(camp && spell);
    auto* campView = camp->GetComponent<krov::KrovCampController>();
    auto* spellView = spell->GetComponent<krov::KrovRangeSpellController>();
    ASSERT_TRUE(campView && spellView);
    ASSERT_TRUE(campView->viewTiming().camp && campView->viewTiming().hitPointObject);
    EXPECT_FLOAT_EQ(campView->awakePlayTime, 1.5f);
    EXPECT_FLOAT_EQ(campView->viewTiming().camp->awakePlayTime, 1.5f);
    EXPECT_FLOAT_EQ(campView->viewTiming().hitPointObject->attackAnimationData.attackTriggerTime, 0.5f);
    EXPECT_TRUE(spellView->_isAbleFlipForEnemy);
    EXPECT_EQ(spellView->flipType, krov::KrovRangeSpellController::FlipType::Scale);
    ASSERT_TRUE(spellView->viewTiming().rangeSpell);
    EXPECT_DOUBLE_EQ(spellView->viewTiming().rangeSpell->attackTriggerTime, 0.5);
    engine::GameObject* catapult = krov::ResourceLoader::CreatePrefab("ingameunit/Unit_Catapult", root, false);
    engine::GameObject* animator = catapult ? catapult->Find("Animator") : nullptr;
    auto* rolling = animator ? animator->GetComponent<krov::UnitLinkSoundController>() : nullptr;
    ASSERT_NE(rolling, nullptr);
    EXPECT_EQ(rolling->_activateState, krov::UnitState::Move);
    EXPECT_TRUE(rolling->isLoop);
    ASSERT_NE(rolling->_audioClip, nullptr);
    EXPECT_FLOAT_EQ(rolling->_audioClip->length(), 0.8f);
    EXPECT_TRUE(misses.empty()) << Listed(misses);
    engine().Destroy(root);
}

TEST_F(LayoutContractTest, EveryShippedBattleObjectAnimatorHoldsTheStatesItsViewPlays) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    int views = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/ingameunit")) {
        const std::string name = file.path().stem().string();
        engine::GameObject* built = krov::ResourceLoader::CreatePrefab("ingameunit/" + name, root, false);
        ASSERT_NE(built, nullptr) << name;
        std::vector<std::string> played;
        if (built->GetComponent<krov::KrovRangeSpellController>()) {
            for (const auto& [state, stateName] : krov::KrovRangeSpellController::aniList()) played.push_back(stateName);
        } else if (built->GetComponent<krov::KrovObjControllerBase>()) {
            const bool fuses = built->GetComponent<krov::KrovUnitController>() != nullptr;
            for (const auto& [state, stateName] : krov::KrovObjControllerBase::aniList())
                if (fuses || state != krov::UnitState::FusionDestroy) played.push_back(stateName);
        } else {
            continue;
        }
        ++views;
        engine::GameObject* child = built->Find("Animator");
        auto* animator = child ? child->GetComponent<engine::Animator>() : nullptr;
        ASSERT_NE(animator, nullptr) << name;
        for (const std::string& stateName : played) EXPECT_TRUE(animator->HasState(stateName)) << name << ": " << stateName;
    }
    EXPECT_GT(views, 60);
    engine().Destroy(root);
}

// The lobby plays a world's scenario as the states "cut_<tier - 1, two digits>_<cut>" of the object its
// tier row names; a row sharing another world's object would play states that object lacks.
TEST_F(LayoutContractTest, EveryStoryWorldScenarioHoldsTheCutsItsPopupPlays) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    for (int tier = static_cast<int>(krov::LadderTier::Prologue); tier <= static_cast<int>(krov::LadderTier::Show15);
         ++tier) {
        const krov::TableLadderTierData* row = krov::TableLadderTier::GetData(tier);
        ASSERT_NE(row, nullptr) << tier;
        engine::GameObject* built = krov::ResourceLoader::CreatePrefab(row->scenarioPrefab(), root, false);
        ASSERT_NE(built, nullptr) << row->scenarioPrefab();
        auto* animator = built->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr) << row->scenarioPrefab();
        for (int cut : {0, 1})
            EXPECT_TRUE(animator->HasState(krov::SynopsisControlComponent::AnimationName("cut", tier - 1, cut)))
                << "tier " << tier << ", " << row->scenarioPrefab() << ", cut " << cut;
    }
    engine().Destroy(root);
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
        {"scenes/Login", {"1_LoginView", "2_TermsParent", "3_TermsAgree"},
         "part 3 (GameObject) missing under UI Root/1_LoginView/2_TermsParent", "Login"},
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

// Gaps that another branch fills in the same round: the deck view's reward
// row layout and the touch-effect templates. Drop each line once its data
// is in.
TEST(DataContractTest, TheShippedDataHasEveryFileFieldAndCreationTypeItNames) {
    EXPECT_EQ(DataContract(KROV_SOURCE_DATA_DIR).Gaps(), std::vector<std::string>{});
}

// A row still reading "Text N", "텍스트 N" or "Sample name N" is a number, not
// a word, on whatever screen, popup or toast shows it: every row the client
// can show, UI string or server error, has its text in both languages.
TEST(DataContractTest, EveryUIStringHasARealText) {
    const std::vector<std::string> placeholders = {  // each followed by a number
        "Text ", "Sample name ", "Sample description ", "텍스트 ", "샘플 이름 ", "샘플 설명 "};
    for (const char* path : {"/tabledata/1001_UIString.txt", "/tabledatalocalize/1001_UIString_ENG.txt",
                             "/tabledatalocalize/1001_UIString_KOR.txt", "/tabledatalocalize/1003_MainServerError_ENG.txt",
                             "/tabledatalocalize/1003_MainServerError_KOR.txt"}) {
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + path);
        ASSERT_TRUE(in) << path;
        std::vector<std::string> found;
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            for (const std::string& placeholder : placeholders) {
                const size_t digit = tab + 1 + placeholder.size();
                if (line.compare(tab + 1, placeholder.size(), placeholder) == 0 && digit < line.size() &&
                    std::isdigit(static_cast<unsigned char>(line[digit])))
                    found.push_back(line);
            }
        }
        EXPECT_EQ(found, std::vector<std::string>{}) << path;
    }
}

// The limit warnings of the kingdom reward claims and of the daily quest
// rewards pick one of three texts each, and the kingdom result pages write
// their reward range into their labels: each of these rows has its text in
// every table, and a label that shows an argument has a place for it.
TEST(DataContractTest, TheRewardWarningsAndRangeLabelsHaveTheirTexts) {
    const struct {
        int no;
        bool takesArgument;
    } rows[] = {{787, false}, {788, false}, {789, false}, {790, false}, {791, false}, {792, false},
                {1126, false}, {1127, false}, {1128, false}, {388, true}, {620, true}, {621, true}, {622, true}};
    for (const char* path : {"/tabledata/1001_UIString.txt", "/tabledatalocalize/1001_UIString_ENG.txt",
                             "/tabledatalocalize/1001_UIString_KOR.txt"}) {
        const auto texts = ShippedTextsByRow(path);
        ASSERT_TRUE(texts) << path;
        for (const auto& row : rows) {
            const auto found = texts->find(row.no);
            ASSERT_NE(found, texts->end()) << path << ": no row " << row.no;
            EXPECT_FALSE(found->second.empty()) << path << ": row " << row.no;
            EXPECT_EQ(found->second.find("{0}") != std::string::npos, row.takesArgument) << path << ": row " << row.no;
        }
    }
}

// The server errors that the client words by their own message (the expired
// key and a second sign-in in a native popup, contents off in a popup, a
// matching under way and a bad network in a toast, the coupon refusals in the
// error popup over the coupon popup) have a text in the error table and in
// both of its languages, or the player reads an empty message (or, for a
// code the table lacks, is sent back to the login).
TEST(DataContractTest, TheServerErrorsShownByTheirMessageHaveTheirTexts) {
    for (const char* path : {"/tabledata/1003_MainServerError.txt", "/tabledatalocalize/1003_MainServerError_ENG.txt",
                             "/tabledatalocalize/1003_MainServerError_KOR.txt"}) {
        const auto texts = ShippedTextsByRow(path);
        ASSERT_TRUE(texts) << path;
        for (int code : {1006, 1008, 53003, 53004, 55000, 9001, 9002, 9003}) {
            const auto found = texts->find(code);
            ASSERT_NE(found, texts->end()) << path << ": no row " << code;
            EXPECT_FALSE(found->second.empty()) << path << ": row " << code;
        }
    }
}

// Every code a server or the client names has its row in its error table,
// and a text in the base sheet and in every shipped language: a server's
// refusal whose code has no row reads as an unreadable reply, whose popup
// sends the player back to the login, and a row without its text shows an
// empty message. The main-server sheets hold the texts themselves; the
// battle-server and client tables name UI strings.
TEST(DataContractTest, EveryErrorCodeHasItsRowAndATextInEveryLanguage) {
    std::vector<std::string> serverSheets = {"/tabledata/1003_MainServerError.txt"};
    std::vector<std::string> uiStringSheets = {"/tabledata/1001_UIString.txt"};
    for (const std::string& sheet : ShippedLanguageSheets("1003_MainServerError")) serverSheets.push_back(sheet);
    for (const std::string& sheet : ShippedLanguageSheets("1001_UIString")) uiStringSheets.push_back(sheet);
    ASSERT_GT(serverSheets.size(), 1u) << "the main-server error table has its language sheets";
    ASSERT_GT(uiStringSheets.size(), 1u) << "the UI strings have their language sheets";

    const auto serverBase = ShippedCellsByRow(serverSheets.front());
    ASSERT_TRUE(serverBase);
    for (const auto& entry : krov::EnumEntries<krov::MainServerErrorCode>()) {
        if (entry.value == krov::MainServerErrorCode::NONE) continue;
        const int code = krov::ToInt(entry.value);
        const auto row = serverBase->find(code);
        ASSERT_NE(row, serverBase->end()) << "no row for " << entry.name << " " << code;
        EXPECT_EQ(row->second.front(), std::to_string(code)) << entry.name << ": the row's code column";
    }
    for (const std::string& sheet : serverSheets) {
        const auto texts = ShippedTextsByRow(sheet);
        ASSERT_TRUE(texts) << sheet;
        for (const auto& entry : krov::EnumEntries<krov::MainServerErrorCode>()) {
            if (entry.value == krov::MainServerErrorCode::NONE) continue;
            const auto text = texts->find(krov::ToInt(entry.value));
            EXPECT_TRUE(text != texts->end() && !text->second.empty()) << sheet << ": no text for " << entry.name;
        }
    }

    std::vector<std::optional<std::map<int, std::string>>> uiStrings;
    for (const std::string& sheet : uiStringSheets) {
        uiStrings.push_back(ShippedTextsByRow(sheet));
        ASSERT_TRUE(uiStrings.back()) << sheet;
    }
    using Members = std::vector<std::pair<std::string, int>>;
    Members battleServerCodes, clientCodes;
    for (const auto& entry : krov::EnumEntries<Protocol::ErrorCode>())
        battleServerCodes.emplace_back(entry.name, krov::ToInt(entry.value));
    for (const auto& entry : krov::EnumEntries<krov::ContentsClientError>())
        clientCodes.emplace_back(entry.name, krov::ToInt(entry.value));
    for (const auto& [table, members] : std::vector<std::pair<std::string, Members>>{
             {"/tabledata/1005_PvpServerError.txt", battleServerCodes},
             {"/tabledata/1004_ContentsClientError.txt", clientCodes}}) {
        const auto rows = ShippedTextsByRow(table);
        ASSERT_TRUE(rows) << table;
        for (const auto& [member, code] : members) {
            const auto row = rows->find(code);
            ASSERT_NE(row, rows->end()) << table << ": no row for " << member << " " << code;
            for (size_t sheet = 0; sheet < uiStringSheets.size(); ++sheet) {
                const auto text = uiStrings[sheet]->find(std::atoi(row->second.c_str()));
                EXPECT_TRUE(text != uiStrings[sheet]->end() && !text->second.empty())
                    << uiStringSheets[sheet] << ": no text " << row->second << " for " << member;
            }
        }
    }
}

// The labels of a layout tree that show words fixed in the layout, each with
// the UI string its language component names (none without one); a typed
// field's own label shows what is typed, not a fixed word.
void FindFixedWords(const json& node, const std::string& path,
                    std::vector<std::pair<std::string, std::optional<int>>>& found, std::vector<std::string>& texts) {
    if (!node.is_object()) return;
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    std::optional<std::string> text;
    std::optional<int> key;
    bool typed = false;
    for (const json& component : node.value("components", json::array())) {
        const std::string type = component.value("type", "");
        if (type == "UILabel") text = component.value("text", "");
        if (type == "UILang" && component.value("selectTable", 1) == 1) key = std::atoi(component.value("key", "").c_str());
        typed = typed || type == "UIInput";
    }
    if (text && !typed && std::any_of(text->begin(), text->end(), [](unsigned char c) { return std::isalpha(c); })) {
        found.emplace_back(here, key);
        texts.push_back(*text);
    }
    for (const json& child : node.value("children", json::array())) FindFixedWords(child, here, found, texts);
}

// Words fixed in a screen's layout follow the player's language by
// themselves: each such label names the UI string that holds its words,
// whose English text is the layout's own and which has a text in every
// language. Only the tester's battle tools are English alone.
TEST(DataContractTest, EveryFixedWordOfAShippedScreenFollowsTheLanguage) {
    const std::set<std::string> testerTools = {"InGameUI/TestInGameUI", "InGameUI/ProtoTypeInGameUI"};
    std::map<std::string, std::map<int, std::string>> sheets;
    for (const std::string& sheet : ShippedLanguageSheets("1001_UIString")) {
        const auto texts = ShippedTextsByRow(sheet);
        ASSERT_TRUE(texts) << sheet;
        sheets[sheet] = *texts;
    }
    const std::string english = "/tabledatalocalize/1001_UIString_ENG.txt";
    ASSERT_TRUE(sheets.contains(english));
    const fs::path data(KROV_SOURCE_DATA_DIR);
    std::set<std::string> walked;
    for (const auto& file : fs::recursive_directory_iterator(data)) {
        if (file.path().extension() != ".json") continue;
        const std::string layout = fs::relative(file.path(), data).replace_extension().generic_string();
        if (testerTools.contains(layout)) continue;
        std::ifstream in(file.path());
        const json tree = json::parse(in, nullptr, false);
        std::vector<std::pair<std::string, std::optional<int>>> found;
        std::vector<std::string> texts;
        FindFixedWords(tree, "", found, texts);
        for (size_t i = 0; i < found.size(); ++i) {
            const auto& [path, key] = found[i];
            walked.insert(layout + ": " + path);
            SCOPED_TRACE(layout + ": " + path + " \"" + texts[i] + "\"");
            ASSERT_TRUE(key.has_value()) << "the label names no UI string for its words";
            for (const auto& [sheet, rows] : sheets) {
                const auto row = rows.find(*key);
                ASSERT_NE(row, rows.end()) << sheet << " has no row " << *key;
                EXPECT_FALSE(row->second.empty()) << sheet << ": row " << *key;
                if (sheet == english) {
                    EXPECT_EQ(row->second, texts[i]) << "row " << *key;
                }
            }
        }
    }
    EXPECT_TRUE(walked.contains("InGameUI/NormalInGameUIBattleResult: 12_BattleResult/101_Win"))
        << "the walk reads the battle result's title";
}

// A small copy of the shipped data (the unit table cut to the archer, its
// view, the effects and the sounds it names), with one gap of each kind.
TEST(DataContractTest, APlantedGapOfEachKindNamesItsFileAndField) {
    const fs::path shipped(KROV_SOURCE_DATA_DIR);
    const auto shippedText = [&](const std::string& file) {
        std::string text;
        EXPECT_TRUE(engine::ReadFile((shipped / file).string(), text)) << file;
        return text;
    };
    const std::string unitTable = "tabledata/110_Unit.txt";
    std::istringstream table(shippedText(unitTable));
    std::string header, footman, archer;
    std::getline(table, header);
    std::getline(table, footman);
    std::getline(table, archer);
    ASSERT_TRUE(archer.starts_with("2\t"));
    const std::string view = "ingameunit/Unit_Archer.json";
    const std::vector<std::string> namedFiles = {
        "FX_Prefab/FX_Bullet_Arrow.json",  "FX_Prefab/FX_Bullet_Finish_Burst.json", "FX_Prefab/FX_Hit_Strike.json",
        "FX_Prefab/FX_Dead_Dust.json",     "effectsound/archer_attack.clip",        "effectsound/archer_hit.clip",
        "effectsound/archer_move.clip",    "effectsound/archer_dead.clip"};
    struct Plant {
        const char* gap;
        std::function<void(const testsupport::TempDir&, std::string& row, json& view)> plant;
        std::string found;
    };
    const std::vector<Plant> plants = {
        {"none", [](const auto&, std::string&, json&) {}, ""},
        {"a missing file", [](const auto& copy, std::string&, json&) { fs::remove(copy.path() + "/FX_Prefab/FX_Hit_Strike.json"); },
         "ingameunit/Unit_Archer.json: KrovUnitController field _damageEffect names FX_Prefab/FX_Hit_Strike, which is missing"},
        {"a missing sound", [](const auto& copy, std::string&, json&) { fs::remove(copy.path() + "/effectsound/archer_hit.clip"); },
         "tabledata/110_Unit.txt: row 2 field hitSound names effectsound/archer_hit, which is missing"},
        {"a missing component field", [](const auto&, std::string&, json& tree) { tree["components"][1].erase("_damageEffect"); },
         "ingameunit/Unit_Archer.json: KrovUnitController field _damageEffect missing under Unit_Archer"},
        {"a missing timing record", [](const auto&, std::string&, json& tree) { tree["components"][1].erase("attackAnimationData"); },
         "ingameunit/Unit_Archer.json: KrovUnitController field attackAnimationData missing under Unit_Archer"},
        {"no object view", [](const auto&, std::string&, json& tree) { tree["components"].erase(1); },
         "ingameunit/Unit_Archer.json: no object view component"},
        {"an unknown creation type",
         [&](const auto&, std::string& row, json&) {
             std::vector<std::string> cells;
             std::stringstream in(row);
             for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
             std::stringstream names(header);
             size_t at = 0;
             for (std::string name; std::getline(names, name, '\t') && name != "createType";) ++at;
             cells.at(at) = "99";
             row.clear();
             for (const std::string& cell : cells) row += (row.empty() ? "" : "\t") + cell;
         },
         "tabledata/110_Unit.txt: row 2 field createType 99 is no creation type"},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.gap);
        testsupport::TempDir copy;
        std::string row = archer;
        json tree = json::parse(shippedText(view));
        for (const std::string& file : namedFiles) copy.Write(file, shippedText(file));
        plant.plant(copy, row, tree);
        copy.Write(unitTable, header + "\n" + row + "\n");
        copy.Write(view, tree.dump(1));
        const std::vector<std::string> gaps = DataContract(copy.path()).Gaps();
        EXPECT_EQ(gaps, plant.found.empty() ? std::vector<std::string>{} : std::vector<std::string>{plant.found});
    }
}

}  // namespace
