// One interface over QJXMLPsr and the peer libraries, so that every library
// runs the same operations on the same document in the same process. The
// caller times each call: Prepare is never timed, Parse builds a tree, Free
// releases it, Write and Select work on the tree that Parse built.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qjxml::bench {

class Library {
public:
    virtual ~Library() = default;
    virtual std::string Name() const = 0;
    virtual bool BuildsTree() const { return true; }
    virtual bool Writes() const { return false; }
    virtual bool Selects() const { return false; }

    // The document stays alive and unchanged until the next Prepare.
    virtual void Prepare(const std::string& doc) { document = &doc; }
    const std::string& Document() const { return *document; }
    // The query: every descendant named element whose attribute c is "c3".
    virtual void PrepareSelect(const std::string& element) { selected = element; }
    // Called, untimed, before every Parse.
    virtual void Refresh() {}
    virtual bool Parse() = 0;
    virtual void Free() = 0;
    virtual std::size_t Write() { return 0; }
    virtual std::size_t Select() { return 0; }

protected:
    const std::string* document = nullptr;
    std::string selected;
};

// QJXMLPsr, with its heap door set to move every reallocated block or not.
std::unique_ptr<Library> Qjxmlpsr(bool movingReallocation);

// QJXMLPsr first, then the peers that this build has.
std::vector<std::unique_ptr<Library>> AllLibraries();

std::unique_ptr<Library> Pugixml();

// Header-only, so that the Windows build has it too.
std::unique_ptr<Library> Rapidxml();

}  // namespace qjxml::bench
