/*
 * Exercises the visitors that rewrite stream filters and the ones that find or remove compressed
 * objects, and judges the saved files with outside tools. A test runs a visitor on a fixture,
 * counts the instances it left, and saves under a new name, where qpdf checks the file. pikepdf
 * then gives the filters and decoded bytes of single streams, and pdftoppm the pages, for the file
 * before and after. These tools see saved files only, so anything that saving itself alters has to
 * be looked at in memory first. The last test repeats the optimization over a folder of corpus
 * files.
 */
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/document/GOVChangeDocumentEncoding.h"
#include "visitors/document/GOVChangeRemoveLZWCompression.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentfixestest {

// What pikepdf says of the object at a path below the trailer ("Root.Predicted"): its filter
// chain, decode parameters and the hex of its decoded data, one per line.
std::string PikepdfStream(const std::string& file, const std::string& path) {
    std::string output;
    // A path part made of digits indexes an array and any other part is a name, so
    // "Root.Pages.Kids.0.Contents" leads to the first page's content. The tests pick the output by
    // line number: 0 filters, 1 decode parameters, 2 decoded data in hex, 3 object number and
    // generation. A new print must go last. The parameters are sorted so that their order in the
    // file does not matter.
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                 " -c 'import pikepdf,sys\n"
                                 "p=pikepdf.open(sys.argv[1])\n"
                                 "o=p.trailer\n"
                                 "for part in sys.argv[2].split(\".\"):\n"
                                 "  o=o[int(part)] if part.isdigit() else o[\"/\"+part]\n"
                                 "f=o.get(\"/Filter\")\n"
                                 "print(repr(list(f) if isinstance(f,pikepdf.Array) else f))\n"
                                 "d=o.get(\"/DecodeParms\")\n"
                                 "print(repr(sorted((str(k),str(v)) for k,v in d.items())) "
                                 "if isinstance(d,pikepdf.Dictionary) else d)\n"
                                 "print(o.read_bytes().hex())\n"
                                 "print(o.objgen)\n"
                                 "' '" +
                                 file + "' '" + path + "' 2>&1",
                             &output);
    return output;
}

std::string LineOf(const std::string& text, int index) {
    std::istringstream lines(text);
    std::string line;
    // The condition does the work: it reads lines until the one at the zero-based index is held.
    // If text that ends in a newline has too few lines, the last read clears the string and the
    // result is empty.
    for (int i = 0; i <= index && std::getline(lines, line); ++i) {
    }
    return line;
}

// The pages rendered at 72 dpi by pdftoppm, concatenated.
std::string Rendered(const std::string& file, const std::string& prefix) {
    shellcommand::RunCommand("pdftoppm -r 72 '" + file + "' '" + prefix + "' 2>/dev/null");
    std::string all;
    for (int page = 1; page <= 20; ++page) {
        // pdftoppm pads page numbers to the width of the page count, so page 1 is "-1" in a short
        // document and "-01" in one of twelve pages. Both names are tried, and names without a
        // file are passed over. Pages after the 20th are not compared.
        for (const char* format : {"%s-%d.ppm", "%s-%02d.ppm"}) {
            char name[512];
            std::snprintf(name, sizeof name, format, prefix.c_str(), page);
            std::ifstream in(name, std::ios::binary);
            if (in)
                all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return all;
}

class GOVDocumentFixesTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        // Asked for here, the tool is a condition of the whole fixture, including the tests that
        // render nothing.
        QZV_NEED_TOOLS("pdftoppm");
    }

    // Saves the document under a new name; qpdf must find no fault in it.
    std::string SaveChecked(GODocument& document, const std::string& name) {
        const std::string target = Fixture(name);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
        std::string output;
        // The expectation is not fatal, so the path is returned even for a file qpdf objects to,
        // and the caller's further comparisons still run and report.
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
        return target;
    }

    void ExpectSameRendering(const std::string& before, const std::string& after) {
        // The counter goes up in this line and is reused in the next, so the first comparison
        // writes before-1 and after-1, the second before-2 and after-2. With a repeated prefix,
        // page files left from an earlier rendering could be read as part of a new one.
        const std::string a = Rendered(before, Fixture("before-" + std::to_string(++mRenders)));
        const std::string b = Rendered(after, Fixture("after-" + std::to_string(mRenders)));
        // Two renderings that both failed would be equal, so an empty one must not pass.
        EXPECT_FALSE(a.empty());
        // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print the pixel data
        // of all the pages on a mismatch.
        EXPECT_TRUE(a == b) << "the pages render differently";
    }

    int mRenders = 0;
};

