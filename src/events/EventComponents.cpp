/*
 * Fills the global component registry with the event, quest and reward component classes, each
 * under a string name. Some classes are registered here one by one, while the quest target, weekly
 * quest, arena pass and banner groups are added through functions of their own. All of it runs in
 * one call, which keeps no state besides the registry.
 */
#include "events/EventComponents.h"

#include "engine/Layout.h"
#include "events/arena/ArenaPassPage.h"
#include "events/banners/EventBanners.h"
#include "events/popup/EventPopup.h"
#include "events/popup/EventPopupDetail.h"
#include "events/popup/EventQuestTargets.h"
#include "events/popup/WeeklyQuests.h"
#include "events/quests/AchievementsView.h"
#include "events/quests/DailyQuestInfo.h"
#include "events/quests/DailyQuestPopup.h"
#include "events/rewards/ConnectionRewardInfoPopup.h"
#include "events/rewards/CouponUsePopup.h"
#include "events/rewards/PaymentRefundPopup.h"
#include "events/rewards/RewardInfoItem.h"

namespace krov {

void RegisterEventComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    // The string is the key and the template argument the class behind it. The compiler does not
    // compare the two, so renaming a class leaves its string as it was.
    registry.Register<CouponUsePopup>("CouponUsePopup");
    registry.Register<ConnectionRewardInfoPopup>("ConnectionRewardInfoPopup");
    registry.Register<ConnectionRewardInfoItem>("ConnectionRewardInfoItem");
    registry.Register<DailyQuestPopup>("DailyQuestPopup");
    registry.Register<AchievementsView>("AchievementsView");
    registry.Register<EventPopup>("EventPopup");
    registry.Register<EventQuestButton>("EventQuestButton");
    registry.Register<EventPopupDetailRewardObject>("EventPopupDetailRewardObject");
    registry.Register<EventPopupDetailQuestSeven>("EventPopupDetailQuestSeven");
    registry.Register<EventPopupDetailQuestSevenDay>("EventPopupDetailQuestSevenDay");
    registry.Register<EventPopupDetailAchievementOne>("EventPopupDetailAchievementOne");
    registry.Register<EventPopupDetailAchievementButton>("EventPopupDetailAchievementButton");
    registry.Register<EventPopupDetailAchievementButtonListItem>("EventPopupDetailAchievementButtonListItem");
    registry.Register<EventQuestPopupDetailTwentyEightDays>("EventQuestPopupDetailTwentyEightDays");
    // These four calls register whole groups; RegisterArenaPassComponents, for instance, adds
    // ArenaPassPage and ArenaPassRewardInfoItem to the same registry. A class belonging to such a
    // group needs no line here.
    RegisterEventQuestTargetComponents();
    RegisterWeeklyQuestComponents();
    RegisterArenaPassComponents();
    RegisterEventBannerComponents();
    registry.Register<AchievementSimpleInfo>("AchievementSimpleInfo");
    registry.Register<PaymentRefundPopup>("PaymentRefundPopup");
    registry.Register<RewardInfoItem>("RewardInfoItem");
    registry.Register<DailyQuestSimpleInfo>("DailyQuestSimpleInfo");
    registry.Register<DailyQuestInfo>("DailyQuestInfo");
}

}  // namespace krov
