#pragma once

#include "minigames/ZorpGameViewMenuBase.h"

namespace krov {

class HTTPResponse;
class ListViewerComponent;
class RankingTopRankPlayerInfoListItem;

// Asks the game server for the mini-game ranking and shows the reply in the
// list and the player's own item; nothing comes back after a failure (the
// common error popup shows) or once `owner` is gone.
void RequestZorpGameRanking(engine::Component& owner, ListViewerComponent* list, RankingTopRankPlayerInfoListItem* myRankItem);
// The ranking rows of a reply into the list, its own place into the item.
void ShowZorpGameRanking(const HTTPResponse& res, ListViewerComponent* list, RankingTopRankPlayerInfoListItem* myRankItem);

// The mini-game ranking on a page of its own.
class ZorpGameRankingPage : public ZorpGameViewMenuBase {
public:
    enum class Parts : int { ListViewer = 1, MyRankItem = 2 };

    void OpenPage() override;
    void RequestPlayerRanking() { RequestZorpGameRanking(*this, _listViewerComponent, _myRankItem); }

private:
    ListViewerComponent* _listViewerComponent = nullptr;
    RankingTopRankPlayerInfoListItem* _myRankItem = nullptr;
};

}  // namespace krov
