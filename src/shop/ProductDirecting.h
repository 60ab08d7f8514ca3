#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Link.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace krov {

class ProductData;
enum class DirectionType : int;
enum class WealthType : int;

// The top bar lives above the shop; the client installs these at start so
// that a directing can fly gains into it and refresh it.
struct GrantTopBarLink {
    // The bar parts a gain animation refreshes (the top bar's own numbers).
    enum class Part : int { kGold = 1, kCandy = 2, kWinCardCoupon = 5 };
    // Refreshes the part with its gain animation flying from `startWorldPosition`.
    using ShowGain =
        engine::RequiredFunctionLink<void(engine::Vec3 startWorldPosition, Part part), "GrantTopBarLink::ShowGain">;
    // Refreshes the whole bar, every gain animated from `startWorldPosition`.
    using ShowAllGains = engine::RequiredFunctionLink<void(engine::Vec3 startWorldPosition), "GrantTopBarLink::ShowAllGains">;
    // Refreshes one part of the bar without animation.
    using Refresh = engine::RequiredFunctionLink<void(Part part), "GrantTopBarLink::Refresh">;
    // Refreshes the whole bar without animation.
    using RefreshAll = engine::RequiredFunctionLink<void(), "GrantTopBarLink::RefreshAll">;
};

// Shows the player, one popup after another, everything one purchase,
// reward claim or pack opening has just granted, then calls its owner back.
// It only presents: the grants are already applied to the client state by
// the reply that carried them.
//
// Each owner adds one instance to its own object and keeps it; one instance
// runs one directing at a time. Disabling the owner's object ends a waiting
// directing without its end action and frees the instance for the next one.
class ProductDirectingComponent : public engine::Component {
public:
    // How the pack opening of a directing looks; built by the caller.
    class PackDirectingAdditionalData {
    public:
        // Keeps of `shopItemTableNoList` (in order, duplicates kept) the
        // numbers whose shop item is a pack.
        PackDirectingAdditionalData(std::string packImagePath, std::string packSoundName, bool isKingdom,
                                    bool isCombine, const std::vector<int>& shopItemTableNoList,
                                    std::shared_ptr<const std::vector<ProductData>> additionalGainProductDataList);

        const std::string& packIamgePath() const { return _packIamgePath; }
        const std::string& packSoundName() const { return _packSoundName; }
        bool isKingdom() const { return _isKingdom; }
        bool isCombine() const { return _isCombine; }
        const std::vector<int>& packShopItemTableNoList() const { return _packShopItemTableNoList; }
        // Counted into the pack opening's totals, never opened; may be none.
        const std::vector<ProductData>* additionalGainProductDataList() const {
            return _additionalGainProductDataList.get();
        }

    private:
        std::string _packIamgePath;
        std::string _packSoundName;
        bool _isKingdom;
        bool _isCombine;
        std::vector<int> _packShopItemTableNoList;
        std::shared_ptr<const std::vector<ProductData>> _additionalGainProductDataList;
    };

    // One grant to be shown.
    struct DirectionData {
        int subValue = 0;  // card, emoticon or shop-item number by wealth type
        int deltaCount = 0;
        DirectionType directionType{};
    };

    static constexpr int kCastleGuardianTitleUIString = 1222;
    static constexpr int kCardTitleUIString = 983;
    static constexpr int kSpecialTitleUIString = 805;
    static constexpr int kGoldBonusToastUIString = 1298;
    static constexpr float kToastSeconds = 0.75f;

    // Shows the grants of one reply:
    // - `shopItemPackTableNo`: the shop item pack bought (0 for none); its
    //   emoticons and buffs are announced besides the products, and its packs
    //   name the pack opening when `packDirectingAdditionlData` is none;
    // - `productDataList`: the grants, in the order they are announced;
    // - `productDataListFromPack`: what opened packs gave; empty means no pack opening;
    // - `fixedDirectingStartWorldPosition`: where the top bar's gain animations start (zero without a source);
    // - `directingEndAction`: runs once when the directing has ended; when nothing is to be
    //   shown it has run before this call returns;
    // - `packDirectingAdditionlData`: how the pack opening looks; may be none.
    // A call while another directing of this instance runs is logged and
    // shows nothing, and its end action never runs.
    void StartDirecting(int shopItemPackTableNo, const std::vector<ProductData>& productDataList,
                        const std::vector<ProductData>& productDataListFromPack,
                        engine::Vec3 fixedDirectingStartWorldPosition, std::function<void()> directingEndAction,
                        std::shared_ptr<const PackDirectingAdditionalData> packDirectingAdditionlData = nullptr);

    bool isDirecting() const { return _isDirecting; }

protected:
    void OnDisable() override;

private:
    using DirectionDictionary = std::map<WealthType, std::vector<DirectionData>>;
    struct Request {
        int shopItemPackTableNo = 0;
        std::vector<ProductData> products;
        std::vector<ProductData> productsFromPack;
        engine::Vec3 fixedDirectingStartWorldPosition;
        std::function<void()> endAction;
        std::shared_ptr<const PackDirectingAdditionalData> packDirectingAdditionlData;
    };

    engine::Routine ItemDirecting(std::shared_ptr<Request> request);
    static DirectionDictionary CollectDirectionData(const Request& request);
    static void ShowCurrencies(const DirectionDictionary& directions, engine::Vec3 startWorldPosition);

    bool _isDirecting = false;
};

}  // namespace krov
