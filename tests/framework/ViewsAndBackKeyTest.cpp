#include <gtest/gtest.h>

#include "support/UpperStub.h"
#include "ViewFixture.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/EffectAudioController.h"
#include "framework/GlobalPopupBase.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/MessagePopup.h"
#include "framework/PopupBase.h"
#include "framework/SceneChanger.h"
#include "framework/SetLayerComponent.h"

namespace {

using krov::BackButton;
using krov::ContentsUIBase;
using krov::PopupBase;
using krov::UIPopupNo;
using krov::UIViewNo;

class TestView : public ContentsUIBase {
public:
    int initializations = 0;

protected:
    void OnInitialize() override { ++initializations; }
};

class HomeView : public ContentsUIBase, public krov::ContentsPagesView {
public:
    bool pagesOpen = false;
    int pageCloses = 0;
    bool IsOpenPages() override { return pagesOpen; }
    void OpenPagesClose() override {
        ++pageCloses;
        pagesOpen = false;
    }

protected:
    void OnInitialize() override {}
};

class TestPopup : public PopupBase {
protected:
    void OnInitialize() override {}
};

constexpr const char* kLobbyLayout = R"({ "name": "UI Root", "components": [ { "type": "UIRoot" } ], "children": [
  { "name": "Back", "components": [ { "type": "BackButton", "backButton": "9_BackButton" } ] },
  { "name": "9_BackButton", "active": false },
  { "name": "3_Views", "children": [
    { "name": "1_DeckView", "components": [ { "type": "TestView" } ] },
    { "name": "51_ShopView", "components": [ { "type": "TestView" } ] },
    { "name": "61_StoryView", "components": [ { "type": "TestView" } ] },
    { "name": "99_Home", "components": [ { "type": "HomeView" } ] } ] },
  { "name": "5_Popups", "components": [ { "type": "UIPanel", "depth": 300 } ], "children": [
    { "name": "13_Profile", "components": [ { "type": "TestPopup" } ], "children": [
      { "name": "98_Close", "components": [ { "type": "UIButton" } ] },
      { "name": "99_Cancel", "children": [ { "name": "Button", "components": [ { "type": "UIButton" } ] } ] } ] },
    { "name": "61_Location", "components": [ { "type": "TestPopup" } ] },
    { "name": "62_Language", "components": [ { "type": "TestPopup" } ] } ] },
  { "name": "Elsewhere", "children": [ { "name": "13_Profile", "components": [ { "type": "TestPopup" } ] } ] }
] })";

class LobbyTest : public viewtest::ViewFixture {
protected:
    LobbyTest() {
        auto& registry = engine::ComponentRegistry::Global();
        registry.Register<TestView>("TestView");
        registry.Register<HomeView>("HomeView");
        registry.Register<TestPopup>("TestPopup");
        UseShippedData("UIPrefab/MessagePopup.json");
        UseShippedData("UIPrefab/GlobalUIBlocker.json");
        AddClip("Sound/Se/failure_sound", 0.5f);
        dataDir().Write("test/Lobby.json", kLobbyLayout);
        engine().RegisterScene({krov::ToInt(krov::SceneList::Login), "Login", "test/Lobby", {}});
        engine().RegisterScene({krov::ToInt(krov::SceneList::Lobby), "Lobby", "test/Lobby", {}});
        engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
        Step();
        testsupport::UpperStub::Get().showFixedTopBar = [this] { ++topBarShows; };
        ContentsUIBase::InitializeAllView(engine().FindObject("UI Root/3_Views"));
        PopupBase::InitializePopupBase(engine().FindObject("UI Root/5_Popups"));
        BackButton::instance()->Initialize();
    }

