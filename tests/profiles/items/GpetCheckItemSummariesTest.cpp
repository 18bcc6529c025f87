// The summaries and comparisons of the annotation, colour, document-state and page-geometry
// items: their pieces as message ids (explicit texts only where a piece shows a value), and
// their equivalence and strictness answers, the separation count's against a count-by-count
// model.

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/profiles/items/RegisteredCreator.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double, 't' text.
struct Set {
    // The setting's number in the item, passed to SetSetting unchanged. The same key may mean
    // something else in another item type, as 0 to 3 do in types 123 and 139.
    int32_t key;
    char kind;
    // Carries the value for the three numeric kinds, so one table can mix them. A bool is on for
    // anything but 0, and a long is cut back to int32_t, which a double holds exactly. For kind
    // 't' it is just a filler in front of the text.
    double number;
    // Read for kind 't' alone. The default lets the numeric entries leave it out.
    const char* text = nullptr;
};

// Stores the settings one by one in list order. Settings that are not listed stay as CreateItem
// left them, which is what the cases named "new" rely on.
void Apply(GpetProfileItem& item, const std::vector<Set>& sets) {
    for (const Set& s : sets) {
        switch (s.kind) {
        case 'b':
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
            break;
        case 'l':
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
            break;
        case 'd':
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
            break;
        // Every letter other than 'b', 'l' and 'd' ends up here, so such an entry has to bring a
        // text; it is read as UTF-8.
        default:
            item.SetSetting(s.key, MakeSettingValue<GString>(
                                       GString::FromStdString(s.text, GUtf8EncodingGet())));
            break;
        }
    }
}

// Creates an item by type number through the manager and then overrides the listed settings. With
// an empty list the result is the item in its initial state. The caller owns it, and it belongs to
// no profile until a test writes it into one.
std::unique_ptr<GpetProfileItem> GpetCheckItemSummariesMake(int32_t type, const std::vector<Set>& sets = {}) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    // A type the manager cannot create comes back as null without being touched, so the caller can
    // report it as a test failure.
    if (item)
        Apply(*item, sets);
    return item;
}

// A piece as its message id, or as its explicit text in quotes; "" for the empty piece.
std::string Describe(const GLocalizedMessage& piece) {
    // The id is looked at before the text, so a message with an id is described by that id alone
    // and its arguments stay invisible. TextTypeMoveNamesTheOtherSide therefore compares the texts
    // as well.
    if (piece.GetID() != 0)
        return std::to_string(piece.GetID());
    if (piece.IsEmpty())
        return "";
    // The quotes keep a shown value apart from a message id: an explicit text 50 becomes '50',
    // while message 50 would become 50.
    return "'" + GString::ToStdString(piece.GetText(), GUtf8EncodingGet()) + "'";
}

// Gives one string per piece in list order, empty pieces included, so comparing the result checks
// the number and the order of the pieces as well as their content.
std::vector<std::string> Describe(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(Describe(list.At(i)));
    return out;
}

// Builds the expected piece with NumberMessage itself, so a case using it checks which number is
// shown and where, but not how its digits are formatted. Cases that care about the digits write
// the text out, such as '12.5'.
std::string Number(double value) {
    return Describe(NumberMessage(value));
}

class GpetCheckItemSummariesTest : public ::testing::Test {
protected:
    // Runs before each test, ahead of the first CreateItem call, because the tests ask for items
    // by type number.
    void SetUp() override { RegisterProfileItemClasses(); }

