#include "query/segment_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "../platform/scoped_code_page.h"
#include "platform/codepage.h"

namespace {

using qjxml::FindSegment;

// Random subjects over a few bytes, among them a lead byte of 932 and a
// byte that is also a trail byte, with segments cut from them or changed by
// one byte, periodic ones included: the linear search finds what the direct
// one finds.
TEST(FindSegment, FindsWhatTheDirectSearchFinds) {
    std::mt19937 random(11);
    for (int codePage : {0, 932}) {
        qjxml::test::ScopedCodePage scoped(codePage);
        for (int round = 0; round < 400; ++round) {
            std::string subject;
            for (int i = 0; i < 300; ++i) subject += "ab\x82\x60"[random() % (round % 2 ? 4 : 2)];
            std::size_t length = 1 + random() % 80;
            std::size_t from = random() % (subject.size() - length);
            std::string segment = subject.substr(from, length);
            if (round % 3 == 0) segment[random() % length] = 'b';
            SCOPED_TRACE(testing::Message() << "cp " << codePage << " round " << round);
            EXPECT_EQ(FindSegment(subject.c_str(), segment.data(), length),
                      qjxml::codepage::FindBytes(subject.c_str(), segment.data(), length));
        }
    }
}

TEST(FindSegment, NeverStartsOnATrailByte) {
    qjxml::test::ScopedCodePage scoped(932);
    std::string segment = "\x60" + std::string(40, 'a');
    std::string subject = "\x82" + segment + "x" + segment;
    const char* found = FindSegment(subject.c_str(), segment.data(), segment.size());
    EXPECT_EQ(found, subject.c_str() + 2 + segment.size());
}

}  // namespace
