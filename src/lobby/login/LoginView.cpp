/*
 * Drives the title screen from start-up to the change into the StartUp scene. After
 * LoginUIRoot::Awake has installed the preference keys and set up the views, Start leads through
 * storage permission, terms, review state, maintenance and version check, with steps handing over
 * by direct call or by the callback of a popup, request or platform. A release build then signs in
 * with the remembered platform or shows the platform buttons, while a debug build stops at the
 * version check and signs in by nickname. Both ways meet in SendLogin and ResponseLogin, which
 * stores the user and either asks for a nickname or leaves the scene. The steps share the devMode
 * held in QVConfigHandler, the nickname-checked flag and an input blocker raised under
 * LOGIN_BLOCKER_KEY, which the ways out of a platform sign-in have to lower again.
 */
#include "lobby/login/LoginView.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "framework/LayoutMisses.h"
#include "framework/NumberedRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AnalyticsManager.h"
#include "framework/AssetBundleLoader.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "framework/FenwoldAndroidPermissionChecker.h"
#include "framework/FirebaseController.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/PlatformBridge.h"
#include "framework/PlatformInfoManager.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/Utf8.h"
#include "framework/Util.h"
#include "framework/enums/EventBlockType.h"
#include "framework/enums/ServiceEnums.h"
#include "lobby/login/LoginChecks.h"
#include "lobby/login/LoginPlatforms.h"
#include "lobby/login/LoginServices.h"
#include "lobby/login/ViewParts.h"
#include "lobby/options/GameOptionController.h"
#include "net/battle/PVPNetHandler.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/UserRequests.h"
#include "net/socket/MatchmakingNetHandler.h"
#include "net/socket/MessageNetHandler.h"
#include "platform/Device.h"
#include "rules/BattleUsers.h"
#include "rules/Feedback.h"
#include "state/StorageUser.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableInitTable.h"
#include "wire/http/HTTPResponse.h"

#if !defined(KROV_PREFS_KEYS) || !defined(KROV_LIVE_DEBUG_ACCESS_CODE)
#error "KROV_PREFS_KEYS and KROV_LIVE_DEBUG_ACCESS_CODE must be set by the build"
#endif

namespace krov {

namespace {

using namespace viewparts;
using PageLink = TableCustomDataManager::SettingLanguageData;
using DevMode = QVConfigHandler::DEV_MODE;

constexpr const char* kSoundFolder = "Sound/Se/";

// Child numbers in the scene layout, counted per parent, so values repeat across levels: 1 is the
// login panel under the root, the button grid under kDirectingParent and the input under
// kEnterNickName. A number has meaning only as part of a full path handed to Part.
enum Parts : int {
    kLoginPlatformParent = 1,
    kTermsParent = 2,
    kPermission = 3,
    kConnectServerParent = 10,
    kLiveDebugCheckerParent = 101,
    kTitleLogoParent = 901,
    kDirectingParent = 100,
    kPlatformButtonGrid = 1,
    kEnterNickName = 2,
    kNickNameInput = 1,
    kEnter = 2,
    kCheckNickNameButton = 3,
    kCheckNickMark = 4,
};

// The server choice of development builds (under kConnectServerParent).
enum ConnectServerParts : int {
    kDemo = 1,
    kQA = 2,
    kManual = 3,
    kCheck = 10,
};
enum ManualParts : int { kMaunalInput = 1 };

// The access lock of live-debug builds (under kLiveDebugCheckerParent).
enum LiveDebugCheckerParts : int {
    PasswardInput = 1,
    CheckButton = 2,
};

std::string UI(int no) { return UpperServices::UIString(no); }

// The failure sound is the default because nearly all toasts here report a refusal; a success has
// to be asked for with true.
void Toast(const std::string& message, bool success = false) {
    KROVUtil::OnToastMessageAndEffectSound(message, kSoundFolder, success ? "success_sound" : "failure_sound");
}

// Puts the two limits into string 468, so the text shown follows the limits that LocalNickError
// tests rather than fixed numbers.
std::string LimitMessage(int min, int max) {
    return TextFormat::Format(UI(468), {min, max}, TextFormat::MissingArgument::Empty);
}

// A null object or one without a UIButton is passed over, so the wiring in OnInitialize goes on
// with the remaining parts when the scene lacks one.
void OnClick(engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::UIButton>()) button->onClick.Add(std::move(action));
}

// Can be null, so callers test the pointer before raising or lowering the blocker.
GlobalUIEventBlocker* Blocker() { return GlobalUIEventBlocker::instance(); }

void OpenOneButtonPopup(int title, const std::string& text, const std::string& button = {},
                        GlobalMessagePopup::Action action = {}) {
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UI(title), text, button,
                                             std::move(action));
}

void Quit() { engine::Engine::Current().Quit(); }

// Takes both strings by value because they are lowered in place; the callers' text stays as it
// was. "None" and "NONE" both equal "none".
bool EqualsIgnoringCase(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which bytes above 127 become where char is signed.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Reverses EnumName, which ResponseLogin uses to write the stored platform. The match is exact,
// case included, and an unknown name gives nullopt. A platform left out of this list could be
// stored but not read back, and the player would get the platform buttons again on the next start.
std::optional<LoginPlatformType> ParsePlatform(const std::string& name) {
    for (LoginPlatformType type : {LoginPlatformType::NONE, LoginPlatformType::Guest, LoginPlatformType::Google,
                                   LoginPlatformType::Apple, LoginPlatformType::Facebook})
        if (EnumName(type) == name) return type;
    return std::nullopt;
}

// The application's identity as the login server is told, on every request.
void EncodeClientInfo(HTTPRequest& request) {
    request.EncodeInt("marketType", static_cast<int>(PlatformInfoManager::GetCurrentMarketType()));
    request.EncodeInt64("versionCode", PlatformBridge::instance().QVGetAppVersionCode());
    request.EncodeStr("packageName", PlatformBridge::instance().QVGetApplicationIdentifier());
}

// Sets only the path and the OS; the market, version code and package name are added later by
// EncodeClientInfo, in CheckVersion or in SendLogin.
HTTPRequest GetBaseLoginRequest(const std::string& path) {
    HTTPRequest request(path);
    request.EncodeInt("osType", static_cast<int>(PlatformInfoManager::GetCurrentOSType()));
    return request;
}

std::string PushToken() { return FirebaseController::instance().notificationMng().GetToken(); }

// Ends every connection of an earlier sign-in: battle, in-battle data, then
// the matchmaking and message servers, forced.
void TearDownConnections() {
    if (auto* battle = PVPNetHandler::instance()) battle->DisconnectServer();
    KROVUtil::ResetInGameData();
    if (auto* handler = MatchmakingNetHandler::instance()) handler->DisconnectFromServer(true);
    if (auto* handler = MessageNetHandler::instance()) handler->DisconnectFromServer(true);
}

}  // namespace

