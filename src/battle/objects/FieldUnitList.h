#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace krov {

class InGameObjDataBase;
class InGameSummonDataBase;
enum class LineType : int;

// How far the objects of every field have come since a moment, so that a
// search that found nothing in reach knows when it would find nothing
// again: the distance of every position change added up for each team, and
// a count of the changes that may bring a candidate near without a walk (an
// object entering play, or a list while in play; a change of line or of
// list; a pace raised). A search counts the teams it may choose from, so
// that its own side's walks leave its answer standing. Kept per thread for
// every field alike; a look-ahead's copies only make the sums grow faster.
class FieldMotion {
public:
    static uint64_t changes() { return _changes; }
    static void Changed() { ++_changes; }
    // An object of `team` walked `distance`.
    static void Travelled(int team, int distance) {
        _travel.byTeam[TeamSlot(team)] += distance;
        _travel.total += distance;
    }
    // The travel of the objects not of `team`: those a search by an object of `team` may choose.
    static int64_t TravelOfOpponents(int team) {
        const size_t own = TeamSlot(team);
        // The teams beyond both sides and the neutral one share a slot, and may oppose each other.
        return own == kOtherTeams ? _travel.total : _travel.total - _travel.byTeam[own];
    }

private:
    static constexpr size_t kOtherTeams = 3;
    static size_t TeamSlot(int team) { return team >= 0 && team < static_cast<int>(kOtherTeams) ? team : kOtherTeams; }
    // Zeroed with the thread's sums.
    struct Travel {
        std::array<int64_t, kOtherTeams + 1> byTeam;
        int64_t total;
    };
    static inline thread_local uint64_t _changes = 0;
    static inline thread_local Travel _travel{};
};

// A search's answer (0 for none), kept with the motion it allows: until the
// searcher and the objects it may choose have come `slack` nearer (the
// travel the searcher counts grown by `slack`), and while nothing else
// changed, no candidate it passed over can take the place of the one it
// chose, or of none. A copy starts without one.
class KeptSearch {
public:
    KeptSearch() = default;
    KeptSearch(const KeptSearch&) {}
    KeptSearch& operator=(const KeptSearch&) {
        _slack = 0;
        return *this;
    }
    // `travel` is asked only of an answer still standing.
    template <class Travel>
    bool Holds(Travel&& travel) const {
        return _slack > 0 && _changes == FieldMotion::changes() && travel() - _travel < _slack;
    }
    uint64_t answer() const { return _answer; }
    void Forget() { _slack = 0; }
    void Keep(uint64_t answer, int64_t slack, int64_t travel) {
        _changes = FieldMotion::changes();
        _travel = travel;
        _answer = answer;
        _slack = slack;
    }

private:
    uint64_t _changes = 0;
    int64_t _travel = 0;
    uint64_t _answer = 0;
    int64_t _slack = 0;
};

// Every object on the field by ascending sequence number: the order every
// walk uses. The objects sit side by side in one array: new objects take
// ever higher numbers, so an insertion is an append, a walk reads
// contiguous memory and a lookup is a binary search.
//
// Beside it, once a target search asks, an index of the objects with hit
// points by line, side and kind (buildings apart, and the camps and
// guardians, whose wide bodies would widen every search of the crowd on
// their shelf), each shelf ordered by position (then sequence number): a
// search reads the stretch of the shelves it can reach, each pruned by the
// widest body on it. An object in the index reports every move to it, so
// the index is exact at every moment of a step. An object held in the index
// of another list (two lists sharing objects) leaves this list without an
// index, and searches read it whole.
class FieldUnitList {
public:
    using Object = std::shared_ptr<InGameSummonDataBase>;
    using value_type = std::pair<uint64_t, Object>;
    using const_iterator = std::vector<value_type>::const_iterator;
    // The objects are replaced only through the list, so that the index
    // follows: iterators read.
    using iterator = const_iterator;

    FieldUnitList() = default;
    FieldUnitList(const FieldUnitList& other) : _entries(other._entries) { FieldMotion::Changed(); }
    FieldUnitList& operator=(const FieldUnitList& other);
    ~FieldUnitList() { DropIndex(); }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear();
    void reserve(size_t count) { _entries.reserve(count); }

