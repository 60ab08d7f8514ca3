/*
 * Runs the account tab: OnInitialize wires the buttons, OpenPopup refills the labels through
 * SetUI, and the page buttons reach the browser through OpenPageLink. Binding a guest runs as a
 * chain of callbacks from PlatformButtonClick through LoginPlatform, BindingPlatform,
 * WaitingServerAuthKey and RequestBinding to ResponseBinding, which ends in ChangeLoginScene. A
 * failure once the input blocker is set goes to CancelPlatformLogin, which returns to the stored
 * platform and lifts the blocker. The steps share no fields of the popup: they read the current
 * platform from LoginPlatformManager and the stored one from the LOGIN_PLATFORM_KEY preference.
 */
#include "home/GameOptionAccountPopup.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/Enum.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/LocalPushManager.h"
#include "framework/NumberedRegistry.h"
#include "framework/PlatformBridge.h"
#include "framework/PlatformInfoManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/EventBlockType.h"
#include "framework/enums/ServiceEnums.h"
#include "home/LobbyNoticePopup.h"
#include "lobby/LobbyTexts.h"
#include "lobby/login/LoginPlatforms.h"
#include "lobby/options/GameOptionSettingPopup.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "net/socket/SocketIOWire.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "state/StorageNotice.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/LocationTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {
using PageLink = TableCustomDataManager::SettingLanguageData;
constexpr float kToastSeconds = 0.75f;
// String numbers for UIText, not texts. Facebook has its own on/off pair, while Google and Game
// Center share the platform pair.
constexpr int kFacebookOnText = 307, kFacebookOffText = 306, kPlatformOnText = 395, kPlatformOffText = 360;
// kOtherOwner is the one text here that is passed through TextFormat, with the other account's
// nick as its argument.
constexpr int kAccountTitle = 570, kBindQuestion = 898, kOtherOwner = 899, kSignOutQuestion = 1113,
              kOtherPlatform = 1114, kOkLabel = 311, kCancelLabel = 312, kFailTitle = 405, kAppleFail = 1058,
              kPlatformFail = 804, kCopied = 793, kFacebookToast = 16;

// Lets CancelPlatformLogin treat "NONE", "None" and "none" alike. The cast to unsigned char is
// needed because std::tolower is undefined for the negative values a plain char may hold.
std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns an empty string when the language table is not available; callers take an empty link as
// nothing to open.
std::string CurrentPageLink(int pageLinkType) {
    const auto languages = TableCustomDataManager::GetTableCustomData<PageLink>(TableCustomDataManager::kSettingLanguageData);
    if (!languages) return {};
    return languages->GetLocalizingPageLink(TableUIString::localize(), static_cast<PageLink::PAGE_LINK_TYPE>(pageLinkType));
}
}  // namespace

// ---- Account button ----

void GameOptionAccountPopup::AccountButton::Initialize(engine::GameObject* root, std::string onText, std::string offText,
                                                       std::function<void()> action) {
    // The texts and the action are kept even without a root, so a button absent from the layout
    // leaves an object whose SetActive still tracks the state.
    _onText = std::move(onText);
    _offText = std::move(offText);
    _buttonClickAction = std::move(action);
    if (!root) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _label = PartOf<engine::UILabel>(parts, 1);
    _offImageObject = PartOf<engine::GameObject>(parts, 2);
    // The listener holds the address of this AccountButton, so the object must not move after
    // Initialize, and a second Initialize would add a second listener.
    if (auto* button = root->GetComponent<engine::UIButton>())
        button->onClick.Add([this] {
            if (_buttonClickAction) _buttonClickAction();
        });
    // Starts in the off state, so a caller that wants the button on must call SetActive after
    // Initialize.
    SetActive(false);
}