// The LZW fixture's metadata stream keeps its LZW filter in the document.
bool MetadataIsStillLZW(GODocument& document) {
    const GAObject filter =
        document.GetPDFDoc().GetRoot().GetStream(GName("Metadata")).GetDict().Get(GName("Filter"));
    // The type is tested before the object is taken as a name, so a missing filter or a filter
    // array gives false.
    return filter.GetType() == GAObjectImp::kName && GAName(filter).EqualsChars("LZWDecode");
}

TEST_F(GOVDocumentFixesTest, LZWStreamsBecomeFlateWithTheirParameters) {
    const std::string original = Fixture("lzw.pdf");
    GODocument document(structurefixtures::PathOf(original));
    const GADict firstPage = document.GetPage(0)->GetPageDict();
    // The mask has to be fetched before the run. Afterwards the name Im leads to the replacement
    // stream, and there would be nothing independent to compare its SMask entry with.
    const GAObject mask = firstPage.GetDict(GName("Resources"))
                              .GetDict(GName("XObject"))
                              .GetStream(GName("Im"))
                              .GetDict()
                              .Get(GName("SMask"));
    GOVChangeRemoveLZWCompression fix;
    Run(fix, document);
    // The new image refers to the mask the old one had; nothing below it is copied.
    const GAStream image =
        firstPage.GetDict(GName("Resources")).GetDict(GName("XObject")).GetStream(GName("Im"));
    EXPECT_TRUE(image.GetDict().Get(GName("SMask")) == mask);
    // The first page's content, the shared image, the image inside the form, the predicted and
    // the layered stream.
    EXPECT_EQ(fix.GetConvertedCount(), 5);
    // Five converted streams still make one finding: the fix reports once for the document, not
    // once for each stream.
    EXPECT_EQ(InstancesOf(document, fix), 1);
    // Metadata streams are not followed. (A save writes the packet anew with its dates, so this
    // is seen before saving.)
    EXPECT_TRUE(MetadataIsStillLZW(document));
    const std::string saved = SaveChecked(document, "lzw-fixed.pdf");

    struct Case {
        const char* path;
        const char* filters;
        const char* parms;
    };
    // The predictor acts on the data below the compression, so Predictor 12 and Columns 5 must
    // survive the change of filter; without them the decoded bytes would be the raw predicted
    // rows. The text is compared whole, so a leftover parameter that belongs to LZW alone would
    // fail too. In the layered stream the LZW member is exchanged in its place and ASCII85 stays
    // in front.
    const Case kCases[] = {
        {"Root.Predicted", "pikepdf.Name(\"/FlateDecode\")",
         "[('/Columns', '5'), ('/Predictor', '12')]"},
        {"Root.Layered", "[pikepdf.Name(\"/ASCII85Decode\"), pikepdf.Name(\"/FlateDecode\")]",
         "None"},
        {"Root.Pages.Kids.0.Contents", "pikepdf.Name(\"/FlateDecode\")", "None"},
        {"Root.Pages.Kids.0.Resources.XObject.Im", "pikepdf.Name(\"/FlateDecode\")", "None"},
        // Reached only through a form whose own content is Flate already.
        {"Root.Pages.Kids.0.Resources.XObject.Fm.Resources.XObject.Inner",
         "pikepdf.Name(\"/FlateDecode\")", "None"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const std::string before = PikepdfStream(original, c.path);
        const std::string after = PikepdfStream(saved, c.path);
        EXPECT_EQ(LineOf(after, 0), c.filters);
        EXPECT_EQ(LineOf(after, 1), c.parms);
        // Guards the comparison that follows: two empty lines would be equal and prove nothing
        // about the data.
        EXPECT_FALSE(LineOf(before, 2).empty());
        EXPECT_EQ(LineOf(after, 2), LineOf(before, 2)) << "the decoded data changed";
    }
    // The image of both pages is one stream still.
    EXPECT_EQ(LineOf(PikepdfStream(saved, "Root.Pages.Kids.0.Resources.XObject.Im"), 3),
              LineOf(PikepdfStream(saved, "Root.Pages.Kids.1.Resources.XObject.Im"), 3));
    ExpectSameRendering(original, saved);
}

TEST_F(GOVDocumentFixesTest, NoLZWNoChange) {
    GODocument document(structurefixtures::PathOf(Fixture("no_lzw.pdf")));
    GOVChangeRemoveLZWCompression fix;
    Run(fix, document);
    EXPECT_EQ(fix.GetConvertedCount(), 0);
    EXPECT_EQ(InstancesOf(document, fix), 0);
    // The end-of-document step, called directly, also returns 0 when nothing was converted.
    EXPECT_EQ(fix.EndOfDocument(&document), 0);
}

TEST_F(GOVDocumentFixesTest, OptimizeDocumentStructureKeepsDataAndRendering) {
    struct Case {
        const char* fixture;
        const char* path;
        const char* filters;
    };
    // Rows of one fixture must stand together, because only a change of fixture starts a new run.
    // The three lzw.pdf rows share one optimized file. Unlike the LZW fix, which keeps the ASCII85
    // layer, the optimization is expected to leave Flate alone on the layered stream.
    const Case kCases[] = {
        {"lzw.pdf", "Root.Predicted", "pikepdf.Name(\"/FlateDecode\")"},
        {"lzw.pdf", "Root.Layered", "pikepdf.Name(\"/FlateDecode\")"},
        {"lzw.pdf", "Root.Pages.Kids.1.Contents", "pikepdf.Name(\"/FlateDecode\")"},
        {"ascii85_flate.pdf", "Root.Pages.Kids.0.Contents", "pikepdf.Name(\"/FlateDecode\")"},
        {"plain_high.pdf", "Root.Pages.Kids.0.Contents", "pikepdf.Name(\"/FlateDecode\")"},
    };
    std::string done;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.path);
        const std::string original = Fixture(c.fixture);
        const std::string saved = Fixture(std::string("optimized-") + c.fixture);
        if (done != c.fixture) {
            GODocument document(structurefixtures::PathOf(original));
            GOVCompressStreams fix(false, false, false, false);
            Run(fix, document);
            EXPECT_GT(InstancesOf(document, fix), 0);
            // This is true for the first fixture only, so lzw.pdf has to stay at the top of the
            // table. The test comes before the save, since saving writes the metadata packet anew.
            if (done.empty()) {
                EXPECT_TRUE(MetadataIsStillLZW(document));
            }
            SaveChecked(document, std::string("optimized-") + c.fixture);
            ExpectSameRendering(original, saved);
            done = c.fixture;
        }
        const std::string before = PikepdfStream(original, c.path);
        const std::string after = PikepdfStream(saved, c.path);
        EXPECT_EQ(LineOf(after, 0), c.filters);
        EXPECT_EQ(LineOf(after, 2), LineOf(before, 2)) << "the decoded data changed";
    }
}

