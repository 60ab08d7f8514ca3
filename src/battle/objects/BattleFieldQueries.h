#pragma once
#include "wire/protocol/BattleRecords.h"

namespace krov {

enum class LineType : int;

// What field objects ask of the running battle manager, which sits above
// them. The battle controller makes its manager the current one; objects
// step only inside its battle (a look-ahead too), so there is one whenever
// they step.
class BattleFieldQueries {
public:
    virtual ~BattleFieldQueries() = default;

    // The warp of the line on that side is open (its guardian or camp fell).
    virtual bool IsWarfPossible(Protocol::TeamDirection direction, LineType line) const = 0;
    virtual bool IsAlliesCampAttackPossible() const = 0;
    virtual bool IsEnemiesCampAttackPossible() const = 0;

    static const BattleFieldQueries* Current() { return current(); }
    static void SetCurrent(const BattleFieldQueries* queries) { current() = queries; }

private:
    static const BattleFieldQueries*& current() {
        static const BattleFieldQueries* queries = nullptr;
        return queries;
    }
};

}  // namespace krov
