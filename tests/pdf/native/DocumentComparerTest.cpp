// The cross-document comparison that the save round trips rely on: it must find every kind of
// difference a broken save could make, and must not see one where a file was only rewritten
// (renumbered, re-compressed, repacked into object streams) by an independent tool.
#include "tests/pdf/native/DocumentComparer.h"

#include "core/files/GPathName.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

std::string Deflate(const std::string& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
             uLong(data.size()));
    out.resize(size);
    return out;
}

std::string DocumentComparerStream(const std::string& data, bool deflate) {
    const std::string body = deflate ? Deflate(data) : data;
    return "<< /Length " + std::to_string(body.size()) + (deflate ? " /Filter /FlateDecode" : "") +
           " >>\nstream\n" + body + "\nendstream";
}

std::string Zeros(int count) {
    return std::string(size_t(count), '0');
}

// The original: a page tree with its cycle (Parent), a stream, a null entry, a real too large
// to be written as it is, and two distinct objects of equal content (8 and 9).
std::map<int, std::string> Original() {
    return {
        {1, "<< /Type /Catalog /Pages @2 /Names @4 /A @5 /B @6 >>"},
        {2, "<< /Type /Pages /Kids [@3] /Count 1 >>"},
        {3, "<< /Type /Page /Parent @2 /MediaBox [0 0 612 792] /Contents @7 >>"},
        {4, "<< /S (hello) /N 1.5 /Gone null >>"},
        {5, "<< /Shared @8 /Big -1" + Zeros(60) + ".5 >>"},
        {6, "<< /Shared @9 >>"},
        {7, DocumentComparerStream("BT /F1 12 Tf (page text) Tj ET", true)},
        {8, "[1 2 3]"},
        {9, "[1 2 3]"},
    };
}

// Writes the objects under new numbers (old number -> position in order), replacing each @n by
// the reference to n's new number.
std::string Build(const std::map<int, std::string>& objects, const std::vector<int>& order) {
    std::map<int, int> renumber;
    for (size_t i = 0; i < order.size(); ++i)
        renumber[order[i]] = int(i) + 1;
    PdfShape shape;
    for (int old : order) {
        std::string text = objects.at(old);
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '@') {
                size_t end = i + 1;
                while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                    ++end;
                out += std::to_string(renumber.at(std::stoi(text.substr(i + 1, end - i - 1)))) +
                       " 0 R";
                i = end - 1;
            } else {
                out += text[i];
            }
        }
        shape.objects.push_back(out);
    }
    shape.trailerExtra = "/Root " + std::to_string(renumber.at(1)) + " 0 R ";
    return MakePdf(shape);
}

std::vector<int> Ascending(const std::map<int, std::string>& objects) {
    std::vector<int> order;
    for (const auto& entry : objects)
        order.push_back(entry.first);
    return order;
}

class DocumentComparerTest : public ::testing::Test {
protected:
    GADoc Open(const std::string& name, const std::string& bytes) {
        return GADocFactory::GetDefault()->OpenDocument(mFiles.Write(name, bytes), GBuffer(),
                                                        false);
    }
    Files mFiles;
};

