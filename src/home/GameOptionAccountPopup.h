#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace krov {

class HTTPResponse;
enum class LoginPlatformType : int;

// The account tab of the option window: the player ID, binding a guest
// account to the device's platform account or signing out of it, and the
// ways to the notices, community, terms, privacy, contact and FAQ pages, help
// and coupons. A binding or sign-out ends in the login scene.
class GameOptionAccountPopup final : public PopupBase {
public:
    enum class Parts : int {
        kPlayerIDLabel = 0, kAndroidDescription = 1, kiOSDescription = 2, kConnectFacebookButton = 3,
        kConnectGoogleButton = 4, kConnectGameCenter = 5, kPlayerIDCopyButton = 21, kNoticeButton = 30,
        kCommunityButton = 31, kTermsOfServiceButton = 32, kPrivacyPolicyButton = 33, kHelpAndSupportButton = 34,
        kFAQ = 35, kHelp = 36, kCoupon = 40, kSettingTab = 102
    };
    enum class NoticeParts : int { kNewMark = 11 };
    static constexpr int BINDING_BLOCKER_KEY = 1004;
    static constexpr float kWaitingServerAuthKeySeconds = 0.5f;

    // An on/off account button: its label (child 1) and its off image (child 2).
    class AccountButton {
    public:
        void Initialize(engine::GameObject* root, std::string onText, std::string offText, std::function<void()> action);
        void SetActive(bool isActive);
        bool isActive() const { return _isActive; }

    private:
        engine::UILabel* _label = nullptr;
        engine::GameObject* _offImageObject = nullptr;
        std::string _onText, _offText;
        bool _isActive = false;
        std::function<void()> _buttonClickAction;
    };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetUI();

    void OpenSettingTab();
    void PlayerIDCopyButtonClick();
    void NoticeButtonClick();
    void CommunityButtonClick();
    void TermsOfServiceButtonClick();
    void PrivacyPolicyButtonClick();
    void HelpAndSupportButtonClick();
    void FAQButtonClick();
    void HelpButtonClick();
    void CouponButtonClick();
    void ConnectFacebookButtonClick();
    void GooglePlatformButtonClick();
    void ApplePlatformButtonClick();

    // The contact and FAQ link filled with the user number, user ID, device
    // model, platform, system and version, each value percent-encoded, and
    // every space of the result written "%20".
    static std::string FormatSupportLink(const std::string& link, const std::vector<std::string>& values);

protected:
    void OnInitialize() override;

private:
    void LoginPlatform(LoginPlatformType type);
    void LoginPlatformInitializeEndAction();
    void BindingPlatform(bool result);
    engine::Routine WaitingServerAuthKey();
    void RequestBinding(const std::vector<std::string>& accountInfo);
    void ResponseBinding(const HTTPResponse& reply);
    void CancelPlatformLogin();
    void ChangeLoginScene();
    void LogoutPlatform(LoginPlatformType loginPlatform);
    void PlatformButtonClick(LoginPlatformType platform, void (GameOptionAccountPopup::*login)());
    void LoginGooglePlatform();
    void LoginApplePlatform();
    void OpenPageLink(int pageLinkType, bool isSupportLink);
    static void SetBindingBlocker(bool isBlocked);

    engine::UILabel* _playerIDLabel = nullptr;
    engine::GameObject* _androidDescriptionObject = nullptr;
    engine::GameObject* _iOSDescriptionObject = nullptr;
    engine::GameObject* _noticeNewMarkObject = nullptr;
    engine::GameObject* _couponButton = nullptr;
    AccountButton _connectFacebookButton;
    AccountButton _connectGoogleButton;
    AccountButton _connectGameCenter;
};

}  // namespace krov
