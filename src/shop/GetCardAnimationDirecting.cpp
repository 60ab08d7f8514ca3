/*
 * Plays the screen that reveals one card, using two interchangeable layouts driven by a single
 * component. SetData looks up the card, turns on the event camera and picks a layout by whether
 * the card names an illustration; that layout then builds unit views or a card face and places
 * them. Unit views travel back to the component through the attack delegate, which starts their
 * attack and schedules the return to idle. Both layouts read the component's formation map through
 * a pointer, so the component has to outlive them. A background click turns the camera off,
 * destroys the unit views and only then runs the caller's action.
 */
#include "shop/GetCardAnimationDirecting.h"

#include <algorithm>

#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "shop/GrantViewParts.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/UnitTables.h"
#include "widgets/InGameCard.h"
#include "widgets/effects/CameraShake.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

// Multiplies the position offsets in SetUnitParentTransWithTableData, so 135 there becomes a shift
// of 48600; the scale factors do not use it.
constexpr float kUnitUnit = 360;

}  // namespace

// Finds the layout's objects by their part numbers below root. With a null root every reference
// stays empty, and SetData returns at once. The formation is kept as a bare pointer that the
// caller must keep alive.
GetCardAnimationDirecting::DirectingPart::DirectingPart(engine::GameObject* root, const Formation* formation,
                                                        UnitAttackMotionPlayDelgate attack)
    : _root(root), _formation(formation), _attackMotionPlayDelegate(std::move(attack)) {
    if (!root) {
        if (QVConfigHandler::instance().IsReporterOn()) Debug::Log("[DirectingPart] Constructor, rootGameObject_ is null.");
        return;
    }
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _unitParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kUnitParent));
    if (engine::GameObject* unitParent = _unitParent.get()) {
        _unitDirectingParent = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(unitParent),
                                                          static_cast<int>(UnitDirectingParts::kUnitDirectingParent));
        // The pose is captured once, before any card moves the parent. Later placements are
        // computed from it and not from the current pose, so offsets and scales do not pile up
        // from card to card.
        _unitParentOriginPosition = unitParent->localPosition();
        _unitParentOriginScale = unitParent->localScale();
    }
    _cardParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kCardParent));
    _title = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kTitle));
    if (auto* illustration = OptionalPartOf(parts, static_cast<int>(Parts::kIllustraionTexture)))
        for (auto* texture : illustration->GetComponentsInChildren<engine::UITexture>(true))
            _illustrationTextures.emplace_back(texture);
}

void GetCardAnimationDirecting::DirectingPart::SetActive(bool isActive) { grantview::Show(_root.get(), isActive); }

// A null card returns before anything is touched, so the layout keeps the card it had. Otherwise
// the rows are collected first, because SetUI takes both the unit count and the first unit's
// flight from them.
void GetCardAnimationDirecting::DirectingPart::SetData(const TableCardData* cardTableData) {
    if (!_root) return;
    if (!cardTableData) {
        Debug::Log("[DirectingPart] SetData, cardTableData is null.");
        return;
    }
    _cardTableData = cardTableData;
    if (engine::GameObject* unitParent = _unitParent.get()) {
        unitParent->SetLocalPosition(_unitParentOriginPosition);
        unitParent->SetLocalScale(_unitParentOriginScale);
    }
    _currentUnitTableDataList.clear();
    // A unit number the table does not know may leave a null entry here; it is kept so that the
    // count still matches the card's link list, and SetUI refuses a list that contains one.
    for (int unitNo : cardTableData->unitLinkList()) _currentUnitTableDataList.push_back(TableUnit::GetData(unitNo));
    SetUI();
}

// Destroys the views' objects and forgets them. It runs before each new card and on the background
// click, so units never outlast the card they belong to.
void GetCardAnimationDirecting::DirectingPart::ClearUnitControllerList() {
    for (auto& view : _objControllerList)
        if (KrovObjControllerBase* controller = view.get()) engine::Engine::Current().Destroy(&controller->gameObject());
    _objControllerList.clear();
}

