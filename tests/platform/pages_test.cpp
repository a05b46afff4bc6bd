#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/memory.h"
#include "platform/page_chain.h"
#include "support/test_memory.h"

namespace {

using qjxml::Allocate;
using qjxml::Capacity;
using qjxml::PageSource;
using qjxml::Reallocate;
using qjxml::Release;
using qjxml::test::HeapBlocks;
using qjxml::test::LiveBlocks;

qjxml::block_layout::Page* PageOf(const void* block) {
    return qjxml::block_layout::PageOf(qjxml::block_layout::HeaderOf(block));
}

std::size_t PageSizeOf(const void* block) { return PageOf(block)->size & ~std::size_t{1}; }

class PagesTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(LiveBlocks(), liveBefore);
        EXPECT_EQ(HeapBlocks(), heapBefore);
    }
    long liveBefore = LiveBlocks();
    long heapBefore = HeapBlocks();
};

// Many small blocks share a few pages, and the pages go back to the heap
// once their blocks are released and the operation has ended, in any order.
TEST_F(PagesTest, PagesGoBackWhenTheirLastBlockIsReleased) {
    std::vector<void*> blocks;
    {
        PageSource pages;
        for (int i = 0; i < 2000; ++i) blocks.push_back(Allocate(40, &pages));
        EXPECT_EQ(LiveBlocks() - liveBefore, 2000);
        EXPECT_LT(HeapBlocks() - heapBefore, 20);
        for (std::size_t i = 0; i < blocks.size(); i += 2) Release(blocks[i]);
    }
    long held = HeapBlocks() - heapBefore;
    EXPECT_GT(held, 0);  // every page still has a live block
    for (std::size_t i = 1; i < blocks.size(); i += 2) Release(blocks[i]);
    EXPECT_EQ(HeapBlocks(), heapBefore);
}

TEST_F(PagesTest, AnOperationsHoldKeepsItsCurrentPageUntilItEnds) {
    PageSource pages;
    Release(Allocate(40, &pages));
    EXPECT_EQ(HeapBlocks() - heapBefore, 1);
    void* next = Allocate(40, &pages);
    EXPECT_EQ(HeapBlocks() - heapBefore, 1);  // the same page served it
    Release(next);
}

TEST_F(PagesTest, TheLastBlockOfAPageGrowsWhereItStands) {
    PageSource pages;
    char* first = static_cast<char*>(Allocate(16, &pages));
    char* last = static_cast<char*>(Allocate(16, &pages));
    std::memcpy(first, "first", 6);
    std::memcpy(last, "last", 5);
    EXPECT_EQ(Reallocate(last, 200, &pages), last);
    EXPECT_GE(Capacity(last), 200u);
    char* moved = static_cast<char*>(Reallocate(first, 200, &pages));
    EXPECT_NE(moved, first);  // not the last: it moves, its bytes with it
    EXPECT_STREQ(moved, "first");
    EXPECT_STREQ(last, "last");
    char* shrunk = static_cast<char*>(Reallocate(moved, 8, &pages));
    EXPECT_EQ(shrunk, moved);
    Release(shrunk);
    Release(last);
}

