/*
 * Drives four tutorial components: two that pulse colours, over placements and over tiles, one
 * that switches on an effect inside the hand view, and one that shows battle progress on a slider
 * and a label. Both pulses share one coroutine, which works out the colour each frame and gives it
 * to a callback that paints it. Targets are looked up in the installed TutorialBattleScene during
 * Setup, so a scene must be installed by then for anything to be found. Teardown stops the
 * routines before it restores black, because a pulse can be cut off at any brightness.
 */
#include "story/tutorial/TutorialHighlights.h"

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "story/NumberedChild.h"
#include "story/tutorial/TutorialLinks.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/content/TutorialTables.h"
#include "tables/indexes/GuideIndexes.h"
#include "wire/protocol/BattleRecords.h"

namespace krov {

namespace {

constexpr engine::Color kBlack{0, 0, 0, 1};

// Every frame, the blend from black to `targetColor` at a `t` that runs
// forward and back between 0 and 1 over `directionTime`; until stopped.
engine::Routine PulseColor(engine::Color targetColor, float directionTime, std::function<void(engine::Color)> apply) {
    // Takes its arguments by value, so the colour and the callback live in the coroutine frame
    // between frames. The direction time is a divisor and must be above zero.
    float t = 0;
    bool forward = true;
    while (true) {
        const float step = engine::Time::deltaTime() / directionTime;
        t += forward ? step : -step;
        apply(engine::Lerp(kBlack, targetColor, std::clamp(t, 0.0f, 1.0f)));
        // The direction turns only after t has passed an end, so t overshoots and the clamp above
        // keeps the blend in range. With steps of 0.25, t goes 0.75, 1, 1.25, then back to 1, and
        // the target colour is applied for three frames.
        if (t > 1) forward = false;
        if (t < 0) forward = true;
        co_await engine::NextFrame();
    }
}

}  // namespace

void TutorialEffectGlowPlacement::ReadFields(const engine::Fields& fields) {
    // The member's current value goes in as the fallback, so the initialisers in the class serve
    // as defaults.
    _glowPlacement = static_cast<UnitSummonType>(fields.GetInt("glowPlacement", static_cast<int>(_glowPlacement)));
    _blueTeamColor = fields.GetColor("blueTeamColor", _blueTeamColor);
    _redTeamColor = fields.GetColor("redTeamColor", _redTeamColor);
    _blueTeamGlowActive = fields.GetBool("blueTeamGlowActive", _blueTeamGlowActive);
    _redTeamGlowActive = fields.GetBool("redTeamGlowActive", _redTeamGlowActive);
    _directionTime = fields.GetFloat("directionTime", _directionTime);
}

// Runs on every enable, so the lists are emptied first; otherwise each re-enable would add the
// same setters again.
void TutorialEffectGlowPlacement::Setup() {
    _blueDirectingContollerList.clear();
    _redDirectingContollerList.clear();
    TutorialBattleScene* scene = TutorialBattleScene::Installed();
    // Only camps and guardians are searched for. With another type, or no scene, both lists stay
    // empty and a started routine has nothing to paint.
    if ((_glowPlacement == UnitSummonType::Camp || _glowPlacement == UnitSummonType::Guardian) && scene) {
        const StorageBattle& battle = StorageBattle::instance();
        for (const auto& placement : scene->FindGlowPlacements(_glowPlacement)) {
            // Blue stands for the allies' direction and red for the enemies', as the battle
            // storage reports them. A placement that matches neither is left out.
            if (placement.teamDirection == battle.alliesTeamDirection())
                _blueDirectingContollerList.push_back(placement.setAddColor);
            else if (placement.teamDirection == battle.enemiesTeamDirection())
                _redDirectingContollerList.push_back(placement.setAddColor);
        }
    }
    // The lists must be complete here, because each routine gets its own copy and would not see
    // later additions.
    if (_blueTeamGlowActive) StartRoutine(GlowColor(_blueDirectingContollerList, _blueTeamColor));
    if (_redTeamGlowActive) StartRoutine(GlowColor(_redDirectingContollerList, _redTeamColor));
}

engine::Routine TutorialEffectGlowPlacement::GlowColor(std::vector<SetColor> directingControllers,
                                                       engine::Color targetColor) {
    // The setters are captured by copy, so clearing the member lists does not disturb a running
    // pulse. Colour and direction time are read once, at the start.
    return PulseColor(targetColor, _directionTime, [directingControllers](engine::Color color) {
        for (const auto& setColor : directingControllers) setColor(color);
    });
}

void TutorialEffectGlowPlacement::OnDisable() {
    // Stopping comes first, or a later frame could paint over the black. Both lists are reset,
    // including that of a team whose glow was not active.
    StopAllRoutines();
    for (const auto* list : {&_blueDirectingContollerList, &_redDirectingContollerList})
        for (const auto& setColor : *list) setColor(kBlack);
}

void TutorialEffectGlowTile::ReadFields(const engine::Fields& fields) {
    _glowTileLineType = static_cast<LineType>(fields.GetInt("glowTileLineType", static_cast<int>(_glowTileLineType)));
    _glowTileType = fields.GetInt("glowTileType", _glowTileType);
    _tileGlowColor = fields.GetColor("tileGlowColor", _tileGlowColor);
    _glowStartTileNo = fields.GetInt("glowStartTileNo", _glowStartTileNo);
    _glowEndTileNo = fields.GetInt("glowEndTileNo", _glowEndTileNo);
    _directionTime = fields.GetFloat("directionTime", _directionTime);
}

void TutorialEffectGlowTile::Setup() {
    // Setup is public as well as called from Awake, so it starts from empty lists.
    _tileList.clear();
    _tileRendererList.clear();
    if (TutorialBattleScene* scene = TutorialBattleScene::Installed())
        for (engine::GameObject* tile :
             scene->FindTiles(_glowTileLineType, _glowTileType, _glowStartTileNo, _glowEndTileNo)) {
            _tileList.emplace_back(tile);
            auto renderers = tile->GetComponentsInChildren<engine::Renderer>(false);
            // A tile without renderers only causes a warning; the remaining tiles are still
            // collected.
            if (renderers.empty()) Debug::LogWarning("[TutorialEffectGlowTile] Setup, tempRenderers.Length == 0.");
            for (engine::Renderer* renderer : renderers) _tileRendererList.emplace_back(renderer);
        }
    StartRoutine(GlowColor(), "GlowColor");
}

engine::Routine TutorialEffectGlowTile::GlowColor() {
    // This callback captures the component itself and reads its renderer list every frame, so the
    // routine must not outlive the component; OnDestroy stops it.
    return PulseColor(_tileGlowColor, _directionTime, [this](engine::Color color) {
        for (auto& renderer : _tileRendererList)
            if (renderer) renderer->material().color = color;
    });
}

void TutorialEffectGlowTile::OnDestroy() {
    StopAllRoutines();
    for (auto& renderer : _tileRendererList)
        if (renderer) renderer->material().color = kBlack;
}

void TutorialMaxManaEffectActive::Setup() {
    TutorialBattleScene* scene = TutorialBattleScene::Installed();
    engine::GameObject* hand = scene ? scene->FindHandView() : nullptr;
    // A missing scene and a missing hand view end up here alike. The reference then stays empty
    // and OnDestroy has nothing to switch off.
    if (!hand) {
        Debug::LogError("[TutotiralMaxManaEffectActive] SetUp, ingameUIHands is null");
        return;
    }
    engine::GameObject* directing = NumberedChild(hand, static_cast<int>(DirectingParts::DirectingPartsParent));
    _maxManaEffect = NumberedChild(directing, static_cast<int>(UIHandsParts::kMaxManaEffect));
    if (_maxManaEffect) _maxManaEffect->SetActive(true);
}

void TutorialMaxManaEffectActive::OnDestroy() {
    if (_maxManaEffect) _maxManaEffect->SetActive(false);
}

void TutorialBattleWinCountUI::Initialize() {
    // The flag makes repeated calls harmless. A part that is not found leaves its reference empty,
    // and SetSlider skips it.
    if (_isInitialize) return;
    _isInitialize = true;
    if (auto* slider = NumberedChild(&gameObject(), static_cast<int>(Parts::kSlider)))
        _slider = slider->GetComponent<engine::UIProgressBar>();
    if (auto* label = NumberedChild(&gameObject(), static_cast<int>(Parts::kLabel))) _label = label->GetComponent<engine::UILabel>();
}

void TutorialBattleWinCountUI::SetData() {
    auto sections = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::TutorialSectionTableNoData>(
        TableCustomDataManager::kTutorialSectionTableNoData);
    // The required number of wins comes from the table row at which Section14 starts; -1 stands in
    // when the section data is absent.
    const int tableNo = sections ? sections->GetTutorialStartTableNo(TutorialSkipType::Section14) : -1;
    const TableTutorialData* row = TableTutorial::GetData(tableNo);
    TutorialProcessInfo* process = TutorialProcessInfo::instance();
    if (!row || !process) {
        SetSlider(0, 0);
        Debug::Log("[TUtorialBattleWinCountUI] SetData, tutorialData is null. tableNo= " + std::to_string(tableNo));
        return;
    }
    const int current = process->GetTutorialBattleCompleteCount();
    const int max = row->limitTutorialBattleWin();
    // With 3 wins of 5 the bar stands at 0.6 and the label reads "3 / 5". At 5 of 5, or when the
    // requirement is 0, the whole object is hidden.
    if (current < max)
        SetSlider(current, max);
    else
        gameObject().SetActive(false);
}

void TutorialBattleWinCountUI::SetSlider(int currentValue, int maxValue) {
    // The pair 0 and 0 means "no data": it shows a dash and avoids dividing zero by zero. 0 of 5
    // is ordinary data and shows "0 / 5".
    const bool empty = currentValue == 0 && maxValue == 0;
    if (_slider) _slider->SetValue(empty ? 0.0f : static_cast<float>(currentValue) / static_cast<float>(maxValue));
    if (_label)
        _label->SetText(empty ? std::string("-") : std::to_string(currentValue) + " / " + std::to_string(maxValue));
}

}  // namespace krov
