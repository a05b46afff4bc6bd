// The library as a user receives it, in each of three forms: installed into
// a fresh prefix with `cmake --install`, the Debian packages made by
// `cpack -G DEB` and unpacked with `dpkg -x`, and the archive made by
// `cpack -G TGZ`. In each, the example host builds against what was
// unpacked, through find_package(QJXMLPsr) and through the pkg-config file,
// and the tool runs with the library that came with it.
#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qjxml::test {
namespace {

namespace fs = std::filesystem;

// Unpack deletes and rebuilds one folder per form below this one, so nothing worth keeping may be
// stored there.
const std::string kWork = QJXML_WORK_DIR;
const std::string kVersion = QJXML_VERSION;
// Only the major number is part of the name, so it stays the same across minor and patch releases.
const std::string kSoname = "libqjxmlpsr.so." QJXML_VERSION_MAJOR;

// Splits at any run of white space and gives an empty vector for blank text. Quotes mean nothing
// to it, so a flag with a space inside would come out as two words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Runs command and fails the test, showing what it printed, unless it succeeds.
std::string Succeed(const std::vector<std::string>& command) {
    ProcessResult result = RunProcess(command);
    // EXPECT and not ASSERT, which can't be used in a function that returns a value. After a
    // failure the caller therefore goes on with whatever the command printed.
    EXPECT_EQ(result.exit_code, 0) << command[0] << " " << (command.size() > 1 ? command[1] : "") << "\n"
                                   << result.out << result.err;
    return result.out;
}

void ExpectCatalogReport(const std::string& report) {
    EXPECT_NE(report.find("Autumn list (2026)\n"), std::string::npos) << report;
    // The three lines are searched as one string, so their order counts and nothing may stand
    // between them.
    EXPECT_NE(report.find("  9.90  Stille Wasser\n  24.00  Salt & Stone\n  12.50  The Quiet Harbour\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("2 of 3 books in English\n"), std::string::npos) << report;
}

std::vector<std::string> FilesEndingIn(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> files;
    // Looks at dir itself, not at folders below it, and in no particular order. A missing dir
    // throws, so callers run the command that fills it first and check that it succeeded.
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().string();
        // The sizes are compared first because the subtraction is unsigned: for a shorter name it
        // would wrap to a huge position, and compare would throw.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(name);
    }
    return files;
}

// Where the form's files are unpacked, and their prefix (the folder holding
// bin/, include/ and lib/); empty when making or unpacking them failed.
struct Unpacked {
    std::string root;
    std::string prefix;
    // Text of the first command that failed; empty means that all went well, and this is what
    // SetUp tests.
    std::string failure;
};

// Once a command has failed the later ones are skipped, so the text kept is that of the first
// cause. It records the failure instead of reporting it, since the result is stored and shown by
// each test of the form. command needs at least two words, as the message reads command[1].
void Check(Unpacked& unpacked, const std::vector<std::string>& command) {
    if (!unpacked.failure.empty()) return;
    ProcessResult result = RunProcess(command);
    if (result.exit_code != 0) unpacked.failure = command[0] + " " + command[1] + ":\n" + result.out + result.err;
}

std::string Packages(const std::string& form) { return kWork + "/" + form + "/packages"; }

Unpacked Unpack(const std::string& form) {
    Unpacked unpacked;
    unpacked.root = kWork + "/" + form + "/root";
    // Files left from an earlier run could stand in for ones now missing, and old packages would
    // be picked up by their suffix.
    fs::remove_all(kWork + "/" + form);
    fs::create_directories(unpacked.root);
    if (form == "install") {
        unpacked.prefix = unpacked.root;
        Check(unpacked, {QJXML_CMAKE, "--install", QJXML_BUILD_DIR, "--prefix", unpacked.prefix});
    } else if (form == "deb") {
        // dpkg -x unpacks below the given folder without installing anything, so the packages'
        // /usr ends up inside root.
        unpacked.prefix = unpacked.root + "/usr";
        Check(unpacked, {QJXML_CPACK, "--config", QJXML_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B",
                         Packages(form)});
        // The folder of packages may not exist when cpack failed, and listing it would then throw.
        if (unpacked.failure.empty())
            for (const std::string& deb : FilesEndingIn(Packages(form), ".deb"))
                Check(unpacked, {"dpkg", "-x", deb, unpacked.root});
    } else {
        // The archive has a single top folder made of name, version and system; version 1.2.3
        // would give QJXMLPsr-1.2.3-Linux. Any form other than "install" and "deb" lands in this
        // branch.
        unpacked.prefix = unpacked.root + "/QJXMLPsr-" + kVersion + "-Linux";
        Check(unpacked, {QJXML_CPACK, "--config", QJXML_BUILD_DIR "/CPackConfig.cmake", "-G", "TGZ", "-B",
                         Packages(form)});
        if (unpacked.failure.empty())
            for (const std::string& archive : FilesEndingIn(Packages(form), ".tar.gz"))
                Check(unpacked, {"tar", "-xzf", archive, "-C", unpacked.root});
    }
    return unpacked;
}

class InstallTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Kept across tests, because SetUp runs before each one and unpacking is slow. A failed
        // attempt is kept too, so every test of that form stops with the same message instead of
        // trying again.
        static std::map<std::string, Unpacked> unpacked;
        auto found = unpacked.find(GetParam());
        if (found == unpacked.end()) found = unpacked.emplace(GetParam(), Unpack(GetParam())).first;
        ASSERT_EQ(found->second.failure, "");
        prefix_ = found->second.prefix;
        // The folder that also holds root and packages; the example builds go beside them, outside
        // the prefix under test.
        work_ = kWork + "/" + GetParam();
    }

