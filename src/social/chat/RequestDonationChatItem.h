#pragma once

#include <memory>
#include <optional>

#include "engine/Routine.h"
#include "framework/DateTime.h"
#include "social/chat/BaseChatItem.h"
#include "tables/indexes/KingdomIndexes.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class CardData;
class DonationMessageData;
class HTTPResponse;
class InGameCard;
class KROVTimer;
struct TimeSpan;
enum class LadderTier : int;

// A kingdom member's request for copies of a card: the card, the countdown,
// how far the request has come, and the button with which another member
// gives one copy within the donation limits.
class RequestDonation : public BaseChatItem {
public:
    enum class Parts : int {
        kDonateGauge = 10, kDonateButton = 21, kLockedDonateButton = 22, kCard = 31, kMyCardCount = 41,
        kMyCardGauge = 42, kDonateCount = 51, kInfoButton = 61, kInfoPanel = 100
    };
    enum class InfoParts : int { kRemainCount = 1, kResetTime = 2, kClose = 10 };
    static constexpr const char* kNewMemberRecheckRoutine = "NewMemberRecheck";

    void Initialize() override;
    void SetData(std::shared_ptr<ChatMessageData> messageData) override;
    void UpdateItem() override;

    std::shared_ptr<DonationMessageData> donationMessageData() const;
    bool isDonationButtonActive() const { return _isDonationButtonActive; }
    int GetCurrentCardCount() const;
    void DonateAccept();
    void InfoButtonClick();
    void InfoCloseButtonClick();

protected:
    void OnDisable() override;

private:
    enum class Refusal { kNone, kOwnRequest, kNewMember, kNoCopy, kDailyLimit, kRarityLimit };
    // The first rule that stops a donation now; with `recheck`, a new-member
    // wait redraws the item once it is over.
    Refusal CheckDonation(bool recheck);
    std::optional<DateTime> NewMemberLimitTime() const;
    int RarityMaxCount() const;
    void SetUI();
    void SetInfoPanel();
    void ResponseDonateAccept(const HTTPResponse& reply);
    engine::Routine RedrawAfter(double seconds);
    void DonationRemainingTimerAction(TimeSpan remaining);
    void DonationRemainingTimeEndAction();
    void DailyTotalLimitResetTimerAction(TimeSpan remaining);
    void DailyTotalLimitResetTimeEndAction();

    std::shared_ptr<CardData> _myCardData;
    int _currentDisplayDonateCount = -1;
    int _currentDisplayQuantity = -1;
    float _originDonateWidth = 0;
    float _originMyCardCountWidth = 0;
    bool _isInfoOpen = false;
    bool _isDonationButtonActive = false;
    std::shared_ptr<TableCustomDataManager::KingdomDonationData> _kingdomDonationLimitData;
    // The per-rarity limits of `_tableTier`, kept until the donor's tier changes.
    TableCustomDataManager::KingdomDonationData::RarityMap _rarityDonationTableDictionary;
    LadderTier _tableTier{};
    int _dailyDonationLimit = -1;
    engine::UISprite* _donateGauge = nullptr;
    engine::GameObject* _donateButton = nullptr;
    engine::GameObject* _lockedDonateButton = nullptr;
    InGameCard* _card = nullptr;
    engine::UILabel* _myCardCount = nullptr;
    engine::UISprite* _myCardGauge = nullptr;
    engine::UILabel* _donateCount = nullptr;
    engine::GameObject* _infoPanel = nullptr;
    engine::UILabel* _remainCount = nullptr;
    engine::UILabel* _resetTime = nullptr;
    engine::UILabel* _timeLabel = nullptr;
    KROVTimer* _remainingTimer = nullptr;
    KROVTimer* _resetTimer = nullptr;
};

}  // namespace krov
