#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

enum class LadderTier : int;

class DonationCardInfo;
class TableDonationData;
class BoosterPackDetailInfoTooltip;
class MinimalizePackItem;

// What a world offers: the packs that drop there, and the card rarities and
// counts that may be asked for and given in individual and kingdom
// donations, with the wait between two donations.
class MapInfomationPopup : public PopupBase {
public:
    enum class Parts : int {
        kVictoryGold = 1, kRewardListParent = 2, kRequestListParent = 11, kDonateListParent = 12,
        kKingdomDonateListParent = 13, kRequestDesc = 21, kGainVictoryGoldCount = 24, kBoosterPackDetailInfoTooltipParent = 31
    };
    static constexpr const char* DONATION_CARD_INFO = "ListItem/DonationCardInfo";

    MapInfomationPopup();
    ~MapInfomationPopup() override;

    // Fills the popup for a world; the caller opens it first.
    void SetPopup(LadderTier tier);
    void OpenBoosterPackDetailTooltip();
    void ClosePackDetailTooltip();
    void ClosePopup() override;

    const std::vector<engine::Ref<MinimalizePackItem>>& packItemList() const { return _packItemList; }
    engine::GameObject* boosterPackDetailInfoTooltipParent() const { return _boosterPackDetailInfoTooltipParent.get(); }
    const std::vector<engine::Ref<DonationCardInfo>>& requestInfoList() const { return _requestInfoList; }
    const std::vector<engine::Ref<DonationCardInfo>>& donateInfoList() const { return _donateInfoList; }
    const std::vector<engine::Ref<DonationCardInfo>>& kingdomDonateInfoList() const { return _kingdomDonateInfoList; }

protected:
    void OnInitialize() override;

private:
    void CreatePackItems();
    void CreatePackDetailTooltip();
    std::vector<engine::Ref<DonationCardInfo>> CreateDonationCardInfos(Parts part);

    std::vector<int> _packItemNoList{100, 101, 102, 115, 116, 104, 105, 106, 107, 108, 109, 110, 111, 112};
    std::map<LadderTier, std::shared_ptr<const TableDonationData>> _privateDonationTableData;
    std::shared_ptr<const TableDonationData> _kingdomDonationTableData;
    engine::Ref<engine::UILabel> _victoryGold, _ableToGainGoldAfterBattle, _ableToNaextDonationTime;
    std::vector<engine::Ref<MinimalizePackItem>> _packItemList;
    engine::Ref<engine::GameObject> _boosterPackDetailInfoTooltipParent;
    engine::Ref<BoosterPackDetailInfoTooltip> _boosterPackDetailInfoTooltip;
    std::vector<engine::Ref<DonationCardInfo>> _requestInfoList, _donateInfoList, _kingdomDonateInfoList;
};

}  // namespace krov