    const_iterator find(uint64_t seq) const {
        const auto it = LowerBound(seq);
        return it != _entries.end() && it->first == seq ? it : end();
    }
    size_t count(uint64_t seq) const { return find(seq) != end() ? 1 : 0; }
    bool contains(uint64_t seq) const { return find(seq) != end(); }
    // The object with that number, or null; no reference is taken.
    InGameSummonDataBase* Get(uint64_t seq) const {
        const auto it = find(seq);
        return it != end() ? it->second.get() : nullptr;
    }
    // The same, where `hint` keeps the place the number was last found: an
    // object asks for its targets many times a step, and they rarely move.
    InGameSummonDataBase* Get(uint64_t seq, size_t& hint) const {
        if (hint < _entries.size() && _entries[hint].first == seq) return _entries[hint].second.get();
        return Find(seq, hint);
    }

    // Renewed whenever an object leaves the list or another takes its
    // number, from one count that every list draws on: while a list shows
    // the stamp it showed when a number was found, the number still finds
    // the same object there.
    uint64_t stamp() const { return _stamp; }

    const Object& at(uint64_t seq) const {
        const auto it = find(seq);
        if (it == end()) throw std::out_of_range("no field object " + std::to_string(seq));
        return it->second;
    }

    // Becomes a list of copy(object, kept) of the objects of `origin`, where
    // `kept` is this list's former object under the same number when nothing
    // else holds it (its storage may serve the copy), else null: a list
    // copied again and again reaches a steady state without allocations.
    template <class Copy>
    void AssignCopiesOf(const FieldUnitList& origin, Copy&& copy) {
        DropIndex();
        ObjectsJoined();
        Restamp();
        _index.refused = false;
        _former.swap(_entries);
        _entries.clear();
        _entries.reserve(origin.size());
        auto former = _former.begin();
        for (const auto& [seq, object] : origin) {
            while (former != _former.end() && former->first < seq) ++former;
            Object kept;
            if (former != _former.end() && former->first == seq && former->second.use_count() == 1)
                kept = std::move(former->second);
            _entries.emplace_back(seq, copy(object, std::move(kept)));
        }
        _former.clear();
    }

    // Keeps an object already held under that number, as a map does.
    std::pair<const_iterator, bool> emplace(uint64_t seq, Object object);
    // Puts `object` under `seq`, replacing the one held there.
    void assign(uint64_t seq, Object object);
    // field[seq] = object: the same as assign.
    class Slot {
    public:
        Slot(FieldUnitList& list, uint64_t seq) : _list(list), _seq(seq) {}
        // By reference: `field[object->objSeqNo()] = std::move(object)`
        // reads the number before anything is moved.
        Slot& operator=(Object&& object) {
            _list.assign(_seq, std::move(object));
            return *this;
        }
        Slot& operator=(const Object& object) {
            _list.assign(_seq, object);
            return *this;
        }

    private:
        FieldUnitList& _list;
        uint64_t _seq;
    };
    Slot operator[](uint64_t seq) { return Slot(*this, seq); }
    size_t erase(uint64_t seq);
    const_iterator erase(const_iterator it);

