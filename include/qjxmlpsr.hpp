// QJXMLPsr for C++ hosts: a small header-only layer over the binary interface
// of qjxmlpsr.h. Owning handles release through the Delete exports; names,
// values and texts come back as std::string_view; string arguments may be
// const char*, std::string or std::string_view; children, attributes and list
// entries are ranges whose iterators the standard algorithms (and, in C++20,
// the range algorithms) take; edits say with a bool or a null Element whether
// they were done; output is sized with GetLength.
//
// Views (Element, Attribute) borrow from a tree and stay valid exactly as
// long as the pointers the library hands out: until the tree is released or
// a removal replaces the node. Nothing here throws on its own; building a
// std::string or the outline's work list may throw std::bad_alloc as usual.
#ifndef QJXMLPSR_HPP
#define QJXMLPSR_HPP

#if __cplusplus < 201703L && (!defined(_MSVC_LANG) || _MSVC_LANG < 201703L)
#error "qjxmlpsr.hpp needs C++17 or later; a host of an older standard uses qjxmlpsr.h alone"
#endif

#include "qjxmlpsr.h"
#include "qjxmlpsr_stop_reason.hpp"

#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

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

namespace detail {

// Room for a string and its NUL: inline when short (names and values mostly
// are), else a heap block, taken without throwing.
class Scratch {
public:
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        if (block_ != inline_) delete[] block_;
    }

    // size bytes and one more for the NUL; null when the heap had none.
    char* room(std::size_t size) {
        if (size < sizeof inline_) return block_ = inline_;
        if (size == static_cast<std::size_t>(-1)) return block_ = nullptr;
        return block_ = new (std::nothrow) char[size + 1];
    }

private:
    char inline_[128];
    char* block_ = inline_;
};

}  // namespace detail

// A string argument as the library takes it, NUL-terminated. A const char*
// (null included) and a std::string go through as they are; a
// std::string_view, which need not end in a NUL, is copied with one. A string
// holding a NUL is refused, since the library would read only up to it, and
// so is a copy the heap had no room for: ok() is then false, and the
// operation that took the argument does nothing and reports failure.
class NulTerminated {
public:
    NulTerminated(const char* text) : text_(text), ok_(true) {}
    NulTerminated(const std::string& text) : text_(text.c_str()), size_(text.size()), ok_(!holds_nul(text)) {}
    NulTerminated(std::string_view text) : size_(text.size()), ok_(!holds_nul(text)) {
        char* copy = ok_ ? scratch_.room(text.size()) : nullptr;
        ok_ = copy != nullptr;
        if (!ok_) return;
        if (!text.empty()) std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        text_ = copy;
    }
    NulTerminated(const NulTerminated&) = delete;
    NulTerminated& operator=(const NulTerminated&) = delete;

    bool ok() const { return ok_; }
    // ok() and not a null const char*: a string the operation can use.
    bool usable() const { return ok_ && text_ != nullptr; }
    const char* c_str() const { return ok_ ? text_ : nullptr; }
    std::size_t size() const {
        if (size_ == kUnmeasured) size_ = text_ ? std::char_traits<char>::length(text_) : 0;
        return size_;
    }

private:
    static constexpr std::size_t kUnmeasured = static_cast<std::size_t>(-1);
    static bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

    detail::Scratch scratch_;
    const char* text_ = nullptr;
    mutable std::size_t size_ = kUnmeasured;
    bool ok_;
};

// What an iterator's operator-> gives: the view it stands on, by value.
template <class View>
struct Arrow {
    View view;
    const View* operator->() const { return &view; }
};

// The member types std::iterator_traits reads, for an iterator that gives
// views by value.
template <class Category, class View>
struct ViewIteratorTypes {
    using iterator_category = Category;
    using iterator_concept = Category;
    using value_type = View;
    using difference_type = std::ptrdiff_t;
    using reference = View;
    using pointer = Arrow<View>;
};

// One name/value pair of a start tag, borrowed from its tag. A null
// Attribute answers with empty views.
class Attribute {
public:
    explicit Attribute(const QJXMLAttribute* attribute = nullptr) : attribute_(attribute) {}
    explicit operator bool() const { return attribute_ != nullptr; }
    const QJXMLAttribute* get() const { return attribute_; }
    bool operator==(const Attribute& other) const { return attribute_ == other.attribute_; }
    bool operator!=(const Attribute& other) const { return attribute_ != other.attribute_; }

