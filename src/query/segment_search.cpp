// The two-way string matching of Crochemore and Perrin: linear time and no
// memory beyond a few indexes, so matching still allocates nothing. The
// occurrences come in increasing order, and each is kept only when it
// starts on a character boundary, which a cursor that walks the subject's
// characters once tells. The subject's end is found as the search reaches
// it, never measured ahead, so a segment found early costs little.
#include "query/segment_search.h"

#include <cstring>

#include "platform/codepage.h"

namespace qjxml {

namespace {

using Index = std::ptrdiff_t;

unsigned char At(const char* s, Index i) { return static_cast<unsigned char>(s[i]); }

Index Larger(Index a, Index b) { return a > b ? a : b; }

// Where the maximal suffix of x[0, m) begins, less one, under the byte order
// or its reverse, and that suffix's period.
Index MaximalSuffix(const char* x, Index m, bool reversed, Index* period) {
    Index start = -1;
    Index j = 0;
    Index k = 1;
    *period = 1;
    while (j + k < m) {
        unsigned char a = At(x, j + k);
        unsigned char b = At(x, start + k);
        if (a == b) {
            if (k == *period) {
                j += *period;
                k = 1;
            } else {
                ++k;
            }
        } else if ((a < b) != reversed) {
            j += k;
            k = 1;
            *period = j - start;
        } else {
            start = j;
            j = start + 1;
            k = 1;
            *period = 1;
        }
    }
    return start;
}

// How far the subject is known to hold no NUL.
class Reach {
public:
    explicit Reach(const char* subject) : subject(subject) {}
    bool Holds(Index length) {
        for (; known < length; ++known) {
            if (subject[known] == '\0') return false;
        }
        return true;
    }

private:
    const char* subject;
    Index known = 0;
};

}  // namespace

const char* FindSegment(const char* subject, const char* segment, std::size_t length) {
    if (length == 0) return subject;
    Index m = static_cast<Index>(length);
    Index period;
    Index reversedPeriod;
    Index ascending = MaximalSuffix(segment, m, false, &period);
    Index descending = MaximalSuffix(segment, m, true, &reversedPeriod);
    Index critical = Larger(ascending, descending);
    if (descending > ascending) period = reversedPeriod;
    bool periodic = std::memcmp(segment, segment + period, static_cast<std::size_t>(critical + 1)) == 0;
    if (!periodic) period = Larger(critical + 1, m - critical - 1) + 1;

    Reach reach(subject);
    const char* boundary = subject;
    Index memory = -1;  // how much of the left part the last shift kept matched
    for (Index shift = 0; reach.Holds(shift + m);) {
        const char* window = subject + shift;
        Index i = Larger(critical, memory) + 1;
        while (i < m && segment[i] == window[i]) ++i;
        if (i < m) {
            shift += i - critical;
            memory = -1;
            continue;
        }
        i = critical;
        while (i > memory && segment[i] == window[i]) --i;
        if (i <= memory) {
            while (boundary < window) boundary = codepage::NextCharacter(boundary);
            if (boundary == window) return window;
        }
        shift += period;
        memory = periodic ? m - period - 1 : -1;
    }
    return nullptr;
}

}  // namespace qjxml
