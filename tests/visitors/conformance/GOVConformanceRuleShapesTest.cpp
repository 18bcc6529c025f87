// File shapes ISO 19005 decides, each run through an action list's run list (document, pages,
// the document's leave) over files pikepdf writes (make_rule_shape_fixtures.py): the version a
// standard needs, unknown operators inside and outside BX/EX and what the walk reaches after a
// broken inline image, a missing XObject or a dictionary inside an array operand, inline-image
// data after CR LF, and the device colours and intent profiles of a PDF/A output intent.
// Expected values come from the rules and from pdfinfo, mutool trace, pdftotext and the JPEG
// file the fixture script wrote.
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentParser.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOInlineImage.h"
#include "report/values/GrValueBuffer.h"
#include "tests/TestTools.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/conformance/GOVCheckAppearances.h"
#include "visitors/conformance/GOVCheckICCDiffOutputIntent.h"
#include "visitors/conformance/GOVCheckMetadataType.h"
#include "visitors/conformance/GOVCheckMetadataWellFormed.h"
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"
#include "visitors/conformance/GOVCheckPDFXStreamFilters.h"
#include "visitors/conformance/GOVCheckUnknown.h"
#include "visitors/output/GOVCheckPDFXDeviceColors.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/PDFAExtensionSchemas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govconformancerulesshapestest {

using runlistfixture::Entries;

class GOVConformanceRuleShapesTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVConformanceRuleShapesTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("mutool", "pdfinfo", "pdftotext");
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/conformance/make_rule_shape_fixtures.py"));
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            mStartedCache = true;
        }
        if (GOICC2GCICCSpaceMap::Instance() == nullptr) {
            GOICC2GCICCSpaceMap::Startup();
            mStartedMap = true;
        }
    }
    void TearDown() override {
        RunListTest::TearDown();
        if (mStartedMap)
            GOICC2GCICCSpaceMap::Terminate();
        if (mStartedCache)
            GCICCProfileCache::DestroyInstance();
    }

    // The check (at severity warning) run over the file as an action list runs it; the
    // instances of its own record on each page, the document's record first.
    template <class Check>
    std::vector<int> Findings(Check& check, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        Check* run = runlistfixture::EntryOf<Check>(entries);
        EXPECT_NE(run, nullptr);
        GrRecordConfiguration* configuration = run ? run->GetRecordConfiguration() : nullptr;
        std::vector<int> found = {DocumentInstances(document, configuration)};
        for (int count : PageInstances(document, configuration))
            found.push_back(count);
        return found;
    }

    int DocumentInstances(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return 0;
        return int(
            finding::IDsUnder(slice->GetRecordCollection()->FindRecord(configuration), "Instances")
                .size());
    }

    // What mutool trace paints of the first page: the count of lines holding the tag.
    static int Traced(const std::string& file, const char* tag) {
        std::string output;
        shellcommand::RunCommand("mutool trace '" + Fixture(file) + "' 2>/dev/null", &output);
        int count = 0;
        for (size_t at = output.find(tag); at != std::string::npos; at = output.find(tag, at + 1))
            ++count;
        return count;
    }

    template <class T>
    static int CountOf(GOContent& content) {
        int count = 0;
        for (int32_t i = 0; i < content.GetCount(); ++i)
            count += dynamic_cast<T*>(content.GetAt(i)) != nullptr ? 1 : 0;
        return count;
    }

    bool mStartedCache = false;
    bool mStartedMap = false;
};

