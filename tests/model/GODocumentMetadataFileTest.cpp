// Document information of files written by pikepdf, read through the model and compared with
// what pdfinfo and exiftool read from the same files; then synchronised and saved, after which
// both places agree under exiftool, qpdf finds nothing to complain about and the dates of the
// save are the present time.
#include "model/GODocument.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/XMPTestPackets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godocumentmetadatafiletest {

namespace {

using pikepdffixtures::PathOf;
using xmptest::Exiftool;

// The same mark that exiftool's -T table prints for a missing tag, so absent values from the
// model, pdfinfo and exiftool compare as plain strings.
constexpr const char* kNone = "-";

std::string Str(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

GString Text(const std::string& utf8) {
    return GString(GBuffer(utf8.data(), static_cast<int32_t>(utf8.size())), GUtf8EncodingGet(),
                   false);
}

// The separator goes before each item but the first: A, B and C with "|" give "A|B|C". An empty
// list gives "", which is not kNone.
std::string JoinedItems(const GTable<GString>& items, const char* separator) {
    std::string joined;
    for (int32_t i = 0; i < items.GetCount(); ++i)
        joined += (i > 0 ? separator : "") + Str(items[i]);
    return joined;
}

// pdfinfo's /Info fields ("Title: ..."), as UTF-8.
std::map<std::string, std::string> PdfinfoFields(const std::string& file,
                                                 const std::string& options = "") {
    std::string output;
    // The exit status is not looked at: when pdfinfo prints nothing the map stays empty, and Field
    // then answers kNone for every name. The path stands between single quotes, so it must not
    // contain one.
    shellcommand::RunCommand("pdfinfo -enc UTF-8 " + options + " '" + file + "' 2>/dev/null",
                             &output);
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Only the first colon splits the line, so a value with colons of its own, such as a time,
        // stays whole.
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Skips the blanks that pad the column. A field with nothing but blanks after its colon is
        // kept as "", so it stays distinct from a field that was not printed.
        const size_t value = line.find_first_not_of(' ', colon + 1);
        fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return fields;
}

// Keeps absent and empty apart: kNone when pdfinfo printed no such field, "" when it printed one
// without a value.
std::string Field(const std::map<std::string, std::string>& fields, const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? kNone : found->second;
}

// exiftool's values of the tags in order ("-" for a missing one, list items joined by "|").
std::vector<std::string> ExiftoolValues(const std::string& file,
                                        const std::vector<std::string>& tags,
                                        const std::string& options = "") {
    std::string command = "exiftool -q -q -T -sep '|' " + options;
    for (const std::string& tag : tags)
        command += " -" + tag;
    std::string output;
    shellcommand::RunCommand(command + " '" + file + "' 2>/dev/null", &output);
    // Takes off the line end only; otherwise the last column would carry it and never equal a
    // model value.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    std::vector<std::string> values;
    std::istringstream row(output);
    for (std::string field; std::getline(row, field, '\t');)
        values.push_back(field);
    // Gives callers exactly one entry per tag, so they may index without a check. The filler
    // differs from "-", so a run that printed nothing is not taken for a file that lacks the tags.
    values.resize(tags.size(), "<missing column>");
    return values;
}

// The /Info keys with the pdfinfo field and the exiftool XMP tag that hold their values.
struct KeyTools {
    const char* key;
    const char* pdfinfo;
    const char* xmpTag;
};
// The names cross between the two places: /Info Author is XMP Creator, while /Info Creator is XMP
// CreatorTool. The row order is also the column order of the exiftool call in the first test,
// which reads xmp[i] for row i.
const KeyTools kKeyTools[] = {
    {"Title", "Title", "XMP-dc:Title"},
    {"Subject", "Subject", "XMP-dc:Description"},
    {"Keywords", "Keywords", "XMP-pdf:Keywords"},
    {"Author", "Author", "XMP-dc:Creator"},
    {"Creator", "Creator", "XMP-xmp:CreatorTool"},
    {"Producer", "Producer", "XMP-pdf:Producer"},
};

class GODocumentMetadataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("exiftool", "qpdf", "pdfinfo");
        // A fatal failure inside the helper leaves only the helper; this wrapper makes SetUp stop
        // as well, before the library is started.
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/make_metadata_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped or failed early, so the shutdown depends on the
        // startup having succeeded. Documents are locals of the test bodies and are gone by now.
        if (mStarted)
            GOLibraryShutdown();
    }
    // Needs mFolder, so it can be called only once SetUp has written the fixtures.
    std::string File(const std::string& name) const { return mFolder->Path() + "/" + name; }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
};

const char* const kFixtures[] = {"agree.pdf", "xmp-newer.pdf", "info-newer.pdf", "info-only.pdf",
                                 "xmp-only.pdf"};

