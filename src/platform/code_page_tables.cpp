// The built-in double-byte code pages. Their tables are generated from the
// Windows runtime (under wine) by tests/windows/generate_code_page_tables.sh.
#include "platform/code_page_table.h"

namespace qjxml::codepage {

extern const CodePageTable kCodePage932;
extern const CodePageTable kCodePage936;
extern const CodePageTable kCodePage949;
extern const CodePageTable kCodePage950;

const CodePageTable* BuiltInTable(int number) {
    switch (number) {
        case 932: return &kCodePage932;
        case 936: return &kCodePage936;
        case 949: return &kCodePage949;
        case 950: return &kCodePage950;
        default: return nullptr;
    }
}

}  // namespace qjxml::codepage