    template <class T = TestView>
    T* View(UIViewNo no) {
        return ContentsUIBase::GetView<T>(no);
    }
    TestPopup* Popup(UIPopupNo no) { return PopupBase::GetPopup<TestPopup>(no); }
    bool LayerShown() { return engine().FindObject("UI Root/5_Popups")->activeSelf(); }
    engine::GameObject* OnScreenBackButton() { return engine().FindObject("UI Root/9_BackButton"); }
    std::vector<UIViewNo>& Stack() { return BackButton::openViewList(); }
    bool FailureSoundPlayed() {
        for (auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            if (slot->audioClipName() == "failure_sound") return true;
        return false;
    }

    int topBarShows = 0;
};

TEST_F(LobbyTest, RegistryAnswersByNumber) {
    EXPECT_EQ(ContentsUIBase::GetView(UIViewNo::kNone), nullptr);
    EXPECT_EQ(ContentsUIBase::GetView(UIViewNo::kKingdomView), nullptr);
    EXPECT_THROW(ContentsUIBase::GetView<TestView>(UIViewNo::kKingdomView), std::out_of_range);
    EXPECT_THROW(ContentsUIBase::GetView<TestView>(UIViewNo::kContentsMainView), krov::WrongKindError);
    ASSERT_NE(View(UIViewNo::kDeckView), nullptr);
    EXPECT_FALSE(View(UIViewNo::kDeckView)->gameObject().activeSelf()) << "registered views start hidden";
    EXPECT_THROW(PopupBase::GetPopup(UIPopupNo::kSocialPopup), std::out_of_range);
    EXPECT_EQ(PopupBase::GetPopup(UIPopupNo::kNone), nullptr);
    EXPECT_FALSE(LayerShown());
}

TEST_F(LobbyTest, OpeningViewsClosesTheOtherAndStacksNumbersOnce) {
    TestView* deck = View(UIViewNo::kDeckView);
    TestView* shop = View(UIViewNo::kShopView);
    deck->OpenView();
    EXPECT_EQ(ContentsUIBase::currentView(), deck);
    EXPECT_EQ(deck->viewNo(), UIViewNo::kDeckView);
    EXPECT_TRUE(deck->gameObject().activeSelf());
    EXPECT_EQ(topBarShows, 1);
    deck->OpenView();
    EXPECT_EQ(topBarShows, 1) << "opening the current view again does nothing";
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView}));
    EXPECT_FALSE(OnScreenBackButton()->activeSelf());

    shop->OpenView();
    EXPECT_FALSE(deck->gameObject().activeSelf());
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView, UIViewNo::kShopView}));
    EXPECT_TRUE(OnScreenBackButton()->activeSelf());
    deck->OpenView();
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView, UIViewNo::kShopView, UIViewNo::kDeckView}));
    EXPECT_EQ(deck->initializations, 1);

    BackButton::AddView(UIViewNo::kDeckView);
    EXPECT_EQ(Stack().size(), 3u) << "never the same number twice in a row";
    BackButton::RemoveView({UIViewNo::kDeckView, UIViewNo::kShopView, UIViewNo::kNone});
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView, UIViewNo::kDeckView})) << "the current view's number stays";
    EXPECT_THROW(BackButton::RemoveView({UIViewNo::kKingdomView}), std::out_of_range);
    shop->OpenView();
    BackButton::RemoveView({UIViewNo::kDeckView});
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView, UIViewNo::kShopView})) << "only the first occurrence goes";

    BackButton::CloseAllOpenView();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_EQ(ContentsUIBase::currentView(), shop) << "the current view stays recorded";
}

TEST_F(LobbyTest, RunBackButtonGoesBackUnlessTheViewHasItsOwnAction) {
    TestView* deck = View(UIViewNo::kDeckView);
    TestView* shop = View(UIViewNo::kShopView);
    deck->OpenView();
    shop->OpenView();
    int actions = 0;
    shop->SetBackButtonCloseViewAction([&actions] { ++actions; });
    int events = 0;
    BackButton::instance()->SetBackButtonEvent(engine::EventDelegate([&events] { ++events; }));
    BackButton::instance()->RunBackButton();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(Stack().size(), 2u);

    shop->SetBackButtonCloseViewAction(nullptr);
    BackButton::instance()->SetBackButtonEvent(engine::EventDelegate([&events] {
        ++events;
        BackButton::instance()->SetBackButtonEvent(engine::EventDelegate([&events] { events += 100; }));
    }));
    BackButton::instance()->RunBackButton();
    EXPECT_EQ(events, 2) << "the pending event runs once, and one it sets goes with it";
    EXPECT_EQ(ContentsUIBase::currentView(), deck);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView}));
    EXPECT_FALSE(OnScreenBackButton()->activeSelf());
    BackButton::instance()->RunBackButton();
    EXPECT_EQ(events, 2);
}

