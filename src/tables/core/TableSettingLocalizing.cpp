/*
 * Compiles the SettingLocalizing table's out-of-line code, constructor included, bound to its
 * sheet path.
 */
#include "tables/core/TableSettingLocalizing.h"

namespace krov {
KROV_TABLE_DEFINE(SettingLocalizing, "tabledata/903_SettingLocalizing")
}  // namespace krov