    std::string prefix_;
    std::string work_;
};

TEST_P(InstallTest, HoldsHeadersLibraryToolAndPackageFiles) {
    for (const char* file :
         {"include/qjxmlpsr.h", "include/qjxmlpsr.hpp", "bin/qjxml", "share/doc/qjxmlpsr/reference.md"})
        EXPECT_TRUE(fs::exists(prefix_ + "/" + file)) << file;
    bool config = false;
    bool pkg_config = false;
    // These two are looked for by name anywhere below the prefix, so the test doesn't depend on
    // the folder they are installed to.
    for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
        config = config || entry.path().filename() == "QJXMLPsrConfig.cmake";
        pkg_config = pkg_config || entry.path().filename() == "qjxmlpsr.pc";
    }
    EXPECT_TRUE(config);
    EXPECT_TRUE(pkg_config);
}

// libqjxmlpsr.so -> libqjxmlpsr.so.1 (the SONAME) -> libqjxmlpsr.so.1.x.y
TEST_P(InstallTest, LibraryIsVersionedWithItsLinks) {
    const std::string lib = prefix_ + "/lib/";
    ASSERT_TRUE(fs::is_symlink(lib + "libqjxmlpsr.so"));
    // read_symlink returns the stored target as it is. The links must therefore hold bare file
    // names; an absolute path would lead out of the unpacked folder.
    EXPECT_EQ(fs::read_symlink(lib + "libqjxmlpsr.so").string(), kSoname);
    ASSERT_TRUE(fs::is_symlink(lib + kSoname));
    EXPECT_EQ(fs::read_symlink(lib + kSoname).string(), "libqjxmlpsr.so." + kVersion);
    EXPECT_TRUE(fs::is_regular_file(lib + "libqjxmlpsr.so." + kVersion));
    std::string dynamic = Succeed({"readelf", "-d", lib + "libqjxmlpsr.so." + kVersion});
    // A program linked against the library records this name, and the loader looks for a file
    // called so at run time. It has to equal the name of the link checked above.
    EXPECT_NE(dynamic.find("Library soname: [" + kSoname + "]"), std::string::npos) << dynamic;
}

TEST_P(InstallTest, ToolRunsWithTheLibraryBesideIt) {
    EXPECT_EQ(Succeed({prefix_ + "/bin/qjxml", "check", QJXML_EXAMPLES_DIR "/catalog.xml"}),
              QJXML_EXAMPLES_DIR "/catalog.xml: ok\n");
}

TEST_P(InstallTest, ExampleBuildsWithFindPackage) {
    std::string build = work_ + "/example";
    // Generator, make program and compiler are those of the outer build. Its flags go to both
    // compiling and linking, since some, such as the sanitizers', are needed in both steps. The
    // prefix path leads find_package to the unpacked copy.
    Succeed({QJXML_CMAKE, "-S", QJXML_EXAMPLES_DIR, "-B", build, "-G", QJXML_GENERATOR,
             "-DCMAKE_MAKE_PROGRAM=" QJXML_MAKE_PROGRAM, "-DCMAKE_CXX_COMPILER=" QJXML_CXX,
             "-DCMAKE_CXX_FLAGS=" QJXML_CXX_FLAGS, "-DCMAKE_EXE_LINKER_FLAGS=" QJXML_CXX_FLAGS,
             "-DCMAKE_PREFIX_PATH=" + prefix_});
    Succeed({QJXML_CMAKE, "--build", build});
    ExpectCatalogReport(Succeed({build + "/catalog_report", QJXML_EXAMPLES_DIR "/catalog.xml"}));
}

