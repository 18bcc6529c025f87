/*
 * Checks and repairs a PDF's two file identifiers and the XMP metadata inside embedded font
 * programs, and reads the saved results with outside tools rather than with the engine. A fixture
 * file goes through a visitor in memory and the findings are counted; a repaired document is saved
 * under a new name, closed, read with pikepdf and exiftool, and compared with its input as a
 * rendered page. The identifier visitors work on the document through RunOnDocument, while the
 * font visitors are expanded into a run list and visit pages through RunOverFile. The last test
 * needs no file.
 */
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/HeaderOnlyRecord.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/conformance/GOVChangeDocumentID.h"
#include "visitors/conformance/GOVChangeFontMetadata.h"
#include "visitors/conformance/GOVCheckDocumentID.h"
#include "visitors/conformance/GOVCheckFontMetadata.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govdocumentidandfontmetadatatest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Adds two ways of running visitors and two readers of saved files to the run list test. The
// readers put their Python scripts between the shell's single quotes, so the scripts use double
// quotes throughout and the file paths must hold no single quote.
class GOVDocumentIDAndFontMetadataTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVDocumentIDAndFontMetadataTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "exiftool", pikepdffixtures::kPython);
        // A fatal failure while the fixtures are made counts against SetUp, and the test framework
        // then leaves out the test body, so no test runs on missing files.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/conformance/make_font_metadata_fixtures.py"));
    }

    // The file's two identifiers as pikepdf reads their bytes, each "b:" and its hex digits
    // (qpdf's JSON gives an identifier whose bytes happen to read as text in another form).
    static std::string FileIDs(const std::string& file) {
        // Two identifiers of 16 bytes give 2 + 32 characters each and a space between them, 69 in
        // total. A file without /ID gives "none", and an empty identifier gives a bare "b:". The
        // output has no line end, so callers can test its size and cut it at fixed places.
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c 'import pikepdf,sys\n"
                     "ids=pikepdf.open(sys.argv[1]).trailer.get(\"/ID\")\n"
                     "print(\" \".join(\"b:\"+bytes(i).hex() for i in ids) if ids else \"none\","
                     " end=\"\")' '" +
                     file + "'");
    }

    // A document-level visitor taken into and out of the document, everything logged, and its
    // run finished.
    static void RunOnDocument(GOVisitorBase& visitor, GODocument& document) {
        // Severity, preparation and record configuration come before the visit and FinishRun comes
        // after it, so callers read the findings and the violation once this has returned.
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        visitor.PrepareRun();
        visitor.PrepareRecordConfiguration();
        finding::ContextScope scope;
        // The document stays the current one on the context stack through both the visit and
        // LeaveDocument, and the selection pushed below is popped after LeaveDocument, so the
        // visitor still has both on its way out.
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(true);
        document.Process(visitor);
        visitor.LeaveDocument(&document);
        document.Pop();
        visitor.FinishRun();
    }

    // The entries run over the pages and out of the document.
    void RunOverFile(Entries& entries, GODocument& document,
                     std::vector<GSharedObject<GOPage>>& pages) {
        // Run covers the pages; leaving the document is a separate step, with the document made
        // current again and a selection pushed around it. The pages stay in the caller's vector,
        // because the fix test still has to commit their content before it saves.
        Run(entries, document, pages);
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(true);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries)
            entry->LeaveDocument(&document);
        document.Pop();
    }

    std::vector<std::string> Texts(GODocument& document, GrRecordConfiguration* configuration,
                                   const char* key) {
        std::vector<std::string> texts;
        // Values that are no GrValueString are dropped, so an empty result can mean no value at
        // all or values of another kind.
        for (const GrValueRef& value : Values(document, configuration, key))
            if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                texts.push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        return texts;
    }

    // Per font of the page in key order: "key subtype filtered" of its program's metadata
    // stream (pikepdf), then the five properties as exiftool reads the packet (some are unknown to
    // it: -u) ("-" when absent).
    static std::string FontMetadataOf(const std::string& file) {
        // The Marked line gathers the property both as an element and as an attribute of
        // rdf:Description, since XMP may write it either way; with neither, the line ends at its
        // colon.
        std::string out;
        // The script writes the packet next to the PDF and prints one line for it: out.pdf with
        // the font /F1 gives the file out.pdfF1.xmp and a line such as "F1 /XML False". A font
        // program without metadata prints nothing and so is absent from the result. FontFile2 is
        // read directly, so this suits pages whose fonts embed TrueType programs.
        const std::string fonts = Shell(std::string(pikepdffixtures::kPython) +
                                        " -c 'import pikepdf,sys\n"
                                        "p=pikepdf.open(sys.argv[1])\n"
                                        "for f in sorted(p.pages[0].Resources.Font.keys()):\n"
                                        "  m=p.pages[0].Resources.Font[f].FontDescriptor."
                                        "FontFile2.get(\"/Metadata\")\n"
                                        "  if m is None:\n"
                                        "    continue\n"
                                        "  open(sys.argv[1]+f[1:]+\".xmp\",\"wb\")."
                                        "write(m.read_bytes())\n"
                                        "  print(f[1:], m.Subtype, \"/Filter\" in m)' '" +
                                        file + "'");
        std::istringstream lines(fonts);
        for (std::string line; std::getline(lines, line);) {
            out += line + "\n";
            // Rebuilds the name the script gave the packet: the text before the first blank is the
            // font's key without its slash.
            const std::string packet = file + line.substr(0, line.find(' ')) + ".xmp";
            // The JSON is a list with one entry for the packet. The properties are printed in a
            // fixed order and without their group, XMP-dc:Title as "Title", and the expected texts
            // of the fix test rely on that order. A property that exists but is empty prints
            // nothing after the blank, which sets it apart from the "-" of an absent one.
            out +=
                Shell("exiftool -j -u -G1 -XMP:all '" + packet + "' | " + pikepdffixtures::kPython +
                      " -c 'import json,sys\n"
                      "t=json.load(sys.stdin)[0]\n"
                      "for k in (\"XMP-dc:Title\",\"XMP-dc:Rights\",\"XMP-xmpRights:Owner\","
                      "\"XMP-xmpRights:UsageTerms\"):\n"
                      "  print(k.split(\":\")[1]+\": \"+str(t.get(k,\"-\")))'");
            // exiftool reads a Boolean: the literal text comes from the XML itself.
            out += Shell(std::string(pikepdffixtures::kPython) +
                         " -c 'import sys,xml.etree.ElementTree as E\n"
                         "R=\"{http://ns.adobe.com/xap/1.0/rights/}Marked\"\n"
                         "r=E.parse(sys.argv[1]).getroot()\n"
                         "v=[e.text for e in r.iter(R)]+[d.get(R) for d in r.iter("
                         "\"{http://www.w3.org/1999/02/22-rdf-syntax-ns#}Description\") if "
                         "d.get(R)]\n"
                         "print(\"Marked:\", *v)' '" +
                         packet + "'");
        }
        return out;
    }

    static bool RendersAlike(const std::string& first, const std::string& second) {
        return FirstPagesRenderAlike(first, second, 36);
    }
};

