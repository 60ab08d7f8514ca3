#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/SceneChanger.h"
#include "lobby/login/LoginServices.h"
#include "lobby/login/UIBase.h"

namespace krov {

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

    // A battle to resume, read from the "get_user" reply; none when the
    // reply asks for no resume.
    class PVPReconnectData {
    public:
        static std::optional<PVPReconnectRequest> ConvertToData(const HTTPResponse& res);
    };

    void ResponseBundleVersion(const HTTPResponse& res);
    void SettingDatas();
    void DownloadAllowOkButtonClick();
    void DownloadAllowCancelButtonClick();
    void ResponseMyInfo(const HTTPResponse& res);
    void CheckTutorial();
    void CheckSynopsisAndChangeScene(SceneList nextScene);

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


    engine::Ref<ProgressingComponent> _progress;
    std::function<void()> _downloadAllowOkButtonAction;
    bool _isActiveDesc = false;
};

}  // namespace krov
