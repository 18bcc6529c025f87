// The restriction item: its defaults and stored form (read back by qpdf), records that lack its
// tags, the list index after a list is removed, and the texts of its errors.

#include "profiles/items/GpetRestriction.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Plain UTF-8 text lets the checks compare with string literals and print both sides when they
// differ.
std::string GpetRestrictionUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The setters fill four values, Write puts them in a record, and the saved PDF is checked twice:
// through qpdf, and by reading the reopened record into a fresh item. The first check fixes the
// stored keys and types, the second shows that Read undoes Write.
TEST(GpetRestrictionTest, WrittenAsQpdfReadsItAndReadBack) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    recordfile::RecordDocument doc;
    GpetRestriction restriction;
    restriction.SetDefaults();
    restriction.SetName(GString("Images only"));
    restriction.SetOwnID(12);
    restriction.SetListIndex(2);
    restriction.SetReuseSelection(true);
    restriction.Write(GOTaggedRecord(doc.Record(), false, false));

    const std::string path = folder.Path("restriction.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    // Comparing the whole map makes a missing, extra or differently typed entry fail, not only a
    // wrong value. In qpdf's JSON the prefix u: marks a text string, so the name is stored as text
    // and not as a PDF name.
    const auto entries = recordfile::QpdfRecordEntries(path);
    const std::map<std::string, std::string> expected = {
        {"/100000", "143"}, {"/100004", "0"}, {"/100005", "1"},   {"/31000", "\"u:Images only\""},
        {"/31001", "12"},   {"/31002", "2"},  {"/31003", "true"},
    };
    EXPECT_EQ(entries, expected);

    GpetRestriction read;
    // The item starts from defaults, so the values checked below can only come from the reopened
    // record.
    read.SetDefaults();
    read.Read(GOTaggedRecord(reopened, false, false));
    EXPECT_EQ(GpetRestrictionUtf8(read.GetName()), "Images only");
    EXPECT_EQ(read.GetOwnID(), 12);
    EXPECT_EQ(read.GetListIndex(), 2);
    EXPECT_TRUE(read.GetReuseSelection());
    // The restriction's own id never takes the place of the item type.
    EXPECT_EQ(read.GetID(), GpetRestriction::kTypeID);
}

TEST(GpetRestrictionTest, AnEmptyRecordGivesTheDefaults) {
    recordfile::RecordDocument doc;
    GpetRestriction restriction;
    // Each field first gets a value other than its default, which shows that Read resets what the
    // record lacks instead of keeping the old value.
    restriction.SetName(GString("Old"));
    restriction.SetOwnID(4);
    restriction.SetListIndex(3);
    restriction.SetReuseSelection(true);
    restriction.Read(GOTaggedRecord(doc.Record(), false, false));
    EXPECT_EQ(GpetRestrictionUtf8(restriction.GetName()), "");
    EXPECT_EQ(restriction.GetOwnID(), 0);
    EXPECT_EQ(restriction.GetListIndex(), -1);
    EXPECT_FALSE(restriction.GetReuseSelection());
}

// Only an index above the removed one drops by one: 3 becomes 2 when list 1 goes. An equal or
// lower index stays, and so does -1, which must not slip to -2.
TEST(GpetRestrictionTest, ListIndexFollowsARemovedList) {
    struct Case {
        int32_t index;
        int32_t removed;
        int32_t after;
    };
    const Case cases[] = {
        {3, 1, 2},   // a list before it went
        {1, 1, 1},   // its own list went: left to the caller
        {0, 1, 0},   // a list after it went
        {-1, 0, -1}, // no list
        {2, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " after removing " << c.removed);
        GpetRestriction restriction;
        restriction.SetDefaults();
        restriction.SetListIndex(c.index);
        restriction.ListRemoved(c.removed);
        EXPECT_EQ(restriction.GetListIndex(), c.after);
    }
}

TEST(GpetRestrictionTest, RestrictionsAreEquivalentAndMakeNoVisitors) {
    GADoc pdf;
    pdf.CreateNew();
    {
        // The inner block ends the profile before the document it was built over is closed.
        GmProfile profile(pdf);
        GpetRestriction first, second;
        first.SetDefaults();
        second.SetDefaults();
        // Name and list index differ on purpose: equivalence looks at neither. Covers still
        // answers false for such an equivalent pair.
        second.SetName(GString("Text"));
        second.SetListIndex(4);
        EXPECT_TRUE(first.IsEquivalentTo(second, profile, profile));
        EXPECT_FALSE(first.Covers(second, profile, profile));
        GOVisitorList list(true);
        first.CreateCheckVisitors(profile, list);
        first.CreateFixVisitors(profile, true, list);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(first.ImportLegacy(profile), 0);
        GpetItemSummary summary;
        first.AppendSummary(summary);
        EXPECT_EQ(summary.mCheckPieces.GetCount() + summary.mFixPieces.GetCount(), 0);
    }
    pdf.Close();
}

// Each text is fetched directly by id and again through an exception built from that id alone, so
// both routes must agree. With no argument given, the %1 of the first text stays in place.
TEST(GpetRestrictionTest, ErrorTextsAreTheModelsOwn) {
    const std::map<int32_t, std::string> texts = {
        {GpetException::kRestrictionsFrom, "Restrictions from %1"},
        {GpetException::kExportDatabaseNotVisible,
         "Export failed because local Action List Database is not visible."},
        {GpetException::kNotRestricted, "Not restricted"},
        {GpetException::kNoSuchRestriction, "Restriction does not exists"},
        {GpetException::kRestrictionNotInCategory, "Restriction does not exists in category"},
        {GpetException::kRestrictionAlreadyInCategory,
         "Restriction is already present in category"},
        {GpetException::kBuiltInRestriction, "Not allowed for built-in \"Not restricted\""},
    };
    for (const auto& [id, text] : texts) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GpetRestrictionUtf8(GetLocalizedString(id)), text);
        EXPECT_EQ(GpetRestrictionUtf8(GpetException(id).GetMessageText()), text);
    }
}

} // namespace
