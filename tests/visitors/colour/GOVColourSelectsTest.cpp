// The colour-type check and select, the select by colour space, the colour-range select and the
// select by ICC tag subtype through an action list's run list over a pikepdf page of thirty
// objects (make_colour_select_fixtures.py lists them), and their records.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVSelectByColorSpace.h"
#include "visitors/colour/GOVSelectByICCTagSubType.h"
#include "visitors/colour/GOVSelectColorRange.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace govcoloursselectstest {

using Picks = std::set<int32_t>;

// Turns library text into a std::string, so that gtest can compare it with a plain literal and
// print both sides when they differ.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Wraps a value the way SetSetting takes it. T is deduced from the argument, and that type counts
// when the settings load: Value(25.0) holds a double and works as a range bound, while
// Value(int32_t(80)) for such a key loads as 0. This is why integer arguments are written with an
// explicit int32_t.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Runs one select or check at a time over the same generated PDF. Selected answers with object
// positions on the first page, Reported with the number of record instances in the whole document.
// Each call opens its own GODocument, so selection flags or records left by an earlier call cannot
// leak into the next expectation.
class ColourSelectsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        // An empty folder pointer means the PDF has not been generated yet. The script then runs
        // once and later tests in the same process reuse its output. If it fails fatally,
        // ASSERT_NO_FATAL_FAILURE returns from here, before the base class is set up.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_colour_select_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // The pointer is a function-local static returned by reference, so SetUp can have it filled in
    // place and it outlives the single fixture objects, which gtest creates anew for each test.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Dereferences the folder pointer, so it may be called only after SetUp has generated the PDF.
    static GPathName Path() { return pikepdffixtures::PathOf(Folder()->Path("selects.pdf")); }

    // The objects of the first page that the select alone in a run list left selected.
    Picks Selected(const GOVisitorBase& select) {
        GODocument document(Path());
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        // The page references stay here after Run, because the selection flags are read from the
        // content objects of pages[0] once the run is over.
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Picks picks;
        // A gtest ASSERT cannot be used in a function that returns a value, so the failure is
        // added by hand and an empty set goes back. The caller's comparison then fails as well,
        // unless it expected no picks.
        if (pages.empty() || pages[0]->GetContent() == nullptr) {
            ADD_FAILURE() << "no page content";
            return picks;
        }
        GOContent* content = pages[0]->GetContent();
        // The expected sets in the tests are positions from 0 to 29 in this content. An object
        // added to or removed from the page shifts them, and this count shows that as the cause
        // before the sets are compared.
        EXPECT_EQ(content->GetCount(), 30);
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (content->GetAt(i)->IsSelected())
                picks.insert(i);
        return picks;
    }

    // The check's instances and the distinct lists filed under "SpotColorName".
    int Reported(GOVCheckColorType& check, std::set<std::vector<std::string>>* names = nullptr) {
        GODocument document(Path());
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        // The configuration is taken from the check's entry in the expanded run list, not from the
        // argument, and it is the key under which the document's values and instances are looked
        // up below.
        GrRecordConfiguration* configuration =
            runlistfixture::EntryOf<GOVCheckColorType>(entries)->GetRecordConfiguration();
        if (names != nullptr)
            for (const GrValueRef& value : Values(document, configuration, "SpotColorName")) {
                // Each value is a table of colorant names and becomes one list in table order.
                // Since the lists go into a set, equal ones merge: four instances that each name
                // Orange leave the single list {"Orange"}. Values that are not tables, and table
                // entries that are not strings, are passed over.
                std::vector<std::string> list;
                const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
                if (table == nullptr)
                    continue;
                for (int32_t i = 0; i < table->GetCount(); ++i)
                    if (const auto* text = dynamic_cast<const GrValueString*>(table->GetAt(i)))
                        list.push_back(Utf8(text->GetText()));
                names->insert(list);
            }
        // This counts instances, not distinct name lists, so it can be larger than the size of
        // names.
        return Instances(document, configuration);
    }
};