TEST_F(LobbyTest, PopupsInPlaceAndIndependent) {
    TestPopup* location = Popup(UIPopupNo::kLocationSelectPopup);
    TestPopup* language = Popup(UIPopupNo::kLanguageSelectPopup);
    location->OpenDefaultPopup();
    EXPECT_TRUE(LayerShown());
    EXPECT_EQ(location->gameObject().layer(), engine().layers().NameToLayer("Popup"));
    language->OpenDefaultPopup();
    EXPECT_FALSE(location->isOpen()) << "in place: the first is closed by the second";
    EXPECT_EQ(PopupBase::current(), language);
    language->ClosePopup();
    EXPECT_EQ(PopupBase::current(), nullptr);
    EXPECT_FALSE(LayerShown());

    location->OpenDefaultPopup();
    language->OpenSeparatePopup();
    EXPECT_TRUE(location->isOpen());
    language->ClosePopup();
    EXPECT_EQ(PopupBase::current(), location);
    EXPECT_TRUE(LayerShown());

    language->OpenSeparatePopup();
    const engine::Vec3 scale = language->gameObject().localScale();
    language->OpenPopup(false, false, false);
    EXPECT_EQ(PopupBase::current(), language) << "reopening the current popup only sets its flags";
    EXPECT_EQ(language->gameObject().localScale().z, scale.z) << "and leaves its scale alone";
    EXPECT_TRUE(location->isOpen());
    language->ClosePopup();
    EXPECT_EQ(PopupBase::current(), nullptr) << "no longer independent, it hands nothing back";
}

TEST_F(LobbyTest, PopupOpensWithOrWithoutFadeAndScale) {
    struct Case {
        bool fade, scale;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.fade ? "fade" : "no fade") + ", " + (c.scale ? "scale" : "no scale"));
        TestPopup* location = Popup(UIPopupNo::kLocationSelectPopup);
        location->OpenPopup(false, c.fade, c.scale);
        auto* panel = location->gameObject().GetComponent<engine::UIPanel>();
        ASSERT_NE(panel, nullptr) << "a panel is added with the layer's depth";
        EXPECT_EQ(panel->depth, 300);
        const engine::Vec3 scale = location->gameObject().localScale();
        EXPECT_NEAR(panel->alpha(), c.fade ? 0.05f : 1.0f, 1e-4);
        EXPECT_NEAR(scale.x, c.scale ? 0.01f : 1.0f, 1e-4);
        EXPECT_NEAR(scale.z, c.scale ? 0.01f : 0.0f, 1e-4) << "without scaling, z is set to 0";
        RunFor(0.2);
        EXPECT_NEAR(location->gameObject().localScale().x, 1.0f, 1e-4) << "the scale takes 0.15 s";
        if (c.fade) {
            EXPECT_LT(panel->alpha(), 0.9f) << "the fade takes 0.4 s";
        }
        RunFor(0.25);
        EXPECT_NEAR(panel->alpha(), 1.0f, 1e-4);
        location->ClosePopup();
    }
}

TEST_F(LobbyTest, CloseButtonsAndTheCloseCallback) {
    TestPopup* profile = Popup(UIPopupNo::kProfilePopup);
    profile->OpenDefaultPopup();
    PopupBase* currentDuringCallback = profile;
    bool layerDuringCallback = true;
    profile->SetCloseAfterFunc([&] {
        currentDuringCallback = PopupBase::current();
        layerDuringCallback = LayerShown();
    });
    profile->HideCancelButton(true);
    engine().input().InjectClick("UI Root/5_Popups/13_Profile/98_Close");
    Step();
    EXPECT_FALSE(profile->isOpen());
    EXPECT_EQ(currentDuringCallback, nullptr) << "the callback runs after the bookkeeping";
    EXPECT_FALSE(layerDuringCallback);
    EXPECT_TRUE(engine().FindObject("UI Root/5_Popups/13_Profile/99_Cancel/Button")->activeSelf())
        << "closing shows the cancel button again";

    profile->OpenDefaultPopup();
    engine().input().InjectClick("UI Root/5_Popups/13_Profile/99_Cancel/Button");
    Step();
    EXPECT_FALSE(profile->isOpen()) << "the cancel button sits among the part's children";
}

TEST_F(LobbyTest, ClosingAPopupOfTheSameNameClearsTheCurrentOne) {
    TestPopup* profile = Popup(UIPopupNo::kProfilePopup);
    profile->OpenDefaultPopup();
    auto* namesake = engine().FindObject("UI Root/Elsewhere/13_Profile")->GetComponent<TestPopup>();
    namesake->ClosePopup();
    EXPECT_EQ(PopupBase::current(), nullptr) << "popups are matched by object name";
    EXPECT_FALSE(LayerShown());
}

