#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/heap_door.h"
#include "platform/inlining.h"
#include "platform/memory.h"
#include "platform/page_chain.h"

// Destroying a tree is a count decrement per block and one heap call per
// page; a parsed tree that nothing edited hands its pages back without
// reading its blocks (platform/page_chain.h). Objects in a page are aligned
// for the pointers they hold; text needs no alignment, so names, values and
// texts pack at 4-byte steps.

namespace qjxml {

using namespace block_layout;
using namespace chain_layout;

namespace {

// The largest page of a plain source, and the one that sets the largest
// block a page serves. 16 KiB: parse + free of a 16 MB records document
// took medians of 231/266, 188/183, 210/260 and 261/256 ms in two runs with
// 8, 16, 32 and 64 KiB pages, and a 10 KB document held 7.0, 7.8, 9.4 and
// 12.6 heap bytes per input byte: larger pages from the start cost memory on
// small documents.
constexpr std::size_t kPageSize = 16 * 1024;

// A chain's pages grow past kPageSize with what the chain has taken, an
// eighth of it, up to the most a page's 16-bit offsets reach, and still
// serve blocks up to kPageSize / 8 only: a 16 MB document makes a quarter of
// the heap calls (records: 3,324 against 13,178 per parse + free, free 0.003
// against 0.008 of the parse), a page's free end is a smaller part of it
// (text held 1.09 against 1.16 bytes per byte), and the last page's free end
// stays under an eighth of what a document holds. 24 bytes under 64 KiB, so
// that glibc's chunk for it stays under the size whose free consolidates
// and trims its heap.
constexpr std::size_t kLargestChainedPage = 64 * 1024 - 24;
constexpr std::size_t kChainedPageStep = 4 * 1024;

// A source's first page; each later one is twice as large, up to kPageSize,
// so an operation that makes a few blocks holds a page not much larger than
// them.
constexpr std::size_t kFirstPageSize = 2 * 1024;

// What a parse makes of a byte of small text, for the size of its first
// page: <e a='1'>x</e> (14 bytes) makes 84 bytes of blocks in 32 bits and
// 136 in 64, mostly pointers and ints of the objects.
constexpr std::size_t kBlockBytesPerTextByte = sizeof(void*) + 2;

// The room a page sized for the rest of the text keeps above the estimate:
// a sixteenth and 512 bytes. A page too small only means one more page.
constexpr std::size_t kEstimateMarginShare = 16;
constexpr std::size_t kEstimateMargin = 512;

// The most that a page of long texts serves: the heap has larger ones, as
// it has other large blocks.
constexpr std::size_t kLargestLongText = kPageSize / 8;

static_assert(kTextAlignment == 4, "text packs at the header's step");
static_assert(kLargestChainedPage <= UINT16_MAX, "offsets, capacities and sizes within a page fit 16 bits");
static_assert(kLargestChainedPage % 4 == 0, "a page's size leaves its low bit for the chain mark");
static_assert(sizeof(HeapHeader) % kObjectAlignment == 0, "heap blocks stay aligned");
static_assert(sizeof(Page) % kObjectAlignment == 0, "a page's blocks align from its start");

void* PayloadOf(BlockHeader* header) { return header + 1; }

// A heap block's capacity with its chain's mark.
std::uint32_t HeapCapacity(std::size_t size, bool chained) {
    constexpr std::uint32_t most = kChainedHeapBlock - 1;
    std::uint32_t capacity = size > most ? most : static_cast<std::uint32_t>(size);
    return chained ? capacity | kChainedHeapBlock : capacity;
}

bool IsLastOfPage(const Page* page, const BlockHeader* header) {
    return header->pageOffset + sizeof(BlockHeader) + header->capacity == page->used;
}

static_assert(sizeof(ChainedPage) % kObjectAlignment == 0, "a chained page's blocks align from its start");
static_assert(sizeof(ChainedHeapBlock) % kObjectAlignment == 0, "chained heap blocks stay aligned");

// The rare paths of a block request (the heap, a new page) stay out of the
// common one, which then needs no call and, in a 32-bit shared library, no
// GOT register.
QJXML_RARE_PATH void* HeapBlock(std::size_t size, PageChain* chain) {
    std::size_t links = chain ? offsetof(ChainedHeapBlock, heap) : 0;
    if (size > SIZE_MAX - sizeof(HeapHeader) - links) return nullptr;
    auto* start = static_cast<char*>(heap::Obtain(links + sizeof(HeapHeader) + size));
    if (!start) return nullptr;
    auto* header = reinterpret_cast<HeapHeader*>(start + links);
    header->capacity = HeapCapacity(size, chain != nullptr);
    header->block = BlockHeader{0, 0};
    if (chain) Link(*chain, reinterpret_cast<ChainedHeapBlock*>(start));
    return PayloadOf(&header->block);
}

QJXML_RARE_PATH void* ResizeHeapBlock(HeapHeader* header, std::size_t size) {
    bool chained = IsChained(&header->block);
    std::size_t links = chained ? offsetof(ChainedHeapBlock, heap) : 0;
    if (size > SIZE_MAX - sizeof(HeapHeader) - links) return nullptr;
    char* old = reinterpret_cast<char*>(header) - links;
    auto* start = static_cast<char*>(heap::Resize(old, links + sizeof(HeapHeader) + size));
    if (!start) return nullptr;
    if (chained) Relink(reinterpret_cast<ChainedHeapBlock*>(start));
    auto* resized = reinterpret_cast<HeapHeader*>(start + links);
    resized->capacity = HeapCapacity(size, chained);
    return PayloadOf(&resized->block);
}

std::size_t PageSizeOf(const Page* page) { return page->size & ~std::size_t{kChainedPageBit}; }

// Resizes a page block where it stands: always for a shrink, for a growth
// only when it is the last block of its page and the page has room.
bool ResizeInPage(BlockHeader* header, std::size_t size) {
    Page* page = PageOf(header);
    if (!IsLastOfPage(page, header)) return size <= header->capacity;
    if (size > PageSizeOf(page) - header->pageOffset - sizeof(BlockHeader)) return false;
    std::size_t wanted = RoundedUp(size, kTextAlignment);
    page->used = static_cast<std::uint16_t>(header->pageOffset + sizeof(BlockHeader) + wanted);
    header->capacity = static_cast<std::uint16_t>(wanted);
    return true;
}

}  // namespace

namespace block_layout {

QJXML_RARE_PATH void FreeHeapBlock(BlockHeader* header) {
    if (!IsChained(header)) return heap::Free(HeapHeaderOf(header));
    ChainedHeapBlock* block = ChainedHeapBlockOf(header);
    Unlink(block);
    heap::Free(block);
}

QJXML_RARE_PATH void FreePage(Page* page) {
    if (IsChained(page)) Unlink(reinterpret_cast<ChainedPage*>(page));
    heap::Free(page);
}

}  // namespace block_layout

namespace chain_layout {

void* BlockOfNewChainPage(std::size_t size) {
    if (!heap::AdmitBlock(true)) return nullptr;
    auto* page = static_cast<Page*>(heap::Obtain(kFirstPageSize));
    if (!page) {
        heap::BlockReleased();
        return nullptr;
    }
    page->live = 1;
    page->used = sizeof(ChainedPage);
    page->size = kFirstPageSize | kChainedPageBit;
    return BumpFrom(page, size, kObjectAlignment);
}

}  // namespace chain_layout

PageSource::PageSource(std::size_t heapBytesFirst) : PageSource(heapBytesFirst, kFirstPageSize, nullptr, 0) {}

// A source with a chain starts in the chain's only page, which the chain
// left held for it. The pages of long texts start whole; one taken near the
// text's end is sized for the rest.
PageSource::PageSource(std::size_t heapBytesFirst, std::size_t firstPageSize, PageChain* chain,
                       std::size_t leastChainedPage, int textStart, int textEnd, std::size_t longTextsFrom)
    : longTextsFrom_(longTextsFrom),
      heapBytesFirst_(heapBytesFirst),
      leastChainedPage_(leastChainedPage),
      chain_(chain),
      textStart_(textStart),
      textEnd_(textEnd),
      reached_(textStart) {
    objects_.nextPageSize = firstPageSize;
    texts_.nextPageSize = kPageSize;
    if (chain) Hold(objects_, &chain->pages.first->page);
}

bool PageSource::FillsFirstPage(std::size_t textBytes) {
    return textBytes >= (kFirstPageSize - sizeof(Page)) / kBlockBytesPerTextByte;
}

// A document's pages after the chain's own are at least as large as its
// text, up to the largest: its blocks take more than a byte per byte of it
// (1.02 to 15.6 for the benchmark's shapes), so such a page is no larger
// than what it will hold, and a document of 10 KB takes one page fewer.
//
// Only such a parse keeps long texts apart: a smaller one holds a single
// page.
PageSource PageSource::ForText(int start, int end, PageChain* chain) {
    std::size_t textBytes = end > start ? static_cast<std::size_t>(end - start) : 0;
    if (chain) {
        std::size_t least = RoundedUp(textBytes, kChainedPageStep);
        return PageSource(0, kFirstPageSize, chain, least < kLargestChainedPage ? least : kLargestChainedPage, start,
                          end, kLongTextBytes);
    }
    if (FillsFirstPage(textBytes)) return PageSource(0, kFirstPageSize, nullptr, 0, start, end, kLongTextBytes);
    std::size_t estimate = RoundedUp(sizeof(Page) + textBytes * kBlockBytesPerTextByte, kObjectAlignment);
    return PageSource(0, estimate, nullptr, 0, start, end);
}

PageSource PageSource::ForChain(PageChain* chain) { return PageSource(0, kFirstPageSize, chain, 0); }

PageSource::~PageSource() {
    if (objects_.page) DropFromPage(objects_.page);
    if (texts_.page) DropFromPage(texts_.page);
}

// Blocks larger than an eighth of a page, or of kPageSize for a chain's
// larger pages, come from the heap, so the room a page cannot use at its end
// stays under an eighth; a first page sized for a small text counts as a
// whole first page. A page of long texts is sized for the one it is taken
// for when that is more.
std::size_t PageSource::LargestPageBlock(const Lane& lane) const {
    if (&lane == &texts_ || lane.nextPageSize > kPageSize) return kLargestLongText;
    return (lane.nextPageSize < kFirstPageSize ? kFirstPageSize : lane.nextPageSize) / 8;
}

bool PageSource::ChargeToHeap(std::size_t size) {
    if (size > LargestPageBlock(objects_)) return true;
    if (heapBytesFirst_ == 0) return false;
    heapBytesFirst_ = size < heapBytesFirst_ ? heapBytesFirst_ - size : 0;
    return true;
}

// What is left of the text makes about as many bytes of blocks per byte as
// the text read so far did. A 10 KB document's last page held 22 (32-bit)
// and 36 (64-bit) bytes per element unused when it took the size of the
// page before it; sized so, it holds 2.5 and 1.1, and the parse takes no
// more pages.
//
// A page of objects counts the blocks of both lanes, as if they shared its
// pages: counted alone, the objects near the end of a 92 KB file with a few
// long texts outran their rate, and the page after took 56 KiB for a few of
// them. Long texts take many times the bytes of the objects beside them, or
// none: their pages count their own blocks. The rest of the text holds no
// more bytes of long texts than it has, so each of their pages is sized from
// it, wherever the parse is: that file took pages of 16 and 64 KiB for 5 KB
// of them otherwise.
std::size_t PageSource::NextPageSize(const Lane& lane) const {
    bool texts = &lane == &texts_;
    if ((reached_ <= textStart_ || !lane.page) && !texts) return lane.nextPageSize;
    std::size_t read = static_cast<std::size_t>(reached_ - textStart_);
    std::size_t left = reached_ < textEnd_ ? static_cast<std::size_t>(textEnd_ - reached_) : 0;
    if (left >= lane.nextPageSize && !texts) return lane.nextPageSize;
    // Wide: made may reach the whole address space, left the largest int.
    std::uint64_t estimate = left;
    if (read > 0) {
        std::size_t made = MadeOn(texts_) + (texts ? 0 : MadeOn(objects_));
        estimate = std::uint64_t{left} * made / read;
    }
    estimate += estimate / kEstimateMarginShare + kEstimateMargin;
    // A page of objects cut short before fell short: each later one is at
    // least twice as large, so that blocks the rate did not foresee take a
    // few pages. Long texts come few and large: their pages keep to the
    // rate (200 KB of objects with 5.5 KB of long texts, a large one late:
    // 7.2 KB of pages for them against 11.8 doubled).
    if (!texts && estimate < 2 * lane.lastCutShort) estimate = 2 * lane.lastCutShort;
    if (estimate >= lane.nextPageSize) return lane.nextPageSize;
    return RoundedUp(static_cast<std::size_t>(estimate), kObjectAlignment);
}

std::size_t PageSource::MadeOn(const Lane& lane) {
    return lane.page ? lane.taken - (PageSizeOf(lane.page) - lane.page->used) : 0;
}

QJXML_RARE_PATH void* PageSource::TakeFromNewPage(Lane& lane, std::size_t capacity, std::size_t alignment) {
    std::size_t pageHeader = chain_ ? sizeof(ChainedPage) : sizeof(Page);
    // A first page sized for a small text may be smaller than the block.
    std::size_t first = RoundedUp(pageHeader + sizeof(BlockHeader), alignment);
    std::size_t planned = lane.nextPageSize;
    std::size_t next = NextPageSize(lane);
    std::size_t size = first + capacity > next ? first + capacity : next;
    auto* fresh = static_cast<Page*>(heap::Obtain(size));
    if (!fresh) return nullptr;
    fresh->live = 1;
    fresh->used = static_cast<std::uint16_t>(pageHeader);
    fresh->size = static_cast<std::uint16_t>(chain_ ? size | kChainedPageBit : size);
    if (chain_) Link(*chain_, reinterpret_cast<ChainedPage*>(fresh));
    if (lane.page) DropFromPage(lane.page);
    Hold(lane, fresh);
    // A page cut short for the rest of the text leaves the sizes planned
    // for later pages, and so the largest block a page serves, as they were.
    if (size < planned) lane.lastCutShort = size;
    if (lane.nextPageSize < planned) {
        lane.nextPageSize = planned;
        Hold(lane, nullptr);
    }
    return BumpFrom(lane.page, capacity, alignment);
}

// Kept a call: inlined through the parse's source into the parse loop, it
// cost a 10 KB parse 2,300 more instructions (32-bit) in that loop's name
// scans. A null page keeps the lane's page and its sizes, and renews the
// largest block it serves.
QJXML_KEPT_CALL void PageSource::Hold(Lane& lane, Page* page) {
    if (page) {
        std::size_t size = PageSizeOf(page);
        lane.page = page;
        lane.taken += size;
        lane.nextPageSize = size < kPageSize / 2 ? size * 2 : kPageSize;
        if (chain_) {
            std::size_t grown = RoundedUp(lane.taken / 8, kChainedPageStep);
            if (grown < leastChainedPage_ && &lane == &objects_) grown = leastChainedPage_;
            if (grown > lane.nextPageSize)
                lane.nextPageSize = grown < kLargestChainedPage ? grown : kLargestChainedPage;
        }
    }
    lane.blocksUnder = LargestPageBlock(lane) + 1;
    if (&lane == &objects_) textBlocksUnder_ = lane.blocksUnder < longTextsFrom_ ? lane.blocksUnder : longTextsFrom_;
}

void* PageSource::Serve(PageSource* pages, std::size_t size, std::size_t alignment) {
    if (!pages) return HeapBlock(size, nullptr);
    if (pages->ChargeToHeap(size)) return HeapBlock(size, pages->chain_);
    return pages->TakeFromNewPage(pages->objects_, RoundedUp(size, kTextAlignment), alignment);
}

void* PageSource::ServeText(PageSource* pages, std::size_t size) {
    if (pages && pages->TakesAsLongText(size)) return pages->ServeLongText(size);
    return Serve(pages, size, kTextAlignment);
}

void* PageSource::ServeLongText(std::size_t size) {
    if (size > kLargestLongText) return HeapBlock(size, chain_);
    if (texts_.page) {
        if (void* block = BumpFrom(texts_.page, size, kTextAlignment)) return block;
    }
    return TakeFromNewPage(texts_, RoundedUp(size, kTextAlignment), kTextAlignment);
}

bool PageSource::MovesToLongTexts(const BlockHeader* header, std::size_t size) const {
    if (!TakesAsLongText(size) || size <= header->capacity) return false;
    return PageOf(const_cast<BlockHeader*>(header)) != texts_.page;
}

void* BlockRequests::ServeAdmitted(std::size_t size, PageSource* pages, std::size_t alignment) {
    void* block = PageSource::Serve(pages, size, alignment);
    if (!block) heap::BlockReleased();
    return block;
}

void* BlockRequests::ServeAdmittedText(std::size_t size, PageSource* pages) {
    void* block = PageSource::ServeText(pages, size);
    if (!block) heap::BlockReleased();
    return block;
}

// A resize that stays in its page makes no call, so its callers need no GOT
// register in a 32-bit shared library; a move and a heap block's resize call
// into the C library from here.
QJXML_RARE_PATH void* BlockRequests::MovedBlock(void* block, std::size_t size, PageSource* pages, bool text) {
    void* moved = nullptr;
    if (pages) moved = text ? pages->BumpText(size) : pages->Bump(size, kObjectAlignment);
    if (!moved) moved = text ? PageSource::ServeText(pages, size) : PageSource::Serve(pages, size, kObjectAlignment);
    if (!moved) return nullptr;
    BlockHeader* header = HeaderOf(block);
    std::memcpy(moved, block, header->capacity < size ? header->capacity : size);
    DropFromPage(PageOf(header));
    return moved;
}

void* BlockRequests::ResizedBlock(void* block, std::size_t size, PageSource* pages, bool text) {
    if (!block) return text ? NewTextBlock(size, pages) : NewBlock(size, pages, kObjectAlignment);
    if (!heap::AdmitBlock(false)) return nullptr;
    BlockHeader* header = HeaderOf(block);
    if (header->pageOffset == 0) return ResizeHeapBlock(HeapHeaderOf(header), size);
    bool moves = text && pages && pages->MovesToLongTexts(header, size);
    if (!moves && ResizeInPage(header, size)) return block;
    return MovedBlock(block, size, pages, text);
}

void* Reallocate(void* block, std::size_t size, PageSource* pages) {
    return BlockRequests::ResizedBlock(block, size, pages, false);
}

void* ReallocateText(void* block, std::size_t size, PageSource* pages) {
    return BlockRequests::ResizedBlock(block, size, pages, true);
}

}  // namespace qjxml
