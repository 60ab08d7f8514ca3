/*
 * Keeps one shared services object; resetting assigns over it, so references stay valid.
 */
#include "net/battle/BattleLinkServices.h"

namespace krov {

BattleLinkServices& BattleLinkServices::Get() {
    static BattleLinkServices services;
    return services;
}

void BattleLinkServices::Reset() { Get() = BattleLinkServices{}; }

}  // namespace krov