// Reads each place separately, without the model's choice between them, and expects for every key
// what the outside tool reads from that same place.
TEST_F(GODocumentMetadataFileTest, BothPlacesReadAsPdfinfoAndExiftoolReadThem) {
    std::vector<std::string> tags;
    for (const KeyTools& k : kKeyTools)
        tags.push_back(k.xmpTag);
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        const std::string file = File(name);
        const std::map<std::string, std::string> info = PdfinfoFields(file);
        const std::vector<std::string> xmp = ExiftoolValues(file, tags);
        GODocument doc{PathOf(file)};
        for (size_t i = 0; i < std::size(kKeyTools); ++i) {
            const KeyTools& k = kKeyTools[i];
            SCOPED_TRACE(k.key);
            GString text;
            // The two readers signal success differently: ReadInfoValues answers true for a value
            // found, ReadXMPValues and GetXMPValueList answer 0.
            EXPECT_EQ(doc.ReadInfoValues(k.key, text) ? Str(text) : kNone, Field(info, k.pdfinfo));
            // The XMP author is a list, so it is read item by item and joined with "|", the
            // separator that ExiftoolValues asks exiftool for.
            if (std::string(k.key) == "Author") {
                GTable<GString> creators;
                EXPECT_EQ(doc.GetXMPValueList(k.key, creators) == 0 ? JoinedItems(creators, "|")
                                                                    : kNone,
                          xmp[i]);
            } else {
                // The text still holds the /Info value read above; clearing it keeps that value
                // from passing for the XMP one.
                text.Clear();
                EXPECT_EQ(doc.ReadXMPValues(k.key, text) == 0 ? Str(text) : kNone, xmp[i]);
            }
        }
        const std::vector<std::string> trapped =
            ExiftoolValues(file, {"PDF:Trapped", "XMP-pdf:Trapped"});
        // The model's codes for the tools' words: "True" is 2, "False" is 3, and anything else,
        // including "-" for a missing entry, is 1.
        const auto code = [](const std::string& text) {
            return text == "True" ? 2 : text == "False" ? 3 : 1;
        };
        EXPECT_EQ(doc.GetInfoTrapped(), code(trapped[0]));
        EXPECT_EQ(doc.GetXMPTrapped(), code(trapped[1]));
    }
}