// The off image is the inverse of the state: on shows _onText and hides the image, off shows
// _offText and the image.
void GameOptionAccountPopup::AccountButton::SetActive(bool isActive) {
    _isActive = isActive;
    if (_label) _label->SetText(isActive ? _onText : _offText);
    if (_offImageObject) _offImageObject->SetActive(!isActive);
}

// ---- Popup ----

void GameOptionAccountPopup::OnInitialize() {
    // Listeners capture this reference and test it when they run, so a click that arrives after
    // the popup is gone does nothing.
    engine::Ref<GameOptionAccountPopup> self(this);
    // Connects a part's click to a member function; a part missing from the layout, or one without
    // a UIButton, is skipped.
    auto bind = [&](Parts part, void (GameOptionAccountPopup::*handler)()) {
        engine::GameObject* object = GetPart<engine::GameObject>(part);
        if (auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr)
            button->onClick.Add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(Parts::kSettingTab, &GameOptionAccountPopup::OpenSettingTab);
    bind(Parts::kPlayerIDCopyButton, &GameOptionAccountPopup::PlayerIDCopyButtonClick);
    bind(Parts::kNoticeButton, &GameOptionAccountPopup::NoticeButtonClick);
    bind(Parts::kCommunityButton, &GameOptionAccountPopup::CommunityButtonClick);
    bind(Parts::kTermsOfServiceButton, &GameOptionAccountPopup::TermsOfServiceButtonClick);
    bind(Parts::kPrivacyPolicyButton, &GameOptionAccountPopup::PrivacyPolicyButtonClick);
    bind(Parts::kHelpAndSupportButton, &GameOptionAccountPopup::HelpAndSupportButtonClick);
    bind(Parts::kFAQ, &GameOptionAccountPopup::FAQButtonClick);
    bind(Parts::kHelp, &GameOptionAccountPopup::HelpButtonClick);
    bind(Parts::kCoupon, &GameOptionAccountPopup::CouponButtonClick);
    _couponButton = GetPart<engine::GameObject>(Parts::kCoupon);
    // Hidden until SetUI has checked the coupon conditions, so the button does not show before the
    // first opening.
    if (_couponButton) _couponButton->SetActive(false);
    _playerIDLabel = GetPart<engine::UILabel>(Parts::kPlayerIDLabel);
    _androidDescriptionObject = GetPart<engine::GameObject>(Parts::kAndroidDescription);
    _iOSDescriptionObject = GetPart<engine::GameObject>(Parts::kiOSDescription);
    // The mark is looked up among the notice button's own children, so its number 11 belongs to
    // NoticeParts and not to Parts.
    _noticeNewMarkObject = PartOf<engine::GameObject>(
        TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kNoticeButton)),
        static_cast<int>(NoticeParts::kNewMark));

    // Same guard as in bind, but returned as a function, because AccountButton adds the click
    // listener itself.
    auto action = [self](void (GameOptionAccountPopup::*handler)()) {
        return [self, handler] {
            if (self) (self.get()->*handler)();
        };
    };
    _connectFacebookButton.Initialize(GetPart<engine::GameObject>(Parts::kConnectFacebookButton),
                                                               UIText(kFacebookOnText), UIText(kFacebookOffText),
                                                               action(&GameOptionAccountPopup::ConnectFacebookButtonClick));
    _connectGoogleButton.Initialize(GetPart<engine::GameObject>(Parts::kConnectGoogleButton),
                                                             UIText(kPlatformOnText), UIText(kPlatformOffText),
                                                             action(&GameOptionAccountPopup::GooglePlatformButtonClick));
    _connectGameCenter.Initialize(GetPart<engine::GameObject>(Parts::kConnectGameCenter),
                                                           UIText(kPlatformOnText), UIText(kPlatformOffText),
                                                           action(&GameOptionAccountPopup::ApplePlatformButtonClick));

    // The Google parts show on Android and the Game Center parts on iOS; on another system all
    // four are hidden. The Facebook button is not switched here.
    const OSType os = PlatformInfoManager::GetCurrentOSType();
    auto show = [this](Parts part, bool isActive) {
        if (engine::GameObject* object = GetPart<engine::GameObject>(part)) object->SetActive(isActive);
    };
    show(Parts::kAndroidDescription, os == OSType::Android);
    show(Parts::kConnectGoogleButton, os == OSType::Android);
    show(Parts::kiOSDescription, os == OSType::IOS);
    show(Parts::kConnectGameCenter, os == OSType::IOS);

    // Must follow the Initialize calls above, which switch the buttons off. A guest login falls to
    // the default case and leaves them off. SetUI does not touch these states, so reopening the
    // popup does not recompute them.
    LoginPlatformManager& platforms = LoginPlatformManager::instance();
    if (platforms.IsLogin()) {
        switch (platforms.currentLoginPlatformType()) {
            case LoginPlatformType::Google: _connectGoogleButton.SetActive(true); break;
            case LoginPlatformType::Apple: _connectGameCenter.SetActive(true); break;
            case LoginPlatformType::Facebook: _connectFacebookButton.SetActive(true); break;
            default: break;
        }
    }
}