TEST_F(LobbyTest, BackKeyIsRefusedWhileBlockedLockedOrInTutorial) {
    auto refusedWith = [this](const std::function<void()>& setUp, const std::function<void()>& undo) {
        View(UIViewNo::kDeckView)->OpenView();
        View(UIViewNo::kShopView)->OpenView();
        toasts.clear();
        const auto stackBefore = Stack();
        setUp();
        PressBackKey();
        undo();
        return toasts == std::vector<std::string>{"UI1094"} && Stack() == stackBefore;
    };
    EXPECT_TRUE(refusedWith([] { krov::GlobalUIEventBlocker::instance()->SetEventBlocker(true, 5); },
                            [] { krov::GlobalUIEventBlocker::instance()->SetEventBlocker(false, 5); }));
    EXPECT_TRUE(FailureSoundPlayed());
    EXPECT_TRUE(refusedWith([] { BackButton::instance()->SetLock(true); }, [] { BackButton::instance()->SetLock(false); }));
    EXPECT_TRUE(refusedWith([&] { tutorial->playing = [] { return true; }; },
                            [&] { tutorial->playing = [] { return false; }; }));
    EXPECT_TRUE(refusedWith([&] { krov::TutorialState::Install(nullptr); },
                            [&] { krov::TutorialState::Install(tutorial); }))
        << "an unavailable tutorial counts as playing";
    EXPECT_FALSE(refusedWith([] {}, [] {}));
}

TEST_F(LobbyTest, BackKeyInTheLobbyClosesPopupThenViewThenPagesThenAsksToQuit) {
    engine::LogCapture log;
    auto* home = View<HomeView>(UIViewNo::kContentsMainView);
    View(UIViewNo::kDeckView)->OpenView();
    View(UIViewNo::kShopView)->OpenView();
    Popup(UIPopupNo::kProfilePopup)->OpenDefaultPopup();
    home->pagesOpen = true;

    PressBackKey();
    EXPECT_TRUE(log.Contains("[BackButton] CheckApplicationQuit, 'Escape' Key up."));
    EXPECT_EQ(PopupBase::current(), nullptr);
    EXPECT_EQ(Stack().size(), 2u);
    PressBackKey();
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kDeckView}));
    EXPECT_EQ(ContentsUIBase::currentView(), View(UIViewNo::kDeckView));
    PressBackKey();
    EXPECT_EQ(home->pageCloses, 1);
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    PressBackKey();
    krov::MessagePopup* quit = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->type(), krov::GlobalMessagePopup::PopupType::YesNo);
    EXPECT_EQ(quit->titleText(), "UI404");
    EXPECT_EQ(quit->messageText(), "UI897");

    PressBackKey();
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "the back key answers the message popup first";
    EXPECT_FALSE(engine().quitting());
    PressBackKey();
    krov::MessagePopup::currentMessagePopup()->OkButtonClick();
    EXPECT_TRUE(engine().quitting());
}

// A message popup opened over a popup while a request holds the blocker: the
// back key is refused, the blocker swallows the popup beneath, and the
// message popup, drawn over both, is answered by touch.
TEST_F(LobbyTest, UnderTheRaisedBlockerOnlyTheMessagePopupOverItIsAnsweredAndTheBackKeyIsRefused) {
    TestPopup* profile = Popup(UIPopupNo::kProfilePopup);
    profile->OpenDefaultPopup();
    int oks = 0;
    krov::GlobalMessagePopup::instance().OpenPopup(krov::GlobalMessagePopup::PopupType::YesNo, "T", "M", "",
                                                   [&oks] { ++oks; });
    krov::GlobalUIEventBlocker::instance()->SetEventBlocker(true, 8819);
    toasts.clear();
    PressBackKey();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI1094"});
    EXPECT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "the refused key leaves the popup asking";
    for (const char* target : {"UI Root/5_Popups/13_Profile/98_Close", "UI Root/MessagePopup/100_Buttons/1_Ok"}) {
        engine().input().InjectClick(target);
        Step();
    }
    EXPECT_TRUE(profile->isOpen()) << "the blocker lies over the popup beneath";
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen());
    krov::GlobalUIEventBlocker::instance()->SetEventBlocker(false, 8819);
    PressBackKey();
    EXPECT_FALSE(profile->isOpen());
}

