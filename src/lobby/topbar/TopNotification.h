#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/MonoSingleton.h"
#include "lobby/topbar/TopNotificationPrefab.h"

namespace krov {

class WaitForSeconds;

// The queue of banners at the top of the screen: server notices shown on
// schedule and local messages shown at once, one banner at a time, in every
// scene but loading and start-up. Outlives scene changes.
class TopNotification : public MonoSingleton<TopNotification> {
public:
    using NotificationType = TopNotificationType;
    static constexpr const char* TOP_NOTIFICATION_PREFAB_PATH = "UIPrefab/TopNotificationPrefab";
    static constexpr const char* TOP_NOTIFICATION_TRANSLUCENT_PREFAB_PATH = "UIPrefab/TopNotificationTranslucentPrefab";
    static constexpr char OPEN_BLOCK = '[';
    static constexpr char CLOSE_BLOCK = ']';
    static constexpr char SPLIT_KEY = ':';
    static constexpr const char* REPLACE_TO_LANG = "LANG";
    static constexpr const char* REPLACE_TO_SUBSTORY = "STAGE";
    static constexpr const char* REPLACE_TO_SHOPITEM = "SHOP_ITEM";
    static constexpr const char* REMAINING_TIME_KEY_WORD = "REMAINING_TIME";
    static constexpr const char* kUpdateMessageList = "UpdateMessageList";

    // One queued notice; `startTime` is the time of its next showing.
    class TopNotificationData {
    public:
        // A local notice: shown once, now, with its texts as they are.
        TopNotificationData(std::string titleText, std::string messageText, DateTime now);
        // A scheduled notice; `messageText` is {"message": template, "args": [...]}.
        TopNotificationData(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount,
                            std::string titleText, const std::string& messageText);
        // Takes the schedule and texts of a newer copy with the same sequence.
        void UpdateData(const TopNotificationData& newer);
        // Counts one showing; true when none is left.
        bool IsRemovedDataByDecreaseShowCount();

        uint64_t sequence() const { return _sequence; }
        DateTime startTime() const { return _startTime; }
        DateTime endTime() const { return _endTime; }
        int remainingShowCount() const { return _remainingShowCount; }
        const std::string& titleText() const { return _titleText; }
        const std::string& messageText() const { return _messageText; }
        const std::optional<std::vector<std::string>>& messageArguments() const { return _messageArguments; }

    private:
        // How many showings in a row from the next one on have their time
        // passed, at most `limit`: counted at once, since a server may ask for
        // billions of showings.
        int PassedShowings(int limit) const;
        void MoveShowings(int count);
        int64_t StepTicks() const;

        uint64_t _sequence = 0;
        DateTime _startTime;
        DateTime _endTime;
        int _remainingShowCount = 1;
        double _nextNotificationMillieSecond = 0;
        std::string _titleText;
        std::string _messageText;
        std::optional<std::vector<std::string>> _messageArguments;
    };

    void SetMessage(const std::string& titleText, const std::string& messageText);
    void SetMessage(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount, const std::string& titleText,
                    const std::string& messageText);
    void DisplayTopNotificationEnd(NotificationType notificationType);
    // Orders notices by their next showing: below 0 when x comes first, 0 for
    // equal times; isOrderBy reverses the order.
    static int Sort(const TopNotificationData& x, const TopNotificationData& y, bool isOrderBy = false);

    // A text of a notice with its bracketed token filled in.
    static std::string GetText(const std::string& text, const TopNotificationData& notice);
    static std::string GetConvertingValue(const std::string& text, const TopNotificationData& notice);

    const std::vector<TopNotificationData>& messageList() const { return _messageList; }
    TopNotificationPrefab* currentNotificationPrefab() const { return _currentNotificationPrefab.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateMessageList();
    bool IsBannerOnScreen() const;
    void SetTopNotification();
    TopNotificationPrefab* GetTopNotificationPrefab(NotificationType kind);
    engine::GameObject* GetUIRootTransform();
    void SortTopNotificationData();

    std::vector<TopNotificationData> _messageList;
    std::map<NotificationType, engine::Ref<TopNotificationPrefab>> _topNotificationDictionary;
    engine::Ref<TopNotificationPrefab> _currentNotificationPrefab;
    engine::Ref<engine::GameObject> _uiRoot;
    std::shared_ptr<const WaitForSeconds> _updateDelay;
};

}  // namespace krov
