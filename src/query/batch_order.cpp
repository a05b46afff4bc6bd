#include "query/batch_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/memory.h"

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

// Ranks from 1 in key order, equal values sharing one; 0 for no value.
// Returns the number of distinct values.
int RankValues(const SortedBatch::Record* records, int total, SortDirection direction, int* ranks, int* scratch) {
    int valued = 0;
    for (int i = 0; i < total; ++i) {
        ranks[i] = 0;
        if (!records[i].refused && records[i].value) scratch[valued++] = i;
    }
    int sign = direction == SortDescending ? -1 : 1;
    std::sort(scratch, scratch + valued, [records, sign](int a, int b) {
        return sign * codepage::Compare(records[a].value, records[b].value) < 0;
    });
    int rank = 0;
    for (int j = 0; j < valued; ++j) {
        if (j == 0 || codepage::Compare(records[scratch[j - 1]].value, records[scratch[j]].value) != 0) ++rank;
        ranks[scratch[j]] = rank;
    }
    return rank;
}

}  // namespace

int PlaceAmong(int before, int notAfter, int count) {
    auto order = [before, notAfter](int position) { return position < before ? 1 : position < notAfter ? 0 : -1; };
    if (count == 0 || order(count - 1) >= 0) return count;
    if (order(0) <= 0) return 0;
    int low = 0;
    int high = count;
    for (;;) {
        int middle = low + (high - low) / 2;
        int found = order(middle);
        if (middle == low) return found >= 0 ? middle + 1 : middle;
        if (found == 0) return middle + 1;
        if (found < 0) {
            high = middle;
        } else {
            low = middle;
        }
    }
}

// Every addition's place at the time it was made, then, from the last
// addition back, each element takes the free slot of its place among the
// slots that later additions left free.
bool OrderLikeAdd(const SortedBatch::Record* records, int total, SortDirection direction, QJXMLElement** out) {
    Ints places(total);
    Ints scratch(total);
    if (!places.data || !scratch.data) return false;
    int distinct = RankValues(records, total, direction, places.data, scratch.data);
    Counts valued(scratch.data, distinct);
    valued.Clear();
    int count = 0;
    for (int i = 0; i < total; ++i) {
        if (records[i].refused) continue;
        int rank = places.data[i];
        places.data[i] = rank ? PlaceAmong(valued.UpTo(rank - 1), valued.UpTo(rank), count) : count;
        if (rank) valued.Change(rank, 1);
        ++count;
    }
    Counts free(scratch.data, count);
    free.Fill();
    for (int i = total - 1; i >= 0; --i) {
        if (records[i].refused) continue;
        int slot = free.Beyond(places.data[i]);
        out[slot - 1] = records[i].element;
        free.Change(slot, -1);
    }
    return true;
}

}  // namespace qjxml
