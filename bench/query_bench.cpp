// Select throughput on a parsed document of 10000 items, each with one child:
// a plain name over the root's children, a wildcard name with an attribute
// condition over every element, and a plain name sorted by a key whose values
// come in no order (each addition a binary search and a move of the pointers
// above its place). Items are the elements visited; "listed" how many the
// query keeps, "allocations" the heap requests one Select makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "qjxmlpsr.h"
#include "support/counting_heap.h"

namespace {

constexpr int kItems = 10000;

std::string Catalog() {
    std::string doc = "<catalog>";
    std::uint32_t seed = 12345;
    for (int i = 0; i < kItems; ++i) {
        seed = seed * 1103515245u + 12345u;
        doc += "<item id='" + std::to_string(i) + "' cat='c" + std::to_string(i % 7) + "' key='" +
               std::to_string(100000 + seed % 900000) + "'><sub n='" + std::to_string(i) + "'/></item>";
    }
    return doc + "</catalog>";
}

QJXMLElement* ParsedCatalog() {
    static const std::string doc = Catalog();
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    root->Parse(doc.c_str(), &position, -1);
    return root;
}

void RunSelect(benchmark::State& state, const char* pattern, unsigned char recursive, const char* condition,
               const char* sortKey, int visited) {
    QJXMLElement* root = ParsedCatalog();
    QJXMLListElement* list = CreateQJXMLListElement();
    long requests = 0;
    for (auto _ : state) {
        long before = qjxml::bench::AllocationRequests();
        benchmark::DoNotOptimize(list->Select(pattern, root, recursive, condition, sortKey));
        requests = qjxml::bench::AllocationRequests() - before;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * visited);
    state.counters["listed"] = list->GetCount();
    state.counters["allocations"] = static_cast<double>(requests);
    DeleteQJXMLListElement(list);
    DeleteQJXMLElement(root);
}

void SelectPlain(benchmark::State& state) { RunSelect(state, "item", 0, nullptr, nullptr, kItems); }

void SelectWildcard(benchmark::State& state) {
    RunSelect(state, "i*m", 1, "attrib.cat.value='c3'", nullptr, 2 * kItems);
}

void SelectSorted(benchmark::State& state) { RunSelect(state, "item", 0, nullptr, "key", kItems); }

}  // namespace

BENCHMARK(SelectPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectWildcard)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectSorted)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