TEST_F(DocumentComparerTest, FindsEachKindOfDifference) {
    struct Case {
        const char* name;
        void (*change)(std::map<int, std::string>&);
        bool allowMerged;
        const char* cause; // empty: equal
    };
    const Case cases[] = {
        {"unchanged", [](std::map<int, std::string>&) {}, false, ""},
        {"stream stored without its filter",
         [](std::map<int, std::string>& o) {
             o[7] = DocumentComparerStream("BT /F1 12 Tf (page text) Tj ET", false);
         },
         false, ""},
        {"null entry left out",
         [](std::map<int, std::string>& o) { o[4] = "<< /S (hello) /N 1.5 >>"; }, false, ""},
        {"real printed with fewer digits",
         [](std::map<int, std::string>& o) { o[4] = "<< /S (hello) /N 1.500000 >>"; }, false,
         ""},
        // Reals are written clamped to -1e50..1e50.
        {"real beyond the written range clamped",
         [](std::map<int, std::string>& o) { o[5] = "<< /Shared @8 /Big -1" + Zeros(50) + " >>"; },
         false, ""},
        {"real beyond the written range changed",
         [](std::map<int, std::string>& o) { o[5] = "<< /Shared @8 /Big -1" + Zeros(49) + " >>"; },
         false, "value"},
        {"string changed",
         [](std::map<int, std::string>& o) { o[4] = "<< /S (hellO) /N 1.5 >>"; }, false,
         "value"},
        {"number changed",
         [](std::map<int, std::string>& o) { o[4] = "<< /S (hello) /N 1.6 >>"; }, false,
         "value"},
        {"name changed",
         [](std::map<int, std::string>& o) {
             o[1] = "<< /Type /Catalogue /Pages @2 /Names @4 /A @5 /B @6 >>";
         },
         false, "value"},
        {"key added",
         [](std::map<int, std::string>& o) { o[4] = "<< /S (hello) /N 1.5 /X 0 >>"; }, false,
         "keys"},
        {"array reordered",
         [](std::map<int, std::string>& o) {
             o[3] = "<< /Type /Page /Parent @2 /MediaBox [0 0 792 612] /Contents @7 >>";
         },
         false, "value"},
        {"array shortened",
         [](std::map<int, std::string>& o) {
             o[3] = "<< /Type /Page /Parent @2 /MediaBox [0 0 612] /Contents @7 >>";
         },
         false, "count"},
        {"kind changed", [](std::map<int, std::string>& o) { o[8] = "<< >>"; }, false, "kind"},
        {"value became null",
         [](std::map<int, std::string>& o) {
             o[5] = "<< /Shared null /Big -1" + Zeros(60) + ".5 >>";
         },
         false, "keys"},
        {"stream data changed",
         [](std::map<int, std::string>& o) {
             o[7] = DocumentComparerStream("BT /F1 12 Tf (page tExt) Tj ET", true);
         },
         false, "stream data"},
        {"stream data cut short",
         [](std::map<int, std::string>& o) { o[7] = DocumentComparerStream("BT /F1 12 Tf (page", true); },
         false, "stream data"},
        {"indirect object made direct",
         [](std::map<int, std::string>& o) {
             o[1] = "<< /Type /Catalog /Pages @2 /Names << /S (hello) /N 1.5 >> /A @5 /B @6 >>";
         },
         false, "storage"},
        {"equal objects merged",
         [](std::map<int, std::string>& o) { o[6] = "<< /Shared @8 >>"; }, false,
         "reference map"},
        {"equal objects merged, merging allowed",
         [](std::map<int, std::string>& o) { o[6] = "<< /Shared @8 >>"; }, true, ""},
        // The page's parent is an equal copy of the page tree, not the tree itself: the values
        // agree everywhere, only the graph differs, which merging may do.
        {"cycle through a copy",
         [](std::map<int, std::string>& o) {
             o[3] = "<< /Type /Page /Parent @10 /MediaBox [0 0 612 792] /Contents @7 >>";
             o[10] = "<< /Type /Pages /Kids [@3] /Count 1 >>";
         },
         false, "reference map"},
        {"cycle through a copy, merging allowed",
         [](std::map<int, std::string>& o) {
             o[3] = "<< /Type /Page /Parent @10 /MediaBox [0 0 612 792] /Contents @7 >>";
             o[10] = "<< /Type /Pages /Kids [@3] /Count 1 >>";
         },
         true, ""},
        {"cycle through a changed copy, merging allowed",
         [](std::map<int, std::string>& o) {
             o[3] = "<< /Type /Page /Parent @10 /MediaBox [0 0 612 792] /Contents @7 >>";
             o[10] = "<< /Type /Pages /Kids [@3] /Count 2 >>";
         },
         true, "value"},
    };
    const std::string original = Build(Original(), Ascending(Original()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::string> objects = Original();
        c.change(objects);
        // Renumbered in reverse, so that no number means the same object on both sides.
        std::vector<int> order = Ascending(objects);
        std::reverse(order.begin(), order.end());
        // Unreferenced objects stay in the file; they are not reached and do not count.
        const std::string tag = std::to_string(&c - cases);
        const GADoc first = Open("original" + tag + ".pdf", original);
        const GADoc second = Open("copy" + tag + ".pdf", Build(objects, order));
        doccompare::Options options;
        options.allowMerged = c.allowMerged;
        const doccompare::Result result = doccompare::CompareDocuments(first, second, options);
        EXPECT_EQ(result.equal, *c.cause == '\0') << result.cause << " at " << result.where;
        EXPECT_EQ(result.cause, c.cause) << result.where << ": " << result.detail;
        first.Close();
        second.Close();
    }
}

// Arrays nested deeper than the bound end as "depth" instead of running on.
TEST_F(DocumentComparerTest, DeepNestingEndsWithAVerdict) {
    // Within what the parser reads (it refuses deeper nesting itself).
    std::string deep = "<< /Type /Catalog /Deep ";
    for (int i = 0; i < 90; ++i)
        deep += "[";
    for (int i = 0; i < 90; ++i)
        deep += "]";
    deep += " >>";
    PdfShape shape;
    shape.objects = {deep};
    const std::string bytes = MakePdf(shape);
    const GADoc first = Open("a.pdf", bytes);
    const GADoc second = Open("b.pdf", bytes);
    doccompare::Options options;
    options.maxDepth = 50;
    EXPECT_EQ(doccompare::CompareDocuments(first, second, options).cause, "depth");
    options.maxDepth = 200;
    const doccompare::Result result = doccompare::CompareDocuments(first, second, options);
    EXPECT_TRUE(result.equal) << result.cause;
    EXPECT_EQ(result.objects, 1);
}

// qpdf renumbers, repacks and re-compresses when it rewrites a file, but keeps every object's
// content: our reading of its output must compare equal to our reading of the input. The sample
// is the corpus files that qpdf checks without a warning and that we open without repair.
TEST_F(DocumentComparerTest, FilesRewrittenByQpdfCompareEqual) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::string folder = testtools::CorpusPath("qpdf");
    const std::vector<std::string> names = corpusfiles::PdfNamesIn(folder, false);
    if (names.empty())
        GTEST_SKIP() << "no PDF files in " << folder;
    const char* const rewrites[] = {"--object-streams=preserve", "--object-streams=generate",
                                    "--object-streams=disable --compress-streams=n"};
    int compared = 0;
    for (size_t i = 0; i < names.size() && compared < 40; i += 7) {
        const std::string input = folder + "/" + names[i];
        const std::string quiet = " >/dev/null 2>&1";
        if (std::system(("qpdf --check '" + input + "'" + quiet).c_str()) != 0)
            continue;
        GADoc original;
        try {
            original = GADocFactory::GetDefault()->OpenDocument(GPathName(input.c_str()), GBuffer(),
                                                                false);
        } catch (const GException&) {
            continue;
        }
        if (original.WasRepaired()) {
            original.Close();
            continue;
        }
        for (size_t r = 0; r < std::size(rewrites); ++r) {
            const std::string rewrite = rewrites[r];
            SCOPED_TRACE(names[i] + " " + rewrite);
            const std::string output = mFiles.Native("rewritten" + std::to_string(compared) + "-" +
                                                     std::to_string(r) + ".pdf");
            const int status = std::system(
                ("qpdf " + rewrite + " '" + input + "' '" + output + "'" + quiet).c_str());
            // qpdf exits with 3 when it only warned.
            ASSERT_TRUE(WIFEXITED(status) &&
                        (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3));
            const GADoc copy = GADocFactory::GetDefault()->OpenDocument(GPathName(output.c_str()),
                                                                        GBuffer(), false);
            const doccompare::Result result = doccompare::CompareDocuments(original, copy);
            EXPECT_TRUE(result.equal)
                << result.cause << " at " << result.where << ": " << result.detail;
            EXPECT_GT(result.objects, 0);
            copy.Close();
        }
        original.Close();
        ++compared;
    }
    std::printf("compared %d corpus files with their qpdf rewrites\n", compared);
    EXPECT_GE(compared, 10);
}

} // namespace
