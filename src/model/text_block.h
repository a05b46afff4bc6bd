// Owned text blocks: NUL-terminated bytes kept beside their length. A null
// block and an empty string are different states.
#pragma once

namespace qjxml {

// Replaces the block with a copy of s, exactly its length plus one byte.
// Null s releases the block. False when memory ran out; nothing changed then.
bool AssignText(char*& block, int& length, const char* s);

// Replaces the block with count bytes plus a NUL. False when memory ran out;
// nothing changed then. The bytes must not lie inside the block.
bool AssignBytes(char*& block, int& length, const char* bytes, int count);

// Releases the block: null and length 0 afterwards.
void ReleaseText(char*& block, int& length);

// Appends count bytes, growing the block once to its exact new size and
// keeping it NUL-terminated. False when memory ran out; nothing changed then.
bool AppendText(char*& block, int& length, const char* bytes, int count);

}  // namespace qjxml
