#pragma once

// The root of every model object on the battle field. Models hold the
// battle rules and never draw: views bind the delegates and read the
// properties. Objects refer to each other only by sequence number, through
// the manager's field list, which every object shares.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/objects/FieldUnitList.h"
#include "framework/enums/UnitState.h"
#include "state/records/battleobjects/StatusEffect.h"
#include "state/records/battleobjects/UnitControllerData.h"
#include "wire/protocol/BattleRecords.h"

namespace krov {

enum class CardDifferentiateType : int;
enum class LineType : int;
enum class UnitStatusEffectType : int;
enum class UnitSummonType : int;

class InGameObjDataBase;
class InGameSummonDataBase;
class TableCardData;
class TableUnitData;
class TableUnitStatusEffectAddData;
class UnitSpawnData;
class UnitStatData;


#define KROV_ENUM_UnitDirection(X) X(Right, 0) X(Left, 1)
KROV_DECLARE_ENUM(UnitDirection)

// What an object does on entering each state, by state: member functions,
// so that a copy of the table serves the copy of its object unchanged.
template <class Object>
class StateActionTable {
public:
    using Action = void (Object::*)();
    template <class Kind>
    void Set(UnitState state, void (Kind::*action)()) {
        _actions[static_cast<size_t>(state)] = static_cast<Action>(action);
    }
    void Run(UnitState state, Object& object) const {
        const auto index = static_cast<size_t>(state);
        if (index < _actions.size() && _actions[index]) (object.*_actions[index])();
    }

private:
    std::array<Action, static_cast<size_t>(UnitState::Remove) + 1> _actions{};
};

// A delegate a view binds. A look-ahead copy of the object has no view, so
// the copy of the delegate starts empty: nothing of the view is copied.
template <class Signature>
class ViewDelegate : public std::function<Signature> {
public:
    ViewDelegate() = default;
    ViewDelegate(const ViewDelegate&) noexcept : std::function<Signature>() {}
    // A kept copy takes another object's values: it still has no view.
    ViewDelegate& operator=(const ViewDelegate&) noexcept {
        std::function<Signature>::operator=(nullptr);
        return *this;
    }
    ViewDelegate& operator=(std::function<Signature> bound) {
        std::function<Signature>::operator=(std::move(bound));
        return *this;
    }
};

// A function bound to a member of its own object. A look-ahead copy points
// it at itself again with one store, where a std::function would be copied
// and then rebuilt.
template <class Owner, class Signature>
class SelfBound;
template <class Owner, class R, class... Args>
class SelfBound<Owner, R(Args...)> {
public:
    template <class Kind>
    void Bind(Kind* self, R (Kind::*member)(Args...)) {
        _self = self;
        _member = static_cast<R (Owner::*)(Args...)>(member);
    }
    explicit operator bool() const { return _self && _member; }
    R operator()(Args... args) const { return (_self->*_member)(args...); }

private:
    Owner* _self = nullptr;
    R (Owner::*_member)(Args...) = nullptr;
};

class InGameSummonDataBase {
public:
    using Object = std::shared_ptr<InGameSummonDataBase>;
    using Action = std::function<void()>;
    using StateActions = StateActionTable<InGameSummonDataBase>;
    using ChangeStateAction = std::function<void(UnitState)>;
    using SpecialAction = std::function<void(bool isPlayAni)>;
    using AttackDamageAction =
        SelfBound<InGameSummonDataBase, int(UnitSummonType targetSummonType, bool isSpecialAttack,
                                            bool isLastTrigger, float damageIncreaseRate)>;
    using UnitSpawnDelegate = std::function<void(const UnitSpawnData& spawnData)>;

    // An object of kind T made from entry `summonUnitIdx` of a spawn:
    // `tileSize` is the tile length in positions, `offsetPosX` the formation
    // offset; kindArgs go to T's own constructor. T's own values follow
    // those of its bases.
    template <class T, class... KindArgs>
    static std::shared_ptr<T> Create(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                     int summonUnitIdx, int tileSize, int offsetPosX, KindArgs&&... kindArgs) {
        auto object = std::make_shared<T>(std::forward<KindArgs>(kindArgs)...);
        InGameSummonDataBase& base = *object;
        base.Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
        return object;
    }

    virtual ~InGameSummonDataBase() = default;

    // This object as one with hit points that fights, or null: the kind is
    // known without a search of the type hierarchy.
    virtual InGameObjDataBase* AsObjData() { return nullptr; }
    virtual const InGameObjDataBase* AsObjData() const { return nullptr; }

