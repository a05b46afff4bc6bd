// Linux: the code page follows the codeset of the process's locale as the
// environment names it (LC_ALL, LC_CTYPE, LANG), read without changing the
// process's own locale. The double-byte codesets map to the Windows code
// pages whose rules are built in; anything else, UTF-8 included, is taken
// as a single-byte code page.
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include "platform/code_page_table.h"

namespace qjxml::codepage {

namespace {

struct Codeset {
    const char* name;
    int codePage;
};

constexpr Codeset kCodesets[] = {
    {"SHIFT_JIS", 932}, {"SJIS", 932},   {"CP932", 932},       {"WINDOWS-31J", 932},
    {"GBK", 936},       {"GB2312", 936}, {"CP936", 936},       {"GB18030", 936},
    {"EUC-KR", 949},    {"CP949", 949},  {"UHC", 949},
    {"BIG5", 950},      {"CP950", 950},  {"BIG5-HKSCS", 950},
};

}  // namespace

int CodePageOfCodeset(const char* codeset) {
    for (const Codeset& known : kCodesets) {
        if (strcasecmp(codeset, known.name) == 0) return known.codePage;
    }
    return 0;
}

const CodePageTable* PlatformTable() {
    locale_t environment = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!environment) return nullptr;
    int codePage = CodePageOfCodeset(nl_langinfo_l(CODESET, environment));
    freelocale(environment);
    return BuiltInTable(codePage);
}

}  // namespace qjxml::codepage
