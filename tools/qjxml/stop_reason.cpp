// The reason is found by walking the markup up to where the parser left, the
// way the parser walks it: which elements are still open there, and which
// construct (start tag, value, comment...) the text ends inside.
#include "stop_reason.h"

#include "document_file.h"

#include <cstddef>
#include <vector>

namespace qjxml_tool {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool ends_name(char c) {
    return is_white_space(c) || c == '=' || c == ';' || c == '>' || c == '\'' || c == '/' || c == '"';
}

bool starts_attribute(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

// The index of the ";" ending the character reference whose "&" is at amp,
// as the library decodes it (a named entity or "#x" and up to nine bytes of
// name), or npos when the "&" stands for itself. A reference may hold any
// byte, "<" and quotes included.
std::size_t reference_end(std::string_view text, std::size_t amp) {
    constexpr std::size_t kMaxName = 9;
    constexpr std::string_view kNames[] = {"amp", "lt", "gt", "quot", "apos"};
    for (std::size_t length = 0; length <= kMaxName && amp + 1 + length < text.size(); ++length) {
        char c = text[amp + 1 + length];
        if (c == '\0') return npos;
        if (c != ';') continue;
        std::string_view name = text.substr(amp + 1, length);
        if (name.substr(0, 2) == "#x") return amp + 1 + length;
        for (std::string_view known : kNames)
            if (name == known) return amp + 1 + length;
        return npos;
    }
    return npos;
}

// The index of the quote closing the value opened at quote, passing over
// references as the library decodes them, or npos.
std::size_t value_end(std::string_view text, std::size_t quote) {
    for (std::size_t at = quote + 1; at < text.size(); ++at) {
        at = text.find_first_of(text[quote] == '\'' ? "'&" : "\"&", at);
        if (at == npos || text[at] == text[quote]) return at;
        std::size_t reference = reference_end(text, at);
        if (reference != npos) at = reference;
    }
    return npos;
}

enum class Unfinished { nothing, start_tag, attribute_value, end_tag, instruction, declaration, cdata };

struct OpenElement {
    std::string_view name;
    std::size_t start;
};

struct Walk {
    std::string_view text;  // up to where the walk stops
    std::vector<OpenElement> open;
    Unfinished unfinished = Unfinished::nothing;
    std::size_t unfinished_start = 0;
    std::string_view unfinished_name;  // the tag of a start tag, the attribute of a value
    std::string_view element_name;     // the tag a value belongs to
};

std::size_t skip_white_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_white_space(text[at])) ++at;
    return at;
}

std::size_t scan_name(std::string_view text, std::size_t at) {
    while (at < text.size() && !ends_name(text[at])) ++at;
    return at;
}

// Walks the start tag whose "<" is at start; returns the index of its ">",
// or npos when the text ends inside it (walk.unfinished then says where).
std::size_t walk_start_tag(Walk& walk, std::size_t start, bool& self_closing) {
    std::string_view text = walk.text;
    std::size_t at = skip_white_space(text, start + 1);
    std::size_t name_end = scan_name(text, at);
    walk.unfinished = Unfinished::start_tag;
    walk.unfinished_start = start;
    walk.unfinished_name = text.substr(at, name_end - at);
    walk.element_name = walk.unfinished_name;
    for (at = skip_white_space(text, name_end); at < text.size(); at = skip_white_space(text, at + 1)) {
        char c = text[at];
        if (starts_attribute(c)) {
            std::size_t attribute_end = scan_name(text, at);
            std::size_t quote = text.find_first_of("'\"", attribute_end);
            if (attribute_end == text.size() || quote == npos) return npos;
            std::size_t closing = value_end(text, quote);
            if (closing == npos) {
                walk.unfinished = Unfinished::attribute_value;
                walk.unfinished_start = quote;
                walk.unfinished_name = text.substr(at, attribute_end - at);
                return npos;
            }
            at = closing;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '>') {
            self_closing = true;
            walk.unfinished = Unfinished::nothing;
            return at + 1;
        } else if (c == '>') {
            self_closing = false;
            walk.unfinished = Unfinished::nothing;
            return at;
        }
    }
    return npos;
}

// The index of the ">" closing the construct at start, or npos (and the
// construct is left unfinished).
std::size_t walk_to_close(Walk& walk, std::size_t start, Unfinished kind) {
    std::size_t close = walk.text.find('>', start);
    if (close == npos) {
        walk.unfinished = kind;
        walk.unfinished_start = start;
    }
    return close;
}

// The next "<" from at that opens markup: inside an element, a "<" that a
// character reference holds is text.
std::size_t next_markup(const Walk& walk, std::size_t at) {
    if (walk.open.empty()) return walk.text.find('<', at);
    for (;; ++at) {
        at = walk.text.find_first_of("<&", at);
        if (at == npos || walk.text[at] == '<') return at;
        std::size_t reference = reference_end(walk.text, at);
        if (reference != npos) at = reference;
    }
}

