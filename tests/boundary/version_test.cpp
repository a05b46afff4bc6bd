/*
 * Runs a table of version strings through CheckVersion and compares the exact int returned for
 * each, with PrintTo labelling the case in a report.
 */
#include <gtest/gtest.h>

#include "qjxmlpsr.h"

namespace {

struct VersionCase {
    const char* version;
    int served;
};

// Streaming a null char pointer is undefined, and one case holds null.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << (c.version ? c.version : "null"); }

class CheckVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(CheckVersionTest, AnswersWhetherTheVersionIsServed) {
    EXPECT_EQ(CheckVersion(GetParam().version), GetParam().served);
}

// Sixteen digits up to 0001001099999999 give 1; the next number, 0001001100000000, gives 0.
INSTANTIATE_TEST_SUITE_P(Versions, CheckVersionTest,
                         testing::Values(VersionCase{"0001001099999999", 1}, VersionCase{"0001001000000000", 1},
                                         VersionCase{"0000000000000001", 1}, VersionCase{"0001001100000000", 0},
                                         VersionCase{"000100100000000", 0}, VersionCase{"00010010000000000", 0},
                                         VersionCase{"", 0}, VersionCase{nullptr, 0},
                                         VersionCase{"000100109999999a", 0}, VersionCase{"000100109999999A", 0}));

}  // namespace