TEST_F(GOVDocumentFixesTest, DocumentEncodingAppliesAndRemovesASCII) {
    struct Case {
        const char* fixture;
        int32_t purpose;
        bool changed;
        const char* contents;
    };
    // Purpose 111 puts ASCII85 around the Flate data and 112 takes it away. Filters are listed in
    // decoding order, so ASCII85 comes first in the array: a reader undoes it before it inflates
    // the data.
    const Case kCases[] = {
        {"flate_only.pdf", 111, true,
         "[pikepdf.Name(\"/ASCII85Decode\"), pikepdf.Name(\"/FlateDecode\")]"},
        {"ascii85_flate.pdf", 112, true, "pikepdf.Name(\"/FlateDecode\")"},
        // Nothing ASCII to remove: Flate stays, and the fix reports nothing.
        {"flate_only.pdf", 112, false, "pikepdf.Name(\"/FlateDecode\")"},
    };
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.purpose));
        const std::string original = Fixture(c.fixture);
        GODocument document(structurefixtures::PathOf(original));
        GOVChangeDocumentEncoding fix(c.purpose);
        Run(fix, document);
        EXPECT_EQ(InstancesOf(document, fix), c.changed ? 1 : 0);
        // The number keeps the names apart, because flate_only.pdf occurs twice and both results
        // are saved in the same folder.
        const std::string saved =
            SaveChecked(document, "encoding-" + std::to_string(++index) + ".pdf");
        const std::string after = PikepdfStream(saved, "Root.Pages.Kids.0.Contents");
        EXPECT_EQ(LineOf(after, 0), c.contents);
        EXPECT_EQ(LineOf(after, 2),
                  LineOf(PikepdfStream(original, "Root.Pages.Kids.0.Contents"), 2));
        ExpectSameRendering(original, saved);
    }
}