void LoginUIRoot::InstallPreferenceKeys() {
    // The macro expands inside the braces, so the build can supply a comma-separated list of keys.
    EncryptedPlayerPrefs::SetKeys({KROV_PREFS_KEYS});
}

void LoginUIRoot::Awake() {
    // Has to come before the views are set up: LoginView::OnInitialize reads the server mode,
    // manual address and nickname through EncryptedPlayerPrefs, which needs its keys by then.
    InstallPreferenceKeys();
    _loginUIList = InitializeSceneViews<LoginUIBase>(gameObject());
    if (BackButton* back = BackButton::instance()) back->Initialize();
}

// Follows one child number per level, starting at this view's own object, and returns the object
// reached last. Part({1, 100, 2, 1}) goes through the login panel, the directing parent and the
// nickname group to the input field. The walk ends with null at the first missing level, and an
// empty path gives null too, so results are tested before they are dereferenced.
engine::GameObject* LoginView::Part(std::initializer_list<int> path) const {
    const engine::GameObject* at = &gameObject();
    engine::GameObject* found = nullptr;
    for (int no : path) {
        // A part the scene lacks is a layout miss, never a silent no-op.
        found = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(at), no);
        if (!found) return nullptr;
        at = found;
    }
    return found;
}

void LoginView::ReadFields(const engine::Fields& fields) {
    _nickNameAlertObject = fields.GetObject("nickNameAlertObject");
}

std::string LoginView::LiveDebugAccessCode() { return KROV_LIVE_DEBUG_ACCESS_CODE; }

