// Every walk of a parsed tree must fit in the 1 MB stack of a 32-bit Windows
// host. These tests run each walk of a deep tree on a thread with a stack of
// its own, painted beforehand, and report how many bytes of it each level
// took. The parse, the copy and the destruction keep no stack per level and
// run on a tree of a million levels.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "qjxmlpsr.h"

#if __has_include(<valgrind/memcheck.h>)
#include <valgrind/memcheck.h>
#else
#define VALGRIND_MAKE_MEM_DEFINED(address, size) ((void)(address), (void)(size))
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QJXML_STACK_HUNGRY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QJXML_STACK_HUNGRY 1
#endif
#endif

namespace {

constexpr int kMillion = 1000000;

constexpr std::size_t kHostStack = 1024 * 1024;
constexpr unsigned char kPaint = 0xA5;

struct Job {
    const std::function<void()>& work;
};

void* RunJob(void* job) {
    static_cast<Job*>(job)->work();
    return nullptr;
}

// Runs work on a thread whose stack of `size` bytes was painted first, and
// returns how many bytes of it were written.
std::size_t StackUsedBy(const std::function<void()>& work, std::size_t size) {
    void* stack = nullptr;
    if (posix_memalign(&stack, 4096, size) != 0) return 0;
    std::memset(stack, kPaint, size);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, size);
    Job job{work};
    pthread_t thread;
    std::size_t used = 0;
    if (pthread_create(&thread, &attributes, RunJob, &job) == 0) {
        pthread_join(thread, nullptr);
        // Under valgrind the dead thread's stack reads as undefined.
        VALGRIND_MAKE_MEM_DEFINED(stack, size);
        const unsigned char* bytes = static_cast<const unsigned char*>(stack);
        std::size_t untouched = 0;
        while (untouched < size && bytes[untouched] == kPaint) ++untouched;
        used = size - untouched;
    }
    pthread_attr_destroy(&attributes);
    std::free(stack);
    return used;
}

std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a b='1'>t";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

QJXMLElement* ParseNested(int depth) {
    std::string text = Nested(depth);
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    root->Parse(text.c_str(), &position, -1);
    return root;
}

// A walk returns a tree it made, to be released outside its frames (or
// null); only the destroy walk releases the root it is given.
struct Walk {
    const char* name;
    int depth;
    bool releasesRoot;
    QJXMLElement* (*run)(QJXMLElement* root, const std::string& text);
};

const Walk kWalks[] = {
    {"parse", kMillion, false, [](QJXMLElement*, const std::string& text) {
         QJXMLElement* parsed = CreateQJXMLElement(nullptr);
         int position = 0;
         parsed->Parse(text.c_str(), &position, -1);
         return parsed;
     }},
    {"copy", kMillion, false, [](QJXMLElement* root, const std::string&) { return CreateQJXMLElement(root); }},
    {"destroy", kMillion, true, [](QJXMLElement* root, const std::string&) {
         DeleteQJXMLElement(root);
         return static_cast<QJXMLElement*>(nullptr);
     }},
    {"measure", 1000, false, [](QJXMLElement* root, const std::string&) {
         root->GetLength();
         return static_cast<QJXMLElement*>(nullptr);
     }},
    {"write", 1000, false, [](QJXMLElement* root, const std::string&) {
         std::string out(static_cast<std::size_t>(root->GetLength()) + 1, '\0');
         root->ToString(&out[0]);
         return static_cast<QJXMLElement*>(nullptr);
     }},
    {"outline", 1000, false, [](QJXMLElement* root, const std::string&) {
         std::string out(static_cast<std::size_t>(kMillion) * 8 + 1, '\0');
         root->Outline(&out[0]);
         return static_cast<QJXMLElement*>(nullptr);
     }},
    {"select", 1000, false, [](QJXMLElement* root, const std::string&) {
         QJXMLListElement* list = CreateQJXMLListElement();
         list->Select("a", root, 1, "", "");
         DeleteQJXMLListElement(list);
         return static_cast<QJXMLElement*>(nullptr);
     }},
};

class NestingStackTest : public testing::TestWithParam<Walk> {};

void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.name; }

// What one walk takes per level, from two depths so that the fixed cost of
// the thread and the first frames drops out.
TEST_P(NestingStackTest, EveryWalkOfADeepTreeFitsInTheHostStack) {
    const Walk& walk = GetParam();
    const int shallow = walk.depth / 2;
    std::size_t used[2];
    int depths[2] = {shallow, walk.depth};
    for (int i = 0; i < 2; ++i) {
        std::string text = Nested(depths[i]);
        QJXMLElement* root = ParseNested(depths[i]);
#ifdef QJXML_STACK_HUNGRY
        std::size_t size = 16 * kHostStack;
#else
        std::size_t size = kHostStack;
#endif
        QJXMLElement* made = nullptr;
        used[i] = StackUsedBy([&] { made = walk.run(root, text); }, size);
        DeleteQJXMLElement(made);
        if (!walk.releasesRoot) DeleteQJXMLElement(root);
    }
    double perLevel = (static_cast<double>(used[1]) - static_cast<double>(used[0])) / (walk.depth - shallow);
    std::printf("%s: %zu bytes of stack at depth %d, %.1f bytes per level\n", walk.name, used[1], walk.depth,
                perLevel);
    RecordProperty("bytes_per_level", std::to_string(perLevel));
#ifndef QJXML_STACK_HUNGRY
    // A quarter of the host's stack at most, the rest being the host's own.
    EXPECT_LE(used[1], kHostStack / 4);
#endif
}

INSTANTIATE_TEST_SUITE_P(Walks, NestingStackTest, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

}  // namespace