    // A look-ahead copy: every value and deep copies of its own lists, the
    // shared rows and timing records, no view delegate, its own state
    // functions and bindings. It still belongs to the source's field and
    // spawn queue until moved with ChangedFieldAndDelegate. `kept`, an
    // earlier copy nothing else holds, is overwritten when it is of the same
    // kind, so that its storage serves again.
    Object Clone(Object kept = nullptr) const;
    // A copy of this object as its concrete class, in `kept` when that is of
    // the same class (each kind gives it).
    virtual Object CloneData(Object kept) const = 0;
    // The per-step update; answers the state the object ends in.
    virtual UnitState UpdateState(int64_t deltaTimeTicks, int64_t playTimeTicks) = 0;

    // The only way the bases change the state: the entry function of the new
    // state runs (it may change the state again), then the view hears of it.
    void ChangeState(UnitState state);
    // The tile under the current position: a right-facing object stands on
    // X / T, a left-facing one on X / T rounded up. Asked at every walking step: inline.
    int ConvertTileNoFromPositionX() const {
        const int tileSize = _stageTileSize;
        if (tileSize <= 0) return -1;
        const int tile = _curPositionX / tileSize;
        if (_curDirection == UnitDirection::Right) return tile;
        // Past zero the quotient and remainder of that one division round it up.
        if (_curPositionX > 0) return _curPositionX % tileSize == 0 ? tile : tile + 1;
        const int raised = _curPositionX % tileSize == 0 ? tileSize - 1 : tileSize;
        return (_curPositionX + raised) / tileSize;
    }
    void SetPositionX(int posX) { PlaceAt(_curLine, posX); }
    // None when no object has that number.
    std::shared_ptr<InGameSummonDataBase> GetUnit(uint64_t unitSeq) const;

    uint64_t userNo() const { return _userNo; }
    uint64_t unitNo() const { return _unitNo; }
    uint64_t objSeqNo() const { return _objSeqNo; }
    int curPositionX() const { return _curPositionX; }
    int prevPositionX() const { return _prevPositionX; }
    float curResourcePositionX() const { return static_cast<float>(_curPositionX) * 0.001f; }
    int curTileNo() const { return _curTileNo; }
    LineType curLine() const { return _curLine; }
    UnitDirection curDirection() const { return _curDirection; }
    UnitDirection originDirection() const { return _originDirection; }
    Protocol::TeamDirection teamDirection() const { return _teamDirection; }
    Protocol::TeamDirection originTeamDirection() const { return _originTeamDirection; }
    int stageTileSize() const { return _stageTileSize; }
    int strikeRange() const { return _strikeRange; }
    UnitSummonType summonType() const { return _summonType; }
    CardDifferentiateType cardDifferentiateType() const { return _cardDifferentiateType; }
    float returnMana() const { return _returnMana; }
    const std::string& summonSoundName() const { return _summonSoundName; }
    float summonSoundDelayTime() const { return _summonSoundDelayTime; }
    int statusDamage() const { return _statusDamage; }
    UnitState state() const { return _curState; }
    int cardLevel() const { return _cardLevel; }
    int64_t creationTimeTicks() const { return _creationTimeTicks; }
    int64_t spawnTimeTicks() const { return _spawnTimeTicks; }
    bool isClone() const { return _isClone; }
    // Whether its kind may put new objects on the field (it was made with a spawn delegate).
    bool maySpawn() const { return _maySpawn; }
    void SetMaySpawn() { _maySpawn = true; }
    // On the local player's side.
    bool isAlly() const;
    const TableCardData* tableCardData() const { return _tableCardData.get(); }
    const TableUnitData* tableUnitData() const { return _tableUnitData.get(); }
    const UnitStatData* unitStatData() const { return _unitStatData.get(); }
    const TableUnitStatusEffectAddData* statusEffectDataList() const { return _statusEffectDataList.get(); }
    const TriggerTimeList& multiAttackTriggerTimeList() const { return _multiAttackTriggerTimeList; }
    const TriggerTimeList& multiSpecialAttackTriggerTimeList() const { return _multiSpecialAttackTriggerTimeList; }
    const AttackDamageAction& attackDamageDelegate() const { return _attackDamageDelegate; }
    int64_t summonCoolTimeTicks() const { return _summonCoolTimeTicks; }
    // Whether this attacker may put `statusEffect` on the target now
    // (the target's immunities, the attacker's own re-apply cool time).
    bool IsStatusEffectPossible(const InGameSummonDataBase& target, UnitStatusEffectType statusEffect) const;
    // The effects `set` puts on `target` with a hit of this attacker, seen at
    // `attackerPositionX`: for each base row of the set, the type at the same
    // place and the row of this attacker's card level, where the target may
    // receive it. A base row without its type fails as the set's list does.
    // `applied` gains the places given.
    std::vector<StatusEffectPack> StatusEffectPacksFor(const TableUnitStatusEffectAddData& set,
                                                       const InGameSummonDataBase& target, int attackerPositionX,
                                                       std::vector<size_t>* applied = nullptr) const;
    // After a hit, each applied place of `set` starts this attacker's cool
    // time for its type when the place's base row has one.
    void StartStatusEffectCoolTimes(const TableUnitStatusEffectAddData& set, int64_t playTimeTicks,
                                    const std::vector<size_t>& applied);
    // A look-ahead copy moves to its own field and spawn queue.
    void ChangedFieldAndDelegate(const FieldUnitList& fieldUnitList, UnitSpawnDelegate unitSpawnDelegate);
    void setUnitSpawnDelegate(UnitSpawnDelegate d) { _unitSpawnDelegate = std::move(d); }

