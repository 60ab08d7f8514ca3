#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/PopupBase.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class UIButton;
class UILabel;
class UIScrollView;
}  // namespace engine

namespace krov {

// The current patch note (popup 12): its title and text from the game
// server, a link to its page, and while its reward is not collected, a
// button that collects it. The text is fetched again only when the server's
// notice or patch-note number changed.
class LobbyNoticePopup : public PopupBase {
public:
    enum class Parts : int { kReadMore = 2, kTitle = 3, kContents = 4, kRewardReadMore = 12 };
    enum class RewardReadMoreParts : int { kIconTexture = 1 };
    static constexpr const char* REWARD_ICON_TEXTURE = "texturepack/ruck_candy_box";

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;

    void OpenPopupWithSetData();
    void RefreshNotice();
    void SetPopup(const std::string& url, const std::string& title, const std::string& contents);
    void SetRewardReceivable(bool isReceivable);
    // Replaces what the reward button does (collecting the reward by default).
    void SetRewardReadMoreButtonClickAction(std::function<void()> action);
    void OpenURL();
    // Opens the page from under a raised input blocker.
    void OpenPatchNote();
    void RewardReadMoreButtonClick();
    void RewardReadMoreReceiveButtonClick();

    const std::string& url() const { return _url; }

protected:
    void OnInitialize() override;

private:
    void ResponseNoticeData();

    std::string _url;
    // Taken once at initialisation; without it the popup shows no content.
    std::shared_ptr<TableCustomDataManager::SettingLanguageData> _settingLanguageCustomTableData;
    std::function<void()> _rewardReadMoreButtonClickAction;
    engine::Ref<engine::UIButton> _rewardReadMoreButton;
    engine::Ref<engine::UIScrollView> _noticeContentsScrollView;
    engine::Ref<engine::UILabel> _noticeTitleLabel;
    engine::Ref<engine::UILabel> _noticeContents;
    bool _hasData = false;
};

}  // namespace krov
