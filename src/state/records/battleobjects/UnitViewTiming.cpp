/*
 * Turns a unit's timing JSON into a UnitViewTiming. Read loads the text by table number and hands
 * it to Parse, which first tries TimingTextReader, a single forward pass that builds no tree. If
 * that pass declines the text, Parse builds a JSON tree and reads the same members through the
 * helper functions, whose exceptions it catches, logs and turns into an empty result. Both routes
 * must give equal values for the same text, so a member added to one has to be added to the other.
 */
#include "state/records/battleobjects/UnitViewTiming.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/JsonDepth.h"
#include "engine/NumberRead.h"
#include "engine/Resources.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"

namespace krov {

namespace {

using nlohmann::json;

// A time that no float holds reads as a malformed file.
float Time(const json& value) {
    // Throwing one of the JSON library's own exceptions lets the catch in Parse handle a bad range
    // just like a wrong type or a syntax error.
    float time = 0;
    if (engine::FitNumber(value.get<double>(), time) != engine::NumberFault::None)
        throw json::other_error::create(501, "a time out of range: " + value.dump(), &value);
    return time;
}

// A missing member counts as 0, while one that is present but not a number throws.
float NumberOr0(const json& object, const char* name) { return Time(object.value(name, json(0.0))); }

// The list is created even when the member is missing, so holders get an empty list and never a
// null pointer.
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

// Reads a timing file's own members straight from its text, for the files
// as they are written: names without escapes, each member once, numbers in
// JSON's grammar that the view's fields hold. None for any other text, which
// then goes through a JSON tree, where its values are read and its faults
// named.
class TimingTextReader {
public:
    // Keeps only pointers into the text, which must outlive the reader.
    explicit TimingTextReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    std::optional<UnitViewTiming> Read() {
        UnitViewTiming timing;
        // Held aside because this member may come before the packs or without them; it is stored
        // at the end only if a pack created the view, as on the tree route.
        float fusion = 0;
        // Whichever pack comes first creates the view, and the other one fills the same object.
        const auto view = [&timing]() -> UnitViewTiming::HitPointObjectView& {
            return timing.hitPointObject ? *timing.hitPointObject : timing.hitPointObject.emplace();
        };
        const bool read = Object({"attackAnimationData", "specialAnimationData", "fusionDestroyAnimationTime",
                                  "awakePlayTime", "rangeSpell"},
                                 [&](int member) {
                                     // The cases are positions in the name list above, so both
                                     // must keep the same order.
                                     switch (member) {
                                         case 0: return Pack(view().attackAnimationData);
                                         case 1: return Pack(view().specialAnimationData);
                                         case 2: return Time(fusion);
                                         case 3: return Time(timing.camp.emplace().awakePlayTime);
                                         default: return Spell(timing.rangeSpell.emplace());
                                     }
                                 });
        SkipSpace();
        // Text left over after the closing brace also declines the file.
        if (!read || _at != _end) return std::nullopt;
        if (timing.hitPointObject) timing.hitPointObject->fusionDestroyAnimationTime = fusion;
        return timing;
    }

private:
    struct Number {
        double value = 0;
        bool whole = false;  // written without a fraction or an exponent
    };

    bool Pack(UnitViewTiming::AnimationPack& pack) {
        return Object({"animationPlayTime", "attackTriggerTime", "damageTriggerTime", "multiAttackTriggerTimeList",
                       "bulletOriginObjectList"},
                      [&](int member) {
                          switch (member) {
                              case 0: return Time(pack.animationPlayTime);
                              case 1: return Time(pack.attackTriggerTime);
                              case 2: return Time(pack.damageTriggerTime);
                              // The dereference relies on AnimationPack's initializer, which
                              // allocates the list.
                              case 3: return Times(*pack.multiAttackTriggerTimeList);
                              default: return Array([&] { return Bullet(pack.bulletOriginObjectList.emplace_back()); });
                          }
                      });
    }

    bool Spell(UnitViewTiming::RangeSpellView& spell) {
        return Object({"attackTriggerTime", "attackMultiTriggerTimeList"}, [&](int member) {
            if (member == 1) return Times(*spell.attackMultiTriggerTimeList);
            Number number;
            if (!ReadNumber(number)) return false;
            // Kept as a double with no float range test, matching the field and the tree route.
            spell.attackTriggerTime = number.value;
            return true;
        });
    }

    bool Bullet(UnitViewTiming::BulletPack& bullet) {
        return Object({"bulletMoveType"}, [&](int) {
            Number number;
            // The range is tested before the cast, since converting a double outside int's range
            // is undefined. A value written as 1.0 is not whole and is left to the tree.
            if (!ReadNumber(number) || !number.whole || number.value < INT_MIN || number.value > INT_MAX) return false;
            bullet.bulletMoveType = static_cast<BulletMoveType>(static_cast<int>(number.value));
            return true;
        });
    }

