// Installs the build into a fresh prefix and builds the example host against
// what was installed: through find_package(QJXMLPsr), and through the
// pkg-config file.
#include "process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace qjxml::test {
namespace {

const std::string kWork = QJXML_WORK_DIR;
const std::string kPrefix = kWork + "/prefix";

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Runs command and fails the test, showing what it printed, unless it succeeds.
std::string Succeed(const std::vector<std::string>& command) {
    ProcessResult result = RunProcess(command);
    EXPECT_EQ(result.exit_code, 0) << command[0] << " " << (command.size() > 1 ? command[1] : "") << "\n"
                                   << result.out << result.err;
    return result.out;
}

void ExpectCatalogReport(const std::string& report) {
    EXPECT_NE(report.find("Autumn list (2026)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  9.90  Stille Wasser\n  24.00  Salt & Stone\n  12.50  The Quiet Harbour\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("2 of 3 books in English\n"), std::string::npos) << report;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(kWork);
        std::filesystem::create_directories(kWork);
        installed_ = RunProcess({QJXML_CMAKE, "--install", QJXML_BUILD_DIR, "--prefix", kPrefix});
    }
    void SetUp() override { ASSERT_EQ(installed_.exit_code, 0) << installed_.out << installed_.err; }

    static ProcessResult installed_;
};

ProcessResult InstallTest::installed_;

TEST_F(InstallTest, InstallsHeadersLibraryAndPackageFiles) {
    for (const char* file : {"include/qjxmlpsr.h", "include/qjxmlpsr.hpp", "bin/qjxml"})
        EXPECT_TRUE(std::filesystem::exists(kPrefix + "/" + file)) << file;
    bool config = false;
    bool pkg_config = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kPrefix)) {
        config = config || entry.path().filename() == "QJXMLPsrConfig.cmake";
        pkg_config = pkg_config || entry.path().filename() == "qjxmlpsr.pc";
    }
    EXPECT_TRUE(config);
    EXPECT_TRUE(pkg_config);
}

TEST_F(InstallTest, ExampleBuildsWithFindPackage) {
    std::string build = kWork + "/example";
    Succeed({QJXML_CMAKE, "-S", QJXML_EXAMPLES_DIR, "-B", build, "-G", QJXML_GENERATOR,
             "-DCMAKE_MAKE_PROGRAM=" QJXML_MAKE_PROGRAM, "-DCMAKE_CXX_COMPILER=" QJXML_CXX,
             "-DCMAKE_CXX_FLAGS=" QJXML_CXX_FLAGS, "-DCMAKE_EXE_LINKER_FLAGS=" QJXML_CXX_FLAGS,
             "-DCMAKE_PREFIX_PATH=" + kPrefix});
    Succeed({QJXML_CMAKE, "--build", build});
    ExpectCatalogReport(Succeed({build + "/catalog_report", QJXML_EXAMPLES_DIR "/catalog.xml"}));
}

TEST_F(InstallTest, ExampleBuildsWithPkgConfig) {
    std::string pc_dir;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kPrefix))
        if (entry.path().filename() == "qjxmlpsr.pc") pc_dir = entry.path().parent_path().string();
    setenv("PKG_CONFIG_PATH", pc_dir.c_str(), 1);
    ProcessResult flags = RunProcess({"pkg-config", "--cflags", "--libs", "qjxmlpsr"});
    if (flags.exit_code == 127) GTEST_SKIP() << "pkg-config is not installed";
    ASSERT_EQ(flags.exit_code, 0) << flags.err;

    std::string program = kWork + "/pc_catalog_report";
    std::vector<std::string> command = {QJXML_CXX};
    for (const std::string& flag : Words(QJXML_CXX_FLAGS)) command.push_back(flag);
    command.insert(command.end(), {"-std=c++17", QJXML_EXAMPLES_DIR "/catalog_report.cpp", "-o", program});
    for (const std::string& flag : Words(flags.out)) {
        command.push_back(flag);
        if (flag.rfind("-L", 0) == 0) command.push_back("-Wl,-rpath," + flag.substr(2));
    }
    Succeed(command);
    ExpectCatalogReport(Succeed({program, QJXML_EXAMPLES_DIR "/catalog.xml"}));
}

}  // namespace
}  // namespace qjxml::test
