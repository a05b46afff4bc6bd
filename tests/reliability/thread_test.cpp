// Two trees used at once on two threads: each thread parses its own
// document, copies, edits, queries, writes and destroys it over and over, so
// that both allocate and free all the time. Run under ThreadSanitizer in CI;
// in every build the results must equal those of the same work done alone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "qjxmlpsr.h"

namespace {

constexpr int kRounds = 120;

// Items with ids, keys, text with references, empty elements and comments.
std::string Document(int seed) {
    std::string text = "<?xml version='1.0'?><root n='" + std::to_string(seed) + "'>";
    for (int i = 0; i < 240; ++i) {
        std::string id = std::to_string((i * 37 + seed) % 101);
        text += "<item id='" + id + "' k='" + std::to_string(i % 7) + "'>t" + id + " &amp; &#x41;";
        text += (i % 3 == 0) ? "<sub/>" : "<!-- c --><sub a='&lt;'>x</sub>";
        text += "</item>";
        if (i % 10 == 0) text += "<group><item id='g" + id + "'/></group>";
    }
    return text + "</root>";
}

std::string Written(const QJXMLElement& element) {
    std::vector<char> buffer(static_cast<std::size_t>(element.GetLength()) + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(element.ToString(buffer.data())));
}

std::string Listed(const QJXMLElement& element, std::size_t room) {
    std::vector<char> buffer(room, '\0');
    element.Outline(buffer.data());
    return buffer.data();
}

void Edit(QJXMLElement& copy, const QJXMLElement& source) {
    copy.SetText("edited");
    copy.tag->SetAttribute("added", "1");
    copy.tag->RemoveAttribute("n");
    copy.AppendChild(source.GetChild(0));
    copy.InsertChild(0, &copy);
    copy.RemoveChild(1);
    copy.RemoveChildren("group");
    if (QJXMLElement* item = copy.GetChild(2)) item->SetText(item->GetName());
}

std::string Query(QJXMLElement& tree) {
    QJXMLListElement* selected = CreateQJXMLListElement();
    QJXMLListElement* filtered = CreateQJXMLListElement();
    selected->Select("item", &tree, 1, "attrib.id", "id DESC");
    filtered->Filter(selected, "attrib.k.value>'3'", "k");
    std::string found = std::to_string(selected->GetCount()) + "/" + std::to_string(filtered->GetCount());
    for (int i = 0; i < filtered->GetCount(); ++i) found += " " + std::string(filtered->GetAt(i)->GetAttributeValue("id"));
    DeleteQJXMLListElement(filtered);
    DeleteQJXMLListElement(selected);
    return found;
}

// One round: parse, copy, edit, query, write, destroy.
std::string Round(const std::string& document) {
    QJXMLElement* root = CreateQJXMLElement(nullptr);
    int position = 0;
    std::string result = std::to_string(root->Parse(document.c_str(), &position, -1));
    QJXMLElement* copy = CreateQJXMLElement(root);
    Edit(*copy, *root);
    result += " " + Query(*copy) + " " + Written(*copy) + Listed(*copy, 16 * document.size());
    DeleteQJXMLElement(copy);
    DeleteQJXMLElement(root);
    return result;
}

// Every round's result; they are all equal when nothing else interferes.
std::vector<std::string> Rounds(const std::string& document) {
    std::vector<std::string> results;
    for (int i = 0; i < kRounds; ++i) results.push_back(Round(document));
    return results;
}

TEST(TwoThreads, EachTreeGivesWhatItGivesAlone) {
    const std::string documents[2] = {Document(1), Document(2)};
    const std::string alone[2] = {Round(documents[0]), Round(documents[1])};
    ASSERT_NE(alone[0], alone[1]);
    ASSERT_EQ(alone[0].substr(0, 2), "1 ");
    std::vector<std::string> together[2];
    std::thread first([&] { together[0] = Rounds(documents[0]); });
    std::thread second([&] { together[1] = Rounds(documents[1]); });
    first.join();
    second.join();
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(together[t].size(), static_cast<std::size_t>(kRounds));
        int differing = 0;
        for (const std::string& result : together[t]) differing += result != alone[t];
        EXPECT_EQ(differing, 0) << "thread " << t;
    }
}

}  // namespace