// Card faces are hidden and not destroyed, which lets GetInGameCardObject hand the same object out
// again.
void GetCardAnimationDirecting::DirectingPart::DeactiveInGameCardList() {
    for (auto& card : _inGameCardList) grantview::Show(card.get(), false);
}

// Clears the previous card's units and faces before building the new ones, then places the unit
// parent last, since the placement depends on whether the illustration really loaded.
void GetCardAnimationDirecting::DirectingPart::SetUI() {
    ClearUnitControllerList();
    DeactiveInGameCardList();
    grantview::SetText(_title.get(), _cardTableData->nameText());
    const UnitSummonType kind = _cardTableData->unitSummonType();
    const bool isCardFace = kind == UnitSummonType::Spell || kind == UnitSummonType::Building;
    if (isCardFace) {
        if (InGameCard* card = GetInGameCardObject()) {
            card->SetDataForTableNo(0, _cardTableData->no(), 1, nullptr);
            card->SetCostActive(false);
        }
    } else {
        // A unit card the formation or the unit table does not cover shows no units.
        const size_t count = _currentUnitTableDataList.size();
        // The default iterator is never compared or dereferenced: covered tests the formation
        // pointer first. Three linked units, for example, need an entry under key 3 with at least
        // three positions and three non-null rows; otherwise no unit is shown at all, rather than
        // a partial group.
        auto formation = _formation ? _formation->find(static_cast<int>(count)) : Formation::const_iterator();
        const bool covered = count > 0 && _formation && formation != _formation->end() &&
                             formation->second.size() >= count &&
                             std::find(_currentUnitTableDataList.begin(), _currentUnitTableDataList.end(), nullptr) ==
                                 _currentUnitTableDataList.end();
        // A card with no linked units is not an error and passes silently; only units that cannot
        // be placed are logged.
        if (count > 0 && !covered)
            Debug::LogError("[DirectingPart] SetUI, units are not covered. tableNo= " +
                            std::to_string(_cardTableData->no()));
        for (size_t i = 0; covered && i < count; ++i) {
            const TableUnitData& unit = *_currentUnitTableDataList[i];
            KrovObjControllerBase* view = GetObjController(unit);
            if (!view) continue;
            view->gameObject().SetLocalPosition(formation->second[i]);
            const float size = unit.resourceSizeControl();
            view->gameObject().SetLocalScale({size, size, size});
            _objControllerList.emplace_back(view);
        }
        SetCurrentUnitToAttack();
    }
    grantview::Show(_cardParent.get(), isCardFace);

    bool isIllustrated = false;
    // Naming an illustration is not enough: isIllustrated turns true only after the texture has
    // loaded, so a failed load keeps the placement used without a picture.
    if (!_illustrationTextures.empty() && KROVUtil::HasStringValue(_cardTableData->illustrationResourceName())) {
        auto texture = ResourceLoader::LoadResource<engine::Texture>(
            _cardTableData->thumbnailResourceRoute() + _cardTableData->illustrationResourceName(), true);
        if (texture) {
            for (auto& target : _illustrationTextures)
                if (engine::UITexture* t = target.get()) t->mainTexture = texture;
            isIllustrated = true;
        }
    }
    SetUnitParentTransWithTableData(isIllustrated);
}

void GetCardAnimationDirecting::DirectingPart::SetCurrentUnitToAttack() {
    if (!_objControllerList.empty() && _attackMotionPlayDelegate)
        _attackMotionPlayDelegate(_objControllerList, _currentUnitTableDataList);
}

// Creates the unit's prefab below the directing parent and returns its view, or null when the
// prefab, the view or its directing controller is absent. SetUp runs before the directing
// controller is asked for.
KrovObjControllerBase* GetCardAnimationDirecting::DirectingPart::GetObjController(const TableUnitData& unitTableData) {
    const std::string& resourceName = unitTableData.resourceName();
    engine::GameObject* object =
        ResourceLoader::CreatePrefab("ingameunit/" + resourceName, _unitDirectingParent.get(), true);
    if (!object) return nullptr;
    auto* view = object->GetComponentInChildren<KrovObjControllerBase>(true);
    if (view) view->SetUp();
    DirectingController* directing = view ? view->directingController() : nullptr;
    if (!directing) {
        // Only listed views are destroyed with the card: an unlisted object would stay for good.
        Debug::LogError(std::string("[DirectingPart] GetObjController, ") +
                        (view ? "no DirectingController" : "no unit view") + ". resource= " + resourceName);
        engine::Engine::Current().Destroy(object);
        return nullptr;
    }
    directing->SetLayerAllRenderer(engine::Engine::Current().layers().NameToLayer("InGameUnit"));
    return view;
}

