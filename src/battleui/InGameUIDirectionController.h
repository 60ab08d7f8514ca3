#pragma once

#include "battle/objects/views/BattleAllyAlert.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"

namespace krov {

// The short flash shown whenever an allied castle or guardian is hit; hits
// that come while it shows are dropped, and replays show none.
class InGameUIDirectionController : public MonoSingleton<InGameUIDirectionController> {
public:
    enum class Parts : int { AllertParent = 1 };
    enum class AlertParts : int { AlliesAlert = 1 };
    static constexpr const char* kAlertRoutine = "AliiesAlertDirection";

    void Initialize();
    void EnableAlert(bool isAlly);

    const engine::GameObject* alliesAlert() const { return _alliesAlert; }
    bool isDirectionPlay() const { return _isDirectionPlay; }

protected:
    void OnInitialize() override { Initialize(); }

private:
    engine::Routine AliiesAlertDirection();

    bool _isInitialize = false;
    engine::GameObject* _alliesAlert = nullptr;
    float _directionCoolTime = 0.7f;
    bool _isDirectionPlay = false;
};

// The alert the castle and guardian views raise, on the battle scene's controller.
class InGameUIDirectionAlert : public BattleAllyAlert {
public:
    void EnableAlert(bool isAlly) override;
};

}  // namespace krov
