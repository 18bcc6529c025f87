// The three crop-mark actions through an action list's run list over pages pikepdf wrote
// (make_crop_mark_fixtures.py): the marks they select, the boxes qpdf reads back from the saved
// file, the pages the check reports, and their settings and records.
#include "visitors/marks/GOVChangeSetBoxFromMarks.h"
#include "visitors/marks/GOVCheckCropMarks.h"
#include "visitors/marks/GOVSelectCropMarks.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectRepository.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/document/GOVCollectPaths.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace govcropmarkvisitorstest {

using Picks = std::set<int32_t>;

// Turns the text into a std::string, so that it can be compared with literals and is printed
// readably when a check fails.
std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    // The holder's type follows the argument's, and a reader such as GetValueAs<double> asks for
    // exactly one type. A deviation therefore has to be passed as 0.5 or 3.0 and a switch as a
    // bool; a plain 3 would make an int value.
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Passes itself to the base template as its argument, so the name in both places has to change
// together.
class GOVCropMarkVisitorsTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVCropMarkVisitorsTest> {
protected:
    void SetUp() override {
        // The tools are checked first, because the fixtures are made by a Python script and the
        // box test needs qpdf to read the saved files.
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/marks/make_crop_mark_fixtures.py"));
    }

    // The content objects of the page that the select alone in a run list left selected.
    Picks Selected(const GOVisitorBase& select, const std::string& file, int32_t page) {
        // The selection is a mark on the content objects of the loaded pages, so it is read while
        // the document is still in scope.
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Picks picks;
        // A page index past the end throws from at(). Missing content is reported with
        // ADD_FAILURE, as the fatal assertions cannot be used in a function that returns a value.
        GOContent* content = pages.at(size_t(page))->GetContent();
        if (content == nullptr) {
            ADD_FAILURE() << "no page content";
            return picks;
        }
        // The picks are positions in the page's content order, so the expected sets depend on the
        // order in which the fixture script draws.
        for (int32_t i = 0; i < content->GetCount(); ++i)
            if (content->GetAt(i)->IsSelected())
                picks.insert(i);
        return picks;
    }

    // The TrimBox and BleedBox of every page as qpdf reads them from the file.
    static std::vector<std::string> QpdfBoxes(const std::string& file) {
        // The script is written next to the PDF and follows each page's reference into qpdf's
        // object table. Rounding to four decimals and printing with %g turns 200.0 into "200" and
        // keeps 99.99 as it is, which gives the strings the tests compare. A page without one of
        // the two boxes raises a KeyError, so the list comes out short and the comparison fails.
        const std::string script = file + ".boxes.py";
        scratch::WriteFile(script, "import json,sys\n"
                                   "d=json.load(sys.stdin)\n"
                                   "o=d['qpdf'][1]\n"
                                   "for p in d['pages']:\n"
                                   "    v=o['obj:'+p['object']]['value']\n"
                                   "    r=lambda b:' '.join('%g'%round(x,4) for x in b)\n"
                                   "    print(r(v['/TrimBox'])+' | '+r(v['/BleedBox']))\n");
        const std::string out = Shell("qpdf --json --json-key=pages --json-key=qpdf '" + file +
                                      "' | python3 '" + script + "'");
        std::vector<std::string> lines;
        std::istringstream stream(out);
        std::string line;
        // One line per page in page order, so the index in the result is the page index.
        while (std::getline(stream, line))
            lines.push_back(line);
        return lines;
    }
};

