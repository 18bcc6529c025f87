// The output-intent stack, the separated-page and colour-space selections, the selections by
// the output intent's colour space and by the intent's very profile, and the device-colour check,
// over files written by pikepdf; profile facts from exiftool and md5sum.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/visitors/output/ColorIntentFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/output/GOOutputIntentStack.h"
#include "visitors/output/GOVCheckPDFXDeviceColors.h"
#include "visitors/output/GOVSelectByOutputIntentCS.h"
#include "visitors/output/GOVSelectICCDiffOutputIntent.h"
#include "visitors/output/GOVSelectSeparatedPage.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govoutputintentcolortest {

using colorintentfixture::Entries;

std::string Hex(const GBuffer& bytes) {
    std::string out;
    char digits[3];
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", unsigned(uint8_t(bytes.Data()[i])));
        out += digits;
    }
    return out;
}

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class GOVOutputIntentColorTest : public colorintentfixture::ColorIntentTest {
protected:
    // The hex MD5 of a file as md5sum gives it.
    static std::string Md5Of(const std::string& path) {
        return Shell("md5sum '" + path + "'").substr(0, 32);
    }
    // The profile of the first output intent of the file, extracted by pikepdf.
    static std::string ExtractIntentProfile(const std::string& file, const std::string& out) {
        Shell(std::string(pikepdffixtures::kPython) +
              " -c \"import pikepdf,sys; p=pikepdf.open(sys.argv[1]); "
              "open(sys.argv[2],'wb').write(p.Root.OutputIntents[0].DestOutputProfile"
              ".read_bytes())\" '" +
              file + "' '" + out + "'");
        return out;
    }

    static int32_t TypeOf(GOColorSpaceResource* space) { return space ? space->GetType() : 0; }

    std::vector<int> CheckPages(const GOVisitorBase& check, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Walk(entries, document, pages);
        return PageInstances(document, entries.back()->GetRecordConfiguration());
    }
};

// The document's CMYK intent puts its profile in place of DeviceCMYK; the identity is the
// profile's own: its ID and the MD5 of its bytes as md5sum reads the extracted profile.
TEST_F(GOVOutputIntentColorTest, TheDocumentIntentReplacesTheDeviceSpaceOfItsKind) {
    GODocument document(pikepdffixtures::PathOf(Fixture("intent-cmyk.pdf")));
    GOOutputIntentStack stack(GOOutputIntentStack::kDocumentOnly);
    ASSERT_EQ(stack.GetDepth(), 1);
    stack.EnterDocument(&document);
    EXPECT_EQ(TypeOf(stack.GetDefaultSpace(4)), GOColorSpaceResource::kICCBased);
    EXPECT_EQ(TypeOf(stack.GetDefaultSpace(3)), GOColorSpaceResource::kDeviceRGB);
    EXPECT_EQ(TypeOf(stack.GetDefaultSpace(1)), GOColorSpaceResource::kDeviceGray);
    GBuffer id;
    GBuffer checksum;
    ASSERT_TRUE(stack.GetProfileIdentity(4, id, checksum));
    EXPECT_EQ(id.Length(), 16);
    const std::string profile =
        ExtractIntentProfile(Fixture("intent-cmyk.pdf"), Fixture("extracted-cmyk.icc"));
    EXPECT_EQ(Hex(checksum), Md5Of(profile));
    EXPECT_EQ(Shell("exiftool -s3 -ColorSpaceData '" + profile + "'"), "CMYK\n");
    // Gray and RGB are not characterised by a CMYK profile; other counts answer nothing.
    EXPECT_FALSE(stack.GetProfileIdentity(3, id, checksum));
    EXPECT_FALSE(stack.GetProfileIdentity(1, id, checksum));
    EXPECT_FALSE(stack.GetProfileIdentity(2, id, checksum));
    stack.LeaveDocument();
    EXPECT_EQ(stack.GetDepth(), 1);
    EXPECT_EQ(TypeOf(stack.GetDefaultSpace(4)), GOColorSpaceResource::kDeviceCMYK);
}

TEST_F(GOVOutputIntentColorTest, WithoutAnIntentTheDeviceSpacesStay) {
    for (const char* file : {"intent-none.pdf", "intent-pdfa-rgb.pdf"}) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        GOOutputIntentStack stack(GOOutputIntentStack::kEffective);
        stack.EnterDocument(&document);
        GBuffer id;
        GBuffer checksum;
        for (int32_t components : {1, 3, 4}) {
            EXPECT_TRUE(GOOutputIntentLevel::IsDeviceSpace(*stack.GetDefaultSpace(components)));
            EXPECT_FALSE(stack.GetProfileIdentity(components, id, checksum));
        }
        stack.LeaveDocument();
    }
}

