// The font type check and select run as action lists over files pikepdf wrote, one font each:
// the type each file's font has is first confirmed with pdffonts (its type, emb and sub columns),
// then every check and select code is run over it.
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVSelectFontType.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfonttypetest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class GOVFontTypeTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontTypeTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("pdffonts", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_font_type_fixtures.py"));
    }

    // pdffonts' row of the file's one font: the name, then type, emb and sub joined by "|".
    static std::string PdffontsRow(const std::string& file) {
        std::istringstream fonts(Shell("pdffonts '" + Fixture(file) + "' 2>/dev/null"));
        std::string line;
        while (std::getline(fonts, line) && line.compare(0, 4, "----") != 0) {
        }
        std::getline(fonts, line);
        // name(37) type(18) encoding(17) emb(4) sub(4)
        const auto column = [&](size_t from, size_t width) {
            std::string text = line.substr(from, width);
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        };
        return column(0, 36) + "|" + column(37, 17) + "|" + column(72, 3) + "|" + column(76, 3);
    }

    // The check's instances over the file, with the names it reported.
    int CheckFindings(const std::string& file, const GOVCheckFontType& prototype,
                      std::vector<std::string>* names = nullptr,
                      GrRecordConfiguration** configuration = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        std::unique_ptr<GOVisitorBase> action(prototype.Clone());
        action->SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({action.get()}, entries);
        auto* check = EntryOf<GOVCheckFontType>(entries);
        EXPECT_NE(check, nullptr);
        if (!check)
            return -1;
        Run(entries, document);
        const int found = Instances(document, check->GetRecordConfiguration());
        if (names)
            for (const GrValueRef& value :
                 Values(document, check->GetRecordConfiguration(), "FontName"))
                if (const auto* text = dynamic_cast<const GrValueString*>(value.Get()))
                    names->push_back(GString::ToStdString(text->GetText(), GUtf8EncodingGet()));
        if (configuration)
            *configuration = check->GetRecordConfiguration();
        return found;
    }

    // The texts and clipping texts the select leaves selected.
    int Selected(const std::string& file, const GOVSelectFontType& prototype) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        int selected = 0;
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if ((seen.Is(25) || seen.Is(26)) && seen.selected)
                ++selected;
        return selected;
    }
};

TEST_F(GOVFontTypeTest, EveryCodeTakesTheTypesOfItsRow) {
    struct Case {
        const char* file;
        // pdffonts: name|type|emb|sub.
        const char* pdffonts;
        // Findings of the checks (prototype flags) and texts selected by the selects, codes 1-7.
        std::vector<int> byCode;
    };
    const Case kCases[] = {
        {"type1-std.pdf", "Helvetica|Type 1|no|no", {1, 0, 0, 0, 0, 0, 0}},
        // pdffonts' "Type 1C (OT)" is a Type 1 font embedded as OpenType.
        {"type1-otf.pdf", "NimbusSans-Regular|Type 1C (OT)|yes|no", {1, 0, 0, 0, 0, 0, 0}},
        // pdffonts counts a /MMType1 font as Type 1; here it has a type of its own.
        {"mm.pdf", "MyriadMM_400_600_|Type 1|no|no", {0, 0, 0, 1, 0, 0, 0}},
        {"type3.pdf", "[none]|Type 3|yes|no", {0, 1, 0, 0, 0, 0, 0}},
        {"tt.pdf", "ABCDEF+DejaVuSans|TrueType|yes|yes", {0, 0, 0, 0, 1, 0, 0}},
        {"tt-otf.pdf", "DejaVuSans|TrueType|yes|no", {0, 0, 0, 0, 1, 0, 0}},
        {"tt-unembedded.pdf", "DejaVuSans|TrueType|no|no", {0, 0, 0, 0, 1, 0, 0}},
        // "CID Type 0C" is code 6, "CID TrueType" code 7; both are composite (3).
        {"cid0.pdf", "NotoSansCJKjp-Regular|CID Type 0C (OT)|yes|no", {0, 0, 1, 0, 0, 1, 0}},
        {"cid2.pdf", "DejaVuSans|CID TrueType|yes|no", {0, 0, 1, 0, 0, 0, 1}},
        {"cid2-unembedded.pdf", "DejaVuSans|CID TrueType|no|no", {0, 0, 1, 0, 0, 0, 1}},
        // pdffonts goes by the font file (/FontFile2); here the descendant's /Subtype decides,
        // and /CIDFontType1 is neither kind.
        {"cid-other.pdf", "DejaVuSans|CID TrueType|yes|no", {0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PdffontsRow(c.file), c.pdffonts);
        std::vector<int> checks;
        std::vector<int> selects;
        for (int32_t code = 1; code <= 7; ++code) {
            checks.push_back(CheckFindings(c.file, GOVCheckFontType(code, true, false)));
            selects.push_back(Selected(c.file, GOVSelectFontType(code)));
        }
        EXPECT_EQ(checks, c.byCode);
        EXPECT_EQ(selects, c.byCode);
    }
}

TEST_F(GOVFontTypeTest, FlagsOfTheType1AndTrueTypeChecks) {
    struct Case {
        const char* file;
        int32_t code;
        bool ignoreDoubleByte;
        bool ignoreEmbedAsOpenType;
        int findings;
    };
    const Case kCases[] = {
        // Composite fonts count for codes 1 and 5 only with IgnoreDoubleByte cleared.
        {"cid2.pdf", 5, true, false, 0},
        {"cid2.pdf", 5, false, false, 1},
        {"cid2.pdf", 1, false, false, 0},
        {"cid0.pdf", 1, false, false, 1},
        {"cid-other.pdf", 1, false, false, 0},
        {"cid-other.pdf", 5, false, false, 0},
        // Embedded as OpenType: left out with IgnoreEmbedAsOpenType, composite fonts too.
        {"type1-otf.pdf", 1, true, true, 0},
        {"type1-std.pdf", 1, true, true, 1},
        {"cid0.pdf", 1, false, true, 0},
        {"tt-otf.pdf", 5, true, true, 0},
        {"tt.pdf", 5, true, true, 1},
        // The flags play no part for the other codes.
        {"cid0.pdf", 6, false, true, 1},
        {"cid0.pdf", 3, false, true, 1},
        {"cid2.pdf", 7, true, true, 1},
        {"type3.pdf", 2, false, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.code));
        EXPECT_EQ(CheckFindings(c.file, GOVCheckFontType(c.code, c.ignoreDoubleByte,
                                                         c.ignoreEmbedAsOpenType)),
                  c.findings);
    }
}