    // Has to stand before mProfile: members are initialised in declaration order, and mProfile's
    // initialiser takes its document from here. They are destroyed in reverse, so the profile goes
    // first.
    recordfile::RecordDocument mDoc;
    // Nothing in these tests stores items in this profile, so it serves as the neutral side
    // wherever a comparison or a fix needs a profile.
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// Runs AppendSummary on one freshly made item per case and compares both piece lists. Check pieces
// are expected whether or not a fix is switched on; fix pieces appear just where the settings
// select a fix that the item can describe.
TEST_F(GpetCheckItemSummariesTest, SummaryPieces) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        int32_t type;
        // Some values lie outside the known range on purpose. In type 57 the excluded names start
        // at 11025 and continue from 11028 up to the first empty one: with 11025, 11028 and 11030
        // set, the gap at 11029 ends the list, so the piece is ' Gold , Silver, Bronze' with its
        // inner spaces kept and without the last name. With 11025 empty the whole list is empty,
        // although 11028 holds a name.
        std::vector<Set> sets;
        V check;
        // An empty list means that no piece is appended, while a list holding "" means that one
        // empty piece is. Print setting state 5 with a flip expects the latter, method 2 the
        // former.
        V fix;
    };
    // Unknown values are handled differently from item to item, and the expectations pin each way.
    // Box numbers 1 to 4 give 200513 plus the number, so 4 gives 200517, while 7 and 9 fall back
    // to 200513. A side of 5 drops its piece, as does binding 5. Comparator 7 keeps its place with
    // an empty piece, as do anchor 9 and orientation 5. Target 3 of the wrong-spot item drops the
    // whole colour part and leaves 203250 alone.
    const Case cases[] = {
        {"printable area, new", 6, {}, {"202851"}, {}},
        {"printable area, remove", 6, {{30039, 'b', 1}, {30040, 'l', 0}}, {"202851"}, {"202858"}},
        {"printable area, move", 6, {{30039, 'b', 1}, {30040, 'l', 1}}, {"202851"}, {"202859"}},
        {"printable area, method 2", 6, {{30039, 'b', 1}, {30040, 'l', 2}}, {"202851"}, {}},
        {"text type, no kinds", 121, {{28014, 'b', 1}}, {"202610"}, {"202650"}},
        {"text type, all kinds inside the art box",
         121,
         {{28000, 'b', 1}, {28001, 'b', 1}, {28002, 'b', 1}, {28003, 'b', 1}, {28005, 'l', 4}},
         {"202610", "202611", "202612", "202614", "202615", "202616", "200517"},
         {}},
        {"text type, outside, box 7 is the media box",
         121,
         {{28001, 'b', 1}, {28003, 'b', 1}, {28004, 'l', 1}, {28005, 'l', 7}},
         {"202610", "202612", "202615", "202617", "200513"},
         {}},
        {"text type, side 5 names no side",
         121,
         {{28002, 'b', 1}, {28003, 'b', 1}, {28004, 'l', 5}, {28005, 'l', 2}},
         {"202610", "202614", "202615", "200515"},
         {}},
        {"text type, both fixes",
         121,
         {{28000, 'b', 1}, {28003, 'b', 1}, {28014, 'b', 1}, {28015, 'b', 1}},
         {"202610", "202611", "202615", "202616", "200513"},
         {"202650", "202651"}},
        {"text type, move without the box",
         121,
         {{28000, 'b', 1}, {28015, 'b', 1}},
         {"202610", "202611"},
         {}},
        {"other type, custom only", 122, {{28010, 'b', 1}}, {"202610", "202625"}, {}},
        {"other type, every kind",
         122,
         {{28006, 'b', 1},
          {28018, 'b', 1},
          {28007, 'b', 1},
          {28008, 'b', 1},
          {28009, 'b', 1},
          {28013, 'b', 1},
          {28012, 'b', 1},
          {28010, 'b', 1},
          {28016, 'b', 1}},
         {"202610", "202659", "202660", "202622", "202623", "202624", "202640", "202641", "202625"},
         {"202650"}},
        {"hyperlink", 139, {{3, 'b', 1}}, {"202632"}, {"202658"}},
        {"print setting, not printing, flip",
         123,
         {{0, 'l', 1}, {1, 'b', 1}, {2, 'l', 1}},
         {"202627", "202629"},
         {"202656"}},
        {"print setting, printing, flip",
         123,
         {{1, 'b', 1}, {2, 'l', 1}},
         {"202627", "202628"},
         {"202657"}},
        {"print setting, state 5, flip",
         123,
         {{0, 'l', 5}, {1, 'b', 1}, {2, 'l', 1}},
         {"202627"},
         {""}},
        {"print setting, remove", 123, {{1, 'b', 1}}, {"202627", "202628"}, {"202652"}},
        {"print setting, method 2", 123, {{1, 'b', 1}, {2, 'l', 2}}, {"202627", "202628"}, {}},
        {"binding left", 15, {{3015, 'b', 1}}, {"200252", "200253"}, {"200284"}},
        {"binding right", 15, {{3007, 'l', 1}, {3015, 'b', 1}}, {"200252", "200254"}, {"200283"}},
        {"binding 5", 15, {{3007, 'l', 5}, {3015, 'b', 1}}, {"200252"}, {}},
        {"calibrated gray", 55, {{11009, 'b', 1}}, {"201473"}, {"201440"}},
        {"calibrated RGB", 54, {{11004, 'b', 1}}, {"201472"}, {"201440"}},
        {"ICC default spaces", 67, {{11073, 'b', 1}}, {"201718"}, {"201733"}},
        {"ICC based, fix off", 64, {}, {"201413"}, {}},
        {"ICC tagged text", 135, {{11091, 'b', 1}}, {"201716"}, {"201732"}},
        {"ICC tagged image", 136, {{11092, 'b', 1}}, {"201717"}, {"201732"}},
        {"wrong profile text, new", 73, {}, {"201710", "201711"}, {}},
        {"wrong profile text, target",
         73,
         {{11087, 'l', 1}, {11089, 'b', 1}},
         {"201710", "201712"},
         {"201730"}},
        {"wrong profile image, 2",
         74,
         {{11088, 'l', 2}, {11090, 'b', 1}},
         {"201713", ""},
         {"201731"}},
        {"impure black", 52, {{11008, 'b', 1}}, {"201461"}, {"201447"}},
        {"impure gray", 51, {{11007, 'b', 1}}, {"201460"}, {"201446"}},
        {"indexed", 56, {}, {"201421"}, {}},
        {"Lab, fix off", 53, {}, {"201412"}, {}},
        {"separations, new", 57, {}, {"201514", "200505", "'0'", "201519"}, {}},
        {"separations, comparator 7",
         57,
         {{11020, 'l', 7}, {11021, 'l', 3}, {11056, 'b', 0}},
         {"201514", "", "'3'"},
         {}},
        {"separations, cyan and black",
         57,
         {{11020, 'l', 0}, {11094, 'b', 1}, {11097, 'b', 1}, {11056, 'b', 0}},
         {"201514", "200501", "'0'", "201516", "201521", "201516", "201524"},
         {}},
        {"separations, every exclusion",
         57,
         {{11023, 'b', 1},
          {11024, 'b', 1},
          {11025, 't', 0, " Gold , Silver"},
          {11028, 't', 0, "Bronze"},
          {11030, 't', 0, "Never"},
          {11026, 'b', 1},
          {11027, 'l', 4}},
         {"201514", "200505", "'0'", "201517", "201518", "' Gold , Silver, Bronze'", "201519",
          "201511", "200517"},
         {}},
        {"separations, no first name",
         57,
         {{11024, 'b', 1},
          {11028, 't', 0, "Bronze"},
          {11056, 'b', 0},
          {11026, 'b', 1},
          {11027, 'l', 9}},
         {"201514", "200505", "'0'", "201518", "", "201511", "200513"},
         {}},
        {"NChannel", 63, {{11063, 'b', 1}}, {"204101"}, {"204102"}},
        {"not calibrated", 72, {{11085, 'b', 1}}, {"201311"}, {"201331"}},
        {"not gray or RGB", 71, {{11086, 'b', 1}}, {"201310"}, {"201330"}},
        {"pattern", 68, {}, {"201420"}, {}},
        {"RGB with ICC based",
         50,
         {{11015, 'b', 1}, {11003, 'b', 1}},
         {"201471", "11022025"},
         {"201440"}},
        {"RGB", 50, {{11011, 'b', 0}}, {"201471"}, {}},
        {"spot, new", 58, {}, {"201510"}, {}},
        {"spot in the art box",
         58,
         {{11016, 'b', 1}, {11017, 'l', 4}, {11057, 'b', 1}},
         {"201510", "201511", "200517"},
         {"201570"}},
        {"spot in box 7",
         58,
         {{11016, 'b', 1}, {11017, 'l', 7}},
         {"201510", "201511", "200513"},
         {}},
        {"spot All, new", 59, {}, {"201520", "200515"}, {}},
        {"spot All, bleed",
         59,
         {{11019, 'l', 3}, {11058, 'b', 1}},
         {"201520", "200516"},
         {"201571"}},
        {"wrong spot, new", 70, {}, {"203210", ""}, {}},
        {"wrong spot, CMYK equivalent",
         70,
         {{11064, 't', 0, "Gold"}, {11065, 'b', 1}, {11071, 'b', 1}},
         {"203210", "'Gold'"},
         {"203250", "203251"}},
        {"wrong spot, colour",
         70,
         {{11065, 'b', 1},
          {11066, 'l', 1},
          {11067, 'd', 100},
          {11068, 'd', 50},
          {11069, 'd', 0},
          {11070, 'd', 12.5}},
         {"203210", ""},
         {"203250", "200127", "203252", "'100'", "201814", "'50'", "201816", "'0'", "201818",
          "'12.5'"}},
        {"wrong spot, as spot",
         70,
         {{11065, 'b', 1},
          {11066, 'l', 1},
          {11067, 'd', 0.1234567},
          {11071, 'b', 1},
          {11072, 't', 0, "Red"}},
         {"203210", ""},
         {"203250", "200127", "203252", "'0.123457'", "201814", "'0'", "201816", "'0'", "201818",
          "'0'", "203260", "'Red'"}},
        {"wrong spot, target 3",
         70,
         {{11065, 'b', 1}, {11066, 'l', 3}},
         {"203210", ""},
         {"203250"}},
        {"compressed objects", 11, {{3019, 'b', 1}}, {"203310"}, {"203311"}},
        {"compression", 10, {{3018, 'b', 1}, {3011, 'b', 1}}, {"200245", "200293"}, {"200280"}},
        {"accessibility allowed", 22, {}, {"200445", "200426"}, {}},
        {"accessibility not allowed", 22, {{3051, 'l', 1}}, {"200445", "200427"}, {}},
        {"accessibility 2", 22, {{3051, 'l', 2}}, {"200445"}, {}},
        {"copying not allowed", 21, {{3050, 'l', 1}}, {"200430", "200427"}, {}},
        {"damaged", 13, {}, {"200251"}, {}},
        {"default spaces, fix off", 8, {}, {"202940"}, {}},
        {"orientations, landscape",
         37,
         {{6025, 'b', 1}, {6027, 'l', 0}},
         {"200730"},
         {"200731", "200692"}},
        {"orientations, portrait",
         37,
         {{6025, 'b', 1}, {6027, 'l', 1}},
         {"200730"},
         {"200731", "200693"}},
        {"orientations, prevalent", 37, {{6025, 'b', 1}}, {"200730"}, {"200731", "200732"}},
        {"orientations, 5", 37, {{6025, 'b', 1}, {6027, 'l', 5}}, {"200730"}, {"200731", ""}},
        {"sizes, fix off", 36, {{6020, 'l', 2}}, {"200703"}, {}},
        {"sizes, largest, centre",
         36,
         {{6018, 'b', 1}},
         {"200703"},
         {"200701", "200697", "200660", "200733", "200665"}},
        {"sizes, smallest, shrink",
         36,
         {{6018, 'b', 1}, {6020, 'l', 1}, {6024, 'l', 0}, {6023, 'l', 2}},
         {"200703"},
         {"200701", "200698", "200660", "200734"}},
        {"sizes, custom, upper right",
         36,
         {{6018, 'b', 1}, {6020, 'l', 2}, {6021, 'd', 595}, {6022, 'd', 842}, {6023, 'l', 3}},
         {"200703"},
         {"200701", "200699", Number(595), "200633", Number(842), "200660", "200733", "200664"}},
        {"sizes, size 3, anchor 9",
         36,
         {{6018, 'b', 1}, {6020, 'l', 3}, {6023, 'l', 9}},
         {"200703"},
         {"200701", "200660", "200733", ""}},
    };
    for (const Case& c : cases) {
        // Adds the case name to the failure messages in this pass, since the expectations below
        // all share the same source lines.
        SCOPED_TRACE(c.name);
        const auto item = GpetCheckItemSummariesMake(c.type, c.sets);
        // Ends the whole test on a null item, because the next steps dereference it. The
        // comparisons further down use EXPECT, so one wrong case does not hide the ones after it.
        ASSERT_NE(item, nullptr);
        // AppendSummary adds to what it is given, so a summary shared between the cases would
        // carry pieces over from one to the next.
        GpetItemSummary summary;
        item->AppendSummary(summary);
        EXPECT_EQ(Describe(summary.mCheckPieces), c.check);
        EXPECT_EQ(Describe(summary.mFixPieces), c.fix);
    }
}