// Mode 1 ignores a page's own intent; mode 2 applies it to that page (in place of the
// document's, whose CMYK profile no longer counts there) and pops it after.
TEST_F(GOVOutputIntentColorTest, PageIntentsCountInTheEffectiveModeOnly) {
    struct Case {
        int32_t mode;
        int32_t rgbOnPage1;
        int32_t cmykOnPage1;
    };
    const Case cases[] = {{GOOutputIntentStack::kDocumentOnly, GOColorSpaceResource::kDeviceRGB,
                           GOColorSpaceResource::kICCBased},
                          {GOOutputIntentStack::kEffective, GOColorSpaceResource::kICCBased,
                           GOColorSpaceResource::kDeviceCMYK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GODocument document(pikepdffixtures::PathOf(Fixture("page-intents.pdf")));
        GOOutputIntentStack stack(c.mode);
        stack.EnterDocument(&document);
        for (int32_t n = 0; n < 3; ++n) {
            SCOPED_TRACE(n);
            GSharedObject<GOPage> page = document.GetPage(n);
            stack.EnterPage(page.Get());
            EXPECT_EQ(TypeOf(stack.GetDefaultSpace(3)),
                      n == 1 ? c.rgbOnPage1 : GOColorSpaceResource::kDeviceRGB);
            EXPECT_EQ(TypeOf(stack.GetDefaultSpace(4)),
                      n == 1 ? c.cmykOnPage1 : GOColorSpaceResource::kICCBased);
            stack.LeavePage();
        }
        EXPECT_EQ(stack.GetDepth(), 2);
        stack.LeaveDocument();
        EXPECT_EQ(stack.GetDepth(), 1);
    }
}

// A page group in DeviceRGB leaves the RGB default alone; one in ICC RGB replaces it while the
// content is entered, in modes 0 and 2, never in mode 1.
TEST_F(GOVOutputIntentColorTest, TransparencyGroupsInICCSpacesBecomeDefaults) {
    struct Case {
        int32_t mode;
        int32_t page;
        int32_t rgb;
    };
    const Case cases[] = {
        {GOOutputIntentStack::kDocumentAndGroups, 0, GOColorSpaceResource::kDeviceRGB},
        {GOOutputIntentStack::kDocumentAndGroups, 1, GOColorSpaceResource::kICCBased},
        {GOOutputIntentStack::kEffective, 1, GOColorSpaceResource::kICCBased},
        {GOOutputIntentStack::kDocumentOnly, 1, GOColorSpaceResource::kDeviceRGB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " page " + std::to_string(c.page));
        GODocument document(pikepdffixtures::PathOf(Fixture("groups.pdf")));
        GSharedObject<GOPage> page = document.GetPage(c.page);
        GOPageContent content(page.Get());
        GOOutputIntentStack stack(c.mode);
        stack.EnterDocument(&document);
        stack.EnterPage(page.Get());
        stack.EnterPageContent(&content);
        EXPECT_EQ(TypeOf(stack.GetDefaultSpace(3)), c.rgb);
        stack.LeaveContent();
        EXPECT_EQ(TypeOf(stack.GetDefaultSpace(3)), GOColorSpaceResource::kDeviceRGB);
        stack.LeavePage();
        stack.LeaveDocument();
        EXPECT_EQ(stack.GetDepth(), 1);
    }
}

// Pages with SeparationInfo are selected with everything on them; the pages between are not.
TEST_F(GOVOutputIntentColorTest, SeparatedPagesAreSelectedWithTheirContents) {
    GODocument document(pikepdffixtures::PathOf(Fixture("separated.pdf")));
    GOVSelectSeparatedPage select;
    Entries entries;
    runlistfixture::Expand({&select}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Walk(entries, document, pages);
    ASSERT_EQ(pages.size(), 4u);
    for (int32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const bool separated = n == 0 || n == 2;
        EXPECT_EQ(pages[size_t(n)]->IsSelected(), separated);
        EXPECT_EQ(Selected(*pages[size_t(n)]), std::vector<bool>(2, separated));
    }
    std::unique_ptr<GOVisitorBase> clone(select.Clone());
    EXPECT_NE(dynamic_cast<GOVSelectSeparatedPage*>(clone.get()), nullptr);
}

TEST_F(GOVOutputIntentColorTest, TheIntentsColourSpaceSelectsDocumentsAndPages) {
    struct Case {
        const char* file;
        int32_t wanted;
        std::pair<bool, bool> type;
        bool document;
        std::vector<bool> pages;
    };
    const Case cases[] = {
        {"intent-cmyk.pdf", 4, {true, false}, true, {true}},
        {"intent-cmyk.pdf", 5, {true, false}, false, {false}},
        {"intent-rgb.pdf", 5, {true, false}, true, {true}},
        // PDF/X selection does not see a GTS_PDFA1 intent; PDF/A selection sees only it.
        {"intent-pdfa-rgb.pdf", 5, {true, false}, false, {false}},
        {"intent-pdfa-rgb.pdf", 5, {false, false}, true, {true}},
        {"intent-cmyk.pdf", 4, {false, false}, false, {false}},
        {"intent-none.pdf", 4, {true, false}, false, {false}},
        // Per page: a page without an intent of its own is judged by the document's.
        {"page-intents.pdf", 5, {true, true}, false, {false, true, false}},
        {"page-intents.pdf", 4, {true, true}, false, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.wanted) + " " +
                     std::to_string(c.type.first) + std::to_string(c.type.second));
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVSelectByOutputIntentCS select;
        select.SetSetting(GBuffer("OutputIntentCS"),
                          GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.wanted)));
        select.SetSetting(
            GBuffer("OutputIntentType"),
            GSharedObject<GValueImp>(new GConcreteValueImp<std::pair<bool, bool>>(c.type)));
        select.LoadSettings();
        EXPECT_EQ(select.SelectDocument(&document), c.document);
        for (size_t n = 0; n < c.pages.size(); ++n) {
            SCOPED_TRACE(n);
            GSharedObject<GOPage> page = document.GetPage(int32_t(n));
            EXPECT_EQ(select.SelectPage(page.Get()), c.pages[n]);
            EXPECT_EQ(select.SelectObject(nullptr), c.pages[n]);
            EXPECT_EQ(select.SelectOnLeavePage(page.Get()), c.pages[n]);
        }
        EXPECT_EQ(select.SelectOnLeaveDocument(&document), c.document);
    }
}