TEST_F(GOVFontTypeTest, FindingsNameTheFontWithoutSubsetTags) {
    struct Case {
        const char* file;
        // pdffonts' name column.
        const char* pdffontsName;
        const char* reported;
    };
    const Case kCases[] = {
        {"tt.pdf", "ABCDEF+DejaVuSans", "DejaVuSans"},
        {"tt-two-tags.pdf", "ABCDEF+GHIJKL+DejaVuSans", "DejaVuSans"},
        // A lower-case letter: no tag.
        {"tt-lower-tag.pdf", "ABCdEF+DejaVuSans", "ABCdEF+DejaVuSans"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PdffontsRow(c.file).substr(0, PdffontsRow(c.file).find('|')), c.pdffontsName);
        std::vector<std::string> names;
        EXPECT_EQ(CheckFindings(c.file, GOVCheckFontType(5, true, false), &names), 1);
        EXPECT_EQ(names, std::vector<std::string>{c.reported});
    }
}

TEST_F(GOVFontTypeTest, OneInstancePerTextAndTheMessageNamesTheType) {
    // Two texts and a clipping text.
    GrRecordConfiguration* configuration = nullptr;
    EXPECT_EQ(CheckFindings("twice.pdf", GOVCheckFontType(5, true, false), nullptr, &configuration),
              3);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4301127);
    const GrValue* type = configuration->GetConstants()->GetValue(GName("FontType"));
    EXPECT_TRUE(type && type->Equals(GrValueStringID(4309485)));
    EXPECT_EQ(Selected("twice.pdf", GOVSelectFontType(5)), 3);
    // The constant of each id.
    const int32_t kConstants[] = {4309483, 4309486, 4309487, 4309484, 4309485, 4309488, 4309489};
    for (int32_t code = 1; code <= 7; ++code) {
        SCOPED_TRACE(code);
        configuration = nullptr;
        CheckFindings("cid2.pdf", GOVCheckFontType(code, true, false), nullptr, &configuration);
        ASSERT_NE(configuration, nullptr);
        const GrValue* constant = configuration->GetConstants()->GetValue(GName("FontType"));
        EXPECT_TRUE(constant && constant->Equals(GrValueStringID(kConstants[code - 1])));
    }
}

// What an action list stores of the check and the select, and what a reader makes of it.
TEST(GOVFontTypeRecordTest, TheLowestVersionThatHoldsTheSettingsIsWritten) {
    struct Case {
        int32_t code;
        bool ignoreDoubleByte;
        bool ignoreEmbedAsOpenType;
        int32_t version;
    };
    const Case kCases[] = {
        {5, true, false, 1}, {5, false, false, 2}, {1, true, true, 2}, {6, true, false, 2},
        {7, false, true, 2}, {3, false, true, 1},  {2, true, true, 1}, {4, false, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.ignoreDoubleByte) +
                     std::to_string(c.ignoreEmbedAsOpenType));
        GOVCheckFontType check(c.code, c.ignoreDoubleByte, c.ignoreEmbedAsOpenType);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t code = 0;
        EXPECT_TRUE(record.ReadLong(1, code));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(record.Has(2), c.version == 2);
        EXPECT_EQ(record.Has(3), c.version == 2);
        // Read into a check of another id: the record's type and its id come back; a first
        // version's record gives the flags their first values.
        GOVCheckFontType read(2, false, true);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetTypeCode(), c.code);
        EXPECT_EQ(read.GetID(), GOVCheckFontType::IdOfTypeCode(c.code));
        EXPECT_EQ(read.GetIgnoreDoubleByte(), c.version == 1 ? true : c.ignoreDoubleByte);
        EXPECT_EQ(read.GetIgnoreEmbedAsOpenType(),
                  c.version == 1 ? false : c.ignoreEmbedAsOpenType);
    }
}

