/*
 * Takes four shipped result layouts through one sequence: create, initialize, open, finish the
 * directing, click OK. The fixture first copies the layouts into the test's data folder and
 * registers the component types and the two scenes, so that prefabs and scene changes resolve. The
 * views share the battle storage, the network handler and the scene changer, so each pass seats
 * its own player and installs its own leave action. The click is then judged by its effects on
 * those three: link closed or not, storage emptied, lobby requested through the loading scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameBattleResultBase.h"
#include "cards/CardComponents.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "framework/Enum.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "net/battle/PVPNetHandler.h"
#include "shop/ShopComponents.h"
#include "state/StorageBattle.h"
#include "widgets/CommonWidgets.h"

namespace {

using namespace krov;

// What every shipped result view shares: nothing shows before its directing,
// the OK button waits for the end of it, and OK leaves for the lobby through
// the loading scene, closing the battle link only for the networked results.
class BattleResultBaseTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterCardComponents();
        RegisterShopComponents();
        RegisterBattleInterfaceComponents();
        CopyRepositoryFiles({"InGameUI/NormalInGameUIBattleResult.json", "InGameUI/InGameBattleResultLeague.json",
                             "InGameUI/WaveInGameUIBattleResult.json", "InGameUI/WorldRaidInGameUIBattleResult.json",
                             "InGameUI/BattleStartWaitDirecting.json", "ListItem/MiniDamageStatisticsItem.json",
                             "ListItem/ArenaLeagueCardInfo.json", "UIUnitCard/SummonCard.json",
                             "UIComponentPrefab/CardRankGauge.json", "Directing/InGameGainWealthUIDirectingObject.json",
                             "Directing/GainWealthUIDeltaValueDirectingObject.json"});
        // Leaving ends in a scene change, so both ends of it must be known to the engine: Loading,
        // which becomes active first, and Lobby, which stays the next scene.
        for (SceneList scene : {SceneList::Loading, SceneList::Lobby})
            engine().RegisterScene({ToInt(scene), std::string(EnumName(scene)), {}, {}});
    }
};

TEST_F(BattleResultBaseTest, OkWaitsForTheDirectingAndLeavesThroughLoadingClosingOnlyNetworkedLinks) {
    struct Case {
        const char* layout;
        // How often OK must run the leave action: once for the three networked results, not at all
        // for the world raid.
        int linkCloses;
    };
    const Case cases[] = {
        {"InGameUI/NormalInGameUIBattleResult", 1},
        {"InGameUI/InGameBattleResultLeague", 1},
        {"InGameUI/WaveInGameUIBattleResult", 1},
        {"InGameUI/WorldRaidInGameUIBattleResult", 0},
    };
    PVPNetHandler_Clone* link = PVPNetHandler::instance();
    ASSERT_TRUE(link);
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        engine::GameObject* object = ResourceLoader::CreatePrefab(c.layout, nullptr, false);
        ASSERT_TRUE(object);
        auto* view = object->GetComponent<InGameBattleResultBase>();
        ASSERT_TRUE(view);
        view->Initialize();
        // Starts from an inactive object, so that the active state checked after OpenView can only
        // come from OpenView itself.
        object->SetActive(false);
        ASSERT_TRUE(view->background());
        ASSERT_TRUE(view->okBtn());
        EXPECT_FALSE(view->background()->activeSelf());
        EXPECT_FALSE(view->okBtn()->gameObject().activeSelf());

        view->OpenView();
        EXPECT_TRUE(object->activeSelf());
        EXPECT_FALSE(view->background()->activeSelf()) << "the view opens empty";
        EXPECT_FALSE(view->okBtn()->gameObject().activeSelf()) << "no leaving before the directing ends";

        view->OnFinishResult();
        ASSERT_TRUE(view->okBtn()->gameObject().activeSelf());

        // Puts a user into the battle storage, since the check for an empty user list after the
        // click would otherwise prove nothing.
        SeatPlayer(0);
        int closes = 0;
        // The action holds a reference to this pass's counter, so it is taken off again below
        // before the counter goes out of scope.
        link->SetLeaveServerAction([&closes] { ++closes; });
        engine::LogCapture log;
        view->okBtn()->OnPointerClick();
        EXPECT_EQ(closes, c.linkCloses);
        EXPECT_EQ(log.Contains("[TCPClient] Disconnect, Socket disconnecting."), c.linkCloses > 0);
        link->SetLeaveServerAction(nullptr);
        EXPECT_TRUE(StorageBattle::instance().GetUserNoList().empty()) << "the battle's data is cleared";
        EXPECT_EQ(SceneChanger::nextScene(), SceneList::Lobby);
        EXPECT_TRUE(SceneChanger::IsChangingScene()) << "the lobby is loaded by the loading scene";
        // One frame carries out the requested change. Loading is then the active scene, while
        // Lobby was already noted as the one to follow.
        Step();
        ASSERT_TRUE(engine().activeScene());
        EXPECT_EQ(engine().activeScene()->buildIndex(), ToInt(SceneList::Loading));
    }
}

}  // namespace
