/*
 * Applies the current language to fonts, label texts and pictures. Fonts sit in one shared state:
 * a scene object registers them, a language change selects one, and a creation hook gives it to
 * new labels. The text and picture components work per object: each runs Localize from Awake,
 * finds its widget, and looks up a table row or picks an image name. The picture components
 * remember what they last applied, so a repeated call for the same language ends early.
 */
#include "widgets/LocalizedWidgets.h"

#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "tables/battle/CardTables.h"
#include "tables/core/SheetText.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableEmoticon.h"

namespace krov {

// --- fonts ----------------------------------------------------------------

namespace {
struct FontState {
    std::shared_ptr<engine::UIFont> defaultFont;
    std::vector<WrappingFont::WrappingFontData> fonts;
    // An index and not a pointer, because adding a font may move the vector's elements. Empty
    // means that no registered font fits the language.
    std::optional<size_t> current;
};
FontState& Fonts() {
    // Built at the first call, so it does not depend on the order in which static objects are
    // initialised.
    static FontState state;
    return state;
}
}  // namespace

// Both hooks read the shared state when they fire, so fonts may be registered after this call. A
// language change alone only moves the selection; labels that already exist are not touched here.
void WrappingFont::Install() {
    StringTableLoader::FontSwitcher::Install([](LocalizingNations nation) { SetFont(static_cast<int>(nation)); });
    engine::UILabel::CreationHook::Install([](engine::UILabel& label) {
        if (const WrappingFontData* data = currentWrappingFontData()) label.font = data->_uiFont;
        // The default fills in only when the label still has no font, so a font it already carries
        // survives if no language font is selected.
        if (!label.font) label.font = defaultUIFont();
    });
}

void WrappingFont::AddDefaultFont(std::shared_ptr<engine::UIFont> font) { Fonts().defaultFont = std::move(font); }

// Keeps one entry per language: a second font for the same number replaces the first in place, so
// the selected index keeps its meaning. Adding does not select; that takes a SetFont call.
void WrappingFont::AddFont(WrappingFontData data) {
    for (auto& existing : Fonts().fonts)
        if (existing._localizingNations == data._localizingNations) {
            existing._uiFont = std::move(data._uiFont);
            return;
        }
    Fonts().fonts.push_back(std::move(data));
}

void WrappingFont::SetFont(int localizingNation) {
    // Cleared first, so a language without a registered font ends with no selection instead of
    // keeping the previous language's font.
    Fonts().current.reset();
    for (size_t i = 0; i < Fonts().fonts.size(); ++i)
        if (Fonts().fonts[i]._localizingNations == localizingNation) {
            Fonts().current = i;
            return;
        }
}

const std::shared_ptr<engine::UIFont>& WrappingFont::defaultUIFont() { return Fonts().defaultFont; }

// The pointer leads into the vector; use it at once, since a later AddFont or Reset can invalidate
// it.
const WrappingFont::WrappingFontData* WrappingFont::currentWrappingFontData() {
    return Fonts().current ? &Fonts().fonts[*Fonts().current] : nullptr;
}

void WrappingFont::Reset() { Fonts() = FontState{}; }

namespace {
// Entries are appended and the default font is kept when its field is absent. Repeated languages
// are merged only later, by AddFont.
void ReadFontData(const engine::Fields& fields, std::shared_ptr<engine::UIFont>& defaultFont,
                  std::vector<WrappingFont::WrappingFontData>& fonts) {
    if (fields.Has("defaultFont")) defaultFont = engine::UIFont::Get(fields.GetString("defaultFont"));
    for (const auto& entry : fields.Children("wrappingFontDatas"))
        fonts.push_back({entry.GetInt("localizingNations"), engine::UIFont::Get(entry.GetString("uiFont"))});
}
}  // namespace

void WrappingFontDataObject::ReadFields(const engine::Fields& fields) {
    ReadFontData(fields, _defaultFont, _wrappingFontDatas);
}

void WrappingFontDataObjectForEditor::ReadFields(const engine::Fields& fields) {
    ReadFontData(fields, _defaultFont, _wrappingFontDatas);
}

void WrappingFontDataObject::Awake() {
    WrappingFont::AddDefaultFont(_defaultFont);
    // With two entries for one language, the later one wins.
    for (const auto& data : _wrappingFontDatas) WrappingFont::AddFont(data);
}

// --- labels ---------------------------------------------------------------

void UILang::ReadFields(const engine::Fields& fields) {
    // The present value serves as the fallback, so an absent field changes nothing. The number is
    // not checked; an unknown one ends in the default case of SelectString.
    _selectTable = static_cast<StringRefTable>(fields.GetInt("selectTable", static_cast<int>(_selectTable)));
    key = fields.GetString("key", key);
}

void UILang::Localize() {
    if (!_widget) _widget = gameObject().GetComponent<engine::UIWidget>();
    // An empty or non-numeric key leaves the label's text as it was; a key such as "120" is looked
    // up as row 120.
    if (key.empty()) {
        Debug::LogErrorOnLocal("[UILang] Localize, 'key' is null or empty, Object", this);
        return;
    }
    int number = 0;
    if (!ParseCell(key, number)) {
        Debug::LogErrorWithAdditionalData("[UILang] Localize, INT32 Parse fail. key= ", key);
        return;
    }
    std::string text = SelectString(number);
    // A missing widget or one that is not a label gives null here, and the text is dropped without
    // a log. A failed lookup sets an empty text.
    if (auto* label = dynamic_cast<engine::UILabel*>(_widget.get())) label->SetText(text);
}

std::string UILang::SelectString(int tableKey) {
    std::string text;
    switch (_selectTable) {
        case StringRefTable::kEmoticonName:
            if (const auto* row = TableEmoticon::GetData(tableKey)) text = row->titleEmoticonStringText();
            break;
        case StringRefTable::kCardString:
            if (const auto* row = TableCard::GetData(tableKey)) text = row->nameText();
            break;
        // Serves kUIString and any number outside the enum.
        default:
            if (const auto* row = TableUIString::GetData(tableKey)) text = row->uIString();
            break;
    }
    // A missing row and a row with empty text are reported alike.
    if (text.empty())
        Debug::LogErrorWithAdditionalData(
            "[UILang] SelectString, output is empty, Type= " + EnumName(_selectTable) + " key=", std::to_string(tableKey));
    return text;
}

// --- pictures -------------------------------------------------------------

void UILocalizedImage::ReadFields(const engine::Fields& fields) {
    imageType = static_cast<ImageType>(fields.GetInt("imageType", static_cast<int>(imageType)));
    for (const auto& entry : fields.Children("localizedImageDataList"))
        _localizedImageDataList.push_back({static_cast<LocalizingNations>(entry.GetInt("localizingNations")),
                                           entry.GetString("localizingImageName"), entry.GetBool("isBundle")});
}

void UILocalizedImage::Initialize() {
    // The widget is looked up once, even if none was found; one added later is not noticed.
    if (_isIntiailize) return;
    _isIntiailize = true;
    _widget = gameObject().GetComponent<engine::UIWidget>();
}

void UILocalizedImage::Localize() {
    Initialize();
    if (_localizedImageDataList.empty()) {
        gameObject().SetActive(false);
        return;
    }
    LocalizingNations current = StringTableLoader::instance().localizing();
    // Compares with the entry applied last, which is stored only after success, so a failed
    // attempt is tried again on the next call.
    if (_currentLocalizedImageData && _currentLocalizedImageData->localizingNations == current) {
        Debug::Log("[UILocalizedImage] Localize, Already localized image");
        return;
    }
    // The first entry is the fallback. A matching entry with an empty name is passed over, so the
    // object is hidden only when the first entry is chosen and has no name.
    const LocalizedImageData* chosen = &_localizedImageDataList.front();
    for (const auto& entry : _localizedImageDataList)
        if (!entry.localizingImageName.empty() && entry.localizingNations == current) {
            chosen = &entry;
            break;
        }
    if (chosen->localizingImageName.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (imageType == ImageType::kTexture) {
        auto* texture = dynamic_cast<engine::UITexture*>(_widget.get());
        if (!texture) {
            Debug::LogError("[UILocalizedImage] Localize, uiTexture is null!");
            gameObject().SetActive(false);
            return;
        }
        texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(chosen->localizingImageName, chosen->isBundle);
    } else if (imageType == ImageType::kSprite) {
        auto* sprite = dynamic_cast<engine::UISprite*>(_widget.get());
        if (!sprite) {
            Debug::LogError("[UILocalizedImage] Localize, uiSprite is null!");
            gameObject().SetActive(false);
            return;
        }
        sprite->spriteName = chosen->localizingImageName;
    } else {
        // Reachable because ReadFields casts the number unchecked.
        Debug::LogError("[UILocalizedImage] Localize, Can't process imageType. type= " +
                        std::to_string(static_cast<int>(imageType)));
        gameObject().SetActive(false);
        return;
    }
    // Stores the chosen entry, not the current language. After a fallback to the first entry, a
    // switch to that entry's own language finds its picture already in place.
    _currentLocalizedImageData = *chosen;
}

void UILocalizedImage_Auto::ReadFields(const engine::Fields& fields) {
    imageType = static_cast<ImageType>(fields.GetInt("imageType", static_cast<int>(imageType)));
    defaultImage = fields.GetString("defaultImage", defaultImage);
    isBundle = fields.GetBool("isBundle", isBundle);
}

void UILocalizedImage_Auto::Initialize() {
    if (_isIntiailize) return;
    _isIntiailize = true;
    _widget = gameObject().GetComponent<engine::UIWidget>();
}

void UILocalizedImage_Auto::Localize() {
    Initialize();
    LocalizingNations current = StringTableLoader::instance().localizing();
    // The stored language starts as NONE, so the first call for a real language passes.
    if (current == _currentApplyLocalizingNations) {
        Debug::Log("[UILocalizedImage_Auto] Localize, Already localized image");
        return;
    }
    if (!_widget) {
        Debug::LogErrorOnLocal("[UILocalizedImage_Auto] Localize, _widget is null");
        return;
    }
    // Stays null when imageType is neither value, which the check below reports before anything is
    // applied.
    bool (UILocalizedImage_Auto::*apply)(const std::string&) = nullptr;
    if (imageType == ImageType::kSprite) apply = &UILocalizedImage_Auto::ApplyLocalize_Sprite;
    if (imageType == ImageType::kTexture) apply = &UILocalizedImage_Auto::ApplyLocalize_Texture;
    if (!apply) {
        Debug::LogErrorOnLocal("[UILocalizedImage_Auto] Localize, applyLocalizeDelegate is null");
        return;
    }
    bool applied = false;
    // English uses the base name directly. For another language the lowercase enum name is
    // appended, so "title" becomes "title_kor".
    if (current != LocalizingNations::ENG) {
        std::string suffix = EnumName(current);
        // The cast matters because tolower is undefined for negative char values.
        for (auto& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        applied = (this->*apply)(defaultImage + "_" + suffix);
    }
    // Also runs after a failed language picture, replacing the name or texture which that attempt
    // left on the widget.
    if (!applied) applied = (this->*apply)(defaultImage);
    // The language is stored even when the base picture stood in, so the language picture is not
    // tried again until the language changes. If both fail, nothing is stored and the next call
    // retries.
    if (applied) _currentApplyLocalizingNations = current;
    // Also shows an object again that an earlier failure had hidden.
    gameObject().SetActive(applied);
}

bool UILocalizedImage_Auto::ApplyLocalize_Sprite(const std::string& image) {
    auto* sprite = dynamic_cast<engine::UISprite*>(_widget.get());
    if (!sprite) {
        Debug::LogErrorOnLocal("[UILocalizedImage_Auto] ApplyLocalize_Sprite, uiSprite is null!");
        return false;
    }
    sprite->spriteName = image;
    // The name is set before it can be tested, so a false result leaves the invalid name on the
    // sprite for the caller to overwrite.
    return sprite->isValid();
}

bool UILocalizedImage_Auto::ApplyLocalize_Texture(const std::string& image) {
    auto* texture = dynamic_cast<engine::UITexture*>(_widget.get());
    if (!texture) {
        Debug::LogErrorOnLocal("[UILocalizedImage_Auto] ApplyLocalize_Texture, uiTexture is null!");
        return false;
    }
    texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(image, isBundle);
    return texture->mainTexture != nullptr;
}

void RegisterLocalizedWidgetComponents() {
    // Layouts refer to components by these strings, so renaming a class must not change its
    // string.
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<WrappingFontDataObject>("WrappingFontDataObject");
    registry.Register<WrappingFontDataObjectForEditor>("WrappingFontDataObjectForEditor");
    registry.Register<UILang>("UILang");
    registry.Register<UILocalizedImage>("UILocalizedImage");
    registry.Register<UILocalizedImage_Auto>("UILocalizedImage_Auto");
}

}  // namespace krov
