// Replays the results that the Windows C runtime gave (recorded under wine
// by tests/windows/code_page_crosscheck_test.cpp) against the built-in code
// page rules.
#include <gtest/gtest.h>

#include "platform/code_page_vectors.h"
#include "platform/codepage.h"

namespace {

namespace codepage = qjxml::codepage;
using qjxml::test::CodePageVector;

class ScopedCodePage {
public:
    explicit ScopedCodePage(int number) : previous_(codepage::ActiveCodePage()) {
        codepage::UseCodePageForTesting(number);
    }
    ~ScopedCodePage() { codepage::UseCodePageForTesting(previous_); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;

private:
    int previous_;
};

int Offset(const char* found, const std::string& in) { return found ? static_cast<int>(found - in.c_str()) : -1; }

int Replay(const CodePageVector& v) {
    switch (v.operation) {
        case 'C': return codepage::Compare(v.first.c_str(), v.second.c_str());
        case 'I': return codepage::CompareNoCase(v.first.c_str(), v.second.c_str());
        case 'F': return Offset(codepage::FindChar(v.first.c_str(), v.second[0]), v.first);
        default: return Offset(codepage::FindBytes(v.first.c_str(), v.second.data(), v.second.size()), v.first);
    }
}

class RecordedVectors : public testing::TestWithParam<int> {};

TEST_P(RecordedVectors, BuiltInRulesGiveTheRuntimesResults) {
    const int windowsCodePage = GetParam();
    const std::vector<CodePageVector> vectors =
        qjxml::test::ReadVectors(std::string(QJXML_CODE_PAGE_VECTORS) + "/" + qjxml::test::VectorFileName(windowsCodePage));
    ASSERT_GT(vectors.size(), 1000u);
    ScopedCodePage scoped(windowsCodePage);
    int failures = 0;
    for (const CodePageVector& v : vectors) {
        int result = Replay(v);
        if (result != v.result && ++failures <= 20) {
            ADD_FAILURE() << qjxml::test::FormatVector(v) << " gives " << result;
        }
    }
    EXPECT_EQ(failures, 0) << "of " << vectors.size() << " vectors";
}

INSTANTIATE_TEST_SUITE_P(CodePages, RecordedVectors, testing::Values(932, 936, 949, 950, 1252));

}  // namespace
