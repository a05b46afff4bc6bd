#include <gtest/gtest.h>

#include <string>

#include "qjxmlpsr.h"
#include "tree_text.h"

// Runs of character data are scanned in blocks where the text is known to
// hold no NUL. These cases put the run's end at every offset around the
// block size and the look-ahead for the NUL, each text in a heap block of
// exactly its size, so that a read past it shows under the sanitizers.

namespace {

struct RunEnd {
    const char* label;
    const char* after;  // what follows the run
    bool nulEnds;       // the text's NUL follows the run, and end lies far beyond it
    const char* extra;  // what the text holds after the run, decoded
};

const RunEnd kRunEnds[] = {
    {"an end tag", "</a>", false, ""},
    {"a reference", "&amp;x</a>", false, "&x"},
    {"an unknown reference", "&zz</a>", false, "&zz"},
    {"the NUL", "", true, ""},
    {"end", "", false, ""},
};

// The element's text after parsing "<a>" + run + after, from an exact block.
std::string ParsedText(const std::string& run, const RunEnd& runEnd) {
    std::string text = "<a>" + run + runEnd.after;
    QJXMLElement* root = qjxml::test::ParsedFromExactBlock(text, runEnd.nulEnds);
    std::string parsed = root->text ? std::string(root->text, root->textLen) : "(none)";
    DeleteQJXMLElement(root);
    return parsed;
}

TEST(TextRun, EndsWhereItsEndStandsAtEveryOffset) {
    for (int length : qjxml::test::LengthsAcrossPageEdges()) {
        std::string run = qjxml::test::Letters(length);
        for (const RunEnd& runEnd : kRunEnds) {
            std::string expected = run + runEnd.extra;
            if (expected.empty()) expected = "(none)";  // an element without character data has no text
            EXPECT_EQ(ParsedText(run, runEnd), expected) << length << " bytes then " << runEnd.label;
        }
    }
}

}  // namespace
