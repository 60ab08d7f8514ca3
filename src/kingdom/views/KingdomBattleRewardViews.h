#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ContentsUIBase.h"
#include "framework/OrderedMap.h"
#include "framework/PopupBase.h"
#include "state/records/shop/ShopItemPackData.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

enum class KingdomBattleScheduleType : int;
enum class RankCalculateType : int;

class KingdomRankingInfoData;
class KingdomRewardIcon;
class TableKingdomRoundRewardData;
class TableKingdomSeasonRewardData;
class TableItemBoxData;
class KingdomRewardObject;
class ProductDirectingComponent;

namespace kingdom_reward {

// The reward row a finished round or season pays, read alike from both tables.
struct RewardRow {
    RankCalculateType calculateType{};
    float min = 0;
    float max = 0;
    int kingdomExp801TableNo = 0;
    int kingdomPoint801TableNo = 0;
    std::vector<int> kingdomReward806TableLinkList;
    std::vector<int> kingdomReward806TableItemCountList;
    std::vector<int> personalReward806TableLinkList;
    std::vector<int> personalReward806TableItemCountList;
};
RewardRow RewardRowFrom(const TableKingdomRoundRewardData& row);
RewardRow RewardRowFrom(const TableKingdomSeasonRewardData& row);
// None when no row covers the ranking's rank or fraction.
std::optional<RewardRow> RewardRowOf(const KingdomRankingInfoData& ranking);

}  // namespace kingdom_reward

// The labels both result pages carry.
enum class KingdomRewardLabels : int { kRank = 1, kScore = 2, kRewardInfo = 3, kRankValue = 4, kScoreValue = 5, kMyReward = 6 };

// The King's page of a finished ranking: the kingdom's reward and his own.
class KingdomBattleKingdomRewardView final : public ContentsUIBase {
public:
    enum class Parts : int { kKingdomReward = 20, kPersonalReward = 21, kMainViewButton = 91, kBackButton = 99 };
    enum class RewardParts : int { kFirstWealth = 1, kSecondWealth = 2, kGrid = 10, kOpenButton = 90 };

    void SetData(std::shared_ptr<KingdomRankingInfoData> ranking);
    void OpenView() override;
    void RefreshView();
    void KingdomRewardOpenButtonClick();
    void PersonalRewardOpenButtonClick();
    bool isKingdomRewardButtonActive() const { return _isKingdomRewardButtonActive; }
    bool isPersonalRewardButtonActive() const { return _isPersonalRewardButtonActive; }

protected:
    void OnInitialize() override;

private:
    // A reward half: its wealth totals, its item boxes and its open button.
    struct RewardPart {
        // Read from a part's children; none for no part.
        static std::unique_ptr<RewardPart> Convert(engine::GameObject* parent);
        engine::UILabel* firstWealth = nullptr;
        engine::UILabel* secondWealth = nullptr;
        engine::GameObject* grid = nullptr;
        std::vector<KingdomRewardIcon*> icons;
        engine::GameObject* openButton = nullptr;
        std::function<void()> openButtonClickAction;
        void SetData(const std::vector<int>& links, const std::vector<int>& counts, int firstShopItem, int secondShopItem);
    };
    void SendKingdomClaim();
    // The item-box lists of a reward row; none without a row.
    void SetKingdom806RewardData(const kingdom_reward::RewardRow* row);
    void SetPersonal806RewardData(const kingdom_reward::RewardRow* row);

    std::unique_ptr<RewardPart> _kingdomPart;
    std::unique_ptr<RewardPart> _personalPart;
    bool _isSeasonReward = false;
    KingdomBattleScheduleType _kingdomBattleScheduleType{};
    std::shared_ptr<KingdomRankingInfoData> _previousKingdomRankingInfoData;
    std::optional<kingdom_reward::RewardRow> _row;
    bool _isKingdomRewardButtonActive = false;
    bool _isPersonalRewardButtonActive = false;
    int _kingdomExp801TableNo = 0;
    int _kingdomPoint801TableNo = 0;
    std::vector<int> _kingdomReward806TableLinkList;
    std::vector<int> _kingdomReward806TableItemCountList;
    std::vector<int> _personalReward806TableLinkList;
    std::vector<int> _personalReward806TableItemCountList;
};

// A member's page of a finished ranking and the claim of the personal reward box.
class KingdomBattlePersonalRewardView final : public ContentsUIBase {
public:
    enum class Parts : int { kBoxName = 10, kBoxImage = 11, kGold = 12, kCandy = 13, kRewardBoxNames = 14, kContents = 15,
                             kOpenButton = 90, kMainViewButton = 91, kReturnKingRewardButton = 92, kBackButton = 99 };

    void SetData(std::shared_ptr<KingdomRankingInfoData> ranking, bool isMainViewButtonActiveAble,
                 bool isReturnKingRewardButtonActive);
    void OpenView() override;
    void RefreshView();
    void OpenButtonClick();
    void ReturnKingRewardButtonClick();
    bool isOpenButtonActive() const { return _isOpenButtonActive; }
    const std::vector<int>& packTableNos() const { return _packTableNos; }

protected:
    void OnInitialize() override;

private:
    void SendClaim();

    ProductDirectingComponent* _productDirecting = nullptr;
    bool _isSeasonReward = false;
    std::shared_ptr<KingdomRankingInfoData> _ranking;
    std::optional<kingdom_reward::RewardRow> _row;
    std::vector<int> _personalReward806TableLinkList;
    std::vector<int> _personalReward806TableItemCountList;
    const TableItemBoxData* _displayedItemBoxData = nullptr;
    std::vector<int> _packTableNos;  // tier packs inside the boxes, for the contents summary
    int64_t _gold = 0;
    int64_t _candy = 0;
    bool _isOpenButtonActive = false;
    bool _isMainViewButtonActiveAble = true;
    bool _isReturnKingRewardButtonActive = false;
};

// What the kingdom received from the King's claim; each box opens once.
class KingdomBattleKingdomRewardPopup final : public PopupBase {
public:
    enum class Parts : int { kGrid = 1 };
    template <class T>
    using ByBox = OrderedMap<int, T>;

    void SetData(int kingdomExp801TableNo, int kingdomPoint801TableNo, const std::vector<int>& table806LinkList,
                 const std::vector<int>& table806ItemCountList, const ByBox<std::vector<int>>& shopItemTableNoListDictionary,
                 const ByBox<std::vector<ProductData>>& productDataListDictionary,
                 const ByBox<std::vector<ProductData>>& productDataListFromPackDictionary);
    void OpenBox(KingdomRewardObject& box);
    // The products from packs of every box but `boxNo`: what the boxes not yet opened add to its opening.
    static std::vector<ProductData> AdditionalGainsOf(const ByBox<std::vector<ProductData>>& productsFromPack, int boxNo);
    const std::vector<KingdomRewardObject*>& rewardObjects() const { return _rewardObjects; }
    const ByBox<std::vector<ProductData>>& productsFromPack() const { return _productsFromPack; }

protected:
    void OnInitialize() override;

private:
    KingdomRewardObject* NextHiddenObject(const char* what);
    // Shows a shop item row (the experience or the points won) in the next hidden object.
    void SetRewardObjectTo801Table(int shopItemTableNo);

    ProductDirectingComponent* _productDirecting = nullptr;
    std::vector<KingdomRewardObject*> _rewardObjects;
    ByBox<std::vector<int>> _shopItemTableNos;
    ByBox<std::vector<ProductData>> _products;
    ByBox<std::vector<ProductData>> _productsFromPack;
};

}  // namespace krov