// Refills the tab at each opening, since the reward, the story progress and the user data can
// change while it is closed.
void GameOptionAccountPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    SetUI();
}

// Also runs when the notice popup closes, so it must stay repeatable: it sets texts and visibility
// and adds no listeners.
void GameOptionAccountPopup::SetUI() {
    const StorageUser& user = StorageUser::instance();
    const auto me = user.userData();
    if (_playerIDLabel) _playerIDLabel->SetText(me ? me->userID() : std::string());
    // The mark shows while the current patch note differs from the last one rewarded: with current
    // 13 and rewarded 12 it shows, with 13 and 13 it hides.
    if (_noticeNewMarkObject)
        _noticeNewMarkObject->SetActive(StorageNotice::instance().currPatchNoteNo() != user.lastRewardPatchNoteNo());
    if (_couponButton) {
        // The coupon button needs all the conditions at once, and a missing config row hides it.
        // If the row opens coupons at 5, a player at sub-story 4 does not see the button and one
        // at 5 does.
        const TableLobbyConfigData* config = TableLobbyConfig::GetData(1);
        _couponButton->SetActive(!QVConfigHandler::instance().IsReview() && user.isCouponUIActive() && config &&
                                 user.availableSubStoryNo() >= config->openCouponCodeWorld());
    }
}

// ---- Plain buttons ----

void GameOptionAccountPopup::OpenSettingTab() {
    // The current option popup is set before the lookup, so it changes even if the setting popup
    // is not found.
    GameOptionSettingPopup::SetCurrentOptionPopup(UIPopupNo::kGameSettingOptionPopup);
    if (PopupBase* settings = PopupBase::FindPopup(UIPopupNo::kGameSettingOptionPopup)) settings->OpenPopup(false, false, false);
}

void GameOptionAccountPopup::PlayerIDCopyButtonClick() {
    ToastMessage::SetMessage(UIText(kCopied), kToastSeconds, 0);
    const auto me = StorageUser::instance().userData();
    // Without user data an empty string is passed on, the same fallback SetUI uses for the label.
    PlatformBridge::instance().QVCopyToClipboard(me ? me->userID() : std::string());
}

void GameOptionAccountPopup::NoticeButtonClick() {
    // The cast gives null both for a missing popup and for one of another type, and the click then
    // does nothing.
    auto* notice = dynamic_cast<LobbyNoticePopup*>(PopupBase::FindPopup(UIPopupNo::kLobbyNoticePopup));
    if (!notice) return;
    engine::Ref<GameOptionAccountPopup> self(this);
    // The reward can be collected in the notice popup, which changes the numbers behind the new
    // mark; running SetUI on close keeps the mark in step. It is registered before the popup
    // opens.
    notice->SetCloseAfterFunc([self] {
        if (self) self->SetUI();
    });
    notice->OpenPopupWithSetData();
}

