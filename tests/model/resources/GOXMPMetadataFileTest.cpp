// Catalog packets of files written by other programs: pikepdf's fixtures and every file of the
// corpus that has one, read through the model and compared with what exiftool reads from the
// same files; and the way back: stored, saved, checked by qpdf and read again by exiftool.
#include "model/resources/GOXMPMetadata.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAException.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/XMPTestPackets.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goxmpmetadatafiletest {

namespace {

using namespace xmptest;
using pikepdffixtures::PathOf;

// Encodes as UTF-8 because exiftool's output is compared with it byte for byte, as for the en dash
// stored further down.
std::string Str(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

// Builds the form exiftool gives a list value, with the items parted by a comma and a blank, so
// {"Ann", "Bob"} becomes "Ann, Bob". Sorting is for bags, whose order carries no meaning; a
// sequence must be joined unsorted, or a wrong order would go unnoticed.
std::string Joined(const GTable<GString>& items, bool sorted) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < items.GetCount(); ++i)
        texts.push_back(Str(items[i]));
    if (sorted)
        std::sort(texts.begin(), texts.end());
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "" : ", ") + text;
    return out;
}

class GOXMPMetadataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("exiftool", "qpdf", "xmllint", "pdfinfo");
        // A fatal failure inside a helper ends only that helper. The wrapper makes it end SetUp
        // too, so the library isn't started without fixtures.
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/resources/make_xmp_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        // googletest calls TearDown even after a fatal failure in SetUp, so the flag keeps a
        // library that did not start from being shut down.
        if (mStarted)
            GOLibraryShutdown();
    }
    std::string File(const char* name) const { return mFolder->Path() + "/" + name; }

    // Filled by WriteFixtures during SetUp; File dereferences it and must not be called earlier.
    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
};

TEST_F(GOXMPMetadataFileTest, PikepdfPacketsReadAsExiftoolReadsThem) {
    const std::string file = File("rich.pdf");
    GODocument doc{PathOf(file)};
    GOXMPMetadata metadata;
    ASSERT_TRUE(metadata.Load(doc.GetPDFDoc()));
    ASSERT_TRUE(metadata.IsParsed());
    GString title;
    EXPECT_EQ(metadata.GetFirstItem(kDC, "title", title), 0);
    EXPECT_EQ(Str(title), Exiftool(file, "XMP-dc:Title"));
    GTable<GString> items;
    EXPECT_EQ(metadata.GetSeq(kDC, "creator", items), 0);
    EXPECT_EQ(Joined(items, false), Exiftool(file, "XMP-dc:Creator"));
    EXPECT_EQ(metadata.GetBag(kDC, "subject", items), 0);
    // A literal takes the place of exiftool's answer here, since exiftool lists the items in
    // packet order while this side is sorted.
    EXPECT_EQ(Joined(items, true), "print, proof");
    GString producer;
    EXPECT_EQ(metadata.GetText(kPDF, "Producer", producer), 0);
    EXPECT_EQ(Str(producer), Exiftool(file, "XMP-pdf:Producer"));
    GString date;
    EXPECT_EQ(metadata.GetDate(kXMP, "CreateDate", date), 0);
    // The getter answers in PDF date syntax and exiftool in its own, so the dates are compared
    // with literals. The zone of the packet is kept: 08:30 at four hours west stays 08:30 with
    // -04'00' and is not turned into universal time.
    EXPECT_EQ(Str(date), "D:20210615083000-04'00'");
    EXPECT_EQ(metadata.GetDate(kXMP, "ModifyDate", date), 0);
    EXPECT_EQ(Str(date), "D:20220102030405Z");

    GODocument compressed{PathOf(File("compressed.pdf"))};
    // The object still holds the tree of rich.pdf. Loading again has to replace that tree, not
    // merge into it.
    ASSERT_TRUE(metadata.Load(compressed.GetPDFDoc()));
    GString tool;
    EXPECT_EQ(metadata.GetText(kXMP, "CreatorTool", tool), 0);
    EXPECT_EQ(Str(tool), Exiftool(File("compressed.pdf"), "XMP-xmp:CreatorTool"));
}

TEST_F(GOXMPMetadataFileTest, StoredPacketsSurviveASave) {
    const std::string saved = File("saved.pdf");
    {
        // The inner scope ends the document's life before qpdf and exiftool open the saved file.
        GODocument doc{PathOf(File("rich.pdf"))};
        GOXMPMetadata metadata;
        ASSERT_TRUE(metadata.Load(doc.GetPDFDoc()));
        metadata.SetText(kPDF, "Producer",
                         GString(GBuffer("qzv \xE2\x80\x93 stored"), GUtf8EncodingGet(), false));
        GTable<GString> creators;
        creators.Append(GString("Dee"));
        metadata.SetSeq(kDC, "creator", creators);
        metadata.SetDate(kXMP, "ModifyDate", GString("D:20250102030405+05'30'"));
        ASSERT_TRUE(metadata.Store(doc.GetPDFDoc()));
        doc.GetPDFDoc().Save(GADocSaveParams(PathOf(saved), 1, 0, 0));
    }
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
    EXPECT_EQ(Exiftool(saved, "XMP-pdf:Producer"), "qzv \xE2\x80\x93 stored");
    EXPECT_EQ(Exiftool(saved, "XMP-dc:Creator"), "Dee");
    // The title was not written to, so its old value shows that storing keeps the rest of the
    // tree.
    EXPECT_EQ(Exiftool(saved, "XMP-dc:Title"), "Annual report");
    EXPECT_EQ(Exiftool(saved, "XMP-xmp:ModifyDate"), "2025:01:02 03:04:05+05:30");
    const std::string packet = File("saved.xmp");
    // The packet is taken out raw with -b, so xmllint judges the very bytes that were saved. The
    // exit status here is not looked at: if nothing was extracted, xmllint fails on the empty
    // file.
    shellcommand::RunCommand("exiftool -xmp -b '" + saved + "' > '" + packet + "'");
    EXPECT_EQ(shellcommand::RunCommand("xmllint --noout '" + packet + "' 2>&1", &output), 0)
        << output;
}

