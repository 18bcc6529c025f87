// The check items from the image geometry to the unknown objects: their summary pieces as
// message ids (explicit texts where a piece shows a value), their pieces' arguments, their
// equivalence and strictness answers on the cases that tell them apart, the safe type zone,
// bleed, ink coverage and security usage against a model of their rules, records pikepdf wrote
// in each version, and the visitor slots that raise only where visitors would be made.

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 'd' double.
struct GpetObjectAndPageItemsSet {
    // The setting's key in the item, the same number under which a record stores it.
    int32_t key;
    char kind;
    // One double carries the three kinds. For 'b' any number but 0 is true, and for 'l' the
    // fraction is cut off. A double holds each int32_t exactly, so whole numbers pass unchanged.
    double number;
};

// Stores each value with the type its kind names, so the 1 in a list becomes true for 'b' and the
// integer 1 for 'l'. A kind other than 'b' or 'l' is stored as a double.
void GpetObjectAndPageItemsApply(GpetProfileItem& item, const std::vector<GpetObjectAndPageItemsSet>& sets) {
    for (const GpetObjectAndPageItemsSet& s : sets) {
        switch (s.kind) {
        case 'b':
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
            break;
        case 'l':
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
            break;
        default:
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
            break;
        }
    }
}

// Makes an item by its type ID through the manager, so the tables need no class names. The item
// arrives with its defaults, which is why an empty list of settings describes a new item.
std::unique_ptr<GpetProfileItem> GpetObjectAndPageItemsMake(int32_t type, const std::vector<GpetObjectAndPageItemsSet>& sets = {}) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    // An unknown type gives a null item, which is passed on for the caller to check.
    if (item)
        GpetObjectAndPageItemsApply(*item, sets);
    return item;
}

// A piece as its message id, or as its explicit text in quotes; "" for the empty piece.
std::string GpetObjectAndPageItemsDescribe(const GLocalizedMessage& piece) {
    // The ID is looked at first, because a message with an ID can have a text as well. The quotes
    // around an explicit text keep the text 500 apart from the message ID 500.
    if (piece.GetID() != 0)
        return std::to_string(piece.GetID());
    if (piece.IsEmpty())
        return "";
    return "'" + GString::ToStdString(piece.GetText(), GUtf8EncodingGet()) + "'";
}

// Keeps the order of the pieces, so comparing two results checks number, order and content at
// once.
std::vector<std::string> GpetObjectAndPageItemsDescribe(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(GpetObjectAndPageItemsDescribe(list.At(i)));
    return out;
}

// The expected piece comes from NumberMessage itself. Cases that use it check which value stands
// at which place, not how the number is formatted.
std::string GpetObjectAndPageItemsNumber(double value) {
    return GpetObjectAndPageItemsDescribe(NumberMessage(value));
}

// Error output is joined to the normal output so that a failing script's message appears in the
// test log. The callers also parse this text, so a script must print nothing extra when it
// succeeds.
std::string GpetObjectAndPageItemsShell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>&1", &output);
    if (status)
        *status = code;
    return output;
}

// The callers put single quotes around paths and JSON, so neither may contain one.
std::string GpetObjectAndPageItemsItemRecordScript(const std::string& arguments) {
    // Starts as a failure value, so only a status of 0 stored by the shell call can satisfy the
    // check.
    int status = -1;
    const std::string out =
        GpetObjectAndPageItemsShell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py " + arguments,
              &status);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    EXPECT_EQ(status, 0) << out;
    return out;
}

class GpetObjectAndPageItemsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProfileItemClasses(); }

    recordfile::RecordDocument mDoc;
    // Takes its document from mDoc, which therefore has to be declared above it.
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

