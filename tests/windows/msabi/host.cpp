// A host built in Microsoft's binary interface (clang, i686-pc-windows-msvc
// or x86_64-pc-windows-msvc, no runtime library): it loads QJXMLPsr.dll by
// name (or, built with QJXML_HOST_LINKED, is linked against QJXMLPsr.lib),
// calls every export and every virtual operation of the four classes through
// its own declarations, checks each result, and prints how many operations it
// called.
#include "host_classes.h"
#include "system.h"

namespace {

// HostMain derives the exit code from these two: success needs no failure and at least one check.
int checks = 0;
int failures = 0;
// The distinct names that Called has seen. They are stored as pointers, so a name must live until
// the end of the run, as string literals do, and the number of distinct names has to stay within
// 128.
const char* operations[128];
int operationCount = 0;

// Stands in for strcmp, as the host has no runtime library. Null equals only null, so SameText(x,
// "") also proves that x is not null.
bool SameText(const char* a, const char* b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    // The loop stops at the first difference or at the end of a; the two are equal only if both
    // stand on their terminator.
    return *a == *b;
}

// Adds a name only once, so operationCount counts operations, however many checks each of them
// gets.
void Called(const char* operation) {
    for (int i = 0; i < operationCount; ++i)
        if (SameText(operations[i], operation)) return;
    operations[operationCount++] = operation;
}

// Used directly for system calls such as LoadLibrary, which must not count as library operations;
// results of the library go through Check. A failure is printed and the run goes on.
void Expect(const char* subject, bool ok, const char* what) {
    ++checks;
    if (!ok) {
        ++failures;
        printf("FAILED: %s: %s\n", subject, what);
    }
}

// One checked result of one of the library's operations.
void Check(const char* operation, bool ok, const char* what) {
    Called(operation);
    Expect(operation, ok, what);
}

// The module and its nine exports, filled by Load and handed to each exercise. The pointers hold
// only while the module stays loaded.
struct Library {
    HMODULE module;
    CheckVersionFn checkVersion;
    CreateElementFn createElement;
    CreateTagFn createTag;
    CreateAttributeFn createAttribute;
    CreateListFn createList;
    DeleteFn deleteElement;
    DeleteFn deleteTag;
    DeleteFn deleteAttribute;
    DeleteFn deleteList;
};

#ifdef QJXML_HOST_LINKED
// The loader resolved the imports before the host started; each must be the
// function that the DLL exports under that name.
template <typename Function>
Function Import(HMODULE module, Function function, const char* name) {
    // The addresses agree only if function comes from the import table; a local jump stub would
    // have an address of its own.
    Check(name, function != 0 && GetProcAddress(module, name) == (void*)function, "imported through QJXMLPsr.lib");
    return function;
}

bool Load(Library& lib) {
    // GetModuleHandleA adds no reference, so this build has nothing to release for lib.module.
    lib.module = GetModuleHandleA("QJXMLPsr.dll");
    Expect("QJXMLPsr.lib", lib.module != 0, "QJXMLPsr.dll loaded with the host");
    if (!lib.module) return false;
    lib.checkVersion = Import(lib.module, &CheckVersion, "CheckVersion");
    lib.createElement = Import(lib.module, &CreateQJXMLElement, "CreateQJXMLElement");
    lib.createTag = Import(lib.module, &CreateQJXMLTag, "CreateQJXMLTag");
    lib.createAttribute = Import(lib.module, &CreateQJXMLAttribute, "CreateQJXMLAttribute");
    lib.createList = Import(lib.module, &CreateQJXMLListElement, "CreateQJXMLListElement");
    lib.deleteElement = Import(lib.module, &DeleteQJXMLElement, "DeleteQJXMLElement");
    lib.deleteTag = Import(lib.module, &DeleteQJXMLTag, "DeleteQJXMLTag");
    lib.deleteAttribute = Import(lib.module, &DeleteQJXMLAttribute, "DeleteQJXMLAttribute");
    lib.deleteList = Import(lib.module, &DeleteQJXMLListElement, "DeleteQJXMLListElement");
    return true;
}
#else
// Returns null for a missing export after recording the failure; Load decides whether the run can
// go on.
void* Export(HMODULE module, const char* name) {
    void* function = GetProcAddress(module, name);
    Check(name, function != 0, "exported by name");
    return function;
}

bool Load(Library& lib) {
    // Takes a reference, which ExerciseThreadsAndReload gives back.
    lib.module = LoadLibraryA("QJXMLPsr.dll");
    Expect("LoadLibrary", lib.module != 0, "QJXMLPsr.dll loads");
    if (!lib.module) return false;
    lib.checkVersion = (CheckVersionFn)Export(lib.module, "CheckVersion");
    lib.createElement = (CreateElementFn)Export(lib.module, "CreateQJXMLElement");
    lib.createTag = (CreateTagFn)Export(lib.module, "CreateQJXMLTag");
    lib.createAttribute = (CreateAttributeFn)Export(lib.module, "CreateQJXMLAttribute");
    lib.createList = (CreateListFn)Export(lib.module, "CreateQJXMLListElement");
    lib.deleteElement = (DeleteFn)Export(lib.module, "DeleteQJXMLElement");
    lib.deleteTag = (DeleteFn)Export(lib.module, "DeleteQJXMLTag");
    lib.deleteAttribute = (DeleteFn)Export(lib.module, "DeleteQJXMLAttribute");
    lib.deleteList = (DeleteFn)Export(lib.module, "DeleteQJXMLListElement");
    // Tested only after all nine lookups, so that one run reports every missing export instead of
    // just the first.
    return lib.checkVersion && lib.createElement && lib.createTag && lib.createAttribute && lib.createList &&
           lib.deleteElement && lib.deleteTag && lib.deleteAttribute && lib.deleteList;
}
#endif

void CheckVersionAndDeletes(const Library& lib) {
    // The edge of what is served. The next string is higher by its eighth character, 1 against 0,
    // although its tail is lower; the third differs only in the last character, where 'A' (0x41)
    // stands above '9' (0x39).
    Check("CheckVersion", lib.checkVersion("0001001099999999") == 1, "own version served");
    Check("CheckVersion", lib.checkVersion("0001001100000000") == 0, "higher version refused");
    Check("CheckVersion", lib.checkVersion("000100109999999A") == 0, "letters sort above digits");
    Check("CheckVersion", lib.checkVersion(0) == 0, "null refused");
    // Null must be accepted by each delete export. There is no result to check: coming back from
    // the calls is the test.
    lib.deleteElement(0);
    lib.deleteTag(0);
    lib.deleteAttribute(0);
    lib.deleteList(0);
    // Any delete export releases any kind: it dispatches through slot 0.
    lib.deleteList(lib.createAttribute());
    lib.deleteAttribute(lib.createTag());
    lib.deleteTag(lib.createElement(0));
    lib.deleteElement(lib.createList());
}

// Builds the chain a, b, third. Append hands b over to a, so the host deletes only a at the end
// and must not delete the others itself.
void ExerciseAttribute(const Library& lib) {
    QJXMLAttribute* a = lib.createAttribute();
    Check("CreateQJXMLAttribute", a != 0, "new attribute");
    Check("Attribute::GetName", a->GetName() == 0, "new attribute has no name");
    Check("Attribute::GetValue", a->GetValue() == 0, "new attribute has no value");
    Check("Attribute::GetNext", a->GetNext() == 0, "new attribute has no successor");
    a->SetName("a");
    // Reads nameLen directly as well as calling the getter: this checks that the host's
    // declaration places the field where the DLL writes it.
    Check("Attribute::SetName", SameText(a->GetName(), "a") && a->nameLen == 1, "name and its length");
    a->SetValue("one");
    Check("Attribute::SetValue", SameText(a->GetValue(), "one") && a->valueLen == 3, "value and its length");
    a->SetValue("");
    Check("Attribute::SetValue", SameText(a->value, "") && a->valueLen == 0, "empty value is not null");
    a->SetValue("1");

    QJXMLAttribute* b = lib.createAttribute();
    b->SetName("b");
    b->SetValue("2");
    Check("Attribute::Append", a->Append(b) == 1, "adopts b");
    Check("Attribute::Append", a->Append(0) == 1, "null changes nothing");
    Check("Attribute::GetNext", a->GetNext() == b && a->next == b, "b follows a");
    // The new attribute goes to the end of the chain, behind b, and not directly behind a.
    QJXMLAttribute* third = a->AppendNew();
    Check("Attribute::AppendNew", third != 0 && b->GetNext() == third, "new third attribute");
    // "C" matches neither a nor b, so the pair lands in the attribute that has no name yet.
    Check("Attribute::Set", a->Set("C", "3") == 1 && SameText(third->GetName(), "C"), "nameless third takes the pair");
    Check("Attribute::Set", a->Set("A", "9") == 1 && SameText(a->GetValue(), "9") && SameText(a->GetName(), "a"),
          "case-insensitive match keeps the name");
    Check("Attribute::Set", a->Set(0, "x") == 0, "null name refused");
    // Lookups compare exactly while Set ignores letter case: "B" finds nothing here, although
    // Set("B", ...) would match b.
    Check("Attribute::FindValue", SameText(a->FindValue("b"), "2"), "value by name");
    Check("Attribute::FindValue", a->FindValue("B") == 0, "exact comparison");
    Check("Attribute::Contains", a->Contains("C") == 1 && a->Contains("c") == 0, "exact comparison");
    a->Reserved();
    Check("Attribute::Reserved", SameText(a->GetName(), "a") && a->GetNext() == b, "changes nothing");

    QJXMLAttribute* parsed = lib.createAttribute();
    int position = 0;
    // The text has 5 characters, at 0 to 4, and the parse leaves position on the last one it used,
    // not behind it.
    Check("Attribute::Parse", parsed->Parse("x='1'", &position, 5) == 1 && position == 4 &&
                                  SameText(parsed->GetName(), "x") && SameText(parsed->GetValue(), "1"),
          "name and value, position on the closing quote");
    // One more than the 5 characters parsed, because an attribute is written with a space ahead of
    // it.
    Check("Attribute::GetLength", parsed->GetLength() == 6, "\" x='1'\"");
    char buffer[32] = "01234";
    // Write starts at this offset and advances it: 5 + 6 = 11. The initializer fills the rest of
    // the buffer with zeros, so the text compared below has an end in any case.
    int written = 5;
    parsed->Write(buffer, &written);
    Check("Attribute::Write", written == 11 && SameText(buffer, "01234 x='1'"), "written after position 5");
    lib.deleteAttribute(parsed);

    a->SetName(0);
    Check("Attribute::SetName", a->GetName() == 0 && a->nameLen == 0, "null removes the name");
    delete a;  // slot 0 with the flag that releases the memory
    // A destructor has no result to check, so it is only counted as called.
    Called("Attribute::~Attribute");
}

void ExerciseTag(const Library& lib) {
    QJXMLTag* t = lib.createTag();
    Check("CreateQJXMLTag", t != 0, "new tag");
    Check("Tag::GetName", t->GetName() == 0, "new tag has no name");
    Check("Tag::IsSelfClosing", t->IsSelfClosing() == 0, "new tag is open");
    Check("Tag::GetAttributeCount", t->GetAttributeCount() == 0, "new tag has no attributes");
    Check("Tag::RemoveAttribute", t->RemoveAttribute("x") == 1, "1 on an empty tag");
    t->SetName("item");
    Check("Tag::SetName", SameText(t->GetName(), "item") && t->nameLen == 4, "name and its length");
    // 2 shows that the value is kept as given and not turned into 1, which is what Parse stores
    // for "/>".
    t->SetSelfClosing(2);
    Check("Tag::SetSelfClosing", t->IsSelfClosing() == 2 && t->selfClosing == 2, "stored unchanged");
    Check("Tag::SetAttribute", t->SetAttribute("k", "1") == 1 && t->GetAttributeCount() == 1, "first attribute");
    // "K" matches k: the count stays at 1, the value becomes "2" and the name stays "k", as the
    // checks by position below expect.
    Check("Tag::SetAttribute", t->SetAttribute("K", "2") == 1 && t->GetAttributeCount() == 1, "case-insensitive");

    QJXMLAttribute* extra = lib.createAttribute();
    extra->Set("m", "3");
    Check("Tag::AddAttribute", t->AddAttribute(extra) == 1 && t->GetAttributeCount() == 2, "adopts the attribute");
    // The tag already counts this attribute while it is nameless; the host fills it afterwards
    // through the returned pointer.
    QJXMLAttribute* fresh = t->NewAttribute();
    Check("Tag::NewAttribute", fresh != 0 && t->GetAttributeCount() == 3 && fresh->GetName() == 0, "nameless third");
    fresh->Set("n", "4");
    // A position below 0 is read as the first attribute here, whereas the method of the same name
    // on an element answers null for -1. Position 3 equals the count and gives null.
    Check("Tag::GetAttributeNameAt", SameText(t->GetAttributeNameAt(-1), "k") &&
                                         SameText(t->GetAttributeNameAt(2), "n") && t->GetAttributeNameAt(3) == 0,
          "positions and bounds");
    Check("Tag::GetAttributeValueAt", SameText(t->GetAttributeValueAt(0), "2") && t->GetAttributeValueAt(3) == 0,
          "positions and bounds");
    Check("Tag::GetAttributeValue", SameText(t->GetAttributeValue("m"), "3") && t->GetAttributeValue("M") == 0,
          "exact comparison");
    Check("Tag::HasAttribute", t->HasAttribute("n") == 1 && t->HasAttribute("N") == 0, "exact comparison");
    // The order goes from k, m, n to k, n, so n moves from position 2 to 1.
    Check("Tag::RemoveAttribute", t->RemoveAttribute("m") == 1 && t->GetAttributeCount() == 2 &&
                                      SameText(t->GetAttributeNameAt(1), "n"),
          "middle attribute removed");
    Check("Tag::Reserved", t->Reserved() == 1, "answers 1");

    QJXMLTag* parsed = lib.createTag();
    int position = 0;
    // Ten characters, so position 9 is the ">" that ends the tag.
    Check("Tag::Parse", parsed->Parse("<a b='1'/>", &position, 10) == 1 && position == 9 &&
                            SameText(parsed->GetName(), "a") && parsed->GetAttributeCount() == 1 &&
                            parsed->IsSelfClosing() == 1,
          "name, attribute and \"/>\", position on the \">\"");
    Check("Tag::GetLength", parsed->GetLength() == 10, "\"<a b='1'/>\"");
    char buffer[32] = {0};
    int written = 0;
    parsed->Write(buffer, &written);
    Check("Tag::Write", written == 10 && SameText(buffer, "<a b='1'/>"), "the start tag");
    lib.deleteTag(parsed);

    Check("Tag::RemoveAttribute", t->RemoveAttribute(0) == 1 && t->GetAttributeCount() == 0, "null removes all");
    delete t;
    Called("Tag::~Tag");
}

// An element with a tag: a deep copy always has one, which the host names.
QJXMLElement* NamedElement(const Library& lib, const char* name, const char* key) {
    // This source has no tag, and the copy made from it gets one; without that step, the calls
    // through element->tag would go through null. The copy stands alone, so the source can be
    // deleted at once.
    QJXMLElement* empty = lib.createElement(0);
    QJXMLElement* element = lib.createElement(empty);
    lib.deleteElement(empty);
    element->tag->SetName(name);
    element->tag->SetAttribute("key", key);
    return element;
}

// Two kinds of ownership meet here: AddChild takes over the element itself, while InsertChild and
// AppendChild put in a deep copy and leave the argument with its owner. That is why source is
// deleted below and b is not.
void ExerciseElement(const Library& lib) {
    QJXMLElement* root = lib.createElement(0);
    Check("CreateQJXMLElement", root != 0 && root->tag == 0, "empty element without a tag");
    Check("Element::GetName", root->GetName() == 0, "no tag, no name");
    Check("Element::GetChildCount", root->GetChildCount() == 0, "no children");
    Check("Element::GetParent", root->GetParent() == 0, "a root");

    QJXMLElement* b = NamedElement(lib, "b", "2");
    Check("Element::AddChild", root->AddChild(b) == 1 && root->childCount == 1 && b->GetParent() == root,
          "adopts the child");
    Check("Element::AddChild", root->AddChild(0) == 0, "null refused");
    QJXMLElement* source = NamedElement(lib, "a", "1");
    source->SetText("text");
    Check("Element::SetText", SameText(source->text, "text") && source->textLen == 4, "text and its length");
    // A position below 0 inserts at the front, so the children are now a, b.
    Check("Element::InsertChild", root->InsertChild(-5, source) == 1 && root->GetChildCount() == 2, "at 0");
    QJXMLElement* a = root->GetChild(0);
    Check("Element::GetChild", a != source && SameText(a->GetName(), "a") && a->GetParent() == root, "a copy");
    Check("Element::GetChild", root->GetChild(2) == 0 && root->GetChild(-1) == 0, "bounds");
    Check("Element::GetName", SameText(a->GetName(), "a"), "name from the tag");
    // The checks that read a after this line also show that the copy shares nothing with its
    // source.
    lib.deleteElement(source);
    QJXMLElement* c = root->AppendChild(b);
    Check("Element::AppendChild", c != 0 && c != b && root->GetChildCount() == 3 && c->GetParent() == root,
          "a copy at the end");
    // The copy came with the name and key of b; both are changed so that c can be told apart and
    // removed by name.
    c->tag->SetName("c");
    c->tag->SetAttribute("key", "0");
    Check("Element::GetAttributeNameAt", SameText(c->GetAttributeNameAt(0), "key") && c->GetAttributeNameAt(-1) == 0,
          "below 0 gives null");
    // root was made without a tag, so asking it for an attribute must give null and not fail.
    Check("Element::GetAttributeValueAt", SameText(c->GetAttributeValueAt(0), "0") && root->GetAttributeValueAt(0) == 0,
          "value by position");
    Check("Element::GetAttributeValue", SameText(a->GetAttributeValue("key"), "1") && a->GetAttributeValue(0) == 0,
          "value by name");
    Check("Element::HasAttribute", a->HasAttribute("key") == 1 && root->HasAttribute("key") == 0, "through the tag");

    static const char kDocument[] = "<?xml version='1.0'?><r><c k='v'>t &amp; u</c></r>";
    int position = 0;
    QJXMLElement* parsed = lib.createElement(0);
    // A length of -1 lets the parse run to the terminator. sizeof counts that terminator, so the
    // last ">" is at sizeof - 2.
    Check("Element::Parse", parsed->Parse(kDocument, &position, -1) == 1 && position == sizeof kDocument - 2 &&
                                SameText(parsed->GetName(), "r") && parsed->GetChildCount() == 1 &&
                                SameText(parsed->GetChild(0)->text, "t & u") &&
                                SameText(parsed->GetChild(0)->GetAttributeValue("k"), "v"),
          "the tree, position on the last \">\"");
    // The XML declaration is not written back, and "&" is escaped again: the text "t & u" has 5
    // characters but takes 9 here, for 29 in all.
    static const char kWritten[] = "<r><c k='v'>t &amp; u</c></r>";
    const int length = sizeof kWritten - 1;
    Check("Element::GetLength", parsed->GetLength() == length, "exact with end tags");
    char buffer[64] = {0};
    int written = 0;
    parsed->Write(buffer, &written);
    Check("Element::Write", written == length && SameText(buffer, kWritten), "compact XML, escaped text");
    // Spoils the first character to show that ToString writes from the start of the buffer.
    buffer[0] = 'x';
    Check("Element::ToString", parsed->ToString(buffer) == length && SameText(buffer, kWritten), "terminated");
    // Outline gets a buffer that already holds an empty string, as before each call of it in this
    // host.
    buffer[0] = 0;
    Check("Element::Outline", parsed->Outline(buffer) == 1 && SameText(buffer, "1r\n2c\n"), "depths and names");
    delete parsed;
    Called("Element::~Element");

    // Position 3 is just past the end and must remove nothing. The later siblings move down by a
    // deep copy, so the remaining child is fetched again by position rather than through b.
    Check("Element::RemoveChild", root->RemoveChild(3) == 0 && root->RemoveChild(0) == 1 &&
                                      root->GetChildCount() == 2 && SameText(root->GetChild(0)->GetName(), "b"),
          "first child removed");
    Check("Element::RemoveChildren", root->RemoveChildren("c") == 1 && root->GetChildCount() == 1, "by name");
    Check("Element::RemoveChildren", root->RemoveChildren(0) == 1 && root->GetChildCount() == 0 && root->children == 0,
          "null removes all");
    lib.deleteElement(root);
}

// The DLL follows the process's code page: in 932 fullwidth A and a are one
// letter in two cases, elsewhere two different characters.
void ExerciseCodePage(const Library& lib) {
    // In 932 the second call replaces the value of the first attribute, whose name stays, so the
    // exact search for the second name finds nothing. In other code pages both attributes exist
    // and the search succeeds.
    QJXMLTag* t = lib.createTag();
    t->SetAttribute("\x82\x60", "1");
    t->SetAttribute("\x82\x81", "2");
    const int expected = GetACP() == 932 ? 1 : 2;
    Check("Tag::SetAttribute", t->GetAttributeCount() == expected, "letter case in the process's code page");
    Check("Tag::HasAttribute", t->HasAttribute("\x82\x81") == (expected == 2), "exact in every code page");
    lib.deleteTag(t);
    printf("code page %u\n", GetACP());
}

// The key of a listed element; null for no element, so that a wrong result
// fails a check instead of the host.
const char* KeyOf(const QJXMLElement* element) { return element ? element->GetAttributeValue("key") : 0; }

void ExerciseList(const Library& lib) {
    static const char kDocument[] = "<r><i key='2'/><i key='1'/><j key='3'/></r>";
    int position = 0;
    QJXMLElement* root = lib.createElement(0);
    root->Parse(kDocument, &position, -1);
    QJXMLListElement* list = lib.createList();
    Check("CreateQJXMLListElement", list != 0 && list->items == 0, "new empty list");
    Check("List::GetCount", list->GetCount() == 0 && list->count == 0, "empty");
    Check("List::GetAt", list->GetAt(0) == 0 && list->GetAt(-1) == 0, "bounds");
    // The 0 after root limits the search to direct children; 1 there takes every level. The
    // document has key 2 before key 1, so the order checked next comes from the sort.
    Check("List::Select", list->Select("i", root, 0, 0, "key") == 1 && list->GetCount() == 2, "the two i");
    Check("List::GetAt", SameText(KeyOf(list->GetAt(0)), "1") &&
                             SameText(KeyOf(list->GetAt(1)), "2"),
          "ascending by key");
    QJXMLListElement* other = lib.createList();
    // Of the keys 1 and 2 in list only 2 is greater than '1'.
    Check("List::Filter", other->Filter(list, "attrib.key.value>'1'", "key DESC") == 1 && other->GetCount() == 1 &&
                              SameText(KeyOf(other->GetAt(0)), "2"),
          "by attribute value");
    QJXMLElement* j = root->GetChild(2);
    // Key 3 goes ahead of key 2 because the order is descending. GetAt(0) == j shows that a list
    // holds the elements themselves and not copies.
    Check("List::Add", other->Add(j, "key DESC", 0) == 1 && other->GetAt(0) == j && other->capacity == 2000,
          "placed first, descending");
    // The last argument asks for uniqueness; j is listed already, so the count stays at 2.
    Check("List::Add", other->Add(j, "key", 1) == 0 && other->Add(0, 0, 0) == 0 && other->GetCount() == 2,
          "refuses a listed element when unique, and null");
    Check("List::Clear", list->Clear() == 1 && list->GetCount() == 0 && list->items == 0, "empty again");
    // Deleting a list leaves its elements alone: they belong to root, which is deleted last.
    delete other;
    Called("List::~List");
    lib.deleteList(list);
    lib.deleteElement(root);
}

// A million nested start tags, in this host's 1 MB stack: the parse keeps
// every level, and the copy and the destruction walk them all. Measure,
// write, outline and select walk the innermost thousand levels.
void ExerciseDepth(const Library& lib) {
    const int levels = 1000000;
    // Three characters for each "<a>" and one for the terminator. There are no end tags, which is
    // why the parse below answers 0 and still leaves a tree to walk.
    char* text = static_cast<char*>(malloc(3 * levels + 1));
    for (int i = 0; i < levels; ++i) {
        text[3 * i] = '<';
        text[3 * i + 1] = 'a';
        text[3 * i + 2] = '>';
    }
    text[3 * levels] = 0;
    QJXMLElement* root = lib.createElement(0);
    int position = 0;
    Check("Element::Parse", root->Parse(text, &position, -1) == 0, "a million levels run to the end of the text");
    int depth = 0;
    for (QJXMLElement* e = root; e; e = e->GetChild(0)) ++depth;
    Check("Element::Parse", depth == levels, "every level kept");
    QJXMLElement* inner = root;
    // Goes down 999000 levels from the first, to level 999001, which leaves 1000 levels including
    // inner itself.
    for (int i = 0; i < levels - 1000; ++i) inner = inner->GetChild(0);
    depth = 1000;
    const int length = inner->GetLength();
    Check("Element::GetLength", length == 7 * depth, "<a></a> per level");
    char* written = static_cast<char*>(malloc(length + 1));
    Check("Element::ToString", inner->ToString(written) == length, "the deep tree written");
    // Nine characters a level are enough for the longest line: up to seven digits, the one-letter
    // name and the newline.
    char* outline = static_cast<char*>(malloc(depth * 9 + 1));
    outline[0] = 0;
    Check("Element::Outline", inner->Outline(outline) == 1, "the deep tree listed");
    QJXMLElement* copy = lib.createElement(root);
    Check("CreateQJXMLElement", copy != 0 && copy->GetChild(0) != 0, "the deep tree copied");
    QJXMLListElement* list = lib.createList();
    // The element that the search starts from is not selected, hence one less than depth.
    Check("List::Select", list->Select("a", inner, 1, 0, 0) == 1 && list->GetCount() == depth - 1, "every level");
    lib.deleteList(list);
    lib.deleteElement(copy);
    lib.deleteElement(root);
    free(outline);
    free(written);
    free(text);
}

// A chain of a million elements nested with AddChild, and every walk over
// it in this host's 1 MB stack: a walk that recursed once per level would
// overflow it. Chains that no walk releases are taken apart leaf by leaf.
const int kChainLevels = 1000000;

// Makes one element named a as a pattern and links copies of it. If memory runs out the chain is
// merely shorter, which the caller's count of levels reports.
QJXMLElement* BuildChain(const Library& lib) {
    QJXMLElement* empty = lib.createElement(0);
    QJXMLElement* level = lib.createElement(empty);
    lib.deleteElement(empty);
    level->tag->SetName("a");
    QJXMLElement* top = lib.createElement(level);
    QJXMLElement* bottom = top;
    for (int i = 1; i < kChainLevels; ++i) {
        QJXMLElement* next = lib.createElement(level);
        if (!next || !bottom->AddChild(next)) break;
        bottom = next;
    }
    // The chain consists of copies only, so the pattern can be deleted.
    lib.deleteElement(level);
    return top;
}

// The levels of a chain of single children named a, or 0 for another shape.
int ChainLevels(const QJXMLElement* top) {
    int levels = 0;
    // Follows the children in a loop, since recursion over a million levels would exhaust the
    // stack.
    for (const QJXMLElement* at = top; at; at = at->GetChild(0), ++levels)
        if (at->GetChildCount() > 1 || !SameText(at->GetName(), "a")) return 0;
    return levels;
}

// Removes the levels below element from the bottom up, each one a leaf.
void TakeApart(QJXMLElement* element) {
    // The first pass counts the levels and the second notes the way down, so that the removal can
    // go back up without relying on a link to the parent.
    int levels = 0;
    for (QJXMLElement* at = element; at; at = at->GetChild(0)) ++levels;
    QJXMLElement** path = static_cast<QJXMLElement**>(malloc(levels * sizeof(QJXMLElement*)));
    // Equals levels after the loop below. The removal starts with path[levels - 2], which drops
    // the leaf path[levels - 1], and ends with path[0], so element itself remains for the caller
    // to delete.
    int i = 0;
    for (QJXMLElement* at = element; at; at = at->GetChild(0)) path[i++] = at;
    while (--i > 0) path[i - 1]->RemoveChild(0);
    free(path);
}

// The exact size of the outline of a chain named a: one for the terminator, and for each level its
// digits, the name and a newline. Ten levels take 1 + 9 * 3 + 4 = 32; a million take 7888897.
int OutlineRoom(int levels) {
    int room = 1;
    for (int level = 1, digits = 1, next = 10; level <= levels; ++level) {
        // Levels 10, 100 and so on are the first with one digit more.
        if (level == next) ++digits, next *= 10;
        room += digits + 2;
    }
    return room;
}

void WriteDeepChain(QJXMLElement* chain) {
    const int length = chain->GetLength();
    Check("Element::GetLength", length == 7 * kChainLevels, "<a></a> per level of the chain");
    char* written = static_cast<char*>(malloc(7 * kChainLevels + 1));
    // The start tags fill the first 3 * kChainLevels characters, so the first end tag begins right
    // there, and the terminator follows at 7 * kChainLevels.
    Check("Element::ToString", chain->ToString(written) == 7 * kChainLevels && written[3 * kChainLevels] == '<' &&
                                   written[3 * kChainLevels + 1] == '/' && written[7 * kChainLevels] == 0,
          "the chain written");
    free(written);
    // Because the size is exact, the last newline has to be at room - 2 and the terminator at room
    // - 1.
    const int room = OutlineRoom(kChainLevels);
    char* outline = static_cast<char*>(malloc(room));
    outline[0] = 0;
    Check("Element::Outline", chain->Outline(outline) == 1 && outline[room - 2] == '\n' && outline[room - 1] == 0,
          "the chain listed");
    free(outline);
}

void SelectDeepChain(const Library& lib, QJXMLElement* chain) {
    QJXMLListElement* list = lib.createList();
    // Without a sort key the list keeps document order, so the first entry is the child just below
    // the top.
    Check("List::Select", list->Select("a", chain, 1, 0, 0) == 1 && list->GetCount() == kChainLevels - 1 &&
                              list->GetAt(0) == chain->GetChild(0),
          "every level of the chain, in document order");
    Check("List::Select", list->Select("a", chain, 0, 0, 0) == 1 && list->GetCount() == 1, "the one child");
    lib.deleteList(list);
}

void CopyDeepChain(const Library& lib, QJXMLElement* chain) {
    QJXMLElement* copy = lib.createElement(chain);
    Check("CreateQJXMLElement", copy && ChainLevels(copy) == kChainLevels, "the chain copied");
    // Leaves a single element, so that the delete which follows has no depth to walk.
    if (copy) TakeApart(copy);
    lib.deleteElement(copy);
    // Only a parent for the two copies, the inserted one at 0 and the appended one at 1. The chain
    // passed in stays with the caller.
    QJXMLElement* holder = lib.createElement(0);
    QJXMLElement* appended = holder->AppendChild(chain);
    Check("Element::AppendChild", appended && ChainLevels(appended) == kChainLevels, "the chain copied");
    Check("Element::InsertChild", holder->InsertChild(0, chain) == 1 && ChainLevels(holder->GetChild(0)) == kChainLevels,
          "the chain copied");
    for (int i = 0; i < holder->GetChildCount(); ++i) TakeApart(holder->GetChild(i));
    lib.deleteElement(holder);
}

// Removing a sibling before the chain moves the chain by a deep copy.
void MoveDeepChain(const Library& lib, QJXMLElement* holder) {
    // The holder comes in with a small child at 0 and the chain at 1. After the move the chain is
    // a new copy, so pointers to the old one must not be used any more.
    Check("Element::RemoveChild", holder->RemoveChild(0) == 1 && ChainLevels(holder->GetChild(0)) == kChainLevels,
          "the chain moved down");
    QJXMLElement* empty = lib.createElement(0);
    QJXMLElement* x = lib.createElement(empty);
    x->tag->SetName("x");
    // Puts a new sibling ahead of the chain, so that removal by name has to move it as well.
    holder->InsertChild(0, x);
    lib.deleteElement(x);
    lib.deleteElement(empty);
    Check("Element::RemoveChildren", holder->RemoveChildren("x") == 1 && holder->GetChildCount() == 1 &&
                                         ChainLevels(holder->GetChild(0)) == kChainLevels,
          "the chain moved down");
}

void ExerciseDeepChain(const Library& lib) {
    QJXMLElement* chain = BuildChain(lib);
    Check("Element::AddChild", ChainLevels(chain) == kChainLevels, "a million levels");
    WriteDeepChain(chain);
    SelectDeepChain(lib, chain);
    CopyDeepChain(lib, chain);
    QJXMLElement* holder = lib.createElement(0);
    // Appending null adds an empty child, unlike AddChild, which refuses null. MoveDeepChain needs
    // it as the sibling to remove.
    holder->AppendChild(0);
    // From here on the chain belongs to holder and is reached through GetChild, as the moves
    // replace it.
    holder->AddChild(chain);
    MoveDeepChain(lib, holder);
    // One call has to release 999999 levels, without TakeApart.
    Check("Element::RemoveChild", holder->GetChild(0)->RemoveChild(0) == 1 && holder->GetChild(0)->GetChildCount() == 0,
          "the levels below the top released");
    lib.deleteElement(holder);
    lib.deleteElement(BuildChain(lib));  // the destructor walks every level
}

// A host that builds its tree by hand: a million elements, each made empty,
// filled by the parse of a small fragment and adopted as the child of the
// one before. Each parse holds about what its few blocks take, so the chain
// fits a 32-bit process with room to spare.
QJXMLElement* BuildParsedChain(const Library& lib, int& levels) {
    static const char kFragment[] = "<e a='1'>x</e>";
    QJXMLElement* top = 0;
    QJXMLElement* bottom = 0;
    for (levels = 0; levels < kChainLevels; ++levels) {
        QJXMLElement* next = lib.createElement(0);
        int position = 0;
        if (!next) break;
        // The first element has no parent to join. On failure next is not part of the chain yet,
        // so it is deleted here.
        if (next->Parse(kFragment, &position, -1) != 1 || (bottom && !bottom->AddChild(next))) {
            lib.deleteElement(next);
            break;
        }
        if (!top) top = next;
        bottom = next;
    }
    return top;
}

// The levels of a chain of single children <e a='1'>x</e>, or 0 for another shape.
int ParsedChainLevels(const QJXMLElement* top) {
    int levels = 0;
    for (const QJXMLElement* at = top; at; at = at->GetChild(0), ++levels)
        if (at->GetChildCount() > 1 || !SameText(at->GetName(), "e") || !SameText(at->GetAttributeValue("a"), "1") ||
            !SameText(at->text, "x"))
            return 0;
    return levels;
}

void ExerciseParsedChain(const Library& lib) {
    int built = 0;
    QJXMLElement* chain = BuildParsedChain(lib, built);
    Check("CreateQJXMLElement", built == kChainLevels, "a million elements, each filled by a parse");
    // Compared with built rather than kChainLevels, so that a chain cut short fails one check and
    // not two.
    Check("Element::AddChild", ParsedChainLevels(chain) == built, "each adopted by the one before");
    lib.deleteElement(chain);
}

// Answers 7 because the exit code starts at 0 in the caller: a thread that never ran cannot pass
// for a success.
DWORD __stdcall ThreadBody(void* parameter) {
    const Library& lib = *static_cast<const Library*>(parameter);
    return lib.checkVersion("0001001099999999") == 1 ? 7 : 0;
}

// DllMain answers thread attach and detach while loaded, and the DLL loads
// again after it was freed (loaded by name).
void ExerciseThreadsAndReload(Library& lib) {
    DWORD exitCode = 0;
    HANDLE thread = CreateThread(0, 0, ThreadBody, &lib, 0, 0);
    Expect("CreateThread", thread != 0, "thread started");
    if (thread) {
        // Waits without limit. The thread uses lib and code of the DLL, so it has to end before
        // the module is freed below.
        WaitForSingleObject(thread, 0xFFFFFFFF);
        GetExitCodeThread(thread, &exitCode);
        CloseHandle(thread);
    }
    Expect("CreateThread", exitCode == 7, "the library answers on another thread");
#ifdef QJXML_HOST_LINKED
    // Loading by name as well gives the linked module; freeing that leaves it loaded.
    HMODULE again = LoadLibraryA("QJXMLPsr.dll");
    Expect("LoadLibrary", again == lib.module, "the linked module");
    Expect("FreeLibrary", again && FreeLibrary(again) != 0, "releases the extra reference");
    Expect("FreeLibrary", GetModuleHandleA("QJXMLPsr.dll") == lib.module, "still loaded for the imports");
#else
    // Every pointer in lib is dead after this, which is why HostMain calls this exercise last.
    Expect("FreeLibrary", FreeLibrary(lib.module) != 0, "unloads");
    Expect("FreeLibrary", GetModuleHandleA("QJXMLPsr.dll") == 0, "no longer loaded");
    HMODULE again = LoadLibraryA("QJXMLPsr.dll");
    Expect("LoadLibrary", again != 0, "loads again");
    // Releases only the second load; nothing is called through it.
    if (again) FreeLibrary(again);
#endif
}

}  // namespace

// Runs the exercises in turn and leaves through ExitProcess, so it does not return. If Load fails
// they are skipped, and the failure recorded there makes the exit code 1.
extern "C" void __cdecl HostMain() {
    Library lib;
    if (Load(lib)) {
        CheckVersionAndDeletes(lib);
        ExerciseAttribute(lib);
        ExerciseTag(lib);
        ExerciseElement(lib);
        ExerciseList(lib);
        ExerciseCodePage(lib);
        ExerciseDepth(lib);
        ExerciseDeepChain(lib);
        ExerciseParsedChain(lib);
        ExerciseThreadsAndReload(lib);
    }
    printf("Microsoft-ABI host: %d of the library's operations called, %d checks, %d failed\n", operationCount, checks, failures);
    ExitProcess(failures == 0 && checks > 0 ? 0 : 1);
}
