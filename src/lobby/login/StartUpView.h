#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/SceneChanger.h"
#include "net/battle/NetClientInterfaces.h"
#include "lobby/login/LoginServices.h"
#include "lobby/login/UIBase.h"

namespace Protocol {
struct Response;
}

namespace krov {

enum class BattleModeType : int;
enum class TutorialSkipType : int;

class HTTPResponse;
class ProgressingComponent;


class StartUpUIBase : public SceneUIBase {};

// The start-up scene's root: initialises its views when it starts.
class StartUpUIRoot : public engine::Component {
protected:
    void Start() override;

private:
    std::map<int, StartUpUIBase*> _startUpUIList;
};

// Runs once per sign-in: the bundle address, the bundle download (with
// consent when the login reply asked for it), the drop of everything read
// from built-in data, the user's state from "get_user", then a battle resume
// or the change to the synopsis or the lobby.
class StartUpView : public StartUpUIBase {
public:
    static constexpr const char* LANGUAGE_KEY = "LANGUAGE";
    static constexpr const char* SYNOPSIS_POSTFIX = "_SYNOPSIS_INTRO";

    // A battle still running on the server, read from the "get_user" reply.
    struct PVPReconnectData {
        std::vector<HostInfoData> pvpHostInfoDataList;
        int pvpPort = 0;
        uint64_t roomIndex = 0;
        std::string battleToken;
        BattleModeType battleModeType{};
        int battleRuleTableNo = 0;
        bool isRestart = false;

        // None when the reply asks for no resume.
        static std::optional<PVPReconnectData> ConvertToData(const HTTPResponse& res);
    };

    // The battle server's answer to a resume: a refusal goes to the lobby,
    // anything else is the matchmaking manager's to enter the battle with.
    void ProcessReconnectPVPResponse(const Protocol::Response& response);
    // The server refused the resume: the room is gone, closed or not to be
    // entered, or the matching waits or was cancelled.
    static bool IsResumeRefused(const Protocol::Response& response);

    void ResponseBundleVersion(const HTTPResponse& res);
    void SettingDatas();
    void DownloadAllowOkButtonClick();
    void DownloadAllowCancelButtonClick();
    void ResponseMyInfo(const HTTPResponse& res);
    void CheckTutorial();
    void CheckSynopsisAndChangeScene(SceneList nextScene);
    // The tutorial panel: begin at the first section, or skip the battle tutorial.
    void TutorialProceedButtonClick();
    void TutorialSkipButtonClick();
    // Run each time the application pauses: the reminder of a collectable
    // event-quest reward.
    static void AddEventQuestRewardPush();

    // The bundle loader's callbacks.
    void OnLoadFinished();
    void OnDownloadError();
    void OnNeedToDownload(uint64_t amount, std::function<void()> allow);

protected:
    void OnInitialize() override;
    void Start() override;
    void Update() override;

private:
    engine::GameObject* Part(int no) const;
    static void SendBundleDownloadStart();
    void ApplyMyInfo(const HTTPResponse& res);
    void ResumeBattle(const PVPReconnectData& resume);
    void StartTutorialAt(TutorialSkipType section);

    engine::Ref<ProgressingComponent> _progress;
    std::function<void()> _downloadAllowOkButtonAction;
    bool _isActiveDesc = false;
};

}  // namespace krov
