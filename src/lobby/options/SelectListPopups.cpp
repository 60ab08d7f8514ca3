/*
 * Fills and runs three list popups in which the player picks a sound, a language or a country. At
 * set-up a popup turns its table into row objects and hands them to ShowRows; cells copy what they
 * need from their row, and a click reaches the popup's handler through the shared current cell.
 * Opening a popup clears its select action, so the opener has to set the action after OpenPopup. A
 * language or country pick closes the popup and reports at once, while a sound pick is played
 * first and reported on confirm.
 */
#include "lobby/options/SelectListPopups.h"

#include <algorithm>
#include <optional>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/TextFormat.h"
#include "framework/enums/LadderTier.h"
#include "lobby/LobbyTexts.h"
#include "rules/DisplayNames.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/content/SoundTables.h"
#include "tables/core/LocationTables.h"
#include "tables/core/StringTableLoader.h"
#include "tables/indexes/SettingsIndexes.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {
constexpr int kCellGap = 65;
constexpr int kLockedSoundTextNo = 807;
constexpr float kSelectToastSeconds = 0.75f;

// Gives null when no cell is current or the current cell is of another kind, so a handler can
// simply return.
template <class Cell>
Cell* CurrentCell() {
    return dynamic_cast<Cell*>(SimpleInfoBase::current());
}

LadderTier PlayerTier() {
    auto user = StorageUser::instance().userData();
    return user ? user->tier() : LadderTier::NONE;
}

// Wires the rows and a click handler into a popup. The rows go in by address, so they should be a
// member that lives as long as the popup, and the handler goes through a Ref so that a click
// arriving after the popup is gone does nothing.
template <class Popup, class Rows>
void ShowRows(Popup& popup, ListViewerResponsePacketType type, const Rows& rows, void (Popup::*handler)()) {
    popup.SetSimpleInfoGap(kCellGap, ListViewerLineUpType::Vertical, 1);
    engine::Ref<Popup> self(&popup);
    popup.SetSimpleInfoFunc([self, handler] {
        if (self) (self.get()->*handler)();
    });
    popup.SetDataListWithRefresh(type, &rows, true);
}
}  // namespace

void SelectSimpleInfoBase::OnInitialize() {
    _background = GetPart<engine::UISprite>(0);
    _nameLabel = GetPart<engine::UILabel>(1);
}

void SelectSimpleInfoBase::SetSelected(bool isSelected) {
    if (_background) _background->spriteName = isSelected ? SELECTED_IMAGE : NORMAL_IMAGE;
}

void SelectSimpleInfoBase::SetName(const std::string& name) {
    if (_nameLabel) _nameLabel->SetText(name);
}

void SoundSimpleInfo::OnInitialize() {
    SelectSimpleInfoBase::OnInitialize();
    _unlockLabel = GetPart<engine::UILabel>(Parts::kUnlockObject);
}

// The lock is fixed when the cell is filled: with a player at tier 2, a sound of unlock tier 3 is
// locked and one of tier 2 is open. The unlock label shows just on locked cells.
void SoundSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    auto row = std::dynamic_pointer_cast<SoundSimpleInfoData>(data);
    if (!row) return;
    // The row holds no selection, so the cell starts unmarked and RefreshSimpleInfoState marks it.
    SetSelected(false);
    SetName(row->displayText);
    _sound = row->soundNo;
    _unlockTier = row->unlockTier;
    _isLock = static_cast<int>(PlayerTier()) < static_cast<int>(_unlockTier);
    if (_unlockLabel) {
        _unlockLabel->SetText(KROVUtil::GetTierName(_unlockTier));
        _unlockLabel->gameObject().SetActive(_isLock);
    }
}

void LanguageSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    auto row = std::dynamic_pointer_cast<LanguageSimpleInfoData>(data);
    if (!row) return;
    _language = row->language;
    SetSelected(static_cast<int>(StringTableLoader::instance().localizing()) == _language);
    SetName(row->displayText);
}

void LocationSimpleInfo::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    auto row = std::dynamic_pointer_cast<LocationSimpleInfoData>(data);
    if (!row) return;
    _countryTableNo = row->tableNo;
    SetSelected(row->isSelected);
    SetName(row->locationName);
}

void SoundSelectPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    // _soundSheet shares ownership of the table rows, which keeps the raw pointers sorted below
    // valid.
    for (const auto& [no, row] : TableSound::GetSheet()) _soundSheet.push_back(row);
    std::vector<const TableSoundData*> sounds;
    for (const auto& row : _soundSheet)
        if (row->soundUseType() != 0) sounds.push_back(row.get());
    std::stable_sort(sounds.begin(), sounds.end(), [](const TableSoundData* a, const TableSoundData* b) {
        return SortSoundTableDataByTier(*a, *b) < 0;
    });
    for (const TableSoundData* sound : sounds)
        _rows.push_back(std::make_shared<SoundSimpleInfoData>(sound->no(), sound->bGMTitleText(), sound->bGMActivateTier()));
    if (auto* confirm = GetPart<engine::UIButton>(Parts::kConfirm)) {
        engine::Ref<SoundSelectPopup> self(this);
        confirm->onClick.Add([self] {
            if (self) self->ConfirmAction();
        });
    }
    ShowRows(*this, ListViewerResponsePacketType::SoundSimpleInfo, _rows, &SoundSelectPopup::SimpleInfoSelectAction);
}