// The moving fix names the other side of the box and the box as its two arguments.
TEST_F(GpetCheckItemSummariesTest, TextTypeMoveNamesTheOtherSide) {
    struct Case {
        int32_t side;
        int32_t otherSide; // 0: no side
    };
    // The check summary shows side 0 as 202616 and side 1 as 202617; the moving fix is expected to
    // show them the other way round. Side 4 names no side, so its argument is an empty message.
    for (const Case c : {Case{0, 202617}, Case{1, 202616}, Case{4, 0}}) {
        SCOPED_TRACE(c.side);
        // 28003 has to be on, since without the box the item has no moving fix to describe. No
        // kind of annotation is switched on, and the summary is still expected to name the fix.
        // The side needs the cast because list initialisation does not allow a variable int32_t to
        // narrow to double.
        const auto item = GpetCheckItemSummariesMake(
            121, {{28003, 'b', 1}, {28015, 'b', 1}, {28004, 'l', double(c.side)}, {28005, 'l', 1}});
        GpetItemSummary summary;
        item->AppendSummary(summary);
        // Has to stop the test when it fails, because At(0) is read below.
        ASSERT_EQ(summary.mFixPieces.GetCount(), 1);
        GLocalizedMessage expected(202651);
        // An unknown side still adds an argument, an empty one, so that the box stays the second
        // argument in all three cases.
        expected.AddMessageArgument(c.otherSide ? GLocalizedMessage(c.otherSide)
                                                : GLocalizedMessage());
        expected.AddMessageArgument(GLocalizedMessage(200514));
        EXPECT_EQ(summary.mFixPieces.At(0).GetID(), 202651);
        // The id is 202651 for every side, so it is this text that shows which side and box were
        // passed, and in which order.
        EXPECT_EQ(summary.mFixPieces.At(0).GetText(), expected.GetText());
    }
}