// Brings the screen to its resting state before Start opens anything: panels hidden, handlers
// attached, stored debug choices restored, nickname limits loaded and old connections closed.
void LoginView::OnInitialize() {
    QVConfigHandler& config = QVConfigHandler::instance();
    SetActive(Part({kTermsParent}), false);
    SetActive(Part({kPermission}), false);
    SetActive(Part({kLoginPlatformParent}), false);
    SetActive(Part({kLiveDebugCheckerParent}), false);
    // The mark gets its error sprite first and is then hidden; CheckNickNameButtonClick makes it
    // visible at the first check, so the player sees no error before trying a name.
    SetNickMark(CHECK_NICK_MARK_ERROR);
    SetActive(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kCheckNickMark}), false);
    ShowNickLocks(true);

    // A button's child number doubles as its LoginType value, which is why it can go straight to
    // LoginPlatformButtonClick. The number is copied into the handler because the handler outlives
    // the loop. Renumbering the children in the scene would change which platform a button starts.
    for (auto& [no, button] : TREE::GetChildList<engine::GameObject>(
             Part({kLoginPlatformParent, kDirectingParent, kPlatformButtonGrid})))
        OnClick(button, [this, no = no] { LoginPlatformButtonClick(no); });
    OnClick(Part({kTermsParent, 1}), [this] { OpenTerms(); });
    OnClick(Part({kTermsParent, 2}), [this] { OpenPersonalInformaion(); });
    OnClick(Part({kTermsParent, 3}), [this] { AgreeTerms(); });
    OnClick(Part({kTermsParent, 4}), [this] { AgreePersonalInformation(); });
    OnClick(Part({kPermission, 1}), [this] { PermissionAgree(); });
    OnClick(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kEnter}), [this] { EnterButtonClick(); });
    OnClick(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kCheckNickNameButton}),
            [this] { CheckNickNameButtonClick(); });
    if (auto* input = Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kNickNameInput}))
        if (auto* field = input->GetComponent<engine::UIInput>()) field->onChange.Add([this] { NickInputChange(); });
    OnClick(Part({kConnectServerParent, kDemo}), [this] { DemoServerButtonClick(); });
    OnClick(Part({kConnectServerParent, kQA}), [this] { QAServerButtonClick(); });
    OnClick(Part({kConnectServerParent, kManual}), [this] { ManualServerButtonClick(); });
    if (auto* input = Part({kConnectServerParent, kManual, kMaunalInput}))
        if (auto* field = input->GetComponent<engine::UIInput>()) field->onSubmit.Add([this] { ManualServerIPSummit(); });
    OnClick(Part({kLiveDebugCheckerParent, CheckButton}), [this] { CheckLiveDebugPossible(); });

    // The title logo of the current language.
    const auto& logos = QVConst::TITLE_LOGO_FX_PREFAB_NAME;
    auto logo = logos.find(StringTableLoader::instance().localizing());
    // A language without its own logo falls back to the English one. If that entry is missing as
    // well, the screen simply has no logo and the sign-in goes on.
    if (logo == logos.end()) logo = logos.find(LocalizingNations::ENG);
    if (logo != logos.end()) {
        const std::string path(logo->second);
        if (auto prefab = engine::Engine::Current().resources().Load<engine::Prefab>(path))
            engine::Engine::Current().Instantiate(*prefab, Part({kTitleLogoParent}));
        else
            LayoutMisses::Report("prefab " + path + " not found");
    }

    const bool debug = config.IsDebug();
    // In debug builds the nickname box is the way to sign in, so it is open from the start. In
    // other builds it stays closed until ResponseLogin finds that the account still needs a name.
    SetActive(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName}), debug);
    SetActive(Part({kConnectServerParent}), debug);
    if (debug) {
        // A live-debug build keeps its mode: a stored choice must not lift its lock.
        if (!config.IsLiveDebug())
            config.configData().devMode = EncryptedPlayerPrefs::GetInt(DEV_MODE_KEY, static_cast<int>(DevMode::DEMO));
        const std::string manualIP = EncryptedPlayerPrefs::GetString(MANUAL_IP_KEY);
        if (auto* input = Part({kConnectServerParent, kManual, kMaunalInput}))
            if (auto* field = input->GetComponent<engine::UIInput>()) field->SetValue(manualIP);
        // The stored address goes into both the input field and the configuration, so that what is
        // displayed and what is configured agree from the start.
        config.configData().manualIP = manualIP;
        if (auto* input = Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kNickNameInput}))
            if (auto* field = input->GetComponent<engine::UIInput>())
                field->SetValue(EncryptedPlayerPrefs::GetString(LOGIN_DEVELOPMENT_NICKNAME_KEY));
    }

    _reviewStateCheckComponent = gameObject().AddComponent<ReviewStateCheckComponent>();
    _permissionChecker = gameObject().AddComponent<FenwoldAndroidPermissionChecker>();
    _permissionChecker->Initialize();
    // The answer to RequestPermission arrives through these three handlers, so they must be set
    // before the permission panel can be used.
    _permissionChecker->SetAction([this] { AllowPermission(); }, [this] { DenyPermission(); },
                                  [this] { DenyAndNeverAskAgainPermission(); });

    // If row 1 is absent or reading the table throws, the length limits keep the values the
    // members already had, and the screen still opens.
    try {
        if (const auto* init = TableInitTable::GetData(1)) {
            _userNickNameMinLength = init->nickNameLimitMin();
            _userNickNameMaxLength = init->nickNameLimitMax();
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[LoginView] OnInitialize, init table: ") + e.what());
    }

    const OSType os = PlatformInfoManager::GetCurrentOSType();
    for (auto& [no, button] : TREE::GetChildList<engine::GameObject>(
             Part({kLoginPlatformParent, kDirectingParent, kPlatformButtonGrid}))) {
        // Guest is offered on every system, Game Center on iOS and Google on Android. Android
        // therefore shows Google and guest, and a system that is neither shows guest alone. Any
        // other numbered child of the grid is hidden.
        const bool shown = no == static_cast<int>(LoginType::kGuest) ||
                           (no == static_cast<int>(LoginType::kGameCenter) && os == OSType::IOS) ||
                           (no == static_cast<int>(LoginType::kGoogle) && os == OSType::Android);
        button->SetActive(shown);
    }
    // Runs after the stored mode has been restored above, because the check mark is placed by
    // reading devMode.
    if (debug) SetConnectServerUI();

    GameOptionController::instance().LoadOptionValueAndProcessing();
    if (BGMController* bgm = BGMController::instance())
        bgm->SetBGM(std::string(BGMController::INTRO), true, 1.0f, false);
    // Coming back to this screen from a running session must not leave the old sockets open under
    // the next account.
    TearDownConnections();
}

// A live-debug build stops here with the access panel open; CheckLiveDebugPossible calls
// StartLogin once the right code is entered.
void LoginView::Start() {
    if (QVConfigHandler::instance().IsLiveDebug()) {
        SetActive(Part({kLiveDebugCheckerParent}), true);
        return;
    }
    StartLogin();
}

// Debug builds open the login panel with the platform grid hidden, leaving the nickname box. Other
// builds keep the whole panel closed for now, since LoadPreviousLoginPlatform may sign in without
// showing it.
void LoginView::StartLogin() {
    const bool debug = QVConfigHandler::instance().IsDebug();
    SetActive(Part({kLoginPlatformParent}), debug);
    SetPlatformButtonsVisible(!debug);
    CheckPermission();
}

void LoginView::SetPlatformButtonsVisible(bool visible) {
    SetActive(Part({kLoginPlatformParent, kDirectingParent, kPlatformButtonGrid}), visible);
}

// Serves as both the first test and the repeat after a grant. Where no runtime permission is
// needed, or it is already held, the flow passes straight on to the terms; otherwise it waits on
// the panel for PermissionAgree.
void LoginView::CheckPermission() {
    // The runtime storage permission exists only on Android.
    const bool needed = platform::Device::platform() == platform::RuntimePlatform::Android && _permissionChecker;
    if (needed && !_permissionChecker->IsPermitted(AndroidPermission::WRITE_EXTERNAL_STORAGE)) {
        SetActive(Part({kPermission}), true);
        return;
    }
    CheckTerm();
}

void LoginView::PermissionAgree() {
    if (_permissionChecker) _permissionChecker->RequestPermission(AndroidPermission::WRITE_EXTERNAL_STORAGE);
}

// Tests the permission again instead of going on to the terms directly, so a grant that does not
// show up in IsPermitted brings the panel back.
void LoginView::AllowPermission() {
    SetActive(Part({kPermission}), false);
    CheckPermission();
}

// The permission panel stays open after a refusal, so the player can press its button and be asked
// again.
void LoginView::DenyPermission() { Debug::LogWarning("[LoginView] DenyPermission."); }

// Unlike a plain refusal this one also opens a popup, because the player has told the system not
// to ask again and would otherwise see no reaction.
void LoginView::DenyAndNeverAskAgainPermission() {
    Debug::LogWarning("[LoginView] DenyAndNeverAskAgainPermission.");
    OpenOneButtonPopup(405, UI(1004));
}

