// A host as a separate program sees the library: loaded by name at run time,
// its classes declared here from the operation order alone (the library's
// header is deliberately not included). Each slot of each class is called
// once, with a check whose result only the right slot gives.
//
// GCC and Clang give a virtual destructor two slots, so slot 0 is declared as
// the single deleting destructor the library provides: Destroy(flags).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace host {

class QJXMLElement;

// The pure virtual functions need no definitions here: each call goes through the vtable pointer
// of an object the library made, so this program links without the library. Their order is the
// contract. Moving, inserting or dropping one sends every later call to a wrong slot, and the
// compiler can't notice. The fields are read straight from the library's object, so their order
// and types must match its layout as well.
class QJXMLAttribute {
public:
    // A plain function rather than a declared destructor keeps this to one slot; with two, Append
    // would move from slot 1 to slot 2 and each later function with it.
    virtual void* Destroy(unsigned int flags) = 0;
    virtual unsigned char Append(QJXMLAttribute* attribute) = 0;
    virtual QJXMLAttribute* AppendNew() = 0;
    virtual const char* GetName() const = 0;
    virtual QJXMLAttribute* GetNext() const = 0;
    virtual const char* GetValue() const = 0;
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    virtual const char* FindValue(const char* name) const = 0;
    virtual unsigned char Contains(const char* name) const = 0;
    // Holds slot 9, so that SetName stays at 10.
    virtual void Reserved() = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetValue(const char* value) = 0;
    virtual unsigned char Set(const char* name, const char* value) = 0;
    virtual int GetLength() const = 0;
    virtual void Write(char* buffer, int* position) const = 0;

    // With 8-byte pointers and 4-byte ints the vtable pointer comes first, then name at offset 8,
    // nameLen at 16, value at 24 after four bytes of padding, valueLen at 32 and next at 40.
    char* name;
    // Counts the characters without the terminator: 1 for "a".
    int nameLen;
    char* value;
    int valueLen;
    // Links the attributes into a single chain. Releasing the first one has to release those
    // behind it, since AttributeModelSlots deletes only the head.
    QJXMLAttribute* next;
};

// Slots run from 0 to 17, by the same rules of order and layout as in QJXMLAttribute.
class QJXMLTag {
public:
    virtual void* Destroy(unsigned int flags) = 0;
    virtual unsigned char AddAttribute(QJXMLAttribute* attribute) = 0;
    virtual QJXMLAttribute* NewAttribute() = 0;
    virtual unsigned char RemoveAttribute(const char* name) = 0;
    virtual const char* GetAttributeNameAt(int index) const = 0;
    virtual const char* GetAttributeValueAt(int index) const = 0;
    virtual const char* GetAttributeValue(const char* name) const = 0;
    virtual const char* GetName() const = 0;
    virtual int IsSelfClosing() const = 0;
    virtual int GetAttributeCount() const = 0;
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    // Unlike the attribute's Reserved this one returns a value, which TagModelSlots expects to be
    // 1.
    virtual unsigned char Reserved() = 0;
    virtual unsigned char HasAttribute(const char* name) const = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetSelfClosing(int selfClosing) = 0;
    virtual unsigned char SetAttribute(const char* name, const char* value) = 0;
    virtual int GetLength() const = 0;
    virtual void Write(char* buffer, int* position) const = 0;

    char* name;
    int nameLen;
    // Head of the chain that runs through QJXMLAttribute::next; an attribute passed to
    // AddAttribute becomes part of it and is released with the tag.
    QJXMLAttribute* attributes;
    int selfClosing;
};

