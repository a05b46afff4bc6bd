#include <cstdint>
#include <cstring>

#include "platform/heap_door.h"
#include "platform/memory.h"

// Every block starts with a header: the offset from its page to the header
// (0 for a block straight from the heap, since a page's own header sits at
// offset 0) and the bytes the block may hold. A page counts its live blocks,
// plus one while an operation bumps into it, and goes back to the heap when
// the count reaches zero. Destroying a tree is then a count decrement per
// block and one heap call per page.

namespace qjxml {

namespace {

// The largest page. 16 KiB: parse + free of a 16 MB records document took
// medians of 231/266, 188/183, 210/260 and 261/256 ms in two runs with 8,
// 16, 32 and 64 KiB pages, and a 10 KB document held 7.0, 7.8, 9.4 and 12.6
// heap bytes per input byte: larger pages cost memory on small documents
// and gained nothing on large ones.
constexpr std::size_t kPageSize = 16 * 1024;

// A source's first page; each later one is twice as large, up to kPageSize,
// so an operation that makes a few blocks holds a page not much larger than
// them.
constexpr std::size_t kFirstPageSize = 2 * 1024;

constexpr std::size_t kAlignment = 8;

struct BlockHeader {
    std::uint32_t pageOffset;
    std::uint32_t capacity;
};
static_assert(sizeof(BlockHeader) == kAlignment, "blocks stay 8-byte aligned");

std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }

BlockHeader* HeaderOf(const void* block) {
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(BlockHeader));
}

void* PayloadOf(BlockHeader* header) { return header + 1; }

}  // namespace

struct Page {
    std::uint32_t live;  // blocks not yet released, plus one while an operation bumps into the page
    std::uint32_t used;  // bytes from the page's start up to its first free byte
    std::uint32_t size;  // bytes of the whole page
    std::uint32_t unused;
};
static_assert(sizeof(Page) % kAlignment == 0, "a page's first block stays aligned");

namespace {

Page* PageOf(BlockHeader* header) {
    return reinterpret_cast<Page*>(reinterpret_cast<char*>(header) - header->pageOffset);
}

void DropFromPage(Page* page) {
    if (--page->live == 0) heap::Free(page);
}

bool IsLastOfPage(const Page* page, const BlockHeader* header) {
    return header->pageOffset + sizeof(BlockHeader) + header->capacity == page->used;
}

void* HeapBlock(std::size_t size) {
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto* header = static_cast<BlockHeader*>(heap::Obtain(sizeof(BlockHeader) + size));
    if (!header) return nullptr;
    header->pageOffset = 0;
    header->capacity = size > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(size);
    return PayloadOf(header);
}

void* ResizeHeapBlock(BlockHeader* header, std::size_t size) {
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto* resized = static_cast<BlockHeader*>(heap::Resize(header, sizeof(BlockHeader) + size));
    if (!resized) return nullptr;
    resized->capacity = size > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(size);
    return PayloadOf(resized);
}

// Resizes a page block where it stands: always for a shrink, for a growth
// only when it is the last block of its page and the page has room.
bool ResizeInPage(BlockHeader* header, std::size_t size) {
    Page* page = PageOf(header);
    if (!IsLastOfPage(page, header)) return size <= header->capacity;
    if (size > page->size - header->pageOffset - sizeof(BlockHeader)) return false;
    std::size_t wanted = Rounded(size);
    page->used = static_cast<std::uint32_t>(header->pageOffset + sizeof(BlockHeader) + wanted);
    header->capacity = static_cast<std::uint32_t>(wanted);
    return true;
}

}  // namespace

PageSource::PageSource(std::size_t heapBytesFirst) : nextPageSize_(kFirstPageSize), heapBytesFirst_(heapBytesFirst) {}

PageSource::~PageSource() {
    if (page_) DropFromPage(page_);
}

// Blocks larger than an eighth of a page come from the heap, so the room a
// page cannot use at its end stays under an eighth.
bool PageSource::TakesFromHeap(std::size_t size) {
    if (size > nextPageSize_ / 8) return true;
    if (heapBytesFirst_ == 0) return false;
    heapBytesFirst_ = size < heapBytesFirst_ ? heapBytesFirst_ - size : 0;
    return true;
}

void* PageSource::Take(std::size_t size) {
    std::size_t need = sizeof(BlockHeader) + Rounded(size);
    if (!page_ || page_->size - page_->used < need) {
        auto* fresh = static_cast<Page*>(heap::Obtain(nextPageSize_));
        if (!fresh) return nullptr;
        fresh->live = 1;
        fresh->used = sizeof(Page);
        fresh->size = static_cast<std::uint32_t>(nextPageSize_);
        if (nextPageSize_ < kPageSize) nextPageSize_ *= 2;
        if (page_) DropFromPage(page_);
        page_ = fresh;
    }
    auto* header = reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(page_) + page_->used);
    header->pageOffset = page_->used;
    header->capacity = static_cast<std::uint32_t>(Rounded(size));
    page_->used += static_cast<std::uint32_t>(need);
    ++page_->live;
    return PayloadOf(header);
}

void* Allocate(std::size_t size, PageSource* pages) {
    if (!heap::AdmitBlock(true)) return nullptr;
    void* block = (pages && !pages->TakesFromHeap(size)) ? pages->Take(size) : HeapBlock(size);
    if (!block) heap::BlockReleased();
    return block;
}

void* Reallocate(void* block, std::size_t size, PageSource* pages) {
    if (!block) return Allocate(size, pages);
    if (!heap::AdmitBlock(false)) return nullptr;
    BlockHeader* header = HeaderOf(block);
    if (header->pageOffset == 0) return ResizeHeapBlock(header, size);
    if (ResizeInPage(header, size)) return block;
    void* moved = (pages && !pages->TakesFromHeap(size)) ? pages->Take(size) : HeapBlock(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, header->capacity < size ? header->capacity : size);
    DropFromPage(PageOf(header));
    return moved;
}

void Release(void* block) {
    if (!block) return;
    heap::BlockReleased();
    BlockHeader* header = HeaderOf(block);
    if (header->pageOffset == 0) {
        heap::Free(header);
    } else {
        DropFromPage(PageOf(header));
    }
}

std::size_t Capacity(const void* block) { return block ? HeaderOf(block)->capacity : 0; }

}  // namespace qjxml
