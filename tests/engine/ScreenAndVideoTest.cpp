/*
 * Checks that resize listeners fire only on a real size change, and that a video player stops once
 * its clip's length has passed.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/render/Video.h"
#include "support/EngineFixture.h"

namespace {

class ScreenAndVideoTest : public testsupport::EngineFixture {};

TEST_F(ScreenAndVideoTest, ResizeListenersRunOnlyWhenTheSizeChanges) {
    int calls = 0;
    const int id = engine().screen().AddResizeListener([&] { ++calls; });
    // The count of 1 relies on the screen starting at another size.
    engine().screen().SetResolution(1920, 1080);
    engine().screen().SetResolution(1920, 1080);
    EXPECT_EQ(calls, 1);
    engine().screen().RemoveResizeListener(id);
    // Swapped sides are a real change, so a listener still registered would make the count 2.
    engine().screen().SetResolution(1080, 1920);
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenAndVideoTest, VideoPlaysForTheClipLength) {
    dataDir().Write("Video/intro.video", "length=1.0");
    auto clip = engine().resources().Load<engine::VideoClip>("Video/intro");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);

    auto* player = engine::GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
    player->playOnAwake = false;
    player->clip = clip;
    Step();
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    // Checking at 0.9 s and 1.1 s straddles the 1.0 s end, so rounding in the 0.1 steps cannot
    // decide the result.
    RunFor(0.9, 0.1);
    EXPECT_TRUE(player->isPlaying());
    RunFor(0.2, 0.1);
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace
