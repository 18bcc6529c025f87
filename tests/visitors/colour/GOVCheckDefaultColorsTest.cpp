// The default-colour-space check and select through an action list's run list over pikepdf
// files: the elements painted in a page's default spaces, and in PDF/X mode the pages whose
// device colours clash with the output intent; the stored record of the select.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVSelectDefaultColors.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govcheckdefaultcolorstest {

// A value as message ids: one id, or a table "[id id]".
std::string CheckDefaultColorsIds(const GrValue* value) {
    if (const auto* id = dynamic_cast<const GrValueStringID*>(value))
        return std::to_string(id->GetID());
    const auto* table = dynamic_cast<const GrValueTable*>(value);
    if (table == nullptr)
        return "?";
    std::string text = "[";
    for (int32_t i = 0; i < table->GetCount(); ++i)
        text += (i ? " " : "") + CheckDefaultColorsIds(table->GetAt(i));
    return text + "]";
}

class CheckDefaultColorsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_default_check_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }

    // The check's instances per page after a run over the file.
    std::vector<int> PageCounts(GOVCheckDefaultColors& check, const std::string& file) {
        GODocument document(pikepdffixtures::PathOf(Folder()->Path(file)));
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        auto* entry = runlistfixture::EntryOf<GOVCheckDefaultColors>(entries);
        return PageInstances(document, entry->GetRecordConfiguration());
    }

    // Per page the DeviceColor values as message ids; empty without a record. The record's
    // OutputIntentColor constant as message ids into intent when given, empty without one.
    std::vector<std::string> PageColours(GOVCheckDefaultColors& check, const std::string& file,
                                         std::string* intent = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Folder()->Path(file)));
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        GrRecordConfiguration* configuration =
            runlistfixture::EntryOf<GOVCheckDefaultColors>(entries)->GetRecordConfiguration();
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        std::vector<std::string> pages;
        for (int32_t page = 0; page < document.GetPageCount(); ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice =
                slice ? slice->GetPageSlice(document.GetPage(page).Get())
                      : GSharedObject<GrRDBSlicePage>();
            const GrRecord* record =
                pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
            std::string text;
            for (const GrValueRef& value : finding::ValuesUnder(record, "DeviceColor"))
                text += (text.empty() ? "" : " ") + CheckDefaultColorsIds(value.Get());
            pages.push_back(text);
        }
        if (intent != nullptr) {
            const GrRecordConstants* constants = configuration->GetConstants();
            const GrValue* value =
                constants ? constants->GetValue(GName("OutputIntentColor")) : nullptr;
            *intent = value ? CheckDefaultColorsIds(value) : std::string();
        }
        return pages;
    }
};

