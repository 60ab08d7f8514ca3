/*
 * Binds the fixed-chat tabs, their phrases and the two word lists to the data paths they load
 * from.
 */
#include "tables/content/ChatTables.h"

namespace krov {

KROV_TABLE_DEFINE(FixedChatting, "tabledata/1701_FixedChatting")
KROV_TABLE_DEFINE(FixedChattingDetail, "tabledata/1702_FixedChattingDetail")
KROV_TABLE_DEFINE(Prohibited, "tabledata/1301_Prohibited")
KROV_TABLE_DEFINE(UnProhibited, "tabledata/1302_UnProhibited")

}  // namespace krov
