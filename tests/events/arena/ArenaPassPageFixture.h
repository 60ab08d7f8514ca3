/*
 * Builds the arena pass page in the lobby scene from shipped prefabs and adapted table rows, at a
 * fixed time. The constructor lays down the rows and the clock; a test then sets the player's
 * records, creates the page and opens it with a season parsed from JSON. Quest rows link to step
 * rows, and the trophy count of a step is the threshold under which the page lists its item.
 */
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/arena/ArenaPassPage.h"
#include "framework/ResourceLoader.h"
#include "shop/ProductDirecting.h"
#include "framework/enums/ServerType.h"
#include "state/records/events/QuestData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace arena_pass_page_test {

using krov::ArenaPassPage;
using krov::ArenaPassRewardInfoItem;
using krov::QuestData;
using State = ArenaPassRewardInfoItem::RewardState;

constexpr int64_t kNowMs = 1'800'000'000'000;

// A season running now with season quest 80 (steps 90: 10 trophies, 91: 20)
// and free quest 81 (steps 92: 10, 93: 30); every reward is three of shop
// item 1 (100 gold each); the pass is pack 1.
class ArenaPassPageTest : public lobbytest::EventLobbyFixture {
protected:
    ArenaPassPageTest() {
        for (const char* path : {"UIPrefab/ArenaPassPage.json", "ListItem/ArenaPassRewardInfoItem.json"}) UseShippedData(path);
        CopySheetRow("601_Quest", 1, 80, {{"questType", "50"}, {"beginDetailNo", "90"}});
        CopySheetRow("601_Quest", 1, 81, {{"questType", "51"}, {"beginDetailNo", "92"}});
        // The link names the next step and -1 ends the chain: 90 leads to 91, 92 to 93. Both
        // tracks have a step at 10, only the season track one at 20 and only the free track one at
        // 30.
        for (const auto& [step, count, link] :
             std::vector<std::tuple<int, int, int>>{{90, 10, 91}, {91, 20, -1}, {92, 10, 93}, {93, 30, -1}})
            CopySheetRow("602_QuestDetail", 1, step,
                         {{"questCount", std::to_string(count)}, {"questLinkTableNo", std::to_string(link)},
                          {"itemCode1", "1"}, {"questRewardCount1", "3"}});
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    }
    ArenaPassPage* Page() {
        LoadLobby();
        // Whatever loading the lobby sent is dropped here, so that a test finds in paths just what
        // came after.
        pending.clear();
        paths.clear();
        engine::GameObject* object = krov::ResourceLoader::CreatePrefab("UIPrefab/ArenaPassPage", engine().FindObject("UI Root"), false);
        auto* page = object->GetComponent<ArenaPassPage>();
        page->Initialize();
        return page;
    }
    // One score serves both tracks, while the steps say how far each has been claimed. Records(25,
    // 91, 93) puts the free track on its step of 30: its reward at 10 is complete, the one at 30
    // locked.
    static void Records(int score, int seasonStep = 90, int freeStep = 92) {
        auto& user = krov::StorageUser::instance();
        user.SetQuestData(80, std::make_shared<QuestData>(80, seasonStep, score, false, 0));
        user.SetQuestData(81, std::make_shared<QuestData>(81, freeStep, score, false, 0));
    }
    // Ends one day after kNowMs whatever startMs is. The quests text goes into the JSON as it
    // stands, so it has to be a valid array.
    static std::shared_ptr<krov::LeagueScheduleData> Season(int64_t startMs = kNowMs - 1000,
                                                            const std::string& quests = "[80, 81]", int passPack = 1) {
        return krov::LeagueScheduleData::ConvertToData(krov::HTTPResponse::Parse(
            R"({"no": 5, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" +
            std::to_string(kNowMs + 86'400'000) + R"(", "quests": )" + quests +
            R"(, "arenaPassShopItemPackTableNo": )" + std::to_string(passPack) + R"(, "rewardLinks": []})"));
    }
    void Open(ArenaPassPage& page) {
        auto season = Season();
        page.OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
        Step();
    }
    // Another free quest, 82, whose chain starts at step 94; each step is
    // {number, trophies, next step} and rewards one of shop item 1.
    void FreeQuest82(const std::vector<std::tuple<int, int, int>>& steps) {
        // Type 51 makes this a free track like quest 81; the page shows it once a season lists 82
        // among its quests.
        CopySheetRow("601_Quest", 1, 82, {{"questType", "51"}, {"beginDetailNo", "94"}});
        for (const auto& [step, count, link] : steps)
            CopySheetRow("602_QuestDetail", 1, step,
                         {{"questCount", std::to_string(count)}, {"questLinkTableNo", std::to_string(link)},
                          {"itemCode1", "1"}, {"questRewardCount1", "1"}});
    }
    static ArenaPassRewardInfoItem* Item(ArenaPassPage& page, int threshold) { return page.shownItems().at(threshold); }
    // Taps the free reward at 10 and answers its claim with `reply`: the top bar's gains that the grant flew.
    std::vector<krov::GrantTopBarLink::Part> ClaimTheFirstFreeReward(ArenaPassPage& page, const std::string& reply) {
        std::vector<krov::GrantTopBarLink::Part> gains;
        krov::GrantTopBarLink::ShowGain::Install(
            [&gains](engine::Vec3, krov::GrantTopBarLink::Part part) { gains.push_back(part); });
        Item(page, 10)->freePassRewardPart()->ButtonClickAction();
        EXPECT_EQ(paths, (std::vector<std::string>{"quest/reward"}));
        Answer(reply);
        // The hook refers to the local list, so it has to be removed before the function returns.
        krov::GrantTopBarLink::ShowGain::Install(nullptr);
        return gains;
    }
    // The world x of the left edge of an item's player gauge, where its value 0 lies.
    static float GaugeStartX(ArenaPassRewardInfoItem* item) {
        const engine::GameObject& gauge = item->gaugeSlider()->gameObject();
        const auto* widget = gauge.GetComponent<engine::UIWidget>();
        // The pivot's offset is a share of the width: with a share of 0.5 and a width of 100, the
        // left edge lies 50 to the left of the position.
        return gauge.position().x - engine::PivotOffset(widget->pivot).x * static_cast<float>(widget->width);
    }
};

}  // namespace arena_pass_page_test
