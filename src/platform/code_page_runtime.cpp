// Windows: the code page is the C runtime's multibyte code page, which the
// runtime set to the process's ANSI code page before this library was
// attached. Its lead bytes and its case pairs are read from the runtime once.
#include <mbctype.h>
#include <mbstring.h>

#include "platform/code_page_table.h"

namespace qjxml::codepage {

namespace {

// Room for the case pairs of any double-byte code page (932 has the most,
// under 300).
constexpr int kMaxPairs = 1024;

CasePair pairs[kMaxPairs];
CodePageTable table;

bool IsDoubleByte(const CodePageTable& t, unsigned c) { return c > 0xFF && t.lead.is[c >> 8] && (c & 0xFF) != 0; }

// A double-byte letter pairs by case with the double-byte letter that the
// runtime lowers it to, when the runtime raises that one back to it.
void CollectCasePairs() {
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        if (!table.lead.is[lead]) continue;
        for (unsigned trail = 1; trail <= 0xFF && table.pairCount < kMaxPairs; ++trail) {
            unsigned c = lead << 8 | trail;
            unsigned lower = _mbctolower(c);
            if (lower != c && IsDoubleByte(table, lower) && _mbctoupper(lower) == c) {
                pairs[table.pairCount++] = CasePair{static_cast<unsigned short>(c), static_cast<unsigned short>(lower)};
            }
        }
    }
}

}  // namespace

const CodePageTable* PlatformTable() {
    bool doubleByte = false;
    for (unsigned b = 0; b <= 0xFF; ++b) {
        table.lead.is[b] = _ismbblead(b) ? 1 : 0;
        doubleByte = doubleByte || table.lead.is[b];
    }
    if (!doubleByte) return nullptr;
    table.number = _getmbcp();
    table.pairs = pairs;
    table.pairCount = 0;
    CollectCasePairs();
    return &table;
}

}  // namespace qjxml::codepage
