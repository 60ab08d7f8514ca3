#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Network.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/SceneChanger.h"
#include "framework/ViewFixture.h"
#include "net/socket/SocketIONetHandlerBase.h"
#include "SocketIOPeer.h"
#include "state/StorageUser.h"
#include "tables/indexes/DropTablesAndIndexes.h"

namespace sockettest {

// An engine with the popups and the input blocker, a small error table and
// UI-string sheet, a signed-in account and a running socket.io server.
class SocketFixture : public viewtest::ViewFixture {
protected:
    SocketFixture() {
        UseShippedData("UIPrefab/MessagePopup.json");
        UseShippedData("UIPrefab/GlobalUIBlocker.json");
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine().DontDestroyOnLoad(root);
        for (krov::SceneList scene :
             {krov::SceneList::Loading, krov::SceneList::Login, krov::SceneList::Lobby, krov::SceneList::MultiInGame,
              krov::SceneList::WaveInGame, krov::SceneList::SingleInGame})
            engine().RegisterScene({krov::ToInt(scene), std::string(krov::EnumName(scene)), {}, {}});
        testsupport::DropTablesAndIndexes();
        dataDir().Write("tabledata/1003_MainServerError.txt",
                        "no\tcode\tmessage\n1006\t1006\tkey expired\n1008\t1008\tcontents off\n4200\t4200\tdeck\n"
                        "4302\t4302\tno kingdom\n53003\t53003\tin progress\n53004\t53004\tbad network\n"
                        "55000\t55000\tduplicate\n55001\t55001\tchat ban\n55007\t55007\tblocked\n");
        std::string uiStrings = "no\tuIString\n";
        for (int no : {58, 59, 60, 61, 62, 190, 311, 404, 405, 470, 736, 865, 1180, 1197, 1256})
            uiStrings += std::to_string(no) + "\tUI" + std::to_string(no) + "\n";
        for (int no : {320, 550, 551, 800, 801, 802, 803, 851, 1005})
            uiStrings += std::to_string(no) + "\tUI" + std::to_string(no) + " {0} {1} {2}\n";
        dataDir().Write("tabledata/1001_UIString.txt", uiStrings);
        dataDir().Write("tabledata/1005_PvpServerError.txt", "no\tmessage\n2\t1180\n4\t1197\n");
        UseShippedData("tabledata/902_InitTable.txt");
        engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        krov::StorageUser::instance().SetUserNo(42);
        krov::StorageUser::instance().SetKey("login-key");
    }
    ~SocketFixture() override {
        engine::Network::SetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        testsupport::DropTablesAndIndexes();
    }

    // Runs frames without moving the clock, waiting on the handler's socket
    // between them, until `done`; false after five seconds.
    bool PumpUntil(krov::SocketIONetHandlerBase& handler, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            Step(0);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!handler.WaitForSocketActivity(std::chrono::milliseconds(20))) {
                // Nothing arrived: give the server's own sends a moment to reach the socket.
                peer.WaitFor([](const nlohmann::json&) { return false; }, std::chrono::milliseconds(5));
            }
        }
    }
    // Runs frames until the server has a connection and the handler has taken
    // it. The manager reads as open on its network thread a moment before its
    // open reaches the handler on this one, which then lifts the connection's
    // input blocker: both are waited for.
    bool ConnectAndWait(krov::SocketIONetHandlerBase& handler) {
        return PumpUntil(handler, [&] {
            return handler.IsSocketOpen() && HeldKeys(krov::SocketIONetHandlerBase::SOCKET_IO_EVENT_BLOCKER_KEY) == 0;
        });
    }
    // How many times the input blocker holds `key`.
    static int HeldKeys(int key) {
        const auto& keys = krov::GlobalUIEventBlocker::instance()->blockKeyList();
        return static_cast<int>(std::count(keys.begin(), keys.end(), key));
    }

    testsupport::SocketIOPeer peer;
};

}  // namespace sockettest
