// The pages and large heap blocks of one parse into an empty element, kept
// on the lists of a descriptor so that the tree they make can go back to the
// heap a page at a time, without a walk, as long as nothing has edited it.
//
// A page of a chain says so by the low bit of its size (page sizes are
// multiples of 4, so a bump compares against it unchanged) and carries its
// owner and list links behind its plain header; a heap block of a chain says
// so by the top bit of its heap header's capacity (platform/memory.h), and
// carries them before its heap header. Either unlinks itself when it
// goes, so the lists hold exactly what is left. A chain whose root has gone
// lets go of what is left: the owner is cleared, and each page or block goes
// by itself as any other.
#pragma once

#include <cstddef>

#include "platform/memory.h"

namespace qjxml {

class PageChain;

namespace chain_layout {

using block_layout::BlockHeader;
using block_layout::HeapHeader;
using block_layout::Page;

inline constexpr std::uint16_t kChainedPageBit = 1;

struct ChainedPage {
    Page page;
    PageChain* owner;  // null once the chain let go
    ChainedPage* previous;
    ChainedPage* next;
};

struct ChainedHeapBlock {
    PageChain* owner;  // null once the chain let go
    ChainedHeapBlock* previous;
    ChainedHeapBlock* next;
    HeapHeader heap;
};

inline bool IsChained(const Page* page) { return (page->size & kChainedPageBit) != 0; }

inline bool IsChained(const BlockHeader* heapBlock) {
    const HeapHeader* heap = block_layout::HeapHeaderOf(const_cast<BlockHeader*>(heapBlock));
    return (heap->capacity & block_layout::kChainedHeapBlock) != 0;
}

inline ChainedHeapBlock* ChainedHeapBlockOf(BlockHeader* header) {
    return reinterpret_cast<ChainedHeapBlock*>(reinterpret_cast<char*>(header) - offsetof(ChainedHeapBlock, heap) -
                                               offsetof(HeapHeader, block));
}

// A block of that size, the first of a new chain's page of its own (not
// yet linked), which stays held for the chain's source of pages to bump into
// next; null when memory runs out. Defined by platform/memory.
void* BlockOfNewChainPage(std::size_t size);

// Called by platform/memory as chained pages and heap blocks come and go.
void Link(PageChain& chain, ChainedPage* page);
void Link(PageChain& chain, ChainedHeapBlock* block);
void Unlink(ChainedPage* page);
void Unlink(ChainedHeapBlock* block);
// A chained heap block that a resize moved: its neighbours and its list
// learn its new place.
void Relink(ChainedHeapBlock* block);

// A list in the order its nodes were linked: they go back to the heap in
// that order, which the DLL's heap under wine takes best (a 1 MB text's
// pages went in 5 against 60 us newest first, and the next parse was a
// fifth slower).
template <class Node>
struct ChainList {
    Node* first = nullptr;
    Node* last = nullptr;
};

}  // namespace chain_layout

class PageChain {
public:
    const void* root = nullptr;
    chain_layout::ChainList<chain_layout::ChainedPage> pages;
    chain_layout::ChainList<chain_layout::ChainedHeapBlock> heapBlocks;
    bool clean = true;
};

// A new clean chain for a parse into root; null when memory runs out (the
// parse then takes plain pages). The chain lies in its first page, which
// costs it no heap call of its own; that page is held for the one source of
// pages made with the chain next (PageSource::ForText, ForChain).
PageChain* NewPageChain(const void* root);

// The chain a block of the library lies in; null for none.
inline PageChain* ChainOf(const void* block) {
    using namespace chain_layout;
    BlockHeader* header = block_layout::HeaderOf(block);
    if (header->pageOffset == 0) return IsChained(header) ? ChainedHeapBlockOf(header)->owner : nullptr;
    Page* page = block_layout::PageOf(header);
    return IsChained(page) ? reinterpret_cast<ChainedPage*>(page)->owner : nullptr;
}

// The chain the block lies in, if any, is no longer clean. Out of line: it
// runs once per edit, and inlined into every one it would crowd them.
void MarkBlockEdited(const void* block);

// Every page and heap block of the chain goes back to the heap at once, and
// then the chain itself.
void ReleaseWhole(PageChain* chain);

// The chain goes; its pages and blocks stay, each to go with its last block.
void LetGo(PageChain* chain);

}  // namespace qjxml
