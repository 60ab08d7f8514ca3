#include "minigames/ZorpGameRankingPage.h"

#include "framework/NumberedRegistry.h"
#include "minigames/ZorpGameLobbyLink.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/core/HTTPRequest.h"
#include "widgets/ListViewer.h"

namespace krov {

void RequestZorpGameRanking(engine::Component& owner, ListViewerComponent* list, engine::GameObject* myRankItem) {
    auto& manager = GameInfoNetManager::instance();
    if (!manager.link.sendGameRequest) return;
    HTTPRequest request = manager.GetBaseRequest("ranking/zorp_game");
    request.EncodeInt("locationType", 0);
    manager.link.sendGameRequest(std::move(request), [alive = engine::Ref<engine::Component>(&owner), list,
                                                      myRankItem](const HTTPResponse& res) {
        if (!alive) return;
        if (auto& show = ZorpGameLobbyLink::Get().showZorpGameRanking) show(res, list, myRankItem);
    });
}

void ZorpGameRankingPage::OpenPage() {
    ZorpGameViewMenuBase::OpenPage();
    _listViewerComponent = PartOf<ListViewerComponent>(parts(), static_cast<int>(Parts::ListViewer));
    _myRankItem = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::MyRankItem));
    if (_listViewerComponent) {
        _listViewerComponent->Initialize();
        _listViewerComponent->SetSimpleInfoGap(90, ListViewerLineUpType::Vertical, 1);
    }
    RequestPlayerRanking();
}

}  // namespace krov