TEST_F(GOVCropMarkVisitorsTest, TheSelectTakesTheMarksOfTheChosenBoxes) {
    struct Case {
        const char* name;
        bool trim;
        bool bleed;
        const char* file;
        Picks picks;
    };
    // The trim marks are the objects 0 to 7 and the bleed marks 8 to 15, so both together are 0 to
    // 15. An object outside that range in the result means that something other than a mark was
    // taken.
    Picks trim, bleed, both;
    for (int32_t i = 0; i < 8; ++i) {
        trim.insert(i);
        bleed.insert(8 + i);
    }
    both = trim;
    both.insert(bleed.begin(), bleed.end());
    const Case cases[] = {
        // The square inside the box is never taken.
        {"trim and bleed", true, true, "selects.pdf", both},
        {"trim only", true, false, "selects.pdf", trim},
        {"bleed only", false, true, "selects.pdf", bleed},
        // One set of marks is the trim marks.
        {"one set, bleed only", false, true, "detect.pdf", {}},
        {"one set, trim only", true, false, "detect.pdf", trim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectCropMarks select;
        select.SetSetting(GBuffer("SelectTrimMarks"), Value(c.trim));
        select.SetSetting(GBuffer("SelectBleedMarks"), Value(c.bleed));
        // The values set by key are taken over by LoadSettings, so it comes after both of them and
        // before the run.
        select.LoadSettings();
        EXPECT_EQ(Selected(select, c.file, 0), c.picks);
    }
}

TEST_F(GOVCropMarkVisitorsTest, TheChangeWritesTheBoxesOffTheMarksAndQpdfReadsThem) {
    struct Case {
        // Each list has one entry for each of the eight pages. A box string is the trim box, a bar
        // and the bleed box, as QpdfBoxes prints them. The three count lists exclude each other: a
        // page on which both boxes moved counts under both and under neither single one.
        const char* name;
        bool setBleed;
        std::vector<std::string> boxes;
        std::vector<int> trimOnly;
        std::vector<int> bleedOnly;
        std::vector<int> both;
    };
    // Pages 0 and 2 both end with these boxes, but only page 2 has a count, so page 0 was right
    // from the start and page 2 was moved there. Page 1 keeps its 99.99, since 0.01 off the marks
    // is within the tolerance. The bleed box of page 5 goes from 90.97 to 91 in the first case and
    // stays at 90.97 in the second.
    const std::string keep0 = "100 100 200 200 | 80 80 220 220";
    const Case cases[] = {
        {"both boxes",
         true,
         {keep0, "99.99 99.99 200.01 200.01 | 80 80 220 220", keep0,
          "110 110 190 190 | 100 100 200 200", "100 100 200 200 | 91 91 209 209",
          "100 100 200 200 | 91 91 209 209", "100 100 200 200 | 91 91 209 209",
          "110 110 190 190 | 80 80 220 220"},
         {0, 0, 1, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 0, 0, 1, 0}},
        // Without the bleed box only the trim box of the last page moves, and that counts as
        // trim only.
        {"trim box only",
         false,
         {keep0, "99.99 99.99 200.01 200.01 | 80 80 220 220", keep0,
          "110 110 190 190 | 100 100 200 200", "100 100 200 200 | 91 91 209 209",
          "100 100 200 200 | 90.97 90.97 209.03 209.03",
          "100 100 200 200 | 90.97 90.97 209.03 209.03", "110 110 190 190 | 80 80 220 220"},
         {0, 0, 1, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeSetBoxFromMarks change;
        // Only the bleed switch is set; the trim box is changed in both cases by default.
        change.SetSetting(GBuffer("SetBleedBox"), Value(c.setBleed));
        change.LoadSettings();
        std::vector<int> trimOnly, bleedOnly, both;
        const std::string saved =
            RunAndSave("boxes.pdf", {&change}, c.setBleed ? "both" : "trim",
                       [&](runlistfixture::Entries& entries, GODocument& document) {
                           // The counts are copied out, since the entries and the document are
                           // handed in for the callback only. A failed assertion in here leaves
                           // just the lambda; the vectors then stay empty and the comparisons
                           // after the run fail.
                           auto* entry = runlistfixture::EntryOf<GOVChangeSetBoxFromMarks>(entries);
                           ASSERT_NE(entry, nullptr);
                           trimOnly = PageInstances(document, entry->GetTrimConfiguration());
                           bleedOnly = PageInstances(document, entry->GetBleedConfiguration());
                           both = PageInstances(document, entry->GetBothConfiguration());
                       });
        // The boxes are taken from the saved file and not from the document in memory, so the
        // writing is tested along with the change.
        EXPECT_EQ(QpdfBoxes(saved), c.boxes);
        EXPECT_EQ(trimOnly, c.trimOnly);
        EXPECT_EQ(bleedOnly, c.bleedOnly);
        EXPECT_EQ(both, c.both);
    }
}

TEST_F(GOVCropMarkVisitorsTest, TheCheckReportsThePagesWhoseBoxesAreOffTheMarks) {
    // Runs with the default settings over the same pages as the change, and the pages it reports
    // are the ones the change moves when it sets both boxes.
    GOVCheckCropMarks check;
    std::vector<int> trimOnly, bleedOnly, both;
    RunAndSave("boxes.pdf", {&check}, "check",
               [&](runlistfixture::Entries& entries, GODocument& document) {
                   auto* entry = runlistfixture::EntryOf<GOVCheckCropMarks>(entries);
                   ASSERT_NE(entry, nullptr);
                   trimOnly = PageInstances(document, entry->GetTrimConfiguration());
                   bleedOnly = PageInstances(document, entry->GetBleedConfiguration());
                   both = PageInstances(document, entry->GetBothConfiguration());
               });
    // Boxes 0.01 off the marks pass; 0.03 off they are reported; a single set on the bleed box
    // passes.
    EXPECT_EQ(trimOnly, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0}));
    // Page 5 has its bleed box at 90.97 where the marks give 91. That is 0.03 off and reported,
    // while the 0.01 of page 1 passes.
    EXPECT_EQ(bleedOnly, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(both, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0}));

    // The messages of the three configurations.
    GOVCheckCropMarks messages;
    // The first three texts are those for a mismatch, the last three those for a box that was set;
    // each group goes trim, bleed, both.
    const std::vector<std::pair<int32_t, const char*>> texts = {
        {4310293, "The trim box does not correspond with the detected marks"},
        {4310294, "The bleed box does not correspond with the detected marks"},
        {4310295, "The trim and bleed boxes do not correspond with the detected marks"},
        {4310290, "Trim box set to trim marks"},
        {4310291, "Bleed box set to bleed marks"},
        {4310292, "Trim box set to trim marks and bleed box set to bleed marks"}};
    for (const auto& text : texts) {
        GString found;
        LookupLocalizedString(text.first, found);
        EXPECT_EQ(Utf8(found), text.second);
    }
}