TEST_F(GpetObjectAndPageItemsTest, SummaryPieces) {
    using V = std::vector<std::string>;
    // The piece for a distance of 0. New items show their unset distances this way instead of
    // leaving them out.
    const std::string n0 = GpetObjectAndPageItemsNumber(0);
    struct Case {
        const char* name;
        int32_t type;
        // Settings that differ from those of a new item.
        std::vector<GpetObjectAndPageItemsSet> sets;
        // The expected check pieces in order, as IDs, quoted texts, or "" for an empty piece.
        // Leaving a piece out and having an empty one are different results: print state 7 adds no
        // piece after 206140, while BG choice 5 adds an empty one after 201616.
        V check;
        // The expected fix pieces. For most items the list stays empty until the fix switch is
        // set: the form fields item with method 1 but 29000 off shows none.
        V fix;
    };
    // Mirroring changes labels, not the number of distances. Bleed with 6062 on shows its
    // distances 1 to 4 under 200592, 200591, 200589 and 200590, then adds 204212; with it off the
    // first two labels are 200587 and 200588. For the page size fix, 6029 adds a piece unless 6032
    // is 0: value 3 gives 200664 and value 9 an empty piece.
    const Case cases[] = {
        {"rotated, new", 114, {}, {"202110"}, {}},
        {"rotated, limit off keeps the limit out", 114, {{26024, 'l', 30}}, {"202110"}, {}},
        {"rotated, limited",
         114,
         {{26023, 'b', 1}, {26024, 'l', 10}},
         {"202110", "202113", "202114", "'10'", "202116"},
         {}},
        {"scaled, limited",
         120,
         {{26025, 'b', 1}, {26026, 'l', 8}},
         {"202122", "202124", "202125", "'8'", "202127"},
         {}},
        {"sheared", 118, {}, {"202120"}, {}},
        {"ink, new", 49, {}, {"201415", "200025", "201474", "201478"}, {}},
        {"ink, per object in a window within the trim box",
         49,
         {{11014, 'l', 1}, {11012, 'b', 1}, {11013, 'd', 14.5}, {11001, 'b', 1}, {11002, 'l', 2}},
         {"201415", "200025", "201474", "201477", "201468", "201480", GpetObjectAndPageItemsNumber(14.5), "201470",
          "200515"},
         {}},
        {"ink, mode 2 describes the total area",
         49,
         {{11014, 'l', 2}, {11001, 'b', 1}, {11002, 'l', 4}},
         {"201415", "200025", "201474", "201478", "201470", "200517"},
         {}},
        {"invisible text, fix", 110, {{22007, 'b', 1}}, {"202426"}, {"202454"}},
        {"layers", 119, {}, {"204010"}, {}},
        {"print state, never prints, fix",
         145,
         {{32000, 'l', 1}, {32001, 'b', 1}},
         {"206140", "206142"},
         {"206145"}},
        {"print state, always prints", 145, {{32000, 'l', 2}}, {"206140", "206143"}, {}},
        {"print state 7, fix", 145, {{32000, 'l', 7}, {32001, 'b', 1}}, {"206140"}, {}},
        {"flatness 0.5 above", 103, {{23005, 'd', 0.5}}, {"202570", "202571", "'0.5'"}, {}},
        {"flatness 3.0 below, fix",
         103,
         {{23004, 'l', 1}, {23005, 'd', 3.0}, {23007, 'b', 1}},
         {"202570", "202572", "'3'"},
         {"202558"}},
        {"invisible line art, fix", 101, {{23008, 'b', 1}}, {"202527"}, {"202562"}},
        {"nodes", 102, {{23003, 'l', 500}}, {"202520", "'500'", "202522"}, {}},
        {"white line art, fix", 142, {{23010, 'b', 1}}, {"202575"}, {"202576"}},
        {"outside the art box, fix",
         44,
         {{6043, 'l', 4}, {6056, 'b', 1}},
         {"200578", "200517"},
         {"200579"}},
        {"outside box 7 is the media box", 44, {{6043, 'l', 7}}, {"200578", "200513"}, {}},
        {"form fields, flatten", 126, {{29000, 'b', 1}, {29008, 'l', 1}}, {"202710"}, {"202750"}},
        {"form fields, method 2 removes",
         126,
         {{29000, 'b', 1}, {29008, 'l', 2}},
         {"202710"},
         {"202740"}},
        {"form fields, fix off", 126, {{29008, 'l', 1}}, {"202710"}, {}},
        {"JavaScript", 124, {{29006, 'b', 1}}, {"202717"}, {"202748"}},
        {"actions", 125, {{29007, 'b', 1}}, {"202718"}, {"202749"}},
        {"thumbnails", 127, {{29001, 'b', 1}}, {"202712"}, {"202743"}},
        {"bookmarks", 128, {{29002, 'b', 1}}, {"202713"}, {"202744"}},
        {"article threads", 129, {{29003, 'b', 1}}, {"202714"}, {"202745"}},
        {"unused destinations", 130, {{29004, 'b', 1}}, {"202715"}, {"202746"}},
        {"marked content", 131, {{29005, 'b', 1}}, {"202716"}, {"202747"}},
        {"bleed, new",
         46,
         {},
         {"204226", "204227", "200587", n0, "200588", n0, "200589", n0, "200590", n0, "204228",
          "204217", "204229", "200587", n0, "200588", n0, "200589", n0, "200590", n0},
         {}},
        {"bleed, mirrored distances to the bleed box, sub-paths, fix",
         46,
         {{6058, 'd', 1},
          {6059, 'd', 2},
          {6060, 'd', 3},
          {6061, 'd', 4},
          {6062, 'b', 1},
          {6063, 'l', 1},
          {6064, 'd', 5},
          {6070, 'b', 1},
          {6069, 'b', 1}},
         {"204226", "204227",  "200592", GpetObjectAndPageItemsNumber(1), "200591", GpetObjectAndPageItemsNumber(2), "200589",  GpetObjectAndPageItemsNumber(3),
          "200590", GpetObjectAndPageItemsNumber(4), "204212", "204228",  "204218", "200587",  GpetObjectAndPageItemsNumber(5), "200588",
          n0,       "200589",  n0,       "200590",  n0,       "204220"},
         {"204219"}},
        {"bleed, box 2 and mirrored extension",
         46,
         {{6063, 'l', 2}, {6068, 'b', 1}},
         {"204226", "204227", "200587", n0,       "200588", n0,       "200589",
          n0,       "200590", n0,       "204228", "204218", "200592", n0,
          "200591", n0,       "200589", n0,       "200590", n0,       "204212"},
         {}},
        {"box layout, new",
         34,
         {},
         {"203100", "203099", "203093", "203092", "203090", n0, "203091", n0, "203087", "203089"},
         {}},
        {"box layout, press with offsets, crop box the trim box, fix",
         34,
         {{6001, 'd', 3}, {6002, 'd', 5}, {6003, 'l', 0}, {6004, 'b', 1}, {6005, 'l', 7}},
         {"203100", "203099", "203093", "203092", "203090", GpetObjectAndPageItemsNumber(3), "203091", GpetObjectAndPageItemsNumber(5),
          "203087", "203088"},
         {"203098", "203085", "200513", "200514", "200513", "200516", "200517"}},
        {"box layout, press with crop box 5",
         34,
         {{6003, 'l', 5}},
         {"203100", "203099", "203093", "203092", "203090", n0, "203091", n0, "203087"},
         {}},
        {"box layout, screen, fix",
         34,
         {{6000, 'l', 0}, {6004, 'b', 1}},
         {"203100", "203011", "203094", "203022"},
         {"203098", "203086", "200515", "200514", "200513", "200516", "200517"}},
        {"box layout, purpose 2, fix",
         34,
         {{6000, 'l', 2}, {6004, 'b', 1}},
         {"203100"},
         {"203098", "", "200515", "200514", "200513", "200516", "200517"}},
        {"page size, new",
         38,
         {},
         {"200611", n0, "200633", n0, "200742", GpetObjectAndPageItemsNumber(5), "200744", "200744"},
         {}},
        {"page size, orientation counts, shrink to fit",
         38,
         {{6012, 'd', 595},
          {6013, 'd', 842},
          {6072, 'd', 2},
          {6073, 'b', 0},
          {6018, 'b', 1},
          {6032, 'l', 0},
          {6029, 'l', 3}},
         {"200611", GpetObjectAndPageItemsNumber(595), "200633", GpetObjectAndPageItemsNumber(842), "200742", GpetObjectAndPageItemsNumber(2), "200744"},
         {"200669", "200660", "200734"}},
        {"page size, upper right",
         38,
         {{6018, 'b', 1}, {6029, 'l', 3}},
         {"200611", n0, "200633", n0, "200742", GpetObjectAndPageItemsNumber(5), "200744", "200744"},
         {"200669", "200660", "200733", "200664"}},
        {"page size, anchor 9",
         38,
         {{6018, 'b', 1}, {6029, 'l', 9}},
         {"200611", n0, "200633", n0, "200742", GpetObjectAndPageItemsNumber(5), "200744", "200744"},
         {"200669", "200660", "200733", ""}},
        {"rows, fix",
         40,
         {{6016, 'd', 80}, {6017, 'd', 6.25}, {6031, 'b', 1}},
         {"200739", "200740", GpetObjectAndPageItemsNumber(80), "200737", GpetObjectAndPageItemsNumber(6.25)},
         {"200741"}},
        {"columns, fix",
         39,
         {{6014, 'd', 120}, {6015, 'd', 12}, {6030, 'b', 1}},
         {"200735", "200736", GpetObjectAndPageItemsNumber(120), "200737", GpetObjectAndPageItemsNumber(12)},
         {"200738"}},
        {"scaled page, apply", 41, {{6033, 'b', 1}}, {"204222"}, {"204223", "204225"}},
        {"scaled page, remove",
         41,
         {{6033, 'b', 1}, {6034, 'l', 1}},
         {"204222"},
         {"204224", "204225"}},
        {"scaled page, method 5", 41, {{6033, 'b', 1}, {6034, 'l', 5}}, {"204222"}, {"204225"}},
        {"safe zone, new", 45, {}, {"200584", "200585", "200513"}, {}},
        {"safe zone, mirrored margins of the trim box, text",
         45,
         {{6044, 'l', 2},
          {6045, 'b', 1},
          {6046, 'd', 10},
          {6047, 'd', 12.5},
          {6048, 'd', 14},
          {6049, 'd', 16.75},
          {6050, 'b', 1},
          {6051, 'b', 1}},
         {"200584", "200585", "200515", "200586", "200592", GpetObjectAndPageItemsNumber(10), "200591", GpetObjectAndPageItemsNumber(12.5),
          "200589", GpetObjectAndPageItemsNumber(14), "200590", GpetObjectAndPageItemsNumber(16.75), "200551", "200552"},
         {}},
        {"safe zone, box 9, margins off",
         45,
         {{6044, 'l', 9}, {6046, 'd', 10}},
         {"200584", "200585", "200513"},
         {}},
        {"transfer, new", 75, {}, {"201610", "201603"}, {}},
        {"transfer, text and line art, removing",
         75,
         {{16000, 'l', 0}, {16002, 'b', 1}},
         {"201610", "201601"},
         {"'Remove custom transfer curve from text and line art by removing it'"}},
        {"transfer, method 2",
         75,
         {{16002, 'b', 1}, {16003, 'l', 2}},
         {"201610", "201603"},
         {"201676"}},
        {"halftone, images, fix",
         76,
         {{16001, 'l', 1}, {16004, 'b', 1}},
         {"201612", "201602"},
         {"201654"}},
        {"UCR", 77, {}, {"201614", "201603"}, {}},
        {"BG, choice 5, fix", 93, {{16016, 'l', 5}, {16017, 'b', 1}}, {"201616", ""}, {"201658"}},
        {"halftone phase, fix", 94, {{16018, 'b', 1}}, {"201625"}, {"201665"}},
        {"rendering intent, fix", 78, {{16013, 'b', 1}}, {"201624"}, {"201664"}},
        {"wrong intent text, must not use, fix",
         79,
         {{16007, 'b', 1}, {16008, 'l', 2}},
         {"201618", "201619", "201670"},
         {"201660"}},
        {"wrong intent text, must use saturation",
         79,
         {{16005, 'l', 1}, {16006, 'l', 3}},
         {"201618", "201620", "201673"},
         {}},
        {"wrong intent images, intent 7", 80, {{16010, 'l', 7}}, {"201622", "201619", ""}, {}},
        {"transparency, fix", 81, {{17000, 'b', 1}}, {"201910"}, {"201931"}},
        {"transparency with spot colour, both fixes",
         82,
         {{17001, 'b', 1}, {17002, 'b', 1}},
         {"201911"},
         {"201931", "201960"}},
        {"transparency with overprint, overprint off",
         83,
         {{17004, 'b', 1}},
         {"201914"},
         {"201936"}},
        {"blending space RGB",
         84,
         {{17005, 'b', 1}, {17006, 'l', 1}},
         {"201915"},
         {"201937", "201939"}},
        {"blending space 5", 84, {{17005, 'b', 1}, {17006, 'l', 5}}, {"201915"}, {"201937"}},
        {"security usage, new", 18, {}, {"200410"}, {}},
        {"security usage, every switch",
         18,
         {{3044, 'b', 1},
          {3045, 'b', 1},
          {3046, 'b', 1},
          {3056, 'b', 1},
          {3057, 'b', 1},
          {3047, 'b', 1}},
         {"200410", "200411", "200412", "200413", "200416", "200417", "200414"},
         {}},
        {"printing, new", 19, {}, {"200420", "200427"}, {}},
        {"editing, new", 23, {}, {"200425", "200426"}, {}},
        {"form filling, choice 2", 25, {{3054, 'l', 2}}, {"200440"}, {}},
        {"assembly, choice 1", 26, {{3055, 'l', 1}}, {"200450", "200427"}, {}},
        {"suffix, new", 60, {}, {"201591", "201592", "201576"}, {}},
        {"suffix, any, fix",
         60,
         {{11061, 'l', 8}, {11059, 'b', 1}},
         {"201591", "201592", "201584"},
         {"201575"}},
        {"suffix HC, fix",
         60,
         {{11061, 'l', 13}, {11059, 'b', 1}},
         {"201591", "201592", "201597"},
         {"201575"}},
        {"suffix 20", 60, {{11061, 'l', 20}}, {"201591", "201592", ""}, {}},
        {"ambiguous", 61, {}, {"201513"}, {}},
        {"alternate, fix", 62, {{11060, 'b', 1}}, {"201527"}, {"201590"}},
        {"text size, new", 104, {}, {"202410", "'5'", "202412"}, {}},
        {"text size 4.25 on three plates",
         104,
         {{22000, 'd', 4.25}, {22001, 'b', 1}, {22002, 'l', 3}},
         {"202410", "'4.25'", "202412", "202460", "'3'", "202461"},
         {}},
        {"white text, fix", 105, {{22006, 'b', 1}}, {"202425"}, {"202453"}},
        {"black text, new", 106, {}, {"202420"}, {}},
        {"black text, small up to 12, fix",
         106,
         {{22003, 'b', 1}, {22005, 'b', 1}},
         {"202420", "202421", "'12'", "202412"},
         {"202452"}},
        {"black text, small up to 12.5",
         106,
         {{22003, 'b', 1}, {22004, 'd', 12.5}},
         {"202420", "202421", "'12.5'", "202412"},
         {}},
        {"unknown objects", 5, {}, {"202850"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = GpetObjectAndPageItemsMake(c.type, c.sets);
        // ASSERT leaves the whole test at this point, not just the case, so the later cases are
        // not run if a type is unknown.
        ASSERT_NE(item, nullptr);
        GpetItemSummary summary;
        item->AppendSummary(summary);
        // Both lists are compared in full, so an unexpected extra piece fails as surely as a
        // missing one.
        EXPECT_EQ(GpetObjectAndPageItemsDescribe(summary.mCheckPieces), c.check);
        EXPECT_EQ(GpetObjectAndPageItemsDescribe(summary.mFixPieces), c.fix);
    }
}

// The pieces that carry arguments: each as the message built from its id and arguments.
TEST_F(GpetObjectAndPageItemsTest, SummaryPieceArguments) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<GpetObjectAndPageItemsSet> sets;
        // Chooses the list to look in: the fix pieces when true, the check pieces when false.
        bool fixList;
        // Position of the piece in the chosen list. The ink limit is at 1 because the piece 201415
        // comes before it.
        int32_t index;
        GLocalizedMessage expected;
    };
    // The expected messages are put together by hand. This one takes the limit as plain text and a
    // second message, 201417, by its ID, and reads "is more than 300 %".
    GLocalizedMessage coverage(200025);
    coverage.AddArgument(GString("300"));
    coverage.AddMessageIdArgument(201417);
    GLocalizedMessage flatness(202558);
    // The number goes in as a message with a ready text, already without its decimals: the setting
    // 3.0 is shown as 3.
    flatness.AddMessageArgument(GLocalizedMessage(GString("3")));
    // Carries no argument on purpose. Purpose 2 is neither press nor screen, so the item has
    // nothing to name.
    GLocalizedMessage layout(203098);
    GLocalizedMessage press(203098);
    press.AddMessageArgument(GLocalizedMessage(203099));
    GLocalizedMessage screen(203098);
    screen.AddMessageArgument(GLocalizedMessage(203084));
    GLocalizedMessage anySuffix(201575);
    anySuffix.AddMessageArgument(GLocalizedMessage(201585));
    GLocalizedMessage cvu(201575);
    cvu.AddMessageArgument(GLocalizedMessage(201578));
    // The transfer fix is built from two messages: 201676 names the objects, and an appended
    // message names the method, 201677 for removing and 201675 for applying. Method 2 appends
    // nothing, which is the message called plain below.
    GLocalizedMessage transfer(201676);
    transfer.AddMessageArgument(GLocalizedMessage(201601));
    transfer.Append(GLocalizedMessage(201677));
    GLocalizedMessage applying(201676);
    applying.AddMessageArgument(GLocalizedMessage(201602));
    applying.Append(GLocalizedMessage(201675));
    GLocalizedMessage plain(201676);
    plain.AddMessageArgument(GLocalizedMessage(201603));
    GLocalizedMessage halftone(201654);
    halftone.AddMessageArgument(GLocalizedMessage(201602));
    GLocalizedMessage replacement(201660);
    replacement.AddMessageArgument(GLocalizedMessage(201672));
    GLocalizedMessage required(201660);
    required.AddMessageArgument(GLocalizedMessage(201670));
    // Two numbers and an empty third argument. The third has to be added as well for the message
    // to match what the item builds when both sizes are set and the other settings keep their
    // defaults.
    GLocalizedMessage size(200669);
    size.AddNumberArgument(595);
    size.AddNumberArgument(842);
    size.AddArgument(GString());
    const Case cases[] = {
        {"ink limit", 49, {{11000, 'l', 300}}, false, 1, coverage},
        {"flatness 3.0", 103, {{23005, 'd', 3.0}, {23007, 'b', 1}}, true, 0, flatness},
        {"layout purpose 2", 34, {{6000, 'l', 2}, {6004, 'b', 1}}, true, 0, layout},
        {"layout press", 34, {{6004, 'b', 1}}, true, 0, press},
        {"layout screen", 34, {{6000, 'l', 0}, {6004, 'b', 1}}, true, 0, screen},
        {"suffix, any", 60, {{11061, 'l', 8}, {11059, 'b', 1}}, true, 0, anySuffix},
        {"suffix CVU", 60, {{11061, 'l', 2}, {11059, 'b', 1}}, true, 0, cvu},
        {"transfer removed", 75, {{16000, 'l', 0}, {16002, 'b', 1}}, true, 0, transfer},
        {"transfer applied",
         75,
         {{16000, 'l', 1}, {16002, 'b', 1}, {16003, 'l', 1}},
         true,
         0,
         applying},
        {"transfer method 2", 75, {{16002, 'b', 1}, {16003, 'l', 2}}, true, 0, plain},
        {"halftone images", 76, {{16001, 'l', 1}, {16004, 'b', 1}}, true, 0, halftone},
        {"intent replaced", 79, {{16007, 'b', 1}, {16008, 'l', 2}}, true, 0, replacement},
        {"intent required",
         80,
         {{16009, 'l', 1}, {16011, 'b', 1}, {16012, 'l', 2}},
         true,
         0,
         required},
        {"page size", 38, {{6012, 'd', 595}, {6013, 'd', 842}, {6018, 'b', 1}}, true, 0, size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = GpetObjectAndPageItemsMake(c.type, c.sets);
        GpetItemSummary summary;
        item->AppendSummary(summary);
        const GpetMessageList& list = c.fixList ? summary.mFixPieces : summary.mCheckPieces;
        // Keeps the index inside the list before At is called. A piece that is missing ends the
        // test here.
        ASSERT_GT(list.GetCount(), c.index);
        EXPECT_EQ(list.At(c.index).GetID(), c.expected.GetID());
        // The ID alone cannot tell the arguments apart: the three layout messages share 203098 and
        // differ in their text. Two blank texts would also be equal, which the literal texts
        // checked after the loop rule out for two of the messages.
        EXPECT_EQ(list.At(c.index).GetText(), c.expected.GetText());
    }
    // The shown texts: the limit in percent, the flatness without trailing zeros.
    EXPECT_EQ(GString::ToStdString(coverage.GetText(), GUtf8EncodingGet()), "is more than 300 %");
    EXPECT_EQ(GString::ToStdString(flatness.GetText(), GUtf8EncodingGet()), "Set flatness to 3");
}

// "Covers" is asked of the stored item ("own") for the required one ("other").
TEST_F(GpetObjectAndPageItemsTest, Comparisons) {
    // NaN is unequal to itself, so two items that both hold it are not equivalent even though
    // their settings match.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int32_t type;
        // The settings of the item that is asked, on top of its defaults.
        std::vector<GpetObjectAndPageItemsSet> own;
        // The settings of the item it is compared with, an item of the same type.
        std::vector<GpetObjectAndPageItemsSet> other;
        // Fix settings and settings that are switched off leave this true in the cases below,
        // because two items are compared by what they report.
        bool equivalent;
        // Not derived from the equivalence: equal items may answer either way, so each case states
        // both. Two rotated-image items without a limit cover each other, while two with limit 10
        // do not.
        bool covers;
    };
    // The direction of "reports more" depends on the item. For rotated images limit 10 covers
    // limit 5, for scaled images limit 3 covers limit 5. Flatness changes sides with its own
    // setting 23004: above a limit the lower value covers, below a limit the higher one. Covering
    // both ways does not imply equivalence: box layouts for screen and press cover each other and
    // are still not equivalent.
    const Case cases[] = {
        {"rotated, limit 45 is no limit", 114, {{26023, 'b', 1}, {26024, 'l', 45}}, {}, true, true},
        {"rotated, no limit under limit 45",
         114,
         {},
         {{26023, 'b', 1}, {26024, 'l', 45}},
         true,
         true},
        {"rotated, unlimited over limited", 114, {}, {{26023, 'b', 1}}, false, true},
        {"rotated, limited under unlimited", 114, {{26023, 'b', 1}}, {}, false, false},
        {"rotated, a larger limit reports more",
         114,
         {{26023, 'b', 1}, {26024, 'l', 10}},
         {{26023, 'b', 1}, {26024, 'l', 5}},
         false,
         true},
        {"rotated, equal limits",
         114,
         {{26023, 'b', 1}, {26024, 'l', 10}},
         {{26023, 'b', 1}, {26024, 'l', 10}},
         true,
         false},
        {"rotated, limits do not count while off", 114, {{26024, 'l', 10}}, {}, true, true},
        {"scaled, 3 over 5",
         120,
         {{26025, 'b', 1}, {26026, 'l', 3}},
         {{26025, 'b', 1}, {26026, 'l', 5}},
         false,
         true},
        {"scaled, 5 under 3",
         120,
         {{26025, 'b', 1}, {26026, 'l', 5}},
         {{26025, 'b', 1}, {26026, 'l', 3}},
         false,
         false},
        {"scaled, equal limits", 120, {{26025, 'b', 1}}, {{26025, 'b', 1}}, true, false},
        {"scaled, limit 0 is no limit", 120, {{26025, 'b', 1}, {26026, 'l', 0}}, {}, true, true},
        {"sheared keeps the base answers", 118, {}, {}, true, false},
        {"ink, unused setting does not count", 49, {{11010, 'b', 0}}, {}, true, false},
        {"ink, mode 2", 49, {{11014, 'l', 2}, {11000, 'l', 100}}, {{11014, 'l', 2}}, false, false},
        {"ink, windows 10 and 20",
         49,
         {{11014, 'l', 1}, {11012, 'b', 1}, {11013, 'd', 20}},
         {{11014, 'l', 1}, {11012, 'b', 1}, {11013, 'd', 10}},
         false,
         false},
        {"ink, lower limit", 49, {{11000, 'l', 300}}, {}, false, true},
        {"ink, page window side larger", 49, {{11013, 'd', 20}}, {{11013, 'd', 10}}, false, true},
        {"ink, per object ignores the side without a window",
         49,
         {{11014, 'l', 1}, {11013, 'd', 20}},
         {{11014, 'l', 1}},
         true,
         false},
        {"ink, boxes do not count while unrestricted", 49, {{11002, 'l', 3}}, {}, true, false},
        {"ink, unrestricted over restricted", 49, {}, {{11001, 'b', 1}}, false, true},
        {"ink, NaN side", 49, {{11013, 'd', nan}}, {{11013, 'd', nan}}, false, false},
        {"layer usage keeps the base answers", 145, {{32000, 'l', 1}}, {}, true, false},
        {"invisible text, fixes differ", 110, {{22007, 'b', 1}}, {}, true, false},
        {"flatness, directions differ",
         103,
         {{23004, 'l', 1}, {23005, 'd', 2}},
         {{23005, 'd', 2}},
         false,
         false},
        {"flatness above, a lower value reports more",
         103,
         {{23005, 'd', 1}},
         {{23005, 'd', 2}},
         false,
         true},
        {"flatness below, 4 over 2",
         103,
         {{23004, 'l', 1}, {23005, 'd', 4}},
         {{23004, 'l', 1}, {23005, 'd', 2}},
         false,
         true},
        {"flatness below, 2 under 4",
         103,
         {{23004, 'l', 1}, {23005, 'd', 2}},
         {{23004, 'l', 1}, {23005, 'd', 4}},
         false,
         false},
        {"flatness, fixes do not count", 103, {{23007, 'b', 1}}, {}, true, false},
        {"nodes 500 over 1000", 102, {{23003, 'l', 500}}, {}, false, true},
        {"nodes equal", 102, {}, {}, true, false},
        {"invisible line art", 101, {{23008, 'b', 1}}, {}, true, false},
        {"white line art", 142, {{23010, 'b', 1}}, {}, true, false},
        {"outside, fixes differ", 44, {{6056, 'b', 1}}, {}, true, false},
        {"outside, boxes differ", 44, {{6043, 'l', 1}}, {}, false, false},
        {"bookmarks, fixes differ", 128, {{29002, 'b', 1}}, {}, true, false},
        {"form fields, methods differ", 126, {{29000, 'b', 1}, {29008, 'l', 1}}, {}, true, false},
        {"bleed, fix and pane state do not count",
         46,
         {{6069, 'b', 1}, {6038, 'b', 0}},
         {},
         true,
         true},
        {"bleed, box differs", 46, {{6063, 'l', 1}}, {}, false, true},
        {"bleed, NaN distance", 46, {{6058, 'd', nan}}, {{6058, 'd', nan}}, false, true},
        {"box layout, screens whatever else",
         34,
         {{6000, 'l', 0}, {6001, 'd', 4}, {6003, 'l', 0}},
         {{6000, 'l', 0}},
         true,
         true},
        {"box layout, press 3 and 5 over 3 and 4",
         34,
         {{6001, 'd', 3}, {6002, 'd', 5}},
         {{6001, 'd', 3}, {6002, 'd', 4}},
         false,
         true},
        {"box layout, press 3 and 4 under 3 and 5",
         34,
         {{6001, 'd', 3}, {6002, 'd', 4}},
         {{6001, 'd', 3}, {6002, 'd', 5}},
         false,
         false},
        {"box layout, crop boxes differ", 34, {{6003, 'l', 0}}, {}, false, false},
        {"box layout, screen against press", 34, {{6000, 'l', 0}}, {}, false, true},
        {"box layout, press against screen", 34, {}, {{6000, 'l', 0}}, false, true},
        {"box layout, NaN offset", 34, {{6002, 'd', nan}}, {}, false, false},
        {"box layout, fix and order do not count",
         34,
         {{6004, 'b', 1}, {6005, 'l', 0}},
         {},
         true,
         true},
        {"page size, fix settings do not count",
         38,
         {{6018, 'b', 1}, {6029, 'l', 2}, {6032, 'l', 0}},
         {},
         true,
         false},
        {"page size, orientation differs", 38, {{6073, 'b', 0}}, {}, false, false},
        {"page size, NaN precision", 38, {{6072, 'd', nan}}, {{6072, 'd', nan}}, false, false},
        {"rows, fix does not count", 40, {{6031, 'b', 1}}, {}, true, false},
        {"columns, spacing differs", 39, {{6015, 'd', 1}}, {}, false, false},
        {"scaled page", 41, {{6033, 'b', 1}}, {}, true, false},
        {"transfer, choices 2 and 1", 75, {}, {{16000, 'l', 1}}, false, true},
        {"transfer, choices 1 and 2", 75, {{16000, 'l', 1}}, {}, false, false},
        {"BG, 2 over 1", 93, {}, {{16016, 'l', 1}}, false, true},
        {"BG, 1 under 2", 93, {{16016, 'l', 1}}, {}, false, false},
        {"BG, both 2", 93, {{16017, 'b', 1}}, {}, true, false},
        {"UCR, 5 on the other", 77, {}, {{16014, 'l', 5}}, false, false},
        {"UCR, 5 on this", 77, {{16014, 'l', 5}}, {{16014, 'l', 0}}, false, false},
        {"halftone, -1 on the other is large", 76, {}, {{16001, 'l', -1}}, false, false},
        {"halftone phase", 94, {{16018, 'b', 1}}, {}, true, false},
        {"rendering intent", 78, {{16013, 'b', 1}}, {}, true, false},
        {"wrong intent, must use 1 over must not use 2",
         79,
         {{16005, 'l', 1}, {16006, 'l', 1}},
         {{16006, 'l', 2}},
         false,
         true},
        {"wrong intent, must not use 2 under must use 1",
         79,
         {{16006, 'l', 2}},
         {{16005, 'l', 1}, {16006, 'l', 1}},
         false,
         false},
        {"wrong intent, both must use",
         80,
         {{16009, 'l', 1}, {16010, 'l', 1}},
         {{16009, 'l', 1}, {16010, 'l', 2}},
         false,
         false},
        {"wrong intent, must use the same intent", 80, {{16009, 'l', 1}}, {}, false, false},
        {"wrong intent, fixes do not count",
         80,
         {{16011, 'b', 1}, {16012, 'l', 3}},
         {},
         true,
         false},
        {"transparency with overprint", 83, {{17003, 'b', 1}}, {}, true, false},
        {"blending space", 84, {{17006, 'l', 2}}, {}, true, false},
        {"printing, choices differ", 19, {{3048, 'l', 0}}, {}, false, false},
        {"printing, same", 19, {}, {}, true, false},
        {"assembly, choice 2 on both", 26, {{3055, 'l', 2}}, {{3055, 'l', 2}}, true, false},
        {"security usage, any over RC4 1.3 and AES",
         18,
         {{3047, 'b', 1}},
         {{3045, 'b', 1}, {3057, 'b', 1}},
         false,
         true},
        {"security usage, any under none", 18, {{3047, 'b', 1}}, {{3044, 'b', 1}}, false, false},
        {"security usage, any makes the methods alike",
         18,
         {{3047, 'b', 1}, {3046, 'b', 1}},
         {{3047, 'b', 1}, {3056, 'b', 1}},
         true,
         true},
        {"suffix, fixes and pane state do not count",
         60,
         {{11059, 'b', 1}, {11062, 'b', 0}},
         {},
         true,
         false},
        {"suffix differs", 60, {{11061, 'l', 1}}, {}, false, false},
        {"alternate", 62, {{11060, 'b', 1}}, {}, true, false},
        {"text size, 6 over 5", 104, {{22000, 'd', 6}}, {}, false, true},
        {"text size, equal", 104, {}, {}, true, false},
        {"text size, plates only count while on", 104, {{22002, 'l', 4}}, {}, true, false},
        {"text size, both on plates, larger size, fewer plates",
         104,
         {{22000, 'd', 6}, {22001, 'b', 1}, {22002, 'l', 1}},
         {{22001, 'b', 1}},
         false,
         true},
        {"text size, both on plates, equal",
         104,
         {{22001, 'b', 1}},
         {{22001, 'b', 1}},
         true,
         false},
        {"text size, both on plates, more plates",
         104,
         {{22000, 'd', 6}, {22001, 'b', 1}, {22002, 'l', 3}},
         {{22001, 'b', 1}},
         false,
         false},
        {"text size, all text over text of some plates", 104, {}, {{22001, 'b', 1}}, false, true},
        {"text size, all text with a smaller size",
         104,
         {{22000, 'd', 4}},
         {{22001, 'b', 1}},
         false,
         false},
        {"text size, text of some plates under all text",
         104,
         {{22000, 'd', 9}, {22001, 'b', 1}},
         {},
         false,
         false},
        {"black text, all text over small text", 106, {}, {{22003, 'b', 1}}, false, true},
        {"black text, both all text", 106, {{22004, 'd', 3}}, {}, true, false},
        {"black text, larger small size",
         106,
         {{22003, 'b', 1}, {22004, 'd', 14}},
         {{22003, 'b', 1}},
         false,
         true},
        {"black text, small under all", 106, {{22003, 'b', 1}}, {}, false, false},
        {"white text", 105, {{22006, 'b', 1}}, {}, true, false},
        {"safe zone, margins off against zero margins",
         45,
         {{6046, 'd', 10}, {6047, 'd', 10}, {6048, 'd', 10}, {6049, 'd', 10}},
         {{6045, 'b', 1}},
         true,
         true},
        {"safe zone, wider margins",
         45,
         {{6045, 'b', 1}, {6046, 'd', 10}, {6047, 'd', 10}, {6048, 'd', 10}, {6049, 'd', 10}},
         {{6045, 'b', 1}, {6046, 'd', 5}, {6047, 'd', 5}, {6048, 'd', 5}, {6049, 'd', 5}},
         false,
         true},
        {"safe zone, one narrower margin",
         45,
         {{6045, 'b', 1}, {6046, 'd', 10}, {6047, 'd', 10}, {6048, 'd', 4}, {6049, 'd', 10}},
         {{6045, 'b', 1}, {6046, 'd', 5}, {6047, 'd', 5}, {6048, 'd', 5}, {6049, 'd', 5}},
         false,
         false},
        {"safe zone, all objects over text only", 45, {}, {{6051, 'b', 1}}, false, true},
        {"safe zone, text only under all objects", 45, {{6051, 'b', 1}}, {}, false, false},
        {"safe zone, boxes differ", 45, {{6044, 'l', 1}}, {}, false, false},
        {"safe zone, mirrors differ",
         45,
         {{6045, 'b', 1}, {6050, 'b', 1}},
         {{6045, 'b', 1}},
         false,
         false},
        {"safe zone, mirror without margins does not count", 45, {{6050, 'b', 1}}, {}, true, true},
        {"unknown objects", 5, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh items are made for each case, so no setting carries over from the case before.
        const auto own = GpetObjectAndPageItemsMake(c.type, c.own);
        const auto other = GpetObjectAndPageItemsMake(c.type, c.other);
        EXPECT_EQ(own->IsEquivalentTo(*other, mProfile, mProfile), c.equivalent);
        EXPECT_EQ(own->Covers(*other, mProfile, mProfile), c.covers);
    }
}

// A small deterministic generator of test values.
class Draw {
public:
    // The same seed gives the same sequence, so a failing pair turns up again at the same place on
    // the next run.
    explicit Draw(uint32_t seed) : mState(seed) {}
    // Returns a number from 0 to count - 1. The count must be above 0, as it is the divisor.
    int32_t Below(int32_t count) {
        // Unsigned arithmetic wraps at 32 bits by definition; with a signed state the overflow
        // would be undefined.
        mState = mState * 1664525u + 1013904223u;
        // The low bits are dropped because they repeat quickly. The multiplier and the increment
        // are both odd, so the lowest bit just alternates, and Below(2) without the shift would
        // give 0, 1, 0, 1. After the shift at most 24 bits are left, which fit an int32_t.
        return int32_t((mState >> 8) % uint32_t(count));
    }
    template <size_t N>
    double From(const double (&values)[N]) {
        // The array's length is deduced from the argument, so a table can grow without a second
        // place to change. Each call uses one draw.
        return values[Below(int32_t(N))];
    }

private:
    uint32_t mState;
};

// One item of a rule: its settings, and the same as the model's JSON object.
struct ModelItem {
    // Must describe the same values as the JSON next to it. If the two drift apart, the item and
    // the model answer different questions.
    std::vector<GpetObjectAndPageItemsSet> sets;
    std::string json;
};

// A stream writes six significant digits by default, which is enough for the limits, sides and
// distances the generators use: 10 becomes 10 and not 10.000000.
std::string JsonNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

ModelItem SafeZoneItem(Draw& draw) {
    // Three values are few enough for two random items to have equal, wider and narrower margins
    // often.
    const double margins[] = {0, 5, 10};
    ModelItem item;
    // Each draw is a statement of its own, which fixes the order in which the generator is used.
    // Moving one changes the cases that a given seed produces.
    const int32_t box = draw.Below(2);
    const bool on = draw.Below(2) != 0;
    const bool mirror = draw.Below(2) != 0;
    const bool text = draw.Below(2) != 0;
    item.sets = {{6044, 'l', double(box)},
                 {6045, 'b', double(on)},
                 {6050, 'b', double(mirror)},
                 {6051, 'b', double(text)}};
    item.json = "{\"box\":" + std::to_string(box) + ",\"margins\":" + (on ? "true" : "false") +
                ",\"mirror\":" + (mirror ? "true" : "false") +
                ",\"text\":" + (text ? "true" : "false");
    // In the order of the keys 6046 to 6049, so that index i names the same edge in the settings
    // and in the JSON.
    const char* const edges[] = {"left", "right", "top", "bottom"};
    for (int32_t i = 0; i < 4; ++i) {
        const double value = draw.From(margins);
        // The margins are stored even when the switch 6045 is off. The rule has to ignore them in
        // that case, and such items test that it does.
        item.sets.push_back({6046 + i, 'd', value});
        item.json += std::string(",\"") + edges[i] + "\":" + JsonNumber(value);
    }
    item.json += "}";
    return item;
}

ModelItem BleedItem(Draw& draw) {
    const double lengths[] = {1, 2, 3};
    ModelItem item;
    // Two lists are built side by side: the close distances under 6058 to 6061 and the extend
    // distances under 6064 to 6067. Their closing brackets are added when the JSON object is put
    // together.
    std::string close = "[";
    std::string extend = "[";
    for (int32_t i = 0; i < 4; ++i) {
        // Drawn into variables first, so the setting and the JSON entry get the same number.
        const double a = draw.From(lengths);
        const double b = draw.From(lengths);
        item.sets.push_back({6058 + i, 'd', a});
        item.sets.push_back({6064 + i, 'd', b});
        close += (i ? "," : "") + JsonNumber(a);
        extend += (i ? "," : "") + JsonNumber(b);
    }
    const bool closeMirror = draw.Below(2) != 0;
    const bool extendMirror = draw.Below(2) != 0;
    // True for about one item in three, unlike the even odds of the mirror switches.
    const bool subpaths = draw.Below(3) == 0;
    const int32_t box = draw.Below(3);
    item.sets.push_back({6062, 'b', double(closeMirror)});
    item.sets.push_back({6068, 'b', double(extendMirror)});
    item.sets.push_back({6070, 'b', double(subpaths)});
    item.sets.push_back({6063, 'l', double(box)});
    item.json = "{\"close\":" + close + "],\"extend\":" + extend +
                "],\"close_mirror\":" + (closeMirror ? "true" : "false") +
                ",\"extend_mirror\":" + (extendMirror ? "true" : "false") +
                ",\"subpaths\":" + (subpaths ? "true" : "false") +
                ",\"box\":" + std::to_string(box) + "}";
    return item;
}

ModelItem InkItem(Draw& draw) {
    const double limits[] = {300, 340};
    const double sides[] = {0, 10, 20};
    const double boxes[] = {0, 2};
    ModelItem item;
    // The limit is drawn as a double because From takes arrays of double, and cast back since the
    // setting is an integer.
    const int32_t limit = int32_t(draw.From(limits));
    // Mode 2 comes up about once in five and the modes 0 and 1 share the rest. The second draw
    // happens only if the first is not 0, so the number of draws differs from item to item.
    const int32_t mode = draw.Below(5) == 0 ? 2 : draw.Below(2);
    const bool window = draw.Below(2) != 0;
    const double side = draw.From(sides);
    const bool restrict = draw.Below(2) != 0;
    const int32_t box = int32_t(draw.From(boxes));
    // Setting 11010 gets a random value that is left out of the JSON. The model cannot depend on
    // it, so an item whose answers did would disagree with the model.
    item.sets = {{11010, 'b', double(draw.Below(2))},
                 {11000, 'l', double(limit)},
                 {11014, 'l', double(mode)},
                 {11012, 'b', double(window)},
                 {11013, 'd', side},
                 {11001, 'b', double(restrict)},
                 {11002, 'l', double(box)}};
    item.json = "{\"limit\":" + std::to_string(limit) + ",\"mode\":" + std::to_string(mode) +
                ",\"window\":" + (window ? "true" : "false") + ",\"side\":" + JsonNumber(side) +
                ",\"restrict\":" + (restrict ? "true" : "false") +
                ",\"box\":" + std::to_string(box) + "}";
    return item;
}

// Makes an item from a bit pattern, so that counting from 0 to 63 reaches each combination of the
// six switches.
ModelItem SecurityItem(int32_t switches) {
    // The position in this table is the bit number, and the names are the ones the model reads.
    // The value 34, binary 100010, sets bits 1 and 5 and so turns on 3045 and 3047, "rc4_13" and
    // "any".
    const std::pair<int32_t, const char*> keys[] = {{3044, "none"},   {3045, "rc4_13"},
                                                    {3046, "rc4_14"}, {3056, "rc4_15"},
                                                    {3057, "aes"},    {3047, "any"}};
    ModelItem item;
    item.json = "{";
    for (int32_t i = 0; i < 6; ++i) {
        // Bit i decides the switch at position i. Switches that are off are still written as
        // false, so the JSON has all six entries.
        const bool on = (switches >> i) & 1;
        item.sets.push_back({keys[i].first, 'b', double(on)});
        item.json +=
            std::string(i ? "," : "") + "\"" + keys[i].second + "\":" + (on ? "true" : "false");
    }
    item.json += "}";
    return item;
}

struct ModelCase {
    // The type ID from which both items of the pair are made.
    int32_t type;
    // The name under which the model script finds the rule to apply. It has to fit the type, as
    // nothing here checks that the two belong together.
    std::string rule;
    ModelItem own;
    ModelItem other;
};

// Runs the model over the cases and compares each answer with the items'.
void ExpectModelAnswers(const std::vector<ModelCase>& cases, const GmProfile& profile) {
    scratch::ScratchFolder folder;
    // One JSON object per line and one answer line per case, in the same order. That order is all
    // that links an answer to its case.
    const std::string input = folder.Path("cases.jsonl");
    {
        // The block closes the stream, and so writes out its buffer, before the script opens the
        // file.
        std::ofstream out(input);
        for (const ModelCase& c : cases)
            out << "{\"rule\":\"" << c.rule << "\",\"own\":" << c.own.json
                << ",\"other\":" << c.other.json << "}\n";
    }
    int status = -1;
    const std::string answers =
        GpetObjectAndPageItemsShell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/profiles/items/page_security_rules_model.py < '" +
                  input + "'",
              &status);
    // If the script failed, its output is an error message and not a list of answers, so the
    // function stops here and shows it.
    ASSERT_EQ(status, 0) << answers;
    std::istringstream lines(answers);
    size_t index = 0;
    int32_t equivalents = 0;
    int32_t stricter = 0;
    for (std::string line; std::getline(lines, line); ++index) {
        // More lines than cases would read past the end of the vector. Too few lines are caught by
        // the comparison of index after the loop.
        ASSERT_LT(index, cases.size());
        const ModelCase& c = cases[index];
        SCOPED_TRACE(c.rule + " " + c.own.json + " / " + c.other.json);
        // An answer line has two digits with one character between them: the equivalence at
        // position 0 and the covering at position 2. "1 0" means equivalent and not covering.
        const bool equivalent = line[0] == '1';
        const bool covers = line[2] == '1';
        // A bool adds 1 or 0, so these count the cases the model answered with yes.
        equivalents += equivalent;
        stricter += covers;
        const auto own = GpetObjectAndPageItemsMake(c.type, c.own.sets);
        const auto other = GpetObjectAndPageItemsMake(c.type, c.other.sets);
        EXPECT_EQ(own->IsEquivalentTo(*other, profile, profile), equivalent);
        EXPECT_EQ(own->Covers(*other, profile, profile), covers);
    }
    EXPECT_EQ(index, cases.size());
    // The cases reach both answers of both questions.
    EXPECT_GT(equivalents, 0);
    // If a rule answered the same for all cases, an item with a constant answer would pass. Both
    // counters must therefore lie strictly between 0 and the number of cases.
    EXPECT_LT(equivalents, int32_t(cases.size()));
    EXPECT_GT(stricter, 0);
    EXPECT_LT(stricter, int32_t(cases.size()));
}

