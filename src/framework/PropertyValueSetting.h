#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Object.h"

namespace krov {

// A particle system's value curve; settings made from text are constant.
struct ParticleValueCurve {
    enum class Mode { Constant, Curve, TwoConstants };
    Mode mode = Mode::Constant;
    float constant = 0;
};

// A property of another type, which settings from text reset to empty.
struct OtherProperty {
    std::function<void()> reset;
};

using PropertySlot = std::variant<int32_t*, float*, bool*, std::string*, ParticleValueCurve*, OtherProperty>;

// An object whose public properties can be set by name.
class PropertyObject {
public:
    virtual ~PropertyObject() = default;
    // None when the object has no public property of that name.
    virtual std::optional<PropertySlot> FindProperty(std::string_view name) = 0;
};

// Sets one named property of an object from a text value.
class PropertyValueSetting : public engine::Component {
public:
    void SetObjectInstance(PropertyObject* objectInstance) { _objectInstance = objectInstance; }
    void SetPropertyName(std::string propertyName) { _propertyName = std::move(propertyName); }
    void SetValue(std::string value) { _settingValue = std::move(value); }
    void SetData(PropertyObject* objectInstance, std::string propertyName, std::string value);
    // A value that cannot be read for the property's type is logged and
    // leaves the property as it was.
    void Apply();
    void ReadFields(const engine::Fields& fields) override;

private:
    PropertyObject* _objectInstance = nullptr;
    std::string _propertyName;
    std::string _settingValue;
};

}  // namespace krov
