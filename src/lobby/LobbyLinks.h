#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace krov {

enum class KingdomMemberType : int;
enum class WealthType : int;

class ProfileData;

// What the lobby's top bar shows of a kingdom.
struct KingdomSnapshot {
    std::string kingdomName;
    int kingdomExp = 0;
    int kingdomLevel = 1;
    std::map<WealthType, uint64_t> wealth;
};

// What the lobby's frame and option popups reach in areas built after it
// (tutorial, kingdoms, shop, profile, nickname, game-server requests). The
// application installs them once; an empty one does nothing.
struct LobbyLinks {
    // The normal-type tutorial's current table number.
    std::function<int()> normalTutorialTableNo;
    // The pooled kingdom of that number, none when not pooled.
    std::function<std::optional<KingdomSnapshot>(uint64_t kingdomNo)> findKingdom;
    // Opens the shop on a category (ShopView::ShopCategory).
    std::function<void(int shopCategory)> openShop;
    // Asks the game server for a player's profile; the callback runs on a reply only.
    std::function<void(uint64_t userNo, std::function<void(std::shared_ptr<ProfileData>)> callback)> requestProfile;
    // Opens the profile popup for the profile.
    std::function<void(std::shared_ptr<ProfileData> profile, bool isKingdomButtonHide)> openProfile;
    std::function<void(uint64_t kingdomNo)> openKingdomInfo;
    // Opens the emoticon choice; `onEnd` (may be empty) runs when it ends.
    std::function<void(std::function<void()> onEnd)> openEmoticonSelect;
    // Opens the castle and guardian skin setting; `onSaved` runs after a save.
    std::function<void(std::function<void()> onSaved)> openPlacementSetting;
    // The mini-game hub's coin button, when the hub is open.
    std::function<void()> zorpCoinAdd;
    // Whether the current view is one of the kingdom info views.
    std::function<bool()> isKingdomInfoViewOpen;
    // Sends "user/push" (key, userNo, pushRegId, enablePush); the callback gets the reply's "enablePush", on a reply only.
    std::function<void(const std::string& pushRegId, bool enablePush, std::function<void(bool enablePush)> callback)>
        requestUserPush;
    // The signed-in user's rank in their kingdom.
    std::function<KingdomMemberType()> signedInKingdomMemberType;
    // Opens the change-name popup for a later (paid) change.
    std::function<void()> openChangeName;

    static LobbyLinks& Get();
    // The normal tutorial's table number; 0 while no tutorial is linked.
    static int TutorialTableNo();
    // A later nickname change: the change-name popup once the tutorial is
    // past step 950, else the refusal toast with the failure sound.
    static void OpenLaterNickNameChange();
    static void Set(LobbyLinks links) { Get() = std::move(links); }
};

}  // namespace krov