// Slots run from 0 to 19. AddChild takes the very object it is given, while AppendChild and
// InsertChild take a const source and leave the caller's object alone.
class QJXMLElement {
public:
    virtual void* Destroy(unsigned int flags) = 0;
    virtual unsigned char AddChild(QJXMLElement* child) = 0;
    virtual QJXMLElement* AppendChild(const QJXMLElement* source) = 0;
    virtual const char* GetAttributeNameAt(int index) const = 0;
    virtual const char* GetAttributeValueAt(int index) const = 0;
    virtual const char* GetAttributeValue(const char* name) const = 0;
    virtual QJXMLElement* GetChild(int index) const = 0;
    virtual QJXMLElement* GetParent() const = 0;
    virtual const char* GetName() const = 0;
    virtual int GetChildCount() const = 0;
    virtual unsigned char InsertChild(int index, const QJXMLElement* source) = 0;
    virtual unsigned char RemoveChildren(const char* name) = 0;
    virtual unsigned char RemoveChild(int index) = 0;
    // position is read as the start and written back as the index of the last character used, not
    // the one after it.
    virtual unsigned char Parse(const char* text, int* position, int end) = 0;
    virtual unsigned char Outline(char* buffer) const = 0;
    virtual unsigned char HasAttribute(const char* name) const = 0;
    virtual void SetText(const char* text) = 0;
    virtual int GetLength() const = 0;
    virtual void Write(char* buffer, int* position) const = 0;
    // Writes a terminator after the markup but leaves it out of the returned length; Write adds
    // none.
    virtual int ToString(char* buffer) const = 0;

    QJXMLElement** children;
    QJXMLElement* parent;
    // Null in an element made from a null source, so code that reaches through this field needs a
    // copied or parsed element.
    QJXMLTag* tag;
    char* text;
    int textLen;
    int childCount;
};

// Slots run from 0 to 6. The list points to elements that belong to a tree: releasing it leaves
// them alive, and they need their own release.
class QJXMLListElement {
public:
    virtual void* Destroy(unsigned int flags) = 0;
    virtual int GetCount() const = 0;
    // With unique set, an element already in the list is refused with 0.
    virtual unsigned char Add(QJXMLElement* element, const char* sortKey, unsigned char unique) = 0;
    virtual unsigned char Clear() = 0;
    virtual QJXMLElement* GetAt(int position) const = 0;
    virtual unsigned char Select(const char* pattern, QJXMLElement* root, unsigned char recursive,
                                 const char* condition, const char* sortKey) = 0;
    virtual unsigned char Filter(const QJXMLListElement* source, const char* condition, const char* sortKey) = 0;

    int count;
    int capacity;
    QJXMLElement** items;
};

}  // namespace host

namespace {

using host::QJXMLAttribute;
using host::QJXMLElement;
using host::QJXMLListElement;
using host::QJXMLTag;

// The nine exports, looked up by their undecorated names.
struct Library {
    // Null until SetUpTestSuite fills it, which lets SetUp and TearDownTestSuite tell whether
    // loading worked.
    void* handle = nullptr;
    int (*CheckVersion)(const char*) = nullptr;
    QJXMLElement* (*CreateQJXMLElement)(const QJXMLElement*) = nullptr;
    QJXMLTag* (*CreateQJXMLTag)() = nullptr;
    QJXMLAttribute* (*CreateQJXMLAttribute)() = nullptr;
    QJXMLListElement* (*CreateQJXMLListElement)() = nullptr;
    // The parameter is void*, so an object of any of the four classes can be passed without a
    // cast.
    void (*DeleteQJXMLElement)(void*) = nullptr;
    void (*DeleteQJXMLTag)(void*) = nullptr;
    void (*DeleteQJXMLAttribute)(void*) = nullptr;
    void (*DeleteQJXMLListElement)(void*) = nullptr;
};

// Function is deduced from the field's own type, for instance int(const char*) for CheckVersion,
// so the cast follows the declaration in Library. Nothing compares that declaration with the
// library's real signature.
template <class Function>
void Find(void* handle, const char* name, Function*& function) {
    // POSIX guarantees that a data pointer from dlsym converts to a function pointer.
    function = reinterpret_cast<Function*>(dlsym(handle, name));
    // A fatal failure leaves only this helper, not its caller: the remaining names are still
    // looked up, and each missing one is reported.
    ASSERT_NE(function, nullptr) << name << ": " << dlerror();
}

// Loads the library once for the whole suite; the tests share the handle and the function
// pointers, and each releases the objects it makes.
class HostTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here and not in
        // the middle of a test. RTLD_LOCAL keeps the library's names out of the global scope,
        // which leaves dlsym on this handle as the way to them.
        lib.handle = dlopen(QJXML_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib.handle, nullptr) << dlerror();
        Find(lib.handle, "CheckVersion", lib.CheckVersion);
        Find(lib.handle, "CreateQJXMLElement", lib.CreateQJXMLElement);
        Find(lib.handle, "CreateQJXMLTag", lib.CreateQJXMLTag);
        Find(lib.handle, "CreateQJXMLAttribute", lib.CreateQJXMLAttribute);
        Find(lib.handle, "CreateQJXMLListElement", lib.CreateQJXMLListElement);
        Find(lib.handle, "DeleteQJXMLElement", lib.DeleteQJXMLElement);
        Find(lib.handle, "DeleteQJXMLTag", lib.DeleteQJXMLTag);
        Find(lib.handle, "DeleteQJXMLAttribute", lib.DeleteQJXMLAttribute);
        Find(lib.handle, "DeleteQJXMLListElement", lib.DeleteQJXMLListElement);
    }

    // Runs after the last test of the suite. No library object may outlive it, since the code its
    // vtable points to may be unmapped by dlclose. The reset drops the pointers that would
    // otherwise dangle.
    static void TearDownTestSuite() {
        if (lib.handle) dlclose(lib.handle);
        lib = Library{};
    }

    // After a failed load this field is still null, and the fatal failure here keeps the test body
    // from calling through null pointers.
    void SetUp() override { ASSERT_NE(lib.DeleteQJXMLListElement, nullptr); }

    static Library lib;
};

