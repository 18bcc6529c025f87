// The renders of a written file's pages: each run of consecutive pages asked for in one run of
// pdftoppm, no page rendered that nobody asked for, and every page as pdftoppm renders it alone.
// pdftoppm is reached through a stand-in first on the PATH that logs its pages and runs it.
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace writtenpagerenderstest {

// PATH with the folder in front for the life of the object.
class PathInFront {
public:
    explicit PathInFront(const std::string& folder) {
        const char* old = std::getenv("PATH");
        mOld = old ? old : "";
        ::setenv("PATH", (folder + ":" + mOld).c_str(), 1);
    }
    ~PathInFront() { ::setenv("PATH", mOld.c_str(), 1); }
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

private:
    std::string mOld;
};

TEST(WrittenPageRenders, OneRunPerRunOfConsecutivePagesAndNoOtherPage) {
    QZV_NEED_TOOLS("pdftoppm", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("six.pdf");
    std::string out;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " -c 'import pikepdf,sys\n"
                                           "pdf=pikepdf.new()\n"
                                           "for i in range(6): pdf.add_blank_page(page_size=(36, "
                                           "36+i))\n"
                                           "pdf.save(sys.argv[1])' '" +
                                           file + "' 2>&1",
                                       &out),
              0)
        << out;
    std::string real;
    ASSERT_EQ(shellcommand::RunCommand("command -v pdftoppm", &real), 0);
    real = real.substr(0, real.find('\n'));
    const std::string bin = folder.Path("bin");
    const std::string log = folder.Path("calls");
    ASSERT_EQ(shellcommand::RunCommand("mkdir '" + bin + "'"), 0);
    // Logs "-f N -l M " and a newline per run.
    scratch::WriteFile(bin + "/pdftoppm",
                       "#!/bin/sh\nprevious=\nfor a in \"$@\"; do case \"$previous\" in -f|-l) "
                       "printf '%s %s ' \"$previous\" \"$a\" >> '" +
                           log + "';; esac; previous=\"$a\"; done\necho >> '" + log + "'\nexec '" +
                           real + "' \"$@\"\n",
                       0755);
    const struct {
        std::vector<int> pages;
        std::string calls;
    } kCases[] = {
        {{3}, "-f 3 -l 3 \n"},
        {{1, 2, 3}, "-f 1 -l 3 \n"},
        {{5, 1, 2}, "-f 1 -l 2 \n-f 5 -l 5 \n"},
        {{6, 4, 2, 4}, "-f 2 -l 2 \n-f 4 -l 4 \n-f 6 -l 6 \n"},
    };
    for (const auto& c : kCases) {
        std::string name;
        for (const int page : c.pages)
            name += " " + std::to_string(page);
        SCOPED_TRACE("pages" + name);
        std::remove(log.c_str());
        std::map<int, std::string> pictures;
        {
            const PathInFront path(bin);
            pictures = referencerenders::RenderWrittenPages("pdftoppm", file, c.pages, 72);
        }
        EXPECT_EQ(scratch::ReadFile(log), c.calls);
        std::map<int, std::string> alone;
        for (const int page : c.pages)
            alone[page] = referencerenders::RenderPage("pdftoppm", file, page, 72, false);
        ASSERT_EQ(pictures.size(), alone.size());
        for (const auto& entry : alone) {
            EXPECT_FALSE(entry.second.empty()) << entry.first;
            EXPECT_TRUE(pictures[entry.first] == entry.second)
                << "page " << entry.first << ": " << pictures[entry.first].size()
                << " bytes, alone " << entry.second.size();
        }
    }
}

} // namespace writtenpagerenderstest
