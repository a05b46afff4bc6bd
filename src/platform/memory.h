// The library's one door to the heap. Every block is obtained, resized and
// released through these functions; the raw heap behind them is the heap
// door (platform/heap_door.h), which a test build swaps for one that counts
// blocks or fails the N-th request.
//
// An operation that makes many blocks (a parse, a deep copy, the copies of a
// removal) takes them from pages of its own through a PageSource. Every
// block, whether from a page or straight from the heap, carries a small
// header that finds its page, so Release and Reallocate need no source and
// work alike on both kinds.
#pragma once

#include <cstddef>
#include <new>

namespace qjxml {

class PageSource;

// Each returns null when memory runs out; none throws. With a page source
// the block comes from its pages (a large one still from the heap); without
// one, from the heap.
void* Allocate(std::size_t size, PageSource* pages = nullptr);

// The same for a block of text (names, values, character data): it needs no
// alignment, so it packs tighter in a page. Grow and resize it as text too.
void* AllocateText(std::size_t size, PageSource* pages = nullptr);

// Grows a block in place when it is the last of its page and the page has
// room; otherwise moves it (into the source's pages when one is given) and
// the old block counts as released. A null block is allocated.
void* Reallocate(void* block, std::size_t size, PageSource* pages = nullptr);

void* ReallocateText(void* block, std::size_t size, PageSource* pages = nullptr);

// A page goes back to the heap when its last block is released.
void Release(void* block);

// The bytes a block may hold: at least the size it was last given.
std::size_t Capacity(const void* block);

struct Page;

// What every block but text is aligned for: the pointers and ints of the
// objects and arrays the library keeps in it.
inline constexpr std::size_t kObjectAlignment = alignof(void*) > 4 ? alignof(void*) : 4;

// The pages of one operation. It holds its current page while it bumps
// blocks out of it and lets go of it when it is destroyed, so a page lives
// exactly as long as its blocks. One source serves one thread.
class PageSource {
public:
    // heapBytesFirst: blocks come from the heap until the operation has taken
    // that many bytes, so an operation that turns out small holds no page.
    explicit PageSource(std::size_t heapBytesFirst = 0);
    // For a parse of that many bytes of text: its first page is sized from
    // them, so a parse of a small fragment holds about what its blocks take.
    static PageSource ForText(std::size_t textBytes);
    ~PageSource();
    PageSource(const PageSource&) = delete;
    PageSource& operator=(const PageSource&) = delete;

private:
    friend class BlockRequests;  // memory.cpp: every request passes the heap door's hooks first

    // A new block from the source's pages, or from the heap when the source
    // is null or the block large.
    static void* Serve(PageSource* pages, std::size_t size, std::size_t alignment);
    void* Take(std::size_t size, std::size_t alignment);
    void* TakeFromNewPage(std::size_t capacity, std::size_t alignment);
    void* Bump(std::size_t capacity, std::size_t alignment);
    // True when a block of that size is to come from the heap: it is large,
    // or the heap bytes the source grants first are not yet spent (it spends
    // them).
    bool ChargeToHeap(std::size_t size);

    PageSource(std::size_t heapBytesFirst, std::size_t firstPageSize);

    Page* page_ = nullptr;
    std::size_t nextPageSize_;
    std::size_t heapBytesFirst_;
};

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
