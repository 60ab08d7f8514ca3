/*
 * Shows the units of one chosen card as live views under a shared parent and plays their attack
 * whenever the card is chosen. SetData turns the card's unit links into table rows, SetUI hides
 * the old views and places the new ones, and a timed routine then returns them to rest. Views are
 * cached by unit number and reused while hidden, so whether a view is active also tells whether it
 * is free. Initialize must run before the first SetData, since it finds the parts and loads the
 * formation. Disabling the component destroys the cached views and forgets the card, while the
 * parts and parent settings stay.
 */
#include "cards/costume/InGameUnitPreviewComponent.h"

#include <algorithm>
#include <string>

#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/SpriteNames.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/UnitTables.h"
#include "widgets/ClickBinding.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {
constexpr const char* kPreviewUnitResourcePath = "ingameunit/";
// Starting and stopping the routine must use the same name, or a pending return to idle could not
// be cancelled.
constexpr const char* kReturnToIdleRoutine = "ReturnToIdle";
}  // namespace

// Clears first, so reading the fields again replaces the settings instead of appending to them. An
// entry without a scale gets one, not zero, which would make the units vanish.
void InGameUnitPreviewComponent::ReadFields(const engine::Fields& fields) {
    _unitParentTransformSettingDataList.clear();
    for (const engine::Fields& entry : fields.Children("unitParentTransformSettingDataList"))
        _unitParentTransformSettingDataList.push_back(
            {static_cast<UnitSummonType>(entry.GetInt("unitSummonType")), entry.GetVec3("localPosition"),
             entry.GetVec3("localScale", engine::Vec3::One())});
}

void InGameUnitPreviewComponent::Initialize() {
    // A second call would bind the clicks again and take an already moved parent as the default
    // placement.
    if (_isInitialize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](Parts no) { return PartOf<engine::GameObject>(parts, static_cast<int>(no)); };
    if (engine::GameObject* background = part(Parts::kBackgroundTexture)) {
        _backgroundTexture = background->GetComponent<engine::UITexture>();
        _backgroundButton = background->GetComponent<engine::UIButton>();
        BindClick(_backgroundButton.get(), this, &InGameUnitPreviewComponent::UnitAnimationAttackClick);
    }
    _unitParent = part(Parts::kUnitParent);
    _unitNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kUnitNameLabel));
    _ipTypeIconSprite = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kIPTypeIconSprite));
    // The assignment inside the condition is intended: the part is stored and tested at once. The
    // attack button is looked up among this part's own children, so its number is separate from
    // those in Parts.
    if ((_unitAnimationButtonParent = part(Parts::kUnitAnimationButtonParent))) {
        _unitAttackButton = PartOf<engine::UIButton>(TREE::GetChildList<engine::GameObject>(_unitAnimationButtonParent.get()),
                                                     static_cast<int>(UnitAnimationButtons::kAttack));
        BindClick(_unitAttackButton.get(), this, &InGameUnitPreviewComponent::UnitAnimationAttackClick);
    }
    _currentCardTableData = nullptr;
    _currentUnitTableDataList.clear();
    _currentObjControllerList.clear();
    _currentViewUnitList.clear();
    // Taken before any card moves the parent, so summon types without a setting can return to this
    // placement.
    if (_unitParent)
        _defaultUnitParentTransformSettingData = {UnitSummonType::NONE, _unitParent->localPosition(),
                                                  _unitParent->localScale()};
    // With duplicate summon types the first entry wins and later ones are logged and dropped.
    for (const auto& setting : _unitParentTransformSettingDataList) {
        if (_unitParentTransformDataByUnitSummonTypeDictionary.Contains(setting.unitSummonType)) {
            Debug::Log("[InGameUnitPreviewComponent] Initialize, _unitParentTransformDataByUnitSummonTypeDictionary "
                       "already contain key. key=" + EnumName(setting.unitSummonType));
            continue;
        }
        _unitParentTransformDataByUnitSummonTypeDictionary.Add(setting.unitSummonType, setting);
    }
    _formation = LobbyFormationPositions();
    _isInitialize = true;
}

