#include "LobbyHomeFixture.h"

#include <limits>

#include "cards/CardComponents.h"
#include "engine/Layout.h"
#include "events/EventComponents.h"
#include "framework/enums/BattleModeType.h"
#include "home/LobbyHomeComponents.h"
#include "shopviews/ShopViewsComponents.h"
#include "social/SocialComponents.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace lobbytest {

void StandInBattleMenuPage::OpenArenaPassPage() {
    OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    isArenaPassPageOpen = true;
}

void PassTheTutorial() {
    // No int table number can lie above this one.
    krov::TutorialProcessInfo::instance()->SetNormalTypeCurrentTutorialTableNo(std::numeric_limits<int>::max());
}

void AddLobbyHome(nlohmann::ordered_json& scene) {
    krov::RegisterCardComponents();
    krov::RegisterShopViewsComponents();
    krov::RegisterSocialComponents();
    krov::RegisterEventComponents();
    krov::RegisterLobbyHomeComponents();
    engine::ComponentRegistry::Global().Register<StandInView>("StandInView");
    engine::ComponentRegistry::Global().Register<StandInBattleMenuPage>("StandInBattleMenuPage");
    engine::ComponentRegistry::Global().Register<StandInKingdomInfoView>("StandInKingdomInfoView");
    SwapRootComponent(scene, "LobbyFrameStandIn", "ContentsUIRoot");
    for (auto& child : scene["children"]) {
        if (child["name"] != "3_ContentsView") continue;
        for (const char* name : {"1_DeckView", "10_KingdomView", "20_KingdomInfoView"}) {
            auto& views = child["children"];
            for (auto shipped = views.begin(); shipped != views.end();)
                shipped = (*shipped)["name"] == name ? views.erase(shipped) : shipped + 1;
            const char* standIn = std::string(name) == "20_KingdomInfoView" ? "StandInKingdomInfoView" : "StandInView";
            views.push_back({{"name", name}, {"components", {{{"type", standIn}}}}});
        }
        // The battle menu page sits one level deeper and is overwritten in place: it keeps its
        // name and position among its siblings but loses its shipped components and children.
        for (auto& view : child["children"])
            if (view["name"] == "99_ContentsMainView")
                for (auto& part : view["children"])
                    if (part["name"] == "30_BattleMenuPage") part = {{"name", part["name"]}, {"components", {{{"type", "StandInBattleMenuPage"}}}}};
    }
}

}  // namespace lobbytest