    std::string_view name() const { return attribute_ ? view(attribute_->name, attribute_->nameLen) : nothing(); }
    std::string_view value() const { return attribute_ ? view(attribute_->value, attribute_->valueLen) : nothing(); }
    bool has_value() const { return attribute_ && attribute_->value != nullptr; }
    Attribute next() const { return Attribute(attribute_ ? attribute_->next : nullptr); }

private:
    const QJXMLAttribute* attribute_;
};

// An attribute chain in order: a forward range, the chain being linked.
class AttributeRange {
public:
    class iterator : public ViewIteratorTypes<std::forward_iterator_tag, Attribute> {
    public:
        iterator() = default;
        explicit iterator(const QJXMLAttribute* at) : at_(at) {}
        Attribute operator*() const { return Attribute(at_); }
        pointer operator->() const { return pointer{**this}; }
        iterator& operator++() {
            at_ = at_->next;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const QJXMLAttribute* at_ = nullptr;
    };

    AttributeRange() = default;
    explicit AttributeRange(const QJXMLAttribute* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }
    bool empty() const { return first_ == nullptr; }

private:
    const QJXMLAttribute* first_ = nullptr;
};

class ChildRange;
class Document;

// One node of a tree, borrowed from the tree. A null Element answers every
// question with nothing (an empty view, 0, a null Element) and refuses every
// edit.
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
    std::string_view attribute(NulTerminated name) const {
        return element_ && name.ok() ? view(element_->GetAttributeValue(name.c_str())) : nothing();
    }
    bool has_attribute(NulTerminated name) const {
        return element_ && name.ok() && element_->HasAttribute(name.c_str());
    }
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
        std::string out(outline_size(), '\0');
        if (out.empty() || !element_->Outline(out.data())) return std::string();
        out.resize(std::char_traits<char>::length(out.data()));
        return out;
    }

    // What Outline appends for the subtree, without the NUL: a host of the
    // plain Outline gives it a buffer of this size plus one. For each tagged
    // element not under an element without a tag: the digits of its depth,
    // its name and a line feed. A child whose parent link is not the element
    // holding it gets the depth along its own links, as Outline gives it.
    std::size_t outline_size() const {
        struct Open {
            const QJXMLElement* element;
            int depth;
            int next;
        };
        if (!has_tag()) return 0;
        const int root_depth = depth();
        std::size_t size = line_size(element_, root_depth);
        std::vector<Open> path{Open{element_, root_depth, 0}};
        while (!path.empty()) {
            Open& open = path.back();
            if (open.next == open.element->childCount) {
                path.pop_back();
                continue;
            }
            const QJXMLElement* child = open.element->children[open.next++];
            if (!child->tag) continue;
            int child_depth = child->parent == open.element ? open.depth + 1 : depth_of(child);
            size += line_size(child, child_depth);
            path.push_back(Open{child, child_depth, 0});
        }
        return size;
    }

    // 1 for a root, and 1 more for each ancestor.
    int depth() const { return depth_of(element_); }

    // Edits. Each gives the element it made or placed (a null Element when it
    // was refused or memory ran out), or a bool that says whether it was
    // done; a refused edit changes nothing. An element written as "<a/>"
    // that gains a child or a text through them gets an end tag, so that the
    // output reads back as the same tree.

    // A new last child named name, written "<name/>" until it gains content.
    // The name is refused when the library would not read "<name/>" back as
    // exactly that name: empty, with white space or one of = ; > ' / " or a
    // NUL, or a comment, declaration or processing instruction.
    inline Element append_element(std::string_view name) const;

    // Takes child as the new last child. Ownership passes to the tree only
    // when the library took the child; when it refused (or memory ran out),
    // child still owns it. A Document gives up its root the same way and is
    // then empty until its next parse.
    Element adopt(Owned<QJXMLElement>& child) const {
        if (!element_ || !child || !element_->AddChild(child.get())) return Element();
        give_end_tag();
        return Element(child.release());
    }
    Element adopt(Owned<QJXMLElement>&& child) const { return adopt(child); }
    inline Element adopt(Document& document) const;

    // A deep copy of source as the new last child, or at index (clamped into
    // 0 to child_count()); the source may be this element or an ancestor.
    Element append_copy(Element source) const {
        if (!element_ || !source) return Element();
        QJXMLElement* copy = element_->AppendChild(source.get());
        if (copy) give_end_tag();
        return Element(copy);
    }
    Element insert_copy(int index, Element source) const {
        if (!element_ || !source) return Element();
        int at = index < 0 ? 0 : (index > child_count() ? child_count() : index);
        if (!element_->InsertChild(at, source.get())) return Element();
        give_end_tag();
        return child(at);
    }

    // Removals; true when something was removed. A removal replaces every
    // later sibling by a copy of itself: Elements and list entries for them,
    // or for anything inside them, become invalid, and the child now at a
    // removed index is the copy of the sibling that followed it.
    bool remove_child(int index) const { return element_ && element_->RemoveChild(index); }
    // Every child of exactly that name.
    bool remove_children(NulTerminated name) const { return name.usable() && remove_matching(name.c_str()); }
    // Every child.
    bool remove_children() const { return remove_matching(nullptr); }
    // The first attribute of exactly that name.
    bool remove_attribute(NulTerminated name) const {
        if (!has_tag() || !name.usable() || !element_->HasAttribute(name.c_str())) return false;
        return element_->tag->RemoveAttribute(name.c_str());
    }

    // Sets the value of the first attribute whose name equals name in any
    // letter case (that attribute keeps its stored name), or adds the pair at
    // the end of the chain. Refused for an element without a tag.
    bool set_attribute(NulTerminated name, NulTerminated value) const {
        if (!has_tag() || !name.usable() || !value.usable()) return false;
        return element_->tag->SetAttribute(name.c_str(), value.c_str());
    }

    // The element's character data, stored as given (not decoded, not
    // trimmed); false when memory ran out and the old text stayed.
    bool set_text(NulTerminated text) const {
        if (!element_ || !text.usable()) return false;
        element_->SetText(text.c_str());
        if (this->text() != std::string_view(text.c_str(), text.size())) return false;
        if (text.size()) give_end_tag();
        return true;
    }
    bool remove_text() const {
        if (!element_) return false;
        element_->SetText(nullptr);
        return true;
    }

