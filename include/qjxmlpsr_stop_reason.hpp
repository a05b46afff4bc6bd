// Why a parse stopped, told from where the library left the position and the
// bytes there: the library itself answers only 0 and a position.
#ifndef QJXMLPSR_STOP_REASON_HPP
#define QJXMLPSR_STOP_REASON_HPP

#include "qjxmlpsr_markup.hpp"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace qjxmlpsr {

struct StopExplanation {
    std::string reason;                 // one line, the same words qjxml prints
    std::size_t stop = 0;               // where the parse stopped, within the text
    std::size_t opened = markup::npos;  // where the unfinished construct opened, npos when none
    Place place{0, 0};                  // of stop
    Place opened_place{0, 0};           // of opened; 0:0 when none
};

namespace stop_detail {

using markup::npos;
using markup::Unfinished;
using markup::Walk;

inline std::string quoted_tag(std::string_view name) { return std::string("<").append(name).append(">"); }

inline std::string opened_at(std::string_view text, std::size_t start) {
    return " (opened at " + place_text(place_of(text, start)) + ")";
}

inline StopExplanation explained(std::string reason, std::size_t stop, std::size_t opened) {
    return StopExplanation{std::move(reason), stop, opened};
}

inline StopExplanation end_of_text(const Walk& walk, std::string_view text) {
    std::size_t stop = text.size();
    std::size_t start = walk.unfinished_start();
    std::string opened = opened_at(text, start);
    switch (walk.unfinished()) {
        case Unfinished::start_tag:
            return explained("end of text inside the start tag " + quoted_tag(walk.unfinished_name()) + opened, stop,
                             start);
        case Unfinished::attribute_value:
            return explained("end of text inside the value of attribute " + std::string(walk.unfinished_name()) +
                                 " of " + quoted_tag(walk.element_name()) + opened,
                             stop, start);
        case Unfinished::end_tag:
            return explained("end of text inside an end tag" + opened, stop, start);
        case Unfinished::instruction:
            return explained("end of text inside a processing instruction" + opened, stop, start);
        case Unfinished::declaration:
            return explained("end of text inside a comment or declaration" + opened, stop, start);
        case Unfinished::cdata:
        case Unfinished::nothing:
            break;
    }
    if (walk.open().empty()) return explained("no element: the text holds no start tag", stop, npos);
    const markup::OpenElement& innermost = walk.open().back();
    return explained("end of text before the end tag of " + quoted_tag(innermost.name) +
                         opened_at(text, innermost.start),
                     stop, innermost.start);
}

inline StopExplanation end_tag(const Walk& walk, std::string_view text, std::size_t at) {
    if (walk.open().empty()) return explained("end tag before the first start tag", at, npos);
    const markup::OpenElement& innermost = walk.open().back();
    std::size_t close = text.find('>', at);
    if (close == npos)
        return explained("end of text inside the end tag of " + quoted_tag(innermost.name), at, innermost.start);
    std::string_view written = text.substr(at + 2, close - at - 2);
    // An element's child array is fitted to its children at its end tag: an
    // end tag that does match stops the parse only when memory for that
    // array runs out.
    if (written == innermost.name)
        return explained("out of memory: no room for the children of " + quoted_tag(innermost.name), at,
                         innermost.start);
    std::size_t name_end = written.find_first_of(" \t\n\r");
    if (name_end != npos && written.substr(0, name_end) == innermost.name)
        return explained("white space before \">\" in the end tag of " + quoted_tag(innermost.name), at,
                         innermost.start);
    return explained("end tag </" + std::string(written) + "> does not match " + quoted_tag(innermost.name) +
                         opened_at(text, innermost.start),
                     at, innermost.start);
}

// Whatever follows a CDATA section stays unread, its own "]]>" too when the
// text ends right after it.
inline StopExplanation cdata(std::string_view text, std::size_t start, std::size_t stop) {
    bool terminated = text.find("]]>", start + 9) != npos;
    return explained(std::string(terminated ? "CDATA section" : "unterminated CDATA section") +
                         opened_at(text, start) +
                         ": the library keeps it as an element named CDATA and reads nothing after it",
                     stop, start);
}

// A value without its opening quote takes the library to the next quote,
// wherever it stands: that, not what it stopped at, is the fault to fix.
inline StopExplanation unquoted(const Walk& walk, std::string_view text, std::size_t stop) {
    std::string taken = walk.unquoted_quote() == npos
                            ? "no quote follows"
                            : "the library took its value from the next quote, at " +
                                  place_text(place_of(text, walk.unquoted_quote()));
    return explained("the value of attribute " + std::string(walk.unquoted_name()) + " of " +
                         quoted_tag(walk.unquoted_element()) + " (at " +
                         place_text(place_of(text, walk.unquoted_at())) + ") lacks its opening quote: " + taken,
                     stop, walk.unquoted_at());
}

// A comment that ended early turns what followed into content: the reason
// then names it, the likely fault to fix.
inline StopExplanation after_comment(const Walk& walk, std::string_view text, StopExplanation why) {
    if (walk.early_comment_at() == npos || walk.early_comment_at() > walk.unquoted_at()) return why;
    why.reason += "; the comment opened at " + place_text(place_of(text, walk.early_comment_at())) +
                  " ended at the \">\" at " + place_text(place_of(text, walk.early_comment_ended()));
    if (walk.early_comment_closer() != npos)
        why.reason += ", not at its \"-->\" at " + place_text(place_of(text, walk.early_comment_closer()));
    return why;
}

inline StopExplanation at_end(const Walk& walk, std::string_view text) {
    if (text.empty()) return explained("empty document", 0, npos);
    // A UTF-16 text holds a NUL within its first bytes, and the library reads
    // 8-bit text up to its NUL.
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF")
        return explained("the text begins with a UTF-16 byte order mark; the library reads 8-bit text, up to its "
                         "first NUL byte",
                         text.size(), npos);
    if (walk.unquoted_at() != npos && walk.early_comment_at() > walk.unquoted_at())
        return unquoted(walk, text, text.size());
    if (walk.unfinished() == Unfinished::cdata) return cdata(text, walk.unfinished_start(), text.size());
    return end_of_text(walk, text);
}

inline StopExplanation inside(const Walk& walk, std::string_view text, std::size_t at) {
    if (walk.unquoted_at() != npos && walk.early_comment_at() > walk.unquoted_at()) return unquoted(walk, text, at);
    if (walk.unfinished() == Unfinished::cdata) return cdata(text, walk.unfinished_start(), at);
    if (text[at] == '<' && at + 1 < text.size() && text[at + 1] == '/') return end_tag(walk, text, at);
    // Nesting has no limit, and text and values none either: the parse
    // stops at a start tag, a text or a value only when the tree cannot grow.
    if (text[at] == '<') return explained("out of memory: no room for the element that starts here", at, at);
    return explained("out of memory: no room for the text or value read here", at, npos);
}

}  // namespace stop_detail