// A block grows in place only within its own room or as the last block of
// the source's current page; a heap block never does, whatever its header
// keeps where a page block keeps its room.
TEST_F(PagesTest, OnlyThePagesLastBlockGrowsInPlace) {
    PageSource pages;
    void* earlier = Allocate(16, &pages);
    void* last = Allocate(16, &pages);
    void* fromHeap = Allocate(4 * 1024, &pages);
    void* chainedHeap = nullptr;
    qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
    ASSERT_NE(chain, nullptr);
    {
        PageSource chained = PageSource::ForChain(chain);
        chainedHeap = Allocate(4 * 1024, &chained);
        ASSERT_NE(chainedHeap, nullptr);
    }
    struct Case {
        const char* what;
        void* block;
        std::size_t size;
        bool grows;
    };
    const Case cases[] = {
        {"within its room", earlier, 16, true},   {"past its room, not last", earlier, 20, false},
        {"the last, past its room", last, 200, true}, {"the last, past the page", last, 64 * 1024, false},
        {"a heap block", fromHeap, 1, false},      {"a chain's heap block", chainedHeap, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pages.GrowInPlace(c.block, c.size), c.grows) << c.what;
    EXPECT_GE(Capacity(last), 200u);
    for (void* block : {earlier, last, fromHeap, chainedHeap}) Release(block);
    qjxml::ReleaseWhole(chain);
}

TEST_F(PagesTest, LargeBlocksAndBlocksWithoutASourceComeFromTheHeap) {
    PageSource pages;
    void* large = Allocate(64 * 1024, &pages);
    EXPECT_EQ(HeapBlocks() - heapBefore, 1);
    void* loose = Allocate(40);
    EXPECT_EQ(HeapBlocks() - heapBefore, 2);
    EXPECT_GE(Capacity(large), 64u * 1024);
    Release(large);
    Release(loose);
}

TEST_F(PagesTest, APageBlockGrowingWithoutASourceMovesToTheHeap) {
    void* kept;
    char* block;
    {
        PageSource pages;
        block = static_cast<char*>(Allocate(16, &pages));
        kept = Allocate(16, &pages);
    }
    std::memcpy(block, "bytes", 6);
    char* grown = static_cast<char*>(Reallocate(block, 100));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "bytes");
    Release(kept);  // the page's last block: the page goes
    Release(grown);
}

TEST_F(PagesTest, AFailedRequestChangesNothing) {
    PageSource pages;
    void* block = Allocate(16, &pages);
    {
        qjxml::test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(Allocate(16, &pages), nullptr);
    }
    {
        qjxml::test::ScopedAllocationFailure fail(1);
        EXPECT_EQ(Reallocate(block, 4000, &pages), nullptr);
    }
    EXPECT_EQ(LiveBlocks() - liveBefore, 1);
    Release(block);
}

// An operation that makes a block or two holds no page at all; past its
// first bytes it takes pages like any other.
TEST_F(PagesTest, ASmallOperationTakesItsFirstBytesFromTheHeap) {
    PageSource pages(qjxml::kSmallOperationBytes);
    void* first = Allocate(100, &pages);
    EXPECT_EQ(HeapBlocks() - heapBefore, 1);
    for (std::size_t taken = 100; taken <= qjxml::kSmallOperationBytes; taken += 100) Release(Allocate(100, &pages));
    void* later = Allocate(100, &pages);
    void* alongside = Allocate(100, &pages);
    EXPECT_EQ(HeapBlocks() - heapBefore, 2);  // the first block, and one page for the two later ones
    Release(first);
    Release(later);
    Release(alongside);
}

// A parse of a small fragment holds one page that its few blocks fill; a
// block larger than that whole page still comes from a page of its own size
// (under ASan every byte of it must be the block's).
TEST_F(PagesTest, ASourceForASmallTextSizesItsFirstPageFromTheText) {
    std::vector<void*> blocks;
    {
        PageSource pages = PageSource::ForText(0, 14);  // <e a='1'>x</e>
        blocks.push_back(Allocate(5 * sizeof(void*), &pages));  // the tag
        blocks.push_back(Allocate(6 * sizeof(void*), &pages));  // its attribute
        for (int text = 0; text < 4; ++text) blocks.push_back(qjxml::AllocateText(2, &pages));
        EXPECT_EQ(HeapBlocks() - heapBefore, 1);
        void* larger = Allocate(200, &pages);
        ASSERT_NE(larger, nullptr);
        std::memset(larger, 'x', 200);
        EXPECT_EQ(HeapBlocks() - heapBefore, 2);
        blocks.push_back(larger);
    }
    for (void* block : blocks) Release(block);
}

