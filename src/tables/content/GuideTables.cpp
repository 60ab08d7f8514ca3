#include "tables/content/GuideTables.h"

#include "framework/Debug.h"

namespace krov {

KROV_TABLE_DEFINE(Quest, "tabledata/601_Quest")
KROV_TABLE_DEFINE(QuestDetail, "tabledata/602_QuestDetail")
KROV_TABLE_DEFINE(QuestTargetTypeControl, "tabledata/603_QuestTargetTypeControl")
KROV_TABLE_DEFINE(TutorialControl, "tabledata/701_TutorialControl")
KROV_TABLE_DEFINE(GameTip, "tabledata/964_GameTip")
KROV_TABLE_DEFINE(LoadingImage, "tabledata/965_LoadingImage")

int TableQuestDetail::GetQuestStepCount(int startDetailTableNo) {
    // A chain of distinct steps is never longer than the table. The table is
    // first asked for at the first step's link, so that a start of -1
    // counts 0 without loading it.
    int count = 0;
    for (int current = startDetailTableNo; current != -1; current = GetQuestLinkTableNo(current)) {
        if (count > 0 && count == GetTableCount() && GetData(current)) {
            Debug::LogError("[TableQuestDetail] GetQuestStepCount, the chain from " + std::to_string(startDetailTableNo) +
                            " returns to a step it has visited");
            break;
        }
        ++count;
    }
    return count;
}

}  // namespace krov
