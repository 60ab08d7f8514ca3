#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/CardComponents.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/ViewFixture.h"
#include "modes/ModeComponents.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameServerBattleRules.h"
#include "net/http/GameRequestSender.h"
#include "shop/ShopComponents.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "support/SheetEdits.h"
#include "support/SourcePaths.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace modestest {

constexpr uint64_t kUserNo = 5;

// The signed-in player: a newcomer at the first story tier. Out of line, with
// the page's reset, so that the tests that include this fixture do not
// rebuild on a change to the tiers or modes.
std::shared_ptr<krov::UserData> NewHero();

// The shipped battle menu page under a "UI Root", over the shipped tables,
// for a signed-in user with one deck, and a game server that keeps each
// request until the test answers it.
class BattleMenuFixture : public viewtest::ViewFixture {
protected:
    BattleMenuFixture() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterCardComponents();
        krov::RegisterModeComponents();
        krov::RegisterShopComponents();
        for (const char* path : {"UIPrefab/BattleMenuPage.json", "ListItem/DeckCardInfo.json", "UIPrefab/MessagePopup.json",
                                 "ListItem/MapInfoTileListItem.json", "SimpleInfo/RaidRankingSimpleInfo.json",
                                 "ListItem/KingdomMarkItem.json"})
            UseShippedData(path);
        UseShippedSheets();
        UseLockTextsWithTheirStoryName();
        auto& user = krov::StorageUser::instance();
        user.SetUserNo(kUserNo);
        user.SetAvaliableSubStoryNo(100);
        me = NewHero();
        krov::DeckDataMap decks;
        decks.Add(0, std::make_shared<krov::OutGameDeckData>(0, std::vector<uint64_t>{0, 0, 0}));
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(
            0, std::move(decks), std::make_shared<krov::OutGameWaveDeckData>(), ""));
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::BattleMenuPageBase::_isPageOpen = false;
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            paths.push_back(request.Type());
            lastBody = request.ToJsonText();
            pending.push_back(std::move(onReply));
        });
        root = engine::GameObject::Create("UI Root");
        page = krov::ResourceLoader::CreatePrefab("UIPrefab/BattleMenuPage", root, false)->GetComponent<krov::BattleMenuPage>();
        ForgetTheRememberedMode();
    }
    // The lock texts name their sub-story, as the real tables do.
    void UseLockTextsWithTheirStoryName() {
        UseUITexts({});
    }
    // The shipped UI strings with these numbers' texts replaced, the lock
    // texts always naming their sub-story; the tables read them on their
    // next load.
    void UseUITexts(std::map<std::string, std::string> texts) {
        texts.emplace("807", "Locked until {0}");
        texts.emplace("1093", "Locked until {0}");
        texts.emplace("1344", "Locked until {0}");
        for (const char* file : {"tabledatalocalize/1001_UIString_KOR.txt", "tabledatalocalize/1001_UIString_ENG.txt"}) {
            std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/" + file, std::ios::binary);
            std::string text, line;
            while (std::getline(in, line)) {
                const auto found = texts.find(line.substr(0, line.find('\t')));
                if (found != texts.end()) line = found->first + "\t" + found->second;
                text += line + "\n";
            }
            dataDir().Write(file, text);
        }
    }
    // The mode to open lives as long as the process: an open on no mode and
    // a close with no saved preference empty it again.
    void ForgetTheRememberedMode();
    // Links the player's league record: league tier 100 in season 2 after
    // season 1 at tier 99, with `seasonScore` points and the last season's
    // reward waiting or not.
    void LinkLeagueRecord(bool rewardWaiting, int seasonScore = 42);
    // A shipped sheet with each row passed through `edit` and the extra
    // rows added (SheetEdits.h); ReloadPage then builds the page over it.
    void EditShippedSheet(const std::string& sheet, std::function<void(modestest::Cells&)> edit,
                          std::vector<std::function<void(modestest::Cells&)>> extra = {}) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + sheet + ".txt", text)) << sheet;
        dataDir().Write(sheet + ".txt", modestest::EditSheet(text, edit, extra));
    }
    // The page again over freshly loaded tables and layouts.
    void ReloadPage() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
        krov::ResourceLoader::ReleaseAllResource();
        page = krov::ResourceLoader::CreatePrefab("UIPrefab/BattleMenuPage", root, false)->GetComponent<krov::BattleMenuPage>();
        page->Initialize();
    }
    static std::string SavedModeKey() { return "LastBattleMenuPage_" + std::to_string(kUserNo); }
    ~BattleMenuFixture() override {
        krov::BattleMenuPageBase::_isPageOpen = false;
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }

    // The mode opened on a game server that has no rule for it and answers
    // every request alike; the rule requests sent, none left unanswered.
    long RuleRequestsWhenNoReplyHasTheRule(krov::BattleModeType mode) {
        krov::BattleRuleSource::Install(std::make_shared<krov::GameServerBattleRules>());
        page->OpenPageWithSpecifiedBattleMode(mode);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "battle/battlerule"), 1);
        for (int reply = 0; reply < 10 && !pending.empty(); ++reply) Answer(R"({"battleRuleList": []})");
        EXPECT_TRUE(pending.empty());
        return std::count(paths.begin(), paths.end(), "battle/battlerule");
    }
    void Answer(const std::string& json = "{}") {
        ASSERT_FALSE(pending.empty()) << "no request to answer";
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(json));
    }
    engine::GameObject* Find(const std::string& path) { return page->gameObject().Find(path); }
    void Click(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    engine::GameObject* ModeButton(int mode) {
        for (engine::GameObject* child : Find("4_BattleModeSelectButtonParent/Grid")->children())
            if (child->name().rfind(std::to_string(mode) + "_", 0) == 0) return child;
        return nullptr;
    }

    std::shared_ptr<krov::UserData> me;
    engine::GameObject* root = nullptr;
    krov::BattleMenuPage* page = nullptr;
    std::vector<std::string> paths;
    std::string lastBody;
    std::deque<krov::GameInfoNetManager::ReplyHandler> pending;
};

}  // namespace modestest
