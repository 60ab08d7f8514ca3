/*
 * Checks that text is turned into the type of a named property and written to it. SetData names
 * the target, the property and the text; Apply then asks the target's FindProperty for a slot and
 * converts by the kind of slot it gets. Failures are judged by the log and by fields that keep
 * their values.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "framework/PropertyValueSetting.h"
#include "support/EngineFixture.h"

namespace {

using krov::PropertySlot;

// An effect object with a property of each kind.
struct Effect : krov::PropertyObject {
    // The starting values differ from those the tests apply, so a write that did not happen shows.
    int32_t count = 1;
    float speed = 1;
    bool visible = false;
    std::string label = "old";
    krov::ParticleValueCurve size{krov::ParticleValueCurve::Mode::Curve, 0};
    std::vector<int> path{1, 2};

    // Each slot points at the field itself, so writing through it changes this object, which must
    // outlive the slot. An unknown name gives no slot.
    std::optional<PropertySlot> FindProperty(std::string_view name) override {
        if (name == "count") return PropertySlot{&count};
        if (name == "speed") return PropertySlot{&speed};
        if (name == "visible") return PropertySlot{&visible};
        if (name == "label") return PropertySlot{&label};
        if (name == "size") return PropertySlot{&size};
        // This kind carries a callback in place of a typed pointer; here it clears the path and
        // pays no heed to the text.
        if (name == "path") return PropertySlot{krov::OtherProperty{[this] { path.clear(); }}};
        return std::nullopt;
    }
};

class PropertyValueSettingTest : public testsupport::EngineFixture {
protected:
    void Apply(const std::string& name, const std::string& value) {
        setting_->SetData(&effect_, name, value);
        setting_->Apply();
    }
    Effect effect_;
    krov::PropertyValueSetting* setting_ =
        engine::GameObject::Create("setting")->AddComponent<krov::PropertyValueSetting>();
};

TEST_F(PropertyValueSettingTest, ConvertsTheTextByThePropertysType) {
    Apply("count", "42");
    Apply("speed", "2.5");
    Apply("visible", "True");
    Apply("label", "new text");
    Apply("size", "0.75");
    Apply("path", "anything");
    Apply("absent", "1");
    EXPECT_EQ(effect_.count, 42);
    EXPECT_FLOAT_EQ(effect_.speed, 2.5f);
    EXPECT_TRUE(effect_.visible);
    EXPECT_EQ(effect_.label, "new text");
    EXPECT_EQ(effect_.size.mode, krov::ParticleValueCurve::Mode::Constant);
    EXPECT_FLOAT_EQ(effect_.size.constant, 0.75f);
    EXPECT_TRUE(effect_.path.empty());
}

TEST_F(PropertyValueSettingTest, UnreadableValuesAndMissingTargetsAreLoggedAndChangeNothing) {
    engine::LogCapture log;
    // The whole text must be a number: the leading 4 is not taken.
    Apply("count", "4x");
    Apply("visible", "yes");
    EXPECT_EQ(effect_.count, 1);
    EXPECT_FALSE(effect_.visible);
    EXPECT_EQ(log.Count("[PropertyValueSetting] Apply, value cannot be read."), 2);

    setting_->SetData(nullptr, "count", "3");
    setting_->Apply();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PropertyValueSetting] Apply, _objectInstance is null"));
    setting_->SetData(&effect_, "", "3");
    setting_->Apply();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PropertyValueSetting] Apply, _propertyName is empty or null"));
    EXPECT_EQ(effect_.count, 1);
}

}  // namespace
