/*
 * Checks that encrypted preferences survive an engine restart, and that a value changed or written
 * through the plain preferences reads as the caller's default.
 */
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "framework/EncryptedPlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

using krov::EncryptedPlayerPrefs;

class EncryptedPlayerPrefsTest : public testsupport::EngineFixture {};

TEST_F(EncryptedPlayerPrefsTest, ValuesSurviveARestartAndTamperedOrForeignValuesReadAsTheDefault) {
    EncryptedPlayerPrefs::SetInt("A", 3);
    EncryptedPlayerPrefs::SetFloat("B", 0.25f);
    EncryptedPlayerPrefs::SetString("C", "Guest");
    RestartEngine();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("A", 9), 3);
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("B", 9), 0.25f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("C"), "Guest");

    // The plain write replaces the number but not its integrity value, so the read gives the
    // default 9, neither 3 nor 4.
    engine().prefs().SetInt("A", 4);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("A", 9), 9) << "edited by hand";
    engine().prefs().SetFloat("Plain", 0.5f);
    EXPECT_FLOAT_EQ(EncryptedPlayerPrefs::GetFloat("Plain", 0.1f), 0.1f) << "no integrity value";
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("Missing", "x"), "x");
}

}  // namespace
