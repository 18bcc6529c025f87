#include "pdf/native/GALinearizedSave.h"

#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GALinearizer.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchHome.h"
#include "tests/pdf/filters/FilterTestSupport.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/DocumentComparer.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nativedoc::Files;
using nativedoc::MakePdf;
using nativedoc::PdfShape;

// What a generated document holds.
struct DocShape {
    int pages = 1;
    // A font used by every page but the first, and an image used by every page.
    bool sharedResources = true;
    // Thumbnail images; the second and third page share one.
    bool thumbnails = false;
    // Outlines; with outlinesFirst the catalog asks to show them when the file opens.
    bool outlines = false;
    bool outlinesFirst = false;
    bool embeddedFile = false;
    bool info = true;
    // Page labels, named destinations, an interactive form and a structure tree.
    bool extras = false;
};

std::string Ref(size_t number) {
    return std::to_string(number) + " 0 R";
}

std::string StreamObject(const std::string& dict, const std::string& data) {
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// A file of numbered objects: catalog 1, page tree 2, then whatever the shape asks for.
PdfShape MakeShape(const DocShape& doc) {
    std::vector<std::string> objects(2);
    auto add = [&](const std::string& text) {
        objects.push_back(text);
        return objects.size();
    };
    const size_t image = add(
        StreamObject("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                     "/BitsPerComponent 8",
                     "\x10\x20\x30\x40"));
    const size_t sharedFont =
        add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    size_t sharedThumb = 0;
    if (doc.thumbnails)
        sharedThumb = add(StreamObject("/Width 1 /Height 1 /ColorSpace /DeviceGray "
                                       "/BitsPerComponent 8",
                                       "\x7f"));

    std::vector<size_t> pages;
    std::string kids;
    for (int i = 0; i < doc.pages; ++i) {
        const size_t ownFont = add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman "
                                   "/Name /F" +
                                   std::to_string(i) + " >>");
        const std::string text = "BT /F1 12 Tf 72 700 Td (Page " + std::to_string(i + 1) +
                                 ") Tj ET q 100 0 0 100 72 72 cm /Im1 Do Q";
        const size_t content = add(StreamObject("", text));
        std::string fonts = "/F1 " + Ref(ownFont);
        if (doc.sharedResources && i > 0)
            fonts += " /F2 " + Ref(sharedFont);
        std::string xobjects = doc.sharedResources ? "/XObject << /Im1 " + Ref(image) + " >> " : "";
        std::string thumb;
        if (doc.thumbnails && i != 3) {
            const size_t t = (i == 1 || i == 2)
                                 ? sharedThumb
                                 : add(StreamObject("/Width 1 /Height 1 /ColorSpace /DeviceGray "
                                                    "/BitsPerComponent 8",
                                                    std::string(1, static_cast<char>(i))));
            thumb = " /Thumb " + Ref(t);
        }
        const size_t page =
            add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                "/Resources << /Font << " +
                fonts + " >> " + xobjects + ">> /Contents " + Ref(content) + thumb + " >>");
        pages.push_back(page);
        kids += Ref(page) + " ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(doc.pages) + " >>";

    std::string catalog = "<< /Type /Catalog /Pages 2 0 R";
    if (doc.outlines && !pages.empty()) {
        const size_t root = objects.size() + 1;
        const size_t first = root + 1;
        const size_t second = root + 2;
        add("<< /Type /Outlines /First " + Ref(first) + " /Last " + Ref(second) + " /Count 2 >>");
        add("<< /Title (One) /Parent " + Ref(root) + " /Next " + Ref(second) + " /Dest [" +
            Ref(pages.front()) + " /Fit] >>");
        add("<< /Title (Two) /Parent " + Ref(root) + " /Prev " + Ref(first) + " /Dest [" +
            Ref(pages.back()) + " /Fit] >>");
        catalog += " /Outlines " + Ref(root);
        if (doc.outlinesFirst)
            catalog += " /PageMode /UseOutlines";
    }
    std::string names;
    if (doc.embeddedFile) {
        const size_t data = add(StreamObject("/Type /EmbeddedFile", "attached bytes"));
        const size_t spec =
            add("<< /Type /Filespec /F (a.txt) /UF (a.txt) /EF << /F " + Ref(data) + " >> >>");
        names += " /EmbeddedFiles << /Names [(a.txt) " + Ref(spec) + "] >>";
    }
    if (doc.extras && !pages.empty()) {
        const size_t dests = add("<< /Names [(there) [" + Ref(pages.back()) + " /Fit]] >>");
        names += " /Dests " + Ref(dests);
        catalog += " /PageLabels " + Ref(add("<< /Nums [0 << /S /D >>] >>"));
        const size_t field = add("<< /FT /Tx /T (name) /V (value) >>");
        catalog += " /AcroForm " + Ref(add("<< /Fields [" + Ref(field) + "] >>"));
        const size_t element = add("<< /Type /StructElem /S /Document >>");
        catalog +=
            " /StructTreeRoot " + Ref(add("<< /Type /StructTreeRoot /K " + Ref(element) + " >>"));
    }
    if (!names.empty())
        catalog += " /Names <<" + names + " >>";
    objects[0] = catalog + " >>";
    std::string trailer = "/Root 1 0 R ";
    if (doc.info)
        trailer += "/Info " + Ref(add("<< /Title (Linearized) /Producer (test) >>")) + " ";
    return PdfShape{"%PDF-1.5\n", objects, trailer};
}

