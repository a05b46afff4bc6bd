// QJXMLPsr for C++ hosts: a small header-only layer over the binary interface
// of qjxmlpsr.h. Owning handles release through the Delete exports, names,
// values and texts come back as std::string_view, children, attributes and
// list entries work with range-for, and output is sized with GetLength.
//
// Views (Element, Attribute) borrow from a tree and stay valid exactly as
// long as the pointers the library hands out: until the tree is released or
// a removal replaces the node. Nothing here throws on its own; building a
// std::string may throw std::bad_alloc as usual.
#ifndef QJXMLPSR_HPP
#define QJXMLPSR_HPP

#include "qjxmlpsr.h"
#include "qjxmlpsr_stop_reason.hpp"

#include <climits>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qjxmlpsr {

// 1 when the loaded library serves the interface this header was built for.
inline bool version_supported() { return CheckVersion(QJXMLPSR_VERSION) != 0; }

// Releases any of the four object kinds through its own Delete export.
struct Release {
    void operator()(QJXMLElement* object) const { DeleteQJXMLElement(object); }
    void operator()(QJXMLTag* object) const { DeleteQJXMLTag(object); }
    void operator()(QJXMLAttribute* object) const { DeleteQJXMLAttribute(object); }
    void operator()(QJXMLListElement* object) const { DeleteQJXMLListElement(object); }
};

// A move-only owner of an object the host created; null when memory ran out.
template <class T>
using Owned = std::unique_ptr<T, Release>;

inline Owned<QJXMLElement> make_element(const QJXMLElement* source = nullptr) {
    return Owned<QJXMLElement>(CreateQJXMLElement(source));
}
inline Owned<QJXMLTag> make_tag() { return Owned<QJXMLTag>(CreateQJXMLTag()); }
inline Owned<QJXMLAttribute> make_attribute() { return Owned<QJXMLAttribute>(CreateQJXMLAttribute()); }
inline Owned<QJXMLListElement> make_list() { return Owned<QJXMLListElement>(CreateQJXMLListElement()); }

// A counted block as a view; for a null block an empty view whose data() is
// still a valid string, so that it prints with "%.*s".
inline std::string_view nothing() { return std::string_view("", 0); }
inline std::string_view view(const char* block, int length) {
    return block ? std::string_view(block, static_cast<std::size_t>(length)) : nothing();
}
inline std::string_view view(const char* text) { return text ? std::string_view(text) : nothing(); }

// One name/value pair of a start tag, borrowed from its tag.
class Attribute {
public:
    explicit Attribute(const QJXMLAttribute* attribute = nullptr) : attribute_(attribute) {}
    explicit operator bool() const { return attribute_ != nullptr; }
    const QJXMLAttribute* get() const { return attribute_; }

    std::string_view name() const { return view(attribute_->name, attribute_->nameLen); }
    std::string_view value() const { return view(attribute_->value, attribute_->valueLen); }
    bool has_value() const { return attribute_->value != nullptr; }
    Attribute next() const { return Attribute(attribute_->next); }

private:
    const QJXMLAttribute* attribute_;
};

// Walks an attribute chain in order.
class AttributeRange {
public:
    class iterator {
    public:
        explicit iterator(const QJXMLAttribute* at) : at_(at) {}
        Attribute operator*() const { return Attribute(at_); }
        iterator& operator++() {
            at_ = at_->next;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const QJXMLAttribute* at_;
    };

    explicit AttributeRange(const QJXMLAttribute* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }

private:
    const QJXMLAttribute* first_;
};

class ChildRange;

// One node of a tree, borrowed from the tree. A null Element answers every
// question with nothing: an empty view, 0, a null Element.
class Element {
public:
    explicit Element(QJXMLElement* element = nullptr) : element_(element) {}
    explicit operator bool() const { return element_ != nullptr; }
    QJXMLElement* get() const { return element_; }
    bool operator==(const Element& other) const { return element_ == other.element_; }
    bool operator!=(const Element& other) const { return element_ != other.element_; }

    std::string_view name() const { return has_tag() ? view(element_->tag->name, element_->tag->nameLen) : nothing(); }
    std::string_view text() const { return element_ ? view(element_->text, element_->textLen) : nothing(); }
    bool has_tag() const { return element_ && element_->tag; }
    bool self_closing() const { return has_tag() && element_->tag->selfClosing == 1; }

    // The value of the first attribute of exactly that name; empty when there
    // is none or it has no value (ask has_attribute to tell them apart).
    std::string_view attribute(const char* name) const {
        return element_ ? view(element_->GetAttributeValue(name)) : nothing();
    }
    bool has_attribute(const char* name) const { return element_ && element_->HasAttribute(name); }
    AttributeRange attributes() const { return AttributeRange(has_tag() ? element_->tag->attributes : nullptr); }

    Element parent() const { return Element(element_ ? element_->GetParent() : nullptr); }
    int child_count() const { return element_ ? element_->GetChildCount() : 0; }
    Element child(int index) const { return Element(element_ ? element_->GetChild(index) : nullptr); }
    inline ChildRange children() const;

    // The subtree as compact XML. Empty also when the text would be longer
    // than an int can count or the library had no memory to walk a deep
    // tree: GetLength() then reports INT_MAX, and no buffer is made for it.
    std::string to_string() const {
        if (!element_) return std::string();
        int room = element_->GetLength();
        if (room < 0 || room == INT_MAX) return std::string();
        std::string out(static_cast<std::size_t>(room), '\0');
        out.resize(static_cast<std::size_t>(element_->ToString(out.data())));
        return out;
    }

