/*
 * Takes a new nickname through a check, a confirmation and the final request. The check button
 * tests the text locally and then on the server, and a pass sets _isCheckNick, without which the
 * OK button refuses. The first accepted OK stores the name and switches to the confirm state; the
 * second tests the price where one is due and sends the name. SetUI redraws the popup from the
 * state, the check flag and the account's change count, so it has to follow a change to any of
 * them.
 */
#include "lobby/login/ChangeNamePopup.h"

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVConst.h"
#include "framework/SceneChanger.h"
#include "framework/TextFormat.h"
#include "framework/UpperServices.h"
#include "framework/Utf8.h"
#include "framework/Util.h"
#include "lobby/login/ViewParts.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/UserRequests.h"
#include "rules/Feedback.h"
#include "rules/WealthRules.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableInitTable.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {

using namespace viewparts;
constexpr auto Sub = viewparts::Numbered;

enum ChangeNamePart : int {
    kAnchorWidget = 0,
    kInputPart = 1,
    kConfirmPart = 2,
    kCheckNickButton = 3,
    kCheckNickMark = 4,
    kOkButton = 10,
};
// Numbers count within one parent, so 1 is the input field under the input part and the
// information label under the confirm part. The background is 0 under both.
enum SubParts : int { kBackground = 0, kNameInput = 1, kLimitLabel = 2, kChangeInfomationLabel = 1 };
enum OkParts : int { kWealthTypeSprite = 1, kWealthTypeValue = 2, kLock = 3, kFreeChange = 4 };


std::string NameUI(int no) { return UpperServices::UIString(no); }

void Toast(const std::string& message, bool success = false) {
    KROVUtil::OnToastMessageAndEffectSound(message, "Sound/Se/", success ? "success_sound" : "failure_sound");
}

void RunTween(engine::GameObject* object, bool run) {
    if (!object) return;
    for (engine::UITweener* tween : object->GetComponents<engine::UITweener>()) tween->SetEnabled(run);
}

bool TweenRunning(const engine::GameObject* object) {
    if (!object) return false;
    for (const engine::UITweener* tween : object->GetComponents<engine::UITweener>())
        if (tween->enabled()) return true;
    return false;
}

// Empty without a user record, so a typed name then does not count as the current one.
std::string CurrentNickName() {
    auto me = StorageUser::instance().userData();
    return me ? me->nickName() : std::string();
}

}  // namespace


void ChangeNamePopup::OnInitialize() {
    // A table that throws must not stop the set-up: the buttons below are still wired. If the
    // limits were not read they stay 0 and 0, and a name of even one character is refused as too
    // long.
    try {
        if (const auto* init = TableInitTable::GetData(1)) {
            _userNickNameMinLength = init->nickNameLimitMin();
            _userNickNameMaxLength = init->nickNameLimitMax();
            // A copy: the row outlives a reload of the shop table.
            if (const auto* row = TableShopItem::GetData(init->nickNameChangeCandy()))
                _nameChangeShopItemTableData = std::make_shared<const TableShopItemData>(*row);
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[ChangeNamePopup] OnInitialize: ") + e.what());
    }
    // Without its price a paid change cannot be paid: it is refused.
    if (!_nameChangeShopItemTableData)
        Debug::LogError("[ChangeNamePopup] OnInitialize: no shop item row for a nickname change.");
    if (auto* button = GetPart<engine::UIButton>(kCheckNickButton))
        button->onClick.Add([this] { CheckNickNameButtonClick(); });
    if (auto* button = GetPart<engine::UIButton>(kOkButton)) button->onClick.Add([this] { OkButtonClick(); });
    // Ties each edit of the field to NickInputChange, which withdraws an earlier check.
    if (auto* input = Sub(GetPart<engine::GameObject>(kInputPart), kNameInput))
        if (auto* field = input->GetComponent<engine::UIInput>()) field->onChange.Add([this] { NickInputChange(); });
}

void ChangeNamePopup::SetDataWithOpenPopup(bool isFirstChange, bool isIndependent, bool isFadeDirecting,
                                           bool isScaleDirecitng) {
    // This flag decides whether closing asks first and what happens after the name is set. Whether
    // a price is due depends on the account's change count instead.
    _isFirstChange = isFirstChange;
    OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
}

void ChangeNamePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // An opening starts unchecked in the input state, with the mark hidden and both tweens
    // stopped. The reset comes before SetUI, which draws from these values.
    _isCheckNick = false;
    _currentState = State::kInputName;
    SetActive(GetPart<engine::GameObject>(kCheckNickMark), false);
    RunTween(GetPart<engine::GameObject>(kOkButton), false);
    RunTween(Sub(GetPart<engine::GameObject>(kInputPart), kLimitLabel), false);
    SetUI();
}

// Empty when the part or its input component is missing, so callers treat that like an empty
// field.
std::string ChangeNamePopup::InputText() const {
    if (auto* input = Sub(GetPart<engine::GameObject>(kInputPart), kNameInput))
        if (auto* field = input->GetComponent<engine::UIInput>()) return field->value();
    return {};
}