std::string ALinearizedSaveReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The digits that follow position at (after anything else but digits, within a short reach);
// -1 when there are none. at moves past them.
int64_t NumberAt(const std::string& text, size_t& at) {
    const size_t limit = std::min(text.size(), at + 32);
    while (at < limit && (text[at] < '0' || text[at] > '9'))
        ++at;
    if (at >= limit)
        return -1;
    int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    return value;
}

int64_t NumberAfter(const std::string& text, const std::string& key, size_t from = 0) {
    size_t at = text.find(key, from);
    if (at == std::string::npos)
        return -1;
    at += key.size();
    return NumberAt(text, at);
}

// Numbers of the linearization dictionary (H0 and H1 for the two of H), and its object number t.
std::map<std::string, int64_t> LinearizationValues(const std::string& file) {
    std::map<std::string, int64_t> values;
    const std::string head = file.substr(0, std::min<size_t>(file.size(), 1024));
    for (const char* key : {"L", "O", "E", "N", "T"})
        values[key] = NumberAfter(head, std::string("/") + key + " ");
    size_t at = head.find("/H");
    if (at != std::string::npos) {
        at += 2;
        values["H0"] = NumberAt(head, at);
        values["H1"] = NumberAt(head, at);
    }
    const size_t obj = head.find(" 0 obj");
    size_t digits = obj;
    while (digits > 0 && head[digits - 1] >= '0' && head[digits - 1] <= '9')
        --digits;
    values["t"] = NumberAt(head, digits);
    return values;
}

// Asks every object of the table into an object stream but streams, pages and the catalog.
void AskIntoObjectStreams(GANativeObjectFactory* factory, GASaveInfoTable& table) {
    for (GASaveInfoTable::Iteration it(table); it.Next();) {
        const GAObject object = factory->GetObject(it.GetId());
        if (object.GetType() == GAObjectImp::kStream)
            continue;
        if (object.GetType() == GAObjectImp::kDict) {
            const GAObject type = GADict(object).Get("Type");
            if (type.GetType() == GAObjectImp::kName &&
                (GAName(type).EqualsChars("Page") || GAName(type).EqualsChars("Catalog")))
                continue;
        }
        factory->SetCompressionOverride(it.GetId(), true);
    }
}

// Lays the document at input out behind a header of headerLength bytes that is not written:
// the output holds what follows it.
std::string LayOutBehind(const GADoc& doc, int64_t headerLength, bool packed) {
    GANativeObjectFactory* factory =
        static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
    GASaveInfoTable table;
    factory->GatherSaveInfo(table, false, false, true, 0);
    if (packed)
        AskIntoObjectStreams(factory, table);
    GALinearizer linearizer(factory, doc);
    GBuffer bytes;
    GMemoryOutStream out(&bytes);
    GALinearizedSave::SaveLinearized(linearizer, out, headerLength, table, 0);
    return GBuffer::ToStdString(bytes);
}

