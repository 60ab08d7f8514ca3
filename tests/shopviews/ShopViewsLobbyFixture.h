#pragma once

#include "events/EventLobbyFixture.h"
#include "shopviews/ShopViewsComponents.h"
#include "social/SocialComponents.h"

namespace lobbytest {

// The shipped Lobby scene with the shop views' components and those of the
// areas they are built on.
class ShopViewsLobbyFixture : public EventLobbyFixture {
protected:
    ShopViewsLobbyFixture() {
        krov::RegisterSocialComponents();
        krov::RegisterShopViewsComponents();
    }
};

}  // namespace lobbytest
