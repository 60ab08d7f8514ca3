#pragma once

#include <map>

#include "engine/Object.h"

namespace krov {

// A win, lose or draw mark for the winner colour seen from the left side,
// drawn from the marks template made under the component.
class BattleResultIconComponent : public engine::Component {
public:
    enum class BattleResultIconParts : int { kWin = 1, kLose = 2, kDraw = 3 };
    static constexpr const char* BATTLE_RESULT_ICON_PART_PREFAB_PATH = "UIPrefab/BattleResultIconPart";

    // Once: makes the marks template, all marks hidden. Without the template
    // the component hides itself and stays uninitialised.
    void Initialize();
    void SetAllBattleResultIconActive(bool isActive);
    // Blue (1) the win, Red (2) the loss, any other colour the draw.
    void SetBattleResultIcon(int winnerTeamColor);
    // The mark shown last (0 before any).
    int shownIcon() const { return _shownIcon; }

protected:
    void Awake() override { Initialize(); }

private:
    engine::Ref<engine::GameObject> _battleResultIconPartPrefab;
    std::map<int, engine::GameObject*> _battleResultIconDictionary;
    int _shownIcon = 0;
    bool _isInitialize = false;
};

}  // namespace krov
