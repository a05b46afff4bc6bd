// Under wine in a Japanese, Chinese, Korean, Taiwanese or US locale: the
// library's comparisons and searches against the Windows C runtime's own
// (_mbscmp, _mbsicmp, _mbschr, and _mbsinc for character boundaries) on a
// large generated set of strings, and the recorded vectors of that code page
// (tests/platform/code_page_vectors) against what the runtime gives now.
// With QJXML_RECORD_VECTORS=1 the vectors are written instead of checked.
#include <windows.h>

#include <mbctype.h>
#include <mbstring.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/code_page_table.h"
#include "platform/code_page_vectors.h"
#include "platform/codepage.h"

namespace {

namespace codepage = qjxml::codepage;
using qjxml::test::CodePageVector;

constexpr int kVectorsPerOperation = 1000;

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.c_str()); }

int Sign(int value) { return (value > 0) - (value < 0); }

int Offset(const void* found, const std::string& in) {
    return found ? static_cast<int>(static_cast<const char*>(found) - in.c_str()) : -1;
}

// Strings handed to the runtime end in several NULs: its functions read the
// byte after a lead byte even when that byte is the terminating NUL.
std::string Padded(const std::string& s) { return s + std::string(4, '\0'); }

bool IsLead(unsigned char b) { return _ismbblead(b) != 0; }

// The runtime's fold of one character, or the library's (its case pairs).
unsigned RuntimeLower(unsigned c) { return _mbctolower(c); }

unsigned LibraryLower(const codepage::CodePageTable* table, unsigned c) {
    if (c <= 0xFF) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    for (int i = 0; i < table->pairCount; ++i)
        if (table->pairs[i].upper == c) return table->pairs[i].lower;
    return c;
}

// Characters the strings are made of: ASCII letters and the searched-for
// characters, single bytes from 0x80 up, double-byte characters whose trail
// byte is "*", "\" or "'", double-byte letters of both cases, and other
// double-byte characters. Double-byte characters on which the runtime's fold
// is not a case pair (it maps some to other symbols or to "?") are left out.
class Alphabet {
public:
    explicit Alphabet(std::mt19937& random) : random_(random) {
        for (const char* ascii : {"A", "B", "Z", "a", "b", "z", "0", "*", "\\", "'", ".", " ", "~"}) pieces_.push_back(ascii);
        for (unsigned b = 0x80; b <= 0xFF; ++b)
            if (!IsLead(static_cast<unsigned char>(b)) && (b % 13 == 0 || b == 0x80 || b == 0xFF)) pieces_.push_back(Char(b));
        table_ = codepage::BuiltInTable(static_cast<int>(GetACP()));
        if (!table_) return;
        for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
            if (!IsLead(static_cast<unsigned char>(lead))) continue;
            leads_.push_back(lead);
            for (unsigned trail = 1; trail <= 0xFF; ++trail) {
                unsigned c = lead << 8 | trail;
                if (RuntimeLower(c) != LibraryLower(table_, c)) ++leftOut_;
            }
        }
        for (int i = 0; i < table_->pairCount; ++i) {
            letters_.push_back(Char(table_->pairs[i].upper));
            letters_.push_back(Char(table_->pairs[i].lower));
        }
    }

    int LeftOut() const { return leftOut_; }
    bool DoubleByte() const { return table_ != nullptr; }

    unsigned Pick(std::size_t n) { return static_cast<unsigned>(random_() % n); }

    unsigned RandomLead() { return leads_[Pick(leads_.size())]; }

    std::string Piece() {
        if (!DoubleByte() || Pick(3) == 0) return pieces_[Pick(pieces_.size())];
        switch (Pick(4)) {
            case 0: return Char(RandomLead() << 8 | static_cast<unsigned char>("*\\'"[Pick(3)]));
            case 1: return letters_[Pick(letters_.size())];
            default: return OtherDoubleByte();
        }
    }

    std::string Text(unsigned maxPieces) {
        std::string s;
        for (unsigned n = Pick(maxPieces + 1); n > 0; --n) s += Piece();
        if (DoubleByte() && Pick(6) == 0) s += static_cast<char>(RandomLead());  // cut short at the end
        return s;
    }

    // A string near s: equal, of other case, cut, lengthened or changed.
    std::string Near(const std::string& s) {
        std::string t = s;
        switch (Pick(6)) {
            case 0: return t;
            case 1: return OtherCase(t);
            case 2: return t.substr(0, Pick(t.size() + 1));
            case 3: return t + Piece();
            case 4: return t.empty() ? Piece() : t.substr(0, Pick(t.size())) + Piece();
            default: return Text(5);
        }
    }