void ChangeNamePopup::SetUI() {
    const bool input = _currentState == State::kInputName;
    engine::GameObject* inputPart = GetPart<engine::GameObject>(kInputPart);
    engine::GameObject* confirmPart = GetPart<engine::GameObject>(kConfirmPart);
    SetActive(inputPart, input);
    SetActive(confirmPart, !input);
    // Both states have their own background. The anchor widget takes the height of the one in use
    // and keeps its own width, so it has to be set again on each change of state.
    engine::GameObject* background = Sub(input ? inputPart : confirmPart, kBackground);
    if (auto* anchor = GetPart<engine::UIWidget>(kAnchorWidget))
        if (auto* bg = background ? background->GetComponent<engine::UIWidget>() : nullptr)
            anchor->SetDimensions(anchor->width, bg->height);
    if (!input) {
        if (auto* label = Sub(confirmPart, kChangeInfomationLabel))
            if (auto* text = label->GetComponent<engine::UILabel>())
                text->SetText(TextFormat::Format(NameUI(355), {_newName}, TextFormat::MissingArgument::Empty));
    } else {
        // The two locks are opposites: before a pass the OK button is locked and the check button
        // open, and after a pass it is the other way round.
        SetActive(Named(GetPart<engine::GameObject>(kCheckNickButton), "Lock"), _isCheckNick);
        SetActive(Sub(GetPart<engine::GameObject>(kOkButton), kLock), !_isCheckNick);
        if (auto* mark = GetPart<engine::UISprite>(kCheckNickMark))
            mark->spriteName = _isCheckNick ? CHECK_NICK_MARK_OK : CHECK_NICK_MARK_ERROR;
    }
    engine::GameObject* ok = GetPart<engine::GameObject>(kOkButton);
    // A count of 0 shows the free label; from 1 on the wealth icon and the amount take its place.
    const bool free = StorageUser::instance().nickNameChangeCount() < 1;
    SetActive(Sub(ok, kFreeChange), free);
    SetActive(Sub(ok, kWealthTypeSprite), !free);
    SetActive(Sub(ok, kWealthTypeValue), !free);
    // Null for a free change and for a missing shop row; in both cases the icon and amount keep
    // what they last held.
    if (const TableShopItemData* price = free ? nullptr : _nameChangeShopItemTableData.get()) {
        if (auto* sprite = Sub(ok, kWealthTypeSprite))
            if (auto* s = sprite->GetComponent<engine::UISprite>()) {
                auto it = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(price->wealthType());
                // A wealth type without an entry in the map leaves the icon unchanged.
                if (it != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end()) s->spriteName = std::string(it->second);
            }
        if (auto* value = Sub(ok, kWealthTypeValue))
            if (auto* label = value->GetComponent<engine::UILabel>())
                label->SetText(Util::GetPriceStringFromValue(static_cast<uint64_t>(price->wealthValue())));
    }
    RunTween(ok, _isCheckNick);
}

void ChangeNamePopup::NickInputChange() {
    // A pass belongs to the text that was checked, so an edit drops it and the OK button refuses
    // until the next pass.
    _isCheckNick = false;
    _currentState = State::kInputName;
    SetActive(GetPart<engine::GameObject>(kCheckNickMark), false);
    SetUI();
}

std::string ChangeNamePopup::LengthMessage() const {
    return TextFormat::Format(NameUI(468), {_userNickNameMinLength, _userNickNameMaxLength},
                              TextFormat::MissingArgument::Empty);
}

std::optional<std::string> ChangeNamePopup::LocalError(const std::string& nick) const {
    std::optional<std::string> error;
    if (nick.empty()) error = NameUI(467);
    // Length is counted in UTF-16 units and not in bytes or visible characters: "ab" is 2, an
    // accented letter such as "é" in one code point is 1, and an emoji outside the basic plane is
    // 2.
    const int length = utf8::Utf16Length(nick);
    // The last failing test decides the message. With limits of 2 and 8, an empty name first gets
    // string 467 and then, as 0 is below 2, the length message in its place.
    if (length < _userNickNameMinLength || length > _userNickNameMaxLength)
        error = LengthMessage();
    if (nick == CurrentNickName()) error = NameUI(584);
    return error;
}

void ChangeNamePopup::CheckNickNameButtonClick() {
    SetActive(GetPart<engine::GameObject>(kCheckNickMark), true);
    // A name that has already passed is confirmed again by toast, without another request.
    if (_isCheckNick) {
        Toast(NameUI(934));
        return;
    }
    const std::string nick = InputText();
    // Local tests come first, so a name that fails them costs no request. The limit label's tween
    // then draws attention to the rule.
    if (auto error = LocalError(nick)) {
        Toast(*error);
        SetUI();
        RunTween(Sub(GetPart<engine::GameObject>(kInputPart), kLimitLabel), true);
        return;
    }
    // The popup may be gone when the reply arrives; the Ref is tested before the result is used.
    engine::Ref<ChangeNamePopup> self(this);
    UserRequests::instance().RequestNickCheck(
        nick, [self](bool punctuation, bool whitespace, bool prohibited, bool invalidLength, bool duplicated,
                     const std::string& words) {
            if (self) self->ResponseCheckNick(punctuation, whitespace, prohibited, invalidLength, duplicated, words);
        });
}

