// The renders of a written file's pages: each run of consecutive pages asked for in one run of
// pdftoppm, no page rendered that nobody asked for, and every page as pdftoppm renders it alone.
// pdftoppm is reached through a stand-in first on the PATH that logs its pages and runs it.
#include "tests/ReferenceRenders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

// Writes six pages of different heights to file and a stand-in for pdftoppm into folder/bin that
// appends "-f N -l M " and a newline per run to log; the folder of the stand-in.
std::string SixPagesAndStandIn(const scratch::ScratchFolder& folder, const std::string& file,
                               const std::string& log) {
    std::string out;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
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
    EXPECT_EQ(shellcommand::RunCommand("command -v pdftoppm", &real), 0);
    real = real.substr(0, real.find('\n'));
    const std::string bin = folder.Path("bin");
    EXPECT_EQ(shellcommand::RunCommand("mkdir '" + bin + "'"), 0);
    scratch::WriteFile(bin + "/pdftoppm",
                       "#!/bin/sh\nprevious=\nfor a in \"$@\"; do case \"$previous\" in -f|-l) "
                       "printf '%s %s ' \"$previous\" \"$a\" >> '" +
                           log + "';; esac; previous=\"$a\"; done\necho >> '" + log + "'\nexec '" +
                           real + "' \"$@\"\n",
                       0755);
    return bin;
}

