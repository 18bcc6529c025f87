// The settings of the fix that rasterises the selection: keys, defaults and the value kinds they
// load, the texts, the validation, the expansion into the run list, and the stored record, whose
// saved entries qpdf reads back.
#include "visitors/fontsimages/GOVChangeRasteriseSelection.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/RenderFixTestSupport.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/fontsimages/GOVImageCompressionType.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace govchangerasteriseselectiontest {

using Fix = GOVChangeRasteriseSelection;
using renderfixtest::Set;

// Converts to UTF-8 bytes so that EXPECT_EQ compares, and on failure prints, ordinary std::string
// values.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Runs three stages on one object: the defaults before any load, a load of values stored under the
// right key with the wrong kind, and a load of values of the right kind. The getters are checked
// after each LoadSettings, since that call carries the stored values into the fix.
TEST(GOVChangeRasteriseSelectionTest, SettingsLoadOnlyValuesOfTheirKind) {
    Fix fix;
    EXPECT_EQ(fix.GetID(), 4883);
    EXPECT_EQ(fix.GetVersion(), 2);
    EXPECT_EQ(fix.GetResolution(), 300);
    EXPECT_EQ(fix.GetCompressionType(), kGOVImageCompressionDCT);
    EXPECT_EQ(fix.GetCompressionQuality(), 75);
    EXPECT_TRUE(fix.GetAntiAliasing());
    EXPECT_TRUE(fix.GetIndexImages());
    EXPECT_FALSE(fix.GetBlendTo());
    EXPECT_EQ(fix.GetBlendToType(), Fix::kBlendToPageSpace);
    EXPECT_EQ(fix.GetBlendToAlternativeType(), Fix::kBlendToGray);
    EXPECT_FALSE(fix.GetCreateCopy());
    EXPECT_EQ(fix.GetInsertCopy(), Fix::kInsertOnTop);

    // Values of another kind are passed over: a long for an enumeration, a bool for a long.
    Set<bool>(fix, "Resolution", true);
    // Each number differs from the stored form of the default, which is 0 for these three
    // settings, so a long wrongly accepted as an enumeration would show up in the getters below.
    Set<int32_t>(fix, "CompressionType", 1);
    Set<int32_t>(fix, "BlendToType", 3);
    Set<int32_t>(fix, "InsertCopy", 2);
    fix.LoadSettings();
    EXPECT_EQ(fix.GetResolution(), 300);
    EXPECT_EQ(fix.GetCompressionType(), kGOVImageCompressionDCT);
    EXPECT_EQ(fix.GetBlendToType(), Fix::kBlendToPageSpace);
    EXPECT_EQ(fix.GetInsertCopy(), Fix::kInsertOnTop);

    // The same keys now get values of the matching kind, so an earlier mismatch must not block a
    // later load. Every value is the opposite of its default or at least different from it, for
    // example 150 against 300, so a key that is not read leaves its getter at the default and
    // fails.
    Set<int32_t>(fix, "Resolution", 150);
    Set<GOVImageCompressionType>(fix, "CompressionType", kGOVImageCompressionJPX);
    Set<int32_t>(fix, "CompressionQuality", 40);
    Set<bool>(fix, "AntiAliasing", false);
    Set<bool>(fix, "IndexImages", false);
    Set<bool>(fix, "BlendTo", true);
    Set<Fix::BlendToType>(fix, "BlendToType", Fix::kBlendToCMYK);
    Set<Fix::BlendToType>(fix, "BlendToAlternativeType", Fix::kBlendToRGB);
    Set<bool>(fix, "IgnoreBlendAndOverprint", true);
    Set<bool>(fix, "IgnoreOptionalContent", true);
    Set<bool>(fix, "ForceIntoSingleImage", true);
    Set<bool>(fix, "ForceIntoSeparateImages", true);
    Set<bool>(fix, "CreateCopy", true);
    Set<Fix::InsertCopyType>(fix, "InsertCopy", Fix::kInsertBelowGroup);
    fix.LoadSettings();
    EXPECT_EQ(fix.GetResolution(), 150);
    EXPECT_EQ(fix.GetCompressionType(), kGOVImageCompressionJPX);
    EXPECT_EQ(fix.GetCompressionQuality(), 40);
    EXPECT_FALSE(fix.GetAntiAliasing());
    EXPECT_FALSE(fix.GetIndexImages());
    EXPECT_TRUE(fix.GetBlendTo());
    EXPECT_EQ(fix.GetBlendToType(), Fix::kBlendToCMYK);
    EXPECT_EQ(fix.GetBlendToAlternativeType(), Fix::kBlendToRGB);
    EXPECT_TRUE(fix.GetIgnoreBlendAndOverprint());
    EXPECT_TRUE(fix.GetIgnoreOptionalContent());
    EXPECT_TRUE(fix.GetForceIntoSingleImage());
    EXPECT_TRUE(fix.GetForceIntoSeparateImages());
    EXPECT_TRUE(fix.GetCreateCopy());
    EXPECT_EQ(fix.GetInsertCopy(), Fix::kInsertBelowGroup);

    // The copy keeps every setting.
    const std::unique_ptr<GOVisitorBase> clone(fix.Clone());
    // Clone returns the base type; the cast also proves that the copy has the fix's own class
    // before its getters are used.
    const auto* copy = dynamic_cast<const Fix*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetResolution(), 150);
    EXPECT_EQ(copy->GetBlendToAlternativeType(), Fix::kBlendToRGB);
    EXPECT_EQ(copy->GetInsertCopy(), Fix::kInsertBelowGroup);
    EXPECT_TRUE(copy->GetForceIntoSeparateImages());
}