// Plain links open as the table gives them; support links are first filled with account and device
// values.
void GameOptionAccountPopup::OpenPageLink(int pageLinkType, bool isSupportLink) {
    const std::string link = CurrentPageLink(pageLinkType);
    if (link.empty()) return;
    if (!isSupportLink) return platform::Browser::OpenURL(link);
    const StorageUser& user = StorageUser::instance();
    const auto me = user.userData();
    // The order of these values is a contract with the link text in the table, which refers to
    // them by position: user number, user ID, model, platform, system, version. Append new values
    // at the end, or existing links will show the wrong ones.
    const std::string support = FormatSupportLink(
        link, {std::to_string(user.userNo()), me ? me->userID() : std::string(), platform::Device::model(),
               platform::Device::platformName(), platform::Device::operatingSystem(),
               engine::Engine::Current().appVersion()});
    if (!support.empty()) platform::Browser::OpenURL(support);
}

std::string GameOptionAccountPopup::FormatSupportLink(const std::string& link, const std::vector<std::string>& values) {
    // Values from the device and the account are data in the address, never
    // parts of it: each is percent-encoded before it is put in.
    std::vector<FormatArgument> encoded;
    for (const std::string& value : values) encoded.emplace_back(socketio::UrlEncode(value));
    std::string formatted;
    try {
        // Format throws when it cannot fill the link. The error is logged and an empty result
        // returned, on which OpenPageLink opens nothing.
        formatted = TextFormat::Format(link, encoded);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[GameOptionAccountPopup] support link, ") + e.what());
        return {};
    }
    std::string out;
    // Handles spaces that come from the link text itself. A formatted "Hi there 42" becomes
    // "Hi%20there%2042"; other characters pass unchanged, so the percent codes already put in are
    // not encoded twice.
    for (char c : formatted) out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

// The community page is stored in the table under the Facebook link type.
void GameOptionAccountPopup::CommunityButtonClick() { OpenPageLink(PageLink::kFacebook, false); }
void GameOptionAccountPopup::TermsOfServiceButtonClick() { OpenPageLink(PageLink::kTermsOfService, false); }
void GameOptionAccountPopup::PrivacyPolicyButtonClick() { OpenPageLink(PageLink::kPersonalInformationCollection, false); }
void GameOptionAccountPopup::HelpAndSupportButtonClick() { OpenPageLink(PageLink::kContact, true); }
void GameOptionAccountPopup::FAQButtonClick() { OpenPageLink(PageLink::kFAQ, true); }

void GameOptionAccountPopup::HelpButtonClick() {
    if (PopupBase* help = PopupBase::FindPopup(UIPopupNo::kHelpPopup)) help->OpenPopup(true, true, true);
}

void GameOptionAccountPopup::CouponButtonClick() {
    // Closes this tab before looking for the coupon popup, so the tab closes even if that popup is
    // not found.
    ClosePopup();
    if (PopupBase* coupon = PopupBase::FindPopup(UIPopupNo::kCouponUsePopup)) coupon->OpenPopup(false, true, true);
}

// Shows a toast and starts no login; the binding chain is reached from the Google and Apple
// buttons.
void GameOptionAccountPopup::ConnectFacebookButtonClick() { ToastMessage::SetMessage(UIText(kFacebookToast), kToastSeconds, 0); }

// ---- Binding and signing out ----

void GameOptionAccountPopup::GooglePlatformButtonClick() {
    PlatformButtonClick(LoginPlatformType::Google, &GameOptionAccountPopup::LoginGooglePlatform);
}

void GameOptionAccountPopup::ApplePlatformButtonClick() {
    PlatformButtonClick(LoginPlatformType::Apple, &GameOptionAccountPopup::LoginApplePlatform);
}

// One button serves two purposes: for a guest it offers to bind the account, otherwise it goes to
// the sign-out path. The login member is passed in so that the confirmation can start the right
// platform.
void GameOptionAccountPopup::PlatformButtonClick(LoginPlatformType platform, void (GameOptionAccountPopup::*login)()) {
    if (LoginPlatformManager::instance().currentLoginPlatformType() != LoginPlatformType::Guest)
        return LogoutPlatform(platform);
    engine::Ref<GameOptionAccountPopup> self(this);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UIText(kAccountTitle),
                                             UIText(kBindQuestion), UIText(kOkLabel), [self, login] {
                                                 if (self) (self.get()->*login)();
                                             });
}

