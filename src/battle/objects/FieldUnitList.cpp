/*
 * Keeps the array of objects, the opponents sorted out by side and the position shelves in step.
 * Where it can, a change is carried into whatever is already built; otherwise that part is dropped
 * and the next search builds it again. The shelves hold plain pointers and each indexed object
 * points back to its list, so objects leave the index before the array lets go of them.
 * FieldMotion hears of changes that may offer a search a new candidate, while the stamp is renewed
 * when a number may no longer find the same object.
 */
#include "battle/objects/FieldUnitList.h"

#include "battle/objects/InGameObjDataBase.h"
#include "framework/enums/LineType.h"

namespace krov {

namespace {

// A negative line turns into a huge number here, so the one check against kLanes catches lines off
// either end.
size_t LaneOf(const InGameSummonDataBase& object) { return static_cast<size_t>(object.curLine()); }

int TeamOf(const InGameSummonDataBase& object) { return static_cast<int>(object.teamDirection()); }

// Direction does not matter to a search's reach, so a speed of -4 at a rate of 1.5 counts as 6.
double PaceOf(const InGameObjDataBase& object) {
    return std::abs(static_cast<double>(object.speed()) * static_cast<double>(object.speedRate()));
}

}  // namespace

FieldUnitList& FieldUnitList::operator=(const FieldUnitList& other) {
    if (this == &other) return *this;
    // Must come before the entries are replaced: it clears the back pointers of the indexed
    // objects, and this list may be the last to hold them.
    DropIndex();
    ObjectsJoined();
    Restamp();
    _entries = other._entries;
    return *this;
}

// FieldMotion is not told, since objects that leave cannot give a search a nearer candidate; the
// new stamp warns those who remember a found number.
void FieldUnitList::clear() {
    DropIndex();
    ForgetSides();
    Restamp();
    _entries.clear();
}

std::pair<FieldUnitList::const_iterator, bool> FieldUnitList::emplace(uint64_t seq, Object object) {
    auto at = _entries.end();
    // A number above the last is appended without a search. With 3, 5 and 9 held, 12 goes to the
    // end, 7 goes before 9, and 5 returns the entry already there.
    if (!_entries.empty() && _entries.back().first >= seq) {
        at = _entries.begin() + (LowerBound(seq) - _entries.cbegin());
        if (at->first == seq) return {at, false};
    }
    at = _entries.emplace(at, seq, std::move(object));
    // A new object waiting to be summoned, as every spawn joins, is no
    // candidate of any search until it comes into play, which counts as a
    // change then: the answers kept before it joined stand till that step.
    JoinSides(seq, at->second.get());
    if (!at->second || InGameSummonDataBase::MayBeChosenIn(at->second->state())) FieldMotion::Changed();
    if (_index.built && !Claim(at->second, true)) DropIndex();
    // The list has changed, so the next search may try to build an index again even if the last
    // attempt was refused.
    _index.refused = false;
    return {at, true};
}

void FieldUnitList::assign(uint64_t seq, Object object) {
    // Passes a copy of the pointer, so that `object` is still there to move in below when the
    // number is already taken.
    const auto [at, added] = emplace(seq, object);
    if (added) return;
    // The former object is taken off its shelf while the array still holds it.
    Release(at->second);
    ObjectsJoined();
    Restamp();
    _entries[static_cast<size_t>(at - _entries.cbegin())].second = std::move(object);
    if (_index.built && !Claim(at->second, true)) DropIndex();
}

InGameSummonDataBase* FieldUnitList::Find(uint64_t seq, size_t& hint) const {
    const auto it = find(seq);
    if (it == end()) return nullptr;
    hint = static_cast<size_t>(it - begin());
    return it->second.get();
}

size_t FieldUnitList::erase(uint64_t seq) {
    const auto it = find(seq);
    if (it == end()) return 0;
    erase(it);
    return 1;
}

// The order matters: the object's shelf and sides are read from the object itself, which may die
// with its entry.
FieldUnitList::const_iterator FieldUnitList::erase(const_iterator it) {
    Release(it->second);
    LeaveSides(it->first, it->second.get());
    Restamp();
    _index.refused = false;
    return _entries.erase(it);
}

void FieldUnitList::SortOutSides() const {
    for (std::vector<SideEntry>& opponents : _sides.opponentsOf) opponents.clear();
    for (const auto& [seq, object] : _entries) {
        InGameObjDataBase* fighter = ObjDataOf(object.get());
        if (!fighter) continue;
        const size_t side = TeamShelf(TeamOf(*fighter));
        // A fighter of side 1 goes into the lists of 0, 2 and 3; one of the other teams goes into
        // all four, its own included. Walking the entries in order leaves each list ascending,
        // which the binary searches in JoinSides and LeaveSides need.
        for (size_t team = 0; team < kTeamShelves; ++team)
            if (team != side || team == kOtherTeams) _sides.opponentsOf[team].push_back({seq, fighter});
    }
    _sides.built = true;
}

void FieldUnitList::JoinSides(uint64_t seq, InGameSummonDataBase* object) const {
    InGameObjDataBase* fighter = ObjDataOf(object);
    if (!_sides.built || !fighter) return;
    const size_t side = TeamShelf(TeamOf(*fighter));
    for (size_t team = 0; team < kTeamShelves; ++team) {
        if (team == side && team != kOtherTeams) continue;
        std::vector<SideEntry>& opponents = _sides.opponentsOf[team];
        // Nearly always the highest number yet: appended.
        auto at = opponents.end();
        if (!opponents.empty() && opponents.back().seq > seq)
            at = std::lower_bound(opponents.begin(), opponents.end(), seq,
                                  [](const SideEntry& entry, uint64_t key) { return entry.seq < key; });
        opponents.insert(at, {seq, fighter});
    }
}

void FieldUnitList::LeaveSides(uint64_t seq, InGameSummonDataBase* object) const {
    InGameObjDataBase* fighter = ObjDataOf(object);
    if (!_sides.built || !fighter) return;
    for (std::vector<SideEntry>& opponents : _sides.opponentsOf) {
        const auto at = std::lower_bound(opponents.begin(), opponents.end(), seq,
                                         [](const SideEntry& entry, uint64_t key) { return entry.seq < key; });
        // The list of the object's own side does not hold it, so a number not found is normal
        // here.
        if (at != opponents.end() && at->seq == seq) opponents.erase(at);
    }
}

size_t FieldUnitList::ShelfOf(const InGameSummonDataBase& object, LineType line) {
    Kind kind = Kind::Other;
    switch (object.summonType()) {
        case UnitSummonType::Building: kind = Kind::Building; break;
        case UnitSummonType::Camp:
        case UnitSummonType::Guardian: kind = Kind::Placement; break;
        default: break;
    }
    return ShelfOf(static_cast<size_t>(line), TeamShelf(TeamOf(object)), kind);
}

// An object without fighter data has no place in the index and counts as a success. False means
// that another list indexes the object or that its line has no shelf; the object is then left
// unmarked, and the callers drop the whole index, since a partial one would hide candidates.
bool FieldUnitList::Claim(const Object& object, bool keepOrder) const {
    InGameObjDataBase* fighter = ObjDataOf(object.get());
    if (!fighter) return true;
    if (fighter->_indexedBy.list && fighter->_indexedBy.list != this) return false;
    if (LaneOf(*fighter) >= kLanes) return false;
    const size_t lane = ShelfOf(*fighter, fighter->curLine());
    fighter->_indexedBy.list = this;
    std::vector<LaneEntry>& entries = _index.lanes[lane];
    const LaneEntry entry{fighter->curPositionX(), fighter->objSeqNo(), fighter};
    entries.insert(keepOrder ? std::lower_bound(entries.begin(), entries.end(), entry) : entries.end(), entry);
    Filled(lane);
    // These bounds only grow until the index is dropped. One left by an object since gone makes a
    // search read more than it needs, but never miss anything.
    _index.maxHitRange[lane] = std::max(_index.maxHitRange[lane], fighter->hitRange());
    _index.maxPace[lane] = std::max(_index.maxPace[lane], PaceOf(*fighter));
    return true;
}

void FieldUnitList::Release(const Object& object) const {
    InGameObjDataBase* fighter = ObjDataOf(object.get());
    if (!fighter || fighter->_indexedBy.list != this) return;
    // Cleared before the entry is looked up, because DropIndex only unmarks objects it finds on
    // the shelves.
    fighter->_indexedBy.list = nullptr;
    const size_t shelf = ShelfOf(*fighter, fighter->curLine());
    std::vector<LaneEntry>& entries = _index.lanes[shelf];
    const LaneEntry key{fighter->curPositionX(), fighter->objSeqNo(), fighter};
    const auto at = std::lower_bound(entries.begin(), entries.end(), key);
    if (at == entries.end() || at->object != fighter) {
        // Not where the index last saw it: rebuilt when next asked.
        DropIndex();
        return;
    }
    entries.erase(at);
    Emptied(shelf);
}

bool FieldUnitList::BuildIndex() const {
    // Set before the first Claim, as DropIndex does nothing on an index not marked built and would
    // leave the objects claimed so far pointing here.
    _index.built = true;
    // Sorted once at the end: inserting each object in its place moves the shelf's tail every time.
    for (const auto& [seq, object] : _entries) {
        if (Claim(object, false)) continue;
        DropIndex();
        // Keeps every later search from trying the same failing build again until the list
        // changes.
        _index.refused = true;
        return false;
    }
    for (std::vector<LaneEntry>& entries : _index.lanes) std::sort(entries.begin(), entries.end());
    return true;
}

void FieldUnitList::DropIndex() const {
    if (!_index.built) return;
    for (std::vector<LaneEntry>& entries : _index.lanes) {
        for (const LaneEntry& entry : entries)
            if (entry.object->_indexedBy.list == this) entry.object->_indexedBy.list = nullptr;
        entries.clear();
    }
    _index.maxHitRange.fill(0);
    _index.maxPace.fill(0);
    _index.occupied = 0;
    _index.built = false;
}

void FieldUnitList::Moved(const InGameSummonDataBase& object, LineType oldLine, int oldPositionX) const {
    const size_t fromShelf = ShelfOf(object, oldLine);
    std::vector<LaneEntry>& from = _index.lanes[fromShelf];
    // The object already stands at its new place, so its entry is sought under the old position.
    // The null pointer does no harm: entries compare by position and number only.
    auto at = std::lower_bound(from.begin(), from.end(), LaneEntry{oldPositionX, object.objSeqNo(), nullptr});
    if (at == from.end() || at->seq != object.objSeqNo()) {
        // Not where the index last saw it: rebuilt when next asked.
        DropIndex();
        return;
    }
    InGameObjDataBase* fighter = at->object;
    if (LaneOf(object) != static_cast<size_t>(oldLine)) {
        from.erase(at);
        Emptied(fromShelf);
        if (LaneOf(object) >= kLanes) {
            // Off every lane the index knows: the index is rebuilt when next asked.
            fighter->_indexedBy.list = nullptr;
            DropIndex();
            return;
        }
        const size_t lane = ShelfOf(*fighter, object.curLine());
        std::vector<LaneEntry>& to = _index.lanes[lane];
        const LaneEntry entry{object.curPositionX(), object.objSeqNo(), fighter};
        to.insert(std::lower_bound(to.begin(), to.end(), entry), entry);
        Filled(lane);
        // The new shelf's bounds have not yet counted this object; without this a search could
        // stop short of it.
        _index.maxHitRange[lane] = std::max(_index.maxHitRange[lane], fighter->hitRange());
        _index.maxPace[lane] = std::max(_index.maxPace[lane], PaceOf(*fighter));
        return;
    }
    // A step moves an object past none or one of the others, but a crowd
    // standing at one place is passed whole: its place is searched for and
    // the ones passed move up together.
    at->x = object.curPositionX();
    if (at != from.begin() && *at < *(at - 1)) {
        // With 20, 20, 20, 25 and the last moved to 18, the search finds the first 20 and the
        // rotation gives 18, 20, 20, 20. When just one neighbour is passed, the two swap without a
        // search.
        const auto to = at - 1 != from.begin() && *at < *(at - 2) ? std::upper_bound(from.begin(), at - 1, *at) : at - 1;
        std::rotate(to, at, at + 1);
    } else if (at + 1 != from.end() && *(at + 1) < *at) {
        // Here `to` is the place after the last object passed: 10, 20, 20, 30 with the first moved
        // to 25 becomes 20, 20, 25, 30.
        const auto to = at + 2 != from.end() && *(at + 2) < *at ? std::lower_bound(at + 2, from.end(), *at) : at + 2;
        std::rotate(at, at + 1, to);
    }
}

// Only raises the bound. Without it, a search that looks ahead in time could pass over an object
// that now walks fast enough to come within reach.
void FieldUnitList::PaceRaised(const InGameObjDataBase& object) const {
    if (!_index.built || LaneOf(object) >= kLanes) return;
    const size_t lane = ShelfOf(object, object.curLine());
    _index.maxPace[lane] = std::max(_index.maxPace[lane], PaceOf(object));
}

}  // namespace krov