// Reuses the first listed card that is inactive and creates one only when there is none. SetUI
// hides all listed cards beforehand, so a second spell or building normally gets the object made
// for the first.
InGameCard* GetCardAnimationDirecting::DirectingPart::GetInGameCardObject() {
    for (auto& card : _inGameCardList)
        if (InGameCard* c = card.get(); c && !c->gameObject().activeSelf()) {
            c->gameObject().SetActive(true);
            return c;
        }
    engine::GameObject* object =
        ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), _cardParent.get(), false);
    InGameCard* card = object ? object->GetComponentInChildren<InGameCard>(true) : nullptr;
    if (!card) return nullptr;
    _inGameCardList.emplace_back(card);
    card->gameObject().SetActive(true);
    return card;
}

// Offsets add up and scales multiply, in the order kind, flight, illustration. A flying Guardian
// with an illustration ends at x = (135 - 330) * 360 = -70200, y = -100 * 360 = -36000 and scale
// 0.65 * 0.8 * 0.9 = 0.468. A grounded Camp with one gets the same x, y = -32400 and scale 0.52.
void GetCardAnimationDirecting::DirectingPart::SetUnitParentTransWithTableData(bool isShowIllustration) {
    engine::Vec3 offset{};
    float scale = 1;
    switch (_cardTableData ? _cardTableData->unitSummonType() : UnitSummonType::NONE) {
        case UnitSummonType::Camp:
            scale = 0.52f;
            offset = {135 * kUnitUnit, 0, 0};
            break;
        case UnitSummonType::Guardian:
            scale = 0.65f;
            offset = {135 * kUnitUnit, 0, 0};
            break;
        default: break;
    }
    // Only the first linked unit decides about flight, so a mixed group is placed as a whole by
    // its front entry.
    const TableUnitData* firstUnit = _currentUnitTableDataList.empty() ? nullptr : _currentUnitTableDataList.front();
    const bool isFlying = firstUnit && firstUnit->flyingType() == FlyingType::Flying;
    if (isFlying) {
        offset = offset + engine::Vec3{0, -100 * kUnitUnit, 0};
        scale *= 0.8f;
    }
    if (isShowIllustration) {
        // With an illustration, a flying unit shrinks further while a grounded one moves down
        // instead; both then shift left by the same amount.
        if (isFlying)
            scale *= 0.9f;
        else
            offset = offset + engine::Vec3{0, -90 * kUnitUnit, 0};
        offset = offset + engine::Vec3{-330 * kUnitUnit, 0, 0};
    }
    SetUnitParentTrans(offset, scale);
}

// Applies offset and scale relative to the captured origin, so calling it twice with the same
// arguments gives the same pose.
void GetCardAnimationDirecting::DirectingPart::SetUnitParentTrans(engine::Vec3 additionalPos, float scale) {
    engine::GameObject* unitParent = _unitParent.get();
    if (!unitParent) return;
    unitParent->SetLocalPosition(_unitParentOriginPosition + additionalPos);
    unitParent->SetLocalScale(_unitParentOriginScale * scale);
}

// Runs its body once; SetData calls it each time, so callers need not. The formation map is a
// member declared before the two layouts and is therefore destroyed after them, which keeps their
// pointer to it valid.
void GetCardAnimationDirecting::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _formation = LobbyFormationPositions();
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // The delegate holds a Ref instead of a bare this, and does nothing once the component is
    // gone.
    auto attack = [self = engine::Ref<GetCardAnimationDirecting>(this)](const auto& views, const auto& rows) {
        if (self) self->SetCurrentUnitToAttack(views, rows);
    };
    _normalDirectingPart = std::make_unique<DirectingPart>(
        PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNormalDirectingParent)), &_formation, attack);
    _illustrationDirectingPart = std::make_unique<DirectingPart>(
        PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kIllustrationDirectingParent)), &_formation, attack);
    if (auto* button = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kBackgroundButton)))
        button->onClick.Add([self = engine::Ref<GetCardAnimationDirecting>(this)] {
            if (self) self->BackgroundButtonClick();
        });
}