private:
    // The rule Outline counts by: along the parent links, not GetParent.
    static int depth_of(const QJXMLElement* element) {
        int depth = 0;
        for (; element; element = element->parent) ++depth;
        return depth;
    }
    static std::size_t line_size(const QJXMLElement* element, int depth) {
        std::size_t digits = 1;
        for (; depth >= 10; depth /= 10) ++digits;
        return digits + view(element->tag->name).size() + 1;
    }

    void give_end_tag() const {
        if (has_tag() && element_->tag->selfClosing == 1) element_->tag->SetSelfClosing(0);
    }
    bool remove_matching(const char* name) const {
        int before = child_count();
        if (!element_ || !element_->RemoveChildren(name)) return false;
        return child_count() < before;
    }

    QJXMLElement* element_;
};

// A new root element named name, under the rule of Element::append_element;
// null when the name is refused or memory ran out.
inline Owned<QJXMLElement> named_element(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(INT_MAX) - 3) return nullptr;
    detail::Scratch scratch;
    char* text = scratch.room(name.size() + 3);
    Owned<QJXMLElement> element = make_element();
    if (!text || !element) return nullptr;
    text[0] = '<';
    std::memcpy(text + 1, name.data(), name.size());
    std::memcpy(text + 1 + name.size(), "/>", 3);
    int position = 0;
    bool parsed = element->Parse(text, &position, static_cast<int>(name.size() + 3)) != 0;
    return parsed && Element(element.get()).name() == name ? std::move(element) : nullptr;
}

inline Element Element::append_element(std::string_view name) const {
    return element_ ? adopt(named_element(name)) : Element();
}