// Why a parse that started at start gave 0 at position. text holds the bytes
// the library was given, up to its end or the first NUL, whichever is first.
inline StopExplanation explain_stop(std::string_view text, std::size_t start, int position) {
    using namespace stop_detail;
    if (position < 0) return explained("the parse did not start", 0, npos);
    std::size_t at = static_cast<std::size_t>(position);
    Walk walk(text.substr(0, at < text.size() ? at : text.size()), start, nullptr);
    return after_comment(walk, text, at >= text.size() ? at_end(walk, text) : inside(walk, text, at));
}

// The text a parse reads: up to end (-1 for its NUL) or an earlier NUL.
inline std::string_view parsed_text(const char* text, int end) {
    if (end < 0) return std::string_view(text);
    const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(end));
    return std::string_view(text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text)
                                      : static_cast<std::size_t>(end));
}

// Why Parse(text, &position, end), called with the position at start, gave
// 0 and left the position where it is now; with the places filled in.
inline StopExplanation explain_parse(const char* text, int end, int start, int position) {
    if (!text) return StopExplanation{"no text to parse", 0, markup::npos, Place{0, 0}, Place{0, 0}};
    std::string_view read = parsed_text(text, end);
    StopExplanation why = explain_stop(read, start < 0 ? 0 : static_cast<std::size_t>(start), position);
    why.place = place_of(read, why.stop);
    if (why.opened != markup::npos) why.opened_place = place_of(read, why.opened);
    return why;
}

}  // namespace qjxmlpsr

#endif