TEST_F(GpetObjectAndPageItemsTest, SecurityUsageFollowsTheReportedDocuments) {
    std::vector<ModelCase> cases;
    // The six switches are few enough to try in full: 64 patterns against 64 make 4096 pairs, with
    // no random choice needed.
    for (int32_t own = 0; own < 64; ++own)
        for (int32_t other = 0; other < 64; ++other)
            cases.push_back({18, "security", SecurityItem(own), SecurityItem(other)});
    ExpectModelAnswers(cases, mProfile);
}

TEST_F(GpetObjectAndPageItemsTest, SafeZoneBleedAndInkFollowTheirRules) {
    struct Rule {
        int32_t type;
        const char* rule;
        // The generator for one item of this type. It advances the Draw it is given, so successive
        // calls return different items.
        ModelItem (*make)(Draw&);
    };
    const Rule rules[] = {
        {45, "safezone", &SafeZoneItem},
        {46, "bleed", &BleedItem},
        {49, "ink", &InkItem},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.rule);
        // The seed depends on the type, so the three rules get sequences of their own, and adding
        // or removing a rule leaves the cases of the others as they are.
        Draw draw(uint32_t(r.type) * 7919u);
        std::vector<ModelCase> cases;
        // Of the 3000 pairs 750 are copies. Two independent bleed items must agree in eight
        // distances with three values each, one chance in 6561 before the switches, so without the
        // copies the check that some pairs are equivalent could fail.
        for (int32_t i = 0; i < 3000; ++i) {
            ModelItem own = r.make(draw);
            // Every fourth pair compares an item with a copy of itself.
            ModelItem other = i % 4 == 0 ? own : r.make(draw);
            cases.push_back({r.type, r.rule, own, other});
        }
        ExpectModelAnswers(cases, mProfile);
    }
}

