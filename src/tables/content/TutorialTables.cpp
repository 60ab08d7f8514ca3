/*
 * Binds the three tutorial tables to their sheets; each name must match a column list and a class
 * in the header.
 */
#include "tables/content/TutorialTables.h"

namespace krov {

KROV_TABLE_DEFINE(Tutorial, "tabledata/702_Tutorial")
KROV_TABLE_DEFINE(SoftTutorial, "tabledata/711_SoftTutorial")
KROV_TABLE_DEFINE(TutorialCardSelect, "tabledata/62_TutorialCardSelect")

}  // namespace krov
