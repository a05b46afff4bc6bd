/*
 * Keeps the doubly linked lists by which a chain of pages and heap blocks can be given back
 * without a walk over the tree in them. NewPageChain places the descriptor in a page and links
 * that page first; the Link functions append later nodes and set their owner. An edit clears the
 * clean flag through MarkBlockEdited. A chain ends in one of two ways: ReleaseWhole frees every
 * node, LetGo only clears the owners.
 */
#include "platform/page_chain.h"

#include "platform/heap_door.h"
#include "platform/inlining.h"

namespace qjxml {

namespace chain_layout {

namespace {

template <class Node>
void Append(ChainList<Node>& list, Node* node) {
    node->previous = list.last;
    node->next = nullptr;
    if (list.last) {
        list.last->next = node;
    } else {
        list.first = node;
    }
    list.last = node;
}

// Points the node's neighbours, or the list's ends, at the node.
template <class Node>
void Reattach(ChainList<Node>& list, Node* node) {
    (node->previous ? node->previous->next : list.first) = node;
    (node->next ? node->next->previous : list.last) = node;
}

// A null neighbour means the list's end moves instead: removing a sole node leaves first and last
// both null.
template <class Node>
void Remove(ChainList<Node>& list, Node* node) {
    (node->previous ? node->previous->next : list.first) = node->next;
    (node->next ? node->next->previous : list.last) = node->previous;
}

}  // namespace

void Link(PageChain& chain, ChainedPage* page) {
    page->owner = &chain;
    Append(chain.pages, page);
}

void Link(PageChain& chain, ChainedHeapBlock* block) {
    block->owner = &chain;
    Append(chain.heapBlocks, block);
}

void Unlink(ChainedPage* page) {
    if (page->owner) Remove(page->owner->pages, page);
}

void Unlink(ChainedHeapBlock* block) {
    if (block->owner) Remove(block->owner->heapBlocks, block);
}

// The moved block still holds its own links; only the pointers to its old address are stale.
void Relink(ChainedHeapBlock* block) {
    if (block->owner) Reattach(block->owner->heapBlocks, block);
}

}  // namespace chain_layout

using namespace chain_layout;

QJXML_KEPT_CALL void MarkBlockEdited(const void* block) {
    if (PageChain* chain = ChainOf(block)) chain->clean = false;
}

PageChain* NewPageChain(const void* root) {
    void* block = BlockOfNewChainPage(sizeof(PageChain));
    if (!block) return nullptr;
    auto* chain = new (block) PageChain();
    chain->root = root;
    Link(*chain, reinterpret_cast<ChainedPage*>(block_layout::PageOf(block_layout::HeaderOf(block))));
    return chain;
}

// The chain lies in one of its pages: its lists are read before any goes.
void ReleaseWhole(PageChain* chain) {
    ChainedPage* firstPage = chain->pages.first;
    std::size_t blocks = 0;
    for (ChainedHeapBlock* block = chain->heapBlocks.first; block;) {
        ChainedHeapBlock* next = block->next;
        ++blocks;
        heap::Free(block);
        block = next;
    }
    for (ChainedPage* page = firstPage; page;) {
        ChainedPage* next = page->next;
        // Adds the page's live blocks to one total for the heap door; a source still bumping into
        // the page would be counted too.
        blocks += page->page.live;
        heap::Free(page);
        page = next;
    }
    heap::BlocksReleased(blocks);
}

void LetGo(PageChain* chain) {
    // Owners are cleared before the chain's block is released, or a later Unlink would follow them
    // into freed memory.
    for (ChainedPage* page = chain->pages.first; page; page = page->next) page->owner = nullptr;
    for (ChainedHeapBlock* block = chain->heapBlocks.first; block; block = block->next) block->owner = nullptr;
    Release(chain);
}

}  // namespace qjxml
