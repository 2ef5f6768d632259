#include <gtest/gtest.h>

#include "TempDir.h"
#include "settings/SettingsRegistry.h"

TEST(SettingsRegistry, OneSharedInstanceUnderTheProgramsKey) {
    TestSupport::IsolatedSettings settings;
    EXPECT_EQ(Sorvane::GetSettingsRegistry().Path(), "Software\\Quorvant\\Sorvane");
    EXPECT_EQ(&Sorvane::GetSettingsRegistry(), &Sorvane::GetSettingsRegistry());
}