    // The view delegates below call into the view that bound them (one view
    // per model). A view that lets go of its model, back to its pool or
    // destroyed with its scene, releases them: the model never calls into a
    // view that is gone or that shows another model by then.
    void BindView(const void* view) { _boundView.view = view; }
    void ReleaseView(const void* view) {
        if (!view || _boundView.view != view) return;
        _boundView.view = nullptr;
        ClearViewDelegates();
    }
    void setIdleDelegate(Action a) { _idleDelegate = std::move(a); }
    void setAttackDelegate(Action a) { _attackDelegate = std::move(a); }
    void setPreSummoningDelegate(Action a) { _preSummoningDelegate = std::move(a); }
    void setSummoningDelegate(Action a) { _summoningDelegate = std::move(a); }
    void setMoveDelegate(Action a) { _moveDelegate = std::move(a); }
    void setDeadDelegate(Action a) { _dieDelegate = std::move(a); }
    void setRemoveDelegate(Action a) { _removeDelegate = std::move(a); }
    void setDamageDelegate(Action a) { _damageDelegate = std::move(a); }
    void setWarfDelegate(Action a) { _warfDelegate = std::move(a); }
    void setWarfFinishDelegate(Action a) { _warfFinishDelegate = std::move(a); }
    void setFusionDestroyDelegate(Action a) { _fusionDestroyDelegate = std::move(a); }
    void setSpecialIdleDelegate(Action a) { _specialIdleDelegate = std::move(a); }
    void setSpecialStateDelegate(Action a) { _specialStateDelegate = std::move(a); }
    void setSpecialAttackDelegate(SpecialAction a) { _specialAttackDelegate = std::move(a); }
    void setSpecialMoveDelegate(Action a) { _specialMoveDelegate = std::move(a); }
    void setChangeStateDelegate(ChangeStateAction a) { _changeStateDelegate = std::move(a); }
    // Told when the facing or the hit points that a view shows change, so
    // that a view may rest while they hold.
    void setShownChangeDelegate(Action a) { _shownChangeDelegate = std::move(a); }

    // The position as the play log writes it: in the right-hand player's
    // frame, so that the logs and traces of both clients compare line by line.
    int LoggedPositionX() const;

    // What AsObjData answers, as a plain read: field lookups ask it of every object they meet.
    bool fights() const { return _fights; }
    // On the field: summoned and not yet dead.
    bool isOnField() const { return ToInt(_curState) <= ToInt(UnitState::SpecialState); }
    // A state in which target searches may choose the object: on the field, not waiting to be summoned.
    static bool MayBeChosenIn(UnitState state) {
        return ToInt(state) <= ToInt(UnitState::SpecialState) && state != UnitState::PreSummoning;
    }

protected:
    InGameSummonDataBase() = default;
    explicit InGameSummonDataBase(bool fights) : _fights(fights) {}
    InGameSummonDataBase(const InGameSummonDataBase&) = default;
    // Only for CopyAs: a kept copy takes the values of another object of its kind.
    InGameSummonDataBase& operator=(const InGameSummonDataBase&) = default;

