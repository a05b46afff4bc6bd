// Runs of character data. The common run, the first of its element and free
// of references, is copied once at its exact size; a first run that holds
// references is decoded into one block, and a run that follows other text is
// appended piece by piece. A first run leaves its text at its exact size, in
// the element's own block when that can grow where it stands.
#pragma once

#include "model/fused_element.h"
#include "parse/char_classes.h"
#include "parse/parse_blocks.h"
#include "parse/text_run_scan.h"
#include "platform/inlining.h"
#include "platform/memory.h"
#include "platform/short_runs.h"
#include "qjxmlpsr.h"

namespace qjxml {

// What the readers of character data give when memory ran out: the text is
// then as it was before the run.
constexpr int kNoRoomForText = -1;

// A run of character data from `at` ("<" is not there, and the bytes before
// limit hold no NUL), appended to the element's text and the trailing white
// space of the whole text cut: the index of its last byte, or
// kNoRoomForText. One for an element that has a text already, one for a new
// text whose first stretch ends at the "&" at stop, and the common one.
int AppendCharacterData(QJXMLElement& element, const char* text, int at, int limit, PageSource& pages);
int DecodeNewText(QJXMLElement& element, const char* text, int at, int stop, int limit, PageSource& pages);

// Room for the first text of an element: in the element's own block when
// it can grow there and the text is not long, else a block of its own.
// Null when memory ran out.
QJXML_ALWAYS_INLINE char* NewTextOf(QJXMLElement& element, std::size_t size, PageSource& pages) {
    if (!pages.TakesAsLongText(size)) {
        if (char* inBlock = TextRoomInBlock(static_cast<Element&>(element), size, pages)) return inBlock;
    }
    return ParseTextBlock(size, pages);
}

QJXML_ALWAYS_INLINE int ReadCharacterData(QJXMLElement& element, const char* text, int at, int limit,
                                          PageSource& pages) {
    if (element.text) return AppendCharacterData(element, text, at, limit, pages);
    int stop = SkipTextRun(text, at, limit);
    if (stop < limit && text[stop] == '&') return DecodeNewText(element, text, at, stop, limit, pages);
    int kept = chars::TrimmedLength(text + at, stop - at);
    char* made = NewTextOf(element, static_cast<std::size_t>(kept) + 1, pages);
    if (!made) return kNoRoomForText;
    CopyRun(made, text + at, static_cast<std::size_t>(kept));
    made[kept] = '\0';
    element.text = made;
    element.textLen = kept;
    return stop - 1;
}

}  // namespace qjxml