TEST_F(ColourSelectsTest, TheColourTypeSelectChoosesByResolvedSpaceAndValue) {
    // The element values used here are 0 for text and line art, 1 for images, 2 for any object and
    // 3 for groups. An iccType of 0 accepts any kind of profile, as the "ICC any" row shows by
    // picking both the CMYK object 12 and the RGB object 13.
    struct Case {
        const char* name;
        int32_t element;
        int32_t colour;
        bool ignoreDeviceN;
        bool icc;
        int32_t iccType;
        Picks picks;
    };
    // The rows check each other. The device row is the union of RGB, CMYK and gray, and the
    // calibrated row the union of ICC any, calibrated gray, calibrated RGB and Lab. One matching
    // paint is enough: object 28 is in the RGB row by its stroke and in the ICC RGB row by its
    // fill. The CMYK row splits into text and line art, the images 26 and 29, and the shading 25,
    // which belongs to neither.
    const Case cases[] = {
        // The pattern fill counts by its shading's space, the last object by its stroke.
        {"RGB", 2, 0, true, false, 0, {0, 1, 19, 24, 28}},
        {"RGB or ICC RGB", 2, 0, true, true, 0, {0, 1, 13, 18, 19, 24, 27, 28}},
        // Indexed over CMYK, the stroke, the shading, the image and the image mask's colour.
        {"CMYK", 2, 1, true, false, 0, {2, 3, 4, 5, 6, 7, 11, 16, 25, 26, 29}},
        {"indexed", 2, 2, true, false, 0, {11, 18, 22}},
        {"device",
         2,
         3,
         true,
         false,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 11, 16, 19, 21, 22, 24, 25, 26, 28, 29}},
        {"calibrated", 2, 4, true, false, 0, {12, 13, 14, 15, 18, 20, 27, 28}},
        {"unknown", 2, 5, true, false, 0, {}},
        // CalGray is not gray.
        {"gray", 2, 6, true, false, 0, {21, 22}},
        {"calibrated gray", 2, 7, true, false, 0, {14}},
        {"calibrated RGB", 2, 8, true, false, 0, {20}},
        {"Lab", 2, 9, true, false, 0, {15}},
        {"ICC any", 2, 10, true, false, 0, {12, 13, 18, 27, 28}},
        {"ICC RGB", 2, 10, true, false, 2, {13, 18, 27, 28}},
        {"ICC CMYK", 2, 10, true, false, 3, {12}},
        {"ICC Lab", 2, 10, true, false, 4, {}},
        // Every shading, and the path filled with a shading pattern.
        {"pattern", 2, 11, true, false, 0, {19, 25}},
        // Separation None and process-only spaces are no spot colours.
        {"spot", 2, 12, true, false, 0, {8, 9, 10, 23}},
        // RGB 0.5 0.5 0.505, CMY 1 1 1, CMY 0.2 0.2 0.2 and the neutral RGB image; CMY 0.01 is
        // within 0.01 of 0 and no impure gray, the K-only CMYK image is pure black.
        {"near gray", 2, 13, true, false, 0, {0, 5, 7, 24}},
        // CMY sum 0.9 and 80 with K 1, and CMY 1 1 1; sum 3 and sum 0 are not.
        {"near black", 2, 14, true, false, 0, {3, 4, 5}},
        {"NChannel", 2, 15, true, false, 0, {23}},
        {"CMYK text and line art", 0, 1, true, false, 0, {2, 3, 4, 5, 6, 7, 11, 16}},
        {"CMYK images", 1, 1, true, false, 0, {26, 29}},
        {"CMYK groups", 3, 1, true, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectColorType select(c.element, c.colour, false, c.ignoreDeviceN);
        // The constructor call above does not carry these two values, so they go in as settings.
        // LoadSettings must come after both, since it is the step that moves settings into the
        // select.
        select.SetSetting(GBuffer("SpecialColorRangeIncludesICC"), Value(c.icc));
        select.SetSetting(GBuffer("ICCBasedColorType"), Value(c.iccType));
        select.LoadSettings();
        EXPECT_EQ(Selected(select), c.picks);
    }
}