Library HostTest::lib;

TEST_F(HostTest, ExportsAnswerByName) {
    EXPECT_EQ(lib.CheckVersion("0001001099999999"), 1);
    // The two strings are neighbouring numbers, ...1099999999 and ...1100000000, so the pair pins
    // the exact point where the answer turns from 1 to 0.
    EXPECT_EQ(lib.CheckVersion("0001001100000000"), 0);
    QJXMLElement* source = lib.CreateQJXMLElement(nullptr);
    source->SetText("t");
    QJXMLElement* copy = lib.CreateQJXMLElement(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->text, "t");
    // Equal text at different addresses shows that the copy has its own block, which is why source
    // can be deleted before copy below.
    EXPECT_NE(copy->text, source->text);
    // Each delete releases any kind: valgrind and the sanitizer see to the rest.
    lib.DeleteQJXMLElement(lib.CreateQJXMLTag());
    lib.DeleteQJXMLTag(lib.CreateQJXMLAttribute());
    lib.DeleteQJXMLAttribute(lib.CreateQJXMLListElement());
    lib.DeleteQJXMLListElement(source);
    lib.DeleteQJXMLElement(copy);
    lib.DeleteQJXMLElement(nullptr);
}

// Destroy(1) releases the object's own block as well; Destroy(0) only what it
// owns, leaving an empty object that the Delete export still releases: a
// double release or a leak fails under the checkers.
TEST_F(HostTest, SlotZeroIsTheDeletingDestructor) {
    QJXMLAttribute* kept = lib.CreateQJXMLAttribute();
    kept->SetName("owned");
    EXPECT_EQ(kept->Destroy(0), kept);  // empties it; its memory stays the library's
    // The object is called again after Destroy(0), so its vtable pointer and fields must have
    // stayed usable; the null name shows that the text it owned is gone.
    EXPECT_EQ(kept->GetName(), nullptr);
    lib.DeleteQJXMLAttribute(kept);
    QJXMLTag* released = lib.CreateQJXMLTag();
    released->SetName("owned");
    EXPECT_EQ(released->Destroy(1), static_cast<void*>(released));
}

// The slot numbers in the comments count from 0, the deleting destructor.
TEST_F(HostTest, AttributeModelSlots) {
    QJXMLAttribute* first = lib.CreateQJXMLAttribute();
    first->SetName("a");                                 // 10
    first->SetValue("1");                                // 11
    EXPECT_STREQ(first->GetName(), "a");                 // 3
    EXPECT_STREQ(first->GetValue(), "1");                // 5
    EXPECT_EQ(first->nameLen, 1);
    EXPECT_EQ(first->valueLen, 1);
    QJXMLAttribute* second = lib.CreateQJXMLAttribute();
    // From here second belongs to the chain and must not be deleted on its own.
    EXPECT_EQ(first->Append(second), 1);                 // 1
    EXPECT_EQ(first->GetNext(), second);                 // 4
    QJXMLAttribute* third = first->AppendNew();          // 2
    ASSERT_NE(third, nullptr);
    // AppendNew was called on first, yet the new attribute sits behind second: it goes to the end
    // of the chain, not right after the object called.
    EXPECT_EQ(second->next, third);
    EXPECT_EQ(first->Set("b", "2"), 1);                  // 12: lands on the nameless second
    EXPECT_STREQ(second->GetName(), "b");
    EXPECT_STREQ(first->FindValue("b"), "2");            // 7
    EXPECT_EQ(first->Contains("b"), 1);                  // 8
    // Attribute names are compared with case here, unlike in the tag's SetAttribute.
    EXPECT_EQ(first->Contains("B"), 0);
    // There is no result to check, so the lookup after it shows that the chain came through the
    // call intact.
    first->Reserved();                                   // 9
    EXPECT_STREQ(first->FindValue("a"), "1");
    lib.DeleteQJXMLAttribute(first);                     // 0, through the export
}