// What pikepdf reads of a record's entries: key to kind and JSON value.
std::map<std::string, std::pair<std::string, std::string>> GpetObjectAndPageItemsDump(const std::string& path) {
    std::map<std::string, std::pair<std::string, std::string>> out;
    std::istringstream lines(GpetObjectAndPageItemsItemRecordScript("dump '" + path + "'"));
    for (std::string line; std::getline(lines, line);) {
        // A line has the form key, tab, kind, tab, value. Only the first two tabs separate, so a
        // tab in the value stays part of it.
        const size_t first = line.find('\t');
        const size_t second = line.find('\t', first + 1);
        // Lines without two tabs are skipped, so other output of the script does not become an
        // entry.
        if (first == std::string::npos || second == std::string::npos)
            continue;
        out[line.substr(0, first)] = {line.substr(first + 1, second - first - 1),
                                      line.substr(second + 1)};
    }
    return out;
}

// Records pikepdf wrote in each version: what the item reads, and the version and tags it
// writes again.
TEST_F(GpetObjectAndPageItemsTest, RecordsOfEachVersion) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    struct Case {
        const char* name;
        int32_t type;
        // The record as the script is to write it: each key with its kind and value. Entries that
        // do not belong to the stated version are put in on purpose.
        const char* json;
        // The settings expected after reading. Booleans and integers are written as doubles too
        // and are converted to the stored type when compared.
        std::vector<std::pair<int32_t, double>> read;
        // The version expected on writing follows from the settings, not from the version read. A
        // form fields record of version 1 whose flattening fix is on is written as 2, and one of
        // version 2 with the fix off as 1.
        int32_t writtenVersion;
        // Keys that must not be in the written record, because the version being written does not
        // use them.
        std::vector<std::string> absent;
    };
    // Page size shows the pattern. Version 1 ignores a stored precision of 2.5 and reads 5,
    // version 2 reads 2.5 but ignores the orientation entry, version 3 reads both. A version 2
    // record without a precision reads 0, not 5. On writing, precision 5 with the orientation
    // ignored needs version 1 alone, and another precision raises it to 2.
    const Case cases[] = {
        {"page size, version 1 with a stray precision and orientation",
         38,
         R"({"100000":["int",38],"100005":["int",1],"6012":["real",100.5],)"
         R"("6072":["real",2.5],"6073":["bool",false],"6018":["bool",true]})",
         {{6012, 100.5}, {6072, 5.0}, {6073, 1}, {6018, 1}, {6032, 0}},
         1,
         {"6072", "6073"}},
        {"page size without a version",
         38,
         R"({"100000":["int",38],"6072":["real",2.5],"6032":["int",1]})",
         {{6072, 5.0}, {6073, 1}, {6032, 1}},
         1,
         {"6072", "6073"}},
        {"page size, version 2",
         38,
         R"({"100000":["int",38],"100005":["int",2],"6072":["real",2.5],)"
         R"("6073":["bool",false]})",
         {{6072, 2.5}, {6073, 1}},
         2,
         {"6073"}},
        {"page size, version 2 without its precision",
         38,
         R"({"100000":["int",38],"100005":["int",2]})",
         {{6072, 0.0}, {6073, 1}},
         2,
         {"6073"}},
        {"page size, version 3",
         38,
         R"({"100000":["int",38],"100005":["int",3],"6072":["real",2.5],)"
         R"("6073":["bool",false],"6029":["int",4]})",
         {{6072, 2.5}, {6073, 0}, {6029, 4}},
         3,
         {}},
        {"page size, version 3 with the precision 5 and the orientation ignored",
         38,
         R"({"100000":["int",38],"100005":["int",3],"6072":["real",5],)"
         R"("6073":["bool",true]})",
         {{6072, 5.0}, {6073, 1}},
         1,
         {"6072", "6073"}},
        {"form fields, version 1 with a flattening fix",
         126,
         R"({"100000":["int",126],"100005":["int",1],"29000":["bool",true],)"
         R"("29008":["int",1]})",
         {{29000, 1}, {29008, 1}},
         2,
         {}},
        {"form fields, version 2 without the fix",
         126,
         R"({"100000":["int",126],"100005":["int",2],"29008":["int",1]})",
         {{29000, 0}, {29008, 1}},
         1,
         {}},
        {"suffix, version 1 with a later suffix",
         60,
         R"({"100000":["int",60],"100005":["int",1],"11061":["int",11],)"
         R"("11059":["bool",true]})",
         {{11061, 11}, {11059, 1}, {11062, 0}},
         2,
         {}},
        {"suffix, version 2 with CV",
         60,
         R"({"100000":["int",60],"100005":["int",2],"11061":["int",0],)"
         R"("11062":["bool",true]})",
         {{11061, 0}, {11062, 1}},
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is a reference into the array, so the difference of the addresses is
        // the case's index. It gives each case its own pair of files.
        const std::string stem = folder.Path(std::to_string(&c - cases));
        GpetObjectAndPageItemsItemRecordScript("make '" + stem + "-in.pdf' '" + c.json + "'");
        GADoc doc = GADocFactory::GetDefault()->OpenDocument(recordfile::PathOf(stem + "-in.pdf"),
                                                             GBuffer(), false);
        {
            // The script stores the record under the key Rec of the document root. The block
            // around this ends the life of the dictionary and the item before the document is
            // closed.
            const GADict dict(doc.GetRoot().Get(GName("Rec")));
            // The manager picks the class from the type in the record, so no item is created by
            // hand before reading.
            const auto item = GpetProfileItemManager::Instance().ItemFromRecord(
                GOTaggedRecord(dict, false, false));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetID(), c.type);
            for (const auto& [key, value] : c.read) {
                SCOPED_TRACE(key);
                const GpetProfileItem::ValueHandle* stored = item->GetSetting(key);
                ASSERT_NE(stored, nullptr);
                // The stored type decides how the expected number is compared. A setting of some
                // other type ends in the failure at the bottom instead of being passed over.
                if (const bool* b = GetValueAs<bool>(stored->Get()))
                    EXPECT_EQ(*b, value != 0);
                else if (const int32_t* l = GetValueAs<int32_t>(stored->Get()))
                    EXPECT_EQ(*l, int32_t(value));
                else if (const double* d = GetValueAs<double>(stored->Get()))
                    EXPECT_DOUBLE_EQ(*d, value);
                else
                    ADD_FAILURE() << "no value of a known kind";
            }
            // Written to a new document, so the entries found later come from Write and cannot be
            // left over from the input record.
            recordfile::RecordDocument out;
            item->Write(GOTaggedRecord(out.Record(), false, false));
            // Only the saved file matters here, so the reopened dictionary that the call returns
            // is dropped.
            out.SaveAndReopen(stem + "-out.pdf");
        }
        doc.Close();
        // The result is read by pikepdf again and not by the item. The keys appear without the
        // leading slash that the qpdf listing shows.
        const auto entries = GpetObjectAndPageItemsDump(stem + "-out.pdf");
        // The entry has to exist before at is used, which throws for a missing key.
        ASSERT_EQ(entries.count("100005"), 1u);
        EXPECT_EQ(entries.at("100005").first, "int");
        EXPECT_EQ(entries.at("100005").second, std::to_string(c.writtenVersion));
        for (const std::string& key : c.absent)
            EXPECT_EQ(entries.count(key), 0u) << key;
    }
}

} // namespace