TEST_F(GOVDocumentFixesTest, ObjectCompressionIsFoundAndRemoved) {
    const std::string original = Fixture("objstm.pdf");
    // Makes sure that the fixture really holds compressed objects. Otherwise the search at the
    // end, which expects none, would succeed without the removal having done anything.
    ASSERT_NE(structurefixtures::QpdfOutput("--show-xref", original).find(": compressed"),
              std::string::npos);
    {
        GODocument document(structurefixtures::PathOf(original));
        GOVCheckComprObjStreams check(false);
        // Called before the run in the one place where IsViolated is read afterwards. The checks
        // below, which just count instances, go without it.
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), 1);
        EXPECT_TRUE(check.IsViolated());
    }
    std::string saved;
    {
        GODocument document(structurefixtures::PathOf(original));
        GOVRemoveComprObjStreams removal;
        Run(removal, document);
        EXPECT_EQ(InstancesOf(document, removal), 1);
        saved = SaveChecked(document, "objstm-removed.pdf");
    }
    // qpdf lists an object kept in an object stream as compressed in its cross-reference output,
    // so the absence of that word shows that each object is now stored by itself.
    EXPECT_EQ(structurefixtures::QpdfOutput("--show-xref", saved).find(": compressed"),
              std::string::npos)
        << structurefixtures::QpdfOutput("--show-xref", saved);
    ExpectSameRendering(original, saved);

    // Neither a file with a classic cross-reference table nor the rewritten one is reported;
    // the removal on it reports nothing either.
    for (const std::string& file : {Fixture("clean.pdf"), saved}) {
        SCOPED_TRACE(file);
        GODocument document(structurefixtures::PathOf(file));
        GOVCheckComprObjStreams check(true);
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), 0);
        GOVRemoveComprObjStreams removal;
        Run(removal, document);
        EXPECT_EQ(InstancesOf(document, removal), 0);
    }
}

TEST_F(GOVDocumentFixesTest, ObjectCompressionCheckCases) {
    struct Case {
        const char* fixture;
        bool modified;
        bool accordingPDFX;
        int instances;
    };
    // In the modified rows the cross-reference stream no longer counts, so a finding there must
    // come from the compressed object itself. The fourth row shows that the PDF/X setting leaves
    // out the one reached through the structure tree. Unmodified, the same file is reported again:
    // compressed objects are located through a cross-reference stream, and that counts once more.
    const Case kCases[] = {
        // A cross-reference stream counts only while the document is unmodified.
        {"xref_stream.pdf", false, false, 1},
        {"xref_stream.pdf", true, false, 0},
        // The only compressed object is reached through the structure tree alone.
        {"struct_objstm.pdf", true, false, 1},
        {"struct_objstm.pdf", true, true, 0},
        {"struct_objstm.pdf", false, true, 1},
        {"clean.pdf", false, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << c.fixture << " modified " << c.modified << " PDF/X " << c.accordingPDFX);
        GODocument document(structurefixtures::PathOf(Fixture(c.fixture)));
        if (c.modified)
            document.GetPDFDoc().SetModified(true);
        GOVCheckComprObjStreams check(c.accordingPDFX);
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), c.instances);
    }
}

TEST_F(GOVDocumentFixesTest, OptimizedCorpusFilesPassQpdfCheck) {
    QZV_NEED_CORPUS();
    const std::string folder = testtools::CorpusPath("qpdf");
    DIR* dir = opendir(folder.c_str());
    QZV_NEED(dir != nullptr, folder);
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The size test keeps substr from starting before the name's beginning and also drops a
        // file called just ".pdf".
        if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf")
            files.push_back(name);
    }
    closedir(dir);
    // readdir returns names in no defined order; sorting makes the run and its failure messages
    // the same each time.
    std::sort(files.begin(), files.end());
    int rewritten = 0;
    for (const std::string& name : files) {
        const std::string file = folder + "/" + name;
        // Only files qpdf finds clean and unencrypted: a fault afterwards is ours. qpdf's answer
        // on the corpus file comes from the reference cache.
        std::string check;
        if (!structurefixtures::QpdfChecks(file, check, true) ||
            check.find("File is not encrypted") == std::string::npos)
            continue;
        SCOPED_TRACE(name);
        try {
            GODocument document(structurefixtures::PathOf(file));
            GOVCompressStreams fix(false, false, false, false);
            Run(fix, document);
            const std::string target = Fixture("corpus-" + name);
            const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
            std::string output;
            EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
            // Reached only when opening, fixing and saving went through without an exception. A
            // file qpdf objects to is still counted, since that expectation fails without leaving
            // the block.
            ++rewritten;
        } catch (const GException&) {
            // Files the reader or writer refuses are no finding of the fix.
            continue;
        }
    }
    // Files are skipped silently above, both by the filter and by the catch. The lower bound keeps
    // the test from passing when hardly any file was really rewritten.
    EXPECT_GT(rewritten, 50);
}

} // namespace govdocumentfixestest
