/*
 * Forwards a UI string number to the string table.
 */
#include "lobby/LobbyTexts.h"

#include "tables/core/TableUIString.h"

namespace krov {

std::string UIText(int no) {
    return TableUIString::GetUIString(no);
}

}  // namespace krov