// An unknown card number returns before the camera, the click action or the shown card changes, so
// the earlier presentation stays as it was.
void GetCardAnimationDirecting::SetData(int cardTableNo, std::function<void()> clickAction) {
    Initialize();
    const TableCardData* card = TableCard::GetData(cardTableNo);
    if (!card) {
        Debug::Log("[GetCardAnimationDirecting] SetData, cardTableData is null. tableNo= " +
                   std::to_string(cardTableNo));
        return;
    }
    _cardTableData = card;
    grantview::SetEventCamera(true);
    _backgroundClickAction = std::move(clickAction);
    SetUI();
}

// Both layouts are hidden first, since consecutive cards may use different ones and the earlier
// layout would otherwise stay visible.
void GetCardAnimationDirecting::SetUI() {
    _normalDirectingPart->SetActive(false);
    _illustrationDirectingPart->SetActive(false);
    DirectingPart& part = KROVUtil::HasStringValue(_cardTableData->illustrationResourceName())
                              ? *_illustrationDirectingPart
                              : *_normalDirectingPart;
    part.SetActive(true);
    part.SetData(_cardTableData);
}

// The caller's action comes last because it may close or hide this screen. It is kept after the
// call, until the next SetData replaces it.
void GetCardAnimationDirecting::BackgroundButtonClick() {
    grantview::SetEventCamera(false);
    if (_normalDirectingPart) _normalDirectingPart->ClearUnitControllerList();
    if (_illustrationDirectingPart) _illustrationDirectingPart->ClearUnitControllerList();
    if (_backgroundClickAction) _backgroundClickAction();
}

// Starts the attack of all views at once, each with its own timer back to idle.
void GetCardAnimationDirecting::SetCurrentUnitToAttack(const std::vector<engine::Ref<KrovObjControllerBase>>& views,
                                                       const std::vector<const TableUnitData*>& unitRows) {
    if (views.empty()) return;
    // Drops idle timers left from the previous card before new ones are started.
    StopAllRoutines();
    for (size_t i = 0; i < views.size(); ++i) {
        KrovObjControllerBase* view = views[i].get();
        if (!view) continue;
        // The first row's sound serves every view, and it is played once per view; the card's own
        // start sound is used when there is no first row.
        const std::string sound = !unitRows.empty() && unitRows.front() ? unitRows.front()->attackUnitSound()
                                                                        : _cardTableData->startUnitSound();
        ResourceLoader::PlayEffectSoundFullPath(sound, true, 1, 0, 0, 1);
        float wait = 0;
        // Views with the lobby attack animation play it and wait for its length, which is read
        // only after the animation has started. The others enter the Attack state and take their
        // wait from the table rows.
        if (view->HasAnimationHash(QVConst::LOBBY_ATTACK_ANIMATION_HASH, 0)) {
            view->PlayAnimationWithName(nullptr, std::string(QVConst::LOBBY_ATTACK_ANIMATION_NAME), 0, 0);
            wait = view->GetCurrentAnimationPlayTime();
        } else {
            view->OnAnimation(UnitState::Attack);
            wait = i < unitRows.size() && unitRows[i] ? unitRows[i]->attackSpeed() : 0;
        }
        StartRoutine(TurnIdleAfter(engine::Ref<KrovObjControllerBase>(view), wait));
    }
}

// The Ref is taken by value so that it lives in the coroutine across the wait. The view may be
// destroyed meanwhile by a click or a new card, hence the check after resuming.
engine::Routine GetCardAnimationDirecting::TurnIdleAfter(engine::Ref<KrovObjControllerBase> view, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (KrovObjControllerBase* v = view.get()) v->OnAnimation(UnitState::Idle);
}

}  // namespace krov
