// The page-box fixes run as actions of a list over small files: moving a box, removing one,
// normalising the boxes to the media box and setting the rotation. The boxes and /Rotate of the
// saved file are read back with qpdf, which also checks the file.
#include "visitors/document/GOVChangeMovePageBox.h"
#include "visitors/document/GOVChangeNormalizeBox.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/document/GOVChangeRemovePageBox.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GAObject.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxfixestest {

using runlistfixture::Entries;
// Per page from 1, the entries qpdf reads: key to values.
using PageEntries = std::map<int, std::map<std::string, std::vector<double>>>;

// The folder is static, so the script that writes the fixtures runs once and later tests in the
// same process share its files. The path comes back through a parameter because the gtest ASSERT
// macros work only in functions that return void.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_page_box_fix_fixtures.py",
                                       sFolder);
    // The pointer is still null when the script wrote no folder. Stopping here keeps the
    // dereference below from running on null.
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Runs the reader script on the file and parses its output, one entry per line: the page number,
// the key, then the values. A line such as "3 /Rotate 90" becomes entries[3]["/Rotate"] = {90}. A
// failed command is reported with its output, and parsing goes on because a function that returns
// a value can't use ASSERT.
PageEntries EntriesOf(const std::string& file) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/document/page_entries_of.py '" +
                                           file + "'",
                                       &output),
              0)
        << output;
    PageEntries entries;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int page = 0;
        std::string key;
        // A line that doesn't start with a whole number and a key, such as a blank one, is
        // skipped.
        if (!(words >> page >> key))
            continue;
        // The key is entered before any value is read, so a key with no numbers after it still
        // counts as present, with an empty list. The tests that count keys depend on presence
        // alone.
        std::vector<double>& values = entries[page][key];
        double value = 0;
        while (words >> value)
            values.push_back(value);
    }
    return entries;
}

// The tolerance of 1e-4 absorbs rounding in the saved numbers, yet still tells 0.0005 from 0,
// which page 2 of move.pdf relies on. A difference in size ends this helper only, before the loop
// could index past the shorter list; the calling test goes on.
void ExpectValues(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "value " << i;
}

// Wraps the value in a GConcreteValueImp of exactly type T and fails if SetSetting gives back
// null. T matters: a MoveType held as a double isn't taken as the int32_t one, so callers write
// Set<int32_t> or cast box kinds to GOPage::PageBoxType. Call LoadSettings afterwards, as the
// tests do before they use the action.
template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

class PageBoxFixesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A fatal failure in a helper only leaves the helper, so it has to be checked here to stop
        // the set-up as well.
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Runs the action over the fixture, saves the result and reads it back; the instances of
    // each page go to instances.
    PageEntries RunAndRead(const GOVisitorBase& action, const char* fixture,
                           std::vector<int>& instances) {
        // The counter gives each run its own file name, since a test that loops over cases calls
        // this several times within one folder.
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            // The inner block ends the life of the document before qpdf opens the saved file.
            // Within it, entries is declared after document and so is destroyed first.
            GODocument document(pikepdffixtures::PathOf(mFolder + "/" + fixture));
            Entries entries;
            // The action passed in serves as a prototype: what runs are the entries Expand makes
            // from it, and the last of them supplies the record configuration read below.
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            GOVisitorBase* run = entries.back().get();
            // One number per page, in page order, with 0 for a page that reported nothing. This is
            // what the tests compare with lists such as {1, 0, 1, 0}.
            instances = PageInstances(document, run->GetRecordConfiguration());
            mLastConfiguration = run->GetRecordConfiguration();
            // The references to the pages are dropped before the document is saved.
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        // qpdf exits with 0 only when it finds neither errors nor warnings, so a mere warning
        // fails here too. Its error stream is joined to the output to show up in the failure
        // message.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return EntriesOf(out);
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    GrRecordConfiguration* mLastConfiguration = nullptr;
};

