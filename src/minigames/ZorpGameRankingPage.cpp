#include "minigames/ZorpGameRankingPage.h"

#include "framework/NumberedRegistry.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "state/records/social/PlayerRankingData.h"
#include "widgets/ListViewer.h"
#include "widgets/RankingWidgets.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

void RequestZorpGameRanking(engine::Component& owner, ListViewerComponent* list, RankingTopRankPlayerInfoListItem* myRankItem) {
    auto& manager = GameInfoNetManager::instance();
    if (!GameRequestSender::Installed()) return;
    HTTPRequest request = manager.GetBaseRequest("ranking/zorp_game");
    request.EncodeInt("locationType", 0);
    GameRequestSender::Call(std::move(request), [alive = engine::Ref<engine::Component>(&owner),
                                                 list = engine::Ref<ListViewerComponent>(list),
                                                 myRankItem = engine::Ref<RankingTopRankPlayerInfoListItem>(myRankItem)](
                                                    const HTTPResponse& res) {
        if (alive) ShowZorpGameRanking(res, list.get(), myRankItem.get());
    });
}

void ShowZorpGameRanking(const HTTPResponse& res, ListViewerComponent* list, RankingTopRankPlayerInfoListItem* myRankItem) {
    if (list && GameReplyEntries::Has(res, "rankings")) {
        std::vector<std::shared_ptr<PlayerRankingData>> records;
        for (const HTTPResponse& entry : res.DecodeArr("rankings"))
            if (auto record = PlayerRankingData::ConvertToData(entry)) records.push_back(std::move(record));
        const NormalRankingSimpleInfoDataList rows = ToRankingRows(records);
        list->SetDataListWithRefresh(ListViewerResponsePacketType::ZorpGameRankingSimpleInfo, &rows, true);
    }
    if (myRankItem && GameReplyEntries::Has(res, "playerRanking"))
        myRankItem->SetData(PlayerRankingData::ConvertToData(res.At("playerRanking")));
}

void ZorpGameRankingPage::OpenPage() {
    ZorpGameViewMenuBase::OpenPage();
    _listViewerComponent = PartOf<ListViewerComponent>(parts(), static_cast<int>(Parts::ListViewer));
    _myRankItem = PartOf<RankingTopRankPlayerInfoListItem>(parts(), static_cast<int>(Parts::MyRankItem));
    if (_listViewerComponent) {
        _listViewerComponent->Initialize();
        _listViewerComponent->SetSimpleInfoGap(90, ListViewerLineUpType::Vertical, 1);
    }
    RequestPlayerRanking();
}

}  // namespace krov
