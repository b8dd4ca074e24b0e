/*
 * Checks that Utf8ToAnsi keeps only what precedes the first zero byte, here "ab".
 */
#include <gtest/gtest.h>
#include "Utf8.h"
TEST(Utf8, CutsAtTheFirstZeroByte) { EXPECT_EQ(verdanis::Utf8ToAnsi(std::string_view("ab\0cd", 5)), "ab"); }