    // The kinds of object a search may choose on one line.
    struct ReachedKinds {
        bool buildings = false;
        bool others = false;
    };
    // Calls visit(seq, object) for the objects with hit points that do not
    // stand on `ownTeam`'s side, in ascending numbers: how a search of a
    // list without a position index reads it, without the searcher's own
    // side. They are sorted out once after each change of the list's objects
    // (an object keeps its side).
    template <class Visit>
    void VisitOpponents(int ownTeam, Visit&& visit) const {
        if (!_sides.built) SortOutSides();
        for (const SideEntry& entry : _sides.opponentsOf[TeamShelf(ownTeam)]) visit(entry.seq, entry.object);
    }
    // Whether searches read the position index (built here when due); a
    // search of a list without one reads the list whole.
    bool Indexed() const { return EnsureIndex(); }
    // The shelves of the built index that a search by `ownTeam` for `kinds`
    // on `line` reads and that hold any object, as a set of bits: most
    // shelves stand empty (no buildings, no third side, a quiet line).
    uint64_t ShelvesToVisit(LineType line, ReachedKinds kinds, int ownTeam) const {
        const auto lane = static_cast<size_t>(line);
        if (lane >= kLanes) return 0;
        // One lane's bits: for each team a bit for each kind of shelf.
        uint64_t kindBits = (kinds.others ? EveryTeam(ShelfBit(Kind::Other) | ShelfBit(Kind::Placement)) : 0u) |
                            (kinds.buildings ? EveryTeam(ShelfBit(Kind::Building)) : 0u);
        // Objects of the searcher's own side are never chosen: their shelves are passed over.
        const size_t own = TeamShelf(ownTeam);
        if (own != kOtherTeams) kindBits &= ~(EveryKind() << (own * kKinds));
        return _index.occupied & (kindBits << ShelfOf(lane, 0, Kind::Other));
    }
    // Calls visit(seq, object) for the objects of `shelves` (of one line)
    // whose position may lie within `reach` of `positionX` once its body
    // (its hit range) and the way it walks in `leadSeconds` are counted,
    // each shelf nearest first; it stops where no object further on can be
    // nearer than `bestDistance` (which visit may lower) by more than
    // `slack`, its body counted and a distance never below 0. Of the objects
    // standing at one position it passes over those that could at best tie
    // with `bestDistance` but come after `bestSeq` (the nearest, then the
    // lowest number, wins, whatever the order of the shelves).
    template <class Visit>
    void VisitShelvesOutward(uint64_t shelves, int positionX, int reach, float leadSeconds, int slack,
                             const int& bestDistance, const uint64_t& bestSeq, Visit&& visit) const {
        for (; shelves != 0; shelves &= shelves - 1)
            VisitShelfOutward(static_cast<size_t>(std::countr_zero(shelves)), positionX, reach, leadSeconds, slack,
                              bestDistance, bestSeq, visit);
    }
    // An indexed object moved from (oldLine, oldPositionX) to where it stands now.
    void Moved(const InGameSummonDataBase& object, LineType oldLine, int oldPositionX) const;
    // An indexed object may walk faster than before.
    void PaceRaised(const InGameObjDataBase& object) const;

private:
    // The index keeps one shelf for each line, side and kind: both sides,
    // the objects without a side, and those of any other team together; the
    // buildings, which stand between two lines, apart from the rest, and the
    // camps and guardians apart too: a search prunes each shelf by its
    // widest body, and theirs are wider than a crowd's.
    enum class Kind : size_t { Other, Placement, Building };
    static constexpr size_t kKinds = 3;
    static constexpr size_t kLanes = 5;
    static constexpr size_t kTeamShelves = 4;
    static constexpr size_t kOtherTeams = 3;
    static constexpr size_t kShelves = kLanes * kTeamShelves * kKinds;
    static_assert(kShelves <= 64, "a shelf set is one 64-bit word");
    static size_t TeamShelf(int team) { return team >= 0 && team < static_cast<int>(kOtherTeams) ? team : kOtherTeams; }
    static size_t ShelfOf(size_t lane, size_t team, Kind kind) {
        return (lane * kTeamShelves + team) * kKinds + static_cast<size_t>(kind);
    }
    // The bit of a kind's shelf among one team's, the same bits for every team of a lane, and all of one team's.
    static constexpr uint64_t ShelfBit(Kind kind) { return uint64_t{1} << static_cast<size_t>(kind); }
    static constexpr uint64_t EveryTeam(uint64_t teamBits) {
        uint64_t bits = 0;
        for (size_t team = 0; team < kTeamShelves; ++team) bits |= teamBits << (team * kKinds);
        return bits;
    }
    static constexpr uint64_t EveryKind() { return (uint64_t{1} << kKinds) - 1; }
    static size_t ShelfOf(const InGameSummonDataBase& object, LineType line);
    struct LaneEntry {
        int x;
        uint64_t seq;
        InGameObjDataBase* object;
        bool operator<(const LaneEntry& other) const { return x != other.x ? x < other.x : seq < other.seq; }
    };
    struct Index {
        bool built = false;
        // Some object belongs to another list's index: none until the objects change.
        bool refused = false;
        std::array<std::vector<LaneEntry>, kShelves> lanes;
        std::array<int, kShelves> maxHitRange{};
        // The fastest walk on the lane, positions a second, since the index was built.
        std::array<double, kShelves> maxPace{};
        // A bit for each shelf that holds an object.
        uint64_t occupied = 0;
    };
    void Filled(size_t shelf) const { _index.occupied |= uint64_t{1} << shelf; }
    void Emptied(size_t shelf) const {
        if (_index.lanes[shelf].empty()) _index.occupied &= ~(uint64_t{1} << shelf);
    }

    struct SideEntry {
        uint64_t seq;
        InGameObjDataBase* object;
    };
    struct Sides {
        bool built = false;
        // For each side, the objects of the others; for the other teams,
        // whose members may oppose each other, every object.
        std::array<std::vector<SideEntry>, kTeamShelves> opponentsOf;
    };
    void SortOutSides() const;
    // Sorted-out sides follow one object joining or leaving the list, each
    // in its place by number: as SortOutSides would sort them afresh.
    void JoinSides(uint64_t seq, InGameSummonDataBase* object) const;
    void LeaveSides(uint64_t seq, InGameSummonDataBase* object) const;
    void ForgetSides() const { _sides.built = false; }
    // Objects came into the list: a search that found nothing before has not seen them.
    void ObjectsJoined() const {
        ForgetSides();
        FieldMotion::Changed();
    }

