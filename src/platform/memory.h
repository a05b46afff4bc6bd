// The library's one door to the heap. Every block is obtained, resized and
// released through these functions; the raw heap behind them is the heap
// door (platform/heap_door.h), which a test build swaps for one that counts
// blocks or fails the N-th request.
//
// An operation that makes many blocks (a parse, a deep copy, the copies of a
// removal) takes them from pages of its own through a PageSource. Every
// block, whether from a page or straight from the heap, carries a small
// header that finds its page, so Release and Reallocate need no source and
// work alike on both kinds. The common paths of a request and a release are
// inline: they run once per block of a parse and of a teardown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/heap_door.h"
#include "platform/inlining.h"

namespace qjxml {

class PageChain;
class PageSource;

// What every block but text is aligned for: the pointers and ints of the
// objects and arrays the library keeps in it.
inline constexpr std::size_t kObjectAlignment = alignof(void*) > 4 ? alignof(void*) : 4;

// Each returns null when memory runs out; none throws. With a page source
// the block comes from its pages (a large one still from the heap); without
// one, from the heap.
inline void* Allocate(std::size_t size, PageSource* pages = nullptr);

// The same for a block of text (names, values, character data): it needs no
// alignment, so it packs tighter in a page. Grow and resize it as text too.
inline void* AllocateText(std::size_t size, PageSource* pages = nullptr);

// Grows a block in place when it is the last of its page and the page has
// room; otherwise moves it (into the source's pages when one is given) and
// the old block counts as released. A null block is allocated.
void* Reallocate(void* block, std::size_t size, PageSource* pages = nullptr);

void* ReallocateText(void* block, std::size_t size, PageSource* pages = nullptr);

// A page goes back to the heap when its last block is released.
inline void Release(void* block);

// The bytes a block may hold: at least the size it was last given.
inline std::size_t Capacity(const void* block);

// The layout the inline paths below share with platform/memory.cpp.
namespace block_layout {

// A block of a page starts with a 4-byte header: the offset from its page to
// the header, and the bytes the block may hold. A block straight from the
// heap has offset 0 there, since a page's own header sits at offset 0, and
// 0 bytes, so that it never counts as having room to grow in place; it
// keeps its capacity in a wider field before that, whose top bit marks a
// block of a chain (platform/page_chain.h).
struct BlockHeader {
    std::uint16_t pageOffset;
    std::uint16_t capacity;
};

struct HeapHeader {
    std::uint32_t capacity;  // and the chain's mark
    BlockHeader block;       // pageOffset and capacity 0
};

inline constexpr std::uint32_t kChainedHeapBlock = std::uint32_t{1} << 31;

// A page counts its live blocks, plus one while an operation bumps into it,
// and goes back to the heap when the count reaches zero. Its size is a
// multiple of 4; the low bit marks a page of a chain (platform/page_chain.h).
struct Page {
    std::uint32_t live;  // blocks not yet released, plus one while an operation bumps into the page
    std::uint16_t used;  // bytes from the page's start up to its first free byte
    std::uint16_t size;  // bytes of the whole page
};

inline constexpr std::size_t kTextAlignment = sizeof(BlockHeader);
static_assert(sizeof(Page) % kTextAlignment == 0, "a page's first block starts aligned for text");

inline std::size_t RoundedUp(std::size_t size, std::size_t alignment) {
    return (size + alignment - 1) & ~(alignment - 1);
}

inline BlockHeader* HeaderOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(BlockHeader));
}

inline HeapHeader* HeapHeaderOf(BlockHeader* header) {
    return reinterpret_cast<HeapHeader*>(reinterpret_cast<char*>(header) - offsetof(HeapHeader, block));
}

inline Page* PageOf(BlockHeader* header) {
    return reinterpret_cast<Page*>(reinterpret_cast<char*>(header) - header->pageOffset);
}

// The rare ends of a release, out of line so that the common one needs no
// call: a heap block, and a page whose last block went.
void FreeHeapBlock(BlockHeader* header);
void FreePage(Page* page);

// One block of the page fewer; the page goes when it was the last.
inline void DropFromPage(Page* page) {
    if (--page->live == 0) FreePage(page);
}

// A block bumped out of the page's free end; null when it does not fit.
// The end it compares is a multiple of 4, so the low bit that marks a
// chain's page changes nothing here.
QJXML_ALWAYS_INLINE void* BumpFrom(Page* page, std::size_t size, std::size_t alignment) {
    // used is a multiple of kTextAlignment, as every capacity and page
    // header is: only a wider alignment rounds the payload up.
    std::size_t payload = page->used + sizeof(BlockHeader);
    if (alignment > kTextAlignment) payload = RoundedUp(payload, alignment);
    std::size_t capacity = RoundedUp(size, kTextAlignment);
    if (payload + capacity > page->size) return nullptr;
    auto* header = reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(page) + payload) - 1;
    header->pageOffset = static_cast<std::uint16_t>(payload - sizeof(BlockHeader));
    header->capacity = static_cast<std::uint16_t>(capacity);
    page->used = static_cast<std::uint16_t>(payload + capacity);
    ++page->live;
    return header + 1;
}

}  // namespace block_layout