private:
    static std::string Char(unsigned c) {
        std::string s;
        if (c > 0xFF) s += static_cast<char>(c >> 8);
        s += static_cast<char>(c & 0xFF);
        return s;
    }

    std::string OtherDoubleByte() {
        for (;;) {
            unsigned c = RandomLead() << 8 | (0x40 + Pick(0xBF));
            if (RuntimeLower(c) == LibraryLower(table_, c)) return Char(c);
        }
    }

    std::string OtherCase(const std::string& s) {
        std::string t;
        for (std::size_t i = 0; i < s.size(); ++i) {
            unsigned char b = static_cast<unsigned char>(s[i]);
            if (IsLead(b) && i + 1 < s.size()) {
                unsigned c = b << 8 | static_cast<unsigned char>(s[++i]);
                t += Char(Pick(2) ? Swap(c) : c);
            } else {
                bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
                t += static_cast<char>(letter && Pick(2) ? b ^ 0x20 : b);
            }
        }
        return t;
    }

    unsigned Swap(unsigned c) const {
        for (int i = 0; i < table_->pairCount; ++i) {
            if (table_->pairs[i].upper == c) return table_->pairs[i].lower;
            if (table_->pairs[i].lower == c) return table_->pairs[i].upper;
        }
        return c;
    }

    std::mt19937& random_;
    const codepage::CodePageTable* table_ = nullptr;
    std::vector<std::string> pieces_;
    std::vector<std::string> letters_;
    std::vector<unsigned> leads_;
    int leftOut_ = 0;
};

// The runtime's answers.
int RuntimeCompare(const std::string& a, const std::string& b) { return Sign(_mbscmp(Bytes(Padded(a)), Bytes(Padded(b)))); }

// In a double-byte code page _mbsicmp folds the double-byte letters too. In a
// single-byte one wine's _mbsicmp orders bytes from 0x80 up as signed (below
// the ASCII ones), unlike Windows; lowering both with _mbslwr and comparing
// with _mbscmp gives Windows' order.
int RuntimeCompareNoCase(bool doubleByte, const std::string& a, const std::string& b) {
    std::string x = Padded(a);
    std::string y = Padded(b);
    if (doubleByte) return Sign(_mbsicmp(Bytes(x), Bytes(y)));
    _mbslwr(reinterpret_cast<unsigned char*>(&x[0]));
    _mbslwr(reinterpret_cast<unsigned char*>(&y[0]));
    return Sign(_mbscmp(Bytes(x), Bytes(y)));
}

int RuntimeFindChar(const std::string& s, char c) {
    std::string padded = Padded(s);
    return Offset(_mbschr(Bytes(padded), static_cast<unsigned char>(c)), padded);
}

// wine's _mbsstr is a plain byte search (Windows' steps by characters), so
// the occurrence is sought at each character boundary that _mbsinc gives.
int RuntimeFindBytes(const std::string& s, const std::string& needle) {
    std::string padded = Padded(s);
    const unsigned char* end = Bytes(padded) + s.size();
    for (const unsigned char* p = Bytes(padded); p < end; p = _mbsinc(p)) {
        if (std::strncmp(reinterpret_cast<const char*>(p), needle.c_str(), needle.size()) == 0) return Offset(p, padded);
    }
    return -1;
}

// The vectors of this code page with the runtime's answers.
std::vector<CodePageVector> RuntimeVectors(Alphabet& alphabet) {
    std::vector<CodePageVector> vectors;
    for (int i = 0; i < kVectorsPerOperation; ++i) {
        std::string a = alphabet.Text(5);
        std::string b = alphabet.Near(a);
        vectors.push_back(CodePageVector{'C', a, b, RuntimeCompare(a, b)});
    }
    for (int i = 0; i < kVectorsPerOperation; ++i) {
        std::string a = alphabet.Text(5);
        std::string b = alphabet.Near(a);
        vectors.push_back(CodePageVector{'I', a, b, RuntimeCompareNoCase(alphabet.DoubleByte(), a, b)});
    }
    for (int i = 0; i < kVectorsPerOperation; ++i) {
        std::string c = alphabet.Pick(4) ? std::string(1, "*\\'"[alphabet.Pick(3)]) : alphabet.Piece().substr(0, 1);
        std::string s = alphabet.Pick(2) ? alphabet.Text(6) : alphabet.Text(3) + c + alphabet.Text(3);
        vectors.push_back(CodePageVector{'F', s, c, RuntimeFindChar(s, c[0])});
    }
    for (int i = 0; i < kVectorsPerOperation; ++i) {
        std::string s = alphabet.Text(6);
        std::string needle = alphabet.Pick(2) && !s.empty() ? s.substr(alphabet.Pick(s.size()), 1 + alphabet.Pick(4))
                                                             : alphabet.Text(2);
        if (needle.empty()) needle = alphabet.Piece();
        vectors.push_back(CodePageVector{'B', s, needle, RuntimeFindBytes(s, needle)});
    }
    return vectors;
}