Walk walk_markup(std::string_view text) {
    Walk walk;
    walk.text = text;
    for (std::size_t at = next_markup(walk, 0); at != npos; at = next_markup(walk, at + 1)) {
        std::string_view rest = text.substr(at + 1);
        if (rest.substr(0, 7) == "![CDATA") {
            walk.unfinished = Unfinished::cdata;
            walk.unfinished_start = at;
            return walk;
        }
        if (!rest.empty() && (rest[0] == '?' || rest[0] == '!')) {
            at = walk_to_close(walk, at, rest[0] == '?' ? Unfinished::instruction : Unfinished::declaration);
        } else if (!rest.empty() && rest[0] == '/') {
            at = walk_to_close(walk, at, Unfinished::end_tag);
            if (at != npos && !walk.open.empty()) walk.open.pop_back();
        } else {
            bool self_closing = false;
            std::size_t start = at;
            at = walk_start_tag(walk, start, self_closing);
            if (at != npos && !self_closing) walk.open.push_back(OpenElement{walk.element_name, start});
        }
        if (at == npos) break;
    }
    return walk;
}

std::string quoted_tag(std::string_view name) { return "<" + std::string(name) + ">"; }

std::string opened_at(std::string_view text, std::size_t start) {
    LineColumn where = line_column(text, start);
    return " (opened at " + std::to_string(where.line) + ":" + std::to_string(where.column) + ")";
}

std::string end_of_text_reason(const Walk& walk, std::string_view text) {
    std::string opened = opened_at(text, walk.unfinished_start);
    switch (walk.unfinished) {
        case Unfinished::start_tag:
            return "end of text inside the start tag " + quoted_tag(walk.unfinished_name) + opened;
        case Unfinished::attribute_value:
            return "end of text inside the value of attribute " + std::string(walk.unfinished_name) + " of " +
                   quoted_tag(walk.element_name) + opened;
        case Unfinished::end_tag:
            return "end of text inside an end tag" + opened;
        case Unfinished::instruction:
            return "end of text inside a processing instruction" + opened;
        case Unfinished::declaration:
            return "end of text inside a comment or declaration" + opened;
        case Unfinished::cdata:
        case Unfinished::nothing:
            break;
    }
    if (walk.open.empty()) return "no element: the text holds no start tag";
    const OpenElement& innermost = walk.open.back();
    return "end of text before the end tag of " + quoted_tag(innermost.name) + opened_at(text, innermost.start);
}

std::string end_tag_reason(const Walk& walk, std::string_view text, std::size_t at) {
    if (walk.open.empty()) return "end tag before the first start tag";
    const OpenElement& innermost = walk.open.back();
    std::size_t close = text.find('>', at);
    if (close == npos) return "end of text inside the end tag of " + quoted_tag(innermost.name);
    std::string_view written = text.substr(at + 2, close - at - 2);
    std::size_t name_end = written.find_first_of(" \t\n\r");
    if (name_end != npos && written.substr(0, name_end) == innermost.name)
        return "white space before \">\" in the end tag of " + quoted_tag(innermost.name);
    return "end tag </" + std::string(written) + "> does not match " + quoted_tag(innermost.name) +
           opened_at(text, innermost.start);
}

// Whatever follows a CDATA section stays unread, its own "]]>" too when the
// text ends right after it.
std::string cdata_reason(std::string_view text, std::size_t start) {
    bool terminated = text.find("]]>", start + 9) != npos;
    return (terminated ? "CDATA section" : "unterminated CDATA section") + opened_at(text, start) +
           ": the library keeps it as an element named CDATA and reads nothing after it";
}

}  // namespace

std::string stop_reason(std::string_view text, int position) {
    if (position < 0) return "the parse did not start";
    std::size_t at = static_cast<std::size_t>(position);
    if (at >= text.size()) {
        if (text.empty()) return "empty document";
        Walk walk = walk_markup(text);
        if (walk.unfinished == Unfinished::cdata) return cdata_reason(text, walk.unfinished_start);
        return end_of_text_reason(walk, text);
    }
    Walk walk = walk_markup(text.substr(0, at));
    if (walk.unfinished == Unfinished::cdata) return cdata_reason(text, walk.unfinished_start);
    if (text[at] == '<' && at + 1 < text.size() && text[at + 1] == '/') return end_tag_reason(walk, text, at);
    // Nesting has no limit: a start tag stops the parse only when the tree
    // cannot grow.
    if (text[at] == '<') return "out of memory: no room for the element that starts here";
    return "the parse stopped here";
}

}  // namespace qjxml_tool
