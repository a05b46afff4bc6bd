// Escapes the input as one text against a plain reading of the entity table,
// then parses it and checks the writer on every tree it gets: the measure
// against what is written, the outline listing against a plain reading of
// its rules, and, for a document that parsed completely, that writing,
// parsing that text and writing again gives the first text back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "output/escape.h"
#include "round_trip.h"

namespace {

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

void CheckMeasure(const QJXMLElement& root) {
    std::string written = roundtrip::Written(root);
    long long expected = static_cast<long long>(written.size()) + 3LL * roundtrip::WithoutEndTag(root);
    if (root.GetLength() != expected) Fail("GetLength is not the bytes written + 3 per element without end tag", written);
}

// The listing as its rules read: every line appended at the string's end,
// the depth counted along the parent links of each element.
void ListNaively(const QJXMLElement& element, std::string& listing) {
    if (!element.tag) return;
    int depth = 1;
    for (const QJXMLElement* up = element.parent; up; up = up->parent) ++depth;
    listing += std::to_string(depth);
    if (element.tag->name) listing += element.tag->name;
    listing += '\n';
    for (int i = 0; i < element.childCount; ++i) ListNaively(*element.children[i], listing);
}

void CheckOutline(const QJXMLElement& root) {
    const std::string before = "head";
    std::string expected = before;
    ListNaively(root, expected);
    std::string buffer = before;
    buffer.resize(expected.size() + 1, '\0');
    root.Outline(&buffer[0]);
    buffer.resize(expected.size());
    if (buffer != expected) Fail("Outline differs from its plain reading", expected);
}

void CheckEscape(const std::string& text) {
    std::string expected;
    for (char c : text) {
        switch (c) {
            case '&': expected += "&amp;"; break;
            case '<': expected += "&lt;"; break;
            case '>': expected += "&gt;"; break;
            case '"': expected += "&quot;"; break;
            case '\'': expected += "&apos;"; break;
            default: expected += c;
        }
    }
    const int length = static_cast<int>(text.size());
    if (qjxml::EscapedLength(text.data(), length) != static_cast<long long>(expected.size()))
        Fail("EscapedLength counts wrong", expected);
    std::string buffer(expected.size() + 1, '\0');
    const char* end = qjxml::PutEscaped(&buffer[1], text.data(), length);
    if (end != buffer.data() + buffer.size() || buffer.compare(1, expected.size(), expected) != 0)
        Fail("PutEscaped writes wrong", expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckEscape(text);
    roundtrip::Parsed parsed = roundtrip::Parse(text.c_str());
    CheckMeasure(*parsed.root);
    CheckOutline(*parsed.root);

    // A copy gives every element a tag, also those whose parse stopped early.
    roundtrip::Parsed copy{std::unique_ptr<QJXMLElement, roundtrip::ElementDeleter>(CreateQJXMLElement(parsed.root.get())), 0};
    CheckMeasure(*copy.root);

    // A CDATA section always ends the parse with 0, so no document taken
    // here holds one.
    if (parsed.result != 1 || roundtrip::ReadsBackDifferently(*parsed.root)) return 0;
    roundtrip::RoundTrip trip = roundtrip::WriteParseWrite(*parsed.root);
    CheckMeasure(*trip.again.root);
    if (trip.again.result != 1) Fail("the written text does not parse completely", trip.first);
    if (trip.second != trip.first) Fail("the second write differs from the first", trip.first + "\n" + trip.second);
    return 0;
}