// The pages of an original that the reference cache does not hold are rendered in runs of
// consecutive pages and kept page by page, each as pdftoppm renders it alone: asked again, they
// come from the cache without a run.
TEST(WrittenPageRenders, AnOriginalsPagesAreRenderedInRunsAndKeptPageByPage) {
    QZV_NEED_TOOLS("pdftoppm", "zlib-flate", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("six.pdf");
    const std::string log = folder.Path("calls");
    const std::string bin = SixPagesAndStandIn(folder, file, log);
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    // The version is asked of the tool itself, once per process.
    referencecache::detail::Version("pdftoppm -v");
    std::map<int, std::string> first, again;
    {
        const PathInFront path(bin);
        ASSERT_FALSE(referencerenders::RenderPage("pdftoppm", file, 3, 72, true).empty());
        EXPECT_EQ(scratch::ReadFile(log), "-f 3 -l 3 \n");
        std::remove(log.c_str());
        first = referencerenders::RenderOriginalPages("pdftoppm", file, {6, 1, 2, 3, 4}, 72);
        EXPECT_EQ(scratch::ReadFile(log), "-f 1 -l 2 \n-f 4 -l 4 \n-f 6 -l 6 \n");
        scratch::WriteFile(log, "");
        again = referencerenders::RenderOriginalPages("pdftoppm", file, {1, 2, 3, 4, 6}, 72);
        EXPECT_EQ(scratch::ReadFile(log), "");
    }
    ::unsetenv("QZV_REFERENCE_CACHE");
    ASSERT_EQ(first.size(), 5u);
    for (const int page : {1, 2, 3, 4, 6}) {
        const std::string alone = referencerenders::RenderPage("pdftoppm", file, page, 72, false);
        EXPECT_FALSE(alone.empty()) << page;
        EXPECT_TRUE(first[page] == alone) << "page " << page;
        EXPECT_TRUE(again[page] == alone) << "page " << page;
    }
}

TEST(WrittenPageRenders, OneRunPerRunOfConsecutivePagesAndNoOtherPage) {
    QZV_NEED_TOOLS("pdftoppm", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("six.pdf");
    const std::string log = folder.Path("calls");
    const std::string bin = SixPagesAndStandIn(folder, file, log);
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

// A run whose pictures come out cut short (as on a full disk) while the tool ends with status 0
// gives none of them: each page is rendered on its own instead, and an original's pages are kept
// whole. The stand-in cuts the last bytes off the pictures of every run that writes files.
TEST(WrittenPageRenders, PicturesCutShortAreRenderedAgainAlone) {
    QZV_NEED_TOOLS("pdftoppm", "zlib-flate", "truncate", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("six.pdf");
    const std::string log = folder.Path("calls");
    SixPagesAndStandIn(folder, file, log);
    std::string real;
    ASSERT_EQ(shellcommand::RunCommand("command -v pdftoppm", &real), 0);
    real = real.substr(0, real.find('\n'));
    const std::string bin = folder.Path("cutting");
    ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
    scratch::WriteFile(bin + "/pdftoppm",
                       "#!/bin/sh\n'" + real +
                           "' \"$@\"; status=$?\nfor last; do :; done\ncase \"$last\" in */p) "
                           "for f in \"$last\"-*.ppm; do truncate -s -7 \"$f\"; done;; esac\n"
                           "exit $status\n",
                       0755);
    ASSERT_EQ(::setenv("QZV_REFERENCE_CACHE", folder.Path("cache").c_str(), 1), 0);
    referencecache::detail::Version("pdftoppm -v");
    std::map<int, std::string> written, original, kept;
    {
        const PathInFront path(bin);
        written = referencerenders::RenderWrittenPages("pdftoppm", file, {1, 2, 3, 5}, 72);
        original = referencerenders::RenderOriginalPages("pdftoppm", file, {2, 3, 4}, 72);
    }
    kept = referencerenders::RenderOriginalPages("pdftoppm", file, {2, 3, 4}, 72);
    ::unsetenv("QZV_REFERENCE_CACHE");
    ASSERT_EQ(written.size(), 4u);
    ASSERT_EQ(original.size(), 3u);
    for (const int page : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string alone = referencerenders::RenderPage("pdftoppm", file, page, 72, false);
        ASSERT_TRUE(referencerenders::detail::WholePicture(alone)) << alone.size() << " bytes";
        if (page != 4)
            EXPECT_TRUE(written[page] == alone) << written[page].size() << " bytes";
        if (page >= 2 && page <= 4) {
            EXPECT_TRUE(original[page] == alone) << original[page].size() << " bytes";
            EXPECT_TRUE(kept[page] == alone) << kept[page].size() << " bytes";
        }
    }
    EXPECT_FALSE(
        referencerenders::detail::WholePicture(written[1].substr(0, written[1].size() - 1)));
    EXPECT_FALSE(referencerenders::detail::WholePicture(written[1] + "x"));
    EXPECT_FALSE(referencerenders::detail::WholePicture("P6 2 2 255\n"));
    EXPECT_TRUE(referencerenders::detail::WholePicture("P5\n2 1\n255\nab"));
}

// A kept render inflates to the bytes that were compressed, the same in place as piece by piece:
// pictures sized by their headers (one larger than a piece, one whose header claims less than it
// holds), bytes that are no picture (shorter than a header, and longer than a piece), nothing;
// bytes cut short or that are no zlib stream do not inflate.
TEST(WrittenPageRenders, AKeptRenderInflatesInPlaceAsPieceByPiece) {
    std::string picture = "P6 300 200 255\n";
    for (size_t i = 0; picture.size() < 15 + 300 * 200 * 3; ++i)
        picture += char(i % 7 == 0 ? i % 251 : 255);
    std::string claimsLess = "P5 10 10 255\n" + std::string(200000, 'x');
    std::string text(300000, 'a');
    for (size_t i = 0; i < text.size(); i += 97)
        text[i] = char('a' + i % 26);
    struct Case {
        const char* name;
        std::string plain;
        bool cut;
    };
    const Case cases[] = {
        {"picture", picture + " 0\n", false},
        {"header claims less", claimsLess, false},
        {"short text", "12 bytes\n 0\n", false},
        {"long text", text, false},
        {"nothing", "", false},
        {"picture cut short", picture, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uLongf size = compressBound(uLong(c.plain.size()));
        std::string compressed(size, '\0');
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&compressed[0]), &size,
                            reinterpret_cast<const Bytef*>(c.plain.data()), uLong(c.plain.size()),
                            Z_DEFAULT_COMPRESSION),
                  Z_OK);
        compressed.resize(c.cut ? size / 2 : size);
        std::string inPlace;
        std::string pieces;
        const bool inflated = referencerenders::detail::Inflate(compressed, inPlace);
        referencerenders::detail::InflateInPlace() = false;
        const bool inflatedByPieces = referencerenders::detail::Inflate(compressed, pieces);
        referencerenders::detail::InflateInPlace() = true;
        EXPECT_EQ(inflated, !c.cut);
        EXPECT_EQ(inflatedByPieces, inflated);
        EXPECT_TRUE(inPlace == pieces) << inPlace.size() << " and " << pieces.size() << " bytes";
        if (!c.cut) {
            EXPECT_TRUE(inPlace == c.plain) << inPlace.size() << " bytes";
        }
    }
    std::string out = "left over";
    EXPECT_FALSE(referencerenders::detail::Inflate("no zlib stream", out));
}

} // namespace writtenpagerenderstest