void GameOptionAccountPopup::LoginGooglePlatform() { LoginPlatform(LoginPlatformType::Google); }
void GameOptionAccountPopup::LoginApplePlatform() { LoginPlatform(LoginPlatformType::Apple); }

// The chosen type is handed to the manager here; later steps ask the manager for the current
// platform instead of receiving it as an argument.
void GameOptionAccountPopup::LoginPlatform(LoginPlatformType type) {
    engine::Ref<GameOptionAccountPopup> self(this);
    LoginPlatformManager::instance().InitializeLoginPlatform(type, [self] {
        if (self) self->LoginPlatformInitializeEndAction();
    });
}

// Setting and lifting go through this one place so that both use the same block type and key. It
// is static because CancelPlatformLogin lifts the block from a callback that holds no popup.
void GameOptionAccountPopup::SetBindingBlocker(bool isBlocked) {
    if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance())
        blocker->SetEventBlocker(isBlocked, EventBlockType::Loading, BINDING_BLOCKER_KEY);
}

// From here on input is blocked, so a path that gives up must end in CancelPlatformLogin.
void GameOptionAccountPopup::LoginPlatformInitializeEndAction() {
    SetBindingBlocker(true);
    LoginPlatformManager& platforms = LoginPlatformManager::instance();
    const bool isLogin = platforms.IsLogin();
    Debug::LogWarning(std::string("[GameOptionAccountPopup] LoginPlatformInitializeEndAction, isLogin= ") +
                      (isLogin ? "True" : "False"));
    // A platform that is already logged in needs no second login and goes on as if Login had
    // succeeded.
    if (isLogin) return BindingPlatform(true);
    engine::Ref<GameOptionAccountPopup> self(this);
    platforms.Login([self](bool result) {
        if (self) self->BindingPlatform(result);
    });
}

void GameOptionAccountPopup::BindingPlatform(bool result) {
    // Read before CancelPlatformLogin, which logs out and may initialize another platform; read
    // later, the choice of failure message below could follow the wrong one.
    const LoginPlatformType platform = LoginPlatformManager::instance().currentLoginPlatformType();
    if (result && platform != LoginPlatformType::NONE) {
        StartRoutine(WaitingServerAuthKey());
        return;
    }
    CancelPlatformLogin();
    if (platform == LoginPlatformType::Apple) {
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UIText(kFailTitle), UIText(kAppleFail),
                                                 UIText(kOkLabel), [] {
                                                     // Confirming the Apple failure opens the FAQ page.
                                                     // The link is looked up at the click and needs no
                                                     // popup, so this callback captures nothing.
                                                     const std::string faq = CurrentPageLink(PageLink::kFAQ);
                                                     if (!faq.empty()) platform::Browser::OpenURL(faq);
                                                 });
        return;
    }
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UIText(kFailTitle), UIText(kPlatformFail));
}

