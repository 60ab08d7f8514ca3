/*
 * Binds the sound and push notification tables to their data paths.
 */
#include "tables/content/SoundTables.h"

namespace krov {

KROV_TABLE_DEFINE(Sound, "tabledata/1401_Sound")
KROV_TABLE_DEFINE(PushNotification, "tabledata/1501_PushNotification")

}  // namespace krov
