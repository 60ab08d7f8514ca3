#pragma once

#include <map>
#include <memory>

#include "battleui/InGameUIBase.h"

namespace engine {
class UIButton;
}  // namespace engine

namespace krov {

class WaitForSeconds;

// The base of every battle result view: its numbered children, the dark
// background, and the OK button back to the lobby, hidden until the
// directing of the result has ended.
class InGameBattleResultBase : public InGameUIBase {
public:
    enum class BaseParts : int { kBackground = 0, kGoLobby = 11 };
    static constexpr const char* PACK_FULL_IMAGE_NAME = "texturepack/full_pack_img";
    static constexpr const char* CRYSTAL_FULL_IMAGE_NAME = "full_red_crystal_img";
    static constexpr const char* GOLD_FULL_IMAGE_NAME = "full_gald_img";

    InGameBattleResultBase();

    virtual void OpenView();
    // Lets the player leave: every directing calls it once, at its end.
    virtual void OnFinishResult();
    // Clears the battle and goes to the lobby through the loading scene.
    virtual void HomeClick();

    const engine::GameObject* background() const { return _background; }
    engine::UIButton* okBtn() const { return _okBtn; }

protected:
    void OnInitialize() override;

    // The wait between two steps of a counting animation.
    const WaitForSeconds& waitDirection() const { return *WAIT_DIRECTION_SECONDS; }
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }

    std::shared_ptr<const WaitForSeconds> WAIT_DIRECTION_SECONDS;
    std::map<int, engine::GameObject*> _parts;
    engine::GameObject* _background = nullptr;
    engine::UIButton* _okBtn = nullptr;
};

}  // namespace krov