TEST_F(HostTest, TagModelSlots) {
    QJXMLTag* tag = lib.CreateQJXMLTag();
    tag->SetName("t");                                   // 13
    EXPECT_STREQ(tag->GetName(), "t");                   // 7
    EXPECT_EQ(tag->nameLen, 1);
    QJXMLAttribute* adopted = lib.CreateQJXMLAttribute();
    adopted->SetName("a");
    EXPECT_EQ(tag->AddAttribute(adopted), 1);            // 1
    EXPECT_EQ(tag->attributes, adopted);
    // "A" finds the adopted "a" and gives it a value instead of adding an attribute. That is why
    // the count below is 3 (a, b and the nameless new one) and not 4, and why "a" later yields
    // "1".
    EXPECT_EQ(tag->SetAttribute("A", "1"), 1);           // 15: same name but for case
    EXPECT_EQ(tag->SetAttribute("b", "2"), 1);
    QJXMLAttribute* added = tag->NewAttribute();         // 2
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(tag->GetAttributeCount(), 3);              // 9
    EXPECT_STREQ(tag->GetAttributeNameAt(1), "b");       // 4
    EXPECT_STREQ(tag->GetAttributeValueAt(1), "2");      // 5
    EXPECT_STREQ(tag->GetAttributeValue("a"), "1");      // 6
    EXPECT_EQ(tag->HasAttribute("b"), 1);                // 12
    EXPECT_EQ(tag->RemoveAttribute("a"), 1);             // 3
    EXPECT_EQ(tag->GetAttributeCount(), 2);
    // With "a" removed the later attributes move up, so b goes from index 1 to index 0.
    EXPECT_STREQ(tag->GetAttributeNameAt(0), "b");
    EXPECT_EQ(tag->Reserved(), 1);                       // 11
    tag->SetSelfClosing(5);                              // 14
    // The number comes back as it was set, not reduced to 0 or 1.
    EXPECT_EQ(tag->IsSelfClosing(), 5);                  // 8
    EXPECT_EQ(tag->Destroy(1), static_cast<void*>(tag));  // 0
}

// A root with the tag a and the attribute x='1', made through slots only:
// a copy always has a tag.
QJXMLElement* NamedRoot(const Library& lib) {
    // An element made from null has no tag to name, so it serves only as the source of a copy. The
    // caller owns the returned root, and passes that on when it gives the root to AddChild.
    QJXMLElement* empty = lib.CreateQJXMLElement(nullptr);
    QJXMLElement* root = lib.CreateQJXMLElement(empty);
    lib.DeleteQJXMLElement(empty);
    root->tag->SetName("a");
    root->tag->SetAttribute("x", "1");
    return root;
}

