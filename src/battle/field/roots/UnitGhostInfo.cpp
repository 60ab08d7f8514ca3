/*
 * Builds and moves the ghost of a card: the views of its units under one parent object, with an
 * optional grid and an info panel. Initialize must come first, since it creates that parent;
 * SetUnit then names the card and CreateUnits builds its views. Position changes move only the
 * parent, while tint and visibility go through _unitList. ClearUnits empties that list, which is
 * what lets CreateUnits build again. _isCleared turns false whenever something may be showing and
 * true only in ClearUnits.
 */
#include "battle/field/roots/UnitGhostInfo.h"

#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/KrovRangeSpellController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

// A view keeps its mark, so one that already has it gets no second. New or found, the mark ends up
// inactive and waits to be switched on. If the prefab cannot be created, the view stays without a
// mark.
void AddMark(KrovObjControllerBase& view, engine::GameObject* markParent, const char* path, bool isFusion) {
    engine::GameObject* existing = isFusion ? view.fusionPossibleMark() : view.attackPossibleMark();
    if (!existing) {
        existing = ResourceLoader::CreatePrefab(path, markParent, false);
        if (!existing) return;
        FollowAnchor(*existing, view.GetPossibleMarkTrans());
        if (isFusion) view.SetFusionPossibleMark(existing);
        else view.SetAttackPossibleMark(existing);
    }
    existing->SetActive(false);
}

}  // namespace

UnitGhostInfo::~UnitGhostInfo() = default;

void UnitGhostInfo::Initialize(engine::GameObject* parent, bool hasSummonGrid) {
    // A repeated call changes nothing, so the first parent and grid choice stay.
    if (_isInitialize) return;
    if (_formation.empty()) {
        try {
            for (const auto& [unitCount, row] : TableCardInGameFormation::GetSheet()) {
                std::vector<engine::Vec3> offsets;
                const auto& xs = row->unitFormationXList();
                const auto& zs = row->unitFormationZList();
                // A z list shorter than the x list is filled with 0: xs {1, 2} with zs {3} give
                // (1, 0, 3) and (2, 0, 0).
                for (size_t i = 0; i < xs.size(); ++i) offsets.push_back({xs[i], 0, i < zs.size() ? zs[i] : 0});
                _formation[unitCount] = std::move(offsets);
            }
        } catch (const std::exception& e) {
            // Set-up continues without the table; units with no formation entry stand at the
            // parent's origin.
            Debug::LogError(std::string("[UnitGhostInfo] Initialize, formation table not loaded: ") + e.what());
        }
    }
    _infoParent = parent;
    if (BattleFieldInterface* ui = BattleFieldInterface::Installed()) _summonUnitInfoUI = ui->CreateSummonUnitInfo(parent);
    _unitGhostInfoParent = engine::GameObject::Create("UnitGhostInfoParent");
    if (hasSummonGrid) {
        if (engine::GameObject* grid = ResourceLoader::CreatePrefab("FX_Prefab/UnitSummonGrid", _unitGhostInfoParent.get(), false)) {
            grid->SetLocalPosition({-10, 0, 0});
            grid->SetActive(false);
            _unitSummonGridObj = grid;
        }
    }
    const int layer = engine::Engine::Current().layers().NameToLayer("InGameUnit");
    // A negative number means the layer name is unknown; the parent then keeps the layer it was
    // created with.
    if (layer >= 0) _unitGhostInfoParent->SetLayer(layer);
    _isInitialize = true;
}

engine::Vec3 UnitGhostInfo::unitGhostInfoPosition() const {
    return _unitGhostInfoParent ? _unitGhostInfoParent->localPosition() : engine::Vec3{};
}

// Only names the card. Views of an earlier card stay until ClearUnits, because CreateUnits does
// nothing while the list has entries.
void UnitGhostInfo::SetUnit(const CardData& selectedCardData) {
    _cardTableData = selectedCardData.cardTableData();
    _isCleared = false;
    if (_summonUnitInfoUI) _summonUnitInfoUI->SetData(_unitGhostInfoParent.get(), &selectedCardData);
}

