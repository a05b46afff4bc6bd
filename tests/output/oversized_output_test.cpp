// Output longer than an int can count: GetLength reports INT_MAX, and Write
// and ToString store no more than GetLength() + 1 bytes. They stop before
// the first piece that would carry the position past INT_MAX and then leave
// it where it was, so ToString gives an empty string.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "qjxmlpsr.hpp"
#include "tree_builder.h"
#include "under_valgrind.h"

#if defined(__linux__) && UINTPTR_MAX > 0xffffffffu
#include <sys/mman.h>
#define QJXML_HUGE_BUFFERS 1
#endif

namespace {

using outputtest::Tagged;
using outputtest::Tree;

#if QJXML_HUGE_BUFFERS

// The buffer a host sizes from GetLength: 2 GB of address space that takes
// memory only where it is written.
class HugeBuffer {
public:
    explicit HugeBuffer(std::size_t size) : size_(size) {
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        bytes_ = block == MAP_FAILED ? nullptr : static_cast<char*>(block);
    }
    ~HugeBuffer() {
        if (bytes_) munmap(bytes_, size_);
    }
    HugeBuffer(const HugeBuffer&) = delete;
    HugeBuffer& operator=(const HugeBuffer&) = delete;
    char* Bytes() const { return bytes_; }

private:
    std::size_t size_;
    char* bytes_;
};

// "<a>", five bytes for each of the 429,496,729 "&" and "</a>": 2,147,483,652
// bytes, five more than an int can count.
TEST(OversizedOutput, IsNotWrittenAndToStringGivesAnEmptyString) {
    if (outputtest::UnderValgrind()) GTEST_SKIP() << "430 MB of text is too slow under valgrind";
    Tree root(Tagged("a"));
    {
        const std::string ampersands(429496729, '&');
        root->SetText(ampersands.c_str());
    }
    ASSERT_EQ(root->textLen, 429496729);
    ASSERT_EQ(root->GetLength(), INT_MAX);

    HugeBuffer buffer(static_cast<std::size_t>(INT_MAX) + 1);
    ASSERT_NE(buffer.Bytes(), nullptr);
    EXPECT_EQ(root->ToString(buffer.Bytes()), 0);
    EXPECT_EQ(buffer.Bytes()[0], '\0');
    int position = 7;
    root->Write(buffer.Bytes(), &position);
    EXPECT_EQ(position, 7);

    const QJXMLAttribute* none = nullptr;
    EXPECT_EQ(root->tag->attributes, none);
    EXPECT_EQ(qjxmlpsr::Element(root.get()).to_string(), "");
}

// The same value in an attribute: the tag and the attribute stop as the
// element does.
TEST(OversizedOutput, AttributeAndTagAreNotWritten) {
    if (outputtest::UnderValgrind()) GTEST_SKIP() << "430 MB of text is too slow under valgrind";
    Tree element(Tagged("a"));
    {
        const std::string ampersands(429496729, '&');
        outputtest::WithAttribute(element.get(), "v", ampersands.c_str());
    }
    const QJXMLAttribute* attribute = element->tag->attributes;
    ASSERT_EQ(attribute->GetLength(), INT_MAX);
    ASSERT_EQ(element->tag->GetLength(), INT_MAX);

    HugeBuffer buffer(static_cast<std::size_t>(INT_MAX) + 1);
    ASSERT_NE(buffer.Bytes(), nullptr);
    int position = 0;
    attribute->Write(buffer.Bytes(), &position);
    EXPECT_EQ(position, 0);
    element->tag->Write(buffer.Bytes(), &position);
    EXPECT_EQ(position, 0);
}

// The limit itself: a text that ends on INT_MAX is written, one that would
// pass it by a byte is not, and nothing before the position is touched.
TEST(OversizedOutput, WriteMayEndOnINT_MAXButNotPastIt) {
    Tree element(Tagged("a", 0, "x&y"));
    const std::string text = "<a>x&amp;y</a>";
    const int length = static_cast<int>(text.size());
    ASSERT_EQ(element->GetLength(), length);
    HugeBuffer buffer(static_cast<std::size_t>(INT_MAX) + 1);
    ASSERT_NE(buffer.Bytes(), nullptr);

    int position = INT_MAX - length;
    element->Write(buffer.Bytes(), &position);
    EXPECT_EQ(position, INT_MAX);
    EXPECT_EQ(std::string(buffer.Bytes() + INT_MAX - length, text.size()), text);

    position = INT_MAX - length + 1;
    buffer.Bytes()[position - 1] = '#';
    element->Write(buffer.Bytes(), &position);
    EXPECT_EQ(position, INT_MAX - length + 1);
    EXPECT_EQ(buffer.Bytes()[position - 1], '#');
}

#endif

}  // namespace