TEST_F(HostTest, ElementModelSlots) {
    QJXMLElement* root = NamedRoot(lib);
    EXPECT_STREQ(root->GetName(), "a");                      // 8
    EXPECT_STREQ(root->GetAttributeNameAt(0), "x");          // 3
    EXPECT_STREQ(root->GetAttributeValueAt(0), "1");         // 4
    EXPECT_STREQ(root->GetAttributeValue("x"), "1");         // 5
    EXPECT_EQ(root->HasAttribute("x"), 1);                   // 15
    QJXMLElement* adopted = lib.CreateQJXMLElement(nullptr);
    EXPECT_EQ(root->AddChild(adopted), 1);                   // 1
    EXPECT_EQ(root->GetChild(0), adopted);                   // 6
    EXPECT_EQ(adopted->GetParent(), root);                   // 7
    // The source is the parent itself. The copy is taken while root has one child, so appended
    // gets one child and doesn't contain itself.
    QJXMLElement* appended = root->AppendChild(root);        // 2
    ASSERT_NE(appended, nullptr);
    EXPECT_STREQ(appended->GetName(), "a");
    EXPECT_EQ(appended->GetChildCount(), 1);
    // A negative index inserts at the front, and a null source makes an element without a tag. The
    // children are now the new one, adopted and appended, which puts adopted at index 1.
    EXPECT_EQ(root->InsertChild(-5, nullptr), 1);            // 10
    EXPECT_EQ(root->GetChildCount(), 3);                     // 9
    EXPECT_EQ(root->GetChild(1), adopted);
    EXPECT_EQ(root->RemoveChild(1), 1);                      // 12
    EXPECT_EQ(root->childCount, 2);
    // Only appended is named a. After both removals the inserted child is left, and its null tag
    // identifies it.
    EXPECT_EQ(root->RemoveChildren("a"), 1);                 // 11
    EXPECT_EQ(root->childCount, 1);
    EXPECT_EQ(root->GetChild(0)->tag, nullptr);
    root->SetText("hi");                                     // 16
    EXPECT_EQ(root->textLen, 2);
    EXPECT_STREQ(root->text, "hi");
    EXPECT_EQ(root->Destroy(1), static_cast<void*>(root));   // 0
}

TEST_F(HostTest, ParseSlots) {
    QJXMLAttribute* attribute = lib.CreateQJXMLAttribute();
    int position = 0;
    EXPECT_EQ(attribute->Parse("x='1'", &position, 5), 1);   // attribute 6
    // The text has five characters, at 0 to 4, and position stays on the closing quote. The two
    // parses below end on the '>' at index 9 in the same way.
    EXPECT_EQ(position, 4);
    EXPECT_STREQ(attribute->GetName(), "x");
    EXPECT_STREQ(attribute->GetValue(), "1");
    lib.DeleteQJXMLAttribute(attribute);

    QJXMLTag* tag = lib.CreateQJXMLTag();
    position = 0;
    EXPECT_EQ(tag->Parse("<u b='2'/>", &position, 10), 1);   // tag 10
    EXPECT_EQ(position, 9);
    EXPECT_STREQ(tag->GetName(), "u");
    EXPECT_EQ(tag->selfClosing, 1);
    EXPECT_STREQ(tag->GetAttributeValue("b"), "2");
    lib.DeleteQJXMLTag(tag);

    QJXMLElement* root = lib.CreateQJXMLElement(nullptr);
    position = 0;
    // An end of -1 stands for the whole text up to its terminator; the calls above pass the length
    // instead.
    EXPECT_EQ(root->Parse("<a x='1'/>", &position, -1), 1);  // element 13
    EXPECT_EQ(position, 9);
    EXPECT_STREQ(root->GetName(), "a");
    EXPECT_STREQ(root->GetAttributeValue("x"), "1");
    lib.DeleteQJXMLElement(root);
}

TEST_F(HostTest, WriteSlots) {
    QJXMLElement* root = NamedRoot(lib);
    root->SetText("hi");
    QJXMLAttribute* attribute = root->tag->attributes;
    ASSERT_NE(attribute, nullptr);
    char buffer[32];
    // The filler shows where writing stopped: each comparison takes one character more than was
    // written and expects it to be '#'.
    std::memset(buffer, '#', sizeof buffer);

    // The blank before the name counts: " x='1'" is 6 characters.
    EXPECT_EQ(attribute->GetLength(), 6);                    // attribute 13
    int position = 0;
    attribute->Write(buffer, &position);                     // attribute 14
    EXPECT_EQ(position, 6);
    EXPECT_EQ(std::string(buffer, 7), " x='1'#");

    // "<a" is 2, the attribute 6 and ">" 1, which makes 9.
    EXPECT_EQ(root->tag->GetLength(), 9);                    // tag 16
    position = 0;
    root->tag->Write(buffer, &position);                     // tag 17
    EXPECT_EQ(position, 9);
    EXPECT_EQ(std::string(buffer, 10), "<a x='1'>#");

    // The tag's 9, "hi" with 2 and "</a>" with 4 make 15.
    EXPECT_EQ(root->GetLength(), 15);                        // element 17
    position = 0;
    root->Write(buffer, &position);                          // element 18
    EXPECT_EQ(position, 15);
    EXPECT_EQ(std::string(buffer, 16), "<a x='1'>hi</a>#");
    // Filled again because the buffer still holds the same markup from Write, which would hide a
    // ToString that writes nothing.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(root->ToString(buffer), 15);                   // element 19
    // The explicit length of 17 is needed because the literal has a terminator inside; without it
    // the string would end after 15 characters. The '#' behind it shows that just one extra byte
    // was written.
    EXPECT_EQ(std::string(buffer, 17), std::string("<a x='1'>hi</a>\0#", 17));
    lib.DeleteQJXMLElement(root);
}

