/*
 * Shows the result of a play with a score that counts up. SetData() just stores the values, so it
 * has to come before ShowScoreIncrease(), which resets the display and starts the counting
 * routine. The OK button runs the stored action, while retry asks the view for a new start.
 */
#include "minigames/ZorpGameResultPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "minigames/ZorpGameView.h"
#include "minigames/ZorpGameWidgets.h"
#include "state/StorageUser.h"

namespace krov {

void ZorpGameResultPopup::OnInitialize() {
    ZorpGameViewMenuBase::OnInitialize();
    _scoreLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::ScoreLabel));
    _newRecordObject = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::NewRecordObj));
    _okButton = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::OkButton));
    _retryButton = PartOf<engine::UIButton>(parts(), static_cast<int>(Parts::RetryButton));
    if (_okButton) _okButton->onClick.Add([this] { OnOkButtonClick(); });
    if (_retryButton) _retryButton->onClick.Add([this] { OnRetryButtonClick(); });
}

void ZorpGameResultPopup::SetData(int score, bool isNewRecord) {
    _resultScore = score;
    _isNewRecord = isNewRecord;
}

void ZorpGameResultPopup::ShowScoreIncrease() {
    // A count still running from before would go on writing to the same label.
    StopAllRoutines();
    RefreshUI();
    StartRoutine(ShowScoreIncrease(static_cast<float>(_resultScore), _isNewRecord), "ShowScoreIncrease");
}

void ZorpGameResultPopup::RefreshUI() {
    if (_scoreLabel) _scoreLabel->SetText("0");
    if (_newRecordObject) _newRecordObject->SetActive(false);
    // Retry is offered while the user holds ZorpGameCoin; a quantity of 0 hides the button.
    if (_retryButton)
        _retryButton->gameObject().SetActive(StorageUser::instance().GetUserWealthQuantity(WealthType::ZorpGameCoin) != 0);
}

engine::Routine ZorpGameResultPopup::ShowScoreIncrease(float targetScore, bool isNewRecord) {
    // 1.833 * 0.03 is about 0.055 seconds per round, and t grows by 0.9 of that, about 0.0495.
    const float step = EFFECT_SOUND_LENGTH * 0.03f;
    PlayBundleEffectSound(SCORE_INCREASE_SOUND);
    float t = 0;
    float shown = 0;
    // A score of 1000 shows 50, 99, 149 and reaches 1000 in round 21, when t passes 1. A score of
    // 0 skips the loop and keeps the "0" from RefreshUI().
    while (targetScore > shown) {
        t += step * 0.9f;
        // The cap at 1 stops the count from overshooting the target. Rounding up lets a score of 1
        // show, and finish, in the first round.
        const float next = std::ceil(targetScore * std::min(t, 1.0f));
        if (next != shown && _scoreLabel) _scoreLabel->SetText(Util::GetPriceStringFromValue(static_cast<int64_t>(next)));
        shown = next;
        co_await engine::WaitSeconds(step);
    }
    if (isNewRecord && _newRecordObject) _newRecordObject->SetActive(true);
}

void ZorpGameResultPopup::OnOkButtonClick() {
    if (_okAction) _okAction();
}

void ZorpGameResultPopup::OnRetryButtonClick() {
    if (ZorpGameView* view = View()) view->RequestGameStart();
}

}  // namespace krov
