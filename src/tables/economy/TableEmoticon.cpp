/*
 * Names the sheet that describes the sets of emoticons.
 */
#include "tables/economy/TableEmoticon.h"

namespace krov {
KROV_TABLE_DEFINE(Emoticon, "tabledata/820_Emoticon")
}  // namespace krov