TEST_F(LobbyTest, BackKeyOutsideTheLobbyAsksToQuitAndWaitsForSceneChanges) {
    engine().LoadScene(krov::ToInt(krov::SceneList::Login));
    Step();
    krov::PopupBase::InitializePopupBase(engine().FindObject("UI Root/5_Popups"));
    Popup(UIPopupNo::kProfilePopup)->OpenDefaultPopup();
    PressBackKey();
    ASSERT_TRUE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "popups are the lobby's business";
    auto* quit = krov::MessagePopup::currentMessagePopup();
    quit->CancelButtonClick();
    Step();

    // The shipped holder of the back key outlives scenes; the layout's own
    // one goes with the Login scene.
    engine().Destroy(engine().FindObject("UI Root/Back"));
    Step();
    BackButton::instance()->Initialize();
    engine().RegisterScene({krov::ToInt(krov::SceneList::Loading), "Loading", {}, {}});
    krov::SceneChanger::ChangeScene(krov::SceneList::Lobby, true);
    Step();
    ASSERT_TRUE(krov::SceneChanger::IsChangingScene());
    engine::LogCapture log;
    PressBackKey();
    EXPECT_TRUE(log.Contains("[BackButton] CheckApplicationQuit, 'Escape' Key up.")) << "the check runs";
    EXPECT_FALSE(krov::GlobalMessagePopup::IsMessagePopupOpen()) << "and waits for the scene change";
    EXPECT_TRUE(toasts.empty());
}

TEST_F(LobbyTest, CloseAllPopupHidesEveryPopupAndTheLayer) {
    TestPopup* profile = Popup(UIPopupNo::kProfilePopup);
    TestPopup* location = Popup(UIPopupNo::kLocationSelectPopup);
    location->OpenDefaultPopup();
    profile->OpenSeparatePopup();
    profile->HideCancelButton(true);
    profile->CloseAllPopup();
    EXPECT_EQ(PopupBase::current(), nullptr);
    EXPECT_FALSE(LayerShown());
    EXPECT_FALSE(profile->isOpen());
    EXPECT_TRUE(location->isOpen()) << "only its own open flag is cleared";
    EXPECT_FALSE(location->gameObject().activeSelf());
    EXPECT_TRUE(engine().FindObject("UI Root/5_Popups/13_Profile/99_Cancel/Button")->activeSelf());
    location->OpenDefaultPopup();
    EXPECT_EQ(PopupBase::current(), location) << "nothing is left as the previous popup";
    location->ClosePopup();
    EXPECT_EQ(PopupBase::current(), nullptr);
}

TEST_F(LobbyTest, PartsAnswerNoneQuietlyAndPopupsKeepALayerSetter) {
    engine::LogCapture log;
    TestPopup* profile = Popup(UIPopupNo::kProfilePopup);
    profile->OpenDefaultPopup();
    EXPECT_NE(profile->GetPart<engine::UIButton>(PopupBase::ButtonType::Close), nullptr);
    EXPECT_EQ(profile->GetPart<engine::UIButton>(PopupBase::ButtonType::Cancel), nullptr) << "the button is below it";
    EXPECT_EQ(profile->GetPart<engine::GameObject>(PopupBase::ButtonType::NoData), nullptr);
    TestView* deck = View(UIViewNo::kDeckView);
    deck->OpenView();
    EXPECT_EQ(deck->GetPart<engine::GameObject>(3), nullptr);
    EXPECT_FALSE(log.Contains("[Layout]"));
    EXPECT_NE(profile->gameObject().GetComponent<krov::SetLayerComponent>(), nullptr);
}

TEST_F(LobbyTest, AViewTakesItsNumberAsAnIntegerTextReadsIt) {
    struct Case {
        const char* name;
        UIViewNo viewNo;
    };
    for (const Case c : {Case{"52_CostumeShop", UIViewNo::kCostumeShopView}, Case{"+52_CostumeShop", UIViewNo::kCostumeShopView},
                         Case{" 52 _CostumeShop", UIViewNo::kCostumeShopView}, Case{"CostumeShop", UIViewNo::kNone}}) {
        auto* view = engine::GameObject::Create(c.name)->AddComponent<TestView>();
        view->Initialize();
        EXPECT_EQ(view->viewNo(), c.viewNo) << c.name;
    }
    auto* unnumbered = engine::GameObject::Create("Costume_Shop")->AddComponent<TestView>();
    EXPECT_THROW(unnumbered->Initialize(), std::invalid_argument) << "a number-format error";
}

