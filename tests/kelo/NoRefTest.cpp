/*
 * Checks a reference that does not own: it hands back its target while that lives, and null once
 * it is cleared or the target is gone.
 */
#include <gtest/gtest.h>

#include "NoRef.h"

namespace {
struct Target {
    int Value = 7;
};
} // namespace

TEST(NoRef, HoldsWithoutOwning) {
    Kelo::NoRef<Target> ref;
    EXPECT_EQ(ref.Object(), nullptr);

    auto target = std::make_shared<Target>();
    ref.Object(target);
    EXPECT_EQ(ref.Object(), target);
    // The count stays 1, so ref holds no share that would keep the target alive.
    EXPECT_EQ(target.use_count(), 1);

    ref.Object(nullptr);
    EXPECT_EQ(ref.Object(), nullptr);
    EXPECT_EQ(target->Value, 7);

    ref.Object(target);
    target.reset();
    EXPECT_EQ(ref.Object(), nullptr);
    try {
        ref.Required();
        FAIL();
    } catch (const Kelo::ErrorInfo &e) {
        EXPECT_EQ(e.Number, 91);
    }
}
