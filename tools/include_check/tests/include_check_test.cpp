// The include check finds what the code map forbids, in a tree of the test's own (never in the repository).
#include "tools/include_check/include_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace includecheck;

namespace {

// A small map with the shapes of the real one: layers, a widget-free store, a row with single headers, a
// folder that may use nothing, and one that may use anything.
const char* const kMap = R"(
platform/core        -
platform/widgets     platform/core
platform/testsupport platform/core platform/widgets
common               platform/core platform/widgets
composer/store       platform/core
composer/shell       composer/store common   # a comment
correction/shell     common composer/store/records.h
graph                -
apps                 *
)";

// Tree gives each test a fresh folder under the system temp directory and deletes it with all its
// files when destroyed; write fills the folder, and check parses a map and scans the folder with
// it.
class Tree {
public:
    Tree()
    {
        std::random_device device;
        // A number from std::random_device names the folder, so separate Tree objects normally get
        // separate folders.
        m_root = fs::temp_directory_path() / ("include_check_" + std::to_string(device()));
        fs::create_directories(m_root);
    }
    // The destructor also runs when an ASSERT ends a test early, so no planted files are left
    // behind.
    ~Tree() { fs::remove_all(m_root); }

    void write(const std::string& relative, const std::string& text) const
    {
        const fs::path p = m_root / relative;
        // Parent folders are made first because an ofstream does not create missing folders and
        // would silently write nothing.
        fs::create_directories(p.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before check reads it.
        std::ofstream(p) << text;
    }
    const fs::path& root() const { return m_root; }

    // Returns one message per forbidden include, or an empty vector when the tree follows the map.
    std::vector<std::string> check(const std::string& map = kMap) const
    {
        return includecheck::check(parseMap(map), scanTree(m_root));
    }

private:
    fs::path m_root;
};

// A tree that follows the map.
void writeGoodTree(const Tree& t)
{
    t.write("platform/core/text.h", "#pragma once\n");
    t.write("platform/widgets/lists.h", "#include \"platform/core/text.h\"\n");
    t.write("platform/testsupport/fake.h", "#include \"platform/widgets/lists.h\"\n");
    t.write("common/messages.h", "#include \"platform/widgets/lists.h\"\n#include <QString>\n");
    t.write("composer/store/records.h", "#include \"platform/core/text.h\"\n");
    // The quoted "records.h" is expected to be found beside the including file, so this
    // same-folder include passes.
    t.write("composer/store/caches.cpp", "#include \"records.h\"\n");
    t.write("composer/store/tests/fixture.h", "#include \"composer/store/records.h\"\n");
    // A file under a tests folder is expected to reach platform/testsupport, which the store's own
    // row does not list.
    t.write("composer/store/tests/caches_test.cpp",
            "#include \"fixture.h\"\n#include \"platform/testsupport/fake.h\"\n");
    t.write("composer/shell/frm.cpp", "#include \"common/messages.h\"\n#include \"platform/core/text.h\"\n"
                                      "#include \"composer/store/records.h\"\n");
    t.write("correction/shell/import.cpp", "#include \"composer/store/records.h\"\n#include \"common/messages.h\"\n");
    t.write("graph/qograph.cpp", "#include \"qograph.h\"\n");
    t.write("graph/qograph.h", "#pragma once\n");
    // The apps row is "*", so this file may include even a test fixture of another folder.
    t.write("apps/zv/main.cpp", "#include \"composer/shell/frm.h\"\n#include \"graph/qograph.h\"\n"
                                "#include \"composer/store/tests/fixture.h\"\n");
    // Build folders and what lies in them are no part of the tree.
    t.write("build/x/gen.cpp", "#include \"composer/shell/frm.h\"\n");
    // The CMakeCache.txt marks other/build-dir as a build folder, so moc.cpp beside it, which
    // would break the map, must not be reported.
    t.write("other/build-dir/CMakeCache.txt", "");
    t.write("other/build-dir/moc.cpp", "#include \"composer/shell/frm.h\"\n");
}

TEST(IncludeCheck, TreeThatFollowsTheMapPasses)
{
    Tree t;
    writeGoodTree(t);
    // "other/" itself holds no source file; only its build folder does, and that is skipped.
    EXPECT_EQ(t.check(), std::vector<std::string>{});
}

TEST(IncludeCheck, EachKindOfForbiddenIncludeIsFound)
{
    struct Case {
        const char* file;
        const char* include;
        const char* why;
    };
    // Each case plants one forbidden include into an otherwise good tree, and the reason text is
    // printed when the assertion fails.
    const Case cases[] = {
        {"composer/store/caches.cpp", "common/messages.h", "a store reaching for the shared windows"},
        {"composer/store/caches.cpp", "composer/shell/frm.h", "a layer below including one above"},
        {"composer/store/caches.cpp", "platform/widgets/lists.h", "a widget-free store including widgets"},
        {"platform/core/text.cpp", "platform/widgets/lists.h", "core including widgets"},
        {"common/messages.cpp", "composer/store/records.h", "the shared code including ZV's store"},
        {"correction/shell/import.cpp", "composer/store/caches.h", "a header of a row allowed only by single files"},
        {"graph/qograph.cpp", "platform/core/text.h", "the graph control including anything of ours"},
        {"composer/shell/frm.cpp", "composer/store/tests/fixture.h", "production code including test files"},
        {"composer/shell/frm.cpp", "platform/testsupport/fake.h", "production code including test support"},
        {"composer/store/tests/caches_test.cpp", "common/messages.h", "a test including beyond its library"},
        {"converter/main.cpp", "platform/core/text.h", "a folder without a row"},
        {"composer/shell/frm.cpp", "../outside.h", "an include leaving the tree"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps the include planted by an earlier case from adding a
        // second message.
        Tree t;
        writeGoodTree(t);
        t.write(c.file, std::string("#include \"") + c.include + "\"\n");
        const auto messages = t.check();
        ASSERT_EQ(messages.size(), 1u) << c.why;
        EXPECT_NE(messages[0].find(c.file), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(":1:"), std::string::npos) << messages[0];
    }
}

TEST(IncludeCheck, IncludesAreReadAsTheCompilerReadsThem)
{
    Tree t;
    writeGoodTree(t);
    t.write("composer/store/odd.cpp",
            "// #include \"common/messages.h\"\n"
            "/* #include \"common/messages.h\"\n"
            "   #include \"common/messages.h\" */\n"
            "#include <common/messages.h>\n" // a system include is not ours to check
            "#  include   \"platform/core/text.h\"\n"
            "  #include \"composer/shell/frm.h\" // forbidden\n");
    const auto messages = t.check();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("composer/store/odd.cpp:6:"), std::string::npos) << messages[0];
}

TEST(IncludeCheck, FaultyMapsAreReported)
{
    struct Case {
        std::string map;
        const char* fault;
    };
    // Each map holds exactly one fault, and the first error must name it by the quoted phrase.
    const Case cases[] = {
        {"a  b\nb  a\n", "circle"}, {"a  b\nb  c\nc  a\n", "circle"},      {"a  nowhere\n", "has no row"},
        {"a\n", "says nothing"},    {"a  -\na  -\n", "has a row already"}, {"a  nowhere/x.h\n", "lies in no folder"},
    };
    for (const Case& c : cases) {
        const CodeMap map = parseMap(c.map);
        ASSERT_FALSE(map.errors.empty()) << c.map;
        EXPECT_NE(map.errors[0].find(c.fault), std::string::npos) << map.errors[0];
    }
    // The map used by every other test must itself parse without errors, or those tests would
    // prove nothing.
    EXPECT_TRUE(parseMap(kMap).errors.empty());
}

// The ctest case runs the program on the repository; here the same program fails on a planted include.
TEST(IncludeCheck, ProgramFailsOnAPlantedForbiddenInclude)
{
    Tree t;
    writeGoodTree(t);
    t.write("map.txt", kMap);
    // Both paths are wrapped in single quotes for the shell, and the program's output is thrown
    // away because only its exit status is checked.
    const std::string command = std::string(INCLUDE_CHECK_PATH) + " --root '" + t.root().string() + "' --map '" +
                                (t.root() / "map.txt").string() + "' > /dev/null";
    int status = std::system(command.c_str());
    // WEXITSTATUS is only meaningful after a normal exit, so a crash or a signal fails here
    // instead.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // composer/store may use only platform/core, so this widgets include must make the program
    // exit with status 1.
    t.write("composer/store/leak.cpp", "#include \"platform/widgets/lists.h\"\n");
    status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
