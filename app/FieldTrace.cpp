#include "FieldTrace.h"

#include <array>
#include <cstdio>
#include <memory>

#include "battle/objects/InGameObjDataBase.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

namespace {
constexpr uint64_t kFnvPrime = 1'099'511'628'211ull;

// kFnvPrime to the powers 0 to 8: a run of zero bytes only multiplies, so
// the bytes above a value's highest non-zero one are mixed in one step.
constexpr std::array<uint64_t, 9> kFnvPrimePowers = [] {
    std::array<uint64_t, 9> powers{};
    powers[0] = 1;
    for (size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * kFnvPrime;
    return powers;
}();

// The hash after `count` bytes of the value, lowest first, one byte at a
// time: the highest non-zero byte's multiplication takes in the zero bytes
// above it.
uint64_t MixedByBytes(uint64_t hash, uint64_t value, size_t count) {
    for (size_t byte = 0; byte + 1 < count; ++byte) {
        if (value < 0x100) return (hash ^ value) * kFnvPrimePowers[count - byte];
        hash = (hash ^ (value & 0xFF)) * kFnvPrime;
        value >>= 8;
    }
    return (hash ^ value) * kFnvPrime;
}

// The high four bytes of the values of five bytes or more: the numbers of
// the objects made during the battle share theirs, and a position left of
// the line's start has all of them set. A byte's XOR touches only the
// hash's lowest byte, and a product's lowest byte depends only on its
// factors' lowest bytes: so after those bytes the hash is hash x prime^4
// plus an amount that depends on them and the hash's lowest byte alone.
// High bytes met many times in a row in their place get those 256 amounts,
// and each later mix of them costs one lookup.
class HighBytesMixes {
public:
    // The mix of high bytes met often enough to have their amounts: a
    // lookup, inlined where the hash is walked.
    [[gnu::always_inline]] uint64_t Mixed(uint64_t hash, uint64_t high) {
        const Entry& entry = _entries[IndexOf(high)];
        if (entry.built && entry.high == high) return hash * kFnvPrimePowers[4] + entry.amounts[hash & 0xFF];
        return MixedSeldom(hash, high);
    }

private:
    static constexpr int kIndexBits = 3;
    static constexpr int kSightingsBeforeAmounts = 64;
    struct Entry {
        uint64_t high = 0;
        int sightings = 0;
        bool built = false;
        std::array<uint64_t, 256> amounts;
    };
    static size_t IndexOf(uint64_t high) { return (high * 0x9E37'79B9'7F4A'7C15ull) >> (64 - kIndexBits); }

    // High bytes new to their entry, or not yet met often enough.
    [[gnu::noinline]] uint64_t MixedSeldom(uint64_t hash, uint64_t high) {
        Entry& entry = _entries[IndexOf(high)];
        if (entry.high != high) {
            entry.high = high;
            entry.built = false;
            entry.sightings = 0;
        }
        // The amounts cost 256 mixes by bytes: bytes met fewer times are mixed byte by byte.
        if (++entry.sightings < kSightingsBeforeAmounts) return MixedByBytes(hash, high, 4);
        for (uint64_t low = 0; low < entry.amounts.size(); ++low)
            entry.amounts[low] = MixedByBytes(low, high, 4) - low * kFnvPrimePowers[4];
        entry.built = true;
        return hash * kFnvPrimePowers[4] + entry.amounts[hash & 0xFF];
    }

    std::array<Entry, size_t{1} << kIndexBits> _entries{};
};

// The amounts of the thread's traces: a pure function of its arguments, so
// each thread keeps its own, found once per step.
HighBytesMixes& ThreadHighBytesMixes() {
    thread_local const std::unique_ptr<HighBytesMixes> high = std::make_unique<HighBytesMixes>();
    return *high;
}

// The hash after the value's eight bytes, lowest first. Most values are one
// to four bytes, mixed in straight lines; of wider ones, the two low bytes of
// the high four are mixed one by one and the rest by `high`.
[[gnu::always_inline]] inline uint64_t Mixed(uint64_t hash, uint64_t value, HighBytesMixes& high) {
    if (value < 0x100) return (hash ^ value) * kFnvPrimePowers[8];
    hash = (hash ^ (value & 0xFF)) * kFnvPrime;
    if (value < 0x1'0000) return (hash ^ (value >> 8)) * kFnvPrimePowers[7];
    hash = (hash ^ ((value >> 8) & 0xFF)) * kFnvPrime;
    if (value < 0x100'0000) return (hash ^ (value >> 16)) * kFnvPrimePowers[6];
    if (value < 0x1'0000'0000) {
        hash = (hash ^ ((value >> 16) & 0xFF)) * kFnvPrime;
        return (hash ^ (value >> 24)) * kFnvPrimePowers[5];
    }
    hash = (hash ^ ((value >> 16) & 0xFF)) * kFnvPrime;
    hash = (hash ^ ((value >> 24) & 0xFF)) * kFnvPrime;
    return high.Mixed(hash, value >> 32);
}

// The same mix for a value that mostly takes two bytes (a position): that
// width in a straight line, the others as above.
[[gnu::always_inline]] inline uint64_t MixedMostlyTwoBytes(uint64_t hash, uint64_t value, HighBytesMixes& high) {
    if (value - 0x100 < 0x1'0000 - 0x100) [[likely]]
        return (((hash ^ (value & 0xFF)) * kFnvPrime) ^ (value >> 8)) * kFnvPrimePowers[7];
    return Mixed(hash, value, high);
}

// The same mix for a value that mostly takes two or three bytes (hit
// points): those widths in a straight line, the others as above.
[[gnu::always_inline]] inline uint64_t MixedMostlyWide(uint64_t hash, uint64_t value, HighBytesMixes& high) {
    if (value - 0x100 < 0x100'0000 - 0x100) [[likely]] {
        hash = (hash ^ (value & 0xFF)) * kFnvPrime;
        if (value < 0x1'0000) return (hash ^ (value >> 8)) * kFnvPrimePowers[7];
        hash = (hash ^ ((value >> 8) & 0xFF)) * kFnvPrime;
        return (hash ^ (value >> 16)) * kFnvPrimePowers[6];
    }
    return Mixed(hash, value, high);
}

// One step's walk, for either seat: the seat is asked once per step, not
// per object. The hash stays in a local across the walk: the calls out (an
// object's hit points, a mirrored position) would otherwise make it a store
// and a load for every value.
template <bool FromTheRight>
[[gnu::always_inline]] inline uint64_t MixedStep(uint64_t hash, const FieldUnitList& fieldUnits, int64_t stepTimeTicks,
                                                 const StageManager& stage, HighBytesMixes& high) {
    for (const auto& [seq, unit] : fieldUnits) {
        const int64_t spawnTimeTicks = unit->spawnTimeTicks();
        if (spawnTimeTicks > stepTimeTicks) continue;
        hash = Mixed(hash, seq, high);
        hash = Mixed(hash, unit->userNo(), high);
        hash = Mixed(hash, static_cast<uint64_t>(unit->curLine()), high);
        const int x = FromTheRight ? stage.ConvertToEnemyPosition(unit->curLine(), unit->curPositionX())
                                   : unit->curPositionX();
        hash = MixedMostlyTwoBytes(hash, static_cast<uint64_t>(static_cast<int64_t>(x)), high);
        const bool prePlaced = spawnTimeTicks == UnitSpawnData::PRE_PLACED_SPAWN_TIME_TICKS;
        if (!prePlaced) hash = Mixed(hash, static_cast<uint64_t>(unit->state()), high);
        if (const auto* object = ObjDataOf(unit.get()))
            hash = MixedMostlyWide(hash, static_cast<uint64_t>(static_cast<int64_t>(object->curHP())), high);
    }
    return hash;
}
}  // namespace

void FieldTrace::AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks) {
    ++_steps;
    const bool fromTheRight = StorageBattle::instance().alliesTeamDirection() == Protocol::TeamDirection::TEAM_RIGHT;
    const StageManager& stage = StageManager::instance();
    HighBytesMixes& high = ThreadHighBytesMixes();
    _hash = fromTheRight ? MixedStep<true>(_hash, fieldUnits, stepTimeTicks, stage, high)
                         : MixedStep<false>(_hash, fieldUnits, stepTimeTicks, stage, high);
}

std::string FieldTrace::Line() const {
    char text[64];
    std::snprintf(text, sizeof text, "trace %016llx over %ld steps", static_cast<unsigned long long>(_hash), _steps);
    return text;
}

}  // namespace krov
