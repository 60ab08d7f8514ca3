#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class TableSoundData;

enum class LadderTier : int;

// Rows of the three select lists.
struct SoundSimpleInfoData : DataStructBase {
    SoundSimpleInfoData(int no, std::string text, LadderTier tier) : soundNo(no), displayText(std::move(text)), unlockTier(tier) {}
    int soundNo;
    std::string displayText;
    LadderTier unlockTier;
};
struct LanguageSimpleInfoData : DataStructBase {
    LanguageSimpleInfoData(int nation, std::string text) : language(nation), displayText(std::move(text)) {}
    int language;
    std::string displayText;
};
struct LocationSimpleInfoData : DataStructBase {
    LocationSimpleInfoData(int no, std::string name) : tableNo(no), locationName(std::move(name)) {}
    int tableNo;
    std::string locationName;
    bool isSelected = false;
};

// A select-list cell: its name label (part 1) and a selected or normal background.
class SelectSimpleInfoBase : public SimpleInfoBase {
public:
    static constexpr const char* SELECTED_IMAGE = "btn_5";
    static constexpr const char* NORMAL_IMAGE = "btn_6";

    void SetSelected(bool isSelected);
    const engine::UILabel* nameLabel() const { return _nameLabel; }

protected:
    void OnInitialize() override;
    void SetName(const std::string& name);

private:
    engine::UISprite* _background = nullptr;
    engine::UILabel* _nameLabel = nullptr;
};

class SoundSimpleInfo final : public SelectSimpleInfoBase {
public:
    enum class Parts : int { kSoundNameLabel = 1, kUnlockObject = 2 };
    bool isLock() const { return _isLock; }
    LadderTier unlockTier() const { return _unlockTier; }
    int sound() const { return _sound; }
    const engine::UILabel* unlockLabel() const { return _unlockLabel; }

protected:
    void OnInitialize() override;
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    engine::UILabel* _unlockLabel = nullptr;
    bool _isLock = false;
    LadderTier _unlockTier{};
    int _sound = 0;
};

class LanguageSimpleInfo final : public SelectSimpleInfoBase {
public:
    int language() const { return _language; }

protected:
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    int _language = 0;
};

class LocationSimpleInfo final : public SelectSimpleInfoBase {
public:
    int countryTableNo() const { return _countryTableNo; }

protected:
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override;

private:
    int _countryTableNo = 0;
};

// Picks the lobby music: locked entries refuse with a toast, a pick plays at
// once, and only a confirmed pick is handed back; closing otherwise plays the
// music of the opening again.
class SoundSelectPopup final : public PopupListViewerBase {
public:
    enum class Parts : int { kConfirm = 1 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetSoundPopup(int curBgm, std::function<void(int)> action);
    void SimpleInfoSelectAction();
    void ConfirmAction();
    void RefreshSimpleInfoState();
    // The list's order: by unlock tier, then by row number (negative, 0 or positive).
    static int SortSoundTableDataByTier(const TableSoundData& a, const TableSoundData& b);
    const std::vector<std::shared_ptr<SoundSimpleInfoData>>& rows() const { return _rows; }
    int curBgm() const { return _curBgm; }

protected:
    void OnInitialize() override;

private:
    void PlaySound(int soundNo);

    std::vector<std::shared_ptr<SoundSimpleInfoData>> _rows;
    std::function<void(int)> _selectAction;
    int _oldBgm = 1;
    int _curBgm = 1;
    // The sound table's rows, taken once at set-up.
    std::vector<std::shared_ptr<const TableSoundData>> _soundSheet;
};

// Picks the interface language; the opener decides what a pick means.
class LanguageSelectPopup final : public PopupListViewerBase {
public:
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetLanguageSelectAction(std::function<void(int)> action) { _selectAction = std::move(action); }
    void LanguageSimpleInfoClickAction();
    const std::vector<std::shared_ptr<LanguageSimpleInfoData>>& rows() const { return _rows; }

protected:
    void OnInitialize() override;

private:
    std::vector<std::shared_ptr<LanguageSimpleInfoData>> _rows;
    std::function<void(int)> _selectAction;
};

// Picks a country, with the opener's current one marked.
class LocationSelectPopup final : public PopupListViewerBase {
public:
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;
    void SetSelected(int currentSelectedLocationIndex);
    void SetLocationSelectAction(std::function<void(int)> action) { _selectAction = std::move(action); }
    void LocationSimpleInfoClickAction();
    const std::vector<std::shared_ptr<LocationSimpleInfoData>>& rows() const { return _rows; }

protected:
    void OnInitialize() override;

private:
    std::vector<std::shared_ptr<LocationSimpleInfoData>> _rows;
    std::function<void(int)> _selectAction;
};

}  // namespace krov