TEST_F(ColourSelectsTest, TheCheckTakesItsIdFromItsTypesAndListsSpotNames) {
    struct IdCase {
        int32_t element;
        int32_t colour;
        int32_t id;
    };
    // For text and for images the first five colours have consecutive ids: 1135 plus the colour
    // for element 0 and 1140 plus the colour for element 1, so images with colour 2 give 1142.
    // Colour 5 shares 1240 between the two. The other valid pairs listed give 2078, and a value
    // outside the range of either type gives -1.
    const IdCase ids[] = {{0, 0, 1135}, {0, 4, 1139}, {1, 0, 1140}, {1, 2, 1142},  {1, 4, 1144},
                          {0, 5, 1240}, {1, 5, 1240}, {0, 6, 2078}, {1, 15, 2078}, {2, 0, 2078},
                          {3, 3, 2078}, {4, 0, -1},   {0, 16, -1},  {-1, 0, -1}};
    for (const IdCase& c : ids)
        EXPECT_EQ(GOVCheckColorType::IDFor(c.element, c.colour), c.id)
            << c.element << "/" << c.colour;
    GOVCheckColorType keyed(0, 0, false, true);
    EXPECT_EQ(keyed.GetID(), 1135);
    keyed.SetSetting(GBuffer("ElementType"), Value(int32_t(1)));
    keyed.SetSetting(GBuffer("ColorType"), Value(int32_t(2)));
    // LoadSettings works out the id again from the new types, here 1140 + 2. Without that call the
    // check would still answer with the id from its constructor.
    keyed.LoadSettings();
    EXPECT_EQ(keyed.GetID(), 1142);
    // Only the colour changes. The element set to 1 before stays in force, which is why the
    // description below speaks of images.
    keyed.SetSetting(GBuffer("ColorType"), Value(int32_t(6)));
    keyed.LoadSettings();
    EXPECT_EQ(keyed.GetID(), 2078);
    GString description;
    keyed.GetDescription(description);
    EXPECT_EQ(Utf8(description), "Check gray color is not used for Images");

    // The Orange fill stroked with Cyan lists Orange only; with the DeviceN flag off the DeviceN
    // spaces list their process colorant too.
    std::set<std::vector<std::string>> names;
    GOVCheckColorType spots(2, 12, false, true);
    // The four instances agree with the spot row of the select test, which picks objects 8, 9, 10
    // and 23. Turning the DeviceN flag off below leaves the count at 4 and changes only the names
    // that are listed.
    EXPECT_EQ(Reported(spots, &names), 4);
    EXPECT_EQ(names, (std::set<std::vector<std::string>>{{"Orange"}}));
    names.clear();
    GOVCheckColorType all(2, 12, false, false);
    EXPECT_EQ(Reported(all, &names), 4);
    EXPECT_EQ(names, (std::set<std::vector<std::string>>{{"Orange"}, {"Cyan", "Orange"}}));

    // The images in CMYK: the K-only image and the image mask.
    GOVCheckColorType images(1, 1, false, true);
    // This pair is not in the id table above, but it follows the same rule: 1140 + 1. The two
    // instances expected next are objects 26 and 29 of the "CMYK images" row.
    EXPECT_EQ(images.GetID(), 1141);
    EXPECT_EQ(Reported(images), 2);
    // The second page's transparency group in DeviceCMYK.
    GOVCheckColorType groups(3, 1, false, true);
    // The "CMYK groups" row of the select test is empty because Selected looks at the first page
    // alone. Reported covers the whole document and so finds the group on the second page.
    EXPECT_EQ(Reported(groups), 1);
}

TEST_F(ColourSelectsTest, TheCheckMarksTheSharedPDFXStateOnlyWhenItFindsSomething) {
    struct Case {
        int32_t element;
        int32_t colour;
        bool violated;
    };
    // The violated rows are those with a match on the page: object 14 for calibrated gray, 15 for
    // Lab and 23 for NChannel. No image has an unknown or a gray colour, so the other two must
    // leave the state untouched.
    const Case cases[] = {{2, 7, true}, {1, 5, false}, {2, 9, true}, {0, 15, true}, {1, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.element) + "/" + std::to_string(c.colour));
        // A new item for each row, with its shared state created before the check receives it.
        // Were one item reused, the violation from the first row would still be set when the
        // second expects none.
        GOPDFXSupport::GOPartialPDFXCheck item;
        item.CreateSharedState();
        GOVCheckColorType check(c.element, c.colour, true, true);
        check.SetSharedState(item);
        // The count is not needed here. The run is made for its effect on the shared state, which
        // is then read through item.
        Reported(check);
        EXPECT_EQ(item.IsViolated(), c.violated);
    }
}