TEST_P(InstallTest, ExampleBuildsWithPkgConfig) {
    std::string pc_dir;
    for (const auto& entry : fs::recursive_directory_iterator(prefix_))
        if (entry.path().filename() == "qjxmlpsr.pc") pc_dir = entry.path().parent_path().string();
    // Set in this process for pkg-config to inherit; it searches these folders before its default
    // ones. The 1 overwrites the value a previous form has left.
    setenv("PKG_CONFIG_PATH", pc_dir.c_str(), 1);
    ProcessResult flags = RunProcess({"pkg-config", "--cflags", "--libs", "qjxmlpsr"});
    // 127 is the usual exit code for a command that wasn't found, so a machine without pkg-config
    // skips the test rather than failing it.
    if (flags.exit_code == 127) GTEST_SKIP() << "pkg-config is not installed";
    ASSERT_EQ(flags.exit_code, 0) << flags.err;

    std::string program = work_ + "/pc_catalog_report";
    std::vector<std::string> command = {QJXML_CXX};
    for (const std::string& flag : Words(QJXML_CXX_FLAGS)) command.push_back(flag);
    command.insert(command.end(), {"-std=c++17", QJXML_EXAMPLES_DIR "/catalog_report.cpp", "-o", program});
    // The library flags come after the source file because linkers may resolve symbols from left
    // to right and drop a library that nothing has asked for yet.
    for (const std::string& flag : Words(flags.out)) {
        command.push_back(flag);
        // -L helps only while linking. For "-L/p/lib" this adds "-Wl,-rpath,/p/lib", so that the
        // finished program also finds the library when it runs.
        if (flag.rfind("-L", 0) == 0) command.push_back("-Wl,-rpath," + flag.substr(2));
    }
    Succeed(command);
    ExpectCatalogReport(Succeed({program, QJXML_EXAMPLES_DIR "/catalog.xml"}));
}

#ifdef QJXML_TEST_PACKAGES
// The form's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Forms, InstallTest, ::testing::Values("install", "deb", "tgz"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Each Debian package holds its own part: the runtime package only the
// library and its SONAME link, the development package the rest a build
// needs, the tool package the tool. The tool runs from the runtime and tool
// packages alone.
TEST(DebianPackages, SplitIntoRuntimeDevelopmentAndTool) {
    const std::string work = kWork + "/deb-split";
    fs::remove_all(work);
    Succeed({QJXML_CPACK, "--config", QJXML_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", work});
    // Keys are the starts of package file names. The closing underscore, which comes before the
    // version, keeps "qjxml_" or the runtime name from matching a longer package name.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"libqjxmlpsr" QJXML_VERSION_MAJOR "_", {"./usr/lib/" + kSoname, "./usr/lib/libqjxmlpsr.so." + kVersion}},
        {"libqjxmlpsr-dev_",
         {"./usr/include/qjxmlpsr.h", "./usr/include/qjxmlpsr.hpp", "./usr/include/qjxmlpsr_markup.hpp",
          "./usr/include/qjxmlpsr_query_check.hpp", "./usr/include/qjxmlpsr_stop_reason.hpp",
          "./usr/include/qjxmlpsr_warnings.hpp", "./usr/lib/libqjxmlpsr.so",
          "./usr/lib/cmake/QJXMLPsr/QJXMLPsrConfig.cmake", "./usr/lib/cmake/QJXMLPsr/QJXMLPsrConfigVersion.cmake",
          "./usr/lib/cmake/QJXMLPsr/QJXMLPsrTargets.cmake", "./usr/lib/cmake/QJXMLPsr/QJXMLPsrTargets-release.cmake",
          "./usr/lib/pkgconfig/qjxmlpsr.pc", "./usr/share/doc/qjxmlpsr/reference.md"}},
        {"qjxml_", {"./usr/bin/qjxml"}},
    };
    const std::string runtime_root = work + "/runtime-and-tool";
    for (const auto& [name, files] : expected) {
        std::vector<std::string> debs;
        for (const std::string& deb : FilesEndingIn(work, ".deb"))
            if (fs::path(deb).filename().string().rfind(name, 0) == 0) debs.push_back(deb);
        // Fatal, because debs[0] is read next; it catches a package that is missing as well as one
        // made twice.
        ASSERT_EQ(debs.size(), 1u) << name;
        std::vector<std::string> held;
        std::istringstream lines(Succeed({"dpkg-deb", "-c", debs[0]}));
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == 'd') continue;  // folders
            std::vector<std::string> words = Words(line);
            // Links are compared by their own path; the arrow and target after it are ignored.
            held.push_back(words[5]);  // mode owner size date time path [-> target]
        }
        std::sort(held.begin(), held.end());
        std::vector<std::string> want = files;
        std::sort(want.begin(), want.end());
        // Both lists are sorted, so order doesn't matter, but a file too many fails just like one
        // too few.
        EXPECT_EQ(held, want) << debs[0];
        // Leaves the development package out, so the run below shows that the tool needs nothing
        // from it.
        if (name != "libqjxmlpsr-dev_") Succeed({"dpkg", "-x", debs[0], runtime_root});
    }
    EXPECT_EQ(Succeed({runtime_root + "/usr/bin/qjxml", "check", QJXML_EXAMPLES_DIR "/catalog.xml"}),
              QJXML_EXAMPLES_DIR "/catalog.xml: ok\n");
}
#else
INSTANTIATE_TEST_SUITE_P(Forms, InstallTest, ::testing::Values("install"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
#endif

}  // namespace
}  // namespace qjxml::test
