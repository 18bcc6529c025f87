// The document-information, encoding, font and image items: their summary pieces as message
// ids (explicit texts where a piece shows a value), their comparisons in the cases that matter
// and against a model of the comparison rules over random settings, their fix slots, and the
// records pikepdf wrote that they read, versions and texts included.

#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace gpetdocumentfontimageitemstest {

// A setting to store: kind 'b' bool, 'l' long, 'd' double, 't' text (UTF-8).
struct Set {
    // The same number, written in decimal, is the tag under which the record tests look the value
    // up: key 26040 is checked as "26040".
    int32_t key;
    // Apply sends any letter other than 'b', 'l' and 'd' to the text branch, so an entry with such
    // a letter needs a non-null text.
    char kind;
    // One member carries bools, longs and doubles, which keeps the tables short. A double holds
    // any int32_t exactly, so keys stored as 'l' lose nothing on the way; text entries put a 0
    // here only to reach the next member.
    double number;
    // Borrowed, not owned: the characters must live until Apply has converted them. Table entries
    // point at literals; the random test passes c_str() of a local string that outlives the call
    // to Make. The default lets number entries stop after three values in braces.
    const char* text = nullptr;
};

// The tables hold Cyrillic and Japanese literals, so the encoding is named here and in the way
// back below; settings and expectations then go through the same conversion.
GString Utf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

std::string Utf8Of(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Settings are stored in list order, so a key listed twice is set twice and the later entry comes
// last. Keys that are not listed stay untouched, which is why an empty list leaves a new item with
// its own initial values.
void Apply(GpetProfileItem& item, const std::vector<Set>& sets) {
    for (const Set& s : sets) {
        switch (s.kind) {
        case 'b':
            // The explicit template argument decides the stored type. Left to deduction, the
            // double in the table would not give a bool, and the record test later tells bools
            // from longs by the stored type.
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
            break;
        case 'l':
            // The cast is exact for whole numbers within the int32_t range; the tables must stay
            // inside it, since converting a larger double is undefined.
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.number)));
            break;
        case 'd':
            item.SetSetting(s.key, MakeSettingValue<double>(s.number));
            break;
        default:
            item.SetSetting(s.key, MakeSettingValue<GString>(Utf8(s.text)));
            break;
        }
    }
}

// Yields null when the manager creates nothing for the type, and then applies no settings.
// SummaryPieces asserts on the result; the other tests dereference it directly, so their tables
// may list only types that can be created.
std::unique_ptr<GpetProfileItem> Make(int32_t type, const std::vector<Set>& sets = {}) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    if (item)
        Apply(*item, sets);
    return item;
}

// A piece as its message id, or as its explicit text in quotes; "" for the empty piece.
std::string Describe(const GLocalizedMessage& piece) {
    // An id wins over a text: a piece with both is described by its id alone. The quotes put round
    // texts keep the two apart, so a shown value of 20 becomes "'20'" and cannot be mistaken for a
    // message id.
    if (piece.GetID() != 0)
        return std::to_string(piece.GetID());
    if (piece.IsEmpty())
        return "";
    return "'" + Utf8Of(piece.GetText()) + "'";
}

// Empty pieces keep their place, so lists are compared by position and length. A new title gives
// three entries, {"200310", "200311", ""}, which is not equal to the same list with the last entry
// missing.
std::vector<std::string> Describe(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(Describe(list.At(i)));
    return out;
}

// Error output is folded into the returned text, so a Python traceback ends up in the failure
// message of the caller. The price is that anything a script prints to stderr also reaches the
// code that parses its answers.
std::string Run(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>&1", &output);
    if (status)
        *status = code;
    return output;
}

