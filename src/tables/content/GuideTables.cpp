#include "tables/content/GuideTables.h"

namespace krov {

KROV_TABLE_DEFINE(Quest, "tabledata/601_Quest")
KROV_TABLE_DEFINE(QuestDetail, "tabledata/602_QuestDetail")
KROV_TABLE_DEFINE(QuestTargetTypeControl, "tabledata/603_QuestTargetTypeControl")
KROV_TABLE_DEFINE(TutorialControl, "tabledata/701_TutorialControl")
KROV_TABLE_DEFINE(GameTip, "tabledata/964_GameTip")
KROV_TABLE_DEFINE(LoadingImage, "tabledata/965_LoadingImage")

}  // namespace krov