// Unlock tier decides first: tier 1 with number 9 comes before tier 2 with number 3. Equal tiers
// fall back to the row number, compared rather than subtracted, so large numbers cannot overflow.
int SoundSelectPopup::SortSoundTableDataByTier(const TableSoundData& a, const TableSoundData& b) {
    const int tierA = static_cast<int>(a.bGMActivateTier()), tierB = static_cast<int>(b.bGMActivateTier());
    if (tierA != tierB) return tierA < tierB ? -1 : 1;
    return a.no() < b.no() ? -1 : a.no() > b.no() ? 1 : 0;
}

void SoundSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    _selectAction = nullptr;
    Refresh();
}

// Must follow OpenPopup, which would clear the action again. The given music becomes both the
// current pick and the one to go back to on a cancel.
void SoundSelectPopup::SetSoundPopup(int curBgm, std::function<void(int)> action) {
    _selectAction = std::move(action);
    _oldBgm = _curBgm = curBgm;
    RefreshSimpleInfoState();
}

void SoundSelectPopup::RefreshSimpleInfoState() {
    for (const auto& cell : simpleInfoList())
        if (auto* sound = dynamic_cast<SoundSimpleInfo*>(cell.get())) sound->SetSelected(sound->sound() == _curBgm);
}

void SoundSelectPopup::SimpleInfoSelectAction() {
    SoundSimpleInfo* cell = CurrentCell<SoundSimpleInfo>();
    if (!cell) return;
    // A locked cell returns before _curBgm changes, so a later confirm still reports the last
    // unlocked pick or the opening music.
    if (cell->isLock()) {
        ToastMessage::SetMessage(TextFormat::Format(UIText(kLockedSoundTextNo),
                                                    {KROVUtil::GetTierName(cell->unlockTier())},
                                                    TextFormat::MissingArgument::Empty),
                                 kSelectToastSeconds, 0);
        return;
    }
    _curBgm = cell->sound();
    PlaySound(_curBgm);
    RefreshSimpleInfoState();
}

void SoundSelectPopup::ConfirmAction() {
    if (_selectAction) _selectAction(_curBgm);
    // Calls the base close directly, since this class's own ClosePopup would put _oldBgm back over
    // the confirmed music.
    PopupListViewerBase::ClosePopup();
}

// A close that comes through here counts as a cancel, so the music of the opening is played again,
// even when nothing was picked.
void SoundSelectPopup::ClosePopup() {
    PopupListViewerBase::ClosePopup();
    PlaySound(_oldBgm);
}

void SoundSelectPopup::PlaySound(int soundNo) {
    // A sound without a row is logged by its sheet and leaves the music as it is.
    const auto resourceName =
        ReadOr([soundNo] { return std::optional<std::string>(TableSound::GetBGMResourceName(soundNo)); },
               std::optional<std::string>());
    BGMController* bgm = BGMController::instance();
    if (resourceName && bgm) bgm->SetBGM(*resourceName, true, 1, true);
}

void LanguageSelectPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    if (auto languages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
            TableCustomDataManager::kSettingLanguageData))
        for (const auto& [nation, links] : languages->GetSettingAbleLocalizingNationsEnumerator())
            _rows.push_back(std::make_shared<LanguageSimpleInfoData>(static_cast<int>(nation), KROVUtil::GetLocalizeNationName(nation)));
    ShowRows(*this, ListViewerResponsePacketType::LanguageSimpleInfo, _rows, &LanguageSelectPopup::LanguageSimpleInfoClickAction);
}

void LanguageSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    _selectAction = nullptr;
    Refresh();
}

void LanguageSelectPopup::LanguageSimpleInfoClickAction() {
    LanguageSimpleInfo* cell = CurrentCell<LanguageSimpleInfo>();
    if (!cell) return;
    // The language and the action are copied out before closing, so the callback runs after the
    // close and needs neither the cell nor the popup's member.
    const int language = cell->language();
    auto action = _selectAction;
    ClosePopup();
    if (action) action(language);
}

void LocationSelectPopup::OnInitialize() {
    PopupListViewerBase::OnInitialize();
    for (const auto& [no, row] : TableCounntyCodeString::GetSheet())
        _rows.push_back(std::make_shared<LocationSimpleInfoData>(row->no(), row->locationStringText()));
    ShowRows(*this, ListViewerResponsePacketType::LocationSimpleInfo, _rows, &LocationSelectPopup::LocationSimpleInfoClickAction);
}

void LocationSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupListViewerBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    _selectAction = nullptr;
    Refresh();
}

// The mark lives in the rows and cells read it when filled, so the list is refreshed after the
// change. A number that matches no row leaves the list unmarked.
void LocationSelectPopup::SetSelected(int currentSelectedLocationIndex) {
    for (const auto& row : _rows) row->isSelected = row->tableNo == currentSelectedLocationIndex;
    Refresh();
}

void LocationSelectPopup::LocationSimpleInfoClickAction() {
    LocationSimpleInfo* cell = CurrentCell<LocationSimpleInfo>();
    if (!cell) return;
    const int tableNo = cell->countryTableNo();
    auto action = _selectAction;
    ClosePopup();
    if (action) action(tableNo);
}

// Clears the marks so that an opening without SetSelected does not show the previous opener's
// country.
void LocationSelectPopup::ClosePopup() {
    for (const auto& row : _rows) row->isSelected = false;
    PopupListViewerBase::ClosePopup();
}

}  // namespace krov
