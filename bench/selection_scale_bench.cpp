// Selection at scale: how sorted Select and Filter, attribute conditions and
// "*" text patterns grow with their input. Compare each size with the one
// twice as large; a ratio near 2 is linear or n log n.
//   SortedSelect/order/n   Select of n children sorted by an attribute whose
//                          values come in random, ascending or descending order
//   UnsortedSelect/n       the same matches without a sort key
//   StableSortValues/n     std::stable_sort of the same (random) values
//   SortedFilter/n         Filter of an unsorted list of n into an empty one
//   AttributeCondition/kind/n  one element with n attributes, a condition that
//                          reads them all: a wildcard name or the last name
//   TextPattern/n          body.text='*needle*' on n bytes with an 8 KB needle
//                          that almost matches everywhere
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qjxmlpsr.h"

namespace {

enum KeyOrder { Random = 0, Ascending = 1, Descending = 2 };

std::vector<std::string> Keys(int n, KeyOrder order) {
    std::vector<std::string> keys(static_cast<std::size_t>(n));
    std::mt19937 random(42);
    char text[16];
    for (int i = 0; i < n; ++i) {
        unsigned value = order == Random ? static_cast<unsigned>(random() % 1000000000u)
                         : order == Ascending ? static_cast<unsigned>(i)
                                              : static_cast<unsigned>(n - i);
        std::snprintf(text, sizeof text, "%09u", value);
        keys[static_cast<std::size_t>(i)] = text;
    }
    return keys;
}

QJXMLElement* Parsed(const std::string& document) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    root->Parse(document.c_str(), &position, -1);
    return root;
}

// A root with n children <e k='...'/>.
QJXMLElement* Children(int n, KeyOrder order) {
    std::string document = "<r>";
    for (const std::string& key : Keys(n, order)) document += "<e k='" + key + "'/>";
    return Parsed(document + "</r>");
}

void SelectRun(benchmark::State& state, KeyOrder order, const char* sortKey) {
    int n = static_cast<int>(state.range(0));
    QJXMLElement* root = Children(n, order);
    QJXMLListElement* list = CreateQJXMLListElement();
    for (auto _ : state) benchmark::DoNotOptimize(list->Select("e", root, 0, nullptr, sortKey));
    state.counters["listed"] = list->GetCount();
    DeleteQJXMLListElement(list);
    DeleteQJXMLElement(root);
}

void SortedSelect(benchmark::State& state) { SelectRun(state, static_cast<KeyOrder>(state.range(1)), "k"); }

void UnsortedSelect(benchmark::State& state) { SelectRun(state, Random, nullptr); }

void StableSortValues(benchmark::State& state) {
    std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)), Random);
    std::vector<const char*> values;
    for (const std::string& key : keys) values.push_back(key.c_str());
    for (auto _ : state) {
        std::vector<const char*> sorted = values;
        std::stable_sort(sorted.begin(), sorted.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
}

void SortedFilter(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    QJXMLElement* root = Children(n, Random);
    QJXMLListElement* source = CreateQJXMLListElement();
    source->Select("e", root, 0, nullptr, nullptr);
    QJXMLListElement* list = CreateQJXMLListElement();
    for (auto _ : state) {
        list->Clear();
        benchmark::DoNotOptimize(list->Filter(source, "attrib.k", "k"));
    }
    state.counters["listed"] = list->GetCount();
    DeleteQJXMLListElement(list);
    DeleteQJXMLListElement(source);
    DeleteQJXMLElement(root);
}

// A childless root with n attributes; it is listed when it satisfies the
// condition, which has to read every attribute to decide.
void AttributeCondition(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    std::string document = "<r";
    for (int i = 0; i < n; ++i) document += " a" + std::to_string(i) + "='v'";
    QJXMLElement* root = Parsed(document + "/>");
    std::string last = "attrib.a" + std::to_string(n - 1) + ".value='v'";
    const char* condition = state.range(1) ? last.c_str() : "attrib.*z";
    QJXMLListElement* list = CreateQJXMLListElement();
    for (auto _ : state) benchmark::DoNotOptimize(list->Select("r", root, 0, condition, nullptr));
    state.counters["listed"] = list->GetCount();
    DeleteQJXMLListElement(list);
    DeleteQJXMLElement(root);
}

void TextPattern(benchmark::State& state) {
    std::string text(static_cast<std::size_t>(state.range(0)), 'a');
    std::string condition = "body.text='*" + std::string(8192, 'a') + "b*'";
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    root->SetText(text.c_str());
    QJXMLListElement* list = CreateQJXMLListElement();
    for (auto _ : state) benchmark::DoNotOptimize(list->Select("r", root, 0, condition.c_str(), nullptr));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    DeleteQJXMLListElement(list);
    DeleteQJXMLElement(root);
}

void Sizes(benchmark::internal::Benchmark* b, std::vector<std::int64_t> sizes, std::vector<std::int64_t> kinds) {
    for (std::int64_t kind : kinds) {
        for (std::int64_t size : sizes) b->Args({size, kind});
    }
    b->Unit(benchmark::kMillisecond);
}

const std::vector<std::int64_t> kMatches = {10000, 100000, 200000, 1000000, 2000000};

}  // namespace

BENCHMARK(SortedSelect)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, kMatches, {Random, Ascending, Descending}); })->ArgNames({"n", "order"});
BENCHMARK(UnsortedSelect)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {1000000, 2000000}, {0}); });
BENCHMARK(StableSortValues)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {1000000, 2000000}, {0}); });
BENCHMARK(SortedFilter)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {100000, 200000, 1000000, 2000000}, {0}); });
BENCHMARK(AttributeCondition)
    ->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {10000, 20000, 100000, 200000, 500000, 1000000}, {0, 1}); })
    ->ArgNames({"n", "last"});
BENCHMARK(TextPattern)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, {4 << 20, 8 << 20, 16 << 20}, {0}); });

BENCHMARK_MAIN();
