#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Protocol {
struct Kingdom;
struct User;
}  // namespace Protocol

namespace krov {

enum class BattleModeType : int;

template <class K, class V>
class OrderedMap;
class ReplayCampData;
class ReplayUserData;
class UserData;

// The users of a battle, from the battle server or a replay, and the end of
// the in-battle state. Stateless; a failure is logged and answered
// neutrally (rules/RuleSupport.h).
namespace KROVUtil {

// The battle users of a networked battle from the battle server's
// entries, in order, each with its side, deck, win-card and kingdom records linked.
std::vector<std::shared_ptr<UserData>> MakeInGameUserDataList(const std::vector<Protocol::User>& users,
                                                              const std::vector<Protocol::Kingdom>* kingdoms,
                                                              BattleModeType battleMode);
// The battle users of a replay from the record's participants, in the
// participants' order; Blue plays on the right, Red on the left. When the
// record's colours were exchanged for its owner (`isTeamSwap`), each
// participant still sits on the seat of the colour it was recorded with,
// so the replay is the recorded battle. Either unit map may be absent.
std::vector<std::shared_ptr<UserData>> MakeInGameUserDataList(
    const OrderedMap<uint64_t, ReplayUserData>& users_,
    const OrderedMap<uint64_t, std::vector<ReplayCampData>>* placementUnitsList_,
    const OrderedMap<uint64_t, ReplayCampData>* battleMapEffectList_, bool isTeamSwap = false);
// Ends the in-battle state: the field views, the pools and the manager
// (through the battle field's hook), then the battle state.
void ResetInGameData();

}  // namespace KROVUtil
}  // namespace krov
