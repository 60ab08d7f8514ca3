/*
 * Fetches the mini-game ranking and puts it on the page. RequestPlayerRanking() sends the request,
 * ResponseRankingList() splits the reply into the list and the player's own entry, and the two
 * setters pass these to the widgets. Derived pages share the widget pointers and have to find them
 * before a reply arrives, because the setters drop data that has no widget.
 */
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

void ZorpGameRankingMenuBase::RequestPlayerRanking() {
    HTTPRequest request = GameInfoNetManager::instance().GetBaseRequest("ranking/zorp_game");
    request.EncodeInt("locationType", 0);
    // The reply can arrive after the page is gone, so the callback holds a Ref and tests it; a
    // captured raw pointer could dangle by then.
    GameRequestSender::Call(std::move(request), [alive = engine::Ref<ZorpGameRankingMenuBase>(this)](const HTTPResponse& res) {
        if (alive) alive->ResponseRankingList(res);
    });
}

void ZorpGameRankingMenuBase::ResponseRankingList(const HTTPResponse& res) {
    // The two entries are handled independently: a reply that lacks one leaves that part of the
    // page as it was.
    if (GameReplyEntries::Has(res, "rankings")) {
        std::vector<std::shared_ptr<PlayerRankingData>> records;
        for (const HTTPResponse& entry : res.DecodeArr("rankings"))
            records.push_back(PlayerRankingData::ConvertToData(entry));
        SetRankingListUI(records);
    }
    if (GameReplyEntries::Has(res, "playerRanking")) SetUserRankingItem(PlayerRankingData::ConvertToData(res.At("playerRanking")));
}

void ZorpGameRankingMenuBase::SetRankingListUI(const std::vector<std::shared_ptr<PlayerRankingData>>& rankingList) {
    if (!_listViewerComponent) return;
    const NormalRankingSimpleInfoDataList rows = ToRankingRows(rankingList);
    // `rows` is a local, so the pointer passed here is valid until this method returns.
    _listViewerComponent->SetDataListWithRefresh(ListViewerResponsePacketType::ZorpGameRankingSimpleInfo, &rows, true);
}

void ZorpGameRankingMenuBase::SetUserRankingItem(std::shared_ptr<PlayerRankingData> userRanking) {
    if (_myRankItem) _myRankItem->SetData(std::move(userRanking));
}

void ZorpGameRankingPage::OpenPage() {
    ZorpGameViewMenuBase::OpenPage();
    _listViewerComponent = PartOf<ListViewerComponent>(parts(), static_cast<int>(Parts::ListViewer));
    _myRankItem = PartOf<RankingTopRankPlayerInfoListItem>(parts(), static_cast<int>(Parts::MyRankItem));
    // The list is set up before the request goes out, so it is ready however soon the reply comes.
    if (_listViewerComponent) {
        _listViewerComponent->Initialize();
        _listViewerComponent->SetSimpleInfoGap(90, ListViewerLineUpType::Vertical, 1);
    }
    RequestPlayerRanking();
}

}  // namespace krov