void ChangeNamePopup::ResponseCheckNick(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord,
                                        bool invalidLength, bool duplicated, const std::string& prohibitedWords) {
    std::optional<std::string> error;
    // Later tests overwrite earlier ones: a name that is both too long and taken reports string
    // 584, not the length message.
    if (hasPunctuation || hasWhitespace || hasProhibitedWord) error = NameUI(902);
    if (invalidLength) error = LengthMessage();
    if (duplicated) error = NameUI(584);
    // The pass is recorded before SetUI below, which unlocks the OK button and starts its tween
    // from this flag.
    if (!error) _isCheckNick = true;
    const std::string message = error ? *error : NameUI(934);
    RunTween(Sub(GetPart<engine::GameObject>(kInputPart), kLimitLabel), error.has_value());
    // Words returned by the server go into a popup that lists them under the message; without any,
    // a toast is enough.
    if (prohibitedWords.empty())
        Toast(message, !error);
    else
        GlobalMessagePopup::instance().OpenDescriptionPopup(GlobalMessagePopup::PopupType::Yes, NameUI(405), message,
                                                            "[F42020FF]" + prohibitedWords);
    SetUI();
}

void ChangeNamePopup::OkButtonClick() {
    if (!_isCheckNick) {
        Toast(NameUI(583));
        return;
    }
    // The first accepted press ends in this block without sending anything; a second press in the
    // confirm state goes on to the request.
    if (_currentState == State::kInputName) {
        const std::string nick = InputText();
        // The field is read and tested again before the name is stored. Each failure returns at
        // once, so here the first failing test picks the message and an empty name gets string
        // 467.
        if (nick.empty()) {
            Toast(NameUI(467));
            return;
        }
        const int length = utf8::Utf16Length(nick);
        if (length < _userNickNameMinLength || length > _userNickNameMaxLength) {
            Toast(LengthMessage());
            return;
        }
        if (nick == CurrentNickName()) {
            Toast(NameUI(584));
            return;
        }
        // The name is kept because the confirm state hides the input part; both the confirm text
        // and the request use this copy.
        _newName = nick;
        _currentState = State::kConfirm;
        SetUI();
        return;
    }
    StorageUser& user = StorageUser::instance();
    // Just an account that has changed its name before goes through the price test; a count of 0
    // skips it.
    if (user.nickNameChangeCount() > 0) {
        const TableShopItemData* price = _nameChangeShopItemTableData.get();
        if (!price) return;
        // With 300 of the wealth and a price of 500, the toast names the missing wealth and no
        // request goes out. Exactly 500 is enough.
        if (user.GetUserWealthQuantity(price->wealthType()) < static_cast<uint64_t>(price->wealthValue())) {
            Toast(TextFormat::Format(NameUI(702), {KROVUtil::GetWealthName(price->wealthType())},
                                     TextFormat::MissingArgument::Empty));
            return;
        }
    }
    engine::Ref<ChangeNamePopup> self(this);
    // The flag and the name are copied into the callback, so the reply does not depend on the
    // popup still existing or holding the same values.
    const bool first = _isFirstChange;
    const std::string name = _newName;
    UserRequests::instance().RequestNickSet(name, [self, first, name] {
        if (first) {
            // The stored name is updated before the top bar is refreshed. These updates do not
            // need the popup, so they also run when it is gone.
            if (auto me = StorageUser::instance().userData()) me->SetNickName(name);
            StorageUser::instance().SetNicknameChangeCount(1);
            if (auto* topBar = engine::Engine::Current().FindObjectOfType<FixedUI>()) topBar->RefreshUserNickName();
            // ClosePopup would ask its question again for a first change, so the direct close is
            // used.
            if (self) self->CloseNow();
            return;
        }
        // Input is blocked while the scene changes, so that nothing in the old scene can be
        // pressed on the way to the login.
        if (auto* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlocker(true);
        StorageUser::instance().SetUserInGameWealthRecordData();
        SceneChanger::ChangeScene(SceneList::Login, true);
    });
}

bool ChangeNamePopup::isOkTweenRunning() const { return TweenRunning(GetPart<engine::GameObject>(kOkButton)); }

bool ChangeNamePopup::isLimitTweenRunning() const {
    return TweenRunning(Sub(GetPart<engine::GameObject>(kInputPart), kLimitLabel));
}

// Names the base version explicitly to get past the override below and its question.
void ChangeNamePopup::CloseNow() { PopupBase::ClosePopup(); }

void ChangeNamePopup::ClosePopup() {
    if (!_isFirstChange) {
        CloseNow();
        return;
    }
    engine::Ref<ChangeNamePopup> self(this);
    // Leaving a first change has to be confirmed: the yes answer closes the popup, and the other
    // button has no action here, so the name entry stays open.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, NameUI(404), NameUI(1085), NameUI(667),
                                             [self] {
                                                 if (self) self->CloseNow();
                                             },
                                             NameUI(668));
}

}  // namespace krov