int CountTemporaryFiles() {
    int found = 0;
    if (DIR* dir = opendir(scratch::NativeOf(GPathName(-2)).c_str())) {
        while (dirent* entry = readdir(dir))
            found += std::string(entry->d_name).rfind("Osv_SavingLinearized_", 0) == 0;
        closedir(dir);
    }
    return found;
}

class LinearizedSaveTest : public ::testing::Test {
protected:
    void SetUp() override { QZV_NEED_TOOLS("qpdf"); }

    // Saving may create objects (object streams), so documents open for update.
    GADoc Open(const GPathName& path, bool writable = true) {
        return GADocFactory::GetDefault()->OpenDocument(path, GBuffer(), writable);
    }

    // Saves the document at input as a linearized file at output, then checks that the file
    // reads back as the document stood when it was saved (placement moves inherited page
    // attributes into the pages, so the saved state is the reference, not the input file).
    void SaveLinearized(const GPathName& input, const std::string& output, bool packed) {
        GADoc doc = Open(input);
        GANativeObjectFactory* factory =
            static_cast<GADocNativeImp*>(doc.GetDocImp())->GetNativeFactory();
        {
            GFileOutStream out(scratch::PathOf(output), 1);
            if (packed)
                WritePacked(doc, factory, out);
            else
                factory->Save(out, 0, GADocSaveParams(GADocSaveParams::kLinearize));
            out.Close();
        }
        GADoc reopened = Open(scratch::PathOf(output), false);
        const doccompare::Result result = doccompare::CompareDocuments(doc, reopened);
        EXPECT_TRUE(result.equal) << result.cause << " at " << result.where << ": "
                                  << result.detail;
        reopened.Close();
        doc.Close();
    }

    // The save driver keeps everything under Root and Info out of object streams in a
    // linearized file; to lay a file out with object streams, the objects are asked into them
    // after gathering (all but streams, pages and the catalog) and the writer is called behind a
    // header of our own.
    static void WritePacked(const GADoc& doc, GANativeObjectFactory* factory, GOutStream& out) {
        GASaveInfoTable table;
        factory->GatherSaveInfo(table, false, false, true, 2);
        AskIntoObjectStreams(factory, table);
        std::string header = "%PDF-1.5\r%";
        for (int i = 0; i < 32; ++i)
            header += static_cast<char>(0x80 + 4 * i);
        header += "\r";
        out.Write(GBuffer(header.data(), static_cast<int32_t>(header.size())));
        GALinearizer linearizer(factory, doc);
        GALinearizedSave::SaveLinearized(linearizer, out, static_cast<int64_t>(header.size()),
                                         table, 0);
    }

    // What qpdf says of the file's linearization: empty when it has nothing to say against it.
    static std::string LinearizationComplaints(const std::string& path) {
        std::string output;
        const bool ok =
            filtertest::RunTool("qpdf --check-linearization '" + path + "' 2>&1", output);
        if (ok && output.find("no linearization errors") != std::string::npos &&
            output.find("WARNING") == std::string::npos &&
            output.find("warning") == std::string::npos)
            return "";
        return output.empty() ? "qpdf failed" : output;
    }

    // Special folders, the temporary one included, point into a scratch folder.
    scratch::ScratchHome mHome;
    Files mFiles;
};

struct Case {
    const char* name;
    DocShape doc;
    // Objects packed into object streams (cross-reference streams), or stored directly.
    bool packed;
};

const Case kCases[] = {
    {"one page", {1, false, false, false, false, false, true}, false},
    {"three pages sharing", {3, true, false, false, false, false, true}, false},
    {"thumbnails", {5, true, true, false, false, false, true}, false},
    {"outlines", {4, true, false, true, false, false, true}, false},
    {"outlines first", {4, true, false, true, true, false, true}, false},
    {"embedded file", {3, true, false, false, false, true, true}, false},
    {"everything", {6, true, true, true, false, true, true}, false},
    {"no information", {2, true, false, false, false, false, false}, false},
    {"object streams", {4, true, false, false, false, false, true}, true},
    {"object streams, everything", {6, true, true, true, false, true, true}, true},
    {"labels, destinations, form, structure",
     {3, true, false, false, false, true, true, true},
     false},
};

