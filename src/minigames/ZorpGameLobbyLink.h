#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace krov {

class HTTPResponse;
class ListViewerComponent;

// What the mini-game asks of areas built above it: the lobby's characters,
// the soft tutorial and the ranking lists. The application fills them once at
// start (an empty entry does nothing); main thread only.
struct ZorpGameLobbyLink {
    std::function<void(bool)> setLobbyUnitActive;
    std::function<void(int)> showSoftTutorial;

    // The ranking lists (built with the rankings): fills the list viewer and
    // the my-rank row from a "ranking/zorp_game" reply, and answers a row click.
    std::function<void(const HTTPResponse& reply, ListViewerComponent* list, engine::GameObject* myRankItem)>
        showZorpGameRanking;
    std::function<void()> rankingRowClicked;

    static ZorpGameLobbyLink& Get();
    static void Reset();
};

}  // namespace krov
