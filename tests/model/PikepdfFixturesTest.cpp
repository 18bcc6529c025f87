// Generated fixture files kept in the reference cache: a later run gets copies of what the
// generator wrote, byte for byte, without running it; a generator that changed, failed or wrote
// its folder's path into its files runs again.
#include "tests/model/PikepdfFixtures.h"

#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace pikepdffixturestest {

class PikepdfFixturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", mFolder.Path("cache").c_str(), 1), 0);
    }
    void TearDown() override { ::unsetenv("QZV_REFERENCE_CACHE"); }

    // A generator that counts its runs in a file of the test's own and writes what body writes
    // into the folder it is given (out).
    std::string Generator(const std::string& name, const std::string& body) {
        const std::string path = mFolder.Path(name);
        scratch::WriteFile(path, "import os, sys\n"
                                 "out = sys.argv[1]\n"
                                 "with open('" +
                                     mFolder.Path("runs") +
                                     "', 'a') as runs:\n"
                                     "    runs.write('" +
                                     name + "\\n')\n" + body);
        return path;
    }
    int Runs() const {
        const std::string runs =
            scratch::Exists(mFolder.Path("runs")) ? scratch::ReadFile(mFolder.Path("runs")) : "";
        return int(std::count(runs.begin(), runs.end(), '\n'));
    }

    scratch::ScratchFolder mFolder;
};

// The names and bytes of every file and folder below folder, one line each.
std::string Listing(const std::string& folder) {
    std::string packed;
    EXPECT_TRUE(pikepdffixtures::detail::Pack(folder, "", packed));
    return packed;
}

TEST_F(PikepdfFixturesTest, ALaterRunGetsTheSameFilesWithoutRunningTheGenerator) {
    const std::string generator =
        Generator("gen1.py", "os.mkdir(os.path.join(out, 'sub'))\n"
                             "os.mkdir(os.path.join(out, 'empty'))\n"
                             "open(os.path.join(out, 'a.pdf'), 'wb').write(bytes(range(256)) * 3)\n"
                             "open(os.path.join(out, 'sub', 'b.txt'), 'w').write('b\\n')\n"
                             "open(os.path.join(out, 'zero'), 'w').close()\n"
                             "print('written')\n");
    scratch::ScratchFolder first;
    scratch::ScratchFolder second;
    std::string output;
    ASSERT_EQ(pikepdffixtures::WriteGeneratedFiles(generator, first.Path(), output), 0) << output;
    EXPECT_EQ(output, "written\n");
    ASSERT_EQ(pikepdffixtures::WriteGeneratedFiles(generator, second.Path(), output), 0) << output;
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(Listing(second.Path()), Listing(first.Path()));
    EXPECT_EQ(scratch::ReadFile(second.Path("sub/b.txt")), "b\n");
    EXPECT_EQ(scratch::ReadFile(second.Path("a.pdf")).size(), 768u);
    EXPECT_TRUE(scratch::Exists(second.Path("empty")));
    EXPECT_TRUE(scratch::Exists(second.Path("zero")));
}

// A process that asks while another runs the generator waits for it and gets copies of its
// files: the generator runs once.
TEST_F(PikepdfFixturesTest, AProcessAskingMeanwhileWaitsForTheRunningGenerator) {
    const std::string generator =
        Generator("gen6.py", "import time\n"
                             "time.sleep(1)\n"
                             "open(os.path.join(out, 'a.txt'), 'w').write('a\\n')\n");
    scratch::ScratchFolder first;
    scratch::ScratchFolder second;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string output;
        ::_exit(pikepdffixtures::WriteGeneratedFiles(generator, first.Path(), output) == 0 ? 0 : 1);
    }
    // The child's generator has started once it counted its run.
    for (int waited = 0; waited < 3000 && Runs() == 0; ++waited)
        ::usleep(10000);
    EXPECT_EQ(Runs(), 1);
    std::string output;
    EXPECT_EQ(pikepdffixtures::WriteGeneratedFiles(generator, second.Path(), output), 0) << output;
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(scratch::ReadFile(second.Path("a.txt")), "a\n");
    EXPECT_EQ(Listing(second.Path()), Listing(first.Path()));
}

TEST_F(PikepdfFixturesTest, AGeneratorRunsAgainWhenItChangedFailedOrNamedItsFolder) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        int runs; // of two calls
    };
    const std::vector<Case> cases = {
        // The folder's path inside a file: copies would name another folder.
        {"gen2.py", "open(os.path.join(out, 'list.txt'), 'w').write(out + '/x.pdf\\n')\n", 0, 2},
        // A failure is not an answer to keep.
        {"gen3.py", "sys.exit(3)\n", 3, 2},
        // Nothing written is an answer.
        {"gen4.py", "pass\n", 0, 1},
    };
    int before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string generator = Generator(c.name, c.body);
        for (int call = 0; call < 2; ++call) {
            scratch::ScratchFolder folder;
            std::string output;
            EXPECT_EQ(pikepdffixtures::WriteGeneratedFiles(generator, folder.Path(), output),
                      c.status);
            if (std::string(c.name) == "gen2.py")
                EXPECT_EQ(scratch::ReadFile(folder.Path("list.txt")), folder.Path() + "/x.pdf\n");
        }
        EXPECT_EQ(Runs() - before, c.runs);
        before = Runs();
    }
    // Changed: another script writes its own files, not the kept ones of the first.
    const std::string generator =
        Generator("gen5.py", "open(os.path.join(out, 'v'), 'w').write('1')\n");
    scratch::ScratchFolder one;
    std::string output;
    ASSERT_EQ(pikepdffixtures::WriteGeneratedFiles(generator, one.Path(), output), 0);
    Generator("gen5.py", "open(os.path.join(out, 'v'), 'w').write('2')\n");
    scratch::ScratchFolder two;
    ASSERT_EQ(pikepdffixtures::WriteGeneratedFiles(generator, two.Path(), output), 0);
    EXPECT_EQ(scratch::ReadFile(two.Path("v")), "2");
    EXPECT_EQ(Runs() - before, 2);
}

TEST(PikepdfFixturesPackTest, PackedBytesThatAreNotWholeOrLeaveTheFolderAreRefused) {
    scratch::ScratchFolder folder;
    const std::string cases[] = {
        std::string("a\0"
                    "10\0"
                    "abc",
                    8),
        std::string("../x\0"
                    "1\0"
                    "a",
                    9),
        std::string("a", 1),
        std::string("\0"
                    "1\0"
                    "a",
                    5),
    };
    for (const std::string& packed : cases) {
        SCOPED_TRACE(packed);
        EXPECT_FALSE(pikepdffixtures::detail::Unpack(packed, folder.Path()));
    }
    EXPECT_FALSE(scratch::Exists(folder.Path("../x")));
}

} // namespace pikepdffixturestest