// The default-colour-space fix names the stored profiles, an empty piece where none is stored.
TEST_F(GpetCheckItemSummariesTest, DefaultColorSpaceFixNamesItsProfiles) {
    // 30041 switches the fix on; without it the fix list would be empty, as the case "default
    // spaces, fix off" expects.
    auto item = GpetCheckItemSummariesMake(8, {{30041, 'b', 1}});
    // Storing an empty handle and an empty name clears 30042 and, in the next step, 30044, so
    // their pieces are empty whatever profiles a new item starts with.
    item->SetICCProfileSetting(30042, GpetProfileItem::ProfileHandle(), GString());
    item->SetICCProfileSetting(30044, GpetProfileItem::ProfileHandle(), GString());
    GpetProfileItem::ProfileHandle rgb;
    // Whether a new item already holds a profile under 30043 is left open. If it does, its handle
    // is stored again under a name of the test's own, and that name must show up; if not, the
    // expected piece is empty.
    const bool hasRGB = item->GetICCProfileObject(30043, rgb);
    if (hasRGB)
        item->SetICCProfileSetting(30043, rgb, GString("My RGB"));
    GpetItemSummary summary;
    item->AppendSummary(summary);
    EXPECT_EQ(Describe(summary.mCheckPieces), std::vector<std::string>{"202940"});
    // The three labels stay in place even without a profile, so the list has six pieces either
    // way: label, name, label, name, label, name.
    EXPECT_EQ(
        Describe(summary.mFixPieces),
        (std::vector<std::string>{"202947", "", "202948", hasRGB ? "'My RGB'" : "", "202949", ""}));
}

