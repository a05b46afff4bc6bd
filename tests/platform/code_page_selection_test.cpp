// Run by ctest in several locales: the code page is taken from the locale's
// codeset when the library is loaded, and the process's locale stays as the
// program left it (the C locale, since it never calls setlocale).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "platform/codepage.h"

namespace {

TEST(CodePageSelection, FollowsTheLocaleCodesetAtLoad) {
    const char* expected = std::getenv("QJXML_EXPECTED_CODE_PAGE");
    ASSERT_NE(expected, nullptr) << "run by ctest, which sets the locale";
    EXPECT_EQ(qjxml::codepage::ActiveCodePage(), std::atoi(expected));
}

TEST(CodePageSelection, LeavesTheProcessLocaleAlone) { EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C"); }

}  // namespace