// The boxes worked by hand. Page 3 of move.pdf is 200 x 100 turned by 90: it shows 100 x 200,
// a stored point (x, y) shows at (y, 200 - x), so the displayed lower-left corner of a box is its
// stored lower-right one.
TEST_F(PageBoxFixesTest, MovedBoxesLandWhereTheMoveTypeSays) {
    struct Case {
        const char* what;
        int32_t moveType;
        int32_t source;
        bool useRotation;
        double a, b;
        std::vector<int> instances;
        // Per page from 1, the moved box as stored; empty where the page keeps the box it had.
        std::map<int, std::vector<double>> moved;
    };
    // On page 3 the stored bleed box is {5, 5, 195, 95}. Its displayed lower-left corner is the
    // stored (195, 5), and that of the media box is (200, 0), so aligning adds (5, -5) and gives
    // {10, 0, 200, 90}. Moving by (5, -3) as displayed adds 5 to the stored y and 3 to the stored
    // x, giving {8, 10, 198, 100}. On page 2 the box starts 0.0005 off the corner: aligning counts
    // that as already in place, reports nothing and leaves the value unrounded.
    const Case cases[] = {
        {"the bleed box onto the media box's lower-left corner",
         0,
         GOPage::kBleedBox,
         true,
         0,
         0,
         {1, 0, 1, 0},
         {{1, {0, 0, 100, 100}}, {2, {0.0005, 0, 100, 100}}, {3, {10, 0, 200, 90}}}},
        {"the trim box's displayed lower-left corner to the origin",
         1,
         GOPage::kTrimBox,
         true,
         0,
         0,
         {0, 0, 1, 0},
         {{3, {150, 0, 200, 30}}}},
        {"the bleed box by (5, -3) as displayed",
         2,
         GOPage::kBleedBox,
         true,
         5,
         -3,
         {1, 1, 1, 1},
         // Page 4 holds no bleed box: the box it falls back to, the media box, moves in.
         {{1, {15, 7, 115, 107}},
          {2, {5.0005, -3, 105, 97}},
          {3, {8, 10, 198, 100}},
          {4, {5, -3, 205, 197}}}},
        {"the bleed box by (5, -3) as stored",
         2,
         GOPage::kBleedBox,
         false,
         5,
         -3,
         {1, 1, 1, 1},
         {{1, {15, 7, 115, 107}},
          {2, {5.0005, -3, 105, 97}},
          {3, {10, 2, 200, 92}},
          {4, {5, -3, 205, 197}}}},
    };
    // Indexed by the box kind, which starts at 1 with the media box; slot 0 only pads the array.
    const char* key[] = {nullptr, "/MediaBox", "/CropBox", "/ArtBox", "/TrimBox", "/BleedBox"};
    const PageEntries before = EntriesOf(mFolder + "/move.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh action for each case, so that no setting carries over from the one before.
        GOVChangeMovePageBox move;
        Set<int32_t>(move, "MoveType", c.moveType);
        Set(move, "SourceBox", GOPage::PageBoxType(c.source));
        Set(move, "TargetBox", GOPage::PageBoxType(GOPage::kMediaBox));
        Set(move, "AnchorPoint", GPositionSupport::kBottomLeft);
        Set(move, "UseRotation", c.useRotation);
        // Type 1 takes its two numbers as the new origin, while type 2 takes them as a
        // translation. Type 0 gets zeros in the translation settings.
        Set(move, c.moveType == 1 ? "NewOriginX" : "XTranslation", c.a);
        Set(move, c.moveType == 1 ? "NewOriginY" : "YTranslation", c.b);
        move.LoadSettings();
        std::vector<int> instances;
        const PageEntries after = RunAndRead(move, "move.pdf", instances);
        EXPECT_EQ(instances, c.instances);
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(page);
            // Walks the entries the page had before, so a box that was lost or altered by accident
            // is noticed, /Rotate included where the page has one.
            for (const auto& entry : before.at(page)) {
                // Only the moved box changes.
                if (entry.first == key[c.source] && c.moved.count(page))
                    continue;
                ExpectValues(after.at(page).at(entry.first), entry.second);
            }
            // The loop above can't see a box that is new to the page. The count in the else branch
            // does: page 4 has no bleed box, and aligning must not write one there.
            if (c.moved.count(page))
                ExpectValues(after.at(page).at(key[c.source]), c.moved.at(page));
            else
                EXPECT_EQ(after.at(page).count(key[c.source]),
                          before.at(page).count(key[c.source]));
        }
    }
}

// Without any settings the action aligns the bleed box to the lower left of the media box. The
// anchor set along with type 2 has no part in that type's description, but shows up as "upper
// right" once the type falls back to align.
TEST_F(PageBoxFixesTest, MoveTypeOfAnotherValueTypeBecomesAlignAndTheDescriptionsFollowTheType) {
    GOVChangeMovePageBox move;
    GString text;
    move.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
              "Move bleed box to lower left of media box");
    Set<int32_t>(move, "MoveType", 2);
    Set(move, "AnchorPoint", GPositionSupport::kTopRight);
    move.LoadSettings();
    move.GetDescription(text);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the format of the numbers open.
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()).rfind("Move bleed box by (", 0), 0u);
    // The same number 2, but held as a double: it is not converted, and the action takes type 0
    // instead.
    move.SetSetting(GBuffer("MoveType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(2.0)));
    move.LoadSettings();
    move.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
              "Move bleed box to upper right of media box");
}

