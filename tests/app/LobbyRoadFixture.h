#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scenes.h"
#include "Services.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "framework/ContentsUIBase.h"
#include "framework/Enum.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/LadderTier.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "support/EngineFixture.h"
#include "support/ShippedData.h"
#include "support/SourcePaths.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace testsupport {

// The shipped client from the lobby's home view to a battle: the
// installation, the shipped data and a game server that answers each
// request when the test says so.
class LobbyRoadFixture : public EngineFixture {
protected:
    LobbyRoadFixture() {
        ForgetLoadedSheets();
        krov::InstallServices(engine());
        krov::RegisterScenes(engine());
        CopyShippedData(dataDir());
        auto& user = krov::StorageUser::instance();
        user.SetUserNo(kUserNo);
        auto me = std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                                   krov::LadderTier::Prologue, 0);
        krov::DeckDataMap decks;
        decks.Add(0, std::make_shared<krov::OutGameDeckData>(0, std::vector<uint64_t>{0, 0, 0}));
        me->SetPrivateUserDataLink(std::make_shared<krov::PrivateUserData>(
            0, std::move(decks), std::make_shared<krov::OutGameWaveDeckData>(), ""));
        krov::UserDataPoolManager::instance().AddUserData(me);
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameReply reply) {
            paths.push_back(request.Type());
            bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
            // The account has no coupons waiting: whatever a test answers, the
            // coupon list it gets back holds the empty list its reply needs.
            if (request.Type() == "coupon/list/unprovided")
                reply = krov::GameReply(
                    [onCoupons = reply](const krov::HTTPResponse&) {
                        onCoupons(krov::HTTPResponse::Parse(R"({"couponInfos": []})"));
                    },
                    reply.method(), reply.onFailure());
            pending.push_back(std::move(reply));
        });
    }
    ~LobbyRoadFixture() override {
        ForgetLoadedSheets();
    }

    // Tables and the indexes built on them outlive the engine: each test
    // reads its own data folder, which some tests edit, not the sheets an
    // earlier test loaded.
    static void ForgetLoadedSheets() {
        krov::ResourceLoader::ReleaseAllResource();
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }

    void AnswerAll() {
        while (!pending.empty()) {
            auto onReply = std::move(pending.front());
            pending.pop_front();
            onReply(krov::HTTPResponse::Parse("{}"));
        }
        Step();
    }
    void Click(const std::string& path) {
        engine::GameObject* object = engine().FindObject("UI Root/3_ContentsView/99_ContentsMainView/" + path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    void ClickObject(const std::string& path) {
        engine::GameObject* object = engine().FindObject(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::UIButton>()->OnPointerClick();
    }

    // Frames with each request answered empty on the frame after it; a
    // reply that does not read ends at its handler, as at the game server's.
    void RunAnswering(double seconds) {
        for (double at = 0; at < seconds; at += 1.0 / 30) {
            for (size_t due = pending.size(); due > 0; --due) {
                auto onReply = std::move(pending.front());
                pending.pop_front();
                try {
                    onReply(krov::HTTPResponse::Parse("{}"));
                } catch (const std::exception&) {
                }
            }
            Step();
        }
    }
    // What a registry look-up finds, or none for a number not registered.
    template <class Find>
    static auto Registered(Find find) -> decltype(find()) {
        try {
            return find();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    // Each view the lobby registers but its home view, named by its member
    // of the view list, or by its object where no member names its number.
    template <class Visit>
    void ForEachLobbyView(Visit visit) {
        engine::GameObject* views = engine().FindObject("UI Root/3_ContentsView");
        if (!views) return;
        for (const auto& [no, object] : krov::TREE::GetChildList<engine::GameObject>(views)) {
            const auto viewNo = static_cast<krov::UIViewNo>(no);
            if (viewNo == krov::UIViewNo::kContentsMainView) continue;
            if (krov::ContentsUIBase* view = krov::ContentsUIBase::GetView(viewNo))
                visit("view " + (krov::IsDefined(viewNo) ? krov::EnumName(viewNo) : object->name()), *view);
        }
    }
    // The front request ended without a reply, as the game handler ends one
    // it gives up on (an error code, a time-out the player did not retry).
    void FailFront() {
        ASSERT_FALSE(pending.empty());
        const krov::GameReply reply = std::move(pending.front());
        pending.pop_front();
        reply.Fail();
        Step();
    }
    // The front request answered with that reply.
    void Reply(const std::string& body) {
        ASSERT_FALSE(pending.empty());
        auto onReply = std::move(pending.front());
        pending.pop_front();
        onReply(krov::HTTPResponse::Parse(body));
        Step();
    }
    // Puts the account past the tutorial's end, as the road's accounts are: the home view leads it to no step.
    static void PassTheTutorial() {
        krov::TutorialProcessInfo::instance()->SetNormalTypeCurrentTutorialTableNo(std::numeric_limits<int>::max());
    }
    // The lobby scene loaded and its start-up requests answered, for an account past the tutorial.
    void EnterLobby() {
        PassTheTutorial();
        engine().LoadScene(krov::ToInt(krov::SceneList::Lobby));
        Step();
        Step();
        AnswerAll();
    }
    // Frames until that scene is active; whether Loading came between.
    bool StepUntilScene(krov::SceneList scene) {
        bool sawLoading = false;
        for (int frame = 0; frame < 300 && ActiveScene() != krov::ToInt(scene); ++frame) {
            sawLoading = sawLoading || ActiveScene() == krov::ToInt(krov::SceneList::Loading);
            Step();
        }
        return sawLoading;
    }
    int ActiveScene() { return engine().activeScene()->buildIndex(); }

    static constexpr uint64_t kUserNo = 31;
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::deque<krov::GameReply> pending;
};

}  // namespace testsupport
