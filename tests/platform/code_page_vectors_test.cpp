// Replays the results that the Windows C runtime gave (recorded under wine
// by tests/windows/code_page_crosscheck_test.cpp) against the built-in code
// page rules.
#include <gtest/gtest.h>

#include "platform/code_page_vectors.h"
#include "platform/scoped_code_page.h"

namespace {

using qjxml::test::ScopedCodePage;
using qjxml::test::CodePageVector;

class RecordedVectors : public testing::TestWithParam<int> {};

TEST_P(RecordedVectors, BuiltInRulesGiveTheRuntimesResults) {
    const int windowsCodePage = GetParam();
    const std::vector<CodePageVector> vectors =
        qjxml::test::ReadVectors(std::string(QJXML_CODE_PAGE_VECTORS) + "/" + qjxml::test::VectorFileName(windowsCodePage));
    // ReadVectors returns an empty list when the file can't be opened, so without this check a
    // wrong path would pass.
    ASSERT_GT(vectors.size(), 1000u);
    // Has to outlive the loop, since the comparisons use the active code page.
    ScopedCodePage scoped(windowsCodePage);
    int failures = 0;
    for (const CodePageVector& v : vectors) {
        int result = qjxml::test::LibraryResult(v);
        // Every mismatch is counted, but just the first 20 are printed.
        if (result != v.result && ++failures <= 20) {
            ADD_FAILURE() << qjxml::test::FormatVector(v) << " gives " << result;
        }
    }
    EXPECT_EQ(failures, 0) << "of " << vectors.size() << " vectors";
}

// 1252 is a single-byte code page; the other four are double-byte.
INSTANTIATE_TEST_SUITE_P(CodePages, RecordedVectors, testing::Values(932, 936, 949, 950, 1252));

}  // namespace
