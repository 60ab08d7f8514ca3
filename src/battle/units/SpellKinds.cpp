#include "battle/units/SpellKinds.h"

#include "battle/objects/InGameObjDataBase.h"
#include "framework/QVConst.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void InGameSpellDregmothData::Build(const FieldUnitList& fieldUnitList, uint64_t objSeqNo, const UnitSpawnData& data,
                                    int summonUnitIdx, int tileSize, int offsetPosX) {
    InGameRangeSpellData::Build(fieldUnitList, objSeqNo, data, summonUnitIdx, tileSize, offsetPosX);
    _otherRangeCheckList.clear();
    const auto type = static_cast<UnitStatusEffectType>(static_cast<int>(PropertyValue(0)));
    const float tiles = static_cast<float>(static_cast<int>(PropertyValue(1)));
    _otherRangeCheckList[type] =
        static_cast<int>(_adjustingValue + (tiles + QVConst::SPELL_STRIKE_RANGE_ADD_VALUE) * 0.5f * static_cast<float>(tileSize));
}

bool InGameSpellDregmothData::Covers(const InGameObjDataBase& target, int halfWidth) const {
    const int left = _curPositionX - halfWidth, right = _curPositionX + halfWidth;
    const auto inside = [&](int x) { return left <= x && x <= right; };
    return inside(target.curPositionX() - target.hitRange()) || inside(target.curPositionX() + target.hitRange());
}

// The spell model's test without the side: the blast hits the caster's own objects too.
bool InGameSpellDregmothData::IsAttackableTargetCheck(const InGameSummonDataBase& attacker,
                                                      InGameObjDataBase& target) const {
    if (ToInt(target.state()) > ToInt(UnitState::SpecialState) || target.state() == UnitState::PreSummoning ||
        target.GetAfterHP() <= 0)
        return false;
    if (!PassesLayerAndKind(attacker, target) || !Covers(target, _strikeRange)) return false;
    if (target.summonType() == UnitSummonType::Building)
        return target.curLine() == _curLine || ToInt(target.curLine()) == ToInt(_curLine) - 1;
    return target.curLine() == _curLine;
}

void InGameSpellDregmothData::PullTheAttackTrigger(int64_t playTimeTicks, int64_t offsetTimeTicks,
                                                   bool isLastTrigger) {
    for (InGameObjDataBase* target : CollectTargets()) {
        std::vector<StatusEffectPack> packs;
        for (const StatusEffectPack& pack : MakeStatusPacks(*target)) {
            const auto narrower = _otherRangeCheckList.find(pack.statusEffectType());
            if (narrower == _otherRangeCheckList.end() || Covers(*target, narrower->second)) packs.push_back(pack);
        }
        const int damage = _attackDamageDelegate(target->summonType(), false, isLastTrigger, 1.0f);
        // With the shield gone the damage lands at once, on the hit points.
        target->ShieldBreak();
        target->UpdateHp(playTimeTicks, offsetTimeTicks, damage, _userNo, _objSeqNo, _unitNo, 0, packs);
    }
}

}  // namespace krov