// Asks one item about another of the same type. Both are judged in the same empty profile, so the
// answers come from the two items' settings alone.
TEST_F(GpetCheckItemSummariesTest, Comparisons) {
    struct Case {
        const char* name;
        int32_t type;
        // Settings of the item that is asked; the next field holds those of the item passed as the
        // argument. Covers is not symmetric, so swapping the two can change the answer.
        std::vector<Set> own;
        std::vector<Set> other;
        bool equivalent;
        // Whether the item asked is at least as strict as the other. This does not follow from
        // equivalence: several item types answer false here even for identical settings.
        bool covers;
    };
    // The two answers vary independently. A text item with 28000 and 28002 covers one with 28002
    // alone but is not equivalent to it, as it reports more. Two RGB items that differ in their
    // fix are equivalent, yet neither covers the other. Two wrong-profile items both set to 2 give
    // false twice although their settings are identical. In setting 100004 the value 1 makes an
    // item an error and 2 does not, so 2 compares like a plain warning.
    const Case cases[] = {
        {"printable area, both warnings", 6, {}, {}, true, true},
        {"printable area, both errors", 6, {{100004, 'l', 1}}, {{100004, 'l', 1}}, true, true},
        {"printable area, sign-off is no error", 6, {{100004, 'l', 2}}, {}, true, true},
        {"printable area, only the other an error", 6, {}, {{100004, 'l', 1}}, false, false},
        {"printable area, only this an error", 6, {{100004, 'l', 1}}, {}, false, true},
        {"text type, regions do not count",
         121,
         {{28000, 'b', 1}, {28003, 'b', 1}},
         {{28000, 'b', 1}, {28014, 'b', 1}},
         true,
         true},
        {"text type, more kinds",
         121,
         {{28000, 'b', 1}, {28002, 'b', 1}},
         {{28002, 'b', 1}},
         false,
         true},
        {"text type, a kind missing",
         121,
         {{28002, 'b', 1}},
         {{28000, 'b', 1}, {28002, 'b', 1}},
         false,
         false},
        {"other type, fix does not count", 122, {{28016, 'b', 1}}, {}, true, true},
        {"other type, multimedia missing, 3D on",
         122,
         {{28018, 'b', 1}},
         {{28006, 'b', 1}},
         false,
         false},
        {"other type, more kinds",
         122,
         {{28006, 'b', 1}, {28010, 'b', 1}},
         {{28010, 'b', 1}},
         false,
         true},
        {"print setting, states differ", 123, {{0, 'l', 1}}, {}, false, false},
        {"print setting, fixes differ", 123, {{1, 'b', 1}}, {}, true, false},
        {"binding differs", 15, {{3007, 'l', 1}}, {}, false, false},
        {"binding, fixes differ", 15, {{3015, 'b', 1}}, {}, true, false},
        {"wrong profile, both any", 73, {}, {}, true, false},
        {"wrong profile, target over any", 73, {{11087, 'l', 1}}, {}, false, true},
        {"wrong profile, any under target", 73, {}, {{11087, 'l', 1}}, false, false},
        {"wrong profile, both target", 74, {{11088, 'l', 1}}, {{11088, 'l', 1}}, true, false},
        {"wrong profile, both 2", 74, {{11088, 'l', 2}}, {{11088, 'l', 2}}, false, false},
        {"RGB, same", 50, {{11015, 'b', 1}}, {{11015, 'b', 1}, {11003, 'b', 1}}, true, false},
        {"RGB, this with ICC based", 50, {{11015, 'b', 1}}, {}, false, false},
        {"RGB, the other with ICC based", 50, {}, {{11015, 'b', 1}}, false, false},
        {"spot, boxes differ while unrestricted", 58, {{11017, 'l', 1}}, {}, false, false},
        {"spot, unrestricted over restricted",
         58,
         {},
         {{11016, 'b', 1}, {11017, 'l', 4}},
         false,
         true},
        {"spot, restricted over unrestricted", 58, {{11016, 'b', 1}}, {}, false, false},
        {"spot, pane state does not count",
         58,
         {{11018, 'b', 0}, {11057, 'b', 1}},
         {},
         true,
         false},
        {"spot All, boxes differ", 59, {{11019, 'l', 0}}, {}, false, false},
        {"spot All, fixes differ", 59, {{11058, 'b', 1}}, {}, true, false},
        {"wrong spot, same name",
         70,
         {{11064, 't', 0, "Gold"}, {11065, 'b', 1}},
         {{11064, 't', 0, "Gold"}},
         true,
         false},
        {"wrong spot, names differ",
         70,
         {{11064, 't', 0, "Gold"}},
         {{11064, 't', 0, "gold"}},
         false,
         false},
        {"compression, ignoring over not", 10, {{3018, 'b', 1}}, {}, false, true},
        {"compression, not over ignoring", 10, {}, {{3018, 'b', 1}}, false, false},
        {"compression, fixes differ", 10, {{3011, 'b', 1}}, {}, true, false},
        {"accessibility differs", 22, {{3051, 'l', 1}}, {}, false, false},
        {"copying same", 21, {{3050, 'l', 1}}, {{3050, 'l', 1}}, true, false},
        {"calibrated gray keeps the base answers", 55, {{11009, 'b', 1}}, {}, true, false},
        {"Lab keeps the base answers", 53, {{11005, 'b', 1}}, {}, true, false},
        {"default spaces keep the base answers", 8, {{30041, 'b', 1}}, {}, true, false},
        {"page sizes keep the base answers", 36, {{6018, 'b', 1}}, {}, true, false},
        {"damaged keeps the base answers", 13, {{100004, 'l', 1}}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto own = GpetCheckItemSummariesMake(c.type, c.own);
        const auto other = GpetCheckItemSummariesMake(c.type, c.other);
        // The first profile belongs to the item asked and the second to the argument. Here they
        // are the same, so their order has no effect; PrintableAreaAndTheAnnotationItems shows
        // that it matters otherwise.
        EXPECT_EQ(own->IsEquivalentTo(*other, mProfile, mProfile), c.equivalent);
        EXPECT_EQ(own->Covers(*other, mProfile, mProfile), c.covers);
    }
}

// The separation count's conditions against a model that walks the counts: with every other
// setting alike, two items are equivalent when they report the same counts, and this item
// covers the other when it reports every count the other reports.
TEST_F(GpetCheckItemSummariesTest, SeparationCountConditionsFollowTheCounts) {
    // Numbers within the window, so that the window decides the open ends as well.
    const int32_t numbers[] = {-3, 0, 1, 4, 17};
    // The model of one condition: comparator c and number n decide whether a separation count is
    // reported. It knows nothing of the item's own logic, which makes it an independent source for
    // the expected answers.
    auto reports = [](int32_t c, int32_t n, int32_t count) {
        switch (c) {
        case 0:
            return count < n;
        case 1:
            return count <= n;
        case 2:
            return count == n;
        case 3:
            return count != n;
        case 4:
            return count > n;
        case 5:
            return count >= n;
        // Comparators outside 0 to 5 report nothing. Two such items are therefore equivalent
        // whatever their numbers, and any item covers them, as there is no count it would have to
        // report.
        default:
            return false;
        }
    };
    // Runs one step past the valid comparators at both ends. Eight comparators with five numbers
    // on each side give 1600 pairs.
    for (int32_t c = -1; c <= 6; ++c) {
        for (int32_t n : numbers) {
            for (int32_t oc = -1; oc <= 6; ++oc) {
                for (int32_t on : numbers) {
                    SCOPED_TRACE(std::to_string(c) + " " + std::to_string(n) + " / " +
                                 std::to_string(oc) + " " + std::to_string(on));
                    // Both answers start as true and are brought down by a single count that
                    // contradicts them.
                    bool same = true;
                    bool covers = true;
                    // Above 4 against at least 4, for example: count 4 is reported by the second
                    // alone, so neither answer survives. Above 1 against at least 4: counts 2 and
                    // 3 are reported by the first alone, which ends equivalence, but no count
                    // speaks against covering. Above 0 against at least 1 agree on every count,
                    // though both the comparator and the number differ.
                    for (int32_t count = -5; count <= 20; ++count) {
                        const bool own = reports(c, n, count);
                        const bool other = reports(oc, on, count);
                        same = same && own == other;
                        // Covering fails only at a count that the other reports and this one does
                        // not; extra counts reported by this one do no harm.
                        covers = covers && (!other || own);
                    }
                    // Sets nothing but the comparator and the number, so all other settings of the
                    // two items are alike, as the model assumes.
                    const auto a = GpetCheckItemSummariesMake(57, {{11020, 'l', double(c)}, {11021, 'l', double(n)}});
                    const auto b = GpetCheckItemSummariesMake(57, {{11020, 'l', double(oc)}, {11021, 'l', double(on)}});
                    EXPECT_EQ(a->IsEquivalentTo(*b, mProfile, mProfile), same);
                    EXPECT_EQ(a->Covers(*b, mProfile, mProfile), covers);
                }
            }
        }
    }
}

// Covers what the count model leaves out: the remaining switches of the separation count, the box
// restriction and the excluded names, and how the names interact with the direction of the
// comparison.
TEST_F(GpetCheckItemSummariesTest, SeparationCountSwitchesAndNames) {
    struct Case {
        const char* name;
        // With no 11020 or 11021 listed, an item reports more than 0 separations, which is what
        // the cases without a comparator build on.
        std::vector<Set> own;
        std::vector<Set> other;
        bool equivalent;
        bool covers;
    };
    // Leaving out fewer names gives an equal or higher count. With five separations, Gold and
    // Silver among them, leaving out Gold counts 4 and leaving out both counts 3: above 3, just
    // the first reports, so it covers the second. Below 3 the direction turns: with four
    // separations the counts are 3 and 2, the second alone reports, and the first does not cover
    // it. Equality has no direction, so there the names have to match.
    const Case cases[] = {
        {"more than 3 and at least 4",
         {{11020, 'l', 4}, {11021, 'l', 3}},
         {{11020, 'l', 5}, {11021, 'l', 4}},
         true,
         true},
        {"more than 2 over more than 3", {{11021, 'l', 2}}, {{11021, 'l', 3}}, false, true},
        {"more than 3 under more than 2", {{11021, 'l', 3}}, {{11021, 'l', 2}}, false, false},
        {"a process colour differs", {{11094, 'b', 1}}, {}, false, false},
        {"spot All differs", {{11023, 'b', 1}}, {}, false, false},
        {"zero tint differs", {{11056, 'b', 0}}, {}, false, false},
        {"restricted to different boxes",
         {{11026, 'b', 1}, {11027, 'l', 1}},
         {{11026, 'b', 1}},
         false,
         false},
        {"boxes differ while unrestricted", {{11027, 'l', 1}}, {}, true, true},
        {"pane state does not count", {{11093, 'b', 0}}, {}, true, true},
        {"same names, more than",
         {{11024, 'b', 1}, {11025, 't', 0, "Gold"}, {11028, 't', 0, "Silver"}},
         {{11024, 'b', 1}, {11025, 't', 0, "Gold"}, {11028, 't', 0, "Silver"}},
         true,
         true},
        {"more than, this leaves out fewer",
         {{11021, 'l', 3}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         {{11021, 'l', 3}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}, {11028, 't', 0, "Silver"}},
         false,
         true},
        {"less than, this leaves out fewer",
         {{11020, 'l', 0}, {11021, 'l', 3}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         {{11020, 'l', 0},
          {11021, 'l', 3},
          {11024, 'b', 1},
          {11025, 't', 0, "Gold"},
          {11028, 't', 0, "Silver"}},
         false,
         false},
        {"equal and not equal with names",
         {{11020, 'l', 2}, {11021, 'l', 4}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         {{11020, 'l', 3}, {11021, 'l', 4}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         false,
         false},
        {"equal, same names",
         {{11020, 'l', 2}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         {{11020, 'l', 2}, {11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         true,
         true},
        {"only this leaves out names, less, not covering",
         {{11020, 'l', 0}, {11024, 'b', 1}},
         {{11020, 'l', 1}},
         false,
         false},
        {"only this leaves out names, less, covering",
         {{11020, 'l', 1}, {11021, 'l', 5}, {11024, 'b', 1}},
         {{11020, 'l', 0}, {11021, 'l', 5}},
         false,
         true},
        {"only this leaves out names, more", {{11024, 'b', 1}}, {}, false, false},
        {"only the other leaves out names, more", {}, {{11024, 'b', 1}}, false, true},
        {"only the other leaves out names, less",
         {{11020, 'l', 0}},
         {{11020, 'l', 0}, {11024, 'b', 1}},
         false,
         false},
        {"names after an empty continuation do not count",
         {{11024, 'b', 1}, {11025, 't', 0, "Gold"}, {11029, 't', 0, "Silver"}},
         {{11024, 'b', 1}, {11025, 't', 0, "Gold"}},
         true,
         true},
        {"continuations without a first name do not count",
         {{11024, 'b', 1}, {11028, 't', 0, "Silver"}},
         {{11024, 'b', 1}},
         true,
         true},
    };
    // Names that cannot take effect must not influence the comparison either: Silver in 11029
    // behind an empty 11028, or in 11028 behind an empty 11025, leaves both answers true. This is
    // the same reading of the list that the summary uses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto own = GpetCheckItemSummariesMake(57, c.own);
        const auto other = GpetCheckItemSummariesMake(57, c.other);
        EXPECT_EQ(own->IsEquivalentTo(*other, mProfile, mProfile), c.equivalent);
        EXPECT_EQ(own->Covers(*other, mProfile, mProfile), c.covers);
    }
}

// A profile that reports every annotation as an error through its three annotation items lets a
// printable-area item that is no error check the same as one that is.
TEST_F(GpetCheckItemSummariesTest, PrintableAreaAndTheAnnotationItems) {
    // Type 126 needs a creator of its own before it is made further down. The object has a name so
    // that it lives until the end of the test and not just to the end of this statement.
    const RegisteredCreator formFields(126, &MakePlainItem<126>);
    recordfile::RecordDocument doc;
    // A profile apart from mProfile, so that the comparisons below can set one with the annotation
    // items against one without them.
    GmProfile combination(doc.Record().GetDoc());
    // Puts an item into the combination the way a profile holds it: written as a record into a
    // direct dictionary of the same document, appended to the category's array, with the category
    // switched on. The item itself is not kept, so a temporary will do.
    const auto store = [&](int32_t category, const GpetProfileItem& item) {
        const GADict dict(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
        item.Write(GOTaggedRecord(dict, false, false));
        GAArray(combination.GetCategoryItems(category, true)).Append(dict);
        combination.SetCategoryOn(category, true);
    };
    const Set error = {100004, 'l', 1};
    // All three kinds of the text item are on and 28003 is off, so no region narrows what it
    // reports. The item for type 122 below likewise switches on its five kinds.
    store(111, *GpetCheckItemSummariesMake(121, {error, {28000, 'b', 1}, {28001, 'b', 1}, {28002, 'b', 1}}));
    store(111, *GpetCheckItemSummariesMake(122, {error,
                           {28006, 'b', 1},
                           {28007, 'b', 1},
                           {28008, 'b', 1},
                           {28009, 'b', 1},
                           {28010, 'b', 1}}));
    store(112, *GpetCheckItemSummariesMake(126, {error}));

    // Keeps its initial settings and so is no error by itself; whatever makes it match the erring
    // item has to come from a profile.
    const auto warning = GpetCheckItemSummariesMake(6);
    const auto erring = GpetCheckItemSummariesMake(6, {error});
    // The warning item sits in the combination, whose annotation items already report everything
    // as an error, so it amounts to an erring one.
    EXPECT_TRUE(warning->IsEquivalentTo(*erring, combination, mProfile));
    // The same two items with the profiles swapped: the warning item now sits in the empty
    // profile, where nothing makes up for its missing error. The next two checks repeat the pair
    // with the roles of the items exchanged.
    EXPECT_FALSE(warning->IsEquivalentTo(*erring, mProfile, combination));
    EXPECT_TRUE(erring->IsEquivalentTo(*warning, mProfile, combination));
    EXPECT_FALSE(erring->IsEquivalentTo(*warning, combination, mProfile));
    // The stored item is no error; the required profile's annotation items decide.
    EXPECT_TRUE(warning->Covers(*erring, mProfile, combination));
    // The reverse of the equivalence check on the same items: for IsEquivalentTo the combination
    // helps the warning item from the first place, for Covers from the second. Exchanging the two
    // profile arguments therefore changes the result.
    EXPECT_FALSE(warning->Covers(*erring, combination, mProfile));
}

// Where the settings make no fix, the fix slot appends nothing, whatever switch is on.
TEST_F(GpetCheckItemSummariesTest, FixSlotsAppendNothingWhereNoFixIsMade) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Set> sets;
    };
    // A described fix is not yet a fix that runs. The text item with 28014 but no kinds shows
    // 202650 in its summary, and page sizes with size 3 show several pieces, yet both must leave
    // the list empty here. A change to the summary conditions must not be copied to the fix
    // conditions unseen, or the reverse.
    const Case cases[] = {
        {"text type without kinds", 121, {{28014, 'b', 1}}},
        {"text type moving without the box", 121, {{28000, 'b', 1}, {28015, 'b', 1}}},
        {"other type without kinds", 122, {{28016, 'b', 1}}},
        {"print setting, method 2", 123, {{1, 'b', 1}, {2, 'l', 2}}},
        {"wrong profile without colour management", 73, {{11089, 'b', 1}}},
        {"separations have no fix", 57, {{11024, 'b', 1}}},
        {"RGB, ICC based alone", 50, {{11015, 'b', 1}}},
        {"sizes, size 3", 36, {{6018, 'b', 1}, {6020, 'l', 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = GpetCheckItemSummariesMake(c.type, c.sets);
        // A new list for each case, so the count below belongs to this case alone.
        GOVisitorList list(true);
        // Settings that make no fix are an ordinary state and not an error, so the call has to
        // return normally with nothing added. A throw is recorded under the case name and the loop
        // goes on.
        EXPECT_NO_THROW(item->CreateFixVisitors(mProfile, true, list));
        EXPECT_EQ(list.GetCount(), 0);
    }
}

// A page-size item of the page category whose fix is on governs the page fix.
TEST_F(GpetCheckItemSummariesTest, PageSizeFixGovernsTheDifferentSizesFix) {
    // One item serves both rounds, so a difference in the result can come only from the profile
    // passed in.
    const auto sizes = GpetCheckItemSummariesMake(36, {{6018, 'b', 1}});
    // The round with false is the control: it shows that a page-size record in the profile does
    // not suppress the fix by its presence, but by its switch.
    for (const bool pageSizeFix : {false, true}) {
        SCOPED_TRACE(pageSizeFix);
        // Document and profile are new in each round, so the record of the first round is not in
        // the profile of the second.
        recordfile::RecordDocument doc;
        GmProfile profile(doc.Record().GetDoc());
        const GADict dict(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
        const GOTaggedRecord record(dict, false, false);
        // The record is written by hand with the two entries this test needs: the type number 38,
        // which identifies the item, and the fix switch, stored under the same key 6018 that type
        // 36 uses for its own.
        record.WriteLong(GOTaggedRecord::kTagID, 38);
        record.WriteBool(6018, pageSizeFix);
        // The record goes into category 102. Unlike the helper in the annotation test, this one
        // makes no SetCategoryOn call.
        GAArray(profile.GetCategoryItems(102, true)).Append(dict);
        GOVisitorList list(true);
        sizes->CreateFixVisitors(profile, true, list);
        // Its own fix: the select-all and the page-box change.
        EXPECT_EQ(list.GetCount(), pageSizeFix ? 0 : 2);
    }
}

} // namespace
