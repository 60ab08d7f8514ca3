/*
 * Collects the numbered children of a result view, hides its background and OK button, and ties
 * that button to HomeClick. Initialization has to come first, since the later steps use the
 * pointers it finds. OnFinishResult reveals the button, and a click then resets the battle data
 * before the change to the lobby.
 */
#include "battleui/InGameBattleResultBase.h"

#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/YieldUtil.h"
#include "rules/BattleUsers.h"

namespace krov {

namespace {
constexpr float kWaitDirectionSeconds = 0.01f;
}  // namespace

InGameBattleResultBase::InGameBattleResultBase()
    : WAIT_DIRECTION_SECONDS(YieldUtil::GetWaitForSeconds(kWaitDirectionSeconds)) {}

void InGameBattleResultBase::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _background = PartOf<engine::GameObject>(_parts, static_cast<int>(BaseParts::kBackground));
    if (_background) _background->SetActive(false);
    _okBtn = PartOf<engine::UIButton>(_parts, static_cast<int>(BaseParts::kGoLobby));
    if (!_okBtn) {
        Debug::LogError("[InGameBattleResultBase] OnInitialize, no OK button. " + gameObject().name());
        return;
    }
    // HomeClick is virtual, so a derived view's own cleanup runs on the click too. The reference
    // is tested before use.
    _okBtn->onClick.Add([self = engine::Ref<InGameBattleResultBase>(this)] {
        if (self) self->HomeClick();
    });
    _okBtn->gameObject().SetActive(false);
}

void InGameBattleResultBase::OpenView() { gameObject().SetActive(true); }

void InGameBattleResultBase::OnFinishResult() {
    if (_okBtn) _okBtn->gameObject().SetActive(true);
}

void InGameBattleResultBase::HomeClick() {
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Lobby, true);
}

}  // namespace krov
