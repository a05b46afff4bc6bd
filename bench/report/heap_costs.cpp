// What the C runtime's heap and string functions cost the library, apart
// from the library: for each block size, 64 MB of blocks taken, written a
// byte a page, and freed in the order taken, the way a parsed tree's pages
// come and go; once with all of them freed, so that the next round gets
// memory the heap may have handed back to the system, and once with every
// 16th block kept, so that no freed run exceeds 1 MB. Then the scans the
// parse calls. Built for the DLL's runtime (bench-mingw, run under wine or on
// Windows) and for Linux. Usage: heap_costs. Output: TSV.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kTotal = 64u << 20;
constexpr std::size_t kSystemPage = 4096;
constexpr int kRounds = 5;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Costs {
    double take = 1e9, write = 1e9, free = 1e9;  // fastest of the rounds after the first, s
};

Costs TimeBlocks(std::size_t size, std::size_t keepEvery) {
    std::vector<char*> blocks(kTotal / size, nullptr);
    Costs best;
    for (int round = 0; round <= kRounds; ++round) {
        double t0 = Now();
        for (char*& block : blocks)
            if (!block) block = static_cast<char*>(std::malloc(size));
        double t1 = Now();
        for (char* block : blocks)
            for (std::size_t at = 0; at < size; at += kSystemPage) block[at] = 1;
        double t2 = Now();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (keepEvery == 0 || i % keepEvery != 0) {
                std::free(blocks[i]);
                blocks[i] = nullptr;
            }
        double t3 = Now();
        if (round == 0) continue;  // the first round finds the heap as the program left it
        best.take = std::min(best.take, t1 - t0);
        best.write = std::min(best.write, t2 - t1);
        best.free = std::min(best.free, t3 - t2);
    }
    for (char* block : blocks) std::free(block);
    return best;
}

void BlockSection() {
    std::printf("block bytes\tfreed runs\ttake us/call\tfirst write us/page\tfree us/call\tfree ms/MB\n");
    const std::size_t sizes[] = {2048, 16384, 65536 - 24, 262144, 1u << 20};
    for (std::size_t size : sizes)
        for (std::size_t keepEvery : {std::size_t{0}, std::size_t{16}}) {
            Costs c = TimeBlocks(size, keepEvery);
            double calls = static_cast<double>(kTotal / size);
            double pages = calls * static_cast<double>((size + kSystemPage - 1) / kSystemPage);
            std::printf("%zu\t%s\t%.2f\t%.3f\t%.2f\t%.3f\n", size, keepEvery ? "<= 1 MB" : "all", c.take / calls * 1e6,
                        c.write / pages * 1e6, c.free / calls * 1e6, c.free * 1e3 / (kTotal >> 20));
        }
}

void ScanSection() {
    const std::size_t bytes = 16u << 20;
    std::vector<char> from(bytes + 1, 'x'), to(bytes);
    from[bytes] = '\0';
    double best[3] = {1e9, 1e9, 1e9};
    std::size_t seen = 0;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = Now();
        seen += static_cast<std::size_t>(static_cast<const char*>(std::memchr(from.data(), '\0', bytes + 1)) - from.data());
        double t1 = Now();
        seen += std::strlen(from.data());
        double t2 = Now();
        std::memcpy(to.data(), from.data(), bytes);
        double t3 = Now();
        best[0] = std::min(best[0], t1 - t0);
        best[1] = std::min(best[1], t2 - t1);
        best[2] = std::min(best[2], t3 - t2);
    }
    std::printf("\nscan of 16 MB\tms\n");
    const char* names[] = {"memchr", "strlen", "memcpy"};
    for (int i = 0; i < 3; ++i) std::printf("%s\t%.2f\n", names[i], best[i] * 1e3);
    if (seen + to[bytes / 2] == 0) std::printf("\n");  // keeps the scans from being optimised away
}

}  // namespace

int main() {
    BlockSection();
    ScanSection();
    return 0;
}