// ISO 19005-1 6.1.12 / 19005-2 6.1.3 ask for the PDF version the part is built on: PDF/A-2 on a
// 1.x file, PDF/X-6 on 2.0. The select of the check answers at the document's leave as at its
// visit, so the run list's AND holds the answer when the check reads it.
TEST_F(GOVConformanceRuleShapesTest, VersionCompatibilityReportsThroughTheRunList) {
    struct Case {
        int32_t code;
        const char* file;
        const char* header;
        int findings;
    };
    const Case cases[] = {
        {7, "v20.pdf", "2.0", 1},
        {7, "v17.pdf", "1.7", 0},
        {8, "v17.pdf", "1.7", 1},
        {8, "v20.pdf", "2.0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.file);
        const std::string info = Shell("pdfinfo '" + Fixture(c.file) + "'");
        const size_t line = info.find("PDF version:");
        ASSERT_NE(line, std::string::npos);
        EXPECT_EQ(info.substr(info.find_first_not_of(' ', line + 12), 3), c.header);
        GOVCheckPDFXCompatibilityWithPDFVersion check(c.code);
        check.CreateSharedState();
        const std::vector<int> found = Findings(check, c.file);
        EXPECT_EQ(found, std::vector<int>({c.findings, 0}));
        EXPECT_EQ(check.IsViolated(), c.findings == 1) << "the entry shares the state";
    }
}

// ISO 19005-1 6.2.10 and 19005-2 6.2.2: no operator the PDF reference does not define, even
// inside BX/EX. An unknown operator outside BX/EX no longer ends the page, nor does a broken
// inline image, a missing XObject or a dictionary inside an array operand: the walk reaches
// the unknown operator after each of them.
TEST_F(GOVConformanceRuleShapesTest, UnknownOperatorsInsideAndOutsideCompatibilitySections) {
    struct Case {
        const char* shape;
        int unknown;
    };
    const Case cases[] = {
        {"plain", 0},
        {"unknown", 1},
        {"unknown-bx", 1},
        {"unknown-both", 2},
        {"broken-jpeg-unknown", 1},
        {"broken-lzw-unknown", 1},
        {"missing-xobject-unknown", 1},
        {"dict-in-array", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        GOVCheckUnknown check;
        check.CreateSharedState();
        EXPECT_EQ(Findings(check, std::string("content-") + c.shape + ".pdf"),
                  std::vector<int>({0, c.unknown}));
    }
}

// What a reader paints past each shape: mutool trace's paths where mutool goes on; after a
// broken JPEG, where mutool and poppler let the JPEG decoder read past "EI" and lose the rest of
// the page, the first "EI" followed by white space ends the image (ISO 32000-1 8.9.7) and both
// paths after it are read.
TEST_F(GOVConformanceRuleShapesTest, TheContentReadGoesOnPastEachShape) {
    struct Case {
        const char* shape;
        bool mutoolGoesOn;
        int images;
        std::vector<int32_t> issues;
    };
    const Case cases[] = {
        {"plain", true, 0, {}},
        {"unknown", true, 0, {GOContentParser::kIssueUnknownOperator}},
        {"unknown-both", true, 0, {GOContentParser::kIssueUnknownOperator}},
        {"broken-jpeg", false, 1, {GOContentParser::kIssueUndecodedInlineImage}},
        {"broken-lzw-unknown",
         true,
         1,
         {GOContentParser::kIssueUnknownOperator, GOContentParser::kIssueUndecodedInlineImage}},
        {"missing-xobject-unknown",
         true,
         0,
         {GOContentParser::kIssueUnknownOperator, GOContentParser::kIssueMissingXObject}},
        {"dict-in-array", true, 0, {GOContentParser::kIssueSkippedArrayElement}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string file = std::string("content-") + c.shape + ".pdf";
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        GSharedObject<GOPage> page = document.GetPage(0);
        GOContent* content = page->GetContent();
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->IsComplete());
        EXPECT_EQ(CountOf<GOPath>(*content), 2);
        EXPECT_EQ(CountOf<GOInlineImage>(*content), c.images);
        if (c.mutoolGoesOn) {
            EXPECT_EQ(Traced(file, "<fill_path") + Traced(file, "<stroke_path"), 2);
        }
        for (int32_t issue : c.issues)
            EXPECT_TRUE(content->HasIssue(issue)) << issue;
    }
}

// A dictionary inside a TJ array is skipped with a warning, the strings around it shown, as
// pdftotext shows them ("Element of show/space array must be number or string").
TEST_F(GOVConformanceRuleShapesTest, ADictionaryInATextArrayIsSkipped) {
    const std::string file = "content-dict-in-text-array.pdf";
    EXPECT_NE(Shell("pdftotext '" + Fixture(file) + "' -").find("ab"), std::string::npos);
    GODocument document(pikepdffixtures::PathOf(Fixture(file)));
    GSharedObject<GOPage> page = document.GetPage(0);
    GOContent* content = page->GetContent();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->IsComplete());
    EXPECT_EQ(CountOf<GOText>(*content), 1);
    EXPECT_EQ(CountOf<GOPath>(*content), 2);
    EXPECT_TRUE(content->HasIssue(GOContentParser::kIssueSkippedArrayElement));
}

// After ID, CR LF is one separator (ISO 32000-1 8.9.7): the JPEG's data starts at its SOI marker,
// the bytes the fixture script wrote, and mutool decodes the image.
TEST_F(GOVConformanceRuleShapesTest, InlineJPEGDataStartsAfterCRLF) {
    EXPECT_EQ(Traced("jpeg-crlf.pdf", "<fill_image"), 1);
    GODocument document(pikepdffixtures::PathOf(Fixture("jpeg-crlf.pdf")));
    GSharedObject<GOPage> page = document.GetPage(0);
    GOContent* content = page->GetContent();
    ASSERT_NE(content, nullptr);
    GOInlineImage* image = nullptr;
    for (int32_t i = 0; i < content->GetCount() && image == nullptr; ++i)
        image = dynamic_cast<GOInlineImage*>(content->GetAt(i));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GBuffer::ToStdString(image->GetData()),
              outputtestsupport::Slurp(Fixture("jpeg-crlf.jpg")));
    EXPECT_FALSE(content->HasIssue(GOContentParser::kIssueUndecodedInlineImage));
    EXPECT_EQ(CountOf<GOPath>(*content), 2);
}