TEST_F(GOVDocumentIDAndFontMetadataTest, MissingIdentifiersReportedAndRequested) {
    struct Case {
        const char* file;
        int reported;
    };
    // An empty first identifier counts as missing, just like an absent /ID. The number is what
    // both the check and the fix must report, and above 0 it also means that a violation, a
    // request for identifiers and a modified document are expected.
    const Case kCases[] = {{"ids-both.pdf", 0}, {"ids-none.pdf", 1}, {"ids-emptyfirst.pdf", 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string before = FileIDs(Fixture(c.file));
        const std::string output = Fixture(std::string("fixed-") + c.file);
        {
            // The braces close the document before the tools read the saved output.
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            GOVCheckDocumentID check;
            check.CreateSharedState();
            RunOnDocument(check, document);
            EXPECT_EQ(Instances(document, check.GetRecordConfiguration()), c.reported);
            EXPECT_EQ(check.IsViolated(), c.reported > 0);

            // What the fix leaves behind is a request and the modified mark on the document. With
            // ids-both.pdf it has nothing to do and neither is set.
            GOVChangeDocumentID fix;
            RunOnDocument(fix, document);
            EXPECT_EQ(Instances(document, fix.GetRecordConfiguration()), c.reported);
            EXPECT_EQ(document.IsNewFileIDRequested(), c.reported > 0);
            EXPECT_EQ(document.GetPDFDoc().IsModified(), c.reported > 0);
            // Asked once: a second fix and a check before the save find nothing to do.
            EXPECT_EQ(GOVChangeDocumentID().ChangeDocument(&document), 0);
            // A pending request satisfies the check, so one that runs after the fix stays quiet
            // although nothing has been saved yet.
            GOVCheckDocumentID after;
            after.CreateSharedState();
            RunOnDocument(after, document);
            EXPECT_EQ(Instances(document, after.GetRecordConfiguration()), 0);
            EXPECT_FALSE(after.IsViolated());

            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
            EXPECT_FALSE(document.IsNewFileIDRequested());
        }
        Shell("qpdf --check '" + output + "'");
        const std::string ids = FileIDs(output);
        // "b: b:" has 5 characters and two identifiers of 16 bytes have 64 hex digits, so 69 are
        // expected. This shows that both identifiers are there and whole; the first 34 characters,
        // "b:" and 32 digits, are then the first identifier.
        ASSERT_EQ(ids.size(), std::string("b: b:").size() + 64) << ids;
        if (c.reported == 0) {
            // Kept: the first identifier stays the one the file had.
            EXPECT_EQ(ids.substr(0, 34), before.substr(0, 34));
        } else {
            EXPECT_NE(ids.substr(0, 34), before.substr(0, 34)) << before;
        }
        EXPECT_TRUE(RendersAlike(Fixture(c.file), output));
    }
}

// Saves twice: once with a request, which must replace the first identifier and use the request
// up, and once from the reopened result without a request, which must keep the identifier just
// written.
TEST_F(GOVDocumentIDAndFontMetadataTest, RequestedIdentifiersReplaceTheFirstAtTheNextSaveOnly) {
    const std::string original = FileIDs(Fixture("ids-both.pdf"));
    const std::string requested = Fixture("requested-ids.pdf");
    const std::string again = Fixture("requested-ids-again.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(Fixture("ids-both.pdf")));
        document.RequestNewFileIDs();
        EXPECT_TRUE(document.IsNewFileIDRequested());
        document.SetSavePath(pikepdffixtures::PathOf(requested));
        document.Save(nullptr);
        EXPECT_FALSE(document.IsNewFileIDRequested());
    }
    {
        GODocument document(pikepdffixtures::PathOf(requested));
        // Marks the document as changed without asking for identifiers, so the save shows that an
        // ordinary change leaves the first identifier alone.
        document.GetPDFDoc().SetModified(true);
        document.SetSavePath(pikepdffixtures::PathOf(again));
        document.Save(nullptr);
    }
    const std::string first = FileIDs(requested);
    const std::string second = FileIDs(again);
    // 69 is 34 characters, a space and 34 more. Asserted before the comparisons, because the
    // inequality below would also hold for "none" or a cut identifier.
    ASSERT_EQ(original.size(), 69u) << original;
    ASSERT_EQ(first.size(), 69u) << first;
    ASSERT_EQ(second.size(), 69u) << second;
    EXPECT_NE(first.substr(0, 34), original.substr(0, 34));
    // The second identifier is left out of the comparison, since it may change with a save while
    // the first one stands for the file.
    EXPECT_EQ(second.substr(0, 34), first.substr(0, 34));
}

TEST_F(GOVDocumentIDAndFontMetadataTest, FontMetadataFindingsByKind) {
    struct Case {
        const char* file;
        int noMetadata;
        int invalid;
        std::vector<std::string> missing;
        int wrong;
    };
    // An absent property is a finding of its own, so fontmeta-title.pdf expects these four.
    const std::vector<std::string> kAllButTitle = {"xmpRights:Copyright", "xmpRights:Owner",
                                                   "xmpRights:UsageTerms", "xmpRights:Marked"};
    // fontmeta-number.pdf counts as having no metadata, not as invalid. fontmeta-shared.pdf gives
    // two findings, one for each of its fonts, though both use one program. fontmeta-helvetica.pdf
    // gives no finding of any kind.
    const Case kCases[] = {
        {"fontmeta-none.pdf", 1, 0, {}, 0},   {"fontmeta-number.pdf", 1, 0, {}, 0},
        {"fontmeta-bad.pdf", 0, 1, {}, 0},    {"fontmeta-title.pdf", 0, 0, kAllButTitle, 0},
        {"fontmeta-True.pdf", 0, 0, {}, 1},   {"fontmeta-full.pdf", 0, 0, {}, 0},
        {"fontmeta-shared.pdf", 2, 0, {}, 0}, {"fontmeta-helvetica.pdf", 0, 0, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckFontMetadata prototype;
        // Set on the prototype before it is expanded. The shared state, the findings and the
        // violation below belong to the entry in the run list, which is the object that visits the
        // pages.
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        auto* check = EntryOf<GOVCheckFontMetadata>(entries);
        ASSERT_NE(check, nullptr);
        check->CreateSharedState();
        std::vector<GSharedObject<GOPage>> pages;
        RunOverFile(entries, document, pages);
        EXPECT_EQ(Instances(document, check->GetNoMetadataConfiguration()), c.noMetadata);
        EXPECT_EQ(Instances(document, check->GetInvalidMetadataConfiguration()), c.invalid);
        EXPECT_EQ(Instances(document, check->GetMissingPropertyConfiguration()),
                  int(c.missing.size()));
        EXPECT_EQ(Instances(document, check->GetWrongValueConfiguration()), c.wrong);
        std::vector<std::string> names =
            Texts(document, check->GetMissingPropertyConfiguration(), "PropertyName");
        // The order in which the properties are reported is no part of the expectation, so both
        // lists are sorted before they are compared.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.missing;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        // A finding of any of the four kinds makes the check violated; the last term adds wrong to
        // the sum before the comparison with 0.
        const bool reported = c.noMetadata + c.invalid + int(c.missing.size()) + c.wrong > 0;
        EXPECT_EQ(check->IsViolated(), reported);
        // PropertyValue holds "true", the same text the fix writes for Marked where that property
        // is absent.
        if (c.wrong) {
            EXPECT_EQ(Texts(document, check->GetWrongValueConfiguration(), "PropertyValue"),
                      std::vector<std::string>{"true"});
            EXPECT_EQ(Texts(document, check->GetWrongValueConfiguration(), "FontName"),
                      std::vector<std::string>{"DejaVuSans"});
        }
        // fontmeta-shared.pdf has two findings but expects a single text here, so a value that
        // repeats has to come back once.
        if (c.noMetadata) {
            // The name without its subset tag.
            EXPECT_EQ(Texts(document, check->GetNoMetadataConfiguration(), "FontName"),
                      std::vector<std::string>{"DejaVuSans"});
        }
    }
}

TEST_F(GOVDocumentIDAndFontMetadataTest, FixWritesTheMissingPropertiesOnce) {
    // The copyright notice the program's name table holds, as fontTools reads it.
    const std::string notice = Shell(std::string(pikepdffixtures::kPython) +
                                     " -c 'import pikepdf,io\n"
                                     "from fontTools.ttLib import TTFont\n"
                                     "p=pikepdf.open(\"" +
                                     Fixture("fontmeta-none.pdf") +
                                     "\")\n"
                                     "d=p.pages[0].Resources.Font.F1.FontDescriptor.FontFile2\n"
                                     "t=TTFont(io.BytesIO(d.read_bytes()))\n"
                                     "print(t[\"name\"].getDebugName(0), end=\"\")'");
    // An empty notice would let an empty Rights property pass as the copied one.
    ASSERT_FALSE(notice.empty());
    // The lines stand in the order FontMetadataOf prints them. Owner and UsageTerms are added as
    // empty properties, hence a blank after the colon and no "-".
    const std::string added =
        "Title: DejaVuSans\nRights: " + notice + "\nOwner: \nUsageTerms: \nMarked: true\n";
    struct Case {
        const char* file;
        int changed;
        std::string metadata;
    };
    // The changes count programs written, not fonts: fontmeta-shared.pdf expects 1, although the
    // check reports two fonts there. An empty metadata text means that the saved metadata is not
    // compared. "F1 /XML False" says that the stream has the subtype XML and no filter, so the
    // packet lies in the file as plain text.
    const Case kCases[] = {
        {"fontmeta-none.pdf", 1, "F1 /XML False\n" + added},
        {"fontmeta-bad.pdf", 1, "F1 /XML False\n" + added},
        {"fontmeta-title.pdf", 1, "F1 /XML False\n" + added},
        // The property exists: nothing is added and nothing reported.
        {"fontmeta-True.pdf", 0, ""},
        {"fontmeta-full.pdf", 0, ""},
        // One program under two fonts: the first visit writes, the second finds it complete.
        {"fontmeta-shared.pdf", 1, "F1 /XML False\n" + added + "F2 /XML False\n" + added},
        {"fontmeta-helvetica.pdf", 0, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string output = Fixture(std::string("fixed-") + c.file);
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
            GOVChangeFontMetadata prototype;
            prototype.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({&prototype}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            RunOverFile(entries, document, pages);
            // The fix is taken as the last entry of the expanded list. The base class is enough,
            // as just its record configuration is read.
            GOVisitorBase* fix = entries.back().get();
            EXPECT_EQ(Instances(document, fix->GetRecordConfiguration()), c.changed);
            if (c.changed) {
                EXPECT_EQ(Texts(document, fix->GetRecordConfiguration(), "FontName"),
                          std::vector<std::string>{"DejaVuSans"});
            }
            // The findings are read above while the pages are still held; then the content of the
            // pages is committed and the references are dropped, both before the save.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + output + "'");
        if (!c.metadata.empty()) {
            // Runs after the braces have closed the document, so the metadata comes from the saved
            // file and not from the state in memory.
            EXPECT_EQ(FontMetadataOf(output), c.metadata);
        }
        EXPECT_TRUE(RendersAlike(Fixture(c.file), output));
    }
}

// A plain TEST without the fixture, so it runs where the outside tools are not installed.
TEST(GOVDocumentIDAndFontMetadataRecordTest, IdentityHeaderOnly) {
    // A row owns its visitor, made with default values. The array's size is written out, so it has
    // to grow along with a new row.
    headeronlyrecord::IdentityCase cases[4];
    cases[0] = {std::make_unique<GOVCheckDocumentID>(), 4316, 0x120000, 0};
    cases[1] = {std::make_unique<GOVChangeDocumentID>(), 4330, 0x120000, 3};
    cases[2] = {std::make_unique<GOVCheckFontMetadata>(), 4752, 0x2000, 0};
    cases[3] = {std::make_unique<GOVChangeFontMetadata>(), 4751, 0x6000, 3};
    // No settings: nothing declared, no tag written.
    headeronlyrecord::ExpectIdentitiesAndHeaderOnlyRecords(cases);
}

} // namespace govdocumentidandfontmetadatatest
