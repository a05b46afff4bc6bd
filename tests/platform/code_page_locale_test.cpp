/*
 * Checks the table that maps a locale's codeset name to a Windows code page number.
 */
#include <gtest/gtest.h>

#include "platform/code_page_table.h"

namespace {

struct CodesetCase {
    const char* codeset;
    int codePage;
};

void PrintTo(const CodesetCase& c, std::ostream* os) { *os << c.codeset; }

class Codesets : public testing::TestWithParam<CodesetCase> {};

TEST_P(Codesets, MapToTheirWindowsCodePage) {
    EXPECT_EQ(qjxml::codepage::CodePageOfCodeset(GetParam().codeset), GetParam().codePage);
}

// Several names may share a page, as GBK, GB2312 and GB18030 do with 936. Codesets without a page
// here give 0, and that includes EUC-JP although it is a multibyte encoding.
INSTANTIATE_TEST_SUITE_P(
    Linux, Codesets,
    testing::Values(CodesetCase{"SHIFT_JIS", 932}, CodesetCase{"sjis", 932}, CodesetCase{"CP932", 932},
                    CodesetCase{"GBK", 936}, CodesetCase{"GB2312", 936}, CodesetCase{"GB18030", 936},
                    CodesetCase{"EUC-KR", 949}, CodesetCase{"CP949", 949}, CodesetCase{"BIG5", 950},
                    CodesetCase{"BIG5-HKSCS", 950}, CodesetCase{"UTF-8", 0}, CodesetCase{"ANSI_X3.4-1968", 0},
                    CodesetCase{"ISO-8859-1", 0}, CodesetCase{"EUC-JP", 0}, CodesetCase{"", 0}));

}  // namespace
