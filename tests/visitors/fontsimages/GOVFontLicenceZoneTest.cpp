// The font licence select and the safe type zone select run as action lists over files pikepdf
// wrote; the fsType of each embedded program is read back with fontTools, and the zone files
// place their objects at known distances from the page edges.
#include "visitors/fontsimages/GOVSelectFontLicense.h"
#include "visitors/fontsimages/GOVSelectNotInSafeTypeZone.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govfontlicencezonetest {

using runlistfixture::Entries;

class GOVFontLicenceZoneTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVFontLicenceZoneTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_licence_zone_fixtures.py"));
    }

    // The objects of the kind the action leaves selected, page by page.
    std::vector<int> SelectedPerPage(const std::string& file, const GOVisitorBase& action,
                                     int32_t kind) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> counts(pages.size(), 0);
        for (const selectionchain::Seen& seen : selectionchain::Collect(document, pages))
            if (seen.Is(kind) && seen.selected && seen.page >= 1)
                ++counts[size_t(seen.page - 1)];
        return counts;
    }

    int Selected(const std::string& file, const GOVisitorBase& action, int32_t kind) {
        int total = 0;
        for (int count : SelectedPerPage(file, action, kind))
            total += count;
        return total;
    }
};

TEST_F(GOVFontLicenceZoneTest, LicenceSelectByUse) {
    std::map<std::string, int> fsTypes;
    {
        std::ifstream in(Fixture("fstype.txt"));
        std::string name;
        int value = 0;
        while (in >> name >> value)
            fsTypes[name] = value;
    }
    struct Case {
        const char* file;
        int fsType;
        // Selected with only embed, subset, outline, preview and print switched on.
        std::vector<int> byUse;
    };
    const Case kCases[] = {
        // Editable wins over restricted: nothing is forbidden.
        {"fs-000a", 0x000A, {0, 0, 0, 0}},
        // A subset that may not be subset: only embedding is allowed.
        {"fs-0100-sub", 0x0100, {0, 1, 1, 1}},
        // Preview and print, embedded: no subsetting, no outlines.
        {"fs-0004", 0x0004, {0, 1, 1, 0}},
        // Bitmaps only, embedded: nothing is allowed.
        {"fs-0200", 0x0200, {1, 1, 1, 1}},
        {"fs-0002", 0x0002, {1, 1, 1, 1}},
        // No program: never selected.
        {"type3", -1, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        if (c.fsType >= 0) {
            EXPECT_EQ(fsTypes[c.file], c.fsType);
        }
        std::vector<int> byUse;
        for (int use = 0; use < 4; ++use)
            byUse.push_back(Selected(std::string(c.file) + ".pdf",
                                     GOVSelectFontLicense(use == 0, use == 1, use == 2, use == 3),
                                     25));
        EXPECT_EQ(byUse, c.byUse);
        int any = 0;
        for (int selected : c.byUse)
            any |= selected;
        EXPECT_EQ(Selected(std::string(c.file) + ".pdf",
                           GOVSelectFontLicense(true, true, true, true), 25),
                  any);
        EXPECT_EQ(Selected(std::string(c.file) + ".pdf",
                           GOVSelectFontLicense(false, false, false, false), 25),
                  0);
    }
}

TEST_F(GOVFontLicenceZoneTest, ObjectsReachingOutOfTheZone) {
    struct Case {
        const char* file;
        double margin;
        bool restrictToText;
        std::vector<int> texts;
        std::vector<int> paths;
    };
    const Case kCases[] = {
        // Margins 0: only what sticks out of the page; what lies wholly outside is not on it.
        {"zone.pdf", 0, false, {0}, {1}},
        // Margins 10: the text 5 points from the edge too.
        {"zone.pdf", 10, false, {1}, {1}},
        {"zone.pdf", 10, true, {1}, {0}},
        {"kinds.pdf", 10, false, {1}, {1}},
        {"kinds.pdf", 10, true, {1}, {0}},
        {"kinds.pdf", 1, false, {0}, {0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.margin) + " " +
                     std::to_string(c.restrictToText));
        const GOVSelectNotInSafeTypeZone select(1, c.margin, c.margin, c.margin, c.margin, false,
                                                c.restrictToText);
        EXPECT_EQ(SelectedPerPage(c.file, select, 25), c.texts);
        EXPECT_EQ(SelectedPerPage(c.file, select, 21), c.paths);
    }
}

TEST_F(GOVFontLicenceZoneTest, MirroredMarginsSwapOnEvenPages) {
    // A rectangle from x 12: inside a left margin of 10, not of 20.
    EXPECT_EQ(
        SelectedPerPage("mirror.pdf", GOVSelectNotInSafeTypeZone(1, 10, 20, 0, 0, true, false), 21),
        (std::vector<int>{0, 1}));
    EXPECT_EQ(SelectedPerPage("mirror.pdf",
                              GOVSelectNotInSafeTypeZone(1, 10, 20, 0, 0, false, false), 21),
              (std::vector<int>{0, 0}));
}

TEST(GOVFontLicenceZoneRecordTest, TagsAndSettings) {
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVSelectFontLicense(false, true, false, true).WriteSettings(record);
    bool flag = true;
    EXPECT_TRUE(record.ReadBool(1, flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(record.ReadBool(4, flag));
    EXPECT_TRUE(flag);
    GOVSelectFontLicense read(true, false, true, false);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_FALSE(read.GetEmbed());
    EXPECT_TRUE(read.GetSubset());
    EXPECT_FALSE(read.GetOutline());
    EXPECT_TRUE(read.GetPreviewAndPrint());
    // Loading takes booleans only.
    read.SetSetting(GBuffer("Embed"), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    read.SetSetting(GBuffer("Outline"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    read.LoadSettings();
    EXPECT_FALSE(read.GetEmbed());
    EXPECT_TRUE(read.GetOutline());

    recordfile::RecordDocument zoneDocument;
    const GOTaggedRecord zoneRecord(zoneDocument.Record(), false, false);
    GOVSelectNotInSafeTypeZone(2, 1, 2, 3, 4, true, true).WriteSettings(zoneRecord);
    GOVSelectNotInSafeTypeZone zone(1, 0, 0, 0, 0, false, false);
    EXPECT_TRUE(zone.ReadSettings(zoneRecord));
    EXPECT_EQ(zone.GetZone().mPageBox, 2);
    EXPECT_EQ(zone.GetZone().mLeft, 1.0);
    EXPECT_EQ(zone.GetZone().mRight, 2.0);
    EXPECT_EQ(zone.GetZone().mTop, 3.0);
    EXPECT_EQ(zone.GetZone().mBottom, 4.0);
    EXPECT_TRUE(zone.GetZone().mMirror);
    EXPECT_TRUE(zone.GetRestrictToText());
    // The expansion: the page pass, remove-top, zone hit, NOT, page hit, type, AND, AND.
    GTable<GOVisitorBase*> list;
    zone.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 8);
    auto* pass = dynamic_cast<GOVSelectNotInSafeTypeZone*>(list[0]);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(static_cast<GOVisitorBase*>(pass->GetZoneHit()), list[2]);
    EXPECT_EQ(static_cast<GOVisitorBase*>(pass->GetPageHit()), list[4]);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

} // namespace govfontlicencezonetest
