// Texts stored inline: an object of the library made in one block with the
// bytes of its name (and value) right behind it. Such a text goes with the
// object's block; a field that stops pointing at it takes a block of its own.
#pragma once

#include <cstdint>

#include "platform/memory.h"

namespace qjxml {

// The first byte behind the object, where its inline texts start.
template <class Object>
char* BytesBehind(const Object& object) {
    return reinterpret_cast<char*>(const_cast<Object*>(&object)) + sizeof(Object);
}

// Whether the bytes lie in the block, where only the texts made with its
// objects stand: any other text has a block of its own. False for null.
inline bool LiesInBlock(const char* bytes, const void* block) {
    auto offset = reinterpret_cast<std::uintptr_t>(bytes) - reinterpret_cast<std::uintptr_t>(block);
    return offset < Capacity(block);
}

// Replaces a text through assign (AssignText or AssignBytes on a block and
// its length). An inline text is left where it stands and the new one
// starts from nothing. False when memory ran out; nothing changed then.
template <class Assign>
bool ReplaceText(char*& field, int& length, bool isInline, Assign assign) {
    if (!isInline) return assign(field, length);
    char* fresh = nullptr;
    int freshLength = 0;
    if (!assign(fresh, freshLength)) return false;
    field = fresh;
    length = freshLength;
    return true;
}

}  // namespace qjxml