    // The copy of a kind T, for its CloneData: written over `kept` when that
    // is a T, else the copy and its count in one allocation.
    template <class T>
    static Object CopyAs(const T& source, Object kept) {
        const InGameSummonDataBase* keptObject = kept.get();
        if (keptObject && typeid(*keptObject) == typeid(T)) {
            static_cast<T&>(*kept) = source;
            return kept;
        }
        return std::make_shared<T>(source);
    }
    // After a copy: drops what binds the source (this-bound functions) and
    // binds the copy; kinds with bindings of their own extend it. The view
    // delegates are not copied at all.
    virtual void RebindAfterCopy();
    // The searches' kept answers are dropped (those of a kind that searches).
    virtual void ForgetKeptSearches() {}

    // Construction from a spawn record: identity, team, tables, stats and
    // timing, then the placement by spawn type; the state-function table and
    // the delegates are bound last. Kinds extend it after calling their base.
    virtual void Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                       int summonUnitIdx, int tileSize, int offsetPosX);
    void InitData(const FieldUnitList& fieldUnitData, const UnitSpawnData& unitSpawnData, uint64_t unitNo,
                  uint64_t userNo, uint64_t unitSeq, int unitTableNo, int statControlLinkNo,
                  UnitSummonType summonType, CardDifferentiateType cardDifferentiateType, float summonCoolTime,
                  float returnMana, const std::string& summonSoundName, float summonSoundDelayTime, int level,
                  LineType summonLine, int64_t spawnTimeTicks, float tileSize);
    // Fills the entry functions of the states the class reacts to.
    virtual void SetStateFunctionList() = 0;
    // The hit's damage: the attack stat (the building attack against camps
    // and guardians, or a fixed damage), split over the attack's triggers so
    // that the last takes the remainder. Bound to the attack-damage delegate.
    virtual int GetDamage(UnitSummonType targetSummonType, bool isSpecialAttack, bool isLastTrigger,
                          float damageIncreaseRate);
    virtual void SetDelegate();
    // Empties every delegate a view binds; kinds with view delegates of their own extend it.
    virtual void ClearViewDelegates();
    // A table time in ticks, by the battle's rounding.
    int64_t SecondsToTicks(float seconds) const;
    // The target passes the layer and kind filters of the attacker's table
    // row: asked of every candidate a search meets, so read from the filters
    // kept when the row was set.
    static bool PassesLayerAndKind(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target) {
        const TargetFilter& filter = attacker._targetFilter;
        if (filter.requiredLayer != 0 && (!target._targetFilter.hasRow || filter.requiredLayer != target._targetFilter.layer))
            return false;
        if (filter.anyKind) return true;
        // A listed kind beyond the bits can only be a target's kind beyond them.
        const auto kind = static_cast<unsigned>(target._summonType);
        if (kind < 32) return (filter.kinds >> kind) & 1u;
        return filter.unusualKinds && ListsKindOf(attacker, target);
    }
    // Whether this object's events go to the saved play log.
    bool WritesPlayLog() const;
    static void Fire(const Action& action) {
        if (action) action();
    }
    // Every change of the facing goes through here, so that the view hears of it.
    void SetFacing(UnitDirection direction) {
        if (direction == _curDirection) return;
        _curDirection = direction;
        Fire(_shownChangeDelegate);
    }
    // Called after every change of the hit points or the shield.
    void NoticeShownChange() const { Fire(_shownChangeDelegate); }
    // Every change of the line or the position goes through here, so that
    // the field's position index and the field motion follow.
    void PlaceAt(LineType line, int posX) {
        const LineType oldLine = _curLine;
        const int oldX = _curPositionX;
        _curLine = line;
        _curPositionX = posX;
        const int distance = std::abs(posX - oldX);
        _travelled += distance;
        FieldMotion::Travelled(static_cast<int>(_teamDirection), distance);
        if (oldLine != line) FieldMotion::Changed();
        if (_indexedBy.list && (oldLine != line || oldX != posX)) _indexedBy.list->Moved(*this, oldLine, oldX);
    }
    void PlaceAt(int posX) { PlaceAt(_curLine, posX); }
    // The list whose position index holds this object, or null.
    const FieldUnitList* indexedBy() const { return _indexedBy.list; }
    // How far this object has walked, all told.
    int64_t travelled() const { return _travelled; }