// A chain lies in its own first page, which its source then bumps into:
// the chain costs no heap block of its own, and its teardown reads its
// lists before that page goes (ASan sees it otherwise).
TEST_F(PagesTest, AChainLiesInTheFirstPageOfItsSource) {
    qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(HeapBlocks() - heapBefore, 1);
    {
        PageSource pages = PageSource::ForChain(chain);
        void* block = Allocate(40, &pages);
        EXPECT_EQ(qjxml::ChainOf(block), chain);
        EXPECT_EQ(HeapBlocks() - heapBefore, 1);
        ASSERT_NE(Allocate(3 * 1024, &pages), nullptr);  // a heap block on the chain
    }
    qjxml::ReleaseWhole(chain);
}

// A document's pages after its chain's own are at least as large as its
// text (its blocks take more than that), within what a page's offsets reach.
TEST_F(PagesTest, ADocumentsPagesAreAtLeastAsLargeAsItsText) {
    for (std::size_t textBytes : {std::size_t{10000}, std::size_t{40000}, std::size_t{1} << 20}) {
        qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
        ASSERT_NE(chain, nullptr);
        {
            PageSource pages = PageSource::ForText(0, static_cast<int>(textBytes), chain);
            while (chain->pages.first == chain->pages.last) ASSERT_NE(Allocate(100, &pages), nullptr);
        }
        std::size_t second = chain->pages.last->page.size & ~std::size_t{1};
        EXPECT_GE(second, textBytes < 60000 ? textBytes : 60000) << textBytes;
        EXPECT_LE(second, std::size_t{UINT16_MAX}) << textBytes;
        qjxml::ReleaseWhole(chain);
    }
}

// A page taken near the end of a parse's text is sized from what is left
// of it, at the rate of blocks per byte read so far: the last page is not
// much larger than what it is given, with no more pages for it. A block
// larger than that still comes from a page, as any up to the largest a
// page serves.
TEST_F(PagesTest, ThePagesNearTheEndOfATextAreSizedForWhatIsLeft) {
    struct Case {
        int textBytes;
        int blocksPer100Bytes;  // of 100 bytes each
    };
    for (Case c : {Case{10 * 1024, 4}, Case{10 * 1024, 7}, Case{200 * 1024, 2}, Case{1 << 20, 3}}) {
        qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
        ASSERT_NE(chain, nullptr);
        std::size_t made = 0;
        {
            PageSource pages = PageSource::ForText(0, c.textBytes, chain);
            for (int at = 0; at < c.textBytes; at += 100) {
                pages.Reached(at);
                for (int i = 0; i < c.blocksPer100Bytes; ++i) ASSERT_NE(Allocate(100, &pages), nullptr);
                made += static_cast<std::size_t>(c.blocksPer100Bytes) * 104;
            }
        }
        const auto& last = chain->pages.last->page;
        std::size_t unused = (last.size & ~std::size_t{1}) - last.used;
        EXPECT_LE(unused, made / 40 + 1024) << c.textBytes << " " << c.blocksPer100Bytes;
        qjxml::ReleaseWhole(chain);
        std::vector<void*> blocks;
        {
            PageSource pages = PageSource::ForText(0, c.textBytes);
            for (int at = 0; at < c.textBytes; at += 100) {
                pages.Reached(at);
                blocks.push_back(Allocate(100, &pages));
            }
            long before = HeapBlocks();
            for (int i = 0; i < 40; ++i) {
                blocks.push_back(Allocate(1000, &pages));
                ASSERT_NE(blocks.back(), nullptr) << c.textBytes << " " << i;
            }
            EXPECT_LE(HeapBlocks() - before, 6) << c.textBytes;
        }
        for (void* block : blocks) Release(block);
    }
}

// A chain's pages grow past the plain sources' largest as the chain takes
// more, within what a page's 16-bit offsets reach, while the blocks a page
// serves stay as small as a plain page's: a larger one still comes from
// the heap, on the chain.
TEST_F(PagesTest, AChainsPagesGrowWithWhatItHasTaken) {
    qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
    ASSERT_NE(chain, nullptr);
    {
        PageSource pages = PageSource::ForChain(chain);
        for (int i = 0; i < 20000; ++i) ASSERT_NE(Allocate(100, &pages), nullptr);
        EXPECT_EQ(chain->heapBlocks.first, nullptr);
        ASSERT_NE(Allocate(3 * 1024, &pages), nullptr);
        EXPECT_NE(chain->heapBlocks.first, nullptr);
    }
    std::size_t largest = 0;
    for (auto* page = chain->pages.first; page; page = page->next) {
        std::size_t size = page->page.size & ~std::size_t{1};
        largest = size > largest ? size : largest;
    }
    EXPECT_GT(largest, 16u * 1024);
    EXPECT_LE(largest, std::size_t{UINT16_MAX});
    qjxml::ReleaseWhole(chain);
}