    // A walk of a few objects costs less than keeping their index.
    static constexpr size_t kIndexedFrom = 32;
    template <class Visit>
    void VisitShelfOutward(size_t shelf, int positionX, int reach, float leadSeconds, int slack,
                           const int& bestDistance, const uint64_t& bestSeq, Visit& visit) const {
        using Entries = std::vector<LaneEntry>;
        const Entries& entries = _index.lanes[shelf];
        // Most shelves of a line stand empty (no buildings, no third side).
        if (entries.empty()) return;
        const int64_t body = std::max(_index.maxHitRange[shelf], 0);
        const double lead = std::abs(static_cast<double>(leadSeconds)) * _index.maxPace[shelf];
        const int64_t margin = static_cast<int64_t>(reach) + body + static_cast<int64_t>(lead) + 2;
        const int64_t x = positionX;
        // The least distance an object `gap` away may have: its body reaches
        // back at most `body`, a distance is never below 0, and `slack` may
        // be taken off it.
        const auto nearest = [&](int64_t gap) { return std::max<int64_t>(gap - body, 0) - std::max(slack, 0); };
        const auto within = [&](int64_t gap) { return gap <= margin && nearest(gap) <= bestDistance; };
        const auto atOrBefore = [](const LaneEntry& entry, int at) { return entry.x < at; };
        // The objects at one position, in ascending numbers: once one
        // further on could at best tie and comes after the best, so do all
        // the rest of them.
        const auto visitRun = [&](Entries::const_iterator from, Entries::const_iterator to, int64_t gap) {
            for (auto it = from; it != to && within(gap); ++it) {
                if (nearest(gap) >= bestDistance && it->seq > bestSeq) return;
                visit(it->seq, it->object);
            }
        };
        auto right = std::lower_bound(entries.begin(), entries.end(), positionX, atOrBefore);
        auto left = right;
        for (;;) {
            const bool toRight = right != entries.end() && within(right->x - x);
            const bool toLeft = left != entries.begin() && within(x - (left - 1)->x);
            if (!toRight && !toLeft) break;
            if (toRight && (!toLeft || right->x - x <= x - (left - 1)->x)) {
                const auto runEnd = RunEnd(right, entries.end());
                visitRun(right, runEnd, right->x - x);
                right = runEnd;
            } else {
                const auto runStart = RunStart(entries.begin(), left);
                visitRun(runStart, left, x - runStart->x);
                left = runStart;
            }
        }
    }
    // The end of the objects standing where `from` stands, and the start of
    // those standing where the one before `to` stands: most stand alone, so
    // the neighbour is looked at before a search.
    using EntryIt = std::vector<LaneEntry>::const_iterator;
    static EntryIt RunEnd(EntryIt from, EntryIt end) {
        if (from + 1 == end || (from + 1)->x != from->x) return from + 1;
        return std::upper_bound(from, end, *from, [](const LaneEntry& key, const LaneEntry& entry) {
            return key.x < entry.x;
        });
    }
    static EntryIt RunStart(EntryIt begin, EntryIt to) {
        const EntryIt last = to - 1;
        if (last == begin || (last - 1)->x != last->x) return last;
        return std::lower_bound(begin, last, *last, [](const LaneEntry& entry, const LaneEntry& key) {
            return entry.x < key.x;
        });
    }
    bool EnsureIndex() const {
        if (_index.built) return true;
        return !_index.refused && _entries.size() >= kIndexedFrom && BuildIndex();
    }
    bool BuildIndex() const;
    // Adds one object to the built index, in its place or (while building)
    // at its shelf's end; false when another list holds it.
    bool Claim(const Object& object, bool keepOrder) const;
    void Release(const Object& object) const;
    void DropIndex() const;

    // Get's search once the hint misses: out of line, so that the hint's check stays small.
    InGameSummonDataBase* Find(uint64_t seq, size_t& hint) const;
    const_iterator LowerBound(uint64_t seq) const {
        return std::lower_bound(_entries.begin(), _entries.end(), seq,
                                [](const value_type& entry, uint64_t key) { return entry.first < key; });
    }

    void Restamp() { _stamp = NextStamp(); }
    static uint64_t NextStamp() { return _stamps.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<uint64_t> _stamps{0};

    std::vector<value_type> _entries;
    uint64_t _stamp = NextStamp();
    // The entries AssignCopiesOf replaces, kept for their storage.
    std::vector<value_type> _former;
    mutable Index _index;
    mutable Sides _sides;
};

}  // namespace krov