// Runs a second time from AllAgreeTerms, after the consent has been saved; that pass takes the
// first branch, closes the panel and goes on. On later starts the saved consent skips the panel
// altogether.
void LoginView::CheckTerm() {
    if (QVPlayerPrefs::GetBool(std::string(QVConst::DID_AGREE_TERMS), false)) {
        SetActive(Part({kTermsParent}), false);
        if (_reviewStateCheckComponent)
            _reviewStateCheckComponent->CheckReviewState([this](bool review) { CheckReviewStateEnd(review); });
        return;
    }
    SetActive(Part({kTermsParent}), true);
}

void LoginView::OpenTerms() { SystemBrowser::OpenPage(PageLink::kTermsOfService); }
void LoginView::OpenPersonalInformaion() { SystemBrowser::OpenPage(PageLink::kPersonalInformationCollection); }

namespace {
// Shows "btn_1" for an agreed item and "btn_2" for one that is not; a missing button or sprite is
// ignored.
void ShowAgreeSprite(engine::GameObject* button, bool on) {
    if (!button) return;
    if (auto* sprite = button->GetComponent<engine::UISprite>()) sprite->spriteName = on ? "btn_1" : "btn_2";
}
}  // namespace

// The button is a toggle, so a second press withdraws the agreement as long as the other item has
// not completed the pair.
void LoginView::AgreeTerms() {
    _didAgreeTerms = !_didAgreeTerms;
    ShowAgreeSprite(Part({kTermsParent, 3}), _didAgreeTerms);
    AllAgreeTerms();
}

void LoginView::AgreePersonalInformation() {
    _didAgreePersonalInformation = !_didAgreePersonalInformation;
    ShowAgreeSprite(Part({kTermsParent, 4}), _didAgreePersonalInformation);
    AllAgreeTerms();
}

// Both toggles must be on at the same moment. Terms on, terms off, personal information on saves
// nothing; pressing terms once more then saves the consent and moves on.
void LoginView::AllAgreeTerms() {
    if (!_didAgreeTerms || !_didAgreePersonalInformation) return;
    QVPlayerPrefs::SetBool(std::string(QVConst::DID_AGREE_TERMS), true);
    CheckTerm();
}

// Review mode skips the maintenance check and is set in memory alone. It is not written to
// DEV_MODE_KEY, so the next start has to ask for the review state again.
void LoginView::CheckReviewStateEnd(bool isReviewState) {
    if (isReviewState) {
        QVConfigHandler::instance().configData().devMode = static_cast<int>(DevMode::REVIEW);
        CheckVersion();
        return;
    }
    if (MaintenaceManager* maintenance = MaintenaceManager::instance())
        maintenance->CheckMaintenance(DateTime::UtcNow(), [this](bool inProgress) { CheckMaintenanceEnd(inProgress); });
}

// Without maintenance the version check follows at once. Otherwise a timed popup holds the player
// here, with one action that goes on to the version check, one that opens the notice page and one
// that quits.
void LoginView::CheckMaintenanceEnd(bool isProgressMaintenance) {
    if (!isProgressMaintenance) {
        CheckVersion();
        return;
    }
    const MaintenaceManager* manager = MaintenaceManager::instance();
    if (!manager) return;
    const MaintenaceManager& maintenance = *manager;
    engine::Ref<LoginView> self(this);
    GlobalMessagePopup::instance().OpenTimerPopup(
        GlobalMessagePopup::PopupType::YesNo, maintenance.maintenanceTitle(), maintenance.maintenanceMention(),
        maintenance.maintenanceEndTime(),
        [self] {
            if (self) self->CheckVersion();
        },
        UI(379), [this] { NoticeButtonClick(); }, UI(311), Quit);
}

void LoginView::NoticeButtonClick() { SystemBrowser::OpenPage(PageLink::kNotice); }

// Debug builds end the automatic flow here and wait for a name in the nickname box. Other builds
// ask the server for the required version and go on in ResponseClientVersionInfo.
void LoginView::CheckVersion() {
    if (QVConfigHandler::instance().IsDebug()) return;
    HTTPRequest request = GetBaseLoginRequest("version");
    EncodeClientInfo(request);
    if (LoginHTTPHandler_Clone* handler = LoginHTTPHandler::instance())
        handler->SendRequest(
            std::move(request),
            [this](const HTTPResponse& res, const HTTPHandlerBase::Param&) { ResponseClientVersionInfo(res); }, {},
            "ResponseClientVersionInfo");
}

void LoginView::ResponseClientVersionInfo(const HTTPResponse& res) {
    // Shared by the missing and the unreadable version, so both end in the same popup, whose
    // button quits.
    auto noVersion = [] { OpenOneButtonPopup(405, UI(736), UI(311), Quit); };
    // A version the client cannot read says no more than a missing one: the
    // player must see why the sign-in ends rather than wait on an empty screen.
    std::optional<std::string> version;
    int comparison = 0;
    try {
        version = res.IsEmpty({"version"}) ? std::nullopt : res.DecodeStr({"version"});
        if (!version || version->empty()) {
            noVersion();
            return;
        }
        comparison = Util::CompareVersion(engine::Engine::Current().appVersion(), *version);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[LoginView] ResponseClientVersionInfo, unreadable reply: ") + e.what());
        noVersion();
        return;
    }
    // Only an outdated client follows the store's address: one it cannot read
    // is kept empty, and an up-to-date client signs in all the same.
    std::string storeURL;
    try {
        storeURL = res.IsEmpty({"url"}) ? "" : res.DecodeStr({"url"}).value_or("");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[LoginView] ResponseClientVersionInfo, unreadable reply: ") + e.what());
    }
    // Stored before the branch because the update popup's action captures nothing and reads the
    // address from here when it is pressed.
    PlatformInfoManager::storeURL = storeURL;
    // Zero or more means the app is at least as new as the version in the reply. With "1.3.0" in
    // the reply, an app at 1.3.0 or 1.4.0 signs in, while one at 1.2.0 gets the popup that opens
    // the store and quits.
    if (comparison >= 0) {
        LoadPreviousLoginPlatform();
        return;
    }
    OpenOneButtonPopup(404, UI(798), UI(799), [] {
        SystemBrowser::Open(PlatformInfoManager::storeURL);
        Quit();
    });
}