// A parse of a page's worth of text keeps its long texts on pages of their
// own: the objects made around one stay side by side on theirs. A source
// for a small text, or of another operation, keeps them on its one page.
TEST_F(PagesTest, LongTextsOfALargeParseLieOnPagesOfTheirOwn) {
    const std::size_t objectStep =
        qjxml::block_layout::RoundedUp(40 + sizeof(qjxml::block_layout::BlockHeader), qjxml::kObjectAlignment);
    struct Case {
        std::size_t size;
        bool apart;
    };
    const std::size_t least = qjxml::kLongTextBytes;
    for (Case c : {Case{least - 1, false}, Case{least, true}, Case{least + 1, true}, Case{2048, true}}) {
        std::vector<void*> blocks;
        {
            PageSource pages = PageSource::ForText(0, 100000);
            EXPECT_EQ(pages.TakesAsLongText(c.size), c.apart) << c.size;
            blocks.push_back(Allocate(40, &pages));
            blocks.push_back(qjxml::AllocateText(c.size, &pages));
            blocks.push_back(Allocate(40, &pages));
            ASSERT_NE(blocks[1], nullptr);
            std::memset(blocks[1], 'x', c.size);
            EXPECT_EQ(PageOf(blocks[1]) != PageOf(blocks[0]), c.apart) << c.size;
            EXPECT_EQ(PageOf(blocks[2]), PageOf(blocks[0])) << c.size;
            bool adjacent = static_cast<char*>(blocks[2]) - static_cast<char*>(blocks[0]) ==
                            static_cast<std::ptrdiff_t>(objectStep);
            EXPECT_EQ(adjacent, c.apart) << c.size;
        }
        for (void* block : blocks) Release(block);
    }
    PageSource small = PageSource::ForText(0, 14);
    PageSource plain;
    EXPECT_FALSE(small.TakesAsLongText(4000));
    EXPECT_FALSE(plain.TakesAsLongText(4000));
}

// A text that grows long moves to the current page of long texts, and
// there grows in place while it is the last block; one that is not the last
// any more moves on within those pages, and a shrink stays where it is.
TEST_F(PagesTest, ATextGrowingLongMovesToThePagesOfLongTexts) {
    const std::size_t least = qjxml::kLongTextBytes;
    std::vector<void*> blocks;
    {
        PageSource pages = PageSource::ForText(0, 100000);
        void* object = Allocate(40, &pages);
        blocks.push_back(object);
        char* text = static_cast<char*>(qjxml::AllocateText(100, &pages));
        std::memcpy(text, "bytes", 6);
        EXPECT_EQ(qjxml::ReallocateText(text, least - 4, &pages), text);  // still short: in place
        char* moved = static_cast<char*>(qjxml::ReallocateText(text, least, &pages));
        ASSERT_NE(moved, nullptr);
        EXPECT_NE(PageOf(moved), PageOf(object));
        EXPECT_STREQ(moved, "bytes");
        EXPECT_EQ(qjxml::ReallocateText(moved, 1000, &pages), moved);
        void* other = qjxml::AllocateText(least, &pages);
        blocks.push_back(other);
        EXPECT_EQ(PageOf(other), PageOf(moved));
        char* again = static_cast<char*>(qjxml::ReallocateText(moved, 1500, &pages));
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, moved);
        EXPECT_EQ(PageOf(again), PageOf(other));
        EXPECT_STREQ(again, "bytes");
        EXPECT_EQ(qjxml::ReallocateText(again, 10), again);
        blocks.push_back(again);
        // An object of that size is no text: it stays with the objects.
        void* large = Allocate(least, &pages);
        blocks.push_back(large);
        EXPECT_EQ(PageOf(large), PageOf(object));
    }
    for (void* block : blocks) Release(block);
}

