/*
 * Checks that calls made through the UpperServices statics reach the framework objects installed
 * behind them: effect volume, toasts, the battle link and the top bar. A second fixture asks the
 * lobby's service object directly for its loading pictures and compares them with the index and
 * the tables. The links must be installed before a test calls UpperServices, and again after each
 * engine restart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "lobby/login/LoginView.h"
#include "framework/ContentsUIBase.h"
#include "framework/UpperServices.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/FrameworkServices.h"
#include "lobby/options/GameOptionController.h"
#include "net/battle/PVPNetHandler.h"
#include "support/EngineFixture.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"

namespace {

using krov::UpperServices;

class FrameworkServicesTest : public testsupport::EngineFixture {
protected:
    FrameworkServicesTest() {
        // Done once, before a test reads or writes an encrypted preference; Restart doesn't repeat
        // it.
        krov::LoginUIRoot::InstallPreferenceKeys();
        InstallLinks();
    }

    // As the application does after it starts again.
    void Restart() {
        RestartEngine();
        InstallLinks();
    }
    // One lobby object serves both the top bar and the effect volume.
    void InstallLinks() {
        krov::LobbyTopBar::Install(lobby);
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
        krov::EffectSoundVolume::Install(lobby);
        krov::BattleLinkState::Install(std::make_shared<krov::BattleLinkStateOfHandler>());
    }

    // Initialised before the constructor's body runs, so InstallLinks can already hand it out
    // there.
    std::shared_ptr<krov::LobbyServicesOfFramework> lobby = std::make_shared<krov::LobbyServicesOfFramework>();
};

TEST_F(FrameworkServicesTest, EffectVolumeFollowsTheStoredOptions) {
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.4f) << "defaults: on, 0.4";
    // The read above has already fixed the volume at 0.4, so a newly stored value shows only after
    // a restart.
    Restart();
    krov::EncryptedPlayerPrefs::SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.7f);
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.7f);
    krov::EncryptedPlayerPrefs::SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.2f);
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.7f) << "read once, then kept";
    Restart();
    // No volume of 0 was stored in this test, so the 0 expected below comes from the switch alone.
    krov::EncryptedPlayerPrefs::SetInt("RENEWAL_GOP_EFFECT_SOUND_ACTIVATED", 0);
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.0f);
}

TEST_F(FrameworkServicesTest, ToastsTheBattleLinkAndTheTopBarReachTheirAreas) {
    UpperServices::ShowToast("Not now", 0.75f, 0);
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(krov::ToastMessage::requests().size(), 1u);
    EXPECT_EQ(krov::ToastMessage::requests()[0].message, "Not now");

    EXPECT_FALSE(UpperServices::IsBattleLinkConnecting());
    // Calls the handler's join callback directly, so the link's state changes without a battle
    // server.
    krov::PVPNetHandler::instance()->OnJoinServerComplete(Protocol::ErrorCode::NONE_E);
    EXPECT_TRUE(UpperServices::IsBattleLinkConnecting());

    // Hidden first, so finding it active afterwards proves that ShowFixedTopBar did it.
    krov::FixedUI::instance()->SetActivate(false);
    UpperServices::ShowFixedTopBar();
    EXPECT_TRUE(krov::FixedUI::instance()->gameObject().activeSelf());
}

}  // namespace


namespace {

class LoadingPictureServicesTest : public testsupport::IndexedTableFixture {
protected:
    LoadingPictureServicesTest() {
        // Both sheets are in place before the first table read: the first supplies the pictures,
        // the second the rotation time.
        CopyRepositorySheet("tabledata/965_LoadingImage");
        CopyRepositorySheet("tabledata/902_InitTable");
    }
};

// The pictures are the loading-image index's entries: the joined path and
// the row's colour over 255, fully opaque.
TEST_F(LoadingPictureServicesTest, LoadingPicturesAreTheLoadingImageIndexEntries) {
    const krov::LobbyServicesOfFramework services;
    auto entries = services.LoadingImages();
    auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::LoadingImageData>(
        krov::TableCustomDataManager::kLoadingImage);
    ASSERT_TRUE(index);
    ASSERT_EQ(entries.size(), static_cast<size_t>(index->GetLoadingCustomDataCount()));
    // Comparing with the table's own count as well shows that the index skipped no row. The equal
    // sizes also keep the loop below within bounds.
    ASSERT_EQ(entries.size(), static_cast<size_t>(krov::TableLoadingImage::GetTableCount()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = index->loadingImageCustomDataList()[i];
        EXPECT_EQ(entries[i].tableNo, entry->tableNo());
        EXPECT_EQ(entries[i].loadingImagePath, entry->loadingImagePath());
        EXPECT_EQ(entries[i].loadingBackgroundColor, entry->loadingBackgroundColor());
    }
    // The loop only shows that the service agrees with the index; row 3 is checked against the raw
    // table, so a mistake both share would still be caught.
    const auto* row = krov::TableLoadingImage::GetData(3);
    ASSERT_TRUE(row);
    // Searched by number, since a row's number need not be its position in the list.
    const auto shipped = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.tableNo == 3; });
    ASSERT_NE(shipped, entries.end());
    EXPECT_EQ(shipped->loadingImagePath, row->imageRoute() + row->loadingImageName());
    // A channel of 255 becomes 1.0 and one of 51 becomes 0.2; alpha is fixed at 1.
    EXPECT_EQ(shipped->loadingBackgroundColor,
              (engine::Color{row->loadingBackgroundR() / 255.0f, row->loadingBackgroundG() / 255.0f,
                             row->loadingBackgroundB() / 255.0f, 1.0f}));
    EXPECT_EQ(services.LoadingImageRotationTime(), krov::TableInitTable::GetLoadingImageRotationTime(1));
}

}  // namespace