TEST_F(GOVCropMarkVisitorsTest, NamesDescriptionsAndValidation) {
    struct Case {
        int32_t id;
        bool first;
        bool second;
        const char* description;
    };
    // The wording follows the two switches, down to the singular "box" when one kind of mark is
    // used. In the last case both switches are off, and the check then describes itself as the one
    // for trim marks.
    const Case cases[] = {
        {4509, true, true, "Select trim and bleed marks"},
        {4509, false, true, "Select bleed marks"},
        {4509, true, false, "Select trim marks"},
        {4511, true, true, "Use trim and bleed marks to set page boxes"},
        {4511, false, true, "Use bleed marks to set page box"},
        {4511, true, false, "Use trim marks to set page box"},
        {4512, true, true, "Check if trim and bleed marks match page boxes"},
        {4512, false, true, "Check if bleed marks match page box"},
        {4512, false, false, "Check if trim marks match page box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::unique_ptr<GOVisitorBase> visitor;
        const char* keys[2] = {};
        // The id picks the class and the names of its two switches. The last branch takes any id
        // other than the first two, so a further action in the table needs a branch of its own
        // here.
        if (c.id == 4509) {
            visitor = std::make_unique<GOVSelectCropMarks>();
            keys[0] = "SelectTrimMarks", keys[1] = "SelectBleedMarks";
        } else if (c.id == 4511) {
            visitor = std::make_unique<GOVChangeSetBoxFromMarks>();
            keys[0] = "SetTrimBox", keys[1] = "SetBleedBox";
        } else {
            visitor = std::make_unique<GOVCheckCropMarks>();
            keys[0] = "CheckTrimMarks", keys[1] = "CheckBleedMarks";
        }
        EXPECT_EQ(visitor->GetVersion(), 3);
        visitor->SetSetting(GBuffer(keys[0]), Value(c.first));
        visitor->SetSetting(GBuffer(keys[1]), Value(c.second));
        // Has to come before the description is asked for, which would otherwise not yet follow
        // the two keys.
        visitor->LoadSettings();
        GString description;
        visitor->GetDescription(description);
        EXPECT_EQ(Utf8(description), c.description);
    }

    // Without a colour, or without a box, nothing is valid; a variable bound to the first box
    // key makes the change and the check valid without boxes.
    struct Rule {
        const char* name;
        int32_t id;
        bool colours;
        bool boxes;
        const char* bound;
        bool valid;
        const char* message;
    };
    // Each action has one message for both causes, so a missing colour and a missing box give the
    // same text. The select has no case with a bound variable. For the change a binding on a
    // colour key also makes up for missing colours, and one on the second box key for missing
    // boxes.
    const Rule rules[] = {
        {"select, defaults", 4509, true, true, nullptr, true, ""},
        {"select, no colour", 4509, false, true, nullptr, false,
         "Line %1: Select at least one Mark type to select and at least one color."},
        {"select, no box", 4509, true, false, nullptr, false,
         "Line %1: Select at least one Mark type to select and at least one color."},
        {"change, no colour", 4511, false, true, nullptr, false,
         "Line %1: Select at least one box to set and at least one color."},
        {"change, no colour but bound", 4511, false, true, "DetectCMYK400", true, ""},
        {"change, no box", 4511, true, false, nullptr, false,
         "Line %1: Select at least one box to set and at least one color."},
        {"change, no box, first bound", 4511, true, false, "SetTrimBox", true, ""},
        {"change, no box, second bound", 4511, true, false, "SetBleedBox", true, ""},
        {"check, no box", 4512, true, false, nullptr, false,
         "Line %1: Select at least one Mark type to check and at least one color."},
        {"check, no box, first bound", 4512, true, false, "CheckTrimMarks", true, ""},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<GOVisitorBase> visitor;
        const char* keys[2] = {};
        if (r.id == 4509) {
            visitor = std::make_unique<GOVSelectCropMarks>();
            keys[0] = "SelectTrimMarks", keys[1] = "SelectBleedMarks";
        } else if (r.id == 4511) {
            visitor = std::make_unique<GOVChangeSetBoxFromMarks>();
            keys[0] = "SetTrimBox", keys[1] = "SetBleedBox";
        } else {
            visitor = std::make_unique<GOVCheckCropMarks>();
            keys[0] = "CheckTrimMarks", keys[1] = "CheckBleedMarks";
        }
        // Only these two colour switches are set. The cases without a colour rely on the remaining
        // ones, such as pure black and the extra colour, being off by default.
        for (const char* key : {"DetectCMYK400", "DetectSeparationAll"})
            visitor->SetSetting(GBuffer(key), Value(r.colours));
        for (const char* key : keys)
            visitor->SetSetting(GBuffer(key), Value(r.boxes));
        visitor->LoadSettings();
        const GString variable("Var");
        // A null name means that the case binds nothing. The binding alone has to make the action
        // valid, because the switches were already loaded as off.
        if (r.bound)
            visitor->GetVariableBindings().Rebind(GName(r.bound), &variable);
        GString why;
        EXPECT_EQ(visitor->Validate(why), r.valid);
        // The valid cases expect an empty text, so Validate must not leave a message behind when
        // it succeeds.
        EXPECT_EQ(Utf8(why), r.message);
    }
}

TEST_F(GOVCropMarkVisitorsTest, TheRecordCarriesTheVersionItsValuesNeed) {
    struct Case {
        const char* name;
        double deviation;
        bool black;
        bool second;
        int32_t version;
    };
    // The lowest version that can hold the values is written: a deviation or pure black needs 2,
    // and a box switched off needs 3.
    const Case cases[] = {
        {"defaults", 0, false, true, 1},
        {"deviation 0.5", 0.5, false, true, 2},
        {"pure black", 0, true, true, 2},
        {"no bleed box", 0, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeSetBoxFromMarks written;
        written.SetSetting(GBuffer("Deviation"), Value(c.deviation));
        written.SetSetting(GBuffer("Detect100PercentBlack"), Value(c.black));
        written.SetSetting(GBuffer("SetBleedBox"), Value(c.second));
        // The two colour switches get opposite values, so a mix-up of their tags would show when
        // the record is read back.
        written.SetSetting(GBuffer("DetectCMYK400"), Value(true));
        written.SetSetting(GBuffer("DetectSeparationAll"), Value(false));
        written.LoadSettings();
        recordfile::RecordDocument holder;
        const GOTaggedRecord record(holder.Record(), false, false);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Tags add up with the version. The case without the bleed box writes version 3 and so
        // carries tags 4 and 5 as well, although its deviation is 0 and pure black is off.
        for (int32_t tag : {1, 2, 3})
            EXPECT_TRUE(record.Has(tag)) << tag;
        for (int32_t tag : {4, 5})
            EXPECT_EQ(record.Has(tag), c.version >= 2) << tag;
        for (int32_t tag : {6, 7})
            EXPECT_EQ(record.Has(tag), c.version >= 3) << tag;

        // The reader starts with a deviation of 3, pure black on and the trim box off. A version-1
        // record has no tags for these, so reading has to reset them itself; if it only skipped
        // the absent tags, the old values would show through.
        GOVChangeSetBoxFromMarks read;
        read.SetSetting(GBuffer("Deviation"), Value(3.0));
        read.SetSetting(GBuffer("Detect100PercentBlack"), Value(true));
        read.SetSetting(GBuffer("SetTrimBox"), Value(false));
        read.LoadSettings();
        ASSERT_TRUE(read.ReadSettings(record));
        // A version-1 record leaves the deviation 0, pure black off and both boxes on.
        EXPECT_DOUBLE_EQ(read.GetSupport().GetDeviation(), c.deviation);
        EXPECT_EQ(read.GetSupport().GetDetect100PercentBlack(), c.black);
        EXPECT_TRUE(read.GetTrimFlag());
        EXPECT_EQ(read.GetBleedFlag(), c.second);
        EXPECT_TRUE(read.GetSupport().GetDetectCMYK400());
        EXPECT_FALSE(read.GetSupport().GetDetectSeparationAll());
        // The keyed setting is checked besides the support object, so reading has to update both.
        // The pointer is asserted first because GetValueAs gives null for a value of another type.
        const double* deviation = GetValueAs<double>(read.GetSetting(GBuffer("Deviation")).Get());
        ASSERT_NE(deviation, nullptr);
        EXPECT_DOUBLE_EQ(*deviation, c.deviation);
    }

    // The deviation is read rounded to five decimals.
    for (const auto& rounding : {std::pair<double, double>{0.1234567, 0.12346},
                                 std::pair<double, double>{0.123454, 0.12345}}) {
        recordfile::RecordDocument holder;
        const GOTaggedRecord record(holder.Record(), false, false);
        record.WriteDouble(4, rounding.first);
        // Tag 4 belongs to version 2, so the record states that version. Tags 1 to 3 are absent,
        // and reading still succeeds.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
        GOVCheckCropMarks read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_DOUBLE_EQ(read.GetSupport().GetDeviation(), rounding.second);
    }
}

TEST_F(GOVCropMarkVisitorsTest, TheExtraColourTravelsInTheRepository) {
    GODocument document(pikepdffixtures::PathOf(Fixture("detect.pdf")));
    GTable<GOVCollectedPath> paths;
    GOColorSpec spot;
    {
        // The scope covers only the collecting of the paths and ends with the block. The colour is
        // assigned to the outer variable, as the rest of the test needs it.
        const selectionchain::DocumentScope scope(document);
        GSharedObject<GOPage> page = document.GetPage(3);
        GOVCollectPaths collect(&paths);
        page->Process(collect);
        ASSERT_GT(paths.GetCount(), 0);
        // The stroke colour of the first collected path serves as the extra colour, so the fixture
        // has to draw a path in a spot colour first on that page.
        spot = paths[0].path->GetStrokeColor();
    }
    ASSERT_TRUE(spot.HasColorSpace());
    GOObjectRepository repository(&document, GRectBase<double>(0, 0, 100, 100), false, false);

    GOVSelectCropMarks written;
    written.GetSupport().SetExtraColor(true, spot);
    written.PublishValues();
    GOTaggedRecord record(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    // The colour is stored through the repository, so the record is given it before the settings
    // are written. The record that is read below is this same one.
    record.SetRepository(&repository);
    written.WriteSettings(record);
    bool flag = false;
    // The colour takes two entries: tag 3 says whether it is on, and the entry at kMaxID holds the
    // colour itself.
    ASSERT_TRUE(record.ReadBool(3, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(record.Has(GOVisitorIdentity::kMaxID));

    GOVSelectCropMarks read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read.GetSupport().GetDetectExtraColor());
    EXPECT_TRUE(read.GetSupport().GetExtraColor() == spot);
    // The tint is published as a percentage in a double, so a full tint reads 100 and not 1.
    const double* tint = GetValueAs<double>(read.GetSetting(GBuffer("ExtraColor_Tint")).Get());
    ASSERT_NE(tint, nullptr);
    EXPECT_DOUBLE_EQ(*tint, 100);

    // With the flag off the entry is DeviceGray 0, and reading it keeps the flag off.
    GOVSelectCropMarks plain;
    GOTaggedRecord off(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false, false);
    off.SetRepository(&repository);
    plain.WriteSettings(off);
    ASSERT_TRUE(off.ReadBool(3, flag));
    // The flag still held true from the first record, so false here was really read from this one.
    EXPECT_FALSE(flag);
    int32_t tag = GOVisitorIdentity::kMaxID;
    GOColorSpec stored;
    bool found = false;
    off.ReadColorSetting(&repository, tag, stored, found);
    ASSERT_TRUE(found);
    ASSERT_TRUE(stored.HasColorSpace());
    EXPECT_EQ(stored.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    GTable<double> gray;
    ASSERT_NE(stored.GetValue(), nullptr);
    stored.GetValue()->GetComponents(gray);
    ASSERT_EQ(gray.GetCount(), 1);
    EXPECT_EQ(gray[0], 0);
    GOVSelectCropMarks readOff;
    // Starts with the extra colour on, so the reader has to switch it off; a fresh object would
    // pass even if the flag were ignored.
    readOff.GetSupport().SetExtraColor(true, spot);
    ASSERT_TRUE(readOff.ReadSettings(off));
    EXPECT_FALSE(readOff.GetSupport().GetDetectExtraColor());

    // A record whose flag is on but whose entry is missing leaves the colour off.
    GOTaggedRecord missing(GADict(document.GetPDFDoc(), GAObjectImp::kCreateIndirect), false,
                           false);
    missing.SetRepository(&repository);
    // Only the flag is written, with neither a colour nor a version. Reading still succeeds, and
    // the missing colour wins over the flag.
    missing.WriteBool(3, true);
    GOVSelectCropMarks readMissing;
    ASSERT_TRUE(readMissing.ReadSettings(missing));
    EXPECT_FALSE(readMissing.GetSupport().GetDetectExtraColor());
}

} // namespace govcropmarkvisitorstest
