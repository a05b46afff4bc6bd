// A host written from the unpacked ZIP alone: it includes the ZIP's
// include/qjxmlpsr.h, links the ZIP's QJXMLPsr.lib and follows the lifecycle
// that README-windows.txt gives: CheckVersion, create, parse, read, build by
// hand, AddChild, write sized by GetLength, outline sized by its rule,
// select and filter, and the Delete exports. Built in Microsoft's binary
// interface without a C runtime library, it declares the few C functions it
// uses as msvcrt.dll exports them.
#include <qjxmlpsr.h>

// Taking the type of a sizeof expression gives the compiler's own size type without a C header, so
// the malloc declaration below fits 32-bit and 64-bit builds alike.
typedef decltype(sizeof 0) size_t;

extern "C" {
__declspec(dllimport) void* __cdecl malloc(size_t size);
__declspec(dllimport) void __cdecl free(void* block);
__declspec(dllimport) int __cdecl printf(const char* format, ...);
__declspec(dllimport) __declspec(noreturn) void __stdcall ExitProcess(unsigned int exitCode);
}

namespace {

int checks = 0;
int failures = 0;

// A failed check is counted and printed, but control returns to the caller. Code that goes on to
// use a pointer therefore has to test it again itself.
void Expect(bool ok, const char* what) {
    ++checks;
    if (!ok) {
        ++failures;
        printf("FAILED: %s\n", what);
    }
}

// The terminating NUL is not counted, so a buffer for a copy needs one byte more. The text must
// not be null.
size_t Length(const char* text) {
    size_t length = 0;
    while (text[length]) ++length;
    return length;
}

// Two nulls count as equal, a null and a string do not. The loop stops at the first difference or
// at the end of a, so "ab" against "abc" ends on NUL against 'c' and gives false.
bool Same(const char* a, const char* b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The outline's room by the guide's rule: for each listed element the digits
// of its depth, its name and a line feed; an element without a tag is left
// out with everything below it.
int Digits(int number) {
    int digits = 1;
    // The count starts at one, so 0 to 9 give 1; 10 is divided once and gives 2.
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

// Adds up the subtree recursively, one depth further down per level, without room for a closing
// NUL. For the tree in OutlineSized that is 7 for "1shelf" and its line feed, 5 for each of the
// two boxes and 6 for the item: 23 bytes.
size_t OutlineRoom(const QJXMLElement* element, int depth) {
    if (!element->tag) return 0;
    const char* name = element->GetName();
    size_t room = Digits(depth) + (name ? Length(name) : 0) + 1;
    for (int i = 0; i < element->GetChildCount(); ++i) room += OutlineRoom(element->GetChild(i), depth + 1);
    return room;
}

// The caller owns the returned element. Null comes back only when creation failed; after a failed
// parse the element is still returned, with the failure counted.
QJXMLElement* Parsed(const char* text) {
    QJXMLElement* element = CreateQJXMLElement(0);
    Expect(element != 0, "CreateQJXMLElement(0) gives an element");
    if (!element) return 0;
    Expect(element->GetName() == 0, "a new element has no name");
    int position = 0;
    Expect(element->Parse(text, &position, -1) == 1, "Parse reads the whole text");
    // The position is expected on the last character, not one past it: "<item id='7'/>" has 14
    // characters and must leave 13.
    Expect(position == static_cast<int>(Length(text)) - 1, "Parse leaves the position on the last '>'");
    return element;
}

void ReadTheDocument(const QJXMLElement* shelf) {
    Expect(Same(shelf->GetName(), "shelf"), "the root is named by its start tag");
    Expect(shelf->GetChildCount() == 2, "the root has two children");
    // Each later check tests box first, so a missing child shows up as failed checks instead of a
    // read through null.
    QJXMLElement* box = shelf->GetChild(0);
    Expect(box && Same(box->GetName(), "box"), "GetChild(0) is the first box");
    Expect(box && Same(box->GetAttributeValue("id"), "2"), "GetAttributeValue reads id");
    Expect(box && Same(box->text, "nails"), "the text field holds the character data");
    Expect(box && box->GetParent() == shelf, "a child's parent is the root");
    Expect(shelf->GetChild(2) == 0 && shelf->GetChild(-1) == 0, "GetChild out of range gives 0");
}

// Named by parsing a start tag into a new element, then adopted.
void BuildByHand(QJXMLElement* shelf) {
    QJXMLElement* item = Parsed("<item id='7'/>");
    if (!item) return;
    // The fragment ends in "/>", while WriteSized expects this element with text and an end tag,
    // so the flag is cleared before the text is set.
    item->tag->SetSelfClosing(0);
    // The ampersand is given raw; WriteSized expects it written as "&amp;".
    item->SetText("bolts & nuts");
    Expect(item->tag->SetAttribute("kind", "metal") == 1, "SetAttribute adds an attribute");
    // The copy becomes child 2, after the two parsed boxes. The indexes used below, 3 for the
    // adopted element and 2 for the removal, depend on this call coming first.
    QJXMLElement* copy = shelf->AppendChild(item);
    Expect(copy != 0 && copy != item && copy->GetParent() == shelf, "AppendChild stores a copy");
    if (shelf->AddChild(item) == 1) {
        Expect(shelf->GetChild(3) == item && item->GetParent() == shelf, "AddChild adopts the element itself");
    } else {
        Expect(false, "AddChild adopts a new element");
        // Without adoption the host still owns the element and has to release it; after a
        // successful AddChild it belongs to the tree and must not be deleted here.
        DeleteQJXMLElement(item);
    }
    // Four children become three, and the adopted item moves from index 3 to 2. The later steps
    // count on exactly this tree.
    Expect(shelf->RemoveChild(2) == 1, "RemoveChild removes the copy");
    Expect(shelf->GetChildCount() == 3, "three children remain");
}

void WriteSized(const QJXMLElement* shelf) {
    // Must be kept in step with the text parsed in HostMain and with the changes BuildByHand
    // makes. The size of the array includes the NUL, hence the "- 1" in the comparisons.
    static const char expected[] =
        "<shelf><box id='2'>nails</box><box id='1'>screws</box>"
        "<item id='7' kind='metal'>bolts &amp; nuts</item></shelf>";
    int room = shelf->GetLength();
    Expect(room >= static_cast<int>(sizeof expected - 1), "GetLength is an upper bound of the text");
    // The length leaves out the terminator, so one byte is added for it.
    char* text = static_cast<char*>(malloc(static_cast<size_t>(room) + 1));
    if (!text) return;
    int written = shelf->ToString(text);
    Expect(written == static_cast<int>(sizeof expected - 1) && Same(text, expected), "ToString writes the tree");

    // Write receives the position by pointer and moves it on; the host then puts the NUL there
    // itself. For the second box, 24 characters long, that is text[24]. The buffer is large enough
    // because the subtree is part of the text already written.
    int position = 0;
    text[0] = '\0';
    shelf->GetChild(1)->Write(text, &position);
    text[position] = '\0';
    Expect(Same(text, "<box id='1'>screws</box>"), "Write stores a subtree at the position");
    free(text);
}

void OutlineSized(const QJXMLElement* shelf) {
    static const char expected[] = "1shelf\n2box\n2box\n2item\n";
    size_t room = OutlineRoom(shelf, 1);
    Expect(room == sizeof expected - 1, "the outline rule gives the listing's exact length");
    char* listing = static_cast<char*>(malloc(room + 1));
    if (!listing) return;
    // Memory from malloc has no defined content, so the buffer is made an empty string before
    // Outline receives it.
    listing[0] = '\0';
    Expect(shelf->Outline(listing) == 1 && Same(listing, expected), "Outline lists depth and name per element");
    free(listing);
}

void Query(QJXMLElement* shelf) {
    QJXMLListElement* boxes = CreateQJXMLListElement();
    QJXMLListElement* above = CreateQJXMLListElement();
    Expect(boxes && above, "CreateQJXMLListElement gives lists");
    if (boxes && above) {
        // The children carry the ids 2, 1 and 7 in tree order, so descending order must give 7, 2,
        // 1.
        Expect(boxes->Select("*", shelf, 0, "attrib.id", "id DESC") == 1, "Select lists the children with an id");
        Expect(boxes->GetCount() == 3, "three children have an id");
        Expect(Same(boxes->GetAt(0)->GetAttributeValue("id"), "7") &&
                   Same(boxes->GetAt(2)->GetAttributeValue("id"), "1"),
               "the sort key orders them by id, descending");
        // Of 7, 2 and 1 the condition keeps 7 and 2, and the ascending key puts 2 first.
        Expect(above->Filter(boxes, "attrib.id.value>'1'", "id") == 1, "Filter adds the matching elements");
        Expect(above->GetCount() == 2 && Same(above->GetAt(0)->GetAttributeValue("id"), "2"),
               "Filter keeps ids above 1, ascending");
        Expect(above->Filter(boxes, "body.text='x'", 0) == 0, "Filter refuses a text condition");
    }
    // The deletes stand outside the block above, so that one list is still released when creating
    // the other failed.
    DeleteQJXMLListElement(above);
    DeleteQJXMLListElement(boxes);
    Expect(shelf->GetChildCount() == 3, "releasing the lists leaves the tree");
}

// A tag and an attribute of the host's own, released through the exports.
void LoneTagAndAttribute() {
    QJXMLTag* tag = CreateQJXMLTag();
    QJXMLAttribute* attribute = CreateQJXMLAttribute();
    Expect(tag && attribute, "CreateQJXMLTag and CreateQJXMLAttribute give objects");
    if (tag && attribute) {
        attribute->SetName("a");
        attribute->SetValue("1");
        Expect(tag->AddAttribute(attribute) == 1, "AddAttribute adopts the attribute");
        // The tag now holds the attribute. Clearing the host's pointer keeps the delete below from
        // releasing it a second time.
        attribute = 0;
        Expect(Same(tag->GetAttributeValue("a"), "1") && tag->GetAttributeCount() == 1, "the tag holds it");
    }
    DeleteQJXMLAttribute(attribute);
    DeleteQJXMLTag(tag);
}

}  // namespace

// The order of the steps matters because they share one tree: ReadTheDocument expects two
// children, BuildByHand adds the third, and the steps after it expect three. The process ends
// through ExitProcess, not by a return.
extern "C" void __cdecl HostMain() {
    Expect(CheckVersion(QJXMLPSR_VERSION) == 1, "CheckVersion serves the header's version");
    Expect(CheckVersion("0001001100000000") == 0, "CheckVersion refuses a later version");
    QJXMLElement* shelf = Parsed("<shelf><box id='2'>nails</box><box id='1'>screws</box></shelf>");
    if (shelf) {
        ReadTheDocument(shelf);
        BuildByHand(shelf);
        WriteSized(shelf);
        OutlineSized(shelf);
        Query(shelf);
    }
    LoneTagAndAttribute();
    DeleteQJXMLElement(shelf);
    // No Expect is needed here: coming back from a delete of null is itself the test.
    DeleteQJXMLElement(0);
    printf("ZIP host: the whole lifecycle, %d checks, %d failed\n", checks, failures);
    // The test for checks above zero keeps a run that checked nothing from counting as a success.
    ExitProcess(failures == 0 && checks > 0 ? 0 : 1);
}
