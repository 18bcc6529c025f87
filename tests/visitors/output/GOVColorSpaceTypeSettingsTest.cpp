// The colour-space type sets: their keys, the test of the spaces pikepdf wrote against them (the
// families by the PDF's own definitions, ICC spaces by the colour space of Ghostscript's
// profiles), complements, report texts, the ten bool settings and the stored table.
#include "visitors/output/GOVColorSpaceTypeSettings.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/output/ColourSpaceTypeFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/output/GOVSelectOPM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govcolorspacetypesettingstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using Types = GOVColorSpaceTypeSettings;

// Copies into a standard vector so that GoogleTest can compare whole lists and print them on
// failure.
std::vector<int32_t> ToVector(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

GTable<int32_t> ToTable(const std::vector<int32_t>& values) {
    GTable<int32_t> out;
    for (int32_t value : values)
        out.Append(value);
    return out;
}

// Takes the length from the buffer, so the bytes need no terminating zero.
std::string Text(const GBuffer& bytes) {
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

// A type outside 0 to 9 contributes an empty name, so 10 gives the bare suffix and -1 without a
// suffix gives an empty key. The suffix lets one visitor hold several type sets under separate
// keys.
TEST(GOVColorSpaceTypeSettingsTest, KeysAreTheTypeNamesFollowedByTheSuffix) {
    struct Case {
        int32_t type;
        const char* suffix;
        const char* key;
    };
    const Case cases[] = {
        {0, "", "DeviceCMYK"},
        {1, "", "DeviceGray"},
        {2, "", "DeviceRGB"},
        {3, "", "ICCTaggedGray"},
        {4, "", "ICCTaggedRGB"},
        {5, "", "ICCTaggedCMYK"},
        {6, "", "ICCTaggedLab"},
        {7, "", "CalibratedGray"},
        {8, "", "CalibratedRGB"},
        {9, "_Luminosity", "LabSpace_Luminosity"},
        {10, "_Luminosity", "_Luminosity"},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Text(Types::KeyFor(c.type, GBuffer(c.suffix))), c.key);
    }
}

// Has a suite name of its own because GoogleTest does not allow TEST and TEST_F in the same suite.
class GOVColorSpaceTypeMatchTest : public colourspacetypefixture::ColourSpaceFileTest {};

TEST_F(GOVColorSpaceTypeMatchTest, EachSpaceMatchesTheOneTypeOfItsFamily) {
    // Page 1 of the fixture: the ten spaces of types 0 to 9 in type order, then an ICCBased
    // space whose stream is no profile, a DeviceN and a Separation space.
    const char* const names[] = {"DeviceCMYK",     "DeviceGray", "DeviceRGB", "ICC gray", "ICC RGB",
                                 "ICC CMYK",       "ICC Lab",    "CalGray",   "CalRGB",   "Lab",
                                 "ICC unreadable", "DeviceN",    "Separation"};
    const std::vector<GOColorSpaceResource*> spaces = FillSpaces(0);
    // Must stop the test on a mismatch, because the names and the later direct indexes rely on
    // thirteen entries.
    ASSERT_EQ(spaces.size(), 13u);
    GTable<int32_t> everyType;
    for (int32_t type = 0; type < Types::kTypeCount; ++type)
        everyType.Append(type);
    for (size_t s = 0; s < spaces.size(); ++s) {
        SCOPED_TRACE(names[s]);
        ASSERT_NE(spaces[s], nullptr);
        // The position of a space doubles as its type number. ICC RGB at index 4 matches the list
        // {4} and no other single type, while indexes 10 to 12 equal no type and so must fail all
        // ten.
        for (int32_t type = 0; type < Types::kTypeCount; ++type)
            EXPECT_EQ(Types::Matches(GTable<int32_t>{type}, spaces[s]), int32_t(s) == type)
                << "type " << type;
        // Even the full list takes only the first ten. An ICCBased space with an unreadable
        // profile is not counted under its number of components, and DeviceN and Separation belong
        // to no type.
        EXPECT_EQ(Types::Matches(everyType, spaces[s]), s < 10);
        EXPECT_FALSE(Types::Matches(GTable<int32_t>(), spaces[s]));
    }
    // A null space is a plain mismatch, so callers may pass one.
    EXPECT_FALSE(Types::Matches(everyType, nullptr));
    // The object form tests its own list.
    const Types cmykAndICCCMYK(GTable<int32_t>{Types::kDeviceCMYK, Types::kICCTaggedCMYK}, false);
    // Indexes 5 and 0 are the ICC and the device CMYK space, both in the list. Index 4 is ICC RGB,
    // which shows that being an ICC space is not enough.
    EXPECT_TRUE(cmykAndICCCMYK.Matches(spaces[5]));
    EXPECT_TRUE(cmykAndICCCMYK.Matches(spaces[0]));
    EXPECT_FALSE(cmykAndICCCMYK.Matches(spaces[4]));
}

TEST(GOVColorSpaceTypeSettingsTest, ComplementsKeepTheirOrderWithAndWithoutLab) {
    struct Case {
        std::vector<int32_t> set;
        bool withLab;
        std::vector<int32_t> complement;
    };
    // The output order is fixed as 0, 1, 2, 7, 8, 9, 3, 4, 5, 6 whatever the order of the input.
    // Without Lab both 9 and 6 are left out, the Lab space and the ICC Lab type. Duplicates do no
    // harm: {6, 9, 5, 5} leaves 0, 1, 2, 7, 8, 3, 4.
    const Case cases[] = {
        {{0, 1}, true, {2, 7, 8, 9, 3, 4, 5, 6}},   {{0, 1}, false, {2, 7, 8, 3, 4, 5}},
        {{}, true, {0, 1, 2, 7, 8, 9, 3, 4, 5, 6}}, {{6, 9, 5, 5}, true, {0, 1, 2, 7, 8, 3, 4}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {}}, {{0, 1, 2, 3, 4, 5, 7, 8}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set) + (c.withLab ? " with Lab" : ""));
        // The leftover 42 must be gone afterwards, so the call replaces the table's content.
        GTable<int32_t> out{42};
        Types::Complement(ToTable(c.set), c.withLab, out);
        EXPECT_EQ(ToVector(out), c.complement);
    }
    // In place.
    GTable<int32_t> same{0, 1};
    // Input and output are the same table here. Emptying the output before the input is read would
    // lose 0 and 1 and give all ten types.
    Types::Complement(same, true, same);
    EXPECT_EQ(ToVector(same), (std::vector<int32_t>{2, 7, 8, 9, 3, 4, 5, 6}));
}

