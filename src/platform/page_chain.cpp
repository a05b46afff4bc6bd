#include "platform/page_chain.h"

#include "platform/heap_door.h"
#include "platform/inlining.h"

namespace qjxml {

namespace chain_layout {

namespace {

template <class Node>
void PushFront(Node*& head, Node* node) {
    node->previous = nullptr;
    node->next = head;
    if (head) head->previous = node;
    head = node;
}

template <class Node>
void Remove(Node*& head, Node* node) {
    if (node->previous) {
        node->previous->next = node->next;
    } else {
        head = node->next;
    }
    if (node->next) node->next->previous = node->previous;
}

}  // namespace

void Link(PageChain& chain, ChainedPage* page) {
    page->owner = &chain;
    PushFront(chain.pages, page);
}

void Link(PageChain& chain, ChainedHeapBlock* block) {
    block->owner = &chain;
    PushFront(chain.heapBlocks, block);
}

void Unlink(ChainedPage* page) {
    if (page->owner) Remove(page->owner->pages, page);
}

void Unlink(ChainedHeapBlock* block) {
    if (block->owner) Remove(block->owner->heapBlocks, block);
}

void Relink(ChainedHeapBlock* block) {
    if (!block->owner) return;
    if (block->previous) {
        block->previous->next = block;
    } else {
        block->owner->heapBlocks = block;
    }
    if (block->next) block->next->previous = block;
}

}  // namespace chain_layout

using namespace chain_layout;

QJXML_KEPT_CALL void MarkBlockEdited(const void* block) {
    if (PageChain* chain = ChainOf(block)) chain->clean = false;
}

PageChain* NewPageChain(const void* root) {
    PageChain* chain = New<PageChain>();
    if (chain) chain->root = root;
    return chain;
}

void ReleaseWhole(PageChain* chain) {
    std::size_t blocks = 0;
    for (ChainedPage* page = chain->pages; page;) {
        ChainedPage* next = page->next;
        blocks += page->page.live;
        heap::Free(page);
        page = next;
    }
    for (ChainedHeapBlock* block = chain->heapBlocks; block;) {
        ChainedHeapBlock* next = block->next;
        ++blocks;
        heap::Free(block);
        block = next;
    }
    heap::BlocksReleased(blocks);
    Release(chain);
}

void LetGo(PageChain* chain) {
    for (ChainedPage* page = chain->pages; page; page = page->next) page->owner = nullptr;
    for (ChainedHeapBlock* block = chain->heapBlocks; block; block = block->next) block->owner = nullptr;
    Release(chain);
}

}  // namespace qjxml
