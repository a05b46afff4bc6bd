#include <cstring>

#include "platform/codepage.h"
#include "qjxmlpsr.h"

// Every host version string of exactly 16 bytes that does not sort above the
// library's own is served; letters compare in lower case, above all digits.
extern "C" int CheckVersion(const char* version) {
    static const char kServed[] = QJXMLPSR_VERSION;
    if (!version || std::strlen(version) != sizeof kServed - 1) return 0;
    return qjxml::codepage::CompareNoCase(version, kServed) <= 0;
}
