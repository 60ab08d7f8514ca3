#pragma once

#include <functional>

namespace krov {

// What the tutorial asks of the areas built beside it: the game server's
// "tutorial/complete" request and the running battle. Those areas fill the
// entries when they start; an empty entry answers as noted. Main thread only.
struct TutorialLinks {
    // Sends the completion of a tutorial row and runs `onSaved` on the
    // server's reply (never on a failed request); empty: the step is not
    // saved and waits, with an error logged.
    std::function<void(int tutorialTableNo, std::function<void()> onSaved)> requestTutorialComplete;
    // Pauses or restarts the clock of the running battle; false when no
    // battle manager runs. Empty: no battle runs.
    std::function<bool(bool isPause)> setBattleClockPaused;
    // Clears the battle before the client returns to the login scene; empty: nothing to clear.
    std::function<void()> resetInGameData;

    static TutorialLinks& Get();
    static void Reset();
};

}  // namespace krov
