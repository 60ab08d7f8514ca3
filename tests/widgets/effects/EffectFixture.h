#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "widgets/WidgetFixture.h"

namespace testsupport {

// Frames of a fixed length for the effect components, whose routines and
// tweens advance with the frame clock.
class EffectFixture : public WidgetFixture {
protected:
    static constexpr double kFrame = 1.0 / 30;

    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) Step(seconds);
    }
    engine::GameObject* MainCamera(engine::Vec3 position = {}) {
        auto* camera = Build(R"({"name":"Main Camera","components":[{"type":"Camera","main":true}]})");
        camera->SetLocalPosition(position);
        return camera;
    }
};

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testsupport
