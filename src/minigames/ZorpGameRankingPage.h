#pragma once

#include <memory>
#include <vector>

#include "minigames/ZorpGameViewMenuBase.h"

namespace krov {

class HTTPResponse;
class ListViewerComponent;
class PlayerRankingData;
class RankingTopRankPlayerInfoListItem;

// A page that shows the mini-game ranking: asks the game server for it and
// shows the reply in its list and the player's own item; nothing comes back
// after a failure (the common error popup shows) or once the page is gone.
class ZorpGameRankingMenuBase : public ZorpGameViewMenuBase {
public:
    void RequestPlayerRanking();
    void ResponseRankingList(const HTTPResponse& res);
    void SetRankingListUI(const std::vector<std::shared_ptr<PlayerRankingData>>& rankingList);
    void SetUserRankingItem(std::shared_ptr<PlayerRankingData> userRanking);

protected:
    ListViewerComponent* _listViewerComponent = nullptr;
    RankingTopRankPlayerInfoListItem* _myRankItem = nullptr;
};

// The mini-game ranking on a page of its own.
class ZorpGameRankingPage : public ZorpGameRankingMenuBase {
public:
    enum class Parts : int { ListViewer = 1, MyRankItem = 2 };

    void OpenPage() override;
};

}  // namespace krov
