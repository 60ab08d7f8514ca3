#pragma once

#include "widgets/ListViewer.h"

namespace krov {

enum class BattleModeType : int;

// The page of the lobby's home view that chooses a battle mode. The home view
// finds it on its battle-menu part; the modes area provides the page itself.
class BattleMenuPageBase : public PageBase {
public:
    // Still set when the lobby was left with the page open, so that the next
    // lobby opens it again.
    static bool isPageOpen() { return _isPageOpen; }
    // Set by the page's own opening and closing; tests start it over.
    static inline bool _isPageOpen = false;

    virtual void OpenPageWithSpecifiedBattleMode(BattleModeType battleModeType) = 0;
    // Whether one of the page's own sub-pages is open.
    virtual bool IsOtherPageOpen() const = 0;
    virtual void CloseOtherOpendPage() = 0;
    // Opens the page on the mode that holds the arena pass, and there the pass.
    virtual void OpenArenaPassPage() = 0;
    virtual bool IsArenaPassPageOpen() const = 0;
};

}  // namespace krov