std::string VectorPath(int windowsCodePage) {
    return std::string(QJXML_CODE_PAGE_VECTORS) + "/" + qjxml::test::VectorFileName(windowsCodePage);
}

void Record(const std::vector<CodePageVector>& vectors, int windowsCodePage, int leftOut) {
    std::FILE* file = std::fopen(VectorPath(windowsCodePage).c_str(), "w");
    ASSERT_NE(file, nullptr) << VectorPath(windowsCodePage);
    std::fprintf(file, "# Code page %d: results of the Windows C runtime (msvcrt under wine), recorded by\n",
                 windowsCodePage);
    std::fprintf(file, "# tests/windows/code_page_crosscheck_test.cpp; %d double-byte characters left out.\n", leftOut);
    for (const CodePageVector& v : vectors) std::fprintf(file, "%s\n", qjxml::test::FormatVector(v).c_str());
    std::fclose(file);
}

class CodePageCrossCheck : public testing::Test {
protected:
    void SetUp() override {
        const char* expected = std::getenv("QJXML_EXPECTED_ACP");
        ASSERT_NE(expected, nullptr) << "run by ctest, which sets the locale";
        expectedCodePage_ = std::atoi(expected);
    }

    int expectedCodePage_ = 0;
};

TEST_F(CodePageCrossCheck, WineChoosesTheLocalesCodePage) {
    EXPECT_EQ(static_cast<int>(GetACP()), expectedCodePage_);
    EXPECT_EQ(_getmbcp(), expectedCodePage_);
    const bool doubleByte = codepage::BuiltInTable(expectedCodePage_) != nullptr;
    EXPECT_EQ(codepage::ActiveCodePage(), doubleByte ? expectedCodePage_ : 0);
}

TEST_F(CodePageCrossCheck, BuiltInTableIsTheRuntimes) {
    const codepage::CodePageTable* runtime = codepage::PlatformTable();
    const codepage::CodePageTable* builtIn = codepage::BuiltInTable(expectedCodePage_);
    if (!builtIn) {
        EXPECT_EQ(runtime, nullptr);
        return;
    }
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(std::memcmp(runtime->lead.is, builtIn->lead.is, sizeof runtime->lead.is), 0);
    ASSERT_EQ(runtime->pairCount, builtIn->pairCount);
    for (int i = 0; i < runtime->pairCount; ++i) {
        EXPECT_EQ(runtime->pairs[i].upper, builtIn->pairs[i].upper);
        EXPECT_EQ(runtime->pairs[i].lower, builtIn->pairs[i].lower);
    }
}

TEST_F(CodePageCrossCheck, LibraryAnswersAsTheRuntime) {
    std::mt19937 random(static_cast<std::uint32_t>(expectedCodePage_));
    Alphabet alphabet(random);
    const std::vector<CodePageVector> vectors = RuntimeVectors(alphabet);
    int failures = 0;
    for (const CodePageVector& v : vectors) {
        int result = qjxml::test::LibraryResult(v);
        if (result != v.result && ++failures <= 20) ADD_FAILURE() << qjxml::test::FormatVector(v) << " gives " << result;
    }
    EXPECT_EQ(failures, 0) << "of " << vectors.size() << " vectors";
    std::printf("code page %d: %zu vectors, %d double-byte characters left out\n", expectedCodePage_, vectors.size(),
                alphabet.LeftOut());

    const char* record = std::getenv("QJXML_RECORD_VECTORS");
    if (record && std::strcmp(record, "1") == 0) {
        Record(vectors, expectedCodePage_, alphabet.LeftOut());
        return;
    }
    const std::vector<CodePageVector> recorded = qjxml::test::ReadVectors(VectorPath(expectedCodePage_));
    ASSERT_EQ(recorded.size(), vectors.size()) << VectorPath(expectedCodePage_);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        EXPECT_EQ(qjxml::test::FormatVector(recorded[i]), qjxml::test::FormatVector(vectors[i]));
        if (HasFailure()) break;
    }
}

}  // namespace
