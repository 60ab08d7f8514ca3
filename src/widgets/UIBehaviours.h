#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "framework/Enum.h"
#include "tables/core/LocalizingNations.h"
#include "tables/indexes/SettingsIndexes.h"

namespace engine {
class Renderer;
class UIWidget;
}  // namespace engine

namespace krov {

// Puts the renderers under its object into the UI's drawing order: in
// front of, behind or between UI widgets.
class UISortBehavior : public engine::Component {
public:
#define KROV_ENUM_UISortBehaviorSortType(X) X(kFront, 1) X(kBehind, 2) X(kBetween, 3)
    enum class SortType : int { KROV_ENUM_UISortBehaviorSortType(KROV_ENUM_MEMBER_) };

    engine::Ref<engine::UIWidget> _baseWidget;
    engine::Ref<engine::UIWidget> anotherWidget;
    bool _isFront = true;
    SortType sortType = SortType::kFront;

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override { Initialize(); }
    void LateUpdate() override { ApplySorting(); }

private:
    void Initialize();
    void ApplySorting();

    bool _isInitialize = false;
    std::vector<std::pair<engine::Ref<engine::Renderer>, int>> _renderers;
};

// A button that opens a web page, chosen by language and page type.
class OpenWebButton : public engine::Component {
public:
    struct PageLinkData {
        LocalizingNations localizingNations = LocalizingNations::NONE;
        std::string url;
    };
    using PageLinkType = TableCustomDataManager::SettingLanguageData::PAGE_LINK_TYPE;

    std::vector<PageLinkData> _pageLinkDataList;
    bool _isUseLocalizing = false;
    PageLinkType _pageLinkType = PageLinkType::kNone;

    // The url of the first entry of that language; none when there is none.
    const std::string* GetPageLink(LocalizingNations localizingNations) const;
    void ButtonClick();
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override;
};

}  // namespace krov