TEST_F(GODocumentMetadataFileTest, TheAuthoritativePlaceAnswersAndTheOtherFillsIn) {
    // Priority 2 stands in the rows where XMP answers, 0 where /Info does. XMP authors come back
    // joined by commas ("Xavier,Yvonne"), the /Info text "Smith; Jones" stays as written, and a
    // key without a value reads as "".
    const struct {
        const char* file;
        int32_t priority;
        const char* title;
        const char* author;
        const char* subject;
        const char* creator;
        const char* producer;
        int32_t trapped;
    } cases[] = {
        {"agree.pdf", 2, "Annual report \xC3\xA9", "Ann Lee", "Figures", "Layout tool", "Maker 1.0",
         2},
        {"xmp-newer.pdf", 2, "XMP title", "Xavier,Yvonne", "", "XMP tool", "XMP producer", 2},
        {"info-newer.pdf", 0, "Info title", "Info Author", "Info subject", "", "Info producer", 3},
        {"info-only.pdf", 0, "Only in Info", "Smith; Jones", "", "Info tool", "", 2},
        {"xmp-only.pdf", 2, "Only in XMP", "A,B,C", "", "", "XMP producer", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument doc{PathOf(File(c.file))};
        EXPECT_EQ(Str(doc.GetDocumentInfo("Title")), c.title);
        EXPECT_EQ(doc.GetMetadataPriority(), c.priority);
        EXPECT_EQ(Str(doc.GetDocumentInfo("Author")), c.author);
        EXPECT_EQ(Str(doc.GetDocumentInfo("Subject")), c.subject);
        EXPECT_EQ(Str(doc.GetDocumentInfo("Creator")), c.creator);
        EXPECT_EQ(Str(doc.GetDocumentInfo("Producer")), c.producer);
        EXPECT_EQ(doc.GetTrapped(), c.trapped);
    }
}

TEST_F(GODocumentMetadataFileTest, AfterSynchronisingAndSavingBothPlacesAgree) {
    // Only the first XMP author is left in both places: "Xavier,Yvonne" becomes "Xavier" and
    // "A,B,C" becomes "A". kNone means that the save adds no value of its own, as for the producer
    // of info-only.pdf.
    const struct {
        const char* file;
        const char* title;
        const char* author;
        const char* producer;
        const char* trapped;
    } cases[] = {
        {"agree.pdf", "Annual report \xC3\xA9", "Ann Lee", "Maker 1.0", "True"},
        {"xmp-newer.pdf", "XMP title", "Xavier", "XMP producer", "True"},
        {"info-newer.pdf", "Info title", "Info Author", "Info producer", "False"},
        {"info-only.pdf", "Only in Info", "Smith; Jones", kNone, "True"},
        {"xmp-only.pdf", "Only in XMP", "A", "XMP producer", kNone},
    };
    // The /Info tag stands at each even index and its XMP partner right after it. The loop below
    // steps by two, and the checks of values[0], [2], [8] and [10] rely on this order.
    const std::vector<std::string> pairs = {
        "PDF:Title",    "XMP-dc:Title",       "PDF:Author",  "XMP-dc:Creator",
        "PDF:Subject",  "XMP-dc:Description", "PDF:Creator", "XMP-xmp:CreatorTool",
        "PDF:Producer", "XMP-pdf:Producer",   "PDF:Trapped", "XMP-pdf:Trapped"};
    // Dates as seconds since 1970: the packet leaves out seconds of zero, /Info does not.
    const std::vector<std::string> datePairs = {"PDF:CreateDate", "XMP-xmp:CreateDate",
                                                "PDF:ModifyDate", "XMP-xmp:ModifyDate"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string saved = File(std::string("synced-") + c.file);
        const std::time_t before = std::time(nullptr);
        {
            // The inner block ends the document's life before the second clock reading and before
            // the tools open the saved file.
            GODocument doc{PathOf(File(c.file))};
            EXPECT_TRUE(doc.SynchronizeMetadata(false));
            doc.SetSavePath(PathOf(saved));
            doc.Save(nullptr);
        }
        const std::time_t after = std::time(nullptr);
        std::string output;
        // Only status 0 passes here; qpdf's 3, for warnings alone, fails too, unlike in the corpus
        // test.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0)
            << output;
        const std::vector<std::string> values = ExiftoolValues(saved, pairs);
        for (size_t i = 0; i < pairs.size(); i += 2) {
            SCOPED_TRACE(pairs[i]);
            EXPECT_EQ(values[i], values[i + 1]);
        }
        const std::vector<std::string> dateValues = ExiftoolValues(saved, datePairs, "-d %s");
        for (size_t i = 0; i < datePairs.size(); i += 2) {
            SCOPED_TRACE(datePairs[i]);
            EXPECT_EQ(dateValues[i], dateValues[i + 1]);
        }
        // Agreement alone would also hold if both places had lost the value, so four of the pairs
        // are compared with fixed text as well.
        EXPECT_EQ(values[0], c.title);
        EXPECT_EQ(values[2], c.author);
        EXPECT_EQ(values[8], c.producer);
        EXPECT_EQ(values[10], c.trapped);
        // The save's dates are the present time.
        const std::vector<std::string> dates = ExiftoolValues(
            saved, {"PDF:ModifyDate", "XMP-xmp:ModifyDate", "XMP-xmp:MetadataDate"}, "-d %s");
        for (const std::string& date : dates) {
            // A missing date ("-" or the filler) turns into 0 here and so fails the lower bound.
            const long long seconds = std::atoll(date.c_str());
            // One second of slack on either side: with before 1000 and after 1002, the values 999
            // to 1003 pass.
            EXPECT_GE(seconds, static_cast<long long>(before) - 1) << date;
            EXPECT_LE(seconds, static_cast<long long>(after) + 1) << date;
        }
    }
}

TEST_F(GODocumentMetadataFileTest, ALockedFileIsReadButNotChanged) {
    const std::string locked = File("locked.pdf");
    std::string output;
    // Encrypts a copy that allows no modification. The document is opened below with the user
    // password, since the owner password would lift that restriction.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --encrypt user owner 256 --modify=none -- '" +
                                           File("info-only.pdf") + "' '" + locked + "' 2>&1",
                                       &output),
              0)
        << output;
    const std::map<std::string, std::string> info = PdfinfoFields(locked, "-upw user");
    GODocument doc(PathOf(locked), GBuffer("user"));
    EXPECT_EQ(Str(doc.GetDocumentInfo("Title")), Field(info, "Title"));
    EXPECT_EQ(Str(doc.GetDocumentInfo("Author")), Field(info, "Author"));
    // Three kinds of write, a text, a date and the trapped state, each of which must be refused
    // with the same error id.
    const std::function<void()> writes[] = {
        [&] { doc.SetDocumentInfo("Title", Text("Changed")); },
        [&] { doc.SetDocumentInfo("ModDate", Text("D:20200101000000Z")); },
        [&] { doc.SetTrapped(3); },
    };
    for (const auto& write : writes) {
        try {
            write();
            // Reached only when the write went through. The failure is not fatal, so the remaining
            // writes are still tried.
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1122100);
        }
    }
    // The refused writes must leave no trace in the open document either: the title is still the
    // one pdfinfo read, and trapped is still 2, the True of info-only.pdf.
    EXPECT_EQ(Str(doc.GetDocumentInfo("Title")), Field(info, "Title"));
    EXPECT_EQ(doc.GetTrapped(), 2);
}

} // namespace

} // namespace godocumentmetadatafiletest
