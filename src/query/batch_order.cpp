#include "query/batch_order.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/small_vector.h"
#include "query/placement_search.h"

namespace qjxml {

namespace {

// The work arrays of one ordering, each sized by the batch.
template <class T>
using Scratch = SmallVector<T, kRecordsInPlace>;

// A Fenwick tree: counts over positions 1 to size, each change and each
// prefix sum in O(log size).
class FenwickTree {
public:
    FenwickTree(int* tree, int size) : tree(tree), size(size) {}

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

// The prefix is kept as bytes, so that an entry asks for no more alignment
// than the library's blocks give: a 64-bit number asks for 8 bytes in the
// layout of Microsoft's 32-bit compiler, where blocks are aligned to 4.
struct SortEntry {
    unsigned char prefixBytes[8];
    int record;

    std::uint64_t Prefix() const {
        std::uint64_t prefix;
        std::memcpy(&prefix, prefixBytes, sizeof prefix);
        return prefix;
    }
};

SortEntry EntryOf(std::uint64_t prefix, int record) {
    SortEntry entry;
    std::memcpy(entry.prefixBytes, &prefix, sizeof prefix);
    entry.record = record;
    return entry;
}

// Ranks from 1 in key order, equal values sharing one; 0 for no value.
// Returns the number of distinct values.
int RankValues(const BatchRecord* records, int total, SortDirection direction, int* ranks, SortEntry* entries) {
    bool bytewise = codepage::ActiveCodePage() == 0;
    bool descending = direction == SortDescending;
    int valued = 0;
    for (int i = 0; i < total; ++i) {
        ranks[i] = 0;
        const char* value = records[i].value;
        if (records[i].refused || !value) continue;
        std::uint64_t prefix = BytePrefix(value, bytewise);
        entries[valued++] = EntryOf(descending ? ~prefix : prefix, i);
    }
    int sign = descending ? -1 : 1;
    auto orders = [records, sign](const SortEntry& a, const SortEntry& b) {
        std::uint64_t first = a.Prefix();
        std::uint64_t second = b.Prefix();
        if (first != second) return first < second;
        return sign * codepage::Compare(records[a.record].value, records[b.record].value) < 0;
    };
    std::sort(entries, entries + valued, orders);
    int rank = 0;
    for (int j = 0; j < valued; ++j) {
        if (j == 0 || orders(entries[j - 1], entries[j])) ++rank;
        ranks[entries[j].record] = rank;
    }
    return rank;
}

}  // namespace

// Without an equal value listed, every search ends where the value belongs.
int PlaceAmong(int before, int notAfter, int count) {
    if (before == notAfter) return before;
    return PlaceBySearch(count, [before, notAfter](int position) {
        return position < before ? 1 : position < notAfter ? 0 : -1;
    });
}

namespace {

// Where the scratch of one batch goes: by record, by rank (from 1), and a
// Fenwick tree.
struct Work {
    int* ranks;
    int* offsets;    // of each valued addition among the equal values then listed
    int* runs;       // by rank: the length of its run of equal values, then where it starts
    int* members;    // valued records, run by run, each run in the order of addition
    int* tree;
};

// Ranks are counted in blocks of 64: a Fenwick tree over the blocks,
// small enough to stay in the cache, and the run lengths within a block.
constexpr int kRanksPerBlock = 64;

// An addition that meets no equal value has offset 0 whatever is listed, so
// only one that meets equal values counts what orders before it.
void FindOffsets(const BatchRecord* records, int total, int distinct, const Work& work) {
    std::memset(work.runs, 0, (static_cast<std::size_t>(distinct) + 1) * sizeof *work.runs);
    FenwickTree blocks(work.tree, distinct / kRanksPerBlock + 1);
    blocks.Clear();
    int count = 0;
    for (int i = 0; i < total; ++i) {
        if (records[i].refused) continue;
        int rank = work.ranks[i];
        if (rank) {
            int block = rank / kRanksPerBlock;
            int equal = work.runs[rank];
            if (equal) {
                int before = blocks.UpTo(block);
                for (int lower = block * kRanksPerBlock; lower < rank; ++lower) before += work.runs[lower];
                work.offsets[i] = PlaceAmong(before, before + equal, count) - before;
            } else {
                work.offsets[i] = 0;
            }
            blocks.Change(block + 1, 1);
            ++work.runs[rank];
        }
        ++count;
    }
}

// Turns run lengths into where each run starts; returns the valued count.
int StartRuns(int distinct, int* runs) {
    int start = 0;
    for (int rank = 1; rank <= distinct; ++rank) {
        int length = runs[rank];
        runs[rank] = start;
        start += length;
    }
    return start;
}

// Elements without a value after all valued ones, in their order; the
// valued ones run by run, each run in the order of addition. Afterwards
// runs[rank] is where the run after rank starts.
void GatherRuns(const BatchRecord* records, int total, int valued, const Work& work, QJXMLElement** out) {
    for (int i = 0; i < total; ++i) {
        if (records[i].refused) continue;
        int rank = work.ranks[i];
        if (rank) {
            work.members[work.runs[rank]] = i;
            out[work.runs[rank]++] = records[i].element;
        } else {
            out[valued++] = records[i].element;
        }
    }
}

// Reorders each run of equal values by the offsets of its additions.
void OrderRuns(const BatchRecord* records, int distinct, const Work& work, QJXMLElement** out) {
    for (int rank = 1, from = 0; rank <= distinct; from = work.runs[rank++]) {
        int length = work.runs[rank] - from;
        if (length == 1) continue;
        FenwickTree free(work.tree, length);
        free.Fill();
        for (int j = from + length - 1; j >= from; --j) {
            int record = work.members[j];
            int slot = free.Beyond(work.offsets[record]);
            out[from + slot - 1] = records[record].element;
            free.Change(slot, -1);
        }
    }
}

}  // namespace

// Each addition's place at the time it was made gives its offset among the
// equal values then listed. Valued elements end in key order, each run of
// equal values in the order its offsets give: from the run's last addition
// back, each takes the free slot of its offset among the slots that later
// additions left free. Elements without a value follow in their order.
bool OrderLikeAdd(const BatchRecord* records, int total, SortDirection direction, QJXMLElement** out) {
    if (total < 0 || total > INT_MAX - 2) return false;
    std::size_t entries = static_cast<std::size_t>(total) + 1;
    Scratch<int> ranks, offsets, runs, members, tree;
    if (!ranks.Resize(entries) || !offsets.Resize(entries) || !runs.Resize(entries) || !members.Resize(entries) ||
        !tree.Resize(entries + 1)) {
        return false;
    }
    Work work = {ranks.Data(), offsets.Data(), runs.Data(), members.Data(), tree.Data()};
    int distinct;
    {
        Scratch<SortEntry> sorted;  // released before the rest: a lower peak
        if (!sorted.Resize(entries)) return false;
        distinct = RankValues(records, total, direction, work.ranks, sorted.Data());
    }
    FindOffsets(records, total, distinct, work);
    int valued = StartRuns(distinct, work.runs);
    GatherRuns(records, total, valued, work, out);
    OrderRuns(records, distinct, work, out);
    return true;
}

}  // namespace qjxml
