/*
 * Binds the three help tables to their data paths through the table-definition macro.
 */
#include "tables/content/HelpTables.h"

namespace krov {

KROV_TABLE_DEFINE(HelpControl, "tabledata/961_HelpControl")
KROV_TABLE_DEFINE(Help, "tabledata/962_Help")
KROV_TABLE_DEFINE(ContentsExplanation, "tabledata/963_ContentsExplanation")

}  // namespace krov