// A coroutine, so the wait does not hold up the frame; BindingPlatform starts it with
// StartRoutine.
engine::Routine GameOptionAccountPopup::WaitingServerAuthKey() {
    co_await engine::WaitSeconds(kWaitingServerAuthKeySeconds);
    Debug::LogWarning(" Step 3");
    engine::Ref<GameOptionAccountPopup> self(this);
    LoginPlatformManager::instance().GetAccountLoginInfo([self](std::optional<std::vector<std::string>> info) {
        Debug::LogWarning(" Step 4");
        // A missing result becomes an empty list, so the request is still sent with empty fields
        // and the outcome is left to the reply or failure handler.
        const std::vector<std::string> accountInfo = info.value_or(std::vector<std::string>());
        Debug::LogWarning("accountInfo Count : " + std::to_string(accountInfo.size()));
        Debug::LogWarning("LoginPlatformManager.instance.currentLoginPlatformType : " +
                          EnumName(LoginPlatformManager::instance().currentLoginPlatformType()));
        if (self) self->RequestBinding(accountInfo);
    });
}

// Builds the bind request from a positional list: for Apple the player ID, key URL, signature,
// salt and timestamp, otherwise a single authorization code.
void GameOptionAccountPopup::RequestBinding(const std::vector<std::string>& accountInfo) {
    const LoginPlatformType platform = LoginPlatformManager::instance().currentLoginPlatformType();
    // Reads past the end give an empty string, so a short list cannot cause an out-of-range
    // access.
    auto item = [&](size_t i) { return i < accountInfo.size() ? accountInfo[i] : std::string(); };
    GameInfoNetManager& net = GameInfoNetManager::instance();
    // Platforms other than Apple take the Google path, both here and in the fields below.
    HTTPRequest request = net.GetBaseRequest(platform == LoginPlatformType::Apple ? "bind/apple" : "bind/google");
    // The account proof signs the player in: the developer log never shows it.
    for (const char* secret : {"authCode", "signature"}) request.HideInLogs(secret);
    if (platform == LoginPlatformType::Apple) {
        request.EncodeStr("playerID", item(0));
        request.EncodeStr("publicKeyURL", item(1));
        request.EncodeStr("signature", item(2));
        request.EncodeStr("salt", item(3));
        uint64_t timestamp = 0;
        const std::string text = item(4);
        // Parses without exceptions. "1700000000" gives that number, while empty, non-numeric or
        // overflowing text leaves the 0 set above.
        std::from_chars(text.data(), text.data() + text.size(), timestamp);
        request.EncodeUInt64("timestamp", timestamp);
    } else {
        request.EncodeStr("authCode", item(0));
    }
    // With no sender neither reply handler would run, so the binding is cancelled here to lift the
    // blocker.
    if (!GameRequestSender::Installed()) {
        Debug::LogError("[GameOptionAccountPopup] RequestBinding, no game server link");
        return CancelPlatformLogin();
    }
    engine::Ref<GameOptionAccountPopup> self(this);
    auto onReply = [self](const HTTPResponse& reply) {
        if (self) self->ResponseBinding(reply);
    };
    // The binding blocker holds the lobby until the binding ends: a bind the
    // handler drops or the server refuses would otherwise hold it for good.
    auto onFailure = [self] {
        if (self) self->CancelPlatformLogin();
    };
    GameRequestSender::Call(std::move(request), GameReply(std::move(onReply), "ResponseBinding", std::move(onFailure)));
}

void GameOptionAccountPopup::ResponseBinding(const HTTPResponse& reply) {
    try {
        // This flag is just logged; differentUser alone decides what follows.
        if (reply.DecodeBool("alreadySigned")) Debug::LogWarning("[GameOptionAccountPopup] ResponseBinding, Aready Binding");
        if (!reply.DecodeBool("differentUser")) return ChangeLoginScene();
        const std::string nick = reply.DecodeStr("nick").value_or(std::string());
        engine::Ref<GameOptionAccountPopup> self(this);
        // The platform account already belongs to another player, so the user chooses: OK goes on
        // to the login scene, Cancel returns to the stored platform. The nick is wrapped in label
        // colour codes, "Rook" becoming "[FFF358]Rook[FFFFFF]", where the second code turns the
        // following text white.
        GlobalMessagePopup::instance().OpenPopup(
            GlobalMessagePopup::PopupType::YesNo, UIText(kAccountTitle),
            TextFormat::Format(UIText(kOtherOwner), {"[FFF358]" + nick + "[FFFFFF]"}, TextFormat::MissingArgument::Empty),
            UIText(kOkLabel),
            [self] {
                if (self) self->ChangeLoginScene();
            },
            UIText(kCancelLabel),
            [self] {
                if (self) self->CancelPlatformLogin();
            });
    } catch (const std::exception& e) {
        // An exception from decoding or formatting counts as a failed binding, so the blocker does
        // not stay behind.
        Debug::LogError(std::string("[GameOptionAccountPopup] ResponseBinding, ") + e.what());
        CancelPlatformLogin();
    }
}