// A page of long texts is a page like any other: it goes back to the heap
// with its last block, once the source has let go of it.
TEST_F(PagesTest, APageOfLongTextsGoesWithItsLastBlock) {
    void* object;
    void* first;
    void* second;
    {
        PageSource pages = PageSource::ForText(0, 100000);
        object = Allocate(40, &pages);
        first = qjxml::AllocateText(300, &pages);
        second = qjxml::AllocateText(300, &pages);
        EXPECT_EQ(HeapBlocks() - heapBefore, 2);
    }
    Release(first);
    EXPECT_EQ(HeapBlocks() - heapBefore, 2);
    Release(object);
    EXPECT_EQ(HeapBlocks() - heapBefore, 1);
    Release(second);
}

// With a chain, the pages of long texts are on its lists, and a long text
// larger than such a page serves is a heap block on them.
TEST_F(PagesTest, AChainKeepsThePagesOfLongTextsOnItsLists) {
    qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
    ASSERT_NE(chain, nullptr);
    {
        PageSource pages = PageSource::ForText(0, 100000, chain);
        void* text = qjxml::AllocateText(300, &pages);
        EXPECT_EQ(qjxml::ChainOf(text), chain);
        EXPECT_NE(PageOf(text), &chain->pages.first->page);
        EXPECT_EQ(PageOf(text), &chain->pages.last->page);
        void* large = qjxml::AllocateText(4000, &pages);
        EXPECT_EQ(qjxml::ChainOf(large), chain);
        EXPECT_NE(chain->heapBlocks.first, nullptr);
    }
    EXPECT_EQ(HeapBlocks() - heapBefore, 3);
    qjxml::ReleaseWhole(chain);
}

// The first page of long texts near the end of a parse's text is sized
// for the text it is taken for, not as a whole page.
TEST_F(PagesTest, AFirstPageOfLongTextsNearTheEndIsSizedForItsText) {
    void* text;
    {
        PageSource pages = PageSource::ForText(0, 4000);
        pages.Reached(100);
        text = qjxml::AllocateText(300, &pages);
        ASSERT_NE(text, nullptr);
    }
    EXPECT_LE(PageSizeOf(text), 1024u);
    Release(text);
}

// The pages of long texts are sized for the rest of the text at the rate
// of long texts so far, wherever the parse is: a document with a few of them
// among many objects holds about what they take on those pages.
TEST_F(PagesTest, ThePagesOfLongTextsAreSizedForTheirOwnRate) {
    qjxml::PageChain* chain = qjxml::NewPageChain(nullptr);
    ASSERT_NE(chain, nullptr);
    std::set<const qjxml::block_layout::Page*> textPages;
    std::size_t texts = 0;
    {
        constexpr int kTextBytes = 200 * 1000;
        PageSource pages = PageSource::ForText(0, kTextBytes, chain);
        for (int at = 0; at < kTextBytes; at += 1000) {
            pages.Reached(at);
            for (int i = 0; i < 6; ++i) ASSERT_NE(Allocate(100, &pages), nullptr);
            // A few of 400 bytes, then a large one and a last small one.
            std::size_t size = at % 20000 == 5000 && at < 150000 ? 400 : at == 150000 ? 2000 : at == 190000 ? 300 : 0;
            if (size) {
                void* text = qjxml::AllocateText(size, &pages);
                ASSERT_NE(text, nullptr);
                textPages.insert(PageOf(text));
                texts += size;
            }
        }
    }
    std::size_t held = 0;
    for (const qjxml::block_layout::Page* page : textPages) held += page->size & ~std::size_t{1};
    EXPECT_LE(held, texts * 3 / 2) << texts;
    qjxml::ReleaseWhole(chain);
}

}  // namespace
