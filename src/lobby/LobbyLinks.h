#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/UIScreenNumbers.h"

namespace krov {

enum class KingdomMemberType : int;
enum class WealthType : int;

// What the lobby's top bar shows of a kingdom.
struct KingdomSnapshot {
    std::string kingdomName;
    int kingdomExp = 0;
    int kingdomLevel = 1;
    std::map<WealthType, uint64_t> wealth;
};

// What the lobby's frame and popups read in the stores and open by number.
class LobbyLinks {
public:
    // The normal tutorial's current table number, as the account store has it.
    static int TutorialTableNo();
    // A later nickname change: the change-name popup once the tutorial is
    // past step 950, else the refusal toast with the failure sound.
    static void OpenLaterNickNameChange();
    // The pooled kingdom of that number, none when not pooled.
    static std::optional<KingdomSnapshot> FindPooledKingdom(uint64_t kingdomNo);
    // The signed-in user's rank, as their own membership record has it;
    // NONE without one.
    static KingdomMemberType SignedInKingdomMemberType();
    // Opens the registered popup of that number in place of the current one;
    // `afterClose` (may be empty) runs once it has closed. False, with an
    // error logged, when no such popup is registered.
    static bool OpenPopup(UIPopupNo no, std::function<void()> afterClose = nullptr);
};

}  // namespace krov
