#pragma once

#include "minigames/ZorpGameViewMenuBase.h"

namespace krov {

class ListViewerComponent;

// Asks the game server for the mini-game ranking and hands the reply to
// the ranking lists; nothing comes back after a failure (the common error
// popup shows) or once `owner` is gone.
void RequestZorpGameRanking(engine::Component& owner, ListViewerComponent* list, engine::GameObject* myRankItem);

// The mini-game ranking on a page of its own.
class ZorpGameRankingPage : public ZorpGameViewMenuBase {
public:
    enum class Parts : int { ListViewer = 1, MyRankItem = 2 };

    void OpenPage() override;
    void RequestPlayerRanking() { RequestZorpGameRanking(*this, _listViewerComponent, _myRankItem); }

private:
    ListViewerComponent* _listViewerComponent = nullptr;
    engine::GameObject* _myRankItem = nullptr;
};

}  // namespace krov