// The pages of one operation. It holds its current page while it bumps
// blocks out of it and lets go of it when it is destroyed, so a page lives
// exactly as long as its blocks. A parse of a page's worth of text or more
// keeps a second current page for its long texts, so that the pages of its
// objects stay dense and a walk over the elements skips no text. One source
// serves one thread.
class PageSource {
public:
    // heapBytesFirst: blocks come from the heap until the operation has taken
    // that many bytes, so an operation that turns out small holds no page.
    explicit PageSource(std::size_t heapBytesFirst = 0);
    // For a parse of a text from index start up to end: its first page is
    // sized from those bytes, so a parse of a small fragment holds about
    // what its blocks take, and a page taken near the end is sized from what
    // is left to read (Reached), so the last page holds about what it is
    // given. With a chain, every page and heap block goes on its lists, and
    // the first page is the chain's own (NewPageChain).
    static PageSource ForText(int start, int end, PageChain* chain = nullptr);
    // Whether ForText of that many bytes starts with a whole first page.
    static bool FillsFirstPage(std::size_t textBytes);
    // For a copy of a document: whole pages from the first, the chain's own
    // (NewPageChain), on the chain's lists (none for null).
    static PageSource ForChain(PageChain* chain);
    ~PageSource();
    PageSource(const PageSource&) = delete;
    PageChain* Chain() const { return chain_; }
    // The parse of ForText has read up to that index: one store, at each
    // start tag.
    void Reached(int position) { reached_ = position; }
    PageSource& operator=(const PageSource&) = delete;

    // Whether a text block of that size goes to the pages of long texts
    // (kLongTextBytes and more, for a source that keeps them), and so not
    // into the block of its element (model/fused_element.h).
    bool TakesAsLongText(std::size_t size) const { return size >= longTextsFrom_; }

    // Grows the block to hold size bytes where it stands, when it has the
    // room or is the last of the current page and the page has it; false
    // otherwise, and the block is as it was. No request: the bytes become
    // part of the block and go with it. A parse puts an element's first text
    // there.
    QJXML_ALWAYS_INLINE bool GrowInPlace(void* block, std::size_t size) {
        using namespace block_layout;
        BlockHeader* header = HeaderOf(block);
        std::size_t room = header->capacity;  // 0 for a heap block
        if (size <= room) return true;
        Page* page = objects_.page;
        if (!page) return false;
        // Unsigned: a block of another page or of the heap lands far from used.
        std::size_t at = reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(page);
        std::size_t used = page->used;
        if (at + room != used) return false;
        std::size_t grown = at + RoundedUp(size, kTextAlignment);
        if (grown > page->size) return false;
        header->capacity = static_cast<std::uint16_t>(grown - at);
        page->used = static_cast<std::uint16_t>(grown);
        return true;
    }

private:
    friend class BlockRequests;  // every request passes the heap door's hooks first

    // The common request: a small block that fits the current page, bumped
    // out of it in a few instructions at the caller. Null when it does not
    // fit; Serve then has the rest. It fetches nothing ahead of the bump:
    // with a prefetch 512 bytes on, a 16 MB records parse (64-bit) took 33.6
    // against 30.6 ms, fastest of 25 each.
    QJXML_ALWAYS_INLINE void* Bump(std::size_t size, std::size_t alignment) {
        if (size >= objects_.blocksUnder) return nullptr;
        return block_layout::BumpFrom(objects_.page, size, alignment);
    }

    // The same for a block of text; a long text is never bumped here: it
    // goes to the pages of long texts.
    QJXML_ALWAYS_INLINE void* BumpText(std::size_t size) {
        if (size >= textBlocksUnder_) return nullptr;
        return block_layout::BumpFrom(objects_.page, size, block_layout::kTextAlignment);
    }

    // A current page and the sizes of the pages after it.
    struct Lane {
        block_layout::Page* page = nullptr;
        // Blocks smaller than this come from the current page; 0 while
        // there is none.
        std::size_t blocksUnder = 0;
        std::size_t nextPageSize;
        std::size_t taken = 0;         // bytes of the lane's pages taken so far
        std::size_t lastCutShort = 0;  // the last page sized for the rest of the text
    };