// The settings lie at tags 0 to 8 in the order they are set here. Box kinds and the anchor are
// stored as plain integers, so changing the order or the numbering of those enums would alter the
// meaning of saved records.
TEST_F(PageBoxFixesTest, TheMoveRecordKeepsItsNineSettingsFromTagZero) {
    GOVChangeMovePageBox move;
    Set<int32_t>(move, "MoveType", 1);
    Set(move, "SourceBox", GOPage::PageBoxType(GOPage::kTrimBox));
    Set(move, "TargetBox", GOPage::PageBoxType(GOPage::kCropBox));
    Set(move, "AnchorPoint", GPositionSupport::kRightMiddle);
    Set(move, "NewOriginX", 12.5);
    Set(move, "NewOriginY", -3.25);
    Set(move, "UseRotation", false);
    Set(move, "XTranslation", 7.0);
    Set(move, "YTranslation", 8.0);
    move.LoadSettings();
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    move.WriteSettings(record);
    int32_t longs[4] = {};
    for (int32_t tag = 0; tag < 4; ++tag)
        ASSERT_TRUE(record.ReadLong(tag, longs[tag])) << tag;
    // Move type 1, trim box 4, crop box 2 and right middle 7: four different numbers, so two
    // swapped tags would be noticed.
    EXPECT_EQ(std::vector<int32_t>(longs, longs + 4), (std::vector<int32_t>{1, 4, 2, 7}));
    double x = 0, y = 0, dx = 0, dy = 0;
    // Starts as true so that the false expected below must come from the record.
    bool rotation = true;
    ASSERT_TRUE(record.ReadDouble(4, x) && record.ReadDouble(5, y) &&
                record.ReadBool(6, rotation) && record.ReadDouble(7, dx) &&
                record.ReadDouble(8, dy));
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, -3.25);
    EXPECT_FALSE(rotation);
    EXPECT_EQ(dx, 7.0);
    EXPECT_EQ(dy, 8.0);
    // The description at the end is built from what ReadSettings restored, with no LoadSettings in
    // between.
    GOVChangeMovePageBox read;
    ASSERT_TRUE(read.ReadSettings(record));
    recordfile::RecordDocument copy;
    const GOTaggedRecord again(copy.Record(), false, false);
    read.WriteSettings(again);
    for (int32_t tag = 0; tag <= 8; ++tag) {
        GAObject first, second;
        EXPECT_EQ(record.Get(tag, first), again.Get(tag, second)) << tag;
    }
    GString text;
    read.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet())
                  .rfind("Move lower left corner of trim box to (", 0),
              0u);
}

TEST_F(PageBoxFixesTest, RemovingABoxTakesItFromThePagesThatHoldIt) {
    // The ids follow the kind as 3127 + kind, for example 3127 + 4 = 3131 for the trim box. The
    // media box, kind 1, would give 3128 by that rule, which the last check excludes.
    const struct {
        int32_t kind;
        int32_t id;
        const char* name;
        const char* key;
        int32_t reportName;
    } cases[] = {
        {GOPage::kCropBox, 3129, "Remove crop box", "/CropBox", 4308606},
        {GOPage::kArtBox, 3130, "Remove art box", "/ArtBox", 4308607},
        {GOPage::kTrimBox, 3131, "Remove trim box", "/TrimBox", 4308608},
        {GOPage::kBleedBox, 3132, "Remove bleed box", "/BleedBox", 4308609},
    };
    const PageEntries before = EntriesOf(mFolder + "/remove.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeRemovePageBox remove(c.kind);
        EXPECT_EQ(remove.GetID(), c.id);
        GString name;
        remove.GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), c.name);
        std::vector<int> instances;
        const PageEntries after = RunAndRead(remove, "remove.pdf", instances);
        // Page 2 holds none of the boxes: nothing to report there.
        EXPECT_EQ(instances, (std::vector<int>{1, 0}));
        EXPECT_EQ(after.at(1).count(c.key), 0u);
        // The other boxes of page 1 must come through with their values unchanged.
        for (const auto& entry : before.at(1))
            if (entry.first != c.key)
                ExpectValues(after.at(1).at(entry.first), entry.second);
        ASSERT_NE(mLastConfiguration, nullptr);
        // The report gets the box as a string id under the constant BoxType, so the test compares
        // ids and not translated text.
        const GrValue* box = mLastConfiguration->GetConstants()->GetValue(GName("BoxType"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Equals(GrValueStringID(c.reportName)));
    }
    // Outside 2 to 5 no id is set.
    EXPECT_NE(GOVChangeRemovePageBox(GOPage::kMediaBox).GetID(), 3128);
}