TEST_F(ColourSelectsTest, ColourTypeRecordsTakeTheLowestVersionThatHoldsThem) {
    struct Case {
        int32_t element;
        int32_t colour;
        bool icc;
        int32_t iccType;
        int32_t version;
    };
    // Each row needs one feature more than an older version can hold. A plain pair takes 2, colour
    // 15 takes 3, groups take 4, the ICC flag takes 5, that flag together with Lab takes 6, and an
    // ICC type other than 0 takes 7.
    const Case cases[] = {{0, 0, false, 0, 2}, {3, 1, false, 0, 4}, {0, 15, false, 0, 3},
                          {2, 4, true, 0, 5},  {2, 9, true, 0, 6},  {2, 10, false, 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.element) + "/" + std::to_string(c.colour));
        GOVCheckColorType written(c.element, c.colour, true, false);
        written.SetSetting(GBuffer("SpecialColorRangeIncludesICC"), Value(c.icc));
        written.SetSetting(GBuffer("ICCBasedColorType"), Value(c.iccType));
        written.LoadSettings();
        recordfile::RecordDocument file;
        GOTaggedRecord record(file.Record(), false, false);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        // The optional tags follow the version: tag 5 is present from version 5 on and tag 6 from
        // version 7 on. The Lab row with version 6 therefore has the first without the second.
        EXPECT_EQ(record.Has(5), c.version > 4);
        EXPECT_EQ(record.Has(6), c.version > 6);
        // The reader starts with both flags opposite to the written ones, false and true against
        // true and false. The values checked below can therefore only come from the record.
        GOVCheckColorType read(0, 0, false, true);
        ASSERT_TRUE(read.ReadSettings(record));
        read.LoadSettings();
        EXPECT_EQ(read.GetID(), GOVCheckColorType::IDFor(c.element, c.colour));
        EXPECT_EQ(read.Select()->GetElementType(), c.element);
        EXPECT_EQ(read.Select()->GetColorType(), c.colour);
        EXPECT_TRUE(read.Select()->GetOwnerFlag());
        EXPECT_FALSE(read.Select()->GetIgnoreDeviceNProcessColors());
        EXPECT_EQ(read.Select()->GetSpecialColorRangeIncludesICC(), c.icc);
        EXPECT_EQ(read.Select()->GetICCBasedColorType(), c.iccType);
    }
    // A version-1 record: the DeviceN flag comes back on.
    recordfile::RecordDocument file;
    GOTaggedRecord old(file.Record(), false, false);
    old.WriteLong(1, 1);
    old.WriteLong(2, 12);
    // Tag 4 holds false and the reader below is constructed with false, yet the flag is expected
    // to be true. For a record of version 1 the reader must set it itself, neither taking the tag
    // nor keeping its old value.
    old.WriteBool(4, false);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVSelectColorType read(0, 0, false, false);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetElementType(), 1);
    EXPECT_EQ(read.GetColorType(), 12);
    EXPECT_TRUE(read.GetIgnoreDeviceNProcessColors());

    // Types outside the tables, as a hostile record holds them: id -1 and no texts.
    recordfile::RecordDocument hostileFile;
    GOTaggedRecord hostile(hostileFile.Record(), false, false);
    // Used directly as table indexes, these two values would reach far outside. Reading still
    // succeeds, and it is the lookups that must check the range. The description keeps its fixed
    // words with nothing in the two gaps, hence the double space in the expected text.
    hostile.WriteLong(1, 2147483647);
    hostile.WriteLong(2, -2147483647);
    GOVCheckColorType check(0, 0, false, true);
    ASSERT_TRUE(check.ReadSettings(hostile));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), -1);
    GString description;
    check.GetDescription(description);
    EXPECT_EQ(Utf8(description), "Check  is not used for ");
}

