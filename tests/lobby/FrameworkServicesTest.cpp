#include <gmock/gmock.h>

#include "engine/PlayerPrefs.h"
#include "framework/ContentsUIBase.h"
#include "framework/UpperServices.h"
#include "lobby/FixedUI.h"
#include "lobby/FrameworkServices.h"
#include "lobby/GameOptionController.h"
#include "net/battle/PVPNetHandler.h"
#include "support/EngineFixture.h"
#include "widgets/ToastMessage.h"

namespace {

using krov::UpperServices;

class FrameworkServicesTest : public testsupport::EngineFixture {
protected:
    FrameworkServicesTest() {
        UpperServices::Reset();
        krov::InstallLobbyFrameworkServices();
    }
    ~FrameworkServicesTest() override { UpperServices::Reset(); }
};

TEST_F(FrameworkServicesTest, EffectVolumeFollowsTheStoredOptions) {
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.4f) << "defaults: on, 0.4";
    RestartEngine();
    engine().prefs().SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.7f);
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.7f);
    engine().prefs().SetFloat("RENEWAL_GOP_EFFECT_SOUND", 0.2f);
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.7f) << "read once, then kept";
    RestartEngine();
    engine().prefs().SetInt("RENEWAL_GOP_EFFECT_SOUND_ACTIVATED", 0);
    EXPECT_FLOAT_EQ(UpperServices::EffectSoundSetting(), 0.0f);
}

TEST_F(FrameworkServicesTest, ToastsTheBattleLinkAndTheTopBarReachTheirAreas) {
    UpperServices::ShowToast("Not now", 0.75f, 0);
    ASSERT_EQ(krov::ToastMessage::requests().size(), 1u);
    EXPECT_EQ(krov::ToastMessage::requests()[0].message, "Not now");

    EXPECT_FALSE(UpperServices::IsBattleLinkConnecting());
    krov::PVPNetHandler::instance()->SetJoined(true);
    EXPECT_TRUE(UpperServices::IsBattleLinkConnecting());

    krov::FixedUI::instance()->SetActivate(false);
    UpperServices::Get().showFixedTopBar();
    EXPECT_TRUE(krov::FixedUI::instance()->gameObject().activeSelf());
}

}  // namespace