// Every kind of document comes out as a linearized file that qpdf accepts without a word,
// with L the file's length, N its page count, and the objects it was saved with.
TEST_F(LinearizedSaveTest, QpdfAcceptsEveryShape) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const GPathName input = mFiles.Write("in.pdf", MakePdf(MakeShape(c.doc)));
        const std::string output = mFiles.Native("out.pdf");
        ASSERT_NO_THROW(SaveLinearized(input, output, c.packed));
        EXPECT_EQ(LinearizationComplaints(output), "");
        const std::string file = ALinearizedSaveReadFile(output);
        std::map<std::string, int64_t> values = LinearizationValues(file);
        EXPECT_EQ(values["L"], static_cast<int64_t>(file.size()));
        EXPECT_EQ(values["N"], c.doc.pages);
        // Object streams go with cross-reference streams; without them both sections are tables.
        const bool packed = file.find("/ObjStm") != std::string::npos;
        EXPECT_EQ(packed, c.packed);
        EXPECT_EQ(file.find("/Type /XRef") != std::string::npos, packed);
    }
}

// The reserves before the objects are what the layout promises with cross-reference tables:
// the dictionary's is its length holding only Linearized 1 plus 80 bytes, the table's is the
// trailer (with Prev written as 1) plus 20 bytes per object before the hint stream plus 77.
TEST_F(LinearizedSaveTest, TableReservesFollowTheirRules) {
    const GPathName input = mFiles.Write("in.pdf", MakePdf(MakeShape({3, true})));
    const std::string output = mFiles.Native("out.pdf");
    SaveLinearized(input, output, false);
    const std::string file = ALinearizedSaveReadFile(output);
    std::map<std::string, int64_t> values = LinearizationValues(file);

    // The header ends with its comment line; the dictionary object starts right after it.
    const size_t a = file.find("%\x80");
    ASSERT_NE(a, std::string::npos);
    const size_t headerLength = file.find('\r', a) + 1;
    const size_t xref = file.find("xref\r");
    ASSERT_NE(xref, std::string::npos);
    const std::string bare =
        "\r" + std::to_string(values["t"]) + " 0 obj\r<< /Linearized 1\r>>\rendobj";
    EXPECT_EQ(xref - headerLength, bare.size() + 80);

    // The first-page table lists t to Size - 1 in one subsection.
    size_t at = xref + 5;
    EXPECT_EQ(NumberAt(file, at), values["t"]);
    const int64_t entries = NumberAt(file, at);
    const size_t trailer = file.find("trailer", xref);
    const size_t eof = file.find("%%EOF\r\n", trailer) + 7;
    const std::string trailerText = file.substr(trailer, eof - trailer);
    const int64_t mainTable = NumberAfter(trailerText, "/Prev ");
    ASSERT_GT(mainTable, 0);
    const int64_t trailerWithPrevOne =
        static_cast<int64_t>(trailerText.size() - std::to_string(mainTable).size() + 1);
    const int64_t reserve = values["H0"] - 1 - static_cast<int64_t>(xref);
    EXPECT_EQ(reserve, trailerWithPrevOne + 20 * (entries - 2) + 77);

    // T is the line end before the first entry of the main table, which Prev names.
    EXPECT_EQ(file.compare(static_cast<size_t>(mainTable), 5, "xref\r"), 0);
    EXPECT_EQ(file[static_cast<size_t>(values["T"])], '\r');
    EXPECT_EQ(file.compare(static_cast<size_t>(values["T"]) + 1, 20, "0000000000 65535 f\r\n"), 0);
}

