/*
 * Applies a text value to a property found by name. The target object, the name and the text are
 * stored first, and Apply then asks the object for a typed slot and converts the text to the
 * slot's type. The conversion is chosen by visiting the slot variant, and a failed one is logged
 * with the text.
 */
#include "framework/PropertyValueSetting.h"

#include "engine/Layout.h"
#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/NumberText.h"

namespace krov {

namespace {

std::optional<bool> ParseFlag(std::string_view text) {
    // Blanks around a flag are trimmed first, so a padded word still reads.
    return TryParseBoolText(TrimBlanks(text));
}

std::optional<float> ParseFloat(std::string_view text) {
    double value = 0;
    if (!TryParseDouble(text, value)) return std::nullopt;
    return static_cast<float>(value);
}

template <class T>
bool Assign(const std::optional<T>& value, T& target) {
    // An empty optional leaves the target untouched and yields false, which becomes the failure
    // result.
    if (value) target = *value;
    return value.has_value();
}

// Sets the slot from the text; false (the slot unchanged) when the text does
// not read as its type.
bool SetFromText(const PropertySlot& slot, const std::string& text) {
    // Needs an overload for each alternative of PropertySlot, or the visit no longer compiles.
    struct Setter {
        const std::string& text;
        // Hands the property itself to the parser, so keeping the old value on failure depends on
        // TryParseInt32 not writing then.
        bool operator()(int32_t* p) const { return TryParseInt32(text, *p); }
        bool operator()(float* p) const { return Assign(ParseFloat(text), *p); }
        bool operator()(bool* p) const { return Assign(ParseFlag(text), *p); }
        bool operator()(std::string* p) const {
            *p = text;
            return true;
        }
        bool operator()(ParticleValueCurve* p) const {
            auto value = ParseFloat(text);
            if (value) *p = {ParticleValueCurve::Mode::Constant, *value};
            return value.has_value();
        }
        bool operator()(const OtherProperty& p) const {
            // The text is ignored here and the result is true, so Apply logs nothing.
            if (p.reset) p.reset();
            return true;
        }
    };
    return std::visit(Setter{text}, slot);
}

}  // namespace

void PropertyValueSetting::SetData(PropertyObject* objectInstance, std::string propertyName, std::string value) {
    // A plain pointer that is not owned: the object must still exist when Apply runs.
    _objectInstance = objectInstance;
    _propertyName = std::move(propertyName);
    _settingValue = std::move(value);
}

void PropertyValueSetting::Apply() {
    if (!_objectInstance) {
        engine::Log::Error("[PropertyValueSetting] Apply, _objectInstance is null");
        return;
    }
    if (_propertyName.empty()) {
        engine::Log::Error("[PropertyValueSetting] Apply, _propertyName is empty or null");
        return;
    }
    auto slot = _objectInstance->FindProperty(_propertyName);
    // An unknown property name ends the call without a log entry.
    if (!slot) return;
    if (!SetFromText(*slot, _settingValue))
        Debug::LogErrorWithAdditionalData("[PropertyValueSetting] Apply, value cannot be read. property= " + _propertyName,
                                          _settingValue);
}

void PropertyValueSetting::ReadFields(const engine::Fields& f) {
    // Only the name and the text come from the layout; the object has to be set in code before
    // Apply.
    _propertyName = f.GetString("_propertyName");
    _settingValue = f.GetString("_settingValue");
}

}  // namespace krov
