// Trees that hold objects of a host's own classes give the output and the
// outline that the same tree of the library's objects gives, and the host's
// objects are asked only through their operations: their fields stay zero,
// so any read of them shows in the output.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "qjxmlpsr.h"
#include "support/host_objects.h"
#include "tree_builder.h"

namespace {

using namespace outputtest;
using qjxml::test::CallCounts;
using qjxml::test::DestroyLog;
using qjxml::test::HostAttribute;
using qjxml::test::HostElement;
using qjxml::test::Written;

std::string Outlined(const QJXMLElement& element) {
    std::vector<char> buffer(4096, '\0');
    EXPECT_EQ(element.Outline(buffer.data()), 1);
    return buffer.data();
}

std::string ToStringOf(const QJXMLElement& element) {
    std::vector<char> buffer(static_cast<std::size_t>(element.GetLength()) + 1, '\x5a');
    int length = element.ToString(buffer.data());
    EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// A tree holding one host object (whose calls are counted), built by a case.
struct Built {
    QJXMLElement* root;
    CallCounts* calls;
};

Built HostChild(DestroyLog& log) {
    QJXMLElement* root = ParsedFrom("<r><a/></r>");
    auto* host = new HostElement("h", "t", log, {{"k", "v"}});
    root->AddChild(host);
    return {root, &host->calls};
}

// The host's element holds a subtree of the library's and one of its own.
Built HostSubtree(DestroyLog& log) {
    QJXMLElement* root = ParsedFrom("<r></r>");
    auto* host = new HostElement("h", "", log);
    host->AddChild(ParsedFrom("<x><y/></x>"));
    host->AddChild(new HostElement("g", "", log));
    root->AddChild(host);
    return {root, &host->calls};
}

// The host's attribute holds the library's attribute appended after it.
Built HostAttributeInChain(DestroyLog& log) {
    QJXMLElement* root = ParsedFrom("<r a='1'><b/></r>");
    auto* host = new HostAttribute("h", "2&", log);
    root->tag->AddAttribute(host);
    QJXMLAttribute* after = CreateQJXMLAttribute();
    after->Set("c", "3");
    root->tag->AddAttribute(after);
    return {root, &host->calls};
}

struct HostOutputCase {
    const char* title;
    Built (*build)(DestroyLog&);
    const char* twin;  // the same tree of the library's own objects
    std::vector<std::string> asked;  // by the write and the outline
};

void PrintTo(const HostOutputCase& c, std::ostream* os) { *os << c.title; }

const HostOutputCase kHostOutputCases[] = {
    {"host child", HostChild, "<r><a/><h k='v'>t</h></r>", {"GetLength", "Write", "GetName"}},
    {"host subtree", HostSubtree, "<r><h><x><y/></x><g></g></h></r>",
     {"GetLength", "Write", "GetName", "GetChildCount", "GetChild"}},
    {"host attribute", HostAttributeInChain, "<r a='1' h='2&amp;' c='3'><b/></r>", {"GetName", "GetValue", "GetNext"}},
};

class HostOutput : public testing::TestWithParam<HostOutputCase> {
protected:
    void SetUp() override {
        built = GetParam().build(log);
        twin = Tree(ParsedFrom(GetParam().twin));
    }
    void TearDown() override { DeleteQJXMLElement(built.root); }

    DestroyLog log;
    Built built{};
    Tree twin;
};

TEST_P(HostOutput, WritesAsTheLibrarysOwnTreeDoes) {
    EXPECT_EQ(Written(*built.root), Written(*twin));
    EXPECT_EQ(ToStringOf(*built.root), Written(*twin));
    EXPECT_EQ(Outlined(*built.root), Outlined(*twin));
    for (const std::string& operation : GetParam().asked) EXPECT_GT((*built.calls)[operation], 0) << operation;
    EXPECT_EQ((*built.calls)["Outline"], 0);
}

// A host's element is written whole by its own Write, once, and its
// children are not walked for it.
TEST_P(HostOutput, LeavesAHostsSubtreeToItsWrite) {
    built.calls->Clear();
    Written(*built.root);
    EXPECT_LE((*built.calls)["Write"], 1);
    EXPECT_EQ((*built.calls)["GetChildCount"], 0);
    EXPECT_EQ((*built.calls)["GetChild"], 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HostOutput, testing::ValuesIn(kHostOutputCases));

// Text written ahead of the tree stays, and the host's element writes at the
// tree's place in the buffer.
TEST(HostOutputPosition, AHostsElementWritesAtTheCursor) {
    DestroyLog log;
    Tree root(ParsedFrom("<r><a/></r>"));
    root->AddChild(new HostElement("h", "t", log));
    std::string buffer = "prefix" + std::string(static_cast<std::size_t>(root->GetLength()) + 1, '\0');
    int position = 6;
    root->Write(&buffer[0], &position);
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(position)), "prefix<r><a/><h>t</h></r>");
}

// A host's element whose GetLength does not tell what its Write stores.
struct Misreport {
    const char* title;
    int reported;
    int length;           // what the tree's GetLength gives
    const char* written;  // what the tree's Write stores; null: nothing, the position stays
    int hostWrites;       // calls of the host's Write by the tree's Write
};

void PrintTo(const Misreport& c, std::ostream* os) { *os << c.title; }

// <r><a/></r> measures 14 and the host's <h>t</h> 8.
const Misreport kMisreports[] = {
    {"writes more than it reports", 5, 19, nullptr, 1},
    {"writes less than it reports", 20, 34, "<r><a/><h>t</h></r>", 1},
    {"reports a negative length", -4, 14, "<r><a/></r>", 0},
    {"reports a length too long for an int", INT_MAX, INT_MAX, nullptr, 0},
};

class MisreportingHost : public testing::TestWithParam<Misreport> {};

TEST_P(MisreportingHost, NoByteBeyondWhatWasMeasured) {
    const Misreport& c = GetParam();
    DestroyLog log;
    Tree root(ParsedFrom("<r><a/></r>"));
    auto* host = new HostElement("h", "t", log);
    host->misreportedLength = c.reported;
    root->AddChild(host);
    EXPECT_EQ(root->GetLength(), c.length);
    std::string buffer(64, '\x5a');
    int position = 0;
    root->Write(&buffer[0], &position);
    EXPECT_EQ(host->calls["Write"], c.hostWrites);
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(position)), c.written ? c.written : "");
    EXPECT_EQ(root->ToString(&buffer[0]), c.written ? static_cast<int>(std::strlen(c.written)) : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, MisreportingHost, testing::ValuesIn(kMisreports));

// A host's element without a name is left out of the outline with all it
// holds, as an element without a tag is.
TEST(HostOutline, ANamelessHostElementIsLeftOut) {
    DestroyLog log;
    Tree root(ParsedFrom("<r><a/></r>"));
    auto* host = new HostElement("h", "", log);
    host->nameless = true;
    host->AddChild(ParsedFrom("<x/>"));
    root->AddChild(host);
    root->AddChild(ParsedFrom("<b/>"));
    EXPECT_EQ(Outlined(*root), "1r\n2a\n2b\n");
}

}  // namespace