// A platform name saved by an earlier ResponseLogin starts that sign-in without a press. An empty
// name, "none" in any case, or a name ParsePlatform does not know leads to the platform buttons
// instead.
void LoginView::LoadPreviousLoginPlatform() {
    if (QVConfigHandler::instance().IsDebug()) return;
    const std::string previous = EncryptedPlayerPrefs::GetString(std::string(QVConst::LOGIN_PLATFORM_KEY));
    Debug::LogWarning("[LoginView] LoadPreviousLoginPlatform, previewLoginPlatform : " + previous);
    if (!previous.empty() && !EqualsIgnoringCase(previous, "none")) {
        if (auto type = ParsePlatform(previous)) {
            LoginPlatformInitialize(*type);
            return;
        }
        Debug::LogError("[LoginView] LoadPreviousLoginPlatform, Parse 'LOGIN_PLATFORM' error, Error= Requested value '" +
                        previous + "' was not found.");
    }
    // Panel and grid are both switched on, because the grid stays invisible while its parent is
    // inactive.
    SetActive(Part({kLoginPlatformParent}), true);
    SetPlatformButtonsVisible(true);
}

void LoginView::LoginPlatformButtonClick(int type) {
    const auto loginType = static_cast<LoginType>(type);
    // Indexed by the button number, with an empty entry at 0. Numbers outside 1 to 4 are logged as
    // digits, so 7 appears as "7" and the array is not read past its end.
    const char* names[] = {"", "kFacebook", "kGoogle", "kGameCenter", "kGuest"};
    Debug::LogWarning(std::string("[LoginView] LoginPlatformButtonClick, loginType= ") +
                      (type >= 1 && type <= 4 ? names[type] : std::to_string(type).c_str()));
    switch (loginType) {
        case LoginType::kGoogle:
            LoginPlatformInitialize(LoginPlatformType::Google);
            break;
        case LoginType::kGameCenter:
            LoginPlatformInitialize(LoginPlatformType::Apple);
            break;
        case LoginType::kGuest:
            // A guest sign-in asks first; the platform starts only when the popup's action reaches
            // GuestLoginWarning.
            GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UI(570), UI(571), UI(311),
                                                     [this] { GuestLoginWarning(); });
            break;
        default:
            break;
    }
}

void LoginView::GuestLoginWarning() { LoginPlatformInitialize(LoginPlatformType::Guest); }

// The blocker goes up before the platform is touched, since the end action might run during the
// call. It has to come down under the same key: RequestLogin does so on refusal, SendLogin when no
// reply comes, and ResponseLogin in all its outcomes. A new way out of this flow must lower it
// too.
void LoginView::LoginPlatformInitialize(LoginPlatformType type) {
    if (auto* blocker = Blocker()) blocker->SetEventBlocker(true, EventBlockType::Loading, LOGIN_BLOCKER_KEY);
    // Done after CheckReviewStateEnd has had its chance to change devMode and before the login
    // request goes out.
    QVConfigHandler::instance().ServerAddressResetting();
    LoginPlatformManager::instance().InitializeLoginPlatform(type, [this] { LoginPlatformInitializeEndAction(); });
}

// A platform that already holds a session skips its own login dialog and counts as a success;
// otherwise Login reports the result to RequestLogin.
void LoginView::LoginPlatformInitializeEndAction() {
    const bool isLogin = LoginPlatformManager::instance().IsLogin();
    Debug::LogWarning(std::string("[LoginView] LoginPlatformInitializeEndAction, isLogin= ") +
                      (isLogin ? "True" : "False"));
    if (isLogin) {
        RequestLogin(true);
        return;
    }
    engine::Ref<LoginView> self(this);
    LoginPlatformManager::instance().Login([self](bool result) {
        if (self) self->RequestLogin(result);
    });
}

// Gathers the platform's outcome from three sides: an existing session, a finished login, and
// SendLoginRequest passing false when the proof is unusable. A success with platform type NONE is
// handled as a refusal.
void LoginView::RequestLogin(bool result) {
    const LoginPlatformType type = LoginPlatformManager::instance().currentLoginPlatformType();
    if (result && type != LoginPlatformType::NONE) {
        // Stopping the named routine first keeps a repeated call from leaving two waits running,
        // which would send two login requests.
        StopRoutine("WaitingServerAuthKey");
        StartRoutine(WaitingServerAuthKey(), "WaitingServerAuthKey");
        return;
    }
    if (auto* blocker = Blocker()) blocker->SetEventBlocker(false, LOGIN_BLOCKER_KEY);
    // The Apple refusal has its own text, and its button opens the FAQ page; other platforms share
    // the general message.
    if (type == LoginPlatformType::Apple)
        OpenOneButtonPopup(405, UI(1058), {}, [] { SystemBrowser::OpenPage(PageLink::kFAQ); });
    else
        OpenOneButtonPopup(405, UI(804));
}

engine::Routine LoginView::WaitingServerAuthKey() {
    co_await engine::WaitSeconds(0.5f);
    engine::Ref<LoginView> self(this);
    // The proof arrives through a callback that may run after this view is gone, so it holds a Ref
    // and tests it before the call.
    LoginPlatformManager::instance().GetAccountLoginInfo([self](std::optional<std::vector<std::string>> info) {
        if (self) self->SendLoginRequest(info);
    });
}