// ISO 19005-1 6.2.3.3 / 19005-2 6.2.4.3: with a GTS_PDFA1 intent of a CMYK profile DeviceCMYK is
// valid and DeviceRGB is not. An ICC space over the intent's very profile stream and one over a
// copy of its bytes both hold the intent's profile; another CMYK profile does not.
TEST_F(GOVConformanceRuleShapesTest, PDFAOutputIntentDecidesDeviceColoursAndEqualProfiles) {
    struct Case {
        int32_t version;
        const char* file;
        int findings;
    };
    const Case cases[] = {
        {GOPDFXSupport::kPDFA1, "pdfa-cmyk.pdf", 0},
        {GOPDFXSupport::kPDFA2, "pdfa-cmyk.pdf", 0},
        {GOPDFXSupport::kPDFA1, "pdfa-rgb.pdf", 1},
        // A PDF/X check finds no GTS_PDFX intent: the CMYK square is uncharacterised.
        {GOPDFXSupport::kPDFX4, "pdfa-cmyk.pdf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.file);
        GOVCheckPDFXDeviceColors check(c.version);
        check.CreateSharedState();
        EXPECT_EQ(Findings(check, c.file), std::vector<int>({0, c.findings}));
    }
    GOVCheckICCDiffOutputIntent equal(true, true, false);
    equal.CreateSharedState();
    EXPECT_EQ(Findings(equal, "pdfa-icc.pdf"), std::vector<int>({0, 2}));
}

// ISO 19005-1 6.1.10 / 19005-2 6.1.7.2: no LZW, in a stream or in an inline image, whether the
// image names it /LZW or /LZWDecode; mutool decodes each of the images. An LZW image whose data
// does not decode still names the filter.
TEST_F(GOVConformanceRuleShapesTest, LZWInInlineImagesFailsThePDFAFilterRule) {
    struct Case {
        const char* file;
        int findings;
    };
    const Case cases[] = {
        {"inline-lzw-short.pdf", 1},           {"inline-lzw-long.pdf", 1}, {"inline-flate.pdf", 0},
        {"content-broken-lzw-unknown.pdf", 1}, {"content-plain.pdf", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (std::string(c.file).rfind("inline-", 0) == 0) {
            EXPECT_EQ(Traced(c.file, "<fill_image"), 1);
        }
        for (int32_t version : {GOPDFXSupport::kPDFA1, GOPDFXSupport::kPDFA2}) {
            SCOPED_TRACE(version);
            GOVCheckPDFXStreamFilters check(version);
            check.CreateSharedState();
            EXPECT_EQ(Findings(check, c.file), std::vector<int>({c.findings, 0}));
            EXPECT_EQ(check.IsViolated(), c.findings > 0);
        }
    }
}

// ISO 19005-1 6.5.3 (and 19005-2 6.3.3): a button field's /N is a subdictionary of its states,
// a stream is wrong; a field without appearance is reported. qpdf's JSON shows the shapes.
TEST_F(GOVConformanceRuleShapesTest, WidgetAppearancesThroughTheRunList) {
    const std::string json =
        Shell("qpdf --json --json-key=acroform '" + Fixture("widgets.pdf") + "'");
    EXPECT_NE(json.find("\"fieldtype\": \"/Btn\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"fieldtype\": \"/Tx\""), std::string::npos) << json;
    for (int32_t version : {GOPDFXSupport::kPDFA1, GOPDFXSupport::kPDFA2}) {
        SCOPED_TRACE(version);
        GODocument document(pikepdffixtures::PathOf(Fixture("widgets.pdf")));
        GOVCheckAppearances check(version);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVCheckAppearances>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(PageInstances(document, run->GetConfiguration(GOVCheckAppearances::kButton)),
                  std::vector<int>({1}));
        EXPECT_EQ(
            PageInstances(document, run->GetConfiguration(GOVCheckAppearances::kNoAppearance)),
            std::vector<int>({1}));
        EXPECT_EQ(PageInstances(document,
                                run->GetConfiguration(GOVCheckAppearances::kNotAccordingToVersion)),
                  std::vector<int>({0}));
        EXPECT_TRUE(check.IsViolated());
    }
}

// ISO 19005-1 6.7.9 / 19005-2 6.6.2.1 (XMP 2004 and 2005 value types): dc:title is a Lang Alt,
// dc:creator a Seq, dc:subject a Bag, and none of the three is another; a date is the XMP date
// form, whatever exiftool's validation reads past; an integer is a Real (stDim:w). Packets in
// UTF-32 of either byte order are well formed XMP (exiftool reads their title).
TEST_F(GOVConformanceRuleShapesTest, XMPContainersDatesRealsAndEncodings) {
    QZV_NEED_TOOLS("exiftool");
    struct Case {
        const char* shape;
        std::vector<std::string> wrong;
    };
    const Case cases[] = {
        {"sound", {}},
        {"title-seq", {"dc:title"}},
        {"creator-alt", {"dc:creator"}},
        {"subject-seq", {"dc:subject"}},
        {"date-label", {"xmp:CreateDate"}},
        {"real-integer", {}},
        {"utf32le", {}},
        {"utf32be", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string file = std::string("xmp-") + c.shape + ".pdf";
        EXPECT_EQ(Shell("exiftool -s3 -XMP-dc:Title '" + Fixture(file) + "'"), "T\n");
        const bool badDate =
            Shell("exiftool -validate -warning -a '" + Fixture(file) + "'")
                .find("Invalid date/time format for XMP:CreateDate") != std::string::npos;
        EXPECT_EQ(badDate, std::string(c.shape) == "date-label");
        for (int32_t edition : {2004, 2005}) {
            SCOPED_TRACE(edition);
            GODocument document(pikepdffixtures::PathOf(Fixture(file)));
            GOVCheckMetadataType check(edition);
            check.SetSeverity(GrDefaultLogging::kWarning);
            check.CreateSharedState();
            Entries entries;
            runlistfixture::Expand({&check}, entries);
            Run(entries, document);
            auto* run = runlistfixture::EntryOf<GOVCheckMetadataType>(entries);
            ASSERT_NE(run, nullptr);
            std::vector<std::string> wrong;
            for (const GrValueRef& value :
                 Values(document, run->GetWrongTypeConfiguration(), "MetadataProperty"))
                if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                    wrong.push_back(GBuffer::ToStdString(bytes->GetBytes()));
            EXPECT_EQ(wrong, c.wrong);
            EXPECT_EQ(check.IsViolated(), !c.wrong.empty());
        }
        GOVCheckMetadataWellFormed wellFormed;
        wellFormed.CreateSharedState();
        EXPECT_EQ(Findings(wellFormed, file), std::vector<int>({0, 0}));
    }
}

// ISO 19005-1 6.7.8 / 19005-2 6.6.2.3: a custom property needs an extension schema; the one the
// document's metadata describes serves the page's metadata too, and pdfaSchema:property is an
// optional field of a schema.
TEST_F(GOVConformanceRuleShapesTest, ExtensionSchemasOfTheDocumentServeEveryPacket) {
    struct Case {
        const char* shape;
        int findings;
    };
    // The predefined schemas, as the kit's start-up builds them.
    PDFAExtensionSchemas::StartExtensionSchemas();
    const Case cases[] = {
        {"sound", 0},
        {"custom-catalog", 0},
        {"custom-undeclared", 1},
        {"schema-without-properties", 0},
    };
    for (const Case& c : cases) {
        for (int32_t part : {GOPDFXSupport::kPDFA1, GOPDFXSupport::kPDFA2}) {
            SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(part));
            GOVCheckPDFAXMPSchemas check(part);
            EXPECT_EQ(Findings(check, std::string("xmp-") + c.shape + ".pdf"),
                      std::vector<int>({c.findings, 0}));
        }
    }
    PDFAExtensionSchemas::StopExtensionSchemas();
}

} // namespace govconformancerulesshapestest