// Files whose packet exiftool does not reach, with the reason; poppler's pdfinfo -meta is their
// witness instead.
const char* const kReadOtherwise[] = {
    // A damaged Flate stream and an invalid cross-reference stream stop exiftool's reader.
    "pdfjs/highlights.pdf",
    // exiftool refuses the damaged cross-reference table.
    "pdfjs/issue17147.pdf",
    // exiftool reports "Empty XMP" for the packet written on one line with blanks before ">".
    "pdfjs/issue18529.pdf",
};

TEST_F(GOXMPMetadataFileTest, CorpusPacketsReadAsExiftoolReadsThem) {
    const std::vector<std::string> files = corpusfiles::CorpusPdfFiles(QZV_CORPUS_DIR, true);
    QZV_NEED(!files.empty(), "the corpus");
    // Runs parallel to properties: index i names the same property for exiftool and for the model,
    // and the value vectors and the exiftool columns follow that order too.
    const char* const tags[] = {"XMP-pdf:Producer", "XMP-xmp:CreatorTool", "XMP-dc:Format"};
    const struct {
        const char* ns;
        const char* name;
    } properties[] = {{kPDF, "Producer"}, {kXMP, "CreatorTool"}, {kDC, "format"}};
    // Keyed by full path. The map's sorted order also fixes the order of the files in the exiftool
    // command, whatever order the corpus listing has.
    std::map<std::string, std::vector<std::string>> ours;
    for (const std::string& file : files) {
        try {
            GODocument doc{PathOf(file)};
            GOXMPMetadata metadata;
            if (!metadata.Load(doc.GetPDFDoc()) || !metadata.IsParsed())
                continue;
            std::vector<std::string> values;
            for (const auto& p : properties) {
                GString text;
                // A dash is what exiftool's -T prints for a missing tag, so an absent property
                // compares equal on both sides.
                values.push_back(metadata.GetText(p.ns, p.name, text) == 0 ? Str(text) : "-");
            }
            ours[file] = values;
            GBuffer written;
            // Each packet that parsed must also give a serialized form that parses again.
            metadata.Serialize(written);
            EXPECT_TRUE(GOXMPMetadata(written).IsParsed()) << file;
        } catch (const GAException&) {
            // Files the object layer refuses have no packet to compare.
        }
    }
    // Guards against a run that passes because hardly any packet was read.
    ASSERT_GT(ours.size(), 100u);
    // exiftool is asked from the corpus folder with the files' paths under it, so that the
    // answer the reference cache keeps names no folder of this tree.
    const std::string corpus = QZV_CORPUS_DIR;
    std::string list;
    std::vector<std::string> inputs;
    for (const auto& entry : ours) {
        // Checks the folder and the slash after it, since the next line cuts off exactly that many
        // characters: with the corpus at "/c", "/c/pdfjs/a.pdf" becomes "pdfjs/a.pdf".
        ASSERT_EQ(entry.first.compare(0, corpus.size() + 1, corpus + "/"), 0) << entry.first;
        list += " " + referencecache::ShellQuoted(entry.first.substr(corpus.size() + 1));
        inputs.push_back(entry.first);
    }
    std::string output;
    // One run covers all files. Directory and FileName lead each tab-separated row, so a row is
    // matched by its path and not by its place in the output.
    referencecache::Run("cd " + referencecache::ShellQuoted(corpus) +
                            " && exiftool -q -q -T -n -Directory -FileName -" +
                            std::string(tags[0]) + " -" + tags[1] + " -" + tags[2] + list +
                            " 2>/dev/null",
                        inputs, "exiftool -ver", &output);
    std::istringstream lines(output);
    std::string line;
    size_t compared = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        std::string field;
        while (std::getline(row, field, '\t'))
            fields.push_back(field);
        // Two path columns and three tags make five; other lines are no result rows. A file lost
        // this way is still noticed by the count at the end.
        if (fields.size() != 5)
            continue;
        const std::string file = corpus + "/" + fields[0] + "/" + fields[1];
        const auto found = ours.find(file);
        if (found == ours.end())
            continue;
        bool known = false;
        for (const char* name : kReadOtherwise)
            known = known || file.find(name) != std::string::npos;
        ++compared;
        if (known) {
            std::string meta;
            referencecache::Run("pdfinfo -meta " + referencecache::ShellQuoted(file) +
                                    " 2>/dev/null",
                                {file}, "pdfinfo -v 2>&1", &meta);
            // pdfinfo prints the whole packet, so a value is looked for as the complete text of an
            // element, between ">" and "<". Values the model did not find are not checked here.
            for (size_t i = 0; i < 3; ++i) {
                if (found->second[i] != "-") {
                    EXPECT_NE(meta.find(">" + found->second[i] + "<"), std::string::npos)
                        << file << " " << tags[i];
                }
            }
            continue;
        }
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(found->second[i], fields[i + 2]) << file << " " << tags[i];
    }
    // Every packet the model parsed must have met its row; without this, files exiftool left out
    // would pass unseen.
    EXPECT_EQ(compared, ours.size());
}

} // namespace

} // namespace goxmpmetadatafiletest