TEST(GOVFontTypeRecordTest, OlderAndPartialRecords) {
    struct Case {
        const char* what;
        // Empty: no version list.
        std::vector<int32_t> versions;
        bool writeFlags;
        bool ignoreDoubleByte;
        bool ignoreEmbedAsOpenType;
    };
    const Case kCases[] = {
        // Without a version list the record is of the first version, whatever the tags hold.
        {"no list", {}, true, true, false},
        {"version 1", {1}, true, true, false},
        {"version 2", {2}, true, false, true},
        // In an action-list record an absent tag reads as false.
        {"version 2, no flags", {2}, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        if (!c.versions.empty())
            record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{c.versions[0]});
        // A Type 3 check's record holding the TrueType code.
        record.WriteLong(1, 5);
        if (c.writeFlags) {
            record.WriteBool(2, false);
            record.WriteBool(3, true);
        }
        GOVCheckFontType read(2, true, true);
        ASSERT_EQ(read.GetID(), 1132);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetID(), 1131);
        EXPECT_EQ(read.GetIgnoreDoubleByte(), c.ignoreDoubleByte);
        EXPECT_EQ(read.GetIgnoreEmbedAsOpenType(), c.ignoreEmbedAsOpenType);
    }
}

TEST(GOVFontTypeRecordTest, SelectWritesTheFirstVersionBelowCodeSix) {
    for (int32_t code = 1; code <= 7; ++code) {
        SCOPED_TRACE(code);
        GOVSelectFontType select(code);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        select.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], code < 6 ? 1 : 2);
        GOVSelectFontType read(9);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetTypeCode(), code);
    }
}

TEST(GOVFontTypeRecordTest, LoadingSettings) {
    const GSharedObject<GValueImp> seven(new GConcreteValueImp<int32_t>(7));
    const GSharedObject<GValueImp> real(new GConcreteValueImp<double>(5.0));
    const GSharedObject<GValueImp> yes(new GConcreteValueImp<bool>(true));
    // The check's id follows the loaded type; a value of another kind is left alone.
    GOVCheckFontType check(1, true, false);
    check.SetSetting(GBuffer("FontType"), seven);
    check.SetSetting(GBuffer("IgnoreEmbedAsOpenType"), yes);
    check.SetSetting(GBuffer("IgnoreDoubleByte"), real);
    check.LoadSettings();
    EXPECT_EQ(check.GetTypeCode(), 7);
    EXPECT_EQ(check.GetID(), 3305);
    EXPECT_TRUE(check.GetIgnoreEmbedAsOpenType());
    EXPECT_TRUE(check.GetIgnoreDoubleByte());
    check.SetSetting(GBuffer("FontType"), real);
    check.LoadSettings();
    EXPECT_EQ(check.GetTypeCode(), 7);
    // The select takes code 0 from a value of another kind.
    GOVSelectFontType select(5);
    select.SetSetting(GBuffer("FontType"), real);
    select.LoadSettings();
    EXPECT_EQ(select.GetTypeCode(), 0);
    select.SetSetting(GBuffer("FontType"), seven);
    select.LoadSettings();
    EXPECT_EQ(select.GetTypeCode(), 7);
    // A clone carries the code in its setting.
    std::unique_ptr<GOVisitorBase> clone(select.Clone());
    const int32_t* cloned = GetValueAs<int32_t>(clone->GetSetting(GBuffer("FontType")).Get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(*cloned, 7);
}

TEST(GOVFontTypeRecordTest, DescriptionsNameTheType) {
    struct Case {
        int32_t code;
        const char* check;
        const char* select;
    };
    const Case kCases[] = {
        {1, "Check for Type 1 font", "Select Type 1 fonts"},
        {3, "Check for Composite (all types) font", "Select Composite (all types) fonts"},
        {7, "Check for Composite TT font", "Select Composite TT fonts"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        GString text;
        GOVCheckFontType(c.code, true, false).GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.check);
        GOVSelectFontType(c.code).GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.select);
    }
}

// A select of the type code 0 (a setting of another kind) selects nothing.
TEST_F(GOVFontTypeTest, SelectOfAnotherValueKindSelectsNothing) {
    GOVSelectFontType select(5);
    select.SetSetting(GBuffer("FontType"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<double>(5.0)));
    select.LoadSettings();
    EXPECT_EQ(Selected("tt.pdf", select), 0);
    EXPECT_EQ(Selected("tt.pdf", GOVSelectFontType(5)), 1);
}

} // namespace govfonttypetest