namespace detail {

// What an EntryIterator walks: the children of an element, or a list.
inline int entry_count(const QJXMLElement* parent) { return parent ? parent->GetChildCount() : 0; }
inline QJXMLElement* entry_at(const QJXMLElement* parent, int index) {
    return parent ? parent->GetChild(index) : nullptr;
}
inline int entry_count(const QJXMLListElement* list) { return list ? list->GetCount() : 0; }
inline QJXMLElement* entry_at(const QJXMLListElement* list, int index) { return list ? list->GetAt(index) : nullptr; }

}  // namespace detail

// A random-access iterator over indexed entries (children or list entries).
// Its end is the live one: an iterator compares at or past the end whenever
// its index is at or past the count the library reports at that moment, so
// a loop stops where the entries stop even when some were removed inside it.
// An iterator off the entries reads a null Element (the library's answer for
// an index out of range), never past them. A step of a loop asks the library
// twice: the count, when compared with the end, and the entry.
template <class Holder>
class EntryIterator : public ViewIteratorTypes<std::random_access_iterator_tag, Element> {
public:
    EntryIterator() = default;
    EntryIterator(const Holder* holder, difference_type index) : holder_(holder), index_(index) {}
    static EntryIterator live_end(const Holder* holder) { return EntryIterator(holder, kLiveEnd); }

    Element operator*() const {
        bool indexable = index_ >= 0 && index_ <= INT_MAX;
        return Element(indexable ? detail::entry_at(holder_, static_cast<int>(index_)) : nullptr);
    }
    pointer operator->() const { return pointer{**this}; }
    Element operator[](difference_type n) const { return *(*this + n); }

    EntryIterator& operator+=(difference_type n) {
        index_ = at_most(index_, count()) + n;
        return *this;
    }
    EntryIterator& operator-=(difference_type n) { return *this += -n; }
    EntryIterator& operator++() {
        if (index_ < kLiveEnd) ++index_;
        return *this;
    }
    EntryIterator& operator--() { return *this += -1; }
    EntryIterator operator++(int) {
        EntryIterator before = *this;
        ++*this;
        return before;
    }
    EntryIterator operator--(int) {
        EntryIterator before = *this;
        --*this;
        return before;
    }
    friend EntryIterator operator+(EntryIterator at, difference_type n) { return at += n; }
    friend EntryIterator operator+(difference_type n, EntryIterator at) { return at += n; }
    friend EntryIterator operator-(EntryIterator at, difference_type n) { return at -= n; }
    friend difference_type operator-(const EntryIterator& a, const EntryIterator& b) {
        difference_type count = a.count();
        return at_most(a.index_, count) - at_most(b.index_, count);
    }

    friend bool operator==(const EntryIterator& a, const EntryIterator& b) {
        return a.holder_ == b.holder_ && a - b == 0;
    }
    friend bool operator!=(const EntryIterator& a, const EntryIterator& b) { return !(a == b); }
    friend bool operator<(const EntryIterator& a, const EntryIterator& b) { return a - b < 0; }
    friend bool operator>(const EntryIterator& a, const EntryIterator& b) { return b < a; }
    friend bool operator<=(const EntryIterator& a, const EntryIterator& b) { return !(b < a); }
    friend bool operator>=(const EntryIterator& a, const EntryIterator& b) { return !(a < b); }

private:
    static constexpr difference_type kLiveEnd = std::numeric_limits<difference_type>::max();

    // An index at or past the end counts as the end.
    static difference_type at_most(difference_type index, difference_type count) {
        return index < count ? index : count;
    }
    difference_type count() const { return detail::entry_count(holder_); }

    const Holder* holder_ = nullptr;
    difference_type index_ = 0;
};

// The children of one element in document order, a view of the live tree.
// A removal inside a loop over it replaces the later siblings by copies:
// Elements held for them become invalid, the child at the removed index is
// then the copy of the one that followed, and the loop, stepping on, skips
// it. It ends where the children end, never past them.
class ChildRange {
public:
    using iterator = EntryIterator<QJXMLElement>;

    ChildRange() = default;
    explicit ChildRange(const QJXMLElement* parent) : parent_(parent) {}
    iterator begin() const { return iterator(parent_, 0); }
    iterator end() const { return iterator::live_end(parent_); }
    int size() const { return detail::entry_count(parent_); }
    bool empty() const { return size() == 0; }
    Element operator[](int index) const { return Element(detail::entry_at(parent_, index)); }

private:
    const QJXMLElement* parent_ = nullptr;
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