// The blend type counts only while BlendTo is on: the first case sets type 3 and still gets the
// text without a target. With BlendTo on, 0 to 3 each have their own wording, and the unknown
// value 9 falls back to Gray.
TEST(GOVChangeRasteriseSelectionTest, DescriptionNamesTheResolutionAndTheBlendTarget) {
    const struct {
        bool blendTo;
        int32_t type;
        const char* expected;
    } cases[] = {
        {false, 3, "Rasterize selection at 300 ppi"},
        {true, 0, "Rasterize selection at 300 ppi, blend to page blending space"},
        {true, 1, "Rasterize selection at 300 ppi, blend to Gray"},
        {true, 2, "Rasterize selection at 300 ppi, blend to RGB"},
        {true, 3, "Rasterize selection at 300 ppi, blend to CMYK"},
        {true, 9, "Rasterize selection at 300 ppi, blend to Gray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Fix fix;
        Set<bool>(fix, "BlendTo", c.blendTo);
        // The cast lets the out-of-range 9 be stored with the enumeration's kind, so LoadSettings
        // takes it and the fallback in the description is reached.
        Set<Fix::BlendToType>(fix, "BlendToType", Fix::BlendToType(c.type));
        fix.LoadSettings();
        GString text;
        fix.GetDescription(text);
        EXPECT_EQ(Utf8(text), c.expected);
    }
    GString name;
    Fix().GetName(name);
    EXPECT_EQ(Utf8(name), "Rasterize selection");
}

TEST(GOVChangeRasteriseSelectionTest, SingleImageNeedsBlendTo) {
    // Of the combinations tried, only a single image without BlendTo is refused; a single image
    // with BlendTo passes, and so does neither of the two.
    const struct {
        bool single;
        bool blendTo;
        bool valid;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.single << c.blendTo);
        Fix fix;
        Set<bool>(fix, "ForceIntoSingleImage", c.single);
        Set<bool>(fix, "BlendTo", c.blendTo);
        fix.LoadSettings();
        // A new text for each case, because a valid fix is expected to leave it empty. On refusal
        // the placeholder %1 is still in the message; Validate does not fill in the line number.
        GString why;
        EXPECT_EQ(fix.Validate(why), c.valid);
        EXPECT_EQ(Utf8(why), c.valid ? ""
                                     : "Line %1: \"Force into single image\" requires "
                                       "\"Blend to\"");
    }
}