    // The outline listing of the subtree: one line per tagged element, its
    // depth in the whole tree followed by its name. Empty when the library
    // had no memory to walk a deep tree.
    std::string outline() const {
        if (!element_) return std::string();
        std::string out(outline_room(element_, depth()), '\0');
        element_->Outline(out.data());
        out.resize(std::char_traits<char>::length(out.data()));
        return out;
    }

    int depth() const {
        int depth = 0;
        for (const QJXMLElement* at = element_; at; at = at->GetParent()) ++depth;
        return depth;
    }

private:
    static std::size_t decimal_digits(int number) {
        std::size_t digits = 1;
        for (; number >= 10; number /= 10) ++digits;
        return digits;
    }
    static int depth_in_tree(const QJXMLElement* element) {
        int depth = 0;
        for (; element; element = element->parent) ++depth;
        return depth;
    }

    // What Outline appends for the subtree, without its NUL: the digits of
    // each tagged element's depth, its name and a line feed. The walk keeps
    // its path in a vector, so it fits any depth the heap holds, and gives a
    // child the depth that Outline gives it.
    static std::size_t outline_room(const QJXMLElement* root, int depth) {
        struct Open {
            const QJXMLElement* element;
            int depth;
            int next;
        };
        if (!root->tag) return 0;
        std::size_t room = decimal_digits(depth) + static_cast<std::size_t>(root->tag->nameLen) + 1;
        std::vector<Open> path{Open{root, depth, 0}};
        while (!path.empty()) {
            Open& open = path.back();
            if (open.next == open.element->childCount) {
                path.pop_back();
                continue;
            }
            const QJXMLElement* child = open.element->children[open.next++];
            if (!child->tag) continue;
            int child_depth = child->parent == open.element ? open.depth + 1 : depth_in_tree(child);
            room += decimal_digits(child_depth) + static_cast<std::size_t>(child->tag->nameLen) + 1;
            path.push_back(Open{child, child_depth, 0});
        }
        return room;
    }

    QJXMLElement* element_;
};

// The children of one element in document order.
class ChildRange {
public:
    class iterator {
    public:
        explicit iterator(QJXMLElement* const* at) : at_(at) {}
        Element operator*() const { return Element(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        QJXMLElement* const* at_;
    };

    explicit ChildRange(const QJXMLElement* parent) : parent_(parent) {}
    iterator begin() const { return iterator(parent_ ? parent_->children : nullptr); }
    iterator end() const {
        return iterator(parent_ && parent_->children ? parent_->children + parent_->childCount : nullptr);
    }

private:
    const QJXMLElement* parent_;
};

inline ChildRange Element::children() const { return ChildRange(element_); }

// Where a parse ended: ok is the library's result, position the index of the
// last byte it read (at or past end when it ran out of text). A failed parse
// also says why: the reason, the line and column where it stopped, and the
// line and column where the construct left unfinished opened (0 when none).
struct ParseResult {
    bool ok;
    int position;
    std::string reason{};
    int line = 0;
    int column = 0;
    int opened_line = 0;
    int opened_column = 0;
};

// An owned tree: an empty root that parse() fills.
class Document {
public:
    Document() : root_(make_element()) {}
    explicit Document(Element source) : root_(make_element(source.get())) {}

    // False only when memory for the root ran out.
    explicit operator bool() const { return root_ != nullptr; }
    Element root() const { return Element(root_.get()); }

    // Parses text (NUL-terminated) from position up to end, -1 meaning its NUL.
    ParseResult parse(const char* text, int end = -1, int position = 0) {
        if (!root_) return ParseResult{false, position, "out of memory: no room for the tree"};
        int start = position;
        ParseResult result{root_->Parse(text, &position, end) != 0, position};
        if (result.ok) return result;
        StopExplanation why = explain_parse(text, end, start, position);
        result.reason = std::move(why.reason);
        result.line = why.place.line;
        result.column = why.place.column;
        result.opened_line = why.opened_place.line;
        result.opened_column = why.opened_place.column;
        return result;
    }

private:
    Owned<QJXMLElement> root_;
};

// An owned selection list. It borrows the elements it lists: read it only
// while their tree lives and no removal has replaced them.
class List {
public:
    class iterator {
    public:
        iterator(const QJXMLListElement* list, int index) : list_(list), index_(index) {}
        Element operator*() const { return Element(list_->GetAt(index_)); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return index_ != other.index_; }

    private:
        const QJXMLListElement* list_;
        int index_;
    };

    List() : list_(make_list()) {}

    // False only when memory for the list ran out.
    explicit operator bool() const { return list_ != nullptr; }
    QJXMLListElement* get() const { return list_.get(); }

    int size() const { return list_ ? list_->GetCount() : 0; }
    Element operator[](int index) const { return Element(list_ ? list_->GetAt(index) : nullptr); }
    iterator begin() const { return iterator(list_.get(), 0); }
    iterator end() const { return iterator(list_.get(), size()); }

    bool add(Element element, const char* sort_key = nullptr, bool unique = false) {
        return list_ && list_->Add(element.get(), sort_key, unique ? 1 : 0);
    }
    void clear() {
        if (list_) list_->Clear();
    }

    // Empties the list and lists root's children (all descendants when
    // recursive) whose name matches pattern and that satisfy condition, placed
    // by sort_key. The result is the library's flag, not the count.
    bool select(const char* pattern, Element root, bool recursive = false, const char* condition = nullptr,
                const char* sort_key = nullptr) {
        return list_ && list_->Select(pattern, root.get(), recursive ? 1 : 0, condition, sort_key);
    }

    // Adds the elements of source that satisfy an attribute condition and are
    // not listed yet, placed by sort_key.
    bool filter(const List& source, const char* condition, const char* sort_key = nullptr) {
        return list_ && list_->Filter(source.get(), condition, sort_key);
    }

private:
    Owned<QJXMLListElement> list_;
};

}  // namespace qjxmlpsr

#endif
