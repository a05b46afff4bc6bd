// Owned text blocks: NUL-terminated bytes kept beside their length. A null
// block and an empty string are different states. This is the one place that
// sizes and grows them: names, values, character data and CDATA text alike.
// Every function that takes a page source takes the block's new memory from
// its pages (from the heap for null).
#pragma once

#include <cstddef>

#include "platform/memory.h"

namespace qjxml {

// Replaces the block with a copy of s, exactly its length plus one byte.
// Null s releases the block. False when memory ran out; nothing changed then.
bool AssignText(char*& block, int& length, const char* s, PageSource* pages = nullptr);

// Replaces the block with count bytes plus a NUL. False when memory ran out;
// nothing changed then. The bytes must not lie inside the block.
bool AssignBytes(char*& block, int& length, const char* bytes, int count, PageSource* pages = nullptr);

// Releases the block: null and length 0 afterwards.
void ReleaseText(char*& block, int& length);

// Makes room behind the length bytes held for `extra` more and a NUL, and
// returns where they go (a new block when there was none). The block grows
// to at least twice its room, so appending piece by piece stays linear even
// on a heap that moves every block it resizes; FitText trims the spare room.
// Null when memory ran out or the text would grow past the largest length;
// the block is as it was then.
char* ReserveText(char*& block, int length, int extra, PageSource* pages);

// Appends count bytes through ReserveText and keeps the text NUL-terminated.
// False when memory ran out; nothing changed then.
bool AppendText(char*& block, int& length, const char* bytes, int count, PageSource* pages);

// What AppendTextAndByte is given when no byte follows the bytes.
constexpr int kNoByte = -1;

// The same, with one more byte after them (a decoded reference) unless
// `byte` is kNoByte: one reservation for both.
bool AppendTextAndByte(char*& block, int& length, const char* bytes, int count, int byte, PageSource* pages);

// Spare bytes below this are the step every text block has anyway.
constexpr std::size_t kTextStep = 4;

// What FitText does once it has found spare room.
void CutText(char*& block, int length);

// Cuts the block back to the length held plus its NUL, once the text is
// complete; a block that cannot shrink keeps its spare room unseen. Most
// texts are made at their exact size: they cost one look at the block.
inline void FitText(char*& block, int length) {
    if (block && Capacity(block) >= static_cast<std::size_t>(length) + 1 + kTextStep) CutText(block, length);
}

}  // namespace qjxml