    // False when memory for the root ran out, or after the root was adopted
    // into another tree.
    explicit operator bool() const { return root_ != nullptr; }
    Element root() const { return Element(root_.get()); }

    // Parses text from position up to end, -1 meaning its NUL. A document
    // that already holds a tree starts afresh: the old tree is released (its
    // Elements become invalid) and the text is parsed into a new empty root.
    ParseResult parse(const char* text, int end = -1, int position = 0) { return parse_range(text, end, position); }
    // The whole view, which need not end in a NUL: the library reads nothing
    // past its end. A view longer than an int can count is refused.
    ParseResult parse(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(INT_MAX))
            return ParseResult{false, 0, "longer than the library reads: more bytes than an int counts"};
        return parse_range(text.empty() ? "" : text.data(), static_cast<int>(text.size()), 0);
    }

private:
    friend class Element;

    ParseResult parse_range(const char* text, int end, int position) {
        if (!root_ || root_->tag || root_->childCount || root_->text) {
            Owned<QJXMLElement> fresh = make_element();
            if (!fresh) return ParseResult{false, position, "out of memory: no room for the tree"};
            root_ = std::move(fresh);
        }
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

    Owned<QJXMLElement> root_;
};

inline Element Element::adopt(Document& document) const { return adopt(document.root_); }

// An owned selection list. It borrows the elements it lists: read it only
// while their tree lives and no removal has replaced them. Its iterators
// are random access, with the live end of EntryIterator.
class List {
public:
    using iterator = EntryIterator<QJXMLListElement>;

    List() : list_(make_list()) {}

    // False only when memory for the list ran out.
    explicit operator bool() const { return list_ != nullptr; }
    QJXMLListElement* get() const { return list_.get(); }

    int size() const { return detail::entry_count(list_.get()); }
    bool empty() const { return size() == 0; }
    Element operator[](int index) const { return Element(detail::entry_at(list_.get(), index)); }
    iterator begin() const { return iterator(list_.get(), 0); }
    iterator end() const { return iterator::live_end(list_.get()); }

    bool add(Element element, NulTerminated sort_key = nullptr, bool unique = false) {
        return list_ && sort_key.ok() && list_->Add(element.get(), sort_key.c_str(), unique ? 1 : 0);
    }
    void clear() {
        if (list_) list_->Clear();
    }

    // Empties the list and lists root's children (all descendants when
    // recursive) whose name matches pattern and that satisfy condition, placed
    // by sort_key. The result is the library's flag, not the count. A refused
    // argument leaves the list as it was.
    bool select(NulTerminated pattern, Element root, bool recursive = false, NulTerminated condition = nullptr,
                NulTerminated sort_key = nullptr) {
        if (!list_ || !pattern.ok() || !condition.ok() || !sort_key.ok()) return false;
        return list_->Select(pattern.c_str(), root.get(), recursive ? 1 : 0, condition.c_str(), sort_key.c_str());
    }

    // Adds the elements of source that satisfy an attribute condition and are
    // not listed yet, placed by sort_key.
    bool filter(const List& source, NulTerminated condition, NulTerminated sort_key = nullptr) {
        if (!list_ || !condition.ok() || !sort_key.ok()) return false;
        return list_->Filter(source.get(), condition.c_str(), sort_key.c_str());
    }

private:
    Owned<QJXMLListElement> list_;
};

}  // namespace qjxmlpsr

// Children and attributes are views into the tree: cheap to copy, and their
// iterators stay valid after the range object is gone.
#if defined(__cpp_lib_ranges)
namespace std::ranges {
template <>
inline constexpr bool enable_view<qjxmlpsr::ChildRange> = true;
template <>
inline constexpr bool enable_borrowed_range<qjxmlpsr::ChildRange> = true;
template <>
inline constexpr bool enable_view<qjxmlpsr::AttributeRange> = true;
template <>
inline constexpr bool enable_borrowed_range<qjxmlpsr::AttributeRange> = true;
}  // namespace std::ranges
#endif

#endif
