#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace krov {

class HTTPResponse;
class ListViewerComponent;

// What the mini-game asks of the lobby and of the endpoint groups built
// beside it (the fixed top bar, the lobby's characters, the shop, the soft
// tutorial, the shop purchase and the advert start). The lobby fills the
// entries when it starts; an empty entry does nothing. Main thread only.
struct ZorpGameLobbyLink {
    // The fixed top bar's display modes and info types the mini-game uses.
    enum class FixedUIDisplayMode { kZorpGame = 6, kZorpInGame = 7 };
    enum class FixedUIUserInfoType { kUserArenaInfo = 1 };
    enum class FixedUIInfoType { kZorpCoin = 7 };

    std::function<void(FixedUIDisplayMode, FixedUIUserInfoType)> setFixedUIDisplayMode;
    // Animates the listed bars of the top bar from the origin; an empty list animates them all.
    std::function<void(const std::vector<FixedUIInfoType>&)> updateFixedUIWithDirection;
    std::function<void(bool)> setLobbyUnitActive;
    std::function<void(int)> showSoftTutorial;
    // "shop/buy" for one pack: `onBought` runs after a successful purchase, `onDisabled`
    // when the server reports the pack disabled.
    std::function<void(int packTableNo, std::function<void()> onBought, std::function<void(int)> onDisabled)>
        requestShopBuy;
    // "ads/start" for an advert row; `onReply` runs on its successful reply.
    std::function<void(int adsTableNo, std::function<void()> onReply)> requestAdsStart;

    // The ranking lists (built with the rankings): fills the list viewer and
    // the my-rank row from a "ranking/zorp_game" reply, and answers a row click.
    std::function<void(const HTTPResponse& reply, ListViewerComponent* list, engine::GameObject* myRankItem)>
        showZorpGameRanking;
    std::function<void()> rankingRowClicked;

    static ZorpGameLobbyLink& Get();
    static void Reset();
};

}  // namespace krov
