/*
 * Binds the local alarm, fixed phrase and lobby music tables to their data paths.
 */
#include "tables/content/ChatPushSoundTables.h"

namespace krov {
KROV_TABLE_DEFINE(PushNotification, "tabledata/1501_PushNotification")
KROV_TABLE_DEFINE(FixedChattingDetail, "tabledata/1702_FixedChattingDetail")
KROV_TABLE_DEFINE(Sound, "tabledata/1401_Sound")
}  // namespace krov