// Null hides the views and returns. Choosing the card already recorded replays its attack without
// rebuilding anything; another card replaces the rows and goes through SetUI.
void InGameUnitPreviewComponent::SetData(const TableCardData* cardTableData) {
    if (!cardTableData) {
        Debug::Log("[InGameUnitPreviewComponent] SetUI, cardTableData is null.");
        SetActiveAllInGameUnit(false);
        return;
    }
    SetUnitParentActive(true);
    if (_currentCardTableData && _currentCardTableData->no() == cardTableData->no()) {
        SetCurrentUnitToAttack();
        return;
    }
    _currentCardTableData = cardTableData;
    _currentUnitTableDataList.clear();
    // A null row keeps its slot here, and SetInGameUnit skips it, so later units keep their index
    // in the formation.
    for (int unitNo : cardTableData->unitLinkList()) _currentUnitTableDataList.push_back(TableUnit::GetData(unitNo));
    SetUI();
}

void InGameUnitPreviewComponent::SetUI() {
    const UnitSummonType type = _currentCardTableData->unitSummonType();
    const bool isCastleGuardian = type == UnitSummonType::Camp || type == UnitSummonType::Guardian;
    if (_backgroundTexture)
        _backgroundTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            KROVUtil::GetIPTypeBackgroundTexturePath(_currentCardTableData->iPType(), isCastleGuardian), true);
    // Hiding must come before SetInGameUnit, because GetObjController hands out inactive views
    // only. The attack comes last, as it runs over the lists SetInGameUnit fills.
    SetActiveAllInGameUnit(false);
    SetInGameUnit();
    SetCurrentUnitToAttack();
    if (_unitNameLabel) _unitNameLabel->SetText(_currentCardTableData->nameText());
    if (_ipTypeIconSprite) _ipTypeIconSprite->spriteName = KROVUtil::GetIPTypeLogoSpriteName(_currentCardTableData->iPType());
}

// Fills two parallel lists: entry i of the views belongs to entry i of the unit rows. Both are
// pushed together, after every skip, so SetCurrentUnitToAttack can index them alike.
void InGameUnitPreviewComponent::SetInGameUnit() {
    _currentObjControllerList.clear();
    _currentViewUnitList.clear();
    if (_currentUnitTableDataList.empty()) return;
    const int n = static_cast<int>(_currentUnitTableDataList.size());
    // The row is picked by the number of linked units, skipped ones included. With three links and
    // the second row null, the others still take places 0 and 2 of the row for three.
    const auto formation = _formation.find(n);
    for (int i = 0; i < n; ++i) {
        const TableUnitData* unit = _currentUnitTableDataList[static_cast<size_t>(i)];
        if (!unit) continue;
        KrovObjControllerBase* view = GetObjController(*unit);
        if (!view) continue;
        // A unit beyond the places of its formation row keeps where its view stood.
        if (formation != _formation.end() && static_cast<size_t>(i) < formation->second.size())
            view->gameObject().SetLocalPosition(formation->second[static_cast<size_t>(i)]);
        view->gameObject().SetLocalScale(engine::Vec3::One() * unit->resourceSizeControl());
        view->gameObject().SetActive(true);
        _currentObjControllerList.emplace_back(view);
        _currentViewUnitList.push_back(unit);
    }
    ApplyInGameUnitParentSettingData();
}

void InGameUnitPreviewComponent::ApplyInGameUnitParentSettingData() {
    if (!_unitParent || !_currentCardTableData) return;
    const auto* setting = _unitParentTransformDataByUnitSummonTypeDictionary.Find(_currentCardTableData->unitSummonType());
    const InGameUnitParentTransformSettingData& chosen = setting ? *setting : _defaultUnitParentTransformSettingData;
    _unitParent->SetLocalPosition(chosen.localPosition);
    _unitParent->SetLocalScale(chosen.localScale);
}