// PDF/X mode: a page is found when its device colours clash with the output intent's colour.
TEST_F(CheckDefaultColorsTest, PDFXModeFindsDeviceColoursTheIntentForbids) {
    struct Case {
        const char* name;
        const char* file;
        int32_t code;
        std::vector<int> pages;
    };
    const Case cases[] = {
        // RGB, gray, a Separation over RGB, CMYK under a CMYK intent.
        {"CMYK intent, code 0", "intent-cmyk.pdf", 0, {1, 0, 1, 0}},
        {"CMYK intent, code 4", "intent-cmyk.pdf", 4, {1, 0, 1, 0}},
        // Codes 6 and 7 judge by a GTS_PDFA1 intent, which this file lacks: everything clashes.
        {"CMYK PDF/X intent, code 6", "intent-cmyk.pdf", 6, {1, 1, 1, 1}},
        // Gray, CMYK under an RGB intent: gray clashes only outside codes 6 and 7.
        {"RGB intent, code 0", "intent-rgb.pdf", 0, {1, 1}},
        {"RGB intent, code 6", "intent-pdfa-rgb.pdf", 6, {0, 1}},
        // No intent: nothing for other codes, every device colour for codes 6 and 7.
        {"no intent, code 0", "no-intent.pdf", 0, {0, 0}},
        {"no intent, code 7", "no-intent.pdf", 7, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckDefaultColors check(c.code);
        EXPECT_EQ(PageCounts(check, c.file), c.pages);
    }
}

// The clashing colours as message ids: 4304006 Gray, 4304007 RGB, 4304008 CMYK; a table for
// two or more, in the order CMYK, RGB, Gray, and always for codes 6 and 7 without a usable
// intent.
TEST_F(CheckDefaultColorsTest, PDFXModeReportsTheClashingColoursAndTheIntentColour) {
    struct Case {
        const char* file;
        int32_t code;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"intent-cmyk.pdf", 0, {"4304007", "", "4304007", ""}},
        {"intent-rgb.pdf", 0, {"4304006", "4304008"}},
        {"intent-cmyk.pdf", 6, {"[4304007]", "[4304006]", "[4304007]", "[4304008]"}},
        {"no-intent.pdf", 7, {"[4304008]", "[4304007 4304006]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.code));
        GOVCheckDefaultColors check(c.code);
        EXPECT_EQ(PageColours(check, c.file), c.pages);
    }
}

// The output intent's colour, a constant of the check's record, as a message id by its kind:
// 4304006 Gray, 4304007 RGB, 4304008 CMYK, 4304010 "not defined" for a missing intent and for
// one whose profile is unrecognised; none when nothing clashed.
TEST_F(CheckDefaultColorsTest, PDFXModeReportsTheOutputIntentColourByItsKind) {
    struct Case {
        const char* file;
        int32_t code;
        const char* intent;
        std::vector<std::string> device;
    };
    const Case cases[] = {
        {"intent-gray.pdf", 0, "4304006", {"4304007", ""}},
        {"intent-rgb.pdf", 0, "4304007", {"4304006", "4304008"}},
        {"intent-cmyk.pdf", 0, "4304008", {"4304007", "", "4304007", ""}},
        {"no-intent.pdf", 7, "4304010", {"[4304008]", "[4304007 4304006]"}},
        {"intent-unknown.pdf", 6, "4304010", {"[4304008]"}},
        {"no-intent.pdf", 0, "", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.code));
        GOVCheckDefaultColors check(c.code);
        std::string intent;
        EXPECT_EQ(PageColours(check, c.file, &intent), c.device);
        EXPECT_EQ(intent, c.intent);
    }
}

// Default-space mode: elements whose colour comes from DefaultRGB, also through a Separation's
// alternate; never the inside of an uncoloured pattern; device colours without a default are
// not reported.
TEST_F(CheckDefaultColorsTest, DefaultSpaceModeFindsElementsPaintedInDefaultSpaces) {
    GOVCheckDefaultColors check;
    EXPECT_EQ(PageCounts(check, "defaults.pdf"), (std::vector<int>{1, 0, 0, 1}));
    // The same file has no PDF/X intent: in PDF/X mode with code 0 nothing is found.
    GOVCheckDefaultColors pdfx(0);
    EXPECT_EQ(PageCounts(pdfx, "defaults.pdf"), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CheckDefaultColorsTest, TheTableOfClashes) {
    using S = GOVSelectDefaultColors;
    struct Case {
        int32_t code;
        int32_t intent;
        int32_t clashes;  // with gray, RGB and CMYK all used
    };
    const Case cases[] = {
        {0, 3, S::kClashCMYK | S::kClashRGB},  {6, 3, S::kClashCMYK | S::kClashRGB},
        {0, 4, S::kClashRGB},                  {7, 4, S::kClashRGB},
        {0, 5, S::kClashCMYK | S::kClashGray}, {6, 5, S::kClashCMYK},
        {0, 2, 0},                             {1, 1, 0},
        {6, 2, S::kClashCMYK | S::kClashRGB | S::kClashGray},
        {7, 0, S::kClashCMYK | S::kClashRGB | S::kClashGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.intent));
        EXPECT_EQ(S::Clashes(c.code, c.intent, true, true, true), c.clashes);
        EXPECT_EQ(S::Clashes(c.code, c.intent, false, false, false), 0);
    }
}

// The check stores the select's record: tag 2 only for code 6 in PDF/X mode, version 2 then;
// code 7 is not written and reads back as 0; a keyed load in PDF/X mode sets the code to 0.
TEST_F(CheckDefaultColorsTest, TheRecordIsTheSelects) {
    struct Case {
        int32_t code;  // -1: default-space mode
        bool hasTag2;
        int32_t version;
        int32_t readCode;
    };
    const Case cases[] = {{-1, false, 1, 0}, {0, false, 1, 0}, {6, true, 2, 6}, {7, false, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        std::unique_ptr<GOVCheckDefaultColors> written =
            c.code < 0 ? std::make_unique<GOVCheckDefaultColors>()
                       : std::make_unique<GOVCheckDefaultColors>(c.code);
        written->WriteSettings(record);
        EXPECT_EQ(record.Has(2), c.hasTag2);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        GOVCheckDefaultColors read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.Select()->IsPDFXMode(), c.code >= 0);
        EXPECT_EQ(read.Select()->GetVersionCode(), c.readCode);
        const bool* flag = GetValueAs<bool>(read.GetSetting(GBuffer("CheckPDFX3")).Get());
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(*flag, c.code >= 0);
    }
    GOVCheckDefaultColors six(6);
    six.SetSetting(GBuffer("CheckPDFX3"), GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    six.LoadSettings();
    EXPECT_EQ(six.Select()->GetVersionCode(), 0);
}

} // namespace govcheckdefaultcolorstest