TEST_F(ColourSelectsTest, TheColourSpaceSelectMatchesItsLines) {
    // The select has three lines: fill, stroke, and other for images and shadings. Each is a
    // colour space type with a component count. A type of -1 switches the line off and a count of
    // -1 accepts any number of components.
    struct Case {
        const char* name;
        int32_t fill, fillCount, stroke, strokeCount, other, otherCount;
        Picks picks;
    };
    // An object can match more than one type. Object 11, Indexed over CMYK, is found under both 2
    // and 10, and the NChannel object 23 under both 7 and 9. Object 17 is a Separation here,
    // although the spot rows of the other selects leave it out. Type 11 depends on the line: as a
    // fill it finds the path 19, as other the shading 25.
    const Case cases[] = {
        // Indexed over CMYK counts; the stroked-only path does not.
        {"CMYK fill", 2, -1, -1, -1, -1, -1, {2, 3, 4, 5, 6, 7, 11}},
        {"ICC fill of four", 6, 4, -1, -1, -1, -1, {12}},
        {"ICC fill of three", 6, 3, -1, -1, -1, -1, {13, 18, 27, 28}},
        // Both lines on: both paints must match.
        {"ICC fill and stroke", 6, -1, 6, -1, -1, -1, {27}},
        {"CMYK stroke", -1, -1, 2, -1, -1, -1, {16}},
        {"shadings", -1, -1, -1, -1, 11, -1, {25}},
        // The mask counts by its colour's space.
        {"CMYK images and shadings", -1, -1, -1, -1, 2, -1, {25, 26, 29}},
        {"RGB images", -1, -1, -1, -1, 1, 3, {24}},
        {"Separation", 8, -1, -1, -1, -1, -1, {8, 17}},
        {"DeviceN", 7, -1, -1, -1, -1, -1, {9, 10, 23}},
        {"DeviceN of three", 7, 3, -1, -1, -1, -1, {}},
        {"NChannel", 9, 2, -1, -1, -1, -1, {23}},
        {"Indexed", 10, -1, -1, -1, -1, -1, {11, 18, 22}},
        {"gray", 0, -1, -1, -1, -1, -1, {21, 22}},
        {"calibrated gray", 3, -1, -1, -1, -1, -1, {14}},
        {"calibrated RGB", 4, -1, -1, -1, -1, -1, {20}},
        {"Lab", 5, -1, -1, -1, -1, -1, {15}},
        {"shading pattern fill", 11, -1, -1, -1, -1, -1, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOVSelectByColorSpace select(c.fill, c.fillCount, c.stroke, c.strokeCount, c.other,
                                           c.otherCount);
        EXPECT_EQ(Selected(select), c.picks);
    }
}

TEST_F(ColourSelectsTest, TheColourSpaceSelectValidatesCountsAndKeepsThemInItsRecord) {
    struct Case {
        int32_t type;
        int32_t count;
        bool valid;
    };
    // DeviceN and NChannel take any count from 1 up, so 5 passes and 0 does not. Spaces with a
    // fixed size take only that size, such as 3 for RGB. ICC refuses 2, and a shading pattern
    // takes no count but -1. Type 12, which is outside the known types, is not refused whatever
    // its count.
    const Case cases[] = {{7, 0, false}, {7, 5, true},  {9, 1, true},   {6, 2, false},
                          {6, 4, true},  {1, 3, true},  {1, 4, false},  {2, 4, true},
                          {0, 1, true},  {0, 3, false}, {11, 1, false}, {11, -1, true},
                          {10, 1, true}, {12, 7, true}};
    for (const Case& c : cases) {
        const GOVSelectByColorSpace select(c.type, c.count, -1, -1, -1, -1);
        GString why;
        EXPECT_EQ(select.Validate(why), c.valid) << c.type << "/" << c.count;
        if (!c.valid) {
            // Validate leaves the %1 in place, so the expected text contains the placeholder and
            // not a line number.
            EXPECT_EQ(Utf8(why),
                      "Line %1: Number of color components is invalid for given color space");
        }
    }
    const GOVSelectByColorSpace none(-1, -1, -1);
    GString why;
    EXPECT_FALSE(none.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: No object selected");

    struct RecordCase {
        int32_t fill, fillCount, stroke, other;
        int32_t version;
        bool counts;
    };
    // A line of type 10 or 11 keeps the header's class version, so its counts read back.
    const RecordCase records[] = {{0, -1, 1, 2, 1, false},
                                  {9, -1, 1, 2, 2, false},
                                  {7, 3, 1, 2, 3, true},
                                  {10, -1, -1, 6, 4, true},
                                  {11, -1, 2, -1, 4, true}};
    // The version again depends on what is used: 1 for the older types, 2 once NChannel appears, 3
    // for an explicit count, and 4 for Indexed or a shading pattern. The counts are in tag 2,
    // which the first two rows must not have.
    for (const RecordCase& c : records) {
        SCOPED_TRACE(std::to_string(c.fill) + "/" + std::to_string(c.other));
        GOVSelectByColorSpace written(c.fill, c.fillCount, c.stroke, -1, c.other, -1);
        recordfile::RecordDocument file;
        GOTaggedRecord record(file.Record(), false, false);
        // The identity header, then the settings.
        written.WriteHeader(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(2), c.counts);
        // The reader starts with type 0 on its three lines, so a line that was written as off has
        // to be switched off by the record.
        GOVSelectByColorSpace read(0, 0, 0);
        ASSERT_TRUE(read.ReadSettings(record));
        for (int32_t line = 0; line < 3; ++line) {
            EXPECT_EQ(read.GetLineType(line), written.GetLineType(line));
            EXPECT_EQ(read.IsLineOn(line), written.IsLineOn(line));
            EXPECT_EQ(read.GetLineCount(line), written.GetLineCount(line));
        }
    }
    // A count written under version 2 is not read.
    recordfile::RecordDocument file;
    GOTaggedRecord old(file.Record(), false, false);
    old.WriteLong(1, 7 << 10 | 1 << 14);
    old.WriteLong(2, 3);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    GOVSelectByColorSpace read;
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_TRUE(read.IsLineOn(0));
    EXPECT_FALSE(read.IsLineOn(1));
    EXPECT_EQ(read.GetLineType(0), 7);
    EXPECT_EQ(read.GetLineCount(0), -1);
}

TEST_F(ColourSelectsTest, TheColourRangeSelectTestsComponentsInItsSpace) {
    // The select is held by value, because each row uses the constructor that fits its space: four
    // ranges for CMYK and DeviceN, three for RGB, one for gray and for spot colours. The argument
    // after the ranges says which paint to test: 1 for fill, 2 for stroke, 3 for either.
    struct Case {
        const char* name;
        GOVSelectColorRange select;
        Picks picks;
    };
    // In the first row 127/255 is about 0.498 and so falls inside the range, while object 5 with
    // cyan 1 drops out and returns once the range goes to 1. The shading 25 and the image 26 are
    // CMYK to the other selects, but they stay out here even with full ranges. The two DeviceN
    // rows differ in their cyan range as well as in the spot flag.
    const Case cases[] = {
        // Cyan up to 0.5: Indexed at 127/255 and the image mask's colour count, cyan 1 not.
        {"CMYK cyan to half",
         GOVSelectColorRange(0, 0.5, 0, 1, 0, 1, 0, 1, 1, false, false),
         {2, 3, 4, 6, 7, 11, 29}},
        {"CMYK fill or stroke",
         GOVSelectColorRange(0, 1, 0, 1, 0, 1, 0, 1, 3, false, false),
         {2, 3, 4, 5, 6, 7, 11, 16, 29}},
        // An image mask is tested by its colour whatever the paint setting.
        {"CMYK stroke", GOVSelectColorRange(0, 1, 0, 1, 0, 1, 0, 1, 2, false, false), {16, 29}},
        // Indexed over gray by its base level; CalGray is no gray.
        {"gray", GOVSelectColorRange(0.3, 0.5, 1, GOColorSpaceResource::kDeviceGray), {21, 22}},
        {"calibrated gray", GOVSelectColorRange(0.4, 0.6, 1, GOColorSpaceResource::kCalGray), {14}},
        {"RGB",
         GOVSelectColorRange(0.4, 0.6, 0.4, 0.6, 0.4, 0.6, 1, GOColorSpaceResource::kDeviceRGB),
         {0, 1}},
        {"calibrated RGB",
         GOVSelectColorRange(0, 0.3, 0, 0.3, 0, 0.3, 1, GOColorSpaceResource::kCalRGB),
         {20}},
        // Separation None is never a spot colour.
        {"any spot", GOVSelectColorRange(0.2, 0.8, 1, true, 5, GBuffer()), {8}},
        {"any spot, stroke", GOVSelectColorRange(0.2, 1, 2, true, 5, GBuffer()), {8}},
        {"Orange", GOVSelectColorRange(0, 1, 1, false, 4, GBuffer("Orange")), {8}},
        {"Magenta", GOVSelectColorRange(0, 1, 1, false, 1, GBuffer()), {}},
        // DeviceN by its process colorants; Orange in use excludes unless allowed.
        {"DeviceN", GOVSelectColorRange(0.3, 0.5, 0, 1, 0, 1, 0, 1, 1, true, false), {9}},
        {"DeviceN with spots",
         GOVSelectColorRange(0.1, 0.5, 0, 1, 0, 1, 0, 1, 1, true, true),
         {9, 10, 23}},
        // No colour keeps such a space after its process space is taken.
        {"Lab", GOVSelectColorRange(0, 1, 1, GOColorSpaceResource::kLab), {}},
        {"ICC", GOVSelectColorRange(0, 1, 1, GOColorSpaceResource::kICCBased), {}},
        {"Indexed", GOVSelectColorRange(0, 1, 1, GOColorSpaceResource::kIndexed), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Selected(c.select), c.picks);
    }
    // The bound forgives 0.000016.
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const GOVSelectColorRange half(0, 0.5, 0, 1, 0, 1, 0, 1, 1, false, false);
    // The second value is 0.00001 above the bound and still passes, while the third is 0.00002
    // above it and fails. The colours are built in memory, so no number has to survive being
    // written to a PDF and read back.
    const double cyans[] = {0.5, 0.50001, 0.50002};
    const bool inRange[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        const GOColorSpec colour(factory.GetDeviceCMYKSpace(),
                                 std::make_unique<GOCMYKValue>(cyans[i], 0.2, 0, 0));
        EXPECT_EQ(half.IsColorInRange(colour, 1), inRange[i]) << cyans[i];
    }
    // Converted values: any colour with a value converts into the CMYK ranges 0 to 1; RGB
    // alone is never CMYK.
    GOVSelectColorRange converted(0, 1, 0, 1, 0, 1, 0, 1, 1, false, false);
    // With full ranges the space alone decides. The RGB object 0 is refused before conversion is
    // switched on and accepted after it, with nothing else changed.
    EXPECT_EQ(Selected(converted).count(0), 0u);
    converted.SetCheckConvertedValues(true);
    const Picks picks = Selected(converted);
    for (int32_t i : {0, 1, 13, 14, 21, 22})
        EXPECT_EQ(picks.count(i), 1u) << i;
    // Conversion needs a fill colour with a value. Object 16 is only stroked while this select
    // tests fills, 19 is filled with a pattern, 24 and 26 are images and 25 is a shading.
    for (int32_t i : {16, 19, 24, 25, 26})
        EXPECT_EQ(picks.count(i), 0u) << i;
}

TEST_F(ColourSelectsTest, ColourRangeKeysRecordsAndValidation) {
    const GOVSelectColorRange defaults;
    auto number = [](const GOVisitorBase& v, const char* key) {
        return *GetValueAs<double>(v.GetSetting(GBuffer(key)).Get());
    };
    EXPECT_EQ(*GetValueAs<int32_t>(defaults.GetSetting(GBuffer("ColorSpaceType")).Get()), 520);
    EXPECT_EQ(*GetValueAs<int32_t>(defaults.GetSetting(GBuffer("CheckWhat")).Get()), 1);
    // Settings hold the ranges in percent, so an untouched upper bound reads as 100 here. The
    // getters and constructors of the select use fractions, where the same bound is 1.
    EXPECT_EQ(number(defaults, "RangeFrom1"), 0);
    EXPECT_EQ(number(defaults, "RangeTo4"), 100);
    EXPECT_TRUE(*GetValueAs<bool>(defaults.GetSetting(GBuffer("SelectAllSpotColors")).Get()));
    GString description;
    defaults.GetDescription(description);
    EXPECT_EQ(Utf8(description), "Select gray fill color");

    // Percent keys load as fractions; a range key of another type gives 0.
    GOVSelectColorRange keyed;
    keyed.SetSetting(GBuffer("RangeFrom1"), Value(25.0));
    keyed.SetSetting(GBuffer("RangeTo1"), Value(int32_t(80)));
    keyed.SetSetting(GBuffer("ColorSpaceType"), Value(int32_t(32)));
    keyed.SetSetting(GBuffer("SelectAllSpotColors"), Value(false));
    keyed.LoadSettings();
    // 25 percent arrives as 0.25. The upper bound was set as an integer, and the next line expects
    // 0 for it, not 0.8.
    EXPECT_DOUBLE_EQ(keyed.GetRangeStart(0), 0.25);
    EXPECT_EQ(keyed.GetRangeEnd(0), 0);
    GString why;
    // With SelectAllSpotColors off, the select has to know which spot colour is meant. Validation
    // therefore fails until ColorantName is set and loaded.
    EXPECT_FALSE(keyed.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: Spot color name missing");
    keyed.SetSetting(GBuffer("ColorantName"), Value(GString("Orange")));
    keyed.LoadSettings();
    EXPECT_TRUE(keyed.Validate(why));
    EXPECT_TRUE(keyed.GetColorantName() == GBuffer("Orange"));

    struct Case {
        GOVSelectColorRange select;
        int32_t stored;
        int32_t version;
    };
    GOVSelectColorRange convertedRGB(0.1, 0.9, 0.2, 0.8, 0.3, 0.7, 3,
                                     GOColorSpaceResource::kDeviceRGB);
    convertedRGB.SetCheckConvertedValues(true);
    // The version is raised by the newest feature in use: 2 for converted values, 3 for spot
    // colours and DeviceN, 4 for CalGray and 5 for allowed spots in DeviceN. Plain gray stays at
    // 1, and so does the tiling pattern.
    const Case cases[] = {
        {GOVSelectColorRange(0.1, 0.6, 2, GOColorSpaceResource::kDeviceGray), 1, 1},
        {convertedRGB, 2, 2},
        {GOVSelectColorRange(0.2, 0.8, 1, false, 4, GBuffer("Orange")), 8, 3},
        {GOVSelectColorRange(0, 1, 0, 1, 0, 1, 0.5, 1, 1, true, false), 9, 3},
        {GOVSelectColorRange(0.2, 0.4, 1, GOColorSpaceResource::kCalGray), 4, 4},
        {GOVSelectColorRange(0, 1, 0, 1, 0, 1, 0.5, 1, 1, true, true), 9, 5},
        {GOVSelectColorRange(0, 1, 1, GOColorSpaceResource::kUncoloredTilingPattern), 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        recordfile::RecordDocument file;
        GOTaggedRecord record(file.Record(), false, false);
        c.select.WriteSettings(record);
        int32_t stored = 0;
        ASSERT_TRUE(record.ReadLong(1, stored));
        EXPECT_EQ(stored, c.stored);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions[0], c.version);
        // Whether these tags exist depends on the version and not on the feature that introduced
        // them. The CalGray row with version 4 has tags 24 and 26, though it uses neither
        // converted values nor spot colours, and it lacks tag 27.
        EXPECT_EQ(record.Has(24), c.version > 1);
        EXPECT_EQ(record.Has(26), c.version > 2);
        EXPECT_EQ(record.Has(27), c.version > 4);
        GOVSelectColorRange read;
        ASSERT_TRUE(read.ReadSettings(record));
        // The uncoloured tiling pattern is stored as 11, and 11 reads back as the shading pattern.
        // It is the one row here whose space does not survive the round trip.
        EXPECT_EQ(read.GetColorSpaceType(), c.stored == 11
                                                ? int32_t(GOColorSpaceResource::kShadingPattern)
                                                : c.select.GetColorSpaceType());
        EXPECT_EQ(read.GetCheckWhat(), c.select.GetCheckWhat());
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(read.GetRangeStart(i), c.select.GetRangeStart(i));
            EXPECT_DOUBLE_EQ(read.GetRangeEnd(i), c.select.GetRangeEnd(i));
        }
        EXPECT_EQ(read.GetCheckConvertedValues(), c.select.GetCheckConvertedValues());
        EXPECT_EQ(read.GetSelectAllSpotColors(), c.select.GetSelectAllSpotColors());
        EXPECT_EQ(read.GetAllowSpotColorsInDeviceN(), c.select.GetAllowSpotColorsInDeviceN());
        EXPECT_TRUE(read.GetColorantName() == c.select.GetColorantName());
    }
    // Versions all newer than 5: ranges 0 and flags reset; no tag 1: type 0, nothing selected.
    recordfile::RecordDocument file;
    GOTaggedRecord newer(file.Record(), false, false);
    // The record holds real values, 0.7 as a range bound and false in tag 25, so that the 0 and
    // the true expected below prove they were passed over. ReadSettings still returns true, so
    // success does not mean that the ranges were taken.
    newer.WriteLong(1, 3);
    newer.WriteDouble(20, 0.7);
    newer.WriteBool(25, false);
    newer.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{6});
    GOVSelectColorRange read;
    ASSERT_TRUE(read.ReadSettings(newer));
    EXPECT_EQ(read.GetRangeEnd(0), 0);
    EXPECT_TRUE(read.GetSelectAllSpotColors());
    recordfile::RecordDocument emptyFile;
    GOTaggedRecord empty(emptyFile.Record(), false, false);
    GOVSelectColorRange blank;
    ASSERT_TRUE(blank.ReadSettings(empty));
    EXPECT_EQ(blank.GetColorSpaceType(), 0);
    EXPECT_TRUE(Selected(blank).empty());
}

TEST_F(ColourSelectsTest, TheICCSubtypeSelectMatchesProfileKinds) {
    // For each of the three checks 4 means off, while 0, 1 and 2 ask for a gray, an RGB or a CMYK
    // profile.
    struct Case {
        const char* name;
        int32_t fill, stroke, image;
        Picks picks;
    };
    // Object 27 has an RGB profile on both paints and so passes the first row. Object 28 has one
    // on its fill only and fails there, but it passes once the stroke check is off. The image
    // check is an alternative to the text checks: the second row picks fills although no image
    // matches. A popup value outside the known kinds matches nothing.
    const Case cases[] = {
        // Both text checks on: a fill alone is not enough.
        {"RGB fill and stroke", 1, 1, 4, {27}},
        {"RGB fills and images", 1, 4, 1, {13, 18, 27, 28}},
        {"RGB strokes", 4, 1, 4, {27}},
        {"CMYK fills", 2, 4, 4, {12}},
        {"gray fills", 0, 4, 4, {}},
        {"popup 9", 9, 4, 4, {}},
        {"CMYK images", 4, 4, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Selected(GOVSelectByICCTagSubType(c.fill, c.stroke, c.image)), c.picks);
    }
    const GOVSelectByICCTagSubType defaults;
    EXPECT_TRUE(Selected(defaults).empty());
    EXPECT_EQ(defaults.GetPopupImageFill(), 1);

    // Tag 1 packs the six settings; a record without it reads as all off.
    const GOVSelectByICCTagSubType written(3, 4, 2);
    recordfile::RecordDocument file;
    GOTaggedRecord record(file.Record(), false, false);
    written.WriteSettings(record);
    int32_t bits = 0;
    ASSERT_TRUE(record.ReadLong(1, bits));
    // The image setting lies in the lowest bits with its on flag in bit 4, the stroke setting
    // starts at bit 5 with its flag in bit 9, and the fill setting starts at bit 10 with its flag
    // in bit 14. The stroke was given as 4, so its flag is clear and its setting is stored as 0.
    // The sum is 2 + 16 + 3072 + 16384 = 19474.
    EXPECT_EQ(bits, 2 | 1 << 4 | 0 << 5 | 0 << 9 | 3 << 10 | 1 << 14);
    GOVSelectByICCTagSubType read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetPopupTextFill(), 3);
    EXPECT_TRUE(read.GetCheckTextFill());
    EXPECT_FALSE(read.GetCheckTextStroke());
    EXPECT_EQ(read.GetPopupImageFill(), 2);
    recordfile::RecordDocument emptyFile;
    GOTaggedRecord empty(emptyFile.Record(), false, false);
    // The same object is read into again while it still holds fill 3 and image 2. The empty record
    // must clear these values, not leave them standing, and with no check on the select no longer
    // validates.
    ASSERT_TRUE(read.ReadSettings(empty));
    EXPECT_FALSE(read.GetCheckTextFill() || read.GetCheckTextStroke() || read.GetCheckImageFill());
    EXPECT_EQ(read.GetPopupImageFill(), 0);
    GString why;
    EXPECT_FALSE(read.Validate(why));
    EXPECT_EQ(Utf8(why), "Line %1: No object selected");
}

} // namespace govcoloursselectstest
