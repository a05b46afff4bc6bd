// The text a parse reads, copied aside first when it lies in a block that
// the parse itself may resize: read on from where a moved block stood, it
// would be freed memory. A text anywhere else is read where it stands.
#pragma once

#include <initializer_list>

namespace qjxml {

class ParseSource {
public:
    // blocks: those of the object parsed into that the parse may resize or
    // release (null ones among them are passed over). end: the parse's end,
    // up to which the copy takes the text, within the block holding it.
    ParseSource(const char* text, int end, std::initializer_list<const void*> blocks);
    ~ParseSource();
    ParseSource(const ParseSource&) = delete;
    ParseSource& operator=(const ParseSource&) = delete;

    // Null when the copy could not be had for lack of memory.
    const char* Text() const { return text_; }
    int End() const { return end_; }

private:
    const char* text_;
    int end_;
    char* copy_ = nullptr;
};

}  // namespace qjxml