    // A new block from a new page of the source, or from the heap when the
    // source is null or the block large; null when memory runs out.
    static void* Serve(PageSource* pages, std::size_t size, std::size_t alignment);
    // The same for a block of text: a long one from the pages of long texts.
    static void* ServeText(PageSource* pages, std::size_t size);
    void* ServeLongText(std::size_t size);
    // Whether growing the text block to that size moves it to the pages of
    // long texts: it becomes long, and does not lie on their current page.
    bool MovesToLongTexts(const block_layout::BlockHeader* header, std::size_t size) const;
    void* TakeFromNewPage(Lane& lane, std::size_t capacity, std::size_t alignment);
    std::size_t LargestPageBlock(const Lane& lane) const;
    // The size of the lane's next page, for what is left of the text to read.
    std::size_t NextPageSize(const Lane& lane) const;
    // The bytes of blocks the lane's pages took so far.
    static std::size_t MadeOn(const Lane& lane);
    // Makes the new page the lane's current one, and sizes the next from it.
    void Hold(Lane& lane, block_layout::Page* page);
    // True when a block of that size is to come from the heap: it is large,
    // or the heap bytes the source grants first are not yet spent (it spends
    // them).
    bool ChargeToHeap(std::size_t size);

    // leastChainedPage: the least size of a chain's pages of objects after its
    // own.
    // longTextsFrom: the least size of a long text; SIZE_MAX for none.
    PageSource(std::size_t heapBytesFirst, std::size_t firstPageSize, PageChain* chain, std::size_t leastChainedPage,
               int textStart = 0, int textEnd = 0, std::size_t longTextsFrom = SIZE_MAX);

    Lane objects_;
    // Text blocks smaller than this are bumped from the objects' page.
    std::size_t textBlocksUnder_ = 0;
    std::size_t longTextsFrom_;
    Lane texts_;
    std::size_t heapBytesFirst_;
    std::size_t leastChainedPage_;
    PageChain* chain_;
    // The text of ForText, and how far its parse has read it; none for
    // other sources.
    int textStart_;
    int textEnd_;
    int reached_;
};

class BlockRequests {
public:
    QJXML_ALWAYS_INLINE static void* NewBlock(std::size_t size, PageSource* pages, std::size_t alignment) {
        if (!heap::AdmitBlock(true)) return nullptr;
        if (pages) {
            if (void* block = pages->Bump(size, alignment)) return block;
        }
        return ServeAdmitted(size, pages, alignment);
    }
    QJXML_ALWAYS_INLINE static void* NewTextBlock(std::size_t size, PageSource* pages) {
        if (!heap::AdmitBlock(true)) return nullptr;
        if (pages) {
            if (void* block = pages->BumpText(size)) return block;
        }
        return ServeAdmittedText(size, pages);
    }
    // text: the block holds text, and grows and moves as text.
    static void* ResizedBlock(void* block, std::size_t size, PageSource* pages, bool text);

private:
    static void* ServeAdmitted(std::size_t size, PageSource* pages, std::size_t alignment);
    static void* ServeAdmittedText(std::size_t size, PageSource* pages);
    static void* MovedBlock(void* block, std::size_t size, PageSource* pages, bool text);
};

inline void* Allocate(std::size_t size, PageSource* pages) {
    return BlockRequests::NewBlock(size, pages, kObjectAlignment);
}

inline void* AllocateText(std::size_t size, PageSource* pages) { return BlockRequests::NewTextBlock(size, pages); }

inline void Release(void* block) {
    using namespace block_layout;
    if (!block) return;
    heap::BlockReleased();
    BlockHeader* header = HeaderOf(block);
    if (header->pageOffset == 0) return FreeHeapBlock(header);
    DropFromPage(PageOf(header));
}

inline std::size_t Capacity(const void* block) {
    using namespace block_layout;
    if (!block) return 0;
    BlockHeader* header = HeaderOf(block);
    return header->pageOffset == 0 ? HeapHeaderOf(header)->capacity & ~kChainedHeapBlock : header->capacity;
}

// The least size of a long text block, which a parse of a page's worth of
// text or more puts on pages of its own (PageSource::ForText).
inline constexpr std::size_t kLongTextBytes = 256;

// What a copy or a removal takes from the heap before it takes pages: many
// copy a single element or two, and those then hold no page at all.
inline constexpr std::size_t kSmallOperationBytes = 512;

// Constructs a T in a block of the source's pages (the heap for null); null
// when memory runs out.
template <class T>
T* New(PageSource* pages = nullptr) {
    static_assert(alignof(T) <= kObjectAlignment, "blocks are aligned for it");
    void* block = Allocate(sizeof(T), pages);
    return block ? new (block) T() : nullptr;
}

}  // namespace qjxml