TEST(GOVColorSpaceTypeSettingsTest, DescriptionsNameTheFourICCTypesOnce) {
    struct Case {
        std::vector<int32_t> set;
        std::vector<int32_t> messages;
    };
    // With all four ICC types present a single message, 4310894, stands for them; with three or
    // fewer each has its own. The order of the set does not matter: the second case lists its
    // types from 9 down, yet its messages start with 4310891, the one for type 0.
    const Case cases[] = {
        {{3, 4, 5, 6, 0}, {4310891, 4310894}},
        {{9, 7, 8, 2, 1, 0}, {4310891, 4310892, 4310893, 4310900, 4310899, 4310901}},
        {{6, 4}, {4310896, 4310898}},
        {{5, 3, 4}, {4310895, 4310896, 4310897}},
        {{}, {}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {4310891, 4310892, 4310893, 4310900, 4310899, 4310901, 4310894}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set));
        GTable<int32_t> out{1};
        Types::DescribeTypes(ToTable(c.set), out);
        EXPECT_EQ(ToVector(out), c.messages);
    }
}

TEST(GOVColorSpaceTypeSettingsTest, TenBoolSettingsPublishAndLoadInTypeOrder) {
    // Serves here only as a holder of settings; its own options play no part in the checks.
    GOVSelectOPM visitor(true, true, 1, false);
    const GBuffer suffix("_Test");
    Types::PublishDefaults(visitor, GTable<int32_t>{9, 0, 9}, suffix);
    for (int32_t type = 0; type < Types::kTypeCount; ++type) {
        const bool* on = GetValueAs<bool>(visitor.GetSetting(Types::KeyFor(type, suffix)).Get());
        ASSERT_NE(on, nullptr) << type;
        EXPECT_EQ(*on, type == 0 || type == 9) << type;
    }
    GTable<int32_t> loaded;
    Types::LoadSettings(visitor, loaded, suffix);
    // The set was published as {9, 0, 9}. Ten bools can keep neither order nor duplicates, so it
    // comes back once each and in type order.
    EXPECT_EQ(ToVector(loaded), (std::vector<int32_t>{0, 9}));

    // An empty set is published as well and must switch the earlier 0 and 9 off. The 3 put into
    // the table beforehand shows that loading clears it first.
    Types::PublishValues(visitor, GTable<int32_t>(), suffix);
    loaded = GTable<int32_t>{3};
    Types::LoadSettings(visitor, loaded, suffix);
    EXPECT_EQ(loaded.GetCount(), 0);

    // A setting of another kind stops the load with the settings error; the types before it
    // stay.
    Types::PublishValues(visitor, GTable<int32_t>{1, 2, 6}, suffix);
    // Types are loaded from 0 upwards. 0 is off, 1 and 2 are added, and the integer at type 3
    // raises the error, so 6 is not reached although it is on.
    visitor.SetSetting(Types::KeyFor(Types::kICCTaggedGray, suffix),
                       GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // Caught by hand because the error number is checked too; reaching the line after the call
    // counts as a failure.
    try {
        Types::LoadSettings(visitor, loaded, suffix);
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 2450);
    }
    EXPECT_EQ(ToVector(loaded), (std::vector<int32_t>{1, 2}));
}

TEST(GOVColorSpaceTypeSettingsTest, StoredTablesKeepOrderAndDuplicates) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        // The inner block ends the record's life before the document is closed.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        Types::WriteBinary(record, 4, GTable<int32_t>{5, 0, 5, 9});
        GTable<int32_t> read{1};
        Types::ReadBinary(record, 4, read);
        EXPECT_EQ(ToVector(read), (std::vector<int32_t>{5, 0, 5, 9}));
        // An absent tag empties the set.
        Types::ReadBinary(record, 7, read);
        EXPECT_EQ(read.GetCount(), 0);
    }
    doc.Close();
}

// Equality compares the lists element by element together with the flag. {0} and {0, 0} name the
// same type and still differ, as do {0, 1} and {1, 0}.
TEST(GOVColorSpaceTypeSettingsTest, SetsAreEqualWithTheSameFlagAndOrder) {
    EXPECT_EQ(Types(GTable<int32_t>{0, 1}, true), Types(GTable<int32_t>{0, 1}, true));
    EXPECT_NE(Types(GTable<int32_t>{0, 1}, true), Types(GTable<int32_t>{1, 0}, true));
    EXPECT_NE(Types(GTable<int32_t>{0, 1}, true), Types(GTable<int32_t>{0, 1}, false));
    EXPECT_NE(Types(GTable<int32_t>{0}, false), Types(GTable<int32_t>{0, 0}, false));
}

} // namespace govcolorspacetypesettingstest
