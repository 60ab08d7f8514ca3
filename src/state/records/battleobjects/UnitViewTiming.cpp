#include "state/records/battleobjects/UnitViewTiming.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/JsonDepth.h"
#include "engine/NumberRead.h"
#include "engine/PlainJson.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"

namespace krov {

namespace {

using nlohmann::json;

// A time that no float holds reads as a malformed file.
float Time(const json& value) {
    float time = 0;
    if (engine::FitNumber(value.get<double>(), time) != engine::NumberFault::None)
        throw json::other_error::create(501, "a time out of range: " + value.dump(), &value);
    return time;
}

float NumberOr0(const json& object, const char* name) { return Time(object.value(name, json(0.0))); }

TriggerTimeList ReadTimes(const json& object, const char* name) {
    auto times = std::make_shared<std::vector<float>>();
    if (object.contains(name))
        for (const json& time : object.at(name)) times->push_back(Time(time));
    return times;
}

UnitViewTiming::AnimationPack ReadPack(const json& pack) {
    UnitViewTiming::AnimationPack result;
    result.animationPlayTime = NumberOr0(pack, "animationPlayTime");
    result.attackTriggerTime = NumberOr0(pack, "attackTriggerTime");
    result.damageTriggerTime = NumberOr0(pack, "damageTriggerTime");
    result.multiAttackTriggerTimeList = ReadTimes(pack, "multiAttackTriggerTimeList");
    if (pack.contains("bulletOriginObjectList"))
        for (const json& bullet : pack.at("bulletOriginObjectList"))
            result.bulletOriginObjectList.push_back({static_cast<BulletMoveType>(bullet.value("bulletMoveType", 0))});
    return result;
}

}  // namespace

std::optional<UnitViewTiming> UnitViewTimingReader::Read(int unitTableNo) {
    const std::string path = "unittiming/" + std::to_string(unitTableNo);
    const auto asset = ResourceLoader::LoadResource<engine::TextAsset>(path, false);
    if (!asset) {
        Debug::LogError("[UnitViewTimingReader] Read, timing file is missing. path= " + path);
        return std::nullopt;
    }
    return Parse(asset->text(), path);
}

std::optional<UnitViewTiming> UnitViewTimingReader::Parse(const std::string& text, const std::string& source) {
    const auto fail = [&](const std::string& detail) -> std::optional<UnitViewTiming> {
        Debug::LogError("[UnitViewTimingReader] Parse, malformed timing file. path= " + source + ", " + detail);
        return std::nullopt;
    };
    try {
        // Timing files are plain JSON, read in one pass; the library's parser
        // reads any other text and names what is wrong with it.
        std::optional<json> plain = engine::ReadPlainJson(text);
        if (!plain && !engine::JsonDepthWithinLimit(text)) return fail("nested too deep");
        const json root = plain ? std::move(*plain) : json::parse(text);
        if (!root.is_object()) return fail("not an object");
        UnitViewTiming timing;
        if (root.contains("attackAnimationData") || root.contains("specialAnimationData")) {
            UnitViewTiming::HitPointObjectView view;
            view.attackAnimationData = ReadPack(root.value("attackAnimationData", json::object()));
            view.specialAnimationData = ReadPack(root.value("specialAnimationData", json::object()));
            view.fusionDestroyAnimationTime = NumberOr0(root, "fusionDestroyAnimationTime");
            timing.hitPointObject = view;
        }
        if (root.contains("awakePlayTime")) timing.camp = UnitViewTiming::CampView{NumberOr0(root, "awakePlayTime")};
        if (root.contains("rangeSpell")) {
            const json& spell = root.at("rangeSpell");
            timing.rangeSpell = UnitViewTiming::RangeSpellView{spell.value("attackTriggerTime", 0.0),
                                                               ReadTimes(spell, "attackMultiTriggerTimeList")};
        }
        return timing;
    } catch (const json::exception& error) {
        return fail(error.what());
    }
}

}  // namespace krov
