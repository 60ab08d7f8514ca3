/*
 * Opens a popup for a tier, creates the scenario named in the tier's row and closes again with a
 * fade. SetDataWithOpenPopup checks the row, opens, then lets SetSynopsisControlData create and
 * start the synopsis. The skip button and the synopsis's end callback meet in CloseWithFade, whose
 * routine brings the music back and ends in ClosePopup. The reference to the current synopsis is
 * shared by these steps: taps go through it, and ClosePopup destroys the object behind it.
 */
#include "story/synopsis/SynopsisPlayPopup.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/ResourceLoader.h"
#include "framework/TableText.h"
#include "framework/enums/LadderTier.h"
#include "story/synopsis/SynopsisControlComponent.h"
#include "story/synopsis/SynopsisView.h"
#include "tables/battle/LadderTables.h"

namespace krov {

namespace {

// The render layer of that name; an unknown name is logged.
int SynopsisLayer(const std::string& layerName) {
    const int layer = engine::Engine::Current().layers().NameToLayer(layerName);
    if (layer < 0) Debug::LogError("[SynopsisPlayPopup] no render layer " + layerName);
    return layer;
}

// The layer is looked up before the object is tested, so an unknown name is logged even when the
// part is missing.
void MoveToLayer(engine::GameObject* object, const std::string& layerName) {
    const int layer = SynopsisLayer(layerName);
    if (object && layer >= 0) object->SetLayer(layer);
}

void LockSynopsisBackKey(bool isLock) {
    if (auto* back = BackButton::instance()) back->SetLock(isLock);
}

void SetBlocker(bool isActive) {
    if (auto* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(isActive, GlobalUIEventBlocker::DEFAULT_BLOCKER_VALUE);
}

}  // namespace

void SynopsisPlayPopup::OnInitialize() {
    auto part = [this](Parts p) -> engine::GameObject* {
        auto it = parts().find(static_cast<int>(p));
        return it == parts().end() ? nullptr : it->second;
    };
    MoveToLayer(part(Parts::kBackground), "Default");
    _objectParentTransform = part(Parts::kObjectParent);
    MoveToLayer(_objectParentTransform.get(), "LobbySynopsisLayer");
    if (auto* next = part(Parts::kNextButton)) _nextButton = next->GetComponent<engine::UIButton>();
    if (_nextButton) _nextButton->onClick.Add([this] { TouchScreen(); });
    if (auto* skip = part(Parts::kSkipButton)) _skipButton = skip->GetComponentInChildren<engine::UIButton>(true);
    if (_skipButton) _skipButton->onClick.Add([this] { CloseWithFade(); });
    if (auto* fade = part(Parts::kFadePanel)) {
        _fadePanel = fade->GetComponent<engine::UIPanel>();
        fade->SetActive(false);
    }
}

void SynopsisPlayPopup::SetDataWithOpenPopup(LadderTier tier) {
    const std::string tierText = EnumName(tier);
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(tier));
    if (!row) {
        Debug::Log("[SynopsisPlayPopup] SetDataWithOpenPopup, ladderTierTableData is null. tier= " + tierText);
        return;
    }
    if (!KROVUtil::HasStringValue(row->scenarioPrefab())) {
        Debug::Log(
            "[SynopsisPlayPopup] SetDataWithOpenPopup, ladderTierTableData.scenarioPrefab path is null or -1. tier= " +
            tierText);
        return;
    }
    const std::string path = row->scenarioPrefab();
    OpenSeparatePopup();
    // The popup can be opened again: the last fade left this flag set and the panel active at full
    // alpha, which would stop the next fade and cover the new scenario.
    _isSkip = false;
    if (_fadePanel) _fadePanel->gameObject().SetActive(false);
    SetSynopsisControlData(path, tier);
    // A scenario that could not be made has closed the popup again, which
    // freed the back key; locking it now would leave the lobby without one.
    if (_currentSynosisControlComponent) LockSynopsisBackKey(true);
}

void SynopsisPlayPopup::SetSynopsisControlData(const std::string& synopsisPrefabPath, LadderTier tier) {
    engine::GameObject* created = ResourceLoader::CreatePrefab(synopsisPrefabPath, _objectParentTransform.get(), false);
    SynopsisControlComponent* synopsis = created ? created->GetComponent<SynopsisControlComponent>() : nullptr;
    if (!synopsis) {
        Debug::LogError("[SynopsisPlayPopup] SetSynopsisControlData, Can't create synopsis. path= " + synopsisPrefabPath);
        // An object without the component is destroyed here, because ClosePopup destroys only what
        // the reference holds, and that is set further down.
        if (created) engine::Engine::Current().Destroy(created);
        ClosePopup();
        return;
    }
    _currentSynosisControlComponent = synopsis;
    synopsis->Initialize();
    // Scenario orders are one less than the tier's value: a tier of value 3 plays "cut_02_0", then
    // "cut_02_1".
    synopsis->SetData(ANIMATION_PREFIX, static_cast<int>(tier) - 1, [this] { CloseWithFade(); });
    const int layer = SynopsisLayer("LobbySynopsisUILayer");
    if (layer >= 0)
        for (auto* panel : created->GetComponentsInChildren<engine::UIPanel>(true)) panel->gameObject().SetLayer(layer);
}

void SynopsisPlayPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Kept because a cut with a music name replaces what is playing; FadeEffect goes back to this
    // name.
    if (auto* bgm = BGMController::instance()) _previousBGMName = bgm->currentPlayingBGM();
    LockSynopsisBackKey(true);
}

void SynopsisPlayPopup::TouchScreen() {
    if (auto* synopsis = _currentSynosisControlComponent.get()) synopsis->GoToNextCut();
}

void SynopsisPlayPopup::CloseWithFade() {
    // A skip can be followed by the synopsis's own end callback while the fade runs; the flag
    // keeps a second fade from starting.
    if (_isSkip) return;
    _isSkip = true;
    SetBlocker(true);
    StartRoutine(FadeEffect(), "FadeEffect");
}

engine::Routine SynopsisPlayPopup::FadeEffect() {
    if (auto* bgm = BGMController::instance()) bgm->SetBGM(_previousBGMName, true, _fadeDirectionTime, true);
    co_await FadePanelIn(_fadePanel, _fadeDirectionTime);
    // Input has been blocked since CloseWithFade, so each path through the fade has to release it
    // here.
    SetBlocker(false);
    ClosePopup();
}

// Also runs when creation failed and there is no synopsis to destroy. The reference is cleared
// because SetDataWithOpenPopup reads it to decide whether to lock the back key.
void SynopsisPlayPopup::ClosePopup() {
    if (auto* synopsis = _currentSynosisControlComponent.get()) engine::Engine::Current().Destroy(&synopsis->gameObject());
    _currentSynosisControlComponent.reset();
    LockSynopsisBackKey(false);
    PopupBase::ClosePopup();
}

}  // namespace krov