// The hint stream's dictionary names a table for each group the document has, and no other:
// the thumbnail table only with thumbnails, the embedded-file table only with embedded files,
// outlines and document information only when present.
TEST_F(LinearizedSaveTest, HintStreamHasATableForEachGroup) {
    struct HintCase {
        const char* name;
        DocShape doc;
        const char* present;
        const char* absent;
    };
    const HintCase cases[] = {
        {"plain", {3, true, false, false, false, false, true}, "SI", "TOB"},
        {"thumbnails", {5, true, true, false, false, false, false}, "ST", "OBI"},
        {"outlines", {3, true, false, true, false, false, false}, "SO", "TBI"},
        {"embedded file", {2, true, false, false, false, true, false}, "SB", "TOI"},
        {"everything", {6, true, true, true, false, true, true}, "STOBI", "LVC"},
        {"labels, destinations, form, structure",
         {3, true, false, false, false, false, false, true},
         "SELVC",
         "TOBI"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GPathName input = mFiles.Write("in.pdf", MakePdf(MakeShape(c.doc)));
        const std::string output = mFiles.Native("out.pdf");
        SaveLinearized(input, output, false);
        const std::string file = ALinearizedSaveReadFile(output);
        std::map<std::string, int64_t> values = LinearizationValues(file);
        const size_t start = static_cast<size_t>(values["H0"]);
        const std::string dict = file.substr(start, file.find("stream\n", start) - start);
        for (const char* key = c.present; *key; ++key)
            EXPECT_NE(dict.find(std::string("/") + *key + " "), std::string::npos) << *key;
        for (const char* key = c.absent; *key; ++key)
            EXPECT_EQ(dict.find(std::string("/") + *key + " "), std::string::npos) << *key;
    }
}

// Viewers other than qpdf see the file as linearized too.
TEST_F(LinearizedSaveTest, PdfinfoSeesAnOptimizedFile) {
    QZV_NEED_TOOLS("pdfinfo");
    const GPathName input = mFiles.Write("in.pdf", MakePdf(MakeShape({4, true, true, true})));
    const std::string output = mFiles.Native("out.pdf");
    SaveLinearized(input, output, false);
    std::string info;
    ASSERT_TRUE(filtertest::RunTool("pdfinfo '" + output + "' 2>&1", info)) << info;
    const size_t optimized = info.find("Optimized:");
    ASSERT_NE(optimized, std::string::npos) << info;
    EXPECT_EQ(info.substr(info.find_first_not_of(' ', optimized + 10), 3), "yes") << info;
    EXPECT_EQ(NumberAfter(info, "Pages:"), 4) << info;
}

// The temporary file that held the objects is gone after the save.
TEST_F(LinearizedSaveTest, LeavesNoTemporaryFile) {
    const int before = CountTemporaryFiles();
    const GPathName input = mFiles.Write("in.pdf", MakePdf(MakeShape({2, true})));
    SaveLinearized(input, mFiles.Native("out.pdf"), false);
    EXPECT_EQ(CountTemporaryFiles(), before);
}

// A hint-table location beyond 32 bits cannot be written: the save fails with 40037 and leaves
// no temporary file behind.
TEST_F(LinearizedSaveTest, LocationBeyondHintFieldFails) {
    const GADoc doc = Open(mFiles.Write("in.pdf", MakePdf(MakeShape({2, true}))));
    const int before = CountTemporaryFiles();
    try {
        LayOutBehind(doc, int64_t(1) << 32, false);
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 40037);
    }
    EXPECT_EQ(CountTemporaryFiles(), before);
    doc.Close();
}

