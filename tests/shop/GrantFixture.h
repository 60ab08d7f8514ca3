/*
 * Prepares what the grant tests share: sheets and layouts copied into the test's data folder,
 * three notice popups built under one panel, and handlers that write the top bar calls down as
 * text. The constructor's order matters: component types and files come first, then the popup tree
 * that refers to them, then the registration of the popups in that tree. Tests fetch a popup by
 * its number afterwards and read its objects or the recorded calls.
 */
#pragma once

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "framework/PopupBase.h"
#include "framework/enums/EconomyEnums.h"
#include "shop/GrantNoticePopups.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopFixture.h"
#include "state/records/shop/ShopItemPackData.h"
#include "widgets/CommonWidgets.h"

namespace testsupport {

// Puts the arguments into the order ProductData takes, with a record number of 0 unless one is
// given. subValue is converted to an unsigned 64-bit value, so a negative one would turn into a
// huge number.
inline krov::ProductData Grant(krov::WealthType type, int subValue, int delta,
                               krov::DirectionType direction = krov::DirectionType::NONE, uint64_t no = 0) {
    return krov::ProductData(no, type, direction, static_cast<uint64_t>(subValue), delta);
}

// The shop sheets with cards and emoticons, the grant layouts of the client,
// the notice popups registered as in the lobby and the top bar recorded.
class GrantFixture : public ShopFixture {
protected:
    GrantFixture() {
        // Layouts name their components by type, so the types are registered before a tree is
        // built from them.
        krov::RegisterCommonWidgetComponents();
        for (const char* path : {"tabledata/51_Card", "tabledata/110_Unit", "tabledata/57_CardLobbyFormation",
                                 "tabledata/58_CardSpecial", "tabledata/820_Emoticon", "tabledata/301_LadderTier",
                                 "tabledata/402_TierPack", "tabledata/53_CardUpgradeCost", "tabledata/52_CardExp",
                                 "tabledata/59_RarityStartLv"})
            CopyRepositorySheet(path);
        for (const char* layout : {"UIPrefab/ShopGetSpecialPopup", "UIPrefab/ShopGetEmoticonPopup",
                                   "UIPrefab/ShopGetNewItemPopup", "UIPrefab/GetCardAnimationDirecting",
                                   "UIPrefab/PackOpenPopup", "ListItem/PackOpenResult", "ListItem/PackOpenItem",
                                   "ListItem/PackOpenItemNewCard", "ListItem/PackOpenItemLegend",
                                   "ListItem/PackOpenItem_Body", "UIComponentPrefab/GoldInfoBar",
                                   "UIComponentPrefab/CandyInfoBar", "UIComponentPrefab/KingdomPointInfoBar",
                                   "UIComponentPrefab/CardInfoGauge",
                                   "emoticons/knight_menu"})
            CopyLayout(layout);
        // The children refer to their layouts by path, so the files have to be copied before this
        // call.
        popups = Build(R"({"name":"5_PopupView","components":[{"type":"UIPanel"}],"children":[
            {"name":"41_Special","layout":"UIPrefab/ShopGetSpecialPopup"},
            {"name":"42_Emoticon","layout":"UIPrefab/ShopGetEmoticonPopup"},
            {"name":"43_Item","layout":"UIPrefab/ShopGetNewItemPopup"}]})");
        krov::PopupBase::InitializePopupBase(popups);
        // The handlers append to one list in the order they are called, so a test can compare
        // order and content together: a gain for a part of value 2 is stored as "gain 2".
        krov::GrantTopBarLink::ShowGain::Install([this](engine::Vec3, krov::GrantTopBarLink::Part part) {
            shown.push_back("gain " + std::to_string(static_cast<int>(part)));
        });
        krov::GrantTopBarLink::ShowAllGains::Install([this](engine::Vec3) { shown.push_back("gain all"); });
        krov::GrantTopBarLink::Refresh::Install([this](krov::GrantTopBarLink::Part part) {
            shown.push_back("refresh " + std::to_string(static_cast<int>(part)));
        });
        krov::GrantTopBarLink::RefreshAll::Install([this] { shown.push_back("refresh"); });
    }

    // A layout that cannot be read fails the test, but the assertion returns from this helper
    // alone, so the constructor still goes on to the next path.
    void CopyLayout(const std::string& path) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text)) << path;
        dataDir().Write(path + ".json", text);
    }
    // Gives null when the popup found under this number is of another type than T.
    template <class T = krov::PopupBase>
    T* Popup(krov::UIPopupNo no) const {
        return dynamic_cast<T*>(krov::PopupBase::FindPopup(no));
    }
    krov::ShopGetSpecialPopup* Special() const {
        return Popup<krov::ShopGetSpecialPopup>(krov::UIPopupNo::kShopGetSpecialPopup);
    }
    // A pack popup that exists but is closed counts as none, so null covers both cases.
    static krov::PackOpenPopup* PackPopup() {
        auto* popup = dynamic_cast<krov::PackOpenPopup*>(krov::GlobalPackOpenPopup::instance().currentPopup());
        return popup && popup->isOpen() ? popup : nullptr;
    }

    engine::GameObject* popups = nullptr;
    std::vector<std::string> shown;
};

}  // namespace testsupport