// The order of the list is what matters here: select everything, clear the mark, remove the top
// selection, and only then the fix itself. The mark must be cleared while everything is selected,
// and that helper selection must be gone before the fix runs.
TEST(GOVChangeRasteriseSelectionTest, ExpansionClearsTheLastAddedMarkFirst) {
    Fix fix;
    Set<int32_t>(fix, "Resolution", 72);
    fix.LoadSettings();
    GTable<GOVisitorBase*> list;
    fix.ExpandInto(list);
    ASSERT_EQ(list.GetCount(), 4);
    const auto* selectAll = dynamic_cast<GOVSelectOperator*>(list[0]);
    const auto* clearMark = dynamic_cast<GOVSetLastAdded*>(list[1]);
    const auto* removeTop = dynamic_cast<GOVSelectOperator*>(list[2]);
    // The last entry is a separate heap object, not the address of the local fix, because the loop
    // at the end deletes every entry. It has to carry the loaded settings along, which the
    // resolution of 72 shows.
    const auto* self = dynamic_cast<Fix*>(list[3]);
    ASSERT_NE(selectAll, nullptr);
    ASSERT_NE(clearMark, nullptr);
    ASSERT_NE(removeTop, nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(selectAll->GetCode(), GOVSelectOperator::kSelectAll);
    EXPECT_EQ(clearMark->GetMode(), 0);
    EXPECT_EQ(removeTop->GetCode(), GOVSelectOperator::kRemoveTop);
    EXPECT_EQ(self->GetResolution(), 72);
    for (int32_t i = 0; i < list.GetCount(); ++i)
        delete list[i];
}

// Separate images alone need the second version, which holds tag 14; qpdf reads what was saved.
TEST(GOVChangeRasteriseSelectionTest, StoresTheSecondVersionOnlyForSeparateImages) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    // Each case lists only the tags it cares about. An empty text stands for a tag that must not
    // be in the record, as with tag 14 in the first case.
    const struct {
        const char* name;
        bool separate;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"one version",
         false,
         {{"/100005", "R [1]"},
          {"/1", "300"},
          {"/2", "0"},
          {"/3", "75"},
          {"/4", "true"},
          {"/5", "true"},
          {"/6", "false"},
          {"/7", "0"},
          {"/8", "1"},
          {"/9", "false"},
          {"/10", "false"},
          {"/11", "false"},
          {"/12", "false"},
          {"/13", "0"},
          {"/14", ""}}},
        {"separate images", true, {{"/100005", "R [1, 2]"}, {"/1", "300"}, {"/14", "true"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fix fix;
        Set<bool>(fix, "ForceIntoSeparateImages", c.separate);
        fix.LoadSettings();
        recordfile::RecordDocument doc;
        fix.WriteHeader(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path(std::string(c.name) + ".pdf");
        // The file has to be saved before qpdf can read it from the path; the reopened dictionary
        // serves the read-back further down.
        const GADict reopened = doc.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        std::map<std::string, std::string> own;
        // Narrows the entries qpdf found to the expected tags, so others do not disturb the
        // comparison. A missing tag becomes an empty text instead of dropping out of the map.
        for (const auto& entry : c.expected)
            own[entry.first] = entries.count(entry.first) ? entries[entry.first] : "";
        EXPECT_EQ(own, c.expected);
        // A new fix without any settings of its own, so a true for separate images can only come
        // from the saved record.
        Fix read;
        EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
        EXPECT_EQ(read.GetForceIntoSeparateImages(), c.separate);
        EXPECT_EQ(read.GetResolution(), 300);
        EXPECT_EQ(read.GetBlendToAlternativeType(), Fix::kBlendToGray);
    }
}

// Tag 14 is read only with the second version; a tag the chosen version lacks reads as 0 or
// false; a record of an unknown version keeps the defaults.
TEST(GOVChangeRasteriseSelectionTest, ReadsTheTagsOfTheChosenVersion) {
    // One fix reads three records in turn, so each step also shows that values from the previous
    // record do not linger.
    recordfile::RecordDocument first;
    const GOTaggedRecord one(first.Record(), false, false);
    one.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    one.WriteLong(Fix::kResolutionTag, 96);
    // Tag 14 is in the record, but the version table holds only 1, so the read must still give
    // false.
    one.WriteBool(Fix::kForceIntoSeparateImagesTag, true);
    Fix read;
    EXPECT_TRUE(read.ReadSettings(one));
    EXPECT_EQ(read.GetResolution(), 96);
    EXPECT_FALSE(read.GetForceIntoSeparateImages());
    // The tag was never written, so the result is 0 and not the default 75. Likewise the
    // alternative blend type reads as 0, although a new fix has Gray there, stored as 1.
    EXPECT_EQ(read.GetCompressionQuality(), 0);
    EXPECT_FALSE(read.GetAntiAliasing());
    EXPECT_EQ(read.GetBlendToAlternativeType(), 0);

    recordfile::RecordDocument second;
    const GOTaggedRecord two(second.Record(), false, false);
    // With 2 in the table the same tag 14 now counts. This record has no resolution, so the 96
    // from the first read turns into 0.
    two.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1, 2});
    two.WriteBool(Fix::kForceIntoSeparateImagesTag, true);
    two.WriteLong(Fix::kInsertCopyTag, 3);
    EXPECT_TRUE(read.ReadSettings(two));
    EXPECT_TRUE(read.GetForceIntoSeparateImages());
    EXPECT_EQ(read.GetInsertCopy(), 3);
    EXPECT_EQ(read.GetResolution(), 0);

    recordfile::RecordDocument third;
    const GOTaggedRecord other(third.Record(), false, false);
    // Version 3 alone is unknown to the fix, so the stored resolution of 20 is ignored.
    // ReadSettings still returns true and puts the defaults back: 300 replaces the 0 of the second
    // read, and the insert position goes from 3 to 0.
    other.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    other.WriteLong(Fix::kResolutionTag, 20);
    EXPECT_TRUE(read.ReadSettings(other));
    EXPECT_EQ(read.GetResolution(), 300);
    EXPECT_EQ(read.GetCompressionQuality(), 75);
    EXPECT_FALSE(read.GetForceIntoSeparateImages());
    EXPECT_EQ(read.GetInsertCopy(), 0);
}

} // namespace govchangerasteriseselectiontest
