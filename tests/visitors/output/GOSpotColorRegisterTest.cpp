// The spot-colour register: the key rule of spot colour names, and how entries merge, conflict
// and drop by their definitions.
#include "visitors/output/GOSpotColorRegister.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gospotcolorregistertest {

std::string Text(const GBuffer& bytes) {
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

GOSpotColorEntry Entry(const char* key, const char* name, std::vector<double> values,
                       int32_t type = GOColorSpaceResource::kDeviceCMYK, bool hasNone = false) {
    GOSpotColorEntry entry;
    entry.mKey = GBuffer(key);
    entry.mFoundNames.Append(GBuffer(name));
    entry.mAlternateType = type;
    for (double value : values)
        entry.mAlternateValues.Append(value);
    entry.mHasNone = hasNone;
    return entry;
}

std::vector<std::string> Names(const GOSpotColorEntry& entry) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < entry.mFoundNames.GetCount(); ++i)
        names.push_back(Text(entry.mFoundNames[i]));
    return names;
}

TEST(GOSpotColorRegisterTest, NamesBecomeKeysByTheSuffixAndCaseRules) {
    const struct {
        std::string name;
        bool suffixes;
        bool ignoreCase;
        std::string key;
    } cases[] = {
        {"PANTONE 185 C", true, false, "PANTONE 185"},
        {"PANTONE 185 CVC", true, false, "PANTONE 185"},
        {"PANTONE 185 C", false, false, "PANTONE 185 C"},
        {"pantone 185 c", true, false, "pantone 185"},
        {"pantone 185 c", true, true, "PANTONE 185"},
        {"PANTONE Warm Red C", true, false, "PANTONE Warm Red"},
        {"HKS 43 K", true, false, "HKS 43"},
        {"ANPA 123 XY", true, false, "ANPA 123"},
        // One space only: the digit rule, and the digits end the name.
        {"PANTONE 185", true, false, "PANTONE 185"},
        {"TOYO 0001 pc", true, false, "TOYO 0001"},
        {"Spot12abc", true, false, "Spot12"},
        {"Gold", true, false, "Gold"},
        {"Gold", false, true, "GOLD"},
        {"", true, true, ""},
        // Bytes that are no UTF-8 are read in the platform's encoding and keyed as UTF-8.
        {"\xE9t\xE9 1x", true, false, "\xC3\xA9t\xC3\xA9 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GBuffer name;
        name.Assign(c.name.data(), int32_t(c.name.size()));
        EXPECT_EQ(Text(NormalizeSpotColorName(name, c.suffixes, c.ignoreCase)), c.key);
    }
}

TEST(GOSpotColorRegisterTest, EntriesMergeConflictOrDropByTheirDefinitions) {
    GOSpotColorRegister spots;
    spots.Add(Entry("Red", "Red", {0, 0.9, 0, 0}), false);
    // Within 0.001: the same definition, the second name joins the first entry.
    spots.Add(Entry("Red", "RED", {0, 0.9005, 0, 0}), false);
    spots.Add(Entry("Red", "Red", {0, 0.902, 0, 0}), false);
    spots.Add(Entry("Red", "Red", {0, 0.95, 0, 0}), false);
    spots.Add(Entry("Blue", "Blue", {1, 0.5, 0, 0}), false);
    // Another alternate space differs; a None colorant makes a known key incomparable.
    spots.Add(Entry("Blue", "Blue", {1, 0.5, 0}, GOColorSpaceResource::kDeviceRGB), false);
    spots.Add(Entry("Gray", "Gray", {0.5}), false);
    spots.Add(Entry("Gray", "Gray", {0.7}, GOColorSpaceResource::kDeviceCMYK, true), false);
    ASSERT_EQ(spots.GetEntries().size(), 6u);
    EXPECT_EQ(Names(spots.GetEntries()[0]), std::vector<std::string>({"Red", "RED"}));
    EXPECT_EQ(spots.GetDistinctKeyCount(), 3);
    // A key with three definitions is listed once.
    ASSERT_EQ(spots.GetConflictingKeys().GetCount(), 2);
    EXPECT_EQ(Text(spots.GetConflictingKeys()[0]), "Red");
    EXPECT_EQ(Text(spots.GetConflictingKeys()[1]), "Blue");

    GOSpotColorRegister byName;
    byName.Add(Entry("GOLD", "Gold", {0, 0.2, 0.8, 0}), true);
    byName.Add(Entry("GOLD", "GOLD", {1, 1, 1, 1}), true);
    byName.Add(Entry("GOLD", "Gold", {0, 0, 0, 0}), true);
    ASSERT_EQ(byName.GetEntries().size(), 1u);
    EXPECT_EQ(Names(byName.GetEntries()[0]), std::vector<std::string>({"Gold", "GOLD"}));
    EXPECT_EQ(byName.GetConflictingKeys().GetCount(), 0);

    // A copy holds the entries; clearing empties everything.
    GOSpotColorRegister copy(spots);
    spots.Clear();
    EXPECT_EQ(copy.GetEntries().size(), 6u);
    EXPECT_TRUE(spots.GetEntries().empty());
    EXPECT_EQ(spots.GetDistinctKeyCount(), 0);
}

TEST(GOSpotColorRegisterTest, ComparisonOfDefinitions) {
    const struct {
        GOSpotColorEntry first;
        GOSpotColorEntry second;
        GOSpotColorEntry::CompareResult result;
    } cases[] = {
        {Entry("A", "A", {0.9}), Entry("A", "A", {0.9009}), GOSpotColorEntry::kIdentical},
        {Entry("A", "A", {0.9}), Entry("A", "A", {0.9011}), GOSpotColorEntry::kDifferent},
        // Only the values both have are compared.
        {Entry("A", "A", {0.9, 0.1}), Entry("A", "A", {0.9}), GOSpotColorEntry::kIdentical},
        {Entry("A", "A", {0.9}, 514, true), Entry("A", "A", {0.2}),
         GOSpotColorEntry::kNotComparable},
        {Entry("A", "A", {0.9}, 514, true), Entry("A", "A", {0.9}, 513),
         GOSpotColorEntry::kDifferent},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].first.Compare(cases[i].second), cases[i].result);
    }
}

} // namespace gospotcolorregistertest
