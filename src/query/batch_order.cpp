#include "query/batch_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/memory.h"
#include "query/placement_search.h"

namespace qjxml {

namespace {

// A block of ints for the length of one call.
class Ints {
public:
    explicit Ints(int size) {
        if (size >= 0 && static_cast<std::size_t>(size) < SIZE_MAX / sizeof(int)) {
            data = static_cast<int*>(Allocate(static_cast<std::size_t>(size) * sizeof(int) + sizeof(int)));
        }
    }
    ~Ints() { Release(data); }
    Ints(const Ints&) = delete;
    Ints& operator=(const Ints&) = delete;

    int* data = nullptr;
};

// Counts over positions 1 to size with prefix sums in O(log size).
class Counts {
public:
    Counts(int* tree, int size) : tree(tree), size(size) {}

    void Clear() { std::memset(tree, 0, (static_cast<std::size_t>(size) + 1) * sizeof *tree); }
    // Every position counted once.
    void Fill() {
        for (int i = 1; i <= size; ++i) tree[i] = i & -i;
    }
    void Change(int at, int delta) {
        for (; at <= size; at += at & -at) tree[at] += delta;
    }
    int UpTo(int at) const {
        int sum = 0;
        for (; at > 0; at -= at & -at) sum += tree[at];
        return sum;
    }
    // The position at which the prefix sum first exceeds k.
    int Beyond(int k) const {
        int at = 0;
        int step = 1;
        while (step <= size / 2) step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step <= size && tree[at + step] <= k) {
                at += step;
                k -= tree[at];
            }
        }
        return at + 1;
    }

private:
    int* tree;
    int size;
};

// A value's first eight bytes as one number, so that most comparisons of a
// sort need not reach the scattered values themselves. The exact comparison
// is bytewise only in a single-byte code page; in a double-byte one every
// value gets 0 and the values decide.
std::uint64_t BytePrefix(const char* value, bool bytewise) {
    std::uint64_t prefix = 0;
    for (int i = 0; i < 8; ++i) {
        unsigned char byte = bytewise ? static_cast<unsigned char>(*value) : 0;
        prefix = prefix << 8 | byte;
        if (byte) ++value;
    }
    return prefix;
}

struct SortEntry {
    std::uint64_t prefix;
    const char* value;
    int record;
};

// Ranks from 1 in key order, equal values sharing one; 0 for no value.
// Returns the number of distinct values.
int RankValues(const SortedBatch::Record* records, int total, SortDirection direction, int* ranks,
               SortEntry* entries) {
    bool bytewise = codepage::ActiveCodePage() == 0;
    bool descending = direction == SortDescending;
    int valued = 0;
    for (int i = 0; i < total; ++i) {
        ranks[i] = 0;
        const char* value = records[i].value;
        if (records[i].refused || !value) continue;
        std::uint64_t prefix = BytePrefix(value, bytewise);
        entries[valued++] = {descending ? ~prefix : prefix, value, i};
    }
    int sign = descending ? -1 : 1;
    auto orders = [sign](const SortEntry& a, const SortEntry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return sign * codepage::Compare(a.value, b.value) < 0;
    };
    std::sort(entries, entries + valued, orders);
    int rank = 0;
    for (int j = 0; j < valued; ++j) {
        if (j == 0 || orders(entries[j - 1], entries[j])) ++rank;
        ranks[entries[j].record] = rank;
    }
    return rank;
}

// A block of sort entries for the length of one call.
class SortEntries {
public:
    explicit SortEntries(int size) {
        if (size >= 0 && static_cast<std::size_t>(size) < SIZE_MAX / sizeof *data) {
            data = static_cast<SortEntry*>(Allocate((static_cast<std::size_t>(size) + 1) * sizeof *data));
        }
    }
    ~SortEntries() { Release(data); }
    SortEntries(const SortEntries&) = delete;
    SortEntries& operator=(const SortEntries&) = delete;

    SortEntry* data = nullptr;
};

}  // namespace

// Without an equal value listed, every search ends where the value belongs.
int PlaceAmong(int before, int notAfter, int count) {
    if (before == notAfter) return before;
    return PlaceBySearch(count, [before, notAfter](int position) {
        return position < before ? 1 : position < notAfter ? 0 : -1;
    });
}

// Each addition's place at the time it was made gives its offset among the
// equal values then listed. Valued elements end in key order, each run of
// equal values in the order its offsets give: from the run's last addition
// back, each takes the free slot of its offset among the slots that later
// additions left free. Elements without a value follow in their order.
bool OrderLikeAdd(const SortedBatch::Record* records, int total, SortDirection direction, QJXMLElement** out) {
    Ints ranks(total);
    Ints offsets(total);
    Ints tree(total);
    Ints runs(total + 1);
    Ints members(total);
    int distinct;
    {
        SortEntries entries(total);
        if (!ranks.data || !offsets.data || !tree.data || !runs.data || !members.data || !entries.data) return false;
        distinct = RankValues(records, total, direction, ranks.data, entries.data);
    }
    int* runLength = runs.data;  // by rank, from 1; later where each run starts
    std::memset(runLength, 0, (static_cast<std::size_t>(distinct) + 2) * sizeof *runLength);
    Counts valued(tree.data, distinct);
    valued.Clear();
    int count = 0;
    for (int i = 0; i < total; ++i) {
        if (records[i].refused) continue;
        int rank = ranks.data[i];
        ++count;
        if (!rank) continue;
        int before = valued.UpTo(rank - 1);
        offsets.data[i] = PlaceAmong(before, before + runLength[rank], count - 1) - before;
        valued.Change(rank, 1);
        ++runLength[rank];
    }
    int start = 0;
    for (int rank = 1; rank <= distinct; ++rank) {
        int length = runLength[rank];
        runLength[rank] = start;
        start += length;
    }
    runLength[distinct + 1] = start;
    int* next = runLength;  // the next free member slot of each run
    int unvalued = start;
    for (int i = 0; i < total; ++i) {
        if (records[i].refused) continue;
        int rank = ranks.data[i];
        if (rank) {
            members.data[next[rank]++] = i;
        } else {
            out[unvalued++] = records[i].element;
        }
    }
    // next[rank] now is where run rank + 1 starts.
    for (int rank = 1, from = 0; rank <= distinct; from = next[rank++]) {
        int length = next[rank] - from;
        Counts free(tree.data, length);
        free.Fill();
        for (int j = from + length - 1; j >= from; --j) {
            int record = members.data[j];
            int slot = free.Beyond(offsets.data[record]);
            out[from + slot - 1] = records[record].element;
            free.Change(slot, -1);
        }
    }
    return true;
}

}  // namespace qjxml