// The arguments go to the shell as they are, so callers put paths and JSON in single quotes and
// may not have a single quote inside them; redirections such as "< 'file'" work for the same
// reason. A non-zero exit is reported with the script's output but does not stop the caller, which
// goes on with whatever was printed.
std::string Script(const std::string& script, const std::string& arguments) {
    int status = -1;
    const std::string out =
        Run(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR "/tests/profiles/items/" +
                script + " " + arguments,
            &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// What pikepdf reads of a saved record: key to kind and JSON value.
std::map<std::string, std::pair<std::string, std::string>> Dump(const std::string& path) {
    std::map<std::string, std::pair<std::string, std::string>> out;
    std::istringstream lines(Script("item_record.py", "dump '" + path + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        // A line is split at its first two tabs. For "100005", tab, "int", tab, "1" the tabs are
        // at 6 and 10, so the key is the first 6 characters, the kind is the 3 characters from 7,
        // and the value is the rest from 11. Further tabs would stay in the value.
        const size_t first = line.find('\t');
        // When there is no first tab, npos + 1 wraps to 0 and this search starts again from the
        // front, finding nothing either; the test below then drops the line.
        const size_t second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        // A key printed twice keeps its last line.
        out[line.substr(0, first)] = {line.substr(first + 1, second - first - 1),
                                      line.substr(second + 1)};
    }
    return out;
}

// Writes the item's record into a document, saves it and answers what pikepdf reads.
std::map<std::string, std::pair<std::string, std::string>> SavedRecord(const GpetProfileItem& item,
                                                                       const std::string& path) {
    // A fresh document for each call, so the record holds only what this item writes.
    recordfile::RecordDocument doc;
    // Writing has to come before the save: Dump starts a separate process that sees only the file
    // on disk, not the record in memory.
    item.Write(GOTaggedRecord(doc.Record(), false, false));
    doc.SaveAndReopen(path);
    return Dump(path);
}

// Supplies a profile on an open document, which the comparison and fix calls take as an argument.
// GoogleTest builds a new fixture for each test, so no test sees the profile of another.
class GpetDocumentFontImageItemsTest : public ::testing::Test {
protected:
    // Runs before each test and so repeatedly in one process; the registration has to bear being
    // repeated. It comes ahead of any Make call in the test bodies.
    void SetUp() override { RegisterProfileItemClasses(); }

    // Must stay declared before mProfile: members are initialised in this order and destroyed in
    // reverse, so the profile is built from a document that exists and is gone before that
    // document is.
    recordfile::RecordDocument mDoc;
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// Each row creates an item, applies the listed settings and compares both summary lists whole. In
// "title, fix on", setting 3020 to 1 turns the second piece from 200311 into 200312, the text
// becomes the third, and 3032 fills the fix list. Its 'unknown' is not set by the row, so it has
// to come from the new item itself.
TEST_F(GpetDocumentFontImageItemsTest, SummaryPieces) {
    using V = std::vector<std::string>;
    // One row of settings with the two lists they must produce.
    struct Case {
        const char* name;
        int32_t type;
        // Only departures from a new item are listed; an empty list checks the initial values, as
        // the rows named "new" do.
        std::vector<Set> sets;
        // Pieces in their order of display, message ids without quotes and shown values in single
        // quotes.
        V check;
        // An empty list means no fix piece at all. That differs from a list with an empty piece,
        // as in {"200396", ""} for a keyword whose fix is on but whose text is empty.
        V fix;
    };
    // Values outside the known range come in two forms, and the rows pin down which applies.
    // Operation 7 of the author item drops the piece, leaving {"200323", "'Ann'"}, while image
    // kind 5 of the resolution item leaves an empty piece in its place. Numbers are expected in
    // plain notation: 12.5 as '12.5', 20 without decimals, and 0.000001 without an exponent.
    const Case cases[] = {
        {"title, new", 27, {}, {"200310", "200311", ""}, {}},
        {"title, fix on",
         27,
         {{3020, 'l', 1}, {3021, 't', 0, "Draft, Copy"}, {3032, 'b', 1}},
         {"200310", "200312", "'Draft, Copy'"},
         {"200382", "'unknown'"}},
        {"subject, fix on",
         28,
         {{3034, 'b', 1}, {3035, 't', 0, "S"}},
         {"200316", "200311", ""},
         {"200387", "'S'"}},
        {"author, operation 7 names none",
         29,
         {{3024, 'l', 7}, {3025, 't', 0, "Ann"}},
         {"200323", "'Ann'"},
         {}},
        {"keyword, fix on", 30, {{3038, 'b', 1}}, {"200330", "200311", ""}, {"200396", ""}},
        {"creator, fix on",
         32,
         {{3041, 'b', 1}, {3042, 't', 0, "明朝体"}},
         {"200344", "200311", ""},
         {"200354", "'明朝体'"}},
        {"producer contains", 31, {{3029, 't', 0, "Tex"}}, {"200337", "200311", "'Tex'"}, {}},
        {"producer does not contain",
         31,
         {{3028, 'l', 1}, {3029, 't', 0, "Tex"}},
         {"200337", "200312", "'Tex'"},
         {}},
        {"producer not set, words kept",
         31,
         {{3028, 'l', 2}, {3029, 't', 0, "Tex"}, {3040, 'b', 1}},
         {"200337", "200401"},
         {"200399"}},
        {"producer, operation 5", 31, {{3028, 'l', 5}}, {"200337"}, {}},
        {"date", 33, {}, {"200351"}, {}},
        {"date, fix on", 33, {{3043, 'b', 1}}, {"200351"}, {"200355"}},
        {"encoding, new", 12, {}, {"200246", "200247"}, {}},
        {"encoding, ASCII fixed", 12, {{3014, 'b', 1}}, {"200246", "200247"}, {"200282"}},
        {"encoding, binary fixed",
         12,
         {{3006, 'l', 1}, {3014, 'b', 1}},
         {"200246", "200248"},
         {"200281"}},
        {"encoding 5", 12, {{3006, 'l', 5}, {3014, 'b', 1}}, {"200246"}, {}},
        {"editing annotations not allowed", 24, {{3053, 'l', 1}}, {"200435", "200427"}, {}},
        {"editing annotations 2", 24, {{3053, 'l', 2}}, {"200435"}, {}},
        {"PostScript, fix on", 1, {{30000, 'b', 1}}, {"202810"}, {"202840"}},
        {"empty page, new", 42, {}, {"200510"}, {}},
        {"empty page, trim box",
         42,
         {{6039, 'b', 1}, {6040, 'l', 2}},
         {"200510", "200580", "200515"},
         {}},
        {"empty page, box 2 unused", 42, {{6040, 'l', 2}}, {"200510"}, {}},
        {"empty page, box 9 is the media box, invisible, fix",
         42,
         {{6039, 'b', 1}, {6040, 'l', 9}, {6074, 'b', 1}, {6052, 'b', 1}},
         {"200510", "200580", "200513", "200593"},
         {"200570"}},
        {"empty page, art box",
         42,
         {{6039, 'b', 1}, {6040, 'l', 4}},
         {"200510", "200580", "200517"},
         {}},
        {"Fast Web View", 16, {}, {"200250"}, {}},
        {"TrueType, new", 85, {}, {"200810"}, {}},
        {"TrueType, both left out",
         85,
         {{18004, 'b', 1}, {18005, 'b', 1}},
         {"200810", "200821", "200822"},
         {}},
        {"Type 1 without composite fonts", 86, {{18006, 'b', 1}}, {"200811", "200821"}, {}},
        {"Type 1, pane state alone", 86, {{18001, 'b', 0}}, {"200811"}, {}},
        {"Type 3", 87, {}, {"200812"}, {}},
        {"Multiple Master", 88, {}, {"200813"}, {}},
        {"City", 90, {}, {"200820"}, {}},
        {"composite, new", 89, {}, {"200814", "200832"}, {}},
        {"composite, TrueType based", 89, {{18008, 'l', 0}}, {"200814", "200830"}, {}},
        {"composite, Type 1 based", 89, {{18008, 'l', 1}}, {"200814", "200831"}, {}},
        {"composite 5", 89, {{18008, 'l', 5}}, {"200814"}, {}},
        {"OpenType, fix on", 96, {{18019, 'b', 1}}, {"201050"}, {"201056"}},
        {"corrupt, new", 144, {}, {"206100", "206101"}, {}},
        {"corrupt, subset glyphs counted", 144, {{0, 'b', 0}}, {"206100"}, {}},
        {"font name, new", 92, {}, {"200910", ""}, {}},
        {"font name, replaced",
         92,
         {{18020, 't', 0, "Arial"}, {18021, 'b', 1}, {18022, 't', 0, "Helvetica"}},
         {"200910", "'Arial'"},
         {"200970", "'Helvetica'"}},
        {"vendor is",
         91,
         {{18003, 't', 0, "Linotype"}},
         {"200815", "200816", "200840", "'Linotype'"},
         {}},
        {"vendor is not",
         91,
         {{18002, 'l', 1}, {18003, 't', 0, "L"}},
         {"200815", "200817", "200840", "'L'"},
         {}},
        {"vendor 3", 91, {{18002, 'l', 3}, {18003, 't', 0, "L"}}, {"200815", "200840", "'L'"}, {}},
        {"not embedded, new", 95, {}, {"201012"}, {}},
        {"not embedded, every exception, art box",
         95,
         {{18010, 'b', 1}, {18011, 'b', 1}, {18012, 'b', 1}, {18013, 'l', 4}},
         {"201012", "201013", "201014", "201015", "200517"},
         {}},
        {"not embedded, box 9",
         95,
         {{18012, 'b', 1}, {18013, 'l', 9}},
         {"201012", "201015", "200513"},
         {}},
        {"not embedded, embed completely", 95, {{18016, 'b', 1}}, {"201012"}, {"201041", "201018"}},
        {"not embedded, embed subset",
         95,
         {{18016, 'b', 1}, {18017, 'l', 1}},
         {"201012"},
         {"201041", "201019"}},
        {"not embedded, embed 2", 95, {{18016, 'b', 1}, {18017, 'l', 2}}, {"201012"}, {"201041"}},
        {"emulatable, fix on", 98, {{18015, 'b', 1}}, {"201010"}, {"201056"}},
        {"completely, new", 97, {}, {"201017", "201043"}, {}},
        {"complete fonts subset",
         97,
         {{18014, 'l', 0}, {18018, 'b', 1}},
         {"201017", "201042"},
         {"201046"}},
        {"subset fonts embedded", 97, {{18018, 'b', 1}}, {"201017", "201043"}, {"201045"}},
        {"mode 5 as subset",
         97,
         {{18014, 'l', 5}, {18018, 'b', 1}},
         {"201017", "201043"},
         {"201045"}},
        {"composite embedded", 99, {}, {"201020"}, {}},
        {"bold", 132, {}, {"201110"}, {}},
        {"italic", 133, {}, {"201111"}, {}},
        {"outline", 134, {}, {"201112"}, {}},
        {"high resolution, new", 20, {}, {"200423", "200427"}, {}},
        {"high resolution allowed", 20, {{3049, 'l', 0}}, {"200423", "200426"}, {}},
        {"high resolution 2", 20, {{3049, 'l', 2}}, {"200423"}, {}},
        {"JPEG ratio, new", 107, {}, {"202225", "202226", "'0'"}, {}},
        {"JPEG ratio 12.5", 107, {{26000, 'd', 12.5}}, {"202225", "202226", "'12.5'"}, {}},
        {"JPEG ratio 20", 107, {{26000, 'd', 20}}, {"202225", "202226", "'20'"}, {}},
        {"JPEG ratio 0.000001",
         107,
         {{26000, 'd', 0.000001}},
         {"202225", "202226", "'0.000001'"},
         {}},
        {"1-bit, new, fix on", 112, {{26016, 'b', 1}}, {"202215"}, {"202240", "202249"}},
        {"1-bit, JBIG2 and none",
         112,
         {{26007, 'b', 1}, {26012, 'b', 1}},
         {"202215", "202216", "202213"},
         {}},
        {"1-bit, every kind, ZIP fix",
         112,
         {{26007, 'b', 1},
          {26008, 'b', 1},
          {26009, 'b', 1},
          {26010, 'b', 1},
          {26011, 'b', 1},
          {26012, 'b', 1},
          {26016, 'b', 1},
          {26017, 'l', 0}},
         {"202215", "202216", "202217", "202260", "202212", "202219", "202213"},
         {"202240", "202246"}},
        {"1-bit, LZW fix",
         112,
         {{26016, 'b', 1}, {26017, 'l', 2}},
         {"202215"},
         {"202240", "202251"}},
        {"1-bit, fix method 7", 112, {{26016, 'b', 1}, {26017, 'l', 7}}, {"202215"}, {"202240"}},
        {"colour, every kind",
         111,
         {{26001, 'b', 1},
          {26002, 'b', 1},
          {26003, 'b', 1},
          {26004, 'b', 1},
          {26005, 'b', 1},
          {26006, 'b', 1}},
         {"202210", "202211", "202260", "202212", "202219", "202261", "202213"},
         {}},
        {"colour, JPEG minimum",
         111,
         {{26013, 'b', 1}, {26014, 'l', 0}, {26015, 'l', 4}},
         {"202210"},
         {"202240", "202271", "202276"}},
        {"colour, JPEG lossless is no JPEG quality",
         111,
         {{26013, 'b', 1}, {26014, 'l', 0}, {26015, 'l', 5}},
         {"202210"},
         {"202240", "202271", ""}},
        {"colour, JPEG2000 minimum",
         111,
         {{26013, 'b', 1}, {26014, 'l', 2}, {26015, 'l', 4}},
         {"202210"},
         {"202240", "202243", "202276"}},
        {"colour, JPEG2000 lossless",
         111,
         {{26013, 'b', 1}, {26014, 'l', 2}, {26015, 'l', 5}},
         {"202210"},
         {"202240", "202243", "202286"}},
        {"colour, JPEG2000 quality 6",
         111,
         {{26013, 'b', 1}, {26014, 'l', 2}, {26015, 'l', 6}},
         {"202210"},
         {"202240", "202243", ""}},
        {"colour, JPEG high",
         111,
         {{26013, 'b', 1}, {26014, 'l', 0}, {26015, 'l', 1}},
         {"202210"},
         {"202240", "202271", "202273"}},
        {"colour, ZIP", 111, {{26013, 'b', 1}}, {"202210"}, {"202240", "202246"}},
        {"colour, LZW", 111, {{26013, 'b', 1}, {26014, 'l', 3}}, {"202210"}, {"202240", "202251"}},
        {"colour, method 4", 111, {{26013, 'b', 1}, {26014, 'l', 4}}, {"202210"}, {"202240"}},
        {"resolution, new",
         137,
         {},
         {"202059", "202080", "202060", "202062", "'450'", "202008"},
         {}},
        {"resolution between, fix",
         137,
         {{26029, 'l', 2}, {26033, 'b', 1}},
         {"202059", "202080", "202060", "202064", "'150'", "202065", "'450'", "202008"},
         {"202040", "'300'", "202008", "202066", "202068"}},
        {"resolution below, 1-bit, fix still described",
         137,
         {{26028, 'l', 1}, {26029, 'l', 1}, {26030, 'l', 72}, {26033, 'b', 1}, {26035, 'l', 0}},
         {"202059", "202080", "202061", "202063", "'72'", "202008"},
         {"202040", "'300'", "202008", "202066", "202084"}},
        {"resolution image kind 5",
         137,
         {{26028, 'l', 5}},
         {"202059", "202080", "", "202062", "'450'", "202008"},
         {}},
        {"resolution comparison 7",
         137,
         {{26029, 'l', 7}},
         {"202059", "202080", "202060", "202008"},
         {}},
        {"resolution above or equal, single-image page",
         137,
         {{26029, 'l', 3}, {26039, 'l', 1}},
         {"202059", "202081", "202060", "202076", "'450'", "202008"},
         {}},
        {"resolution below or equal, other pages",
         137,
         {{26029, 'l', 4}, {26039, 'l', 2}},
         {"202059", "202082", "202060", "202077", "'450'", "202008"},
         {}},
        {"resolution page kind 9, small images, soft masks",
         137,
         {{26039, 'l', 9}, {26037, 'b', 1}, {26040, 'b', 1}},
         {"202059", "", "202060", "202062", "'450'", "202008", "202075", "'64'", "202078",
          "202083"},
         {}},
        {"resolution methods",
         137,
         {{26033, 'b', 1}, {26035, 'l', 9}},
         {"202059", "202080", "202060", "202062", "'450'", "202008"},
         {"202040", "'300'", "202008", "202066", ""}},
        {"resolution average",
         137,
         {{26033, 'b', 1}, {26035, 'l', 1}, {26034, 'l', 150}},
         {"202059", "202080", "202060", "202062", "'450'", "202008"},
         {"202040", "'150'", "202008", "202066", "202067"}},
        {"resolution bilinear",
         137,
         {{26033, 'b', 1}, {26035, 'l', 3}},
         {"202059", "202080", "202060", "202062", "'450'", "202008"},
         {"202040", "'300'", "202008", "202066", "202069"}},
        {"resolution B-spline",
         137,
         {{26033, 'b', 1}, {26035, 'l', 4}},
         {"202059", "202080", "202060", "202062", "'450'", "202008"},
         {"202040", "'300'", "202008", "202066", "202070"}},
        {"16 bits", 113, {}, {"202020"}, {}},
        {"flipped", 116, {}, {"202121"}, {}},
        {"OPI missing", 115, {}, {"202314"}, {}},
        {"OPI, fix on", 108, {{26018, 'b', 1}}, {"202310"}, {"202330"}},
        {"OPI 1.3", 117, {}, {"202311", "202340"}, {}},
        {"OPI 2.0", 117, {{26019, 'l', 1}}, {"202311", "202341"}, {}},
        {"OPI both", 117, {{26019, 'l', 2}}, {"202311", "202342"}, {}},
        {"OPI 3", 117, {{26019, 'l', 3}}, {"202311", ""}, {}},
        {"alternates, new", 109, {}, {"202018"}, {}},
        {"alternates, printing default, keep highest",
         109,
         {{26020, 'b', 1}, {26021, 'b', 1}, {26022, 'l', 1}},
         {"202018", "202021"},
         {"202048", "202050"}},
        {"alternates, keep the printing default",
         109,
         {{26021, 'b', 1}},
         {"202018"},
         {"202048", "202049"}},
        {"alternates, keep lowest",
         109,
         {{26021, 'b', 1}, {26022, 'l', 2}},
         {"202018"},
         {"202048", "202051"}},
        {"alternates, keep 7", 109, {{26021, 'b', 1}, {26022, 'l', 7}}, {"202018"}, {"202048", ""}},
    };
    for (const Case& c : cases) {
        // The rows share the assertions below, so the name is what identifies the failing one in
        // the output.
        SCOPED_TRACE(c.name);
        const auto item = Make(c.type, c.sets);
        // A fatal check, because the next steps dereference the item; it ends the test, not just
        // this row.
        ASSERT_NE(item, nullptr);
        // Declared inside the loop since AppendSummary adds to what is there; a summary kept
        // across rows would carry the pieces of the earlier ones.
        GpetItemSummary summary;
        item->AppendSummary(summary);
        EXPECT_EQ(Describe(summary.mCheckPieces), c.check);
        EXPECT_EQ(Describe(summary.mFixPieces), c.fix);
    }
}

// Both answers are listed for each row because neither follows from the other. Two date items are
// equivalent and yet do not cover each other, while a JPEG ratio of 10 covers 20 without being
// equivalent to it.
TEST_F(GpetDocumentFontImageItemsTest, Comparisons) {
    // The comparison is directed: own is the item that is asked and other is the argument, so
    // swapping the two may change the covers answer but describes a different row.
    struct Case {
        const char* name;
        int32_t type;
        // Corresponds to the item called "stored" in the row names. With "Gol" here and "Gold" in
        // other, covers is true, because a text that contains "Gold" also contains "Gol".
        std::vector<Set> own;
        // An empty list is a new item, so rows with {} compare against the initial values, for
        // instance a resolution limit of 450.
        std::vector<Set> other;
        // True also where the sides differ only in settings that do not count, such as fix
        // switches, pane states or a limit that the chosen comparison does not use.
        bool equivalent;
        // Whether own reports at least what other does. Negation turns the direction round: "not
        // containing Golden" covers "not containing Gold", since a text without "Gold" cannot have
        // "Golden" in it.
        bool covers;
    };
    // Ranges show the rule with numbers. A new item has the limits 150 and 450, so 150 to 600
    // covers 200 to 450, while 200 to 600 does not cover 150 to 450, as the part from 150 to 200
    // is lost. NaN equals nothing, itself included, so that row expects false twice. An unused box
    // still counts for the empty page item but not for the item of fonts that are not embedded.
    const Case cases[] = {
        {"words in another order, spaces around commas",
         29,
         {{3025, 't', 0, "Gold,Silver"}},
         {{3025, 't', 0, " Silver ,\tGold"}},
         true,
         true},
        {"stored shorter word", 29, {{3025, 't', 0, "Gol"}}, {{3025, 't', 0, "Gold"}}, false, true},
        {"stored longer word", 29, {{3025, 't', 0, "Gold"}}, {{3025, 't', 0, "Gol"}}, false, false},
        {"case differs", 29, {{3025, 't', 0, "gold"}}, {{3025, 't', 0, "Gold"}}, false, false},
        {"not containing, stored longer word",
         29,
         {{3024, 'l', 1}, {3025, 't', 0, "Golden"}},
         {{3024, 'l', 1}, {3025, 't', 0, "Gold"}},
         false,
         true},
        {"not containing, stored shorter word",
         29,
         {{3024, 'l', 1}, {3025, 't', 0, "Gol"}},
         {{3024, 'l', 1}, {3025, 't', 0, "Gold"}},
         false,
         false},
        {"not containing a word against containing nothing",
         29,
         {{3024, 'l', 1}, {3025, 't', 0, "Gold"}},
         {},
         false,
         true},
        {"containing against not containing",
         29,
         {{3025, 't', 0, "Gold"}},
         {{3024, 'l', 1}, {3025, 't', 0, "Gold"}},
         false,
         false},
        {"empty words", 30, {}, {}, true, true},
        {"stored blank covers",
         30,
         {{3027, 't', 0, "Gold,"}},
         {{3027, 't', 0, "Gold"}},
         false,
         true},
        {"required blank", 30, {{3027, 't', 0, "Gold"}}, {{3027, 't', 0, "Gold, "}}, false, false},
        {"title new values do not count",
         27,
         {{3033, 't', 0, "A"}, {3032, 'b', 1}},
         {},
         true,
         true},
        {"producer not set against does not contain",
         31,
         {{3028, 'l', 2}, {3029, 't', 0, "A"}},
         {{3028, 'l', 1}, {3029, 't', 0, "A"}},
         false,
         true},
        {"producer same", 31, {{3028, 'l', 2}}, {{3028, 'l', 2}, {3040, 'b', 1}}, true, true},
        {"creator UTF-16 words",
         32,
         {{3031, 't', 0, "明朝"}},
         {{3031, 't', 0, "明朝体"}},
         false,
         true},
        {"dates keep the base answers", 33, {{3043, 'b', 1}}, {}, true, false},
        {"encoding, fix does not count", 12, {{3014, 'b', 1}}, {}, true, false},
        {"encoding differs", 12, {{3006, 'l', 1}}, {}, false, false},
        {"editing annotations differ", 24, {{3053, 'l', 1}}, {}, false, false},
        {"PostScript keeps the base answers", 1, {{30000, 'b', 1}}, {}, true, false},
        {"empty page, boxes differ unused", 42, {{6040, 'l', 1}}, {}, false, false},
        {"empty page, whole page over inside a box",
         42,
         {{6040, 'l', 3}},
         {{6039, 'b', 1}, {6040, 'l', 1}},
         false,
         true},
        {"empty page, inside a box over whole page", 42, {{6039, 'b', 1}}, {}, false, false},
        {"empty page, visible objects over ignoring", 42, {}, {{6074, 'b', 1}}, false, true},
        {"empty page, fix and pane do not count",
         42,
         {{6052, 'b', 1}, {6057, 'b', 0}},
         {},
         true,
         false},
        {"Fast Web View keeps the base answers", 16, {}, {}, true, false},
        {"TrueType, no exception over composite left out", 85, {}, {{18004, 'b', 1}}, false, true},
        {"TrueType, composite left out over none", 85, {{18004, 'b', 1}}, {}, false, false},
        {"TrueType, composite left out against OpenType left out",
         85,
         {{18004, 'b', 1}},
         {{18005, 'b', 1}},
         false,
         false},
        {"Type 1, same options", 86, {{18007, 'b', 1}}, {{18007, 'b', 1}}, true, false},
        {"Type 1, pane state does not count", 86, {{18001, 'b', 0}}, {}, true, false},
        {"Type 3 keeps the base answers", 87, {}, {}, true, false},
        {"composite, all over TrueType based", 89, {}, {{18008, 'l', 0}}, false, true},
        {"composite, TrueType based under all", 89, {{18008, 'l', 0}}, {}, false, false},
        {"composite, 5 over 0", 89, {{18008, 'l', 5}}, {{18008, 'l', 0}}, false, false},
        {"corrupt keeps the base answers", 144, {{0, 'b', 0}}, {}, true, false},
        {"font name, replacements do not count",
         92,
         {{18020, 't', 0, "Arial"}, {18021, 'b', 1}},
         {{18020, 't', 0, "Arial"}, {18022, 't', 0, "Helvetica"}},
         true,
         false},
        {"font name, case differs",
         92,
         {{18020, 't', 0, "Arial"}},
         {{18020, 't', 0, "arial"}},
         false,
         false},
        {"vendor, not A over B",
         91,
         {{18002, 'l', 1}, {18003, 't', 0, "A"}},
         {{18003, 't', 0, "B"}},
         false,
         true},
        {"vendor, not A over A",
         91,
         {{18002, 'l', 1}, {18003, 't', 0, "A"}},
         {{18003, 't', 0, "A"}},
         false,
         false},
        {"vendor, mode 3 over B",
         91,
         {{18002, 'l', 3}, {18003, 't', 0, "A"}},
         {{18003, 't', 0, "B"}},
         false,
         true},
        {"vendor same", 91, {{18003, 't', 0, "A"}}, {{18003, 't', 0, "A"}}, true, false},
        {"not embedded, none over standard fonts left out", 95, {}, {{18010, 'b', 1}}, false, true},
        {"not embedded, trim box against bleed box",
         95,
         {{18012, 'b', 1}, {18013, 'l', 2}},
         {{18012, 'b', 1}, {18013, 'l', 3}},
         false,
         false},
        {"not embedded, same box, fewer exceptions",
         95,
         {{18012, 'b', 1}},
         {{18012, 'b', 1}, {18011, 'b', 1}},
         false,
         true},
        {"not embedded, box unused, fixes differ",
         95,
         {{18013, 'l', 4}, {18016, 'b', 1}},
         {{18017, 'l', 1}},
         true,
         false},
        {"not embedded, emulated left out", 95, {{18011, 'b', 1}}, {}, false, false},
        {"emulatable keeps the base answers", 98, {{18015, 'b', 1}}, {}, true, false},
        {"completely, modes differ", 97, {{18014, 'l', 0}}, {}, false, false},
        {"completely, fix does not count", 97, {{18018, 'b', 1}}, {}, true, false},
        {"bold keeps the base answers", 132, {}, {}, true, false},
        {"high resolution differs", 20, {{3049, 'l', 0}}, {}, false, false},
        {"JPEG, 10 over 20", 107, {{26000, 'd', 10}}, {{26000, 'd', 20}}, false, true},
        {"JPEG, 20 over 10", 107, {{26000, 'd', 20}}, {{26000, 'd', 10}}, false, false},
        {"JPEG, equal", 107, {{26000, 'd', 12.5}}, {{26000, 'd', 12.5}}, true, false},
        {"JPEG, NaN",
         107,
         {{26000, 'd', std::numeric_limits<double>::quiet_NaN()}},
         {{26000, 'd', std::numeric_limits<double>::quiet_NaN()}},
         false,
         false},
        {"1-bit, JBIG2 CCITT ZIP over JBIG2",
         112,
         {{26007, 'b', 1}, {26008, 'b', 1}, {26009, 'b', 1}},
         {{26007, 'b', 1}},
         false,
         true},
        {"1-bit, not over JBIG2 and LZW",
         112,
         {{26007, 'b', 1}, {26008, 'b', 1}, {26009, 'b', 1}},
         {{26007, 'b', 1}, {26010, 'b', 1}},
         false,
         false},
        {"1-bit, fixes do not count", 112, {{26016, 'b', 1}, {26017, 'l', 2}}, {}, true, true},
        {"colour, none against JPEG2000", 111, {}, {{26005, 'b', 1}}, false, false},
        {"colour, none compressed over none", 111, {{26006, 'b', 1}}, {}, false, true},
        {"colour, quality does not count", 111, {{26015, 'l', 3}}, {}, true, true},
        {"OPI keeps the base answers", 108, {{26018, 'b', 1}}, {}, true, false},
        {"OPI 1.3 over both", 117, {}, {{26019, 'l', 2}}, false, true},
        {"OPI 2.0 over both", 117, {{26019, 'l', 1}}, {{26019, 'l', 2}}, false, true},
        {"OPI both over 1.3", 117, {{26019, 'l', 2}}, {}, false, false},
        {"OPI 1.3 against 2.0", 117, {}, {{26019, 'l', 1}}, false, false},
        {"alternates same", 109, {{26021, 'b', 1}}, {}, true, false},
        {"alternates, printing default only over all", 109, {{26020, 'b', 1}}, {}, false, false},
        {"alternates, all over printing default only", 109, {}, {{26020, 'b', 1}}, false, false},
        {"resolution, between, other limit does not count",
         137,
         {{26029, 'l', 2}, {26030, 'l', 100}},
         {{26029, 'l', 2}},
         true,
         false},
        {"resolution, above 300 over above 450", 137, {{26030, 'l', 300}}, {}, false, true},
        {"resolution, above 450 over above 300", 137, {}, {{26030, 'l', 300}}, false, false},
        {"resolution, wider range",
         137,
         {{26029, 'l', 2}, {26032, 'l', 600}},
         {{26029, 'l', 2}, {26031, 'l', 200}},
         false,
         true},
        {"resolution, shifted range",
         137,
         {{26029, 'l', 2}, {26031, 'l', 200}, {26032, 'l', 600}},
         {{26029, 'l', 2}},
         false,
         false},
        {"resolution, image kinds differ",
         137,
         {{26028, 'l', 1}, {26030, 'l', 300}},
         {},
         false,
         false},
        {"resolution, small images equal sizes unused", 137, {{26038, 'l', 10}}, {}, true, false},
        {"resolution, ignoring small images, soft masks decide",
         137,
         {{26037, 'b', 1}},
         {{26040, 'b', 1}},
         false,
         true},
        {"resolution, ignoring small images", 137, {{26037, 'b', 1}}, {}, false, false},
        {"resolution, any page although ignoring soft masks",
         137,
         {{26040, 'b', 1}},
         {{26039, 'l', 1}},
         false,
         true},
        {"resolution, fix does not count",
         137,
         {{26033, 'b', 1}, {26027, 'b', 0}},
         {},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two separately created items, even where the lists are the same, so equivalence has to
        // come from the settings and not from identity.
        const auto own = Make(c.type, c.own);
        const auto other = Make(c.type, c.other);
        // The same profile stands on both sides, which leaves the item settings as the only
        // difference. Neither check is fatal, so a row with two wrong answers shows both.
        EXPECT_EQ(own->IsEquivalentTo(*other, mProfile, mProfile), c.equivalent);
        EXPECT_EQ(own->Covers(*other, mProfile, mProfile), c.covers);
    }
}

// Random settings of the items whose comparisons follow from rules, against the model of those
// rules: the model's answers are the reference.
TEST_F(GpetDocumentFontImageItemsTest, ComparisonsFollowTheRulesModel) {
    // The reference answers come from a Python script, so the interpreter is required before any
    // pair is built.
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    // The fixed seed makes a run repeatable with the same standard library. All loops below draw
    // from this one generator, so adding, removing or moving a draw changes the pairs that follow
    // and with them the two counts checked at the end.
    std::mt19937 random(20261219);
    // Gives 0 to count - 1, so count must be at least 1. Captured by reference: a copy of the
    // generator would repeat the same numbers.
    const auto pick = [&random](int32_t count) {
        return int32_t(std::uniform_int_distribution<int32_t>(0, count - 1)(random));
    };
    const auto flip = [&pick] { return pick(2) == 1; };
    // The two items together with the JSON line that tells the model the same settings. Both are
    // made from the same drawn values; if they drifted apart, the model would answer a different
    // question.
    struct Pair {
        std::unique_ptr<GpetProfileItem> own;
        std::unique_ptr<GpetProfileItem> other;
        std::string line;
    };
    // The order matters: the lines are written and the answers read back by position, with no key
    // to match them.
    std::vector<Pair> pairs;

    // Picked to meet the rules where they matter: "a" lies within "ab" and "ba", "A" differs from
    // it only in case, some words are empty or have blanks or a tab around them, and two are
    // outside ASCII.
    const char* const words[] = {"a", "ab", "b", "ba", "A", "", " a ", "\tb", "Шр", "明朝"};
    // Joins one to three words with commas, repeats allowed. Drawing entries 0, 5 and 6 gives "a,,
    // a ", a list with an empty word in the middle and the same word twice once blanks are
    // ignored. The 10 in the draw must equal the number of words above.
    const auto wordsText = [&] {
        std::string text;
        const int32_t count = pick(3) + 1;
        for (int32_t i = 0; i < count; ++i)
            text += (i ? "," : "") + std::string(words[pick(10)]);
        return text;
    };
    // Escapes just what the words above can contain or JSON syntax needs; a word with another
    // control character would need a further case. Bytes outside ASCII pass through unchanged, so
    // the line stays UTF-8.
    const auto json = [](const std::string& text) {
        std::string out = "\"";
        for (const char ch : text) {
            if (ch == '"' || ch == '\\')
                out += '\\';
            // JSON does not allow a raw tab inside a string, so it is written as backslash and t,
            // and the raw character is skipped.
            if (ch == '\t') {
                out += "\\t";
                continue;
            }
            out += ch;
        }
        return out + "\"";
    };
    // Types 31 and 29 alternate, giving 300 pairs each. Their text key directly follows the
    // operation key, 3028 and 3029 or 3024 and 3025, which is why opKey + 1 works for both.
    for (int32_t i = 0; i < 600; ++i) {
        const int32_t type = i % 2 ? 29 : 31;
        const int32_t opKey = type == 29 ? 3024 : 3028;
        const int32_t operations[] = {0, 1, 2, 7};
        std::string side[2];
        std::unique_ptr<GpetProfileItem> items[2];
        for (int32_t s = 0; s < 2; ++s) {
            const std::string text = wordsText();
            // Type 31 draws from the operations 0, 1 and 2, type 29 from 0 and 1. Both sides draw
            // on their own, so pairs with different operations are frequent.
            const int32_t op = operations[pick(type == 31 ? 3 : 2)];
            // The pointer from c_str() is valid here because text lives to the end of the loop
            // body and Apply converts it before Make returns.
            items[s] = Make(type, {{opKey, 'l', double(op)}, {opKey + 1, 't', 0, text.c_str()}});
            side[s] = "{\"words\":" + json(text) + ",\"op\":" + std::to_string(op) + "}";
        }
        // The items are owned through unique_ptr, so they have to be moved into the pair; the
        // arrays are left empty and go out of scope with this turn.
        pairs.push_back({std::move(items[0]), std::move(items[1]),
                         "{\"rule\":\"info\",\"own\":" + side[0] + ",\"other\":" + side[1] + "}"});
    }
    // Spells the JSON literals; std::to_string would give 1 and 0 instead.
    const auto boolText = [](bool v) { return v ? "true" : "false"; };
    // Types 86 and 85 alternate, 100 pairs each, again with two neighbouring keys: 18006 and 18007
    // or 18004 and 18005.
    for (int32_t i = 0; i < 200; ++i) {
        const int32_t type = i % 2 ? 85 : 86;
        const int32_t first = type == 85 ? 18004 : 18006;
        std::string side[2];
        std::unique_ptr<GpetProfileItem> items[2];
        for (int32_t s = 0; s < 2; ++s) {
            const bool composite = flip();
            const bool openType = flip();
            // The third setting, 18000 or 18001, is drawn at random and left out of the line for
            // the model. If it influenced a comparison, the answers would part, so the pairs also
            // check that it does not count.
            items[s] = Make(type, {{first, 'b', double(composite)},
                                   {first + 1, 'b', double(openType)},
                                   {type == 85 ? 18000 : 18001, 'b', double(flip())}});
            side[s] = std::string("{\"composite\":") + boolText(composite) +
                      ",\"opentype\":" + boolText(openType) + "}";
        }
        pairs.push_back(
            {std::move(items[0]), std::move(items[1]),
             "{\"rule\":\"fonttype\",\"own\":" + side[0] + ",\"other\":" + side[1] + "}"});
    }
    // The box is passed to the model even when the setting it belongs to is off; deciding whether
    // it counts is part of the rule under test.
    for (int32_t i = 0; i < 300; ++i) {
        std::string side[2];
        std::unique_ptr<GpetProfileItem> items[2];
        for (int32_t s = 0; s < 2; ++s) {
            const bool standard = flip();
            const bool emulated = flip();
            const bool outside = flip();
            const int32_t box = pick(3) + 1;
            // Setting 18016 is random but absent from the model's line, so a comparison that
            // looked at this fix switch would disagree with the reference.
            items[s] = Make(95, {{18010, 'b', double(standard)},
                                 {18011, 'b', double(emulated)},
                                 {18012, 'b', double(outside)},
                                 {18013, 'l', double(box)},
                                 {18016, 'b', double(flip())}});
            side[s] = std::string("{\"standard\":") + boolText(standard) +
                      ",\"emulated\":" + boolText(emulated) + ",\"outside\":" + boolText(outside) +
                      ",\"box\":" + std::to_string(box) + "}";
        }
        pairs.push_back(
            {std::move(items[0]), std::move(items[1]),
             "{\"rule\":\"notembedded\",\"own\":" + side[0] + ",\"other\":" + side[1] + "}"});
    }
    // The model sees six flags by position, not by key, so the order of these arrays is part of
    // the agreement with it. The colour list is not in numeric order: position 1 belongs to 26003
    // and position 2 to 26002.
    const int32_t blackWhiteKinds[] = {26007, 26008, 26009, 26010, 26011, 26012};
    const int32_t colorGrayKinds[] = {26001, 26003, 26002, 26004, 26005, 26006};
    for (int32_t i = 0; i < 300; ++i) {
        const bool blackWhite = i % 2 == 0;
        std::string side[2];
        std::unique_ptr<GpetProfileItem> items[2];
        for (int32_t s = 0; s < 2; ++s) {
            // Settings and JSON flags grow together in the loop below, so position k means the
            // same kind in both.
            std::vector<Set> sets;
            std::string kinds;
            for (int32_t k = 0; k < 6; ++k) {
                // Mostly on, so that one item often reports all the other does.
                const bool on = pick(3) > 0;
                sets.push_back(
                    {(blackWhite ? blackWhiteKinds : colorGrayKinds)[k], 'b', double(on)});
                kinds += std::string(k ? "," : "") + boolText(on);
            }
            // The fix switch is set at random but not told to the model, since it must not change
            // either answer.
            sets.push_back({blackWhite ? 26016 : 26013, 'b', double(flip())});
            items[s] = Make(blackWhite ? 112 : 111, sets);
            side[s] = "{\"kinds\":[" + kinds + "]}";
        }
        pairs.push_back(
            {std::move(items[0]), std::move(items[1]),
             "{\"rule\":\"compression\",\"own\":" + side[0] + ",\"other\":" + side[1] + "}"});
    }
    // The largest group, as this item combines the most aspects. Kind and comparison are drawn
    // once for the pair and then mostly kept by both sides.
    for (int32_t i = 0; i < 1500; ++i) {
        std::string side[2];
        std::unique_ptr<GpetProfileItem> items[2];
        const int32_t kind = pick(2);
        const int32_t comparison = pick(5);
        const int32_t limits[] = {100, 150, 200, 300, 450};
        for (int32_t s = 0; s < 2; ++s) {
            // The pairs mostly share image kind and comparison: the other aspects decide then.
            const int32_t k = pick(8) == 0 ? 1 - kind : kind;
            // A redraw may hit the shared value again: a side departs from it with a chance of 1/8
            // times 4/5, one in ten.
            const int32_t c = pick(8) == 0 ? pick(5) : comparison;
            // Single limit and range limits are drawn whatever the comparison is, so many pairs
            // differ in a value that their comparison does not use.
            const int32_t limit = limits[pick(5)];
            // Lower limits come from 100, 150 and 200, upper ones from 200, 300 and 450. A range
            // is therefore not inverted, though it can shrink to the single value 200.
            const int32_t lower = limits[pick(3)];
            const int32_t upper = limits[pick(3) + 2];
            const bool small = flip();
            // Shifting by 0, 1 or 2 gives 32, 64 or 128.
            const int32_t size = 32 << pick(3);
            const int32_t page = pick(3);
            const bool soft = flip();
            // Nine of the ten settings are repeated in the line below; 26033, the fix switch, is
            // kept out of it because it must not count.
            items[s] = Make(137, {{26028, 'l', double(k)},
                                  {26029, 'l', double(c)},
                                  {26030, 'l', double(limit)},
                                  {26031, 'l', double(lower)},
                                  {26032, 'l', double(upper)},
                                  {26037, 'b', double(small)},
                                  {26038, 'l', double(size)},
                                  {26039, 'l', double(page)},
                                  {26040, 'b', double(soft)},
                                  {26033, 'b', double(flip())}});
            side[s] = "{\"kind\":" + std::to_string(k) + ",\"cmp\":" + std::to_string(c) +
                      ",\"limit\":" + std::to_string(limit) +
                      ",\"lower\":" + std::to_string(lower) +
                      ",\"upper\":" + std::to_string(upper) + ",\"small\":" + boolText(small) +
                      ",\"size\":" + std::to_string(size) + ",\"page\":" + std::to_string(page) +
                      ",\"soft\":" + boolText(soft) + "}";
        }
        pairs.push_back(
            {std::move(items[0]), std::move(items[1]),
             "{\"rule\":\"resolution\",\"own\":" + side[0] + ",\"other\":" + side[1] + "}"});
    }

    // Has to outlive the script call, which reads the file from this folder.
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("cases.jsonl");
    {
        // The surrounding block ends the stream's life before the script starts. That flushes and
        // closes the file; otherwise the last lines could still be in the buffer when Python reads
        // it.
        std::ofstream out(path);
        for (const Pair& p : pairs)
            out << p.line << "\n";
    }
    // One run of the model answers all 2900 pairs, which avoids starting Python for each. It
    // prints two whole numbers per line of input, first for equivalence and then for covering.
    std::istringstream answers(Script("item_rules_model.py", "< '" + path + "'"));
    int32_t equivalentCount = 0;
    int32_t stricterCount = 0;
    for (const Pair& p : pairs) {
        int equivalent = -1;
        int stricter = -1;
        answers >> equivalent >> stricter;
        // Fatal, because after a missing or unreadable number the remaining answers would no
        // longer belong to their pairs. The line in the message shows at which pair the output
        // ended.
        ASSERT_TRUE(answers) << p.line;
        EXPECT_EQ(p.own->IsEquivalentTo(*p.other, mProfile, mProfile), equivalent == 1) << p.line;
        EXPECT_EQ(p.own->Covers(*p.other, mProfile, mProfile), stricter == 1) << p.line;
        // Adding the answers counts the ones, given that the model prints only 0 and 1.
        equivalentCount += equivalent;
        stricterCount += stricter;
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(equivalentCount, 80);
    // Without these lower bounds, a change in the draws that made nearly all pairs unrelated would
    // still pass, as both sides would simply answer no. Of the 2900 pairs at least 81 must be
    // equivalent and 401 covered.
    EXPECT_GT(stricterCount, 400);
}

// The fix slots append visitors (or, where they are still missing, ask for them) exactly where
// a fix is built.
TEST_F(GpetDocumentFontImageItemsTest, FixSlotsAskForVisitorsWhereAFixIsBuilt) {
    // Settings with the single question of whether the item wants visitors for them.
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Set> sets;
        // True when a visitor was appended or when the item threw the expected exception; the loop
        // below treats the two alike.
        bool asks;
    };
    // The fix switch alone is not enough everywhere. The compression items also need at least one
    // kind to look for, and the resolution item builds nothing for comparisons 1 and 4, although
    // its summary still describes the fix for comparison 1. The unknown comparison 7 and image
    // kind 5 do build one.
    const Case cases[] = {
        {"empty page, fix on", 42, {{6052, 'b', 1}}, true},
        {"1-bit, fix on, no kind", 112, {{26016, 'b', 1}}, false},
        {"1-bit, fix on, JBIG2", 112, {{26016, 'b', 1}, {26007, 'b', 1}}, true},
        {"1-bit, JBIG2, fix off", 112, {{26007, 'b', 1}}, false},
        {"colour, fix on, no kind", 111, {{26013, 'b', 1}}, false},
        {"colour, fix on, not compressed", 111, {{26013, 'b', 1}, {26006, 'b', 1}}, true},
        {"resolution above, fix on", 137, {{26033, 'b', 1}}, true},
        {"resolution below, fix on", 137, {{26033, 'b', 1}, {26029, 'l', 1}}, false},
        {"resolution below or equal, fix on", 137, {{26033, 'b', 1}, {26029, 'l', 4}}, false},
        {"resolution comparison 7, fix on", 137, {{26033, 'b', 1}, {26029, 'l', 7}}, true},
        {"resolution image kind 5, fix on", 137, {{26033, 'b', 1}, {26028, 'l', 5}}, true},
        {"OPI, fix on", 108, {{26018, 'b', 1}}, true},
        {"alternates, fix on", 109, {{26021, 'b', 1}}, true},
        {"alternates, printing default only", 109, {{26020, 'b', 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = Make(c.type, c.sets);
        // A new list per row, so the count below tells about this item only.
        GOVisitorList list(true);
        bool asked = false;
        try {
            // The count is read only if the call returns; when it throws, the handler decides
            // instead.
            item->CreateFixVisitors(mProfile, true, list);
            asked = list.GetCount() > 0;
        } catch (const GpetException& error) {
            // Only this error id passes as a request for visitors. Another id fails the row, and
            // an exception of an unrelated type leaves the loop and fails the test.
            EXPECT_EQ(error.GetErrorId(), 15104);
            // Throwing after some visitors were appended would leave a half-built fix in the list,
            // so the list has to be empty here.
            EXPECT_EQ(list.GetCount(), 0);
            asked = true;
        }
        EXPECT_EQ(asked, c.asks);
    }
}

// What the record versions of the image items hold: the lowest version for the settings in use.
TEST_F(GpetDocumentFontImageItemsTest, WrittenVersionsFollowTheSettings) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    // Settings with the version number the saved record must show.
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Set> sets;
        // Expected under tag 100005 of the record.
        int32_t version;
        // Tags the record must not hold.
        std::vector<const char*> absent;
    };
    // The rows show what raises the version. For colour images method 2 needs version 2 and method
    // 3 version 3, while the unknown method 4 falls back to 1. The resolution item starts at 1
    // without its four newer tags, goes to 2 for comparisons 3 and 4, small images or a page kind,
    // and to 3 for soft masks.
    const Case cases[] = {
        {"1-bit ZIP", 112, {{26017, 'l', 0}}, 1, {}},
        {"1-bit CCITT", 112, {}, 1, {}},
        {"1-bit LZW", 112, {{26017, 'l', 2}}, 2, {}},
        {"1-bit method 7", 112, {{26017, 'l', 7}}, 1, {}},
        {"colour JPEG", 111, {{26014, 'l', 0}}, 1, {}},
        {"colour ZIP", 111, {}, 1, {}},
        {"colour JPEG2000", 111, {{26014, 'l', 2}}, 2, {}},
        {"colour LZW", 111, {{26014, 'l', 3}}, 3, {}},
        {"colour method 4", 111, {{26014, 'l', 4}}, 1, {}},
        {"empty page without invisible objects", 42, {{6039, 'b', 1}}, 1, {}},
        {"empty page ignoring invisible objects", 42, {{6074, 'b', 1}}, 2, {}},
        {"resolution, new", 137, {}, 1, {"26037", "26038", "26039", "26040"}},
        {"resolution above or equal", 137, {{26029, 'l', 3}}, 2, {"26040"}},
        {"resolution below or equal", 137, {{26029, 'l', 4}}, 2, {"26040"}},
        {"resolution, small images", 137, {{26037, 'b', 1}}, 2, {"26040"}},
        {"resolution, page kind", 137, {{26039, 'l', 2}}, 2, {"26040"}},
        {"resolution, soft masks", 137, {{26040, 'b', 1}}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = Make(c.type, c.sets);
        // c refers into the array, so the difference of addresses is the row's index; the first
        // row is saved as "0.pdf" and no two rows share a file.
        const auto record = SavedRecord(*item, folder.Path(std::to_string(&c - cases) + ".pdf"));
        // Checked first and fatally, because at() throws for a key that is not there.
        ASSERT_EQ(record.count("100005"), 1u);
        EXPECT_EQ(record.at("100005").first, "int");
        // Dump delivers JSON values as text, so the number is compared in its decimal spelling.
        EXPECT_EQ(record.at("100005").second, std::to_string(c.version));
        // Checks only in one direction: the listed tags must be missing, while other tags of the
        // record are not looked at.
        for (const char* tag : c.absent)
            EXPECT_EQ(record.count(tag), 0u) << tag;
    }
}

// Records pikepdf wrote as older writers and other programs store them, read into items that
// already hold other values.
TEST_F(GpetDocumentFontImageItemsTest, RecordsWrittenByPikepdfRead) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    // Held before the record is read: what a record of an older or unknown version leaves.
    const std::vector<Set> resolutionHeld = {{26029, 'l', 3},  {26030, 'l', 300}, {26037, 'b', 1},
                                             {26038, 'l', 32}, {26039, 'l', 2},   {26040, 'b', 1}};
    // The tail of a JSON object: each row puts the opening brace, type and version in front. All
    // six values differ from the held ones, for example 200 against 300 for 26030 and 99 against
    // 32 for 26038, so the result shows for each setting whether it was read or kept.
    const char* const resolutionRecord =
        R"("26029":["int",2],"26030":["int",200],"26037":["bool",false],)"
        R"("26038":["int",99],"26039":["int",1],"26040":["bool",false]})";
    // Initial settings, a record to read over them and the values expected afterwards.
    struct Case {
        const char* name;
        int32_t type;
        // Set before the read, so that a setting the record leaves alone is told apart from one
        // that was reset.
        std::vector<Set> held;
        // Travels to the script inside single quotes on a command line, so it may not contain a
        // single quote.
        std::string json;
        // The values afterwards: longs and bools as numbers, texts as UTF-8.
        std::vector<std::pair<int32_t, double>> numbers;
        // Texts have their own list because they are read with another function and are also saved
        // again.
        std::vector<std::pair<int32_t, const char*>> texts;
    };
    // For the resolution item the version decides how much is read: 1 gives the first two
    // settings, 2 adds three, 3 adds 26040, and 0 or 4 give none; a missing version counts as 1.
    // Other items differ. The 1-bit item reads a version-7 record, and the empty page item sets
    // 6074 to 0 when a version-2 record lacks the tag, even though it held 1. The UTF-16 bytes
    // begin with the mark feff, then two bytes per character.
    const Case cases[] = {
        {"resolution, version 1 keeps the newer settings",
         137,
         resolutionHeld,
         std::string(R"({"100000":["int",137],"100005":["int",1],)") + resolutionRecord,
         {{26029, 2}, {26030, 200}, {26037, 1}, {26038, 32}, {26039, 2}, {26040, 1}},
         {}},
        {"resolution, version 2 keeps soft masks",
         137,
         resolutionHeld,
         std::string(R"({"100000":["int",137],"100005":["int",2],)") + resolutionRecord,
         {{26029, 2}, {26030, 200}, {26037, 0}, {26038, 99}, {26039, 1}, {26040, 1}},
         {}},
        {"resolution, version 3 reads everything",
         137,
         resolutionHeld,
         std::string(R"({"100000":["int",137],"100005":["int",3],)") + resolutionRecord,
         {{26029, 2}, {26030, 200}, {26037, 0}, {26038, 99}, {26039, 1}, {26040, 0}},
         {}},
        {"resolution, version 0 reads nothing",
         137,
         resolutionHeld,
         std::string(R"({"100000":["int",137],"100005":["int",0],)") + resolutionRecord,
         {{26029, 3}, {26030, 300}, {26037, 1}, {26038, 32}, {26039, 2}, {26040, 1}},
         {}},
        {"resolution, version 4 reads nothing",
         137,
         resolutionHeld,
         std::string(R"({"100000":["int",137],"100005":["int",4],)") + resolutionRecord,
         {{26029, 3}, {26030, 300}, {26037, 1}, {26038, 32}, {26039, 2}, {26040, 1}},
         {}},
        {"resolution, no version is version 1",
         137,
         resolutionHeld,
         std::string(R"({"100000":["int",137],)") + resolutionRecord,
         {{26029, 2}, {26037, 1}, {26040, 1}},
         {}},
        {"empty page without the invisible-objects tag",
         42,
         {{6074, 'b', 1}},
         R"({"100000":["int",42],"100005":["int",2],"6052":["bool",true],"6039":["bool",true],)"
         R"("6040":["int",3]})",
         {{6074, 0}, {6052, 1}, {6039, 1}, {6040, 3}, {6057, 0}},
         {}},
        {"colour LZW in a version-1 record",
         111,
         {},
         R"({"100000":["int",111],"100005":["int",1],"26014":["int",3],"26001":["bool",true]})",
         {{26014, 3}, {26001, 1}, {26015, 0}},
         {}},
        {"1-bit LZW in a version-7 record",
         112,
         {},
         R"({"100000":["int",112],"100005":["int",7],"26017":["int",2],"26012":["bool",true]})",
         {{26017, 2}, {26012, 1}},
         {}},
        {"corrupt font under tag 0",
         144,
         {},
         R"({"100000":["int",144],"0":["bool",false]})",
         {{0, 0}},
         {}},
        {"author texts as a name and as UTF-16",
         29,
         {},
         R"({"100000":["int",29],"3025":["name","Gold"],"3037":["bytes","feff04280440043804440442"]})",
         {},
         {{3025, "Gold"}, {3037, "Шрифт"}}},
        {"font names as a name and as UTF-16",
         92,
         {},
         R"({"100000":["int",92],"18020":["name","Arial"],"18022":["bytes","feff660e671d4f53"]})",
         {},
         {{18020, "Arial"}, {18022, "明朝体"}}},
        {"vendor as a name",
         91,
         {},
         R"({"100000":["int",91],"18003":["name","Linotype"]})",
         {},
         {{18003, "Linotype"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared by the file the script makes and by the "-saved" copy further down, so the two do
        // not overwrite each other.
        const std::string stem = folder.Path(std::to_string(&c - cases));
        // The output is not needed; Script itself reports a failed run.
        Script("item_record.py", "make '" + stem + ".pdf' '" + c.json + "'");
        GADoc doc = GADocFactory::GetDefault()->OpenDocument(recordfile::PathOf(stem + ".pdf"),
                                                             GBuffer(), false);
        {
            // The block keeps the dictionary and the item, which work on the document, from living
            // past the Close call after it. The script stores the record in the document root
            // under "Rec".
            const GADict dict(doc.GetRoot().Get(GName("Rec")));
            const auto item = Make(c.type, c.held);
            // Reads over the held settings instead of into a new item, which is what makes a kept
            // value visible.
            item->Read(GOTaggedRecord(dict, false, false));
            for (const auto& [key, value] : c.numbers) {
                // Looked up first because the stored type chooses the reader below; a key the item
                // does not hold ends the test here.
                const GpetProfileItem::ValueHandle* stored = item->GetSetting(key);
                ASSERT_NE(stored, nullptr) << key;
                // The typed access gives null when the value is not a bool, so the table can list
                // bools and longs together as plain numbers without a kind letter.
                if (GetValueAs<bool>(stored->Get()))
                    EXPECT_EQ(ReadBoolSetting(*item, key), value != 0) << key;
                else
                    EXPECT_EQ(ReadLongSetting(*item, key), int32_t(value)) << key;
            }
            // Compared as UTF-8, so the form in the record, name or UTF-16 bytes, must make no
            // difference to the text.
            for (const auto& [key, value] : c.texts)
                EXPECT_EQ(Utf8Of(ReadTextSetting(*item, key)), value) << key;
            // Texts survive a save as text strings.
            if (!c.texts.empty()) {
                // The second half of the round trip: what was read from a name or from bytes is
                // written to a new document and read back by pikepdf.
                const auto saved = SavedRecord(*item, stem + "-saved.pdf");
                for (const auto& [key, value] : c.texts) {
                    ASSERT_EQ(saved.count(std::to_string(key)), 1u) << key;
                    // Expected for names too: a text that came in as a name must go out as a
                    // string.
                    EXPECT_EQ(saved.at(std::to_string(key)).first, "string") << key;
                    // The dumped value is JSON and so has quotes round it. Building the
                    // expectation by adding quotes is enough, because none of the texts contains a
                    // character that needs escaping.
                    EXPECT_EQ(saved.at(std::to_string(key)).second,
                              "\"" + std::string(value) + "\"")
                        << key;
                }
            }
        }
        // Comes after the block above, when nothing that was taken from the document is left.
        doc.Close();
    }
}

} // namespace gpetdocumentfontimageitemstest