// Returns a hidden cached view of the unit or creates one. If a card links the same unit twice,
// the first view is already active at the second lookup, so a second view is created and cached
// under the same number.
KrovObjControllerBase* InGameUnitPreviewComponent::GetObjController(const TableUnitData& unit) {
    if (auto* cached = _inGameUnitListDictionary.Find(unit.no()))
        for (auto& view : *cached)
            if (view && !view->gameObject().activeSelf()) return view.get();
    engine::GameObject* created =
        ResourceLoader::CreatePrefab(kPreviewUnitResourcePath + unit.resourceName(), _unitParent.get(), true);
    auto* view = created ? created->GetComponent<KrovObjControllerBase>() : nullptr;
    // A prefab that loads without the controller is destroyed here, since nothing would be left
    // holding it.
    if (!view) {
        Debug::LogError("[InGameUnitPreviewComponent] GetObjController, no unit view. resource= " + unit.resourceName());
        if (created) engine::Engine::Current().Destroy(created);
        return nullptr;
    }
    view->SetUp();
    if (DirectingController* directing = view->directingController())
        directing->SetLayerAllRenderer(engine::Engine::Current().layers().NameToLayer(kUnitLayerName));
    if (!_inGameUnitListDictionary.Contains(unit.no())) _inGameUnitListDictionary.Add(unit.no(), {});
    _inGameUnitListDictionary.Find(unit.no())->emplace_back(view);
    return view;
}

void InGameUnitPreviewComponent::SetUnitParentActive(bool isActive) {
    if (_unitParent) _unitParent->SetActive(isActive);
}

void InGameUnitPreviewComponent::SetActiveAllInGameUnit(bool isActive) {
    for (auto& [no, views] : _inGameUnitListDictionary)
        for (auto& view : views)
            if (view) view->gameObject().SetActive(isActive);
}

// Plays each view's attack and sound, then schedules one shared return to idle after the longest
// attack. With durations 1.2 and 0.8 all views wait 1.2 seconds. A view without the lobby
// animation uses the ordinary attack state, timed by its table attack speed.
void InGameUnitPreviewComponent::SetCurrentUnitToAttack() {
    float wait = 0;
    for (size_t i = 0; i < _currentObjControllerList.size(); ++i) {
        KrovObjControllerBase* view = _currentObjControllerList[i].get();
        const TableUnitData* unit = _currentViewUnitList[i];
        if (!view) continue;
        ResourceLoader::PlayEffectSoundFullPath(unit->attackUnitSound(), true, 1, 0, 0, 1);
        float duration = 0;
        if (view->HasAnimationHash(QVConst::LOBBY_ATTACK_ANIMATION_HASH, 0)) {
            view->PlayAnimationWithName(nullptr, std::string(QVConst::LOBBY_ATTACK_ANIMATION_NAME), 0, 0);
            duration = view->GetCurrentAnimationPlayTime();
        } else {
            view->OnAnimation(UnitState::Attack);
            duration = unit->attackSpeed();
        }
        wait = std::max(wait, duration);
    }
    // Cancels the return left from an earlier attack, which would otherwise cut the new one short.
    StopRoutine(kReturnToIdleRoutine);
    StartRoutine(ReturnToIdleAfter(wait), kReturnToIdleRoutine);
}

engine::Routine InGameUnitPreviewComponent::ReturnToIdleAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    SetCurrentUnitToIdle();
}

// Camp cards rest in SpecialMove instead of Idle.
void InGameUnitPreviewComponent::SetCurrentUnitToIdle() {
    const bool isCamp = _currentCardTableData && _currentCardTableData->unitSummonType() == UnitSummonType::Camp;
    for (auto& view : _currentObjControllerList)
        if (view) view->OnAnimation(isCamp ? UnitState::SpecialMove : UnitState::Idle);
}

// Counts hidden views as well as those on show.
int InGameUnitPreviewComponent::cachedViewCount() const {
    int count = 0;
    for (const auto& [no, views] : _inGameUnitListDictionary) count += static_cast<int>(views.size());
    return count;
}

// Destroys the views while the cache still refers to them, then drops every list that points at
// them. Clearing the current card matters too: otherwise choosing the same card again would take
// the replay path in SetData with no views to play.
void InGameUnitPreviewComponent::OnDisable() {
    for (auto& [no, views] : _inGameUnitListDictionary)
        for (auto& view : views)
            if (view) engine::Engine::Current().Destroy(&view->gameObject());
    _inGameUnitListDictionary.clear();
    StopRoutine(kReturnToIdleRoutine);
    _currentCardTableData = nullptr;
    _currentUnitTableDataList.clear();
    _currentObjControllerList.clear();
    _currentViewUnitList.clear();
}

}  // namespace krov