// Undoes a login attempt: logs out, then initializes the platform named in the preference, if
// there is one. ChangeLoginScene writes that preference at the end of a successful bind, so during
// an attempt it still names the earlier platform.
void GameOptionAccountPopup::CancelPlatformLogin() {
    LoginPlatformManager& platforms = LoginPlatformManager::instance();
    platforms.Logout();
    const std::string stored = EncryptedPlayerPrefs::GetString(std::string(QVConst::LOGIN_PLATFORM_KEY));
    if (!stored.empty() && LowerCase(stored) != "none") {
        if (auto previous = EnumFromName<LoginPlatformType>(stored)) {
            // The blocker stays until the earlier platform has finished initializing, so the
            // player cannot start another bind in between. The return skips the immediate lift
            // below.
            platforms.InitializeLoginPlatform(*previous, [] { SetBindingBlocker(false); });
            return;
        }
        Debug::LogError("[GameOptionAccountPopup] CancelPlatformLogin, Parse 'LOGIN_PLATFORM' error, Error= Requested value '" +
                        stored + "' was not found.");
    }
    // Reached when no platform is stored or its name is unknown; there is nothing to wait for.
    SetBindingBlocker(false);
}

void GameOptionAccountPopup::ChangeLoginScene() {
    // Stored by enum name because CancelPlatformLogin turns it back with EnumFromName; renaming an
    // enumerator would make stored values unreadable. It is written before the scene change, so
    // the login scene starts with the new value in place.
    EncryptedPlayerPrefs::SetString(std::string(QVConst::LOGIN_PLATFORM_KEY),
                                    EnumName(LoginPlatformManager::instance().currentLoginPlatformType()));
    SceneChanger::ChangeScene(SceneList::Login, true);
}

// Signing out is offered just for the platform in use. Signed in with Google, the Google button
// asks for confirmation, while the Game Center button would show the other-platform message and
// change nothing.
void GameOptionAccountPopup::LogoutPlatform(LoginPlatformType loginPlatform) {
    LoginPlatformManager& platforms = LoginPlatformManager::instance();
    if (!platforms.IsLogin()) return;
    if (loginPlatform != platforms.currentLoginPlatformType()) {
        GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UIText(kAccountTitle),
                                                 UIText(kOtherPlatform), UIText(kOkLabel));
        return;
    }
    engine::Ref<GameOptionAccountPopup> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UIText(kAccountTitle), UIText(kSignOutQuestion), UIText(kOkLabel), [self] {
            // The logout and the push clean-up do not need the popup, so they run before the check
            // on self.
            LoginPlatformManager::instance().Logout();
            if (LocalPushManager* push = LocalPushManager::instance()) push->ClearLocalPushData();
            if (self) {
                self->CancelPlatformLogin();
                self->ChangeLoginScene();
            }
            // Must come after ChangeLoginScene, which writes a platform name under this same key;
            // in the other order that name would remain after the sign-out. Both writes also run
            // when the popup is gone.
            EncryptedPlayerPrefs::SetString(std::string(QVConst::LOGIN_PLATFORM_KEY), "");
            EncryptedPlayerPrefs::SetString(GuestLoginPlatform::_key, "");
        });
}

}  // namespace krov