    // The members stand in the order of how often the step reads them, so
    // that the step of an object, the searches that meet it and the trace
    // touch few of its cache lines: what every step, search and trace reads
    // (the private ones below first of all), then what a walk or an attack
    // reads, then what state changes, spawns and the view read.
private:
    friend class FieldUnitList;
    // The list whose position index holds this object; a copy starts in none.
    struct IndexLink {
        IndexLink() = default;
        IndexLink(const IndexLink&) {}
        // A kept copy stays out of every index until its list claims it.
        IndexLink& operator=(const IndexLink&) { return *this; }
        const FieldUnitList* list = nullptr;
    };
    IndexLink _indexedBy;
    int64_t _travelled = 0;
    bool _fights = false;

protected:
    UnitState _curState = UnitState::PreSummoning;
    UnitSummonType _summonType{};
    Protocol::TeamDirection _teamDirection = Protocol::TeamDirection::NONE_TD;
    LineType _curLine{};
    int _curPositionX = 0;
    int64_t _spawnTimeTicks = 0;
    uint64_t _userNo = 0;
    uint64_t _objSeqNo = 0;
    std::map<UnitStatusEffectType, StatusEffectCoolTime> _statusEffectCoolTimeList;
    UnitDirection _curDirection = UnitDirection::Right;
    int _curTileNo = -1;
    int _stageTileSize = 0;
    int _prevPositionX = 0;
    // The manager's list; shared, not owned.
    const FieldUnitList* _fieldUnitList = nullptr;
    std::shared_ptr<const TableUnitData> _tableUnitData;
    // Read from _tableUnitData when it is set: the row's target filters and
    // this object's own layer, as PassesLayerAndKind compares them.
    struct TargetFilter {
        bool hasRow = false;
        int layer = 0;          // the row's flying type
        int requiredLayer = 0;  // the flying type a target must have; 0 for any
        bool anyKind = false;   // the row lists All
        uint32_t kinds = 0;     // bit k: the row lists summon type k
        bool unusualKinds = false;  // the row lists a kind beyond those bits
    };
    TargetFilter _targetFilter;
    void KeepTargetFilter();
    // The row's kind list walked whole, for kinds beyond the filter's bits.
    static bool ListsKindOf(const InGameSummonDataBase& attacker, const InGameSummonDataBase& target);
    float _adjustingValue = 0;
    int _strikeRange = 0;
    std::shared_ptr<const UnitStatData> _unitStatData;
    std::vector<uint64_t> _targetList;
    TriggerTimeList _multiAttackTriggerTimeList;
    std::vector<int64_t> _multiTriggerTickList;
    bool _isClone = false;
    bool _maySpawn = false;
    bool _isCloneSummonAble = true;
    int _cardLevel = 1;
    uint64_t _unitNo = 0;
    int64_t _creationTimeTicks = 0;
    UnitDirection _originDirection = UnitDirection::Right;
    Protocol::TeamDirection _originTeamDirection = Protocol::TeamDirection::NONE_TD;
    CardDifferentiateType _cardDifferentiateType{};
    float _returnMana = 0;
    int64_t _summonCoolTimeTicks = 0;
    int _statusDamage = -1;
    float _summonSoundDelayTime = 0;
    std::shared_ptr<const TableCardData> _tableCardData;
    std::shared_ptr<const TableUnitStatusEffectAddData> _statusEffectDataList;
    TriggerTimeList _multiSpecialAttackTriggerTimeList;
    AttackDamageAction _attackDamageDelegate;
    UnitSpawnDelegate _unitSpawnDelegate;
    std::string _summonSoundName;
    StateActions _stateFunctionList;
    using ViewAction = ViewDelegate<void()>;
    ViewAction _idleDelegate;
    ViewAction _attackDelegate;
    ViewAction _preSummoningDelegate;
    ViewAction _summoningDelegate;
    ViewAction _moveDelegate;
    ViewAction _dieDelegate;
    ViewAction _removeDelegate;
    ViewAction _damageDelegate;
    ViewAction _warfDelegate;
    ViewAction _warfFinishDelegate;
    ViewAction _fusionDestroyDelegate;
    ViewAction _specialIdleDelegate;
    ViewAction _specialStateDelegate;
    ViewDelegate<void(bool isPlayAni)> _specialAttackDelegate;
    ViewAction _specialMoveDelegate;
    ViewDelegate<void(UnitState)> _changeStateDelegate;
    ViewAction _shownChangeDelegate;

private:
    // The view that bound the view delegates; a copy, which has none of them, has no view.
    struct ViewLink {
        ViewLink() = default;
        ViewLink(const ViewLink&) {}
        ViewLink& operator=(const ViewLink&) {
            view = nullptr;
            return *this;
        }
        const void* view = nullptr;
    };
    ViewLink _boundView;
};

// The object as one that fights, or null (also for null); defined with InGameObjDataBase.
inline InGameObjDataBase* ObjDataOf(InGameSummonDataBase* object);
inline const InGameObjDataBase* ObjDataOf(const InGameSummonDataBase* object);

}  // namespace krov