    bool Times(std::vector<float>& times) {
        return Array([&] { return Time(times.emplace_back()); });
    }

    bool Time(float& time) {
        Number number;
        return ReadNumber(number) && engine::FitNumber(number.value, time) == engine::NumberFault::None;
    }

    // An object of the given members, each at most once; `member` reads the value of the one at its index.
    template <class ReadMember>
    bool Object(std::initializer_list<std::string_view> names, ReadMember member) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        // One bit per name index, so a name list may hold at most 32 entries.
        uint32_t seen = 0;
        do {
            std::string_view name;
            if (!Name(name) || !Take(':')) return false;
            int index = 0;
            for (std::string_view known : names) {
                if (known == name) break;
                ++index;
            }
            // An unknown name leaves index equal to the list size. A repeated one finds its bit
            // set: a second "awakePlayTime" has index 3 and meets bit 8.
            if (index == static_cast<int>(names.size()) || (seen & (1u << index))) return false;
            seen |= 1u << index;
            if (!member(index)) return false;
        } while (Take(','));
        // A trailing comma fails earlier, because the loop then demands another name.
        return Take('}');
    }

    template <class ReadElement>
    bool Array(ReadElement element) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        do {
            if (!element()) return false;
        } while (Take(','));
        return Take(']');
    }

    bool Name(std::string_view& name) {
        if (!Take('"')) return false;
        const char* start = _at;
        while (_at != _end && *_at != '"') {
            // Names are compared as raw slices of the text, so an escaped one could not be
            // matched.
            if (*_at == '\\') return false;
            ++_at;
        }
        if (_at == _end) return false;
        name = std::string_view(start, static_cast<size_t>(_at - start));
        ++_at;
        return true;
    }

    // JSON's grammar; a whole number of up to 15 digits, which a double holds
    // exactly, reads as the integer it is (so "-0" is 0).
    bool ReadNumber(Number& number) {
        SkipSpace();
        const char* start = _at;
        if (_at != _end && *_at == '-') ++_at;
        const char* digits = _at;
        if (_at == _end || !IsDigit(*_at)) return false;
        // A leading 0 ends the whole part. For "012" the number read is 0, and the caller then
        // fails on the "12" where it expects a comma or a bracket.
        if (*_at++ != '0')
            while (_at != _end && IsDigit(*_at)) ++_at;
        const size_t wholeDigits = static_cast<size_t>(_at - digits);
        number.whole = true;
        if (_at != _end && *_at == '.') {
            number.whole = false;
            if (++_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            number.whole = false;
            if (++_at != _end && (*_at == '+' || *_at == '-')) ++_at;
            if (_at == _end || !IsDigit(*_at)) return false;
            while (_at != _end && IsDigit(*_at)) ++_at;
        }
        if (number.whole) {
            long long whole = 0;
            // Longer whole numbers are declined here and read by the tree instead.
            if (wholeDigits > 15 || std::from_chars(start, _at, whole).ptr != _at) return false;
            number.value = static_cast<double>(whole);
            return true;
        }
        // An exponent too large for a double, as in 1e999, sets the error and declines the text.
        const auto [end, error] = std::from_chars(start, _at, number.value);
        return error == std::errc() && end == _at;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Take(char c) {
        SkipSpace();
        if (_at == _end || *_at != c) return false;
        ++_at;
        return true;
    }

    void SkipSpace() {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
    }

    const char* _at;
    const char* _end;
};

}  // namespace

std::optional<UnitViewTiming> UnitViewTimingReader::Read(int unitTableNo) {
    const std::string path = "unittiming/" + std::to_string(unitTableNo);
    const auto asset = ResourceLoader::LoadResource<engine::TextAsset>(path, false);
    // A missing file is logged here and a malformed one in Parse; the caller gets an empty result
    // for both.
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
    // Declining is not an error and logs nothing. For example, {"x": 1, "awakePlayTime": 2} is
    // declined for its unknown name, yet the tree route reads it and yields a camp time of 2.
    if (std::optional<UnitViewTiming> timing = TimingTextReader(text).Read()) return timing;
    try {
        // Has to run before json::parse, so that text nested too deep never becomes a tree.
        if (!engine::JsonDepthWithinLimit(text)) return fail("nested too deep");
        const json root = json::parse(text);
        if (!root.is_object()) return fail("not an object");
        UnitViewTiming timing;
        // One pack is enough to create the view; the absent one is read from an empty object and
        // gets zero times and empty lists.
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
        // Parse errors, wrong types and the range error thrown by Time all end here, and the
        // partly filled timing is dropped.
        return fail(error.what());
    }
}

}  // namespace krov