TEST_F(GOVOutputIntentColorTest, ATargetVersionChoosesTheIntentType) {
    struct Case {
        int32_t version;
        std::pair<bool, bool> type;
    };
    const Case cases[] = {{GOPDFXSupport::kPDFX4, {true, false}},
                          {GOPDFXSupport::kPDFA2, {false, false}},
                          {GOPDFXSupport::kPDFX6, {true, true}},
                          {GOPDFXSupport::kPDFX6p, {true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVSelectByOutputIntentCS select(3, c.version);
        EXPECT_EQ(select.GetIntentType(), c.type);
        GString description;
        select.GetDescription(description);
        EXPECT_EQ(Text(description), "Select if color space in Output Intent is gray");
    }
}

class GOVOutputIntentRecordsTest : public outputtestsupport::InMemoryRecordsTest {};

TEST_F(GOVOutputIntentRecordsTest, OutputIntentColourSpaceRecordsKeepTheirVersions) {
    struct Case {
        std::pair<bool, bool> type;
        int32_t version;
    };
    const Case cases[] = {{{true, false}, 1}, {{false, false}, 2}, {{true, true}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVSelectByOutputIntentCS written(5, GOPDFXSupport::kPDFX4);
        written.SetSetting(
            GBuffer("OutputIntentType"),
            GSharedObject<GValueImp>(new GConcreteValueImp<std::pair<bool, bool>>(c.type)));
        written.LoadSettings();
        const GOTaggedRecord record = NewRecord();
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        EXPECT_EQ(record.Has(GOVSelectByOutputIntentCS::kPDFXIntentTag), c.version == 2);
        GOVSelectByOutputIntentCS read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetWantedColorCode(), 5);
        EXPECT_EQ(read.GetIntentType(), c.type);
    }
    // A record without a colour code reads 0; a value of another kind loads as 0.
    const GOTaggedRecord empty = NewRecord();
    GOVSelectByOutputIntentCS read;
    read.ReadSettings(empty);
    EXPECT_EQ(read.GetWantedColorCode(), 0);
    read.SetSetting(GBuffer("OutputIntentCS"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    read.LoadSettings();
    EXPECT_EQ(read.GetWantedColorCode(), 0);
}

TEST_F(GOVOutputIntentRecordsTest, IntentProfileSelectionRecordsKeepTheEffectiveMode) {
    struct Case {
        bool fill;
        bool stroke;
        bool effective;
        int32_t version;
    };
    const Case cases[] = {{true, true, false, 1}, {false, true, false, 1}, {true, false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const GOVSelectICCDiffOutputIntent written(c.fill, c.stroke, c.effective);
        const GOTaggedRecord record = NewRecord();
        written.WriteSettings(record);
        EXPECT_EQ(Versions(record), std::vector<int32_t>{c.version});
        EXPECT_EQ(record.Has(GOVSelectICCDiffOutputIntent::kEffectiveTag), c.effective);
        GOVSelectICCDiffOutputIntent read(true, true, false);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetSelectFill(), c.fill);
        EXPECT_EQ(read.GetSelectStroke(), c.stroke);
        EXPECT_EQ(read.UsesEffectiveOutputIntent(), c.effective);
    }
}

TEST_F(GOVOutputIntentRecordsTest, DeviceColourRecordsHoldTheMode) {
    struct Case {
        int32_t version;
        int32_t mode;
        int32_t published;
    };
    const Case cases[] = {{GOPDFXSupport::kPDFX4, 1, GOPDFXSupport::kPDFX4},
                          {GOPDFXSupport::kPDFX4p, 1, GOPDFXSupport::kPDFX4},
                          {GOPDFXSupport::kPDFX6p, 2, GOPDFXSupport::kPDFX6},
                          {GOPDFXSupport::kPDFX32003, 0, GOPDFXSupport::kPDFX6},
                          // A PDF/A check keeps its version: it judges by the PDF/A intent.
                          {GOPDFXSupport::kPDFA1, 0, GOPDFXSupport::kPDFA1},
                          {GOPDFXSupport::kPDFA2, 0, GOPDFXSupport::kPDFA2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const GOVCheckPDFXDeviceColors written(c.version);
        EXPECT_EQ(written.GetMode(), c.mode);
        const GOTaggedRecord record = NewRecord();
        written.WriteSettings(record);
        int32_t stored = -1;
        ASSERT_TRUE(record.ReadLong(GOVCheckPDFXDeviceColors::kModeTag, stored));
        EXPECT_EQ(stored, c.mode);
        GOVCheckPDFXDeviceColors read(GOPDFXSupport::kPDFX4);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetMode(), c.mode);
        const auto* published =
            GetValueAs<GOPDFXSupport::PDFXVersion>(read.GetSetting(GBuffer("PDFXVersion")).Get());
        ASSERT_NE(published, nullptr);
        EXPECT_EQ(int32_t(*published), c.published);
        EXPECT_EQ(read.GetPDFAVersion(), GOPDFXSupport::IsPDFAVersion(c.version) ? c.version : 0);
    }
    // A setting of another kind counts as code 0.
    GOVCheckPDFXDeviceColors check(GOPDFXSupport::kPDFX6);
    check.SetSetting(GBuffer("PDFXVersion"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    check.LoadSettings();
    EXPECT_EQ(check.GetMode(), 0);
}

// The squares of the first page are ICC CMYK with the intent's profile (filled), Indexed over
// it, DeviceCMYK, ICC CMYK with another profile, and the intent's profile stroked only.
TEST_F(GOVOutputIntentColorTest, ObjectsInTheIntentsVeryProfileAreSelected) {
    struct Case {
        bool fill;
        bool stroke;
        bool effective;
        std::vector<bool> page0;
        std::vector<bool> page1;
    };
    const Case cases[] = {
        {true, true, false, {true, true, false, false, true}, {true, false}},
        {true, false, false, {true, true, false, false, false}, {true, false}},
        {false, true, false, {false, false, false, false, true}, {false, false}},
        // Page 1 has an intent of its own in the other profile.
        {true, true, true, {true, true, false, false, true}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + std::to_string(c.stroke) +
                     std::to_string(c.effective));
        GODocument document(pikepdffixtures::PathOf(Fixture("icc-objects.pdf")));
        GOVSelectICCDiffOutputIntent select(c.fill, c.stroke, c.effective);
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Walk(entries, document, pages);
        EXPECT_EQ(Selected(*pages[0]), c.page0);
        EXPECT_EQ(Selected(*pages[1]), c.page1);
    }
}

// ISO 19005 (6.2.3 of PDF/A-1, 6.2.4 of PDF/A-2): the GTS_PDFA1 intent is the PDF/A file's
// output intent. Its profile is the intent's profile whether a space refers to the intent's very
// stream or to a copy of its bytes; another CMYK profile and DeviceCMYK are not.
TEST_F(GOVOutputIntentColorTest, PDFAIntentsProfileSelectsBySameStreamAndByCopy) {
    GODocument document(pikepdffixtures::PathOf(Fixture("icc-objects-pdfa.pdf")));
    GOVSelectICCDiffOutputIntent select(true, true, false);
    Entries entries;
    runlistfixture::Expand({&select}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    Walk(entries, document, pages);
    EXPECT_EQ(Selected(*pages[0]), std::vector<bool>({true, true, false, false}));
}

// ISO 19005-1 6.2.3.3 and 19005-2 6.2.4.3: device colours are valid where the PDF/A output
// intent's profile is of their colour kind. A PDF/A check reads the GTS_PDFA1 intent and no
// GTS_PDFX one; a PDF/X check the other way round.
TEST_F(GOVOutputIntentColorTest, PDFADeviceColoursJudgeByThePDFAIntent) {
    struct Case {
        int32_t version;
        const char* file;
        std::vector<int> pages;
    };
    const std::vector<int> cmyk = {0, 1, 0, 0, 0, 1, 1, 0};
    const std::vector<int> none = {1, 1, 1, 1, 0, 1, 1, 0};
    const Case cases[] = {
        {GOPDFXSupport::kPDFA1, "device-pdfa-cmyk.pdf", cmyk},
        {GOPDFXSupport::kPDFA2, "device-pdfa-cmyk.pdf", cmyk},
        {GOPDFXSupport::kPDFA1, "device-cmyk.pdf", none},
        {GOPDFXSupport::kPDFX4, "device-pdfa-cmyk.pdf", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.file);
        GOVCheckPDFXDeviceColors check(c.version);
        check.SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(CheckPages(check, c.file), c.pages);
    }
}

// Per page of device-<kind>.pdf (the fixture script's DEVICE_CASES): a CMYK fill, an RGB image,
// a gray fill, a Separation Cyan over RGB, a spot over RGB, Indexed over RGB, RGB fill and
// stroke, a Lab fill.
TEST_F(GOVOutputIntentColorTest, DeviceColoursWithoutCharacterisationAreReported) {
    struct Case {
        const char* file;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"device-cmyk.pdf", {0, 1, 0, 0, 0, 1, 1, 0}},
        // An RGB intent characterises neither CMYK nor gray nor process colorants.
        {"device-rgb.pdf", {1, 0, 1, 1, 0, 0, 0, 0}},
        {"device-none.pdf", {1, 1, 1, 1, 0, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GOVCheckPDFXDeviceColors check(GOPDFXSupport::kPDFX4);
        check.SetSeverity(GrDefaultLogging::kWarning);
        EXPECT_EQ(CheckPages(check, c.file), c.pages);
    }
}

// Groups count for PDF/X-6: a DeviceRGB page group is itself a device colour; an ICC RGB page
// or form group characterises the RGB inside it.
TEST_F(GOVOutputIntentColorTest, BlendingSpacesCharacteriseDeviceColoursForTheEffectiveMode) {
    struct Case {
        int32_t version;
        std::vector<int> pages;
    };
    const Case cases[] = {{GOPDFXSupport::kPDFX4, {2, 1, 1}}, {GOPDFXSupport::kPDFX6, {2, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVCheckPDFXDeviceColors check(c.version);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.CreateSharedState();
        EXPECT_EQ(CheckPages(check, "groups.pdf"), c.pages);
    }
}

TEST_F(GOVOutputIntentColorTest, DeviceColourMessagesFollowTheMode) {
    struct Case {
        int32_t version;
        const char* description;
        int32_t message;
    };
    const Case cases[] = {
        {GOPDFXSupport::kPDFX4, "Check usage of device color spaces for PDF/X-4", 4313700},
        {GOPDFXSupport::kPDFX6, "Check usage of device color spaces for PDF/X-6", 4313701},
        {GOPDFXSupport::kPDFX1a2001, "Check usage of device color spaces for PDF/X-6", 4313701}};
    // The kit's start registers the version names.
    ASSERT_TRUE(GOVLibraryStartup());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVCheckPDFXDeviceColors check(c.version);
        check.SetSeverity(GrDefaultLogging::kWarning);
        GString description;
        check.GetDescription(description);
        EXPECT_EQ(Text(description), c.description);
        check.PrepareRecordConfiguration();
        ASSERT_NE(check.GetRecordConfiguration(), nullptr);
        EXPECT_EQ(check.GetRecordConfiguration()->GetContext()->GetMessageID(), c.message);
    }
    GOVLibraryShutdown();
}

} // namespace govoutputintentcolortest