void UnitGhostInfo::CreateUnits() {
    // Cheap to call repeatedly: once units are listed, it returns here without building more.
    if (!_unitList.empty() || !_cardTableData || !_unitGhostInfoParent) return;
    _isCleared = false;
    const TableCardData& card = *_cardTableData;
    const auto& links = card.unitLinkList();
    const UnitSummonType summonType = card.unitSummonType();
    const bool isFormation = summonType == UnitSummonType::Unit || summonType == UnitSummonType::Camp ||
                             summonType == UnitSummonType::Guardian;
    // The key is the number of links, so a card with three links uses the row for 3. Offsets go by
    // link index, so a link without a unit row leaves its place empty and the others do not move
    // up.
    const auto formation = _formation.find(static_cast<int>(links.size()));
    for (size_t i = 0; i < links.size(); ++i) {
        const TableUnitData* unit = TableUnit::GetData(links[i]);
        if (!unit) continue;
        KrovSummonControllerBase* view = ObjectPoolingManager::instance().GetIngameUnitObject(
            unit->resourceName(), "ingameunit/" + unit->resourceName());
        // A view that cannot be supplied ends the build, whereas a missing unit row above skips
        // just that unit.
        if (!view) return;
        engine::GameObject& object = view->gameObject();
        object.SetParent(_unitGhostInfoParent.get(), false);
        engine::Vec3 offset{};
        if (isFormation && formation != _formation.end() && i < formation->second.size()) offset = formation->second[i];
        object.SetLocalPosition(offset);
        object.SetLocalScale(engine::Vec3::One() * unit->resourceSizeControl());
        // Done after parenting, and for the whole view, so that its child objects share the layer
        // chosen in Initialize.
        object.SetLayerRecursively(_unitGhostInfoParent->layer());
        object.SetActive(true);
        if (summonType == UnitSummonType::Unit || summonType == UnitSummonType::Building) {
            if (KrovObjControllerBase* objView = view->AsObjController()) {
                objView->SetDirection(static_cast<UnitDirection>(0));
                objView->OnAnimation(UnitState::PreIdle);
                if (const auto& model = view->summonData())
                    model->SetPositionX(static_cast<int>(object.localPosition().x * 1000.0f));
                // Marks hang under _infoParent, not under the ghost's parent, and follow the view
                // through their anchor. The fusion mark is added only for FusionDefault units.
                AddMark(*objView, _infoParent.get(), "InGameUI/AttackPossibleMark", false);
                if (unit->fusionActiveType() == FusionActiveType::FusionDefault)
                    AddMark(*objView, _infoParent.get(), "InGameUI/FusionPossibleMark", true);
            }
        } else if (summonType == UnitSummonType::Spell) {
            if (auto* spell = dynamic_cast<KrovRangeSpellController*>(view)) {
                spell->SetDirection(static_cast<UnitDirection>(0));
                spell->OnAnimation(UnitState::Idle);
                if (const auto& model = view->summonData()) model->SetPositionX(0);
            }
        } else if (QVConfigHandler::instance().IsReporterOn()) {
            // Types without a branch above, Camp and Guardian among them, come here. They are
            // logged only while the reporter is on, and their views are still listed below.
            Debug::LogWarning("[NormalBattleField] UpdateDrawCard, Can't find process. type= " + EnumName(summonType));
        }
        // Listed whatever the type, so tint, visibility and clearing reach it. The entry may be
        // empty, which is why the loops below test it.
        _unitList.emplace_back(view->directingController());
    }
}

void UnitGhostInfo::SetPosition(engine::Vec3 position) {
    if (_unitGhostInfoParent) _unitGhostInfoParent->SetLocalPosition(position);
}

// Adds to the current position, so calls accumulate: (1, 0, 0) twice moves the ghost by 2, where
// SetPosition would replace it.
void UnitGhostInfo::AdjustPosition(engine::Vec3 adjustPosition) {
    if (_unitGhostInfoParent) _unitGhostInfoParent->SetLocalPosition(_unitGhostInfoParent->localPosition() + adjustPosition);
}

// Takes channels from 0 to 255 and passes them on from 0 to 1: 255 becomes 1 and 51 becomes 0.2.
// Units created later do not get the tint until the next call.
void UnitGhostInfo::SetUnitsColor(engine::Color color255) {
    const engine::Color color{color255.r / 255.0f, color255.g / 255.0f, color255.b / 255.0f, color255.a / 255.0f};
    for (const auto& directing : _unitList)
        if (directing) directing->SetAddColor(color);
}

// Hiding does not mark the ghost as cleared, since its units are still listed and can be shown
// again.
void UnitGhostInfo::SetUnitsActive(bool isActive) {
    if (isActive) _isCleared = false;
    for (const auto& directing : _unitList)
        if (directing) directing->gameObject().SetActive(isActive);
    if (_summonUnitInfoUI) _summonUnitInfoUI->SetActive(isActive);
}

void UnitGhostInfo::ActiveUnitSummonGrid() {
    _isCleared = false;
    if (_unitSummonGridObj) _unitSummonGridObj->SetActive(true);
}

// Tint and visibility must be reset before the list is emptied, as both walk it. The views came
// from ObjectPoolingManager and are only hidden here, not destroyed. The card set by SetUnit is
// kept, so CreateUnits can rebuild the same ghost.
void UnitGhostInfo::ClearUnits() {
    SetUnitsColor({0, 0, 0, 255});
    SetUnitsActive(false);
    if (_unitSummonGridObj) _unitSummonGridObj->SetActive(false);
    _unitList.clear();
    _isCleared = true;
}

}  // namespace krov