// Behind a header of 10^15 bytes the values of L, H, E and T need more digits than the 80
// bytes reserved for them hold (a file without pages and without document information has no
// hint-table location that could not be written; its objects are packed, so that the
// cross-reference sections are streams, which hold such offsets). The reserve grows and
// everything behind it moves with it, so every offset still names what it should.
TEST_F(LinearizedSaveTest, DictionaryReserveGrowsWhenTheValuesNeedIt) {
    DocShape shape;
    shape.pages = 0;
    shape.info = false;
    const GADoc doc = Open(mFiles.Write("in.pdf", MakePdf(MakeShape(shape))));
    const int64_t a = 1000000000000000LL;
    const std::string out = LayOutBehind(doc, a, true);
    doc.Close();
    std::map<std::string, int64_t> values = LinearizationValues(out);
    const std::string bare =
        "\r" + std::to_string(values["t"]) + " 0 obj\r<< /Linearized 1\r>>\rendobj";
    // The first-page cross-reference stream follows the dictionary's reserve.
    const size_t dictionaryEnd = out.find("\rendobj") + 7;
    size_t xref = out.find_first_not_of(' ', dictionaryEnd);
    ASSERT_NE(xref, std::string::npos);
    EXPECT_NE(out.find("/T "), std::string::npos);
    EXPECT_GT(xref, bare.size() + 80);
    EXPECT_EQ(out.compare(out.find(" 0 obj", xref) + 6, 10, "\r<< /Root "), 0);
    // The main section's startxref names that stream, L the end, H the hint stream, T the space
    // before the main cross-reference stream.
    const size_t startxref = out.rfind("startxref\r");
    ASSERT_NE(startxref, std::string::npos);
    EXPECT_EQ(NumberAfter(out, "startxref\r", startxref), a + static_cast<int64_t>(xref));
    EXPECT_EQ(values["L"], a + static_cast<int64_t>(out.size()));
    EXPECT_EQ(out.compare(static_cast<size_t>(values["H0"] - a - 1), 1, "\r"), 0);
    EXPECT_EQ(out.compare(static_cast<size_t>(values["T"] - a), 1, " "), 0);
    EXPECT_NE(out.find("/Type /XRef", static_cast<size_t>(values["T"] - a)), std::string::npos);
}

// Real files: a sample of the corpus saves linearized, passes qpdf's check and reads back the
// same.
TEST_F(LinearizedSaveTest, CorpusSample) {
    QZV_NEED_CORPUS();
    const std::string folder = testtools::CorpusPath("qpdf");
    const std::vector<std::string> names = corpusfiles::PdfNamesIn(folder, false);
    if (names.empty())
        GTEST_SKIP() << "no PDF files in " << folder;
    int tried = 0;
    int tolerated = 0;
    const size_t step = std::max<size_t>(1, names.size() / 60);
    for (size_t i = 0; i < names.size() && tried < 40; i += step) {
        const std::string path = folder + "/" + names[i];
        // Only files that qpdf itself reads cleanly make a fair sample.
        std::string check;
        if (!filtertest::RunTool("qpdf --check '" + path + "' >/dev/null 2>&1", check))
            continue;
        // qpdf cannot check (nor make) a linearized file without pages.
        std::string pages;
        filtertest::RunTool("qpdf --show-npages '" + path + "' 2>/dev/null", pages);
        if (pages == "0\n")
            continue;
        const GPathName input = scratch::PathOf(path);
        bool closure = false;
        try {
            GADoc doc = Open(input, false);
            const GADict root = doc.GetRoot();
            for (const char* key : {"AcroForm", "Threads", "OpenAction"})
                closure = closure || root.Get(key).GetType() != GAObjectImp::kNull;
            doc.Close();
        } catch (const GException&) {
            // Files we cannot open without a password and the like are no sample.
            continue;
        }
        ++tried;
        SCOPED_TRACE(names[i]);
        const std::string output = mFiles.Native("corpus.pdf");
        ASSERT_NO_THROW(SaveLinearized(input, output, false));
        // qpdf counts everything reachable from the catalog's form, threads and open action
        // into the document-level part; here only those values themselves go there (form fields
        // and threads have hint groups of their own). For such files qpdf disagrees about the
        // first page's extent and what pages share; those messages are counted, any other
        // message fails.
        std::istringstream lines(LinearizationComplaints(output));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line.rfind("qpdf: operation succeeded with warnings", 0) == 0)
                continue;
            const bool placement =
                line.find("end of first page section (/E) mismatch") != std::string::npos ||
                line.find("count mismatch for page") != std::string::npos ||
                line.find("length mismatch for page") != std::string::npos ||
                line.find(": shared object ") != std::string::npos;
            if (closure && placement)
                ++tolerated;
            else
                ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(tried, 0);
    std::cout << "[ corpus   ] " << tried << " files, " << tolerated
              << " qpdf messages on the placement of form, thread and open-action objects\n";
}

} // namespace
