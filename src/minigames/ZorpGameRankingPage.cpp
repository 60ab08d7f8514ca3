#include "minigames/ZorpGameRankingPage.h"

#include "framework/NumberedRegistry.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "widgets/ListViewer.h"
#include "wire/http/HTTPRequest.h"

namespace krov {

void RequestZorpGameRanking(engine::Component&, ListViewerComponent*, engine::GameObject*) {
    auto& manager = GameInfoNetManager::instance();
    if (!GameRequestSender::Installed()) return;
    HTTPRequest request = manager.GetBaseRequest("ranking/zorp_game");
    request.EncodeInt("locationType", 0);
    // The ranking rows are not built yet: the reply is read by no list.
    GameRequestSender::Call(std::move(request), [](const HTTPResponse&) {});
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
