#pragma once

#include <functional>

#include "framework/UIScreenNumbers.h"

namespace krov {

enum class KingdomMemberType : int;

// What the lobby's frame and popups read in the stores and open by number.
class LobbyLinks {
public:
    // The normal tutorial's current table number, as the account store has it.
    static int TutorialTableNo();
    // A later nickname change: the change-name popup once the tutorial is
    // past step 950, else the refusal toast with the failure sound.
    static void OpenLaterNickNameChange();
    // The signed-in user's rank, as their own membership record has it;
    // NONE without one.
    static KingdomMemberType SignedInKingdomMemberType();
    // Opens the registered popup of that number in place of the current one;
    // `afterClose` (may be empty) runs once it has closed. False, with an
    // error logged, when no such popup is registered.
    static bool OpenPopup(UIPopupNo no, std::function<void()> afterClose = nullptr);
};

}  // namespace krov
