/*
 * Extracts attack and animation times from view layouts without building the views. Read turns a
 * table number into a resource name, ReadView loads that resource, and FromPrefab, which Parse
 * also uses, picks the first component with a known type and hands its fields to the matching
 * record function. Failures on the way are logged and end in an empty optional.
 */
#include "battle/objects/views/UnitViewTimingReader.h"

#include <memory>
#include <string_view>

#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Layout.h"
#include "engine/NumberRead.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

using RecordsOf = UnitViewTiming (*)(const engine::Fields&);

// The reader of the records of each object-view component type.
RecordsOf RecordsOfType(std::string_view type) {
    // The three hit point views share one layout of records. A new view type has to be named in
    // this function, or FromPrefab passes over its component.
    if (type == "KrovUnitController" || type == "KrovBuildingController" || type == "KrovGuardController")
        return &UnitViewTimingReader::HitPointObjectRecords;
    if (type == "KrovCampController") return &UnitViewTimingReader::CampRecords;
    if (type == "KrovRangeSpellController") return &UnitViewTimingReader::RangeSpellRecords;
    return nullptr;
}

// A configured time kept in double precision; a missing or unreadable one is 0.
double Seconds(const engine::Fields& fields, engine::FieldKey key) {
    double seconds = 0;
    // The fault is checked so that a failed read yields 0. Staying in double keeps 0.1 as the
    // nearest double, where a float would widen to about 0.100000001.
    return engine::ReadNumber(fields.Raw(key), seconds) == engine::NumberFault::None ? seconds : 0;
}

TriggerTimeList Times(const engine::Fields& fields, engine::FieldKey key) {
    return std::make_shared<std::vector<float>>(fields.GetFloats(key));
}

UnitViewTiming::AnimationPack Pack(const engine::Fields& view, engine::FieldKey key) {
    UnitViewTiming::AnimationPack record;
    const auto pack = view.Child(key);
    // A view without this animation block returns the record with its own defaults, without a list
    // made by Times.
    if (!pack) return record;
    record.animationPlayTime = pack->GetFloat("animationPlayTime");
    record.attackTriggerTime = pack->GetFloat("attackTriggerTime");
    record.damageTriggerTime = pack->GetFloat("damageTriggerTime");
    record.multiAttackTriggerTimeList = Times(*pack, "multiAttackTriggerTimeList");
    // One entry is added per bullet, in layout order. A bullet without a type takes the default of
    // the view's own BulletPack, so both agree.
    for (const engine::Fields& bullet : pack->Children("bulletOriginObjectList"))
        record.bulletOriginObjectList.push_back({static_cast<BulletMoveType>(
            bullet.GetInt("bulletMoveType", static_cast<int>(KrovObjControllerBase::BulletPack{}.bulletMoveType)))});
    return record;
}

std::optional<UnitViewTiming> FromPrefab(const engine::Prefab& prefab, const std::string& source) {
    // Checked before the JSON is touched, so that a malformed resource is logged with its parse
    // error.
    if (!prefab.valid()) {
        Debug::LogError("[UnitViewTimingReader] Read, malformed view resource. path= " + source + ", " +
                        prefab.error());
        return std::nullopt;
    }
    // The first component with a reader wins; later ones are not looked at.
    for (const engine::Fields& component : engine::Fields(prefab.json(), nullptr).Children("components"))
        if (const RecordsOf records = RecordsOfType(component.GetText("type"))) return records(component);
    Debug::LogError("[UnitViewTimingReader] Read, the view resource has no object view. path= " + source);
    return std::nullopt;
}

}  // namespace

UnitViewTiming UnitViewTimingReader::HitPointObjectRecords(const engine::Fields& view) {
    UnitViewTiming timing;
    timing.hitPointObject = UnitViewTiming::HitPointObjectView{
        Pack(view, "attackAnimationData"), Pack(view, "specialAnimationData"),
        view.GetFloat("fusionDestroyAnimationTime")};
    return timing;
}

UnitViewTiming UnitViewTimingReader::CampRecords(const engine::Fields& view) {
    // A camp is a hit point object too, so its result has both parts filled.
    UnitViewTiming timing = HitPointObjectRecords(view);
    timing.camp = UnitViewTiming::CampView{view.GetFloat("awakePlayTime")};
    return timing;
}

UnitViewTiming UnitViewTimingReader::RangeSpellRecords(const engine::Fields& view) {
    UnitViewTiming timing;
    // Only the spell part is filled, so code using the result has to check which part is present.
    timing.rangeSpell =
        UnitViewTiming::RangeSpellView{Seconds(view, "attackTriggerTime"), Times(view, "attackMultiTriggerTimeList")};
    return timing;
}

std::optional<UnitViewTiming> UnitViewTimingReader::Read(int unitTableNo) {
    if (const TableUnitData* unit = TableUnit::GetData(unitTableNo)) return ReadView(unit->resourceName());
    Debug::LogError("[UnitViewTimingReader] Read, the unit row is missing. unitTableNo= " +
                    std::to_string(unitTableNo));
    return std::nullopt;
}

std::optional<UnitViewTiming> UnitViewTimingReader::ReadView(const std::string& resourceName) {
    // A resource name of "tower" gives the path "ingameunit/tower".
    const std::string path = "ingameunit/" + resourceName;
    const auto prefab = ResourceLoader::LoadResource<engine::Prefab>(path, false);
    if (!prefab) {
        Debug::LogError("[UnitViewTimingReader] Read, the view resource is missing. path= " + path);
        return std::nullopt;
    }
    return FromPrefab(*prefab, path);
}

std::optional<UnitViewTiming> UnitViewTimingReader::Parse(const std::string& viewText, const std::string& source) {
    // Wraps the text in a prefab so that it passes the same checks as a loaded resource.
    return FromPrefab(engine::Prefab(source, viewText), source);
}

}  // namespace krov
