// How the library reads markup, walked again over the host's text to explain
// a parse: which elements are open at a place, which construct the text ends
// inside, and what the library reads differently from XML on the way. Used by
// qjxmlpsr_stop_reason.hpp and qjxmlpsr_warnings.hpp; a host rarely needs it
// directly.
#ifndef QJXMLPSR_MARKUP_HPP
#define QJXMLPSR_MARKUP_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qjxmlpsr {

// A 1-based line and byte column.
struct Place {
    int line;
    int column;
};

// The place of index in text (index may be text's size).
inline Place place_of(std::string_view text, std::size_t index) {
    std::string_view before = text.substr(0, index);
    int line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = before.find('\n'); i != std::string_view::npos; i = before.find('\n', i + 1)) {
        ++line;
        line_start = i + 1;
    }
    return Place{line, static_cast<int>(index - line_start + 1)};
}

inline std::string place_text(Place place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

namespace markup {

constexpr std::size_t npos = std::string_view::npos;

// The longest name the library reads between a reference's "&" and its ";".
constexpr std::size_t kMaxReferenceName = 9;

inline bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline bool ends_name(char c) {
    return is_white_space(c) || c == '=' || c == ';' || c == '>' || c == '\'' || c == '/' || c == '"' || c == '\0';
}

inline bool starts_attribute(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

inline int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The number the library reads from the digits of "&#x...;", as strtoul
// with base 16 reads it, modulo 2 to the 32.
inline unsigned long hex_value(std::string_view digits) {
    std::size_t at = 0;
    while (at < digits.size() && (digits[at] == ' ' || (digits[at] >= '\t' && digits[at] <= '\r'))) ++at;
    bool negative = at < digits.size() && digits[at] == '-';
    if (at < digits.size() && (digits[at] == '-' || digits[at] == '+')) ++at;
    if (digits.substr(at, 2) == "0x" || digits.substr(at, 2) == "0X")
        if (at + 2 < digits.size() && hex_digit(digits[at + 2]) >= 0) at += 2;
    unsigned long value = 0;
    for (; at < digits.size() && hex_digit(digits[at]) >= 0; ++at)
        value = (value * 16 + static_cast<unsigned long>(hex_digit(digits[at]))) & 0xFFFFFFFFul;
    return negative ? (0x100000000ul - value) & 0xFFFFFFFFul : value;
}

// A reference as the library reads the "&" at one index.
struct Reference {
    std::size_t end = npos;  // the index of its ";", npos when the "&" is an ordinary byte
    bool hexadecimal = false;
    unsigned long value = 0;  // of a hexadecimal one, before it is cut to 8 bits
};

// The reference at amp: a named entity or "#x" and digits, its name at most
// kMaxReferenceName bytes. A reference may hold any byte, "<" and quotes
// included, but not NUL.
inline Reference read_reference(std::string_view text, std::size_t amp) {
    constexpr std::string_view kNames[] = {"amp", "lt", "gt", "quot", "apos"};
    Reference reference;
    for (std::size_t length = 0; length <= kMaxReferenceName && amp + 1 + length < text.size(); ++length) {
        char c = text[amp + 1 + length];
        if (c == '\0') return reference;
        if (c != ';') continue;
        std::string_view name = text.substr(amp + 1, length);
        if (name.substr(0, 2) == "#x") {
            reference.end = amp + 1 + length;
            reference.hexadecimal = true;
            reference.value = hex_value(name.substr(2));
            return reference;
        }
        for (std::string_view known : kNames)
            if (name == known) reference.end = amp + 1 + length;
        return reference;
    }
    return reference;
}

// What the library reads differently from XML, each at the index where it
// stands. An empty detail is a kind that needs no more words.
enum class Finding {
    comment_ends_early,   // at the "<!--"; also: where it ended, where "-->" stands
    decimal_reference,    // at the "&"
    unknown_reference,    // at the "&"
    hex_reference_cut,    // at the "&"
    text_after_child,     // at the first byte of the run
    unquoted_value,       // at the attribute's name
    cdata_section,        // at its "<"
};

struct Found {
    Finding kind;
    std::size_t at;
    std::string detail;        // the bytes or the name concerned
    std::size_t ended = npos;  // a comment: the ">" that ended it
    std::size_t closer = npos; // a comment: the "-->" after that, or npos
};

struct OpenElement {
    std::string_view name;
    std::size_t start;
    bool has_child;
    bool text_after_child_found;
};

enum class Unfinished { nothing, start_tag, attribute_value, end_tag, instruction, declaration, cdata };

// The text from start up to its end, walked as the library walks it, until
// the outermost element closes, an end tag does not match, or the text ends.
class Walk {
public:
    Walk(std::string_view text, std::size_t start, std::vector<Found>* found) : text_(text), found_(found) {
        run(start);
    }

    std::string_view text() const { return text_; }
    const std::vector<OpenElement>& open() const { return open_; }
    Unfinished unfinished() const { return unfinished_; }
    std::size_t unfinished_start() const { return unfinished_start_; }
    std::string_view unfinished_name() const { return unfinished_name_; }  // a start tag's, a value's attribute
    std::string_view element_name() const { return element_name_; }        // the tag a value belongs to
    bool root_closed() const { return closed_at_ != npos; }
    std::size_t closed_at() const { return closed_at_; }  // the ">" that closed the outermost element
    // The first attribute read with no quote after its "=", and the quote the
    // library took its value from (npos when none followed).
    std::size_t unquoted_at() const { return unquoted_at_; }
    std::size_t unquoted_quote() const { return unquoted_quote_; }
    std::string_view unquoted_name() const { return unquoted_name_; }
    std::string_view unquoted_element() const { return unquoted_element_; }
    // The first comment that ended at a ">" before its "-->": its "<!--",
    // that ">", and the "-->" after it (npos when none follows).
    std::size_t early_comment_at() const { return early_comment_.at; }
    std::size_t early_comment_ended() const { return early_comment_.ended; }
    std::size_t early_comment_closer() const { return early_comment_.closer; }

private:
    void note(Finding kind, std::size_t at, std::string detail, std::size_t ended = npos,
              std::size_t closer = npos) {
        if (found_) found_->push_back(Found{kind, at, std::move(detail), ended, closer});
    }

    std::size_t skip_white_space(std::size_t at) const {
        while (at < text_.size() && is_white_space(text_[at])) ++at;
        return at;
    }

    std::size_t scan_name(std::size_t at) const {
        while (at < text_.size() && !ends_name(text_[at])) ++at;
        return at;
    }

    // The "&" at amp in content or a value; returns the index to go on from.
    std::size_t reference(std::size_t amp) {
        Reference read = read_reference(text_, amp);
        if (read.end == npos) {
            note_text_reference(amp);
            return amp + 1;
        }
        if (read.hexadecimal && read.value > 0xFF)
            note(Finding::hex_reference_cut, amp, std::string(text_.substr(amp, read.end + 1 - amp)));
        return read.end + 1;
    }

    // An "&" the library keeps as a byte, when it looks like a reference.
    void note_text_reference(std::size_t amp) {
        constexpr std::size_t kLongestLooked = 32;
        std::size_t at = amp + 1;
        while (at < text_.size() && at - amp <= kLongestLooked && text_[at] != ';' && !is_white_space(text_[at]) &&
               text_[at] != '<' && text_[at] != '&' && text_[at] != '\'' && text_[at] != '"' && text_[at] != '\0')
            ++at;
        if (at >= text_.size() || text_[at] != ';' || at == amp + 1) return;
        std::string spelled(text_.substr(amp, at + 1 - amp));
        bool decimal = spelled.size() > 3 && spelled[1] == '#' &&
                       spelled.find_first_not_of("0123456789", 2) == spelled.size() - 1;
        note(decimal ? Finding::decimal_reference : Finding::unknown_reference, amp, spelled);
    }

    // The index of the quote closing the value opened at quote, or npos.
    std::size_t value_end(std::size_t quote) {
        for (std::size_t at = quote + 1; at < text_.size();) {
            at = text_.find_first_of(text_[quote] == '\'' ? "'&" : "\"&", at);
            if (at == npos || text_[at] == text_[quote]) return at;
            at = reference(at);
        }
        return npos;
    }

    // Whatever stands between an attribute's name and its opening quote is
    // passed over: an "=" and white space are all XML allows there. A text
    // that ends there is a start tag cut short, not a missing quote.
    void check_value_opening(std::size_t name_start, std::size_t name_end, std::size_t quote) {
        std::size_t at = skip_white_space(name_end);
        if (at < text_.size() && text_[at] == '=') at = skip_white_space(at + 1);
        if (at == (quote == npos ? text_.size() : quote) || unquoted_at_ != npos) return;
        unquoted_at_ = name_start;
        unquoted_quote_ = quote;
        unquoted_name_ = text_.substr(name_start, name_end - name_start);
        unquoted_element_ = element_name_;
        note(Finding::unquoted_value, name_start, std::string(unquoted_name_));
    }

    // The start tag whose "<" is at start; the index of its ">", or npos
    // when the text ends inside it.
    std::size_t start_tag(std::size_t start, bool& self_closing) {
        std::size_t at = skip_white_space(start + 1);
        std::size_t name_end = scan_name(at);
        unfinished_ = Unfinished::start_tag;
        unfinished_start_ = start;
        unfinished_name_ = text_.substr(at, name_end - at);
        element_name_ = unfinished_name_;
        for (at = skip_white_space(name_end); at < text_.size(); at = skip_white_space(at + 1)) {
            char c = text_[at];
            if (starts_attribute(c)) {
                std::size_t attribute_end = scan_name(at);
                std::size_t quote = text_.find_first_of("'\"", attribute_end);
                if (attribute_end == text_.size()) return npos;
                check_value_opening(at, attribute_end, quote);
                if (quote == npos) return npos;
                std::size_t closing = value_end(quote);
                if (closing == npos) {
                    unfinished_ = Unfinished::attribute_value;
                    unfinished_start_ = quote;
                    unfinished_name_ = text_.substr(at, attribute_end - at);
                    return npos;
                }
                at = closing;
            } else if (c == '/' && at + 1 < text_.size() && text_[at + 1] == '>') {
                self_closing = true;
                unfinished_ = Unfinished::nothing;
                return at + 1;
            } else if (c == '>') {
                self_closing = false;
                unfinished_ = Unfinished::nothing;
                return at;
            }
        }
        return npos;
    }

    // Processing instructions, declarations and comments end at the first ">".
    std::size_t skip_to_close(std::size_t start, Unfinished kind) {
        std::size_t close = text_.find('>', start);
        if (close == npos) {
            unfinished_ = kind;
            unfinished_start_ = start;
        } else if (text_.substr(start, 4) == "<!--" && (close < start + 6 || text_.substr(close - 2, 2) != "--")) {
            std::size_t closer = text_.find("-->", start + 4);
            if (early_comment_.at == npos)
                early_comment_ = Found{Finding::comment_ends_early, start, std::string(), close, closer};
            note(Finding::comment_ends_early, start, std::string(), close, closer);
        }
        return close;
    }

    // A run of content from at; the index of the "<" that ends it, or the end.
    std::size_t content(std::size_t at) {
        std::size_t first_byte = npos;
        for (;;) {
            std::size_t stop = text_.find_first_of("<&", at);
            std::size_t seen = text_.find_first_not_of(" \t\n\r", at);
            if (first_byte == npos && seen != npos && seen < stop) first_byte = seen;
            if (stop == npos || text_[stop] == '<') {
                note_text_after_child(first_byte);
                return stop == npos ? text_.size() : stop;
            }
            at = reference(stop);
        }
    }

    void note_text_after_child(std::size_t first_byte) {
        OpenElement& element = open_.back();
        if (first_byte == npos || !element.has_child || element.text_after_child_found) return;
        element.text_after_child_found = true;
        note(Finding::text_after_child, first_byte, std::string(element.name));
    }

    void child_done() {
        if (!open_.empty()) open_.back().has_child = true;
    }

    // One piece of markup at at; the index to go on from, or npos to stop.
    std::size_t markup(std::size_t at) {
        std::string_view rest = text_.substr(at + 1);
        if (rest.substr(0, 7) == "![CDATA") {
            unfinished_ = Unfinished::cdata;
            unfinished_start_ = at;
            note(Finding::cdata_section, at, std::string());
            return npos;
        }
        if (!rest.empty() && (rest[0] == '?' || rest[0] == '!')) {
            std::size_t close = skip_to_close(at, rest[0] == '?' ? Unfinished::instruction : Unfinished::declaration);
            return close == npos ? npos : close + 1;
        }
        if (!rest.empty() && rest[0] == '/') return end_tag(at);
        bool self_closing = false;
        std::size_t close = start_tag(at, self_closing);
        if (close == npos) return npos;
        if (!self_closing) {
            open_.push_back(OpenElement{element_name_, at, false, false});
            return close + 1;
        }
        if (open_.empty()) {
            closed_at_ = close;
            return npos;
        }
        child_done();
        return close + 1;
    }

    std::size_t end_tag(std::size_t at) {
        std::size_t close = text_.find('>', at);
        if (close == npos) {
            unfinished_ = Unfinished::end_tag;
            unfinished_start_ = at;
            return npos;
        }
        if (open_.empty() || text_.substr(at + 2, close - at - 2) != open_.back().name) return npos;
        open_.pop_back();
        if (open_.empty()) {
            closed_at_ = close;
            return npos;
        }
        child_done();
        return close + 1;
    }

    void run(std::size_t at) {
        while (at != npos && at < text_.size()) {
            if (text_[at] == '<') {
                at = markup(at);
            } else if (open_.empty()) {
                at = text_.find('<', at);
            } else {
                at = content(at);
            }
        }
    }

    std::string_view text_;
    std::vector<Found>* found_;
    std::vector<OpenElement> open_;
    Unfinished unfinished_ = Unfinished::nothing;
    std::size_t unfinished_start_ = 0;
    std::string_view unfinished_name_;
    std::string_view element_name_;
    std::size_t closed_at_ = npos;
    std::size_t unquoted_at_ = npos;
    std::size_t unquoted_quote_ = npos;
    std::string_view unquoted_name_;
    std::string_view unquoted_element_;
    Found early_comment_{Finding::comment_ends_early, npos, std::string(), npos, npos};
};

}  // namespace markup
}  // namespace qjxmlpsr

#endif