TEST_F(HostTest, OutlineSlot) {
    QJXMLElement* root = NamedRoot(lib);
    // Outline appends to the string already in the buffer, so the buffer has to start out as an
    // empty string.
    char outline[32] = "";
    EXPECT_EQ(root->Outline(outline), 1);                    // element 14
    // A line is the depth, the name and a line feed; the root is at depth 1.
    EXPECT_STREQ(outline, "1a\n");
    lib.DeleteQJXMLElement(root);
}

TEST_F(HostTest, ListSlots) {
    QJXMLElement* root = NamedRoot(lib);
    QJXMLListElement* list = lib.CreateQJXMLListElement();
    EXPECT_EQ(list->Add(root, nullptr, 0), 1);               // 2
    EXPECT_EQ(list->GetCount(), 1);                          // 1
    EXPECT_EQ(list->GetAt(0), root);                         // 4
    EXPECT_EQ(list->Add(root, nullptr, 1), 0);
    EXPECT_EQ(list->count, 1);
    // The first Add makes room for 2000 pointers, though one is in use.
    EXPECT_EQ(list->capacity, 2000);
    EXPECT_EQ(list->Clear(), 1);                             // 3
    EXPECT_EQ(list->count, 0);
    // Clear gives up the array as well, not just the count.
    EXPECT_EQ(list->items, nullptr);
    EXPECT_EQ(list->Destroy(1), static_cast<void*>(list));   // 0
    lib.DeleteQJXMLElement(root);
}

TEST_F(HostTest, QuerySlots) {
    QJXMLElement* root = lib.CreateQJXMLElement(nullptr);
    // Three children in the order k='2', no k, k='1', so that neither the name test nor the
    // sorting can pass by accident. The cast gives all three items one type; with a bare nullptr
    // the list's type could not be deduced.
    for (const char* k : {"2", static_cast<const char*>(nullptr), "1"}) {
        QJXMLElement* child = NamedRoot(lib);
        child->tag->SetName(k ? "x" : "y");
        child->tag->RemoveAttribute(nullptr);
        if (k) child->tag->SetAttribute("k", k);
        // root owns child from here on and releases it at the end of the test.
        root->AddChild(child);
    }
    QJXMLListElement* list = lib.CreateQJXMLListElement();
    // The y child doesn't match the pattern, and sorting by k turns the document order 2, 1 into
    // 1, 2.
    EXPECT_EQ(list->Select("x", root, 0, nullptr, "k"), 1);  // 5
    EXPECT_EQ(list->GetCount(), 2);
    // EXPECT_EQ lets the test go on after a wrong count, so this keeps it from using elements that
    // aren't there.
    if (list->GetCount() == 2) {
        EXPECT_STREQ(list->GetAt(0)->GetAttributeValue("k"), "1");
        EXPECT_STREQ(list->GetAt(1)->GetAttributeValue("k"), "2");
    }
    QJXMLListElement* filtered = lib.CreateQJXMLListElement();
    EXPECT_EQ(filtered->Filter(list, "attrib.k.value='2'", nullptr), 1);  // 6
    EXPECT_EQ(filtered->GetCount(), 1);
    if (filtered->GetCount() == 1 && list->GetCount() == 2) {
        // The same pointer, not a copy: filtering picks from the elements the source list points
        // to.
        EXPECT_EQ(filtered->GetAt(0), list->GetAt(1));
    }
    // Both lists go before the tree whose elements they point to.
    lib.DeleteQJXMLListElement(filtered);
    lib.DeleteQJXMLListElement(list);
    lib.DeleteQJXMLElement(root);
}

}  // namespace