void LoginView::SendLoginRequest(const std::optional<std::vector<std::string>>& info) {
    // Without the account proof there is nothing to log in with: treated as
    // a refused sign-in, so the player sees why and the blocker falls.
    const LoginPlatformType type = LoginPlatformManager::instance().currentLoginPlatformType();
    // Apple's proof is read up to proof[4]: player ID, key URL, signature, salt and timestamp.
    // Guest and Google read just proof[0]. An Apple list of four entries is refused here, because
    // the read of the fifth would run past its end.
    const size_t needed = type == LoginPlatformType::Apple ? 5 : 1;
    if (!info || info->size() < needed) {
        Debug::LogError("[LoginView] WaitingServerAuthKey, no account login info");
        RequestLogin(false);
        return;
    }
    const std::vector<std::string>& proof = *info;
    HTTPRequest request = GetBaseLoginRequest(type == LoginPlatformType::Guest    ? "login/guest"
                                              : type == LoginPlatformType::Google ? "login/google"
                                                                                  : "login/apple");
    // The account proof signs the player in: the developer log never shows it.
    for (const char* secret : {"id", "authCode", "signature"}) request.HideInLogs(secret);
    if (type == LoginPlatformType::Guest) {
        request.EncodeStr("id", proof[0]);
    } else if (type == LoginPlatformType::Google) {
        request.EncodeStr("authCode", proof[0]);
    } else {
        request.EncodeStr("playerID", proof[0]);
        request.EncodeStr("publicKeyURL", proof[1]);
        request.EncodeStr("signature", proof[2]);
        request.EncodeStr("salt", proof[3]);
        // Set to 0 beforehand because from_chars does not write the value when it finds no number.
        uint64_t timestamp = 0;
        std::from_chars(proof[4].data(), proof[4].data() + proof[4].size(), timestamp);
        request.EncodeUInt64("timestamp", timestamp);
    }
    SendLogin(std::move(request));
}

// Common last step of the platform login and the development login by nickname. The caller gives
// the request up; push token and client identity are added here so that both kinds carry them.
void LoginView::SendLogin(HTTPRequest&& request) {
    request.EncodeStr("pushRegId", PushToken());
    EncodeClientInfo(request);
    // A request that ends without a reply (a server error, an unreadable
    // reply, given up) ends in the handler's popup, which the login blocker
    // would cover with the back key: it goes down with it.
    if (LoginHTTPHandler_Clone* handler = LoginHTTPHandler::instance())
        handler->SendRequest(
            std::move(request),
            [this](const HTTPResponse& res, const HTTPHandlerBase::Param& param) { ResponseLogin(res, param); }, {},
            "ResponseLogin", [] {
                if (auto* blocker = Blocker()) blocker->SetEventBlocker(false, LOGIN_BLOCKER_KEY);
            });
}

// Works in three stages: the required fields must be present, then everything is decoded into
// locals, and only then is the user stored. A reply that fails halfway therefore leaves
// StorageUser and the remembered platform untouched.
void LoginView::ResponseLogin(const HTTPResponse& res, const std::vector<std::any>&) {
    // The chain stops at the first gap, so a reply lacking both userNo and key is logged as
    // lacking userNo.
    const char* missing = res.IsEmpty({"userNo"})             ? "[LoginView] ResponseLogin, userNo is Empty"
                          : res.IsEmpty({"key"})              ? "[LoginView] ResponseLogin, key is Empty"
                          : res.IsEmpty({"requireToSetNick"}) ? "[LoginView] ResponseLogin, requireToSetNick is Empty"
                                                              : nullptr;
    // The login blocker goes down with a refusal, as with a refused platform
    // sign-in: the popup is drawn over it, but once the popup is closed a
    // blocker left up would refuse the back key and the platform buttons for
    // good, and the player would have no way on.
    if (missing) {
        Debug::LogError(missing);
        if (auto* blocker = Blocker()) blocker->SetEventBlocker(false, LOGIN_BLOCKER_KEY);
        OpenOneButtonPopup(405, UI(804));
        return;
    }
    // A field the client cannot read is as unusable as a missing one: nothing
    // is stored and the player is told.
    uint64_t userNo = 0;
    std::string key;
    bool requireToSetNick = false;
    // Left empty when the reply does not carry the field, which keeps "not sent" apart from
    // "false" for the two decisions further down.
    std::optional<bool> showBundleSize, alreadySigned;
    try {
        userNo = res.DecodeUInt64({"userNo"});
        key = res.DecodeStr({"key"}).value_or("");
        requireToSetNick = res.DecodeBool({"requireToSetNick"});
        if (!res.IsEmpty({"showBundleSize"})) showBundleSize = res.DecodeBool({"showBundleSize"});
        if (!res.IsEmpty({"alreadySigned"})) alreadySigned = res.DecodeBool({"alreadySigned"});
    } catch (const HTTPDecodeError& e) {
        Debug::LogError(std::string("[LoginView] ResponseLogin, ") + e.what());
        if (auto* blocker = Blocker()) blocker->SetEventBlocker(false, LOGIN_BLOCKER_KEY);
        OpenOneButtonPopup(405, UI(804));
        return;
    }
    StorageUser& user = StorageUser::instance();
    // EnterButtonClick later sends this number and key with the nickname, so they must be stored
    // before the nickname box opens.
    user.SetUserNo(userNo);
    user.SetKey(key);
    const LoginPlatformType type = LoginPlatformManager::instance().currentLoginPlatformType();
    // Read by LoadPreviousLoginPlatform on the next start. It is written after the server's
    // acceptance, so a refused sign-in does not replace the earlier platform.
    EncryptedPlayerPrefs::SetString(std::string(QVConst::LOGIN_PLATFORM_KEY), EnumName(type));
    SetPlatformButtonsVisible(false);
    if (requireToSetNick) {
        // The panel may still be closed at this point, as it is when a remembered platform signed
        // in by itself, and the nickname box would stay invisible inside it.
        SetActive(Part({kLoginPlatformParent}), true);
        SetActive(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName}), true);
    } else {
        LoginFinishDirection();
    }
    if (showBundleSize)
        if (AssetBundleLoader* loader = AssetBundleLoader::instance())
            loader->SetAssetBundleDownloadSizePopupFlag(*showBundleSize);
    // A registration is reported only when the server says outright that the account is new. If
    // alreadySigned was not sent, nothing is reported.
    if (alreadySigned && !*alreadySigned) AnalyticsManager::instance().SendNewUserRegister(type);
    if (auto* blocker = Blocker()) blocker->SetEventBlocker(false, LOGIN_BLOCKER_KEY);
}

