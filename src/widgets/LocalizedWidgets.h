#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/Enum.h"
#include "tables/core/LocalizingNations.h"

namespace engine {
struct UIFont;
class UIWidget;
}  // namespace engine

namespace krov {

// The UI font of each language. Every label takes the current language's
// font when it is created, or the default font when it has none.
class WrappingFont {
public:
    struct WrappingFontData {
        int _localizingNations = 0;
        std::shared_ptr<engine::UIFont> _uiFont;
    };

    // Hooks the switch into the language change and the label creation (the
    // application does at start).
    static void Install();
    static void AddDefaultFont(std::shared_ptr<engine::UIFont> font);
    static void AddFont(WrappingFontData data);
    static void SetFont(int localizingNation);
    static const std::shared_ptr<engine::UIFont>& defaultUIFont();
    static const WrappingFontData* currentWrappingFontData();
    // Forgets every registered font (a new run).
    static void Reset();
};

// Registers the fonts set in the first scene.
class WrappingFontDataObject : public engine::Component {
public:
    std::shared_ptr<engine::UIFont> _defaultFont;
    std::vector<WrappingFont::WrappingFontData> _wrappingFontDatas;
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override;
};

// The editor's own copy of the font data: the same fields, and nothing at
// run time.
class WrappingFontDataObjectForEditor : public engine::Component {
public:
    std::shared_ptr<engine::UIFont> _defaultFont;
    std::vector<WrappingFont::WrappingFontData> _wrappingFontDatas;
    void ReadFields(const engine::Fields& fields) override;
};

// Gives the label on its object the text of a table entry when created.
class UILang : public engine::Component {
public:
#define KROV_ENUM_UILangStringRefTable(X) X(kUIString, 1) X(kCardString, 2) X(kEmoticonName, 3)
    enum class StringRefTable : int { KROV_ENUM_UILangStringRefTable(KROV_ENUM_MEMBER_) };

    StringRefTable _selectTable = StringRefTable::kUIString;
    std::string key;

    void Localize();
    std::string SelectString(int key);
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { Localize(); }

private:
    engine::Ref<engine::UIWidget> _widget;
};

// Picks the picture of the current language from a list.
class UILocalizedImage : public engine::Component {
public:
    enum class ImageType : int { kSprite = 1, kTexture = 2 };
    struct LocalizedImageData {
        LocalizingNations localizingNations = LocalizingNations::NONE;
        std::string localizingImageName;
        bool isBundle = false;
    };

    ImageType imageType = ImageType::kSprite;
    std::vector<LocalizedImageData> _localizedImageDataList;

    void Initialize();
    void Localize();
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { Localize(); }

private:
    std::optional<LocalizedImageData> _currentLocalizedImageData;
    engine::Ref<engine::UIWidget> _widget;
    bool _isIntiailize = false;
};

// Derives the picture's name from a base name and the language
// ("<base>_kor"), falling back to the base name, which is the English one.
class UILocalizedImage_Auto : public engine::Component {
public:
    enum class ImageType : int { kSprite = 1, kTexture = 2 };

    ImageType imageType = ImageType::kSprite;
    std::string defaultImage;
    bool isBundle = false;

    void Initialize();
    void Localize();
    bool ApplyLocalize_Sprite(const std::string& image);
    bool ApplyLocalize_Texture(const std::string& image);
    void ReadFields(const engine::Fields& fields) override;

protected:
    void Awake() override { Localize(); }

private:
    LocalizingNations _currentApplyLocalizingNations = LocalizingNations::NONE;
    engine::Ref<engine::UIWidget> _widget;
    bool _isIntiailize = false;
};

KROV_ENUM_TRAITS_(UILang::StringRefTable, KROV_ENUM_UILangStringRefTable)

// Makes these components known to layouts.
void RegisterLocalizedWidgetComponents();

}  // namespace krov
