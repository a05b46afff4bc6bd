// Reads a catalog document and prints its books by price, then how many of
// them are in English: qjxmlpsr.hpp for the host, the plain interface where
// that is shorter.
#include <qjxmlpsr.hpp>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool read_file(const char* path, std::string& text) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

int width(std::string_view s) { return static_cast<int>(s.size()); }

// The text of the first child of element named name.
std::string_view child_text(qjxmlpsr::Element element, std::string_view name) {
    for (qjxmlpsr::Element child : element.children())
        if (child.name() == name) return child.text();
    return qjxmlpsr::nothing();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalog_report CATALOG.xml\n");
        return 2;
    }
    if (!qjxmlpsr::version_supported()) return 1;
    std::string text;
    if (!read_file(argv[1], text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }

    qjxmlpsr::Document document;
    qjxmlpsr::ParseResult parsed = document.parse(text.c_str());
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: the parse stopped at byte %d\n", argv[1], parsed.position);
        return 1;
    }
    qjxmlpsr::Element catalog = document.root();
    std::string_view list_name = catalog.attribute("name");
    const char* year = catalog.get()->GetAttributeValue("year");  // the plain interface: null when missing
    std::printf("%.*s (%s)\n", width(list_name), list_name.data(), year ? year : "no year");

    qjxmlpsr::List books;
    books.select("book", catalog, false, nullptr, "price DESC");
    for (qjxmlpsr::Element book : books) {
        std::string_view price = book.attribute("price");
        std::string_view title = child_text(book, "title");
        std::printf("  %.*s  %.*s\n", width(price), price.data(), width(title), title.data());
    }

    qjxmlpsr::List english;
    english.filter(books, "attrib.lang.value='en'");
    std::printf("%d of %d books in English\n", english.size(), books.size());
    std::string first = english.size() ? english[0].to_string() : std::string();
    std::printf("first: %s\n", first.c_str());
    return 0;
}
