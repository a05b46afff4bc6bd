// Runs of character data. The common run, the first of its element and free
// of references, is copied once at its exact size; a run that follows other
// text or holds references is appended piece by piece.
#pragma once

#include "parse/char_classes.h"
#include "parse/markup_text.h"
#include "parse/text_run_scan.h"
#include "platform/inlining.h"
#include "platform/memory.h"
#include "qjxmlpsr.h"

namespace qjxml {

// What the readers of character data give when memory ran out: the text is
// then as it was before the run.
constexpr int kNoRoomForText = -1;

// The run from `at`, whose first byte ends it at `stop` ("<", "&" or limit),
// appended to the element's text and the trailing white space of the whole
// text cut. The last byte of the run, or kNoRoomForText.
int AppendCharacterData(QJXMLElement& element, const char* text, int at, int stop, int limit, PageSource& pages);

// The run of character data from `at` ("<" is not there, and the bytes
// before limit hold no NUL): the index of its last byte, or kNoRoomForText.
QJXML_ALWAYS_INLINE int ReadCharacterData(QJXMLElement& element, const char* text, int at, int limit,
                                          PageSource& pages) {
    int stop = element.text ? at : SkipTextRun(text, at, limit);
    if (element.text || (stop < limit && text[stop] == '&')) {
        return AppendCharacterData(element, text, at, stop, limit, pages);
    }
    int kept = chars::TrimmedLength(text + at, stop - at);
    char* made = static_cast<char*>(AllocateText(static_cast<std::size_t>(kept) + 1, &pages));
    if (!made) return kNoRoomForText;
    CopyMarkupText(made, text + at, kept);
    made[kept] = '\0';
    element.text = made;
    element.textLen = kept;
    return stop - 1;
}

}  // namespace qjxml
