// Cost of encoding and decoding a battle participant as the matching answer carries it.
#include <benchmark/benchmark.h>

#include "net/protocol/BattleUserRecords.h"

namespace {

// Builds the same record on each call, so the encoding and the decoding benchmark work on equal
// data. Nested lists and records are filled as well, since they cost more than flat numbers.
Protocol::User MakeUser() {
    Protocol::User user;
    user.UserNo = 123456789;
    user.Nick = "participant";
    user.Cards.resize(8);
    for (std::size_t i = 0; i < user.Cards.size(); ++i) {
        // CardNo runs from 1000 to 1007 and TableNo from 51000 to 51007.
        user.Cards[i].CardNo = 1000 + i;
        user.Cards[i].TableNo = 51000 + static_cast<int>(i);
        user.Cards[i].Level = 9;
    }
    user.PlacementUnits.resize(3);
    for (auto& placement : user.PlacementUnits) placement.Unit.emplace();
    user.CardSlots.resize(8);
    user.Waves.resize(3);
    for (auto& wave : user.Waves) wave.CardNos = {1000, 1001, 1002};
    user.MapEffectUnit.emplace();
    user.PlunderAbleCards.resize(4);
    user.Team = Protocol::TeamDirection::TEAM_LEFT;
    return user;
}

void BM_EncodeUser(benchmark::State& state) {
    const Protocol::User user = MakeUser();
    // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(Protocol::User::SerializeToBytes(user));
}
BENCHMARK(BM_EncodeUser);

void BM_DecodeUser(benchmark::State& state) {
    const krov::proto::Bytes bytes = Protocol::User::SerializeToBytes(MakeUser());
    for (auto _ : state) benchmark::DoNotOptimize(Protocol::User::Deserialize(bytes));
    // Counts encoded bytes, so the rate is per byte on the wire, not per byte of the decoded
    // record.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeUser);

}  // namespace