// Two version numbers are at work: GetVersion returns 6, while the versions table in the record
// holds the single entry 2. Tag 1 holds the constant 1 and tag 2 the kind.
TEST_F(PageBoxFixesTest, TheRemoveRecordStoresVersionTwoAndTheKind) {
    GOVChangeRemovePageBox remove(GOPage::kTrimBox);
    EXPECT_EQ(remove.GetVersion(), 6);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    remove.WriteSettings(record);
    GTable<int32_t> versions;
    ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
    ASSERT_EQ(versions.GetCount(), 1);
    EXPECT_EQ(versions[0], 2);
    int32_t constant = 0, kind = 0;
    ASSERT_TRUE(record.ReadLong(1, constant));
    ASSERT_TRUE(record.ReadLong(2, kind));
    EXPECT_EQ(constant, 1);
    EXPECT_EQ(kind, GOPage::kTrimBox);
    // The kind comes from the prototype, not from the record.
    GOVChangeRemovePageBox crop(GOPage::kCropBox);
    // The record says trim box, yet reading succeeds and the action stays a crop box one.
    EXPECT_TRUE(crop.ReadSettings(record));
    EXPECT_EQ(crop.GetBoxKind(), GOPage::kCropBox);
}

TEST_F(PageBoxFixesTest, NormalisingClipsBoxesToTheMediaBoxAndDropsEmptyOnes) {
    GOVChangeNormalizeBox normalize;
    std::vector<int> instances;
    const PageEntries after = RunAndRead(normalize, "normalize.pdf", instances);
    // Page 1: the crop box rewritten, the trim box (outside) and the bleed box (no width)
    // removed; page 2 left alone; page 3: the trim box (no height) removed, the bleed box cut.
    // A page's record counts the page once.
    EXPECT_EQ(instances, (std::vector<int>{1, 0, 1}));
    ExpectValues(after.at(1).at("/CropBox"), {0, 0, 200, 200});
    EXPECT_EQ(after.at(1).count("/TrimBox"), 0u);
    EXPECT_EQ(after.at(1).count("/BleedBox"), 0u);
    // The art box lies within the media box and has an area, so it stays as it was although its
    // neighbours on the page are changed.
    ExpectValues(after.at(1).at("/ArtBox"), {10, 10, 100, 100});
    ExpectValues(after.at(2).at("/CropBox"), {0, 0, 200, 200});
    ExpectValues(after.at(2).at("/TrimBox"), {10, 10, 190, 190});
    EXPECT_EQ(after.at(3).count("/TrimBox"), 0u);
    // The bleed box reached past the media box; only the part inside {0, 0, 200, 200} is kept.
    ExpectValues(after.at(3).at("/BleedBox"), {150, 0, 200, 200});
    for (int page = 1; page <= 3; ++page)
        ExpectValues(after.at(page).at("/MediaBox"), {0, 0, 200, 200});
}

// The angle 45 from the constructor gives way to the Rotate setting of 90 once LoadSettings has
// run.
TEST_F(PageBoxFixesTest, TheRotationIsSetAsGivenWithoutReducingTheOldOne) {
    GOVChangePageRotation rotation(45);
    Set<int32_t>(rotation, "Rotate", 90);
    rotation.LoadSettings();
    GString text;
    rotation.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Set page rotation to 90 degrees");
    std::vector<int> instances;
    const PageEntries after = RunAndRead(rotation, "rotate.pdf", instances);
    // 0, 90, 450 and -270: only the page already at 90 stays.
    EXPECT_EQ(instances, (std::vector<int>{1, 0, 1, 1}));
    for (int page = 1; page <= 4; ++page)
        ExpectValues(after.at(page).at("/Rotate"), {90});
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    rotation.WriteSettings(record);
    int32_t stored = 0;
    ASSERT_TRUE(record.ReadLong(1, stored));
    EXPECT_EQ(stored, 90);
    // Unlike the kind of the remove action, the angle is taken from the record: 0 from the
    // constructor becomes 90.
    GOVChangePageRotation read(0);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetRotation(), 90);
}

// None of the stored values 0, 90, 450 and -270 is 180, so all four pages report, each with the
// constant Angle. Only the records matter here, so the document isn't saved.
TEST_F(PageBoxFixesTest, EachFixedRotationCarriesItsAngle) {
    GOVChangePageRotation rotation(180);
    GODocument document(pikepdffixtures::PathOf(mFolder + "/rotate.pdf"));
    Entries entries;
    runlistfixture::Expand({&rotation}, entries);
    for (auto& entry : entries)
        entry->SetSeverity(GrDefaultLogging::kWarning);
    Run(entries, document);
    const std::vector<GrValueRef> angles =
        Values(document, entries.back()->GetRecordConfiguration(), "Angle");
    ASSERT_EQ(angles.size(), 4u);
    for (const GrValueRef& angle : angles) {
        // The cast gives null if the angle was recorded as another kind of value, such as text,
        // and the assertion then ends the test before the pointer is used.
        const auto* number = dynamic_cast<const GrValueNumber*>(angle.Get());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetValue(), 180);
    }
}

} // namespace govpageboxfixestest