// Gives an empty string when the input is missing, which LocalNickError then reports like a name
// that was not typed.
std::string LoginView::NickText() const {
    if (auto* input = Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kNickNameInput}))
        if (auto* field = input->GetComponent<engine::UIInput>()) return field->value();
    return {};
}

void LoginView::SetNickMark(const char* sprite) {
    if (auto* mark = Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kCheckNickMark}))
        if (auto* s = mark->GetComponent<engine::UISprite>()) s->spriteName = sprite;
}

// The two locks are opposites. With true, Enter is locked and the check button is free; after a
// passed check false turns this round.
void LoginView::ShowNickLocks(bool enterLocked) {
    SetActive(Named(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kEnter}), "Lock"), enterLocked);
    SetActive(Named(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kCheckNickNameButton}), "Lock"),
              !enterLocked);
}

// The server's approval belongs to the exact text that was sent, so any edit cancels it and the
// player has to check again before Enter works.
void LoginView::NickInputChange() {
    _isCheckNick = false;
    ShowNickLocks(true);
    SetNickMark(CHECK_NICK_MARK_ERROR);
}

// Catches what needs no server: an empty name, which has its own message, and a length outside the
// limits, both ends included. With limits 2 and 8, lengths 2 and 8 pass while 1 and 9 fail.
std::optional<std::string> LoginView::LocalNickError(const std::string& nick) const {
    if (nick.empty()) return UI(467);
    // The length is in UTF-16 units, not in the bytes of the UTF-8 text: a Hangul syllable counts
    // 1 although it takes three bytes, and an emoji beyond the basic plane counts 2.
    const int length = utf8::Utf16Length(nick);
    if (length < _userNickNameMinLength || length > _userNickNameMaxLength)
        return LimitMessage(_userNickNameMinLength, _userNickNameMaxLength);
    return std::nullopt;
}

void LoginView::CheckNickNameButtonClick() {
    // A name that already passed is answered locally, without a second request, until
    // NickInputChange clears the flag.
    if (_isCheckNick) {
        Toast(UI(901));
        return;
    }
    SetActive(Part({kLoginPlatformParent, kDirectingParent, kEnterNickName, kCheckNickMark}), true);
    const std::string nick = NickText();
    if (auto error = LocalNickError(nick)) {
        SetNickMark(CHECK_NICK_MARK_ERROR);
        Toast(*error);
        return;
    }
    engine::Ref<LoginView> self(this);
    UserRequests::instance().RequestNickCheck(
        nick, [self](bool punctuation, bool whitespace, bool prohibited, bool invalidLength, bool duplicated,
                     const std::string& words) {
            if (self) self->ResponseCheckNickName(punctuation, whitespace, prohibited, invalidLength, duplicated, words);
        });
}

// The reply can carry several faults, but the player is told of one, chosen by the order of the
// branches. A name with whitespace that is also duplicated gets the whitespace message. Passing
// all five tests is the one way to set _isCheckNick.
void LoginView::ResponseCheckNickName(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord,
                                      bool invalidLength, bool duplicated, const std::string& prohibitedWords) {
    _isCheckNick = false;
    const bool refused = hasPunctuation || hasWhitespace || hasProhibitedWord || invalidLength || duplicated;
    if (refused && _nickNameAlertObject) {
        // A second refusal within the 0.6 seconds would otherwise start from a half-scaled object.
        // Stopping running tweens and resetting the scale to 1 gives each punch the same starting
        // point.
        for (engine::UITweener* tween : _nickNameAlertObject->GetComponents<engine::UITweener>())
            tween->SetEnabled(false);
        _nickNameAlertObject->SetLocalScale({1, 1, 1});
        engine::TweenPunch::PunchScale(*_nickNameAlertObject, {0.2f, 0.2f, 0.2f}, 0.6f);
    }
    // Used for punctuation as well as for prohibited words. With words in the reply it opens a
    // popup that lists them; without any it shows the same text as a toast.
    auto prohibitedMessage = [&] {
        SetNickMark(CHECK_NICK_MARK_ERROR);
        if (prohibitedWords.empty())
            Toast(UI(902));
        else
            GlobalMessagePopup::instance().OpenDescriptionPopup(GlobalMessagePopup::PopupType::Yes, UI(405), UI(902),
                                                                "[F42020FF]" + prohibitedWords);
    };
    if (hasPunctuation) {
        prohibitedMessage();
    } else if (hasWhitespace) {
        SetNickMark(CHECK_NICK_MARK_ERROR);
        Toast(UI(902));
    } else if (hasProhibitedWord) {
        prohibitedMessage();
    } else if (invalidLength) {
        SetNickMark(CHECK_NICK_MARK_ERROR);
        Toast(LimitMessage(_userNickNameMinLength, _userNickNameMaxLength));
    } else if (duplicated) {
        SetNickMark(CHECK_NICK_MARK_ERROR);
        Toast(UI(584));
    } else {
        SetNickMark(CHECK_NICK_MARK_OK);
        Toast(UI(901), true);
        ShowNickLocks(false);
        _isCheckNick = true;
    }
}