TEST_F(LobbyTest, RunUIDirectionFadesTheViewsParentIn) {
    TestView* deck = View(UIViewNo::kDeckView);
    deck->RunUIDirection();
    EXPECT_EQ(deck->gameObject().parent()->GetComponent<engine::UIPanel>(), nullptr) << "no panel to fade, no crash";
    auto* panel = deck->gameObject().parent()->AddComponent<engine::UIPanel>();
    deck->RunUIDirection();
    EXPECT_NEAR(panel->alpha(), 0.5f, 1e-4);
    RunFor(0.1);
    EXPECT_LT(panel->alpha(), 0.9f);
    RunFor(0.15);
    EXPECT_NEAR(panel->alpha(), 1.0f, 1e-4);
}

// What a plain reading would take apart: a stack that names a view nobody
// registered, a popped stack, no view, no popup layer, a quitting
// application. Each is skipped, the rest goes on.
TEST_F(LobbyTest, MissingViewsPopupLayersAndHoldersAreSkipped) {
    TestView* deck = View(UIViewNo::kDeckView);
    deck->OpenView();
    BackButton::CloseAllOpenView();
    BackButton::instance()->RunBackButton();
    EXPECT_FALSE(deck->gameObject().activeSelf()) << "the current view closes; the empty stack pops nothing";
    EXPECT_TRUE(Stack().empty());

    BackButton::AddView(UIViewNo::kKingdomView);
    BackButton::AddView(UIViewNo::kDeckView);
    BackButton::instance()->RunBackButton();
    EXPECT_EQ(Stack(), (std::vector{UIViewNo::kKingdomView})) << "the top number has no view to open";
    BackButton::CloseAllOpenView();
    EXPECT_TRUE(Stack().empty());
    BackButton::instance()->AddOpenViewList(nullptr);
    EXPECT_TRUE(Stack().empty());

    PopupBase::DestroyAllView();
    auto* loose = engine::GameObject::Create("70_Loose");
    engine::GameObject::Create("98_Close")->SetParent(loose);
    auto* popup = loose->AddComponent<TestPopup>();
    popup->OpenDefaultPopup();
    EXPECT_TRUE(popup->isOpen()) << "no popup layer to take the depth of, no button on the close part";
    EXPECT_EQ(loose->GetComponent<engine::UIPanel>()->depth, 0);

    engine().Quit();
    View(UIViewNo::kShopView)->OpenView();
    EXPECT_TRUE(View(UIViewNo::kShopView)->gameObject().activeSelf()) << "opened with no back key left to stack it";
    EXPECT_TRUE(Stack().empty());
}

class PackPopup : public krov::GlobalPopupBase {};

class PackPopupHolder : public krov::GlobalOpenPopupBase<PackPopupHolder> {
public:
    int creations = 0;
    bool canCreate = true;

protected:
    krov::GlobalPopupBase* CreateOpenPopup() override {
        if (!canCreate) return nullptr;
        ++creations;
        engine::GameObject* object = engine::GameObject::Create("PackPopup");
        object->SetParent(uiParentObject());
        engine::GameObject::Create("98_Close")->SetParent(object);
        object->Find("98_Close")->AddComponent<engine::UIButton>();
        auto* popup = object->AddComponent<PackPopup>();
        popup->Initialize();
        return popup;
    }
};

TEST_F(LobbyTest, GlobalPopupIsMadeOnceAndRunsItsCallbackBeforeHiding) {
    auto& holder = PackPopupHolder::instance();
    holder.canCreate = false;
    engine::LogCapture log;
    EXPECT_EQ(holder.OpenPopupBase(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlobalOpenPopupBase] OpenPopupBase, _currentPopup is null"));

    holder.canCreate = true;
    krov::GlobalPopupBase* popup = holder.OpenPopupBase();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().parent()->name(), "UI Root");
    EXPECT_TRUE(holder.IsPopupOpen());
    bool shownDuringCallback = false;
    popup->SetCloseAfterFunc([&] { shownDuringCallback = popup->gameObject().activeSelf(); });
    EXPECT_EQ(holder.OpenPopupBase(), popup) << "an open popup is closed and opened again";
    EXPECT_TRUE(shownDuringCallback);
    EXPECT_EQ(holder.creations, 1);
    engine().input().InjectClick("UI Root/PackPopup/98_Close");
    Step();
    EXPECT_FALSE(holder.IsPopupOpen());

    auto* bare = engine::GameObject::Create("BarePack");
    engine::GameObject::Create("99_Cancel")->SetParent(bare);
    auto* withoutButtons = bare->AddComponent<PackPopup>();
    withoutButtons->Initialize();
    withoutButtons->OpenPopup();
    EXPECT_TRUE(withoutButtons->isOpen()) << "a cancel part without a button binds nothing";
}

}  // namespace
