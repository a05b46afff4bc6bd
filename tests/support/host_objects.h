// Objects of a host's own classes, as a host adopts them into the library's
// trees: every operation implemented, every field left as the constructor
// set it (zero), so that only a walk through the operations sees what they
// hold. Each one notes in a shared log when its slot 0 runs, and releases
// what it owns there, so the heap checkers see a missed or a second call;
// and it counts the calls of each of its other operations, so that a test
// sees which ones the library asked.
#pragma once

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qjxmlpsr.h"

namespace qjxml::test {

using DestroyLog = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Calls by operation name.
class CallCounts {
public:
    int operator[](const std::string& operation) const {
        auto found = counts_.find(operation);
        return found == counts_.end() ? 0 : found->second;
    }
    void Note(const char* operation) const { ++counts_[operation]; }
    void Clear() { counts_.clear(); }

private:
    mutable std::map<std::string, int> counts_;
};

// Pairs by index, as an element's indexed getters give them.
inline const char* NameAt(const Pairs& pairs, int index) {
    return index >= 0 && index < static_cast<int>(pairs.size()) ? pairs[static_cast<std::size_t>(index)].first.c_str()
                                                                 : nullptr;
}
inline const char* ValueAt(const Pairs& pairs, int index) {
    return index >= 0 && index < static_cast<int>(pairs.size()) ? pairs[static_cast<std::size_t>(index)].second.c_str()
                                                                : nullptr;
}
inline const char* ValueNamed(const Pairs& pairs, const char* wanted) {
    for (const auto& [name, value] : pairs) {
        if (name == wanted) return value.c_str();
    }
    return nullptr;
}

// The compact XML of a library object or a host's one, through its own
// GetLength and Write.
template <class Object>
std::string Written(const Object& object) {
    std::string out(static_cast<std::size_t>(object.GetLength()) + 1, '\0');
    int position = 0;
    object.Write(&out[0], &position);
    out.resize(static_cast<std::size_t>(position));
    return out;
}

// Writes itself as one line of output: the text at a position, within the
// length it reported.
inline void PutWritten(const std::string& text, char* buffer, int* position) {
    std::memcpy(buffer + *position, text.data(), text.size());
    *position += static_cast<int>(text.size());
}

class HostAttribute final : public QJXMLAttribute {
public:
    HostAttribute(std::string name, std::string value, DestroyLog& log)
        : name_(std::move(name)), value_(std::move(value)), log_(log) {}

    // The rest of the chain belongs to the attribute, as in the library's own.
    void* Destroy(unsigned int flags) override {
        log_.push_back("attribute " + name_);
        if (rest_) rest_->Destroy(1);
        rest_ = nullptr;
        if (flags & 1) delete this;
        return this;
    }
    unsigned char Append(QJXMLAttribute* attribute) override {
        if (rest_) return rest_->Append(attribute);
        rest_ = attribute;
        return 1;
    }
    QJXMLAttribute* AppendNew() override { return nullptr; }
    const char* GetName() const override {
        calls.Note("GetName");
        return name_.c_str();
    }
    QJXMLAttribute* GetNext() const override {
        calls.Note("GetNext");
        return rest_;
    }
    const char* GetValue() const override {
        calls.Note("GetValue");
        return value_.c_str();
    }
    unsigned char Parse(const char*, int*, int) override { return 0; }
    const char* FindValue(const char* wanted) const override {
        if (name_ == wanted) return value_.c_str();
        return rest_ ? rest_->FindValue(wanted) : nullptr;
    }
    unsigned char Contains(const char* wanted) const override { return FindValue(wanted) != nullptr; }
    void Reserved() override {}
    void SetName(const char*) override {}
    void SetValue(const char*) override {}
    unsigned char Set(const char*, const char*) override { return 0; }
    int GetLength() const override { return static_cast<int>(Text().size()); }
    void Write(char* buffer, int* position) const override { PutWritten(Text(), buffer, position); }

    CallCounts calls;

private:
    std::string Text() const { return " " + name_ + "='" + value_ + "'"; }

    std::string name_;
    std::string value_;
    DestroyLog& log_;
    QJXMLAttribute* rest_ = nullptr;
};

// An element that owns the children it adopts, library objects or the
// host's, and writes them inside its own tag, its attributes and text first.
class HostElement final : public QJXMLElement {
public:
    HostElement(std::string name, std::string text, DestroyLog& log, Pairs attributes = {})
        : name_(std::move(name)), text_(std::move(text)), log_(log), attributes_(std::move(attributes)) {}

    void* Destroy(unsigned int flags) override {
        log_.push_back("element " + name_);
        for (QJXMLElement* child : children_) child->Destroy(1);
        children_.clear();
        if (flags & 1) delete this;
        return this;
    }
    unsigned char AddChild(QJXMLElement* child) override {
        children_.push_back(child);
        if (auto* host = dynamic_cast<HostElement*>(child)) host->holder_ = this;
        return 1;
    }
    QJXMLElement* AppendChild(const QJXMLElement*) override { return nullptr; }
    const char* GetAttributeNameAt(int index) const override {
        calls.Note("GetAttributeNameAt");
        return NameAt(attributes_, index);
    }
    const char* GetAttributeValueAt(int index) const override {
        calls.Note("GetAttributeValueAt");
        return ValueAt(attributes_, index);
    }
    const char* GetAttributeValue(const char* wanted) const override { return ValueNamed(attributes_, wanted); }
    QJXMLElement* GetChild(int index) const override {
        calls.Note("GetChild");
        return index >= 0 && index < static_cast<int>(children_.size()) ? children_[static_cast<std::size_t>(index)]
                                                                         : nullptr;
    }
    // The host's element that adopted it, else the link the library sets.
    QJXMLElement* GetParent() const override {
        calls.Note("GetParent");
        return holder_ ? holder_ : parent;
    }
    const char* GetName() const override {
        calls.Note("GetName");
        return nameless ? nullptr : name_.c_str();
    }
    int GetChildCount() const override {
        calls.Note("GetChildCount");
        return static_cast<int>(children_.size());
    }
    unsigned char InsertChild(int, const QJXMLElement*) override { return 0; }
    unsigned char RemoveChildren(const char*) override { return 0; }
    unsigned char RemoveChild(int) override { return 0; }
    unsigned char Parse(const char*, int*, int) override { return 0; }
    unsigned char Outline(char*) const override {
        calls.Note("Outline");
        return 0;
    }
    unsigned char HasAttribute(const char*) const override { return 0; }
    void SetText(const char*) override {}
    int GetLength() const override {
        calls.Note("GetLength");
        return misreportedLength ? *misreportedLength : static_cast<int>(Text().size());
    }
    void Write(char* buffer, int* position) const override {
        calls.Note("Write");
        PutWritten(Text(), buffer, position);
    }
    int ToString(char* buffer) const override {
        int position = 0;
        Write(buffer, &position);
        buffer[position] = '\0';
        return position;
    }

    CallCounts calls;
    // What GetLength reports instead of the length of what Write stores.
    std::optional<int> misreportedLength;
    // GetName gives null.
    bool nameless = false;

private:
    std::string Text() const {
        std::string text = "<" + name_;
        for (const auto& [name, value] : attributes_) text += " " + name + "='" + value + "'";
        text += ">" + text_;
        for (const QJXMLElement* child : children_) text += Written(*child);
        return text + "</" + name_ + ">";
    }

    std::string name_;
    std::string text_;
    DestroyLog& log_;
    Pairs attributes_;
    std::vector<QJXMLElement*> children_;
    QJXMLElement* holder_ = nullptr;
};

}  // namespace qjxml::test
