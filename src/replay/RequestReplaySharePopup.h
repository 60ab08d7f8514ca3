#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UIInput;
}  // namespace engine

namespace krov {

class TableFixedChattingDetailData;

// Asks for the comment of a record shared to the kingdom chat and hands it,
// once, to the action its opener set.
class RequestReplaySharePopup : public PopupBase {
public:
    enum class Parts : int { CommentInput = 1, ShareButton = 11 };
    static constexpr int kDefaultPhraseNo = 5001;

    void SetShareButtonClickAction(std::function<void(const std::string&)> action) {
        _shareButtonClickAction = std::move(action);
    }
    void ShareButtonClick();

    // Whether a typed comment may be sent: within the limit in UTF-16 units.
    static bool IsAcceptableComment(const std::string& comment, int limit);

protected:
    void OnInitialize() override;

private:
    engine::Ref<engine::UIInput> _commentInput;
    engine::Ref<engine::UIButton> _shareBtn;
    // The phrase an empty comment stands for, taken once and shared, so a reload of the tables cannot free it.
    std::shared_ptr<const TableFixedChattingDetailData> _defaultData;
    std::function<void(const std::string&)> _shareButtonClickAction;
};

}  // namespace krov