// Debug builds treat the text as a login name and skip the checks below. Otherwise the name must
// pass LocalNickError and must also have been approved by the server since its last edit.
void LoginView::EnterButtonClick() {
    const std::string nick = NickText();
    if (QVConfigHandler::instance().IsDebug()) {
        QVConfigHandler::instance().ServerAddressResetting();
        RequestLoginByNickNameForDevelopment(nick);
        return;
    }
    if (auto error = LocalNickError(nick)) {
        Toast(*error);
        return;
    }
    QVConfigHandler::instance().ServerAddressResetting();
    if (!_isCheckNick) {
        Toast(UI(583));
        return;
    }
    HTTPRequest request("user/nick/set");
    // The user number and key from ResponseLogin identify the account, so this request makes sense
    // only after a login has been accepted.
    request.EncodeUInt64("userNo", StorageUser::instance().userNo());
    request.EncodeStr("key", StorageUser::instance().key());
    request.EncodeStr("nick", nick);
    if (GameHTTPHandler_Clone* handler = GameHTTPHandler::instance())
        handler->SendRequest(
            std::move(request),
            [this](const HTTPResponse& res, const HTTPHandlerBase::Param& param) { ResponseSetNickName(res, param); },
            {}, "ResponseSetNickName");
}

// A nick in the reply is taken as success. Without one, the popup's button quits the application,
// since the account still has no name to go on with.
void LoginView::ResponseSetNickName(const HTTPResponse& res, const std::vector<std::any>&) {
    if (!res.IsEmpty({"nick"})) {
        LoginFinishDirection();
        return;
    }
    Debug::LogError("[LoginView] ResponseSetNickName, nick is Empty");
    OpenOneButtonPopup(405, UI(578) + " " + UI(405), {}, Quit);
}

// If the login panel is visible, it slides down 420 units in 0.4 seconds, from y 0 to y -420 for
// example, and the scene changes when the slide ends. After a sign-in that never opened the panel
// there is nothing to move, so the scene changes at once.
void LoginView::LoginFinishDirection() {
    engine::GameObject* panel = Part({kLoginPlatformParent});
    if (panel && panel->activeInHierarchy()) {
        engine::Vec3 to = panel->localPosition();
        to.y -= 420;
        engine::Ref<LoginView> self(this);
        engine::TweenPosition* move = engine::TweenPosition::Begin(*panel, 0.4f, to);
        move->method = engine::Ease::EaseInSine;
        move->onFinished.Add([self] {
            if (self) self->ChangeSceneToStartUp();
        });
    } else {
        ChangeSceneToStartUp();
    }
    // Keeps further presses away during the slide. It is raised without passing LOGIN_BLOCKER_KEY,
    // unlike the blocker ResponseLogin lowers right after calling this method.
    if (auto* blocker = Blocker()) blocker->SetEventBlocker(true);
}

void LoginView::ChangeSceneToStartUp() { SceneChanger::ChangeScene(SceneList::StartUp, false); }

void LoginView::SetConnectServerUI() {
    const int mode = QVConfigHandler::instance().configData().devMode;
    // Turns the mode into the child number of its button: 5 is QA, 7 manual and 8 demo. Mode 7
    // moves the check mark to the manual button and shows the address input. Any other mode gives
    // 0, which leaves the mark where it is and hides the input.
    const int button = mode == 5 ? kQA : mode == 7 ? kManual : mode == 8 ? kDemo : 0;
    engine::GameObject* check = Part({kConnectServerParent, kCheck});
    if (button && check)
        if (engine::GameObject* target = Part({kConnectServerParent, button}))
            check->SetLocalPosition(target->localPosition());
    SetActive(Part({kConnectServerParent, kManual, kMaunalInput}), mode == 7);
}

void LoginView::SetConnectServer(int devMode) {
    QVConfigHandler& config = QVConfigHandler::instance();
    // The mode is written first because SetConnectServerUI reads it back from the configuration.
    // The stored copy lets OnInitialize restore the choice on the next start.
    config.configData().devMode = devMode;
    EncryptedPlayerPrefs::SetInt(DEV_MODE_KEY, devMode);
    config.ServerAddressResetting();
    SetConnectServerUI();
}

// Keeps the address for this run and for the next start. It does not reset the server address
// itself; EnterButtonClick does that before it sends the login.
void LoginView::ManualServerIPSummit() {
    std::string text;
    if (auto* input = Part({kConnectServerParent, kManual, kMaunalInput}))
        if (auto* field = input->GetComponent<engine::UIInput>()) text = field->value();
    QVConfigHandler::instance().configData().manualIP = text;
    EncryptedPlayerPrefs::SetString(MANUAL_IP_KEY, text);
}

// Upper and lower case count as equal in the code. A wrong entry leaves the panel open for another
// try, and the right one resumes the flow that Start held back.
void LoginView::CheckLiveDebugPossible() {
    std::string typed;
    if (auto* input = Part({kLiveDebugCheckerParent, PasswardInput}))
        if (auto* field = input->GetComponent<engine::UIInput>()) typed = field->value();
    if (!EqualsIgnoringCase(typed, LiveDebugAccessCode())) {
        Toast("OMG~~~~~ OTL....");
        return;
    }
    SetActive(Part({kLiveDebugCheckerParent}), false);
    StartLogin();
}

void LoginView::RequestLoginByNickNameForDevelopment(const std::string& nickName) {
    HTTPRequest request = GetBaseLoginRequest("login/nick");
    request.EncodeStr("nick", nickName);
    // Saved before any reply arrives, so the name is filled in again on the next start even if
    // this login fails.
    EncryptedPlayerPrefs::SetString(LOGIN_DEVELOPMENT_NICKNAME_KEY, nickName);
    SendLogin(std::move(request));
}

}  // namespace krov
