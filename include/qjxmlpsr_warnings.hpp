// What the library read differently from XML in one parse: a host that shows
// the tree, or writes it back, may want to say so. Each kind is reported once,
// at its first place, with the count of the others.
#ifndef QJXMLPSR_WARNINGS_HPP
#define QJXMLPSR_WARNINGS_HPP

#include "qjxmlpsr_markup.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qjxmlpsr {

enum class WarningKind {
    content_not_read,      // after the outermost element
    comment_ends_early,    // at a ">" before its "-->"
    decimal_reference,     // kept as text
    unknown_reference,     // kept as text
    hex_reference_cut,     // above 0xFF: only the low byte is kept
    text_after_child,      // written ahead of the element's children
    unquoted_value,        // the value is taken from the next quote
    cdata_section,         // the parse stops there
};

struct Warning {
    WarningKind kind;
    std::size_t at;       // index in the text
    Place place;          // of at
    std::string message;  // one line
    int others;           // further places of the same kind
};

namespace warning_detail {

using markup::Finding;
using markup::Found;
using markup::npos;

inline std::string comment_message(std::string_view text, const Found& found) {
    std::string message = "comment ends at the \">\" at " + place_text(place_of(text, found.ended));
    if (found.closer == npos) return message + "; no \"-->\" follows";
    return message + ", before its \"-->\" at " + place_text(place_of(text, found.closer)) +
           ": what lies between is read as content";
}

inline std::string message_for(std::string_view text, const Found& found) {
    switch (found.kind) {
        case Finding::comment_ends_early:
            return comment_message(text, found);
        case Finding::decimal_reference:
            return "decimal reference " + found.detail + " kept as text: the library reads only &#x...; references";
        case Finding::unknown_reference:
            return "reference " + found.detail +
                   " kept as text: the library knows &amp; &lt; &gt; &quot; &apos; and &#x...; of at most " +
                   std::to_string(markup::kMaxReferenceName - 2) + " digits";
        case Finding::hex_reference_cut:
            return "reference " + found.detail + " is above 0xFF: the library keeps only its low byte";
        case Finding::text_after_child:
            return "text of <" + found.detail + "> after a child element: it will be written ahead of the children";
        case Finding::unquoted_value:
            return "the value of attribute " + found.detail + " lacks its opening quote";
        case Finding::cdata_section:
            return "CDATA section: the library keeps it as an element named CDATA and reads nothing after it";
    }
    return std::string();
}

inline WarningKind kind_of(Finding finding) {
    switch (finding) {
        case Finding::comment_ends_early: return WarningKind::comment_ends_early;
        case Finding::decimal_reference: return WarningKind::decimal_reference;
        case Finding::unknown_reference: return WarningKind::unknown_reference;
        case Finding::hex_reference_cut: return WarningKind::hex_reference_cut;
        case Finding::text_after_child: return WarningKind::text_after_child;
        case Finding::unquoted_value: return WarningKind::unquoted_value;
        case Finding::cdata_section: break;
    }
    return WarningKind::cdata_section;
}

// Comments, processing instructions and white space after the outermost
// element lose nothing; anything else is not read.
inline std::size_t unread_content(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find_first_not_of(" \t\n\r", from); at != npos;
         at = text.find_first_not_of(" \t\n\r", at)) {
        std::string_view rest = text.substr(at);
        std::string_view closer = rest.substr(0, 4) == "<!--" ? "-->" : rest.substr(0, 2) == "<?" ? "?>" : "";
        if (closer.empty()) return at;
        std::size_t close = text.find(closer, at + 2);
        if (close == npos) return at;
        at = close + closer.size();
    }
    return npos;
}

inline void add(std::vector<Warning>& warnings, std::string_view text, WarningKind kind, std::size_t at,
                std::string message) {
    for (Warning& warning : warnings) {
        if (warning.kind != kind) continue;
        ++warning.others;
        return;
    }
    warnings.push_back(Warning{kind, at, place_of(text, at), std::move(message), 0});
}

}  // namespace warning_detail

// The warnings for a parse of text that started at start and gave ok with
// the position at position. text holds the bytes the library was given, up
// to its end or the first NUL; the warnings are in the order first found.
inline std::vector<Warning> find_warnings(std::string_view text, std::size_t start, bool ok, int position) {
    using namespace warning_detail;
    std::size_t stop = position < 0 ? 0 : static_cast<std::size_t>(position);
    std::vector<Found> found;
    markup::Walk walk(text.substr(0, ok ? stop + 1 : stop), start, &found);
    std::vector<Warning> warnings;
    for (const Found& one : found) add(warnings, text, kind_of(one.kind), one.at, message_for(text, one));
    std::size_t unread = ok && walk.root_closed() ? unread_content(text, walk.closed_at() + 1) : npos;
    if (unread != npos)
        add(warnings, text, WarningKind::content_not_read, unread,
            "content after the outermost element (closed at " + place_text(place_of(text, walk.closed_at())) +
                ") is not read");
    return warnings;
}

}  // namespace qjxmlpsr

#endif
