#pragma once

#include <cstdint>

#include "battleui/InGameUIRoot.h"

namespace krov {

enum class GameResult : int;

// The interface root of the replay scene: shows the wave or the normal HUD
// below it, initialises that HUD's numbered widgets (the two-sided hand and
// the replay menu among them) and opens the replay result view once the
// replay has ended and its end directing is over.
class ReplayInGameUIRoot : public InGameUIRootBase {
public:
    enum class Parts : int { kNormalInGameUIRoot = 1, kWaveInGameUIRoot = 2 };

    void Initialize() override;

    void OpenResultView(BattleModeType battleMode, GameResult result, uint64_t alliesScore, uint64_t enemiesScore,
                        int alliesCampCheckCount, int enemiesCampCheckCount);

    // Waits for the end directing, then opens and fills the result view.
    engine::Routine DelayOpenInResultView(BattleModeType battleMode, GameResult result, uint64_t alliesScore,
                                          uint64_t enemiesScore, int alliesCampCheckCount, int enemiesCampCheckCount);

    // The HUD shown for this replay; none before the set-up or without one.
    engine::GameObject* shownHUD() const { return _shownHUD; }

private:
    engine::GameObject* _shownHUD = nullptr;
};

}  // namespace krov
