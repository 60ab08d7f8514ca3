/*
 * Runs a rewarded advert in two stages, the server request and then the advert itself, testing the
 * owner's token before each stage's callbacks act.
 */
#include "shop/RewardedAdvert.h"

#include "framework/AdManager.h"
#include "net/http/RewardRequests.h"
#include "shop/GrantViewParts.h"

namespace krov {

void StartRewardedAdvert(int adsTableNo, std::weak_ptr<bool> alive, std::function<void()> watched,
                         std::function<void()> noMoreAds, std::optional<int> shopCardIndex) {
    RewardRequests::instance().RequestAdsStart(
        adsTableNo,
        [alive, watched = std::move(watched), noMoreAds = std::move(noMoreAds)] {
            if (alive.expired()) return;
            grantview::SetInputBlocker(true);
            // The last callback lowers the blocker without testing `alive`, because the blocker
            // must come down even when the owner has gone.
            AdManager::ShowRewardedAd(
                [alive, watched] {
                    if (!alive.expired() && watched) watched();
                },
                [alive, noMoreAds] {
                    if (!alive.expired() && noMoreAds) noMoreAds();
                },
                [] { grantview::SetInputBlocker(false); });
        },
        shopCardIndex);
}

}  // namespace krov
