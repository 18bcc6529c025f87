// The PDF-standards items with their fixes and the version, trapping, output-intent and
// media-box items: every fix kind against its settings table (records as pikepdf reads them,
// read back, written again), the default fix lists, the "Fixes" array as pikepdf sees it and as
// pikepdf writes it, unreadable fix records, the ICC profiles stored as the files, the
// comparisons (the version check against a model of its reported releases) and the summaries.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetPDFVersionItems.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/CheckItemSettingTables.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gpetstandardsitemstest {

namespace {

using checkitemtables::FixTable;
using checkitemtables::FixTables;
using checkitemtables::Setting;

// Runs a command and returns what it prints. The appended 2>&1 folds the error stream into the
// returned text, so a failing script's message ends up in the test output. The exit code is handed
// back only to callers that pass a pointer.
std::string Shell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>&1", &output);
    if (status)
        *status = code;
    return output;
}

// Runs item_record.py through the Python of the pikepdf fixtures. QZV_SOURCE_DIR is a string
// literal joined to its neighbours at compile time, and the blank before it separates the
// interpreter from the script path. Arguments go through the shell, so callers put single quotes
// around paths and JSON.
std::string Script(const std::string& arguments) {
    // Starts at a failing value, so that only an exit code of 0 actually reported by the command
    // passes the check below.
    int status = -1;
    const std::string out =
        Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py " + arguments,
              &status);
    // An EXPECT and not an ASSERT, since an ASSERT can only stand in a function returning void.
    // After a failure the text is still returned and parsed by the caller.
    EXPECT_EQ(status, 0) << out;
    return out;
}

// Tab-separated lines: the first field is the key, the others the value's fields.
std::map<std::string, std::vector<std::string>> Lines(const std::string& text) {
    // A line "100000", "int", "15" with tabs between the fields becomes the key 100000 with the
    // value {"int", "15"}. When a key comes twice the later line replaces the earlier one.
    std::map<std::string, std::vector<std::string>> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        // Splitting this way drops an empty last field: a line ending in a tab gives no empty
        // string after it, so a value with nothing behind its kind has one field fewer.
        while (std::getline(parts, field, '\t'))
            fields.push_back(field);
        // Lines with a key alone, blank lines among them, are left out, so callers may read field
        // 0 of an entry they have found. Field 1 exists only if the line had a third column.
        if (fields.size() >= 2)
            out[fields[0]] = std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    return out;
}

// What pikepdf reads of the saved record: key to kind and JSON value.
std::map<std::string, std::vector<std::string>> Dump(const std::string& path) {
    return Lines(Script("dump '" + path + "'"));
}

// Every object under the record: path to kind, indirect flag and object number.
std::map<std::string, std::vector<std::string>> Shape(const std::string& path) {
    return Lines(Script("shape '" + path + "'"));
}

std::string Md5OfFile(const std::string& file) {
    // md5sum prints the digest as 32 hex digits followed by the file name, so the first 32
    // characters are the digest alone.
    return Shell("md5sum '" + file + "'").substr(0, 32);
}

// Path of the engine's own default profile of a kind, taken from the engine and not spelled out
// here. It depends on the ICC folder registered at the moment of the call.
std::string ProfileFile(int32_t kind) {
    return GString::ToStdString(GCColorManipulation::GetDefaultProfilePath(kind).GetString(),
                                GUtf8EncodingGet());
}

// The settings tables keep their values as numbers, so a text setting holds an index into kTexts.
// Setting and checking a text both go through this lookup and therefore agree on what an index
// means.
GString Text(int32_t index) {
    return GString::FromStdString(checkitemtables::kTexts[index], GUtf8EncodingGet());
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::unique_ptr<GpetProfileItem> Make(int32_t type) {
    return GpetProfileItemManager::Instance().CreateItem(type);
}

// A fix is defined by its kind together with the version code and the PDF/X flag of the standard
// it serves, all three coming from the table. The caller owns the result.
std::unique_ptr<GpetPDFStandardsFixesItem> MakeFix(const FixTable& table) {
    return GpetProfileItemManager::Instance().CreateFixItem(table.kind, table.versionCode,
                                                            table.pdfx);
}

// The cast is to a reference, so an item of another class throws std::bad_cast and fails the test
// there, where a pointer cast would hand on a null.
GpetPDFStandardsProblemItem& Problem(GpetProfileItem& item) {
    return dynamic_cast<GpetPDFStandardsProblemItem&>(item);
}

// Gives an item the "other" value of each table row. The rows hold numbers, so a switch is on for
// anything but 0, a long is cut to 32 bits and a text is looked up by index.
void SetValues(GpetProfileItem& item, const std::vector<Setting>& settings) {
    for (const Setting& s : settings) {
        switch (s.kind) {
        case checkitemtables::kBool:
            item.SetSetting(s.key, MakeSettingValue<bool>(s.other != 0));
            break;
        case checkitemtables::kLong:
            item.SetSetting(s.key, MakeSettingValue<int32_t>(int32_t(s.other)));
            break;
        case checkitemtables::kDouble:
            item.SetSetting(s.key, MakeSettingValue<double>(s.other));
            break;
        case checkitemtables::kText:
            item.SetSetting(s.key, MakeSettingValue<GString>(Text(int32_t(s.other))));
            break;
        // The tables carry no profile to set, so ICC settings keep what the item already has.
        case checkitemtables::kICC:
            break;
        }
    }
}

// Compares an item's settings with one column of its table: the defaults, the other values, or
// zeros for a record that holds no settings. The stored type is checked as well as the value,
// since a long kept where a bool belongs gives a null from GetValueAs.
void ExpectValues(const GpetProfileItem& item, const std::vector<Setting>& settings, bool others,
                  bool zeros = false) {
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.key);
        // The zeros flag wins over the others flag. For a text, zero means entry 0 of kTexts.
        const double v = zeros ? 0 : others ? s.other : s.byDefault;
        // Profiles are no plain values and are covered by the ICC test, so they are passed over
        // before the lookup.
        if (s.kind == checkitemtables::kICC)
            continue;
        const GpetProfileItem::ValueHandle* stored = item.GetSetting(s.key);
        // A failing ASSERT leaves only this helper: the remaining settings go unchecked, while the
        // calling test runs on with its next step.
        ASSERT_NE(stored, nullptr);
        switch (s.kind) {
        case checkitemtables::kBool:
            ASSERT_NE(GetValueAs<bool>(stored->Get()), nullptr);
            EXPECT_EQ(*GetValueAs<bool>(stored->Get()), v != 0);
            break;
        case checkitemtables::kLong:
            ASSERT_NE(GetValueAs<int32_t>(stored->Get()), nullptr);
            EXPECT_EQ(*GetValueAs<int32_t>(stored->Get()), int32_t(v));
            break;
        case checkitemtables::kDouble:
            ASSERT_NE(GetValueAs<double>(stored->Get()), nullptr);
            EXPECT_DOUBLE_EQ(*GetValueAs<double>(stored->Get()), v);
            break;
        case checkitemtables::kText:
            ASSERT_NE(GetValueAs<GString>(stored->Get()), nullptr);
            EXPECT_EQ(*GetValueAs<GString>(stored->Get()), Text(int32_t(v)));
            break;
        case checkitemtables::kICC:
            break;
        }
    }
}

// Number of settings in a table that hold plain values. ICC rows are left out because
// GetSettingCount does not include them, as the identity test checks.
size_t OwnCount(const std::vector<Setting>& settings) {
    size_t count = 0;
    for (const Setting& s : settings)
        count += s.kind == checkitemtables::kICC ? 0 : 1;
    return count;
}

// The kind word the dump script prints for each type of setting: a long appears as "int", a double
// as "real", and an ICC setting as "dict" because it is stored as a dictionary of its own.
const char* PdfKind(checkitemtables::Kind kind) {
    switch (kind) {
    case checkitemtables::kBool:
        return "bool";
    case checkitemtables::kLong:
        return "int";
    case checkitemtables::kDouble:
        return "real";
    case checkitemtables::kText:
        return "string";
    case checkitemtables::kICC:
        return "dict";
    }
    // Reached only for a value outside the enumerators, and there so that each path returns a
    // string.
    return "";
}

// The value text the dump is expected to print for a setting: true or false, a plain integer, or a
// text in double quotes. Texts are not escaped, so the tables must keep to texts that JSON writes
// unchanged.
std::string Json(const Setting& s, bool others) {
    const double v = others ? s.other : s.byDefault;
    std::ostringstream out;
    switch (s.kind) {
    case checkitemtables::kBool:
        return v != 0 ? "true" : "false";
    case checkitemtables::kLong:
        return std::to_string(int32_t(v));
    case checkitemtables::kDouble:
        // The stream's default format keeps six significant digits and writes 0.0 as "0". The
        // record test therefore compares doubles as numbers and does not use this text for them.
        out << v;
        return out.str();
    case checkitemtables::kText:
        return std::string("\"") + checkitemtables::kTexts[int32_t(v)] + "\"";
    case checkitemtables::kICC:
        break;
    }
    return "";
}

// The fix kinds in list order with duplicates kept, so one comparison checks which fixes are
// there, how many and in what order.
std::vector<int32_t> Kinds(const GpetPDFStandardsProblemItem& item) {
    std::vector<int32_t> out;
    for (const auto& fix : item.GetFixes())
        out.push_back(fix->GetID());
    return out;
}

// A piece as its message id, or as its explicit text in quotes; "" for the empty piece.
std::string Describe(const GLocalizedMessage& piece) {
    // The id is looked at first, so a piece that has both an id and a filled-in text shows only
    // its id. Tests that care about the wording read GetText themselves. The quotes around
    // explicit text keep a text such as 1.7 apart from an id.
    if (piece.GetID() != 0)
        return std::to_string(piece.GetID());
    if (piece.IsEmpty())
        return "";
    return "'" + Utf8(piece.GetText()) + "'";
}

std::vector<std::string> Describe(const GpetMessageList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        out.push_back(Describe(list.At(i)));
    return out;
}

// Whether the slot raises the missing-visitors error with the item's name; anything else it
// raises fails the test.
template <typename Slot>
bool Raises(const GpetProfileItem& item, Slot slot) {
    // Only GpetException is caught. Any other exception passes through and fails the test in the
    // framework. A GpetException with a different id fails the expectations below but still
    // returns true.
    try {
        slot();
    } catch (const GpetException& error) {
        EXPECT_EQ(error.GetErrorId(), 15104);
        GString name;
        item.GetName(name);
        EXPECT_FALSE(name.IsEmpty());
        EXPECT_EQ(Utf8(error.GetMessageText()),
                  "The visitors of \"" + Utf8(name) + "\" are not available yet");
        return true;
    }
    return false;
}

class GpetStandardsItemsTest : public ::testing::Test {
protected:
    // The item classes have to be registered before the manager can create anything by type or
    // kind, so this runs ahead of each test body.
    void SetUp() override { RegisterProfileItemClasses(); }

    recordfile::RecordDocument mDoc;
    // Built from the document of mDoc and so declared after it: members are constructed in order
    // of declaration and destroyed in reverse, which lets the profile go before its document.
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

// Walks the fix tables and checks what each freshly made fix says about itself, then that
// comparisons ignore its settings and that a clone shares nothing with its source.
TEST_F(GpetStandardsItemsTest, EveryFixKindIsMadeWithItsIdentityAndDefaults) {
    // Pins the number of tables, so that a fix kind dropped from the tables cannot silently
    // shorten the loops of this and the other tests.
    ASSERT_EQ(FixTables().size(), 17u);
    for (const FixTable& table : FixTables()) {
        SCOPED_TRACE(table.name);
        ASSERT_TRUE(GpetProfileItemManager::CanCreateFix(table.kind));
        const auto fix = MakeFix(table);
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->GetID(), table.kind);
        EXPECT_EQ(fix->GetNameID(), GpetProfileItemManager::GetFixNameID(table.kind));
        GString name;
        fix->GetName(name);
        // The name is compared as resolved text, while the line above it compares only the name's
        // id with the one the manager gives for the kind.
        EXPECT_EQ(Utf8(name), table.name);
        EXPECT_EQ(fix->GetDescriptionID(), 0);
        EXPECT_TRUE(fix->HasFix());
        EXPECT_TRUE(fix->IsSingleInstance());
        // Kind 15, the metadata fix, is the one kind whose record format has a second version. The
        // reading tests below show what that changes.
        EXPECT_EQ(fix->GetVersion(), table.kind == 15 ? 2 : 1);
        EXPECT_EQ(fix->GetClassCode(), 0);
        EXPECT_EQ(fix->GetClassFlag(), -1);
        EXPECT_EQ(fix->GetVersionCode(), table.versionCode);
        EXPECT_EQ(fix->IsPDFX(), table.pdfx);
        ExpectValues(*fix, table.settings, false);
        // The fix holds one setting more than the plain ones in its table, hence the + 1.
        EXPECT_EQ(size_t(fix->GetSettingCount()), OwnCount(table.settings) + 1);
        EXPECT_EQ(fix->ImportLegacy(mProfile), 0);
        // Fixes check nothing and are all alike to the comparison.
        GOVisitorList list(true);
        fix->CreateCheckVisitors(mProfile, list);
        EXPECT_EQ(list.GetCount(), 0);
        auto other = MakeFix(table);
        // The second fix now differs from the first in its plain settings, so the equivalence
        // below holds despite different values. Covers is false even so: being equivalent does not
        // imply covering.
        SetValues(*other, table.settings);
        EXPECT_TRUE(fix->IsEquivalentTo(*other, mProfile, mProfile));
        EXPECT_FALSE(fix->Covers(*other, mProfile, mProfile));

        // A clone keeps the standard, the flag and the settings, and changes on its own.
        SetValues(*fix, table.settings);
        const auto clone = fix->Clone();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetID(), table.kind);
        EXPECT_EQ(clone->GetVersionCode(), table.versionCode);
        EXPECT_EQ(clone->IsPDFX(), table.pdfx);
        ExpectValues(*clone, table.settings, true);
        // Resetting the clone and then checking both objects shows that neither a setting nor its
        // storage is shared: the clone is back at its defaults while the source still has the
        // other values.
        clone->SetDefaults();
        ExpectValues(*clone, table.settings, false);
        ExpectValues(*fix, table.settings, true);
    }
    // 17 is the first number past the known kinds. The manager answers with false and a null
    // pointer here and does not throw, so callers have to test the result.
    EXPECT_FALSE(GpetProfileItemManager::CanCreateFix(17));
    EXPECT_EQ(GpetProfileItemManager::Instance().CreateFixItem(17, 0, true), nullptr);
}

// The output-intent fix of the PDF/X item embeds its profile by default for PDF/X-4 only, and
// both output-intent fixes start with the engine's default CMYK profile; the PDF/A one takes it
// again on every reset.
TEST_F(GpetStandardsItemsTest, OutputIntentFixDefaults) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    // Codes 6 and 7 are left out. The summary test treats 6 as an unknown version.
    for (int32_t code : {0, 1, 2, 3, 4, 5, 8, 9}) {
        SCOPED_TRACE(code);
        const auto fix = manager.CreateFixItem(3, code, true);
        EXPECT_EQ(ReadBoolSetting(*fix, 30004), code == 4);
        EXPECT_TRUE(ReadBoolSetting(*fix, 30002));
    }
    // The gray profile plays the part of a profile chosen by the user. It differs from the CMYK
    // default, so the test can tell whether a reset put the default back.
    const GpetProfileItem::ProfileHandle gray = manipulation->GetDefaultProfile(2);
    // Each pair is a fix kind and whether SetDefaults replaces its profile. Kind 3 keeps the
    // chosen one and kind 14 goes back to the default.
    for (const auto& [kind, replaced] : {std::pair<int32_t, bool>{3, false}, {14, true}}) {
        SCOPED_TRACE(kind);
        const auto fix = manager.CreateFixItem(kind, 1, kind == 3);
        GpetProfileItem::ProfileHandle profile;
        ASSERT_TRUE(fix->GetICCProfileObject(30003, profile));
        // The handles are compared by the object they point to, so this asks for the engine's very
        // profile object and not for one with equal contents.
        EXPECT_EQ(profile.Get(), manipulation->GetDefaultProfile(4).Get());
        fix->SetICCProfileSetting(30003, gray, GString("Mine"));
        fix->SetDefaults();
        ASSERT_TRUE(fix->GetICCProfileObject(30003, profile));
        // For kind 3 the gray profile must survive, so both sides are true. For kind 14 it must be
        // gone, so both are false.
        EXPECT_EQ(profile.Get() == gray.Get(), !replaced);
    }
}

// Written with the defaults and with the other values, a fix's record holds the frame tags and
// its own settings as pikepdf reads them; read back through the factory it gives the same
// settings, and written again the same record.
TEST_F(GpetStandardsItemsTest, FixRecordsHoldTheirTagsAndReadBack) {
    // The saved files are inspected by a Python script outside the engine, so an error that
    // writing and reading have in common still shows up.
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    for (const bool others : {false, true}) {
        for (const FixTable& table : FixTables()) {
            SCOPED_TRACE(std::string(table.name) + (others ? ", other values" : ", defaults"));
            const auto fix = MakeFix(table);
            if (others)
                SetValues(*fix, table.settings);
            // The name holds the kind and the column, such as fix15o for kind 15 with the other
            // values. The suffixes -1 and -2 then separate the first writing from the second.
            const std::string stem =
                folder.Path("fix" + std::to_string(table.kind) + (others ? "o" : "d"));
            recordfile::RecordDocument doc;
            fix->Write(GOTaggedRecord(doc.Record(), false, false));
            const GADict reopened = doc.SaveAndReopen(stem + "-1.pdf");
            const auto entries = Dump(stem + "-1.pdf");
            // The version written can depend on the settings, as it does for the metadata fix, so
            // the table lists one for the defaults and one for the other values.
            const int32_t version = others ? table.otherVersion : table.defaultVersion;
            std::map<std::string, std::string> expected = {
                {"100000", std::to_string(table.kind)},
                {"100005", std::to_string(version)},
                {"100004", "0"},
            };
            for (const Setting& s : table.settings) {
                // The metadata fix stores its switch only when it is off.
                if (table.kind == 15 && version == 1)
                    continue;
                expected[std::to_string(s.key)] = PdfKind(s.kind);
            }
            // Together with the loop below this makes the match exact: equal sizes and every
            // expected key present leave no room for an extra entry.
            EXPECT_EQ(entries.size(), expected.size());
            for (const auto& [key, what] : expected) {
                SCOPED_TRACE(key);
                ASSERT_EQ(entries.count(key), 1u);
                const auto& entry = entries.at(key);
                // Frame tags have six digits beginning with 10000 and are compared by value.
                // Setting keys such as 30061 have five digits, and for them the expected string is
                // the kind word, with the value checked in the next loop.
                if (key.size() == 6 && key.compare(0, 5, "10000") == 0) {
                    EXPECT_EQ(entry[0], "int");
                    EXPECT_EQ(entry[1], what);
                } else if (what == "real") {
                    // A double that is a whole number may stand in the file without a fraction,
                    // and a PDF reader takes that as an integer, so either kind is accepted.
                    EXPECT_TRUE(entry[0] == "real" || entry[0] == "int");
                } else {
                    EXPECT_EQ(entry[0], what);
                }
            }
            for (const Setting& s : table.settings) {
                const std::string key = std::to_string(s.key);
                // Leaves out the metadata switch when the record does not hold it, and the ICC
                // dictionaries, whose contents have a test of their own.
                if (!entries.count(key) || s.kind == checkitemtables::kICC)
                    continue;
                // Compared as numbers, since 0 and 0.0 are the same value but different texts.
                if (s.kind == checkitemtables::kDouble)
                    EXPECT_DOUBLE_EQ(std::stod(entries.at(key)[1]), others ? s.other : s.byDefault)
                        << key;
                else
                    EXPECT_EQ(entries.at(key)[1], Json(s, others)) << key;
            }

            // The record holds neither the version code nor the PDF/X flag, as the exact key match
            // above shows. Whoever reads a fix has to supply both, and a problem item supplies its
            // own.
            const auto read = GpetProfileItemManager::Instance().FixItemFromRecord(
                GOTaggedRecord(reopened, false, false), table.versionCode, table.pdfx);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetID(), table.kind);
            ExpectValues(*read, table.settings, others);
            recordfile::RecordDocument again;
            read->Write(GOTaggedRecord(again.Record(), false, false));
            again.SaveAndReopen(stem + "-2.pdf");
            // The whole dump is compared, kinds and ICC entries included, so anything lost or
            // altered by the reading shows even where the settings table has no row for it.
            EXPECT_EQ(Dump(stem + "-2.pdf"), entries);
        }
    }
}

// A record of the kind alone reads every setting as false, 0, 0.0 or the empty text; the
// metadata fix reads its switch only from version 2 on and keeps it otherwise.
TEST_F(GpetStandardsItemsTest, AFixRecordOfTheKindAloneReadsAsZeros) {
    for (const FixTable& table : FixTables()) {
        SCOPED_TRACE(table.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(GOTaggedRecord::kTagID, table.kind);
        auto fix = MakeFix(table);
        // The fix first gets values that are not its defaults. A zero found after the reading was
        // then put there by Read and was not simply left from construction.
        SetValues(*fix, table.settings);
        fix->Read(record);
        // Without a version tag the metadata fix does not read its switch, so what is checked here
        // is the off value set just before, kept through the reading.
        if (table.kind == 15)
            EXPECT_FALSE(ReadBoolSetting(*fix, 30061));
        else
            ExpectValues(*fix, table.settings, false, true);
    }
    // Version 0 stands for a record without a version tag. The switch is on by default, so an
    // expected true in the first two rows means that the record did not touch it, and the expected
    // false in the third is a missing entry read as off.
    const struct {
        const char* name;
        int32_t version;
        bool stored;
        bool expected;
    } cases[] = {
        {"version 1 with a stray switch", 1, true, true},
        {"no version", 0, false, true},
        {"version 2 without the switch", 2, false, false},
        {"version 2 with the switch on", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(GOTaggedRecord::kTagID, 15);
        if (c.version)
            record.WriteLong(GOTaggedRecord::kTagVersions, c.version);
        // The stored value is chosen against the expected result: version 1 stores off while on is
        // expected, which proves that the entry was ignored.
        if (c.stored)
            record.WriteBool(30061, c.version == 1 ? false : true);
        const auto fix = GpetProfileItemManager::Instance().FixItemFromRecord(record, 4, true);
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(ReadBoolSetting(*fix, 30061), c.expected);
    }
}

// Every fix slot builds its visitors, also where its settings ask for no change: the transfer
// fix doing nothing keeps its select, the device-colour fix with every pair off its select, the
// PDF/X-3 annotation exclusion and the change without spaces.
TEST_F(GpetStandardsItemsTest, FixSlotsBuildTheirVisitors) {
    // A fix kind with the settings to change and the number of visitors it must then add to the
    // list.
    struct Case {
        const char* name;
        int32_t kind;
        int32_t versionCode;
        std::vector<std::pair<int32_t, int32_t>> longs;
        std::vector<std::pair<int32_t, bool>> bools;
        int32_t count;
    };
    // A transfer choice of 2 leaves the curves alone and still gives one visitor. Switching off
    // the three colour space pairs for version code 1 still leaves seven. An empty list in either
    // case would mean that the fix skipped its build because there was nothing to change.
    const Case cases[] = {
        {"transfer curves doing nothing", 6, 0, {{30031, 2}}, {}, 1},
        {"default colour space, all off",
         2,
         1,
         {},
         {{30008, false}, {30009, false}, {30010, false}},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fix = GpetProfileItemManager::Instance().CreateFixItem(c.kind, c.versionCode, true);
        for (const auto& [key, value] : c.longs)
            fix->SetSetting(key, MakeSettingValue<int32_t>(value));
        for (const auto& [key, value] : c.bools)
            fix->SetSetting(key, MakeSettingValue<bool>(value));
        GOVisitorList list(true);
        // The call is made inside Raises, which fills the list as a side effect, so the count
        // below has to come after it.
        EXPECT_FALSE(Raises(*fix, [&] { fix->CreateFixVisitors(mProfile, true, list); }));
        EXPECT_EQ(list.GetCount(), c.count);
    }
    // Made with their defaults, no fix kind raises the missing-visitors error.
    for (const FixTable& table : FixTables()) {
        SCOPED_TRACE(table.name);
        const auto fix = MakeFix(table);
        GOVisitorList list(true);
        // This loop passes false as the second argument where the cases above pass true, so both
        // values are exercised.
        EXPECT_FALSE(Raises(*fix, [&] { fix->CreateFixVisitors(mProfile, false, list); }));
    }
}

// The fixes a new item holds: its class asks for a fixed list, and its version's candidates
// keep those it offers, in the order asked.
TEST_F(GpetStandardsItemsTest, NewItemsHoldTheirDefaultFixes) {
    // An item type, the standard version a new item reports, and its fix kinds in order. Types 47,
    // 48 and 147 are the PDF/X, PDF/A and PDF 2.0 items.
    const struct {
        int32_t type;
        int32_t standardVersion;
        std::vector<int32_t> fixes;
    } cases[] = {
        {47, 0, {0, 1, 4, 7, 8, 11, 10, 6, 5, 3}},
        {48, 1, {0, 1, 6, 5, 14}},
        {147, 1, {16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto item = Make(c.type);
        auto& problem = Problem(*item);
        EXPECT_EQ(problem.GetStandardVersion(), c.standardVersion);
        EXPECT_EQ(Kinds(problem), c.fixes);
        for (const auto& fix : problem.GetFixes()) {
            // Fixes take their standard from the item that makes them: the version code is the
            // item's standard version, and only the PDF/X item sets the flag.
            EXPECT_EQ(fix->GetVersionCode(), c.standardVersion);
            EXPECT_EQ(fix->IsPDFX(), c.type == 47);
        }
        // Reading a record without fixes empties the list; the standard version stays.
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(GOTaggedRecord::kTagID, c.type);
        // The record holds nothing but the type, so there is no "Fixes" entry. That counts as an
        // empty list and not as unreadable fixes, which is why CanReadFixes stays true.
        item->Read(record);
        EXPECT_TRUE(problem.GetFixes().empty());
        EXPECT_TRUE(problem.CanReadFixes(record));
        // The PDF/A item began at 1 and is now at 0, because its level setting is missing from the
        // record and reads as 0. The PDF 2.0 item gives 1 before and after.
        EXPECT_EQ(problem.GetStandardVersion(), c.type == 147 ? 1 : 0);
        // Older profiles are not converted, and the fixes go with them.
        item->SetDefaults();
        // Makes sure that the reset filled the list again. Otherwise the empty list expected after
        // ImportLegacy would prove nothing.
        EXPECT_FALSE(problem.GetFixes().empty());
        EXPECT_EQ(item->ImportLegacy(mProfile), 0);
        EXPECT_TRUE(problem.GetFixes().empty());
    }
    // The PDF/A levels without candidates start without fixes.
    auto pdfa = Make(48);
    pdfa->SetSetting(30058, MakeSettingValue<int32_t>(2));
    // The list still holds what the item was created with. It is emptied first, so that whatever
    // is found afterwards comes from AddDefaultFixes under the new level.
    Problem(*pdfa).SetFixes({});
    Problem(*pdfa).AddDefaultFixes();
    EXPECT_TRUE(Problem(*pdfa).GetFixes().empty());
    // A PDF/X-4 item asks for the same list and keeps what PDF/X-4 offers.
    auto pdfx = Make(47);
    pdfx->SetSetting(30053, MakeSettingValue<int32_t>(4));
    Problem(*pdfx).SetFixes({});
    Problem(*pdfx).AddDefaultFixes();
    // Against the list of a new PDF/X item, kinds 4, 8 and 5 are dropped because PDF/X-4 does not
    // offer them, and 12, 13 and 2 follow at the end. The kinds common to both keep their order.
    EXPECT_EQ(Kinds(Problem(*pdfx)), (std::vector<int32_t>{0, 1, 7, 11, 10, 6, 3, 12, 13, 2}));
}

// A PDF/A item whose fixes all hold other values saves "Fixes" as a direct array of direct
// dictionaries, one complete fix record each in list order, and reads back equal.
TEST_F(GpetStandardsItemsTest, PDFAFixesAreStoredAsDirectRecordsAndReadBack) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    auto item = Make(48);
    auto& problem = Problem(*item);
    item->SetSetting(30058, MakeSettingValue<int32_t>(1));
    item->SetSetting(30059, MakeSettingValue<bool>(true));
    // AddFix appends, so these three follow the five default fixes 0, 1, 6, 5 and 14 and make a
    // list of eight.
    for (int32_t kind : {2, 9, 15})
        problem.AddFix(kind);
    const std::vector<int32_t> kinds = {0, 1, 6, 5, 14, 2, 9, 15};
    ASSERT_EQ(Kinds(problem), kinds);
    for (const auto& fix : problem.GetFixes()) {
        for (const FixTable& table : FixTables()) {
            // Tables are matched by kind, because the list order of the item differs from that of
            // the tables.
            if (table.kind == fix->GetID())
                SetValues(*fix, table.settings);
        }
    }
    recordfile::RecordDocument doc;
    item->Write(GOTaggedRecord(doc.Record(), false, false));
    const std::string path = folder.Path("pdfa.pdf");
    const GADict reopened = doc.SaveAndReopen(path);

    const auto shape = Shape(path);
    ASSERT_EQ(shape.count("Fixes"), 1u);
    // The fields are the kind, the indirect flag and the object number. Two zeros mean a direct
    // object, written in place inside its parent.
    EXPECT_EQ(shape.at("Fixes"), (std::vector<std::string>{"array", "0", "0"}));
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string at = "Fixes/" + std::to_string(i);
        ASSERT_EQ(shape.count(at), 1u);
        EXPECT_EQ(shape.at(at), (std::vector<std::string>{"dict", "0", "0"}));
        EXPECT_EQ(shape.at(at + "/100000")[0], "int");
    }
    // Index 8 must be missing, which together with the loop above fixes the length of the array at
    // eight.
    EXPECT_EQ(shape.count("Fixes/" + std::to_string(kinds.size())), 0u);
    const auto entries = Dump(path);
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Searches the JSON text of the whole array for the kind entry. The closing bracket
        // belongs to the pattern: without it kind 1 would also be found in 14 or 15. The search
        // says nothing about position, so the order is checked through Kinds after the reading.
        EXPECT_NE(
            entries.at("Fixes")[1].find("\"100000\": [\"int\", " + std::to_string(kinds[i]) + "]"),
            std::string::npos)
            << kinds[i];
    }

    auto read = Make(48);
    read->Read(GOTaggedRecord(reopened, false, false));
    ASSERT_EQ(Kinds(Problem(*read)), kinds);
    EXPECT_TRUE(Problem(*read).CanReadFixes(GOTaggedRecord(reopened, false, false)));
    for (const auto& fix : Problem(*read).GetFixes()) {
        SCOPED_TRACE(fix->GetID());
        EXPECT_FALSE(fix->IsPDFX());
        // The fix records do not store this. It comes from setting 30058 of the item, written as 1
        // above.
        EXPECT_EQ(fix->GetVersionCode(), 1);
        for (const FixTable& table : FixTables()) {
            if (table.kind == fix->GetID())
                ExpectValues(*fix, table.settings, true);
        }
    }
    recordfile::RecordDocument again;
    read->Write(GOTaggedRecord(again.Record(), false, false));
    again.SaveAndReopen(folder.Path("again.pdf"));
    EXPECT_EQ(Dump(folder.Path("again.pdf")), entries);
}

// "Fixes" as pikepdf writes it: elements that are no fix record, or name a kind without a
// class, give no fix; a fix record of a newer version makes the stored fixes unreadable, and so
// the profile that holds them.
TEST_F(GpetStandardsItemsTest, StoredFixesThatDoNotRead) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    // Each row gives the array elements in the script's notation of kind and value, the fix kinds
    // the item should end up with, and whether the fixes count as readable. The two results are
    // separate: version 3 of the metadata fix still yields a fix of kind 15, yet the list is
    // unreadable.
    const struct {
        const char* name;
        const char* fixes;
        std::vector<int32_t> kinds;
        bool readable;
    } cases[] = {
        {"a number and a kind without a class",
         R"([["int",5],["dict",{"100000":["int",99]}],["dict",{"100000":["int",1],"30013":["int",1]}]])",
         {1},
         false},
        {"a record without a kind", R"([["dict",{"30013":["int",1]}]])", {}, false},
        {"the metadata fix in version 3",
         R"([["dict",{"100000":["int",15],"100005":["int",3],"30061":["bool",false]}]])",
         {15},
         false},
        {"the metadata fix in version 2",
         R"([["dict",{"100000":["int",15],"100005":["int",2],"30061":["bool",false]}]])",
         {15},
         true},
        {"a kind the standard does not offer is read as stored",
         R"([["dict",{"100000":["int",16],"30063":["int",3]}]])",
         {16},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance of the element from the start of the array is its index, which gives each
        // case a file of its own.
        const std::string path = folder.Path(std::to_string(&c - cases) + ".pdf");
        // Builds a PDF/A item of level 3 around the given array. The JSON goes to the shell in
        // single quotes, so the texts in the table must not contain one.
        Script(
            "make '" + path +
            R"(' '{"100000":["int",48],"30058":["int",3],"30059":["bool",true],"Fixes":["array",)" +
            c.fixes + "]}'");
        GADoc doc =
            GADocFactory::GetDefault()->OpenDocument(recordfile::PathOf(path), GBuffer(), false);
        {
            // The dictionary, record and item live in a block of their own, so they are gone
            // before the document is closed below it.
            const GADict dict(doc.GetRoot().Get(GName("Rec")));
            const GOTaggedRecord record(dict, false, false);
            const auto item = GpetProfileItemManager::Instance().ItemFromRecord(record);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(Kinds(Problem(*item)), c.kinds);
            EXPECT_EQ(Problem(*item).CanReadFixes(record), c.readable);
            // Two kinds of result meet here, and front() on an empty vector is undefined, so the
            // version code is checked only where a fix was made.
            if (!Problem(*item).GetFixes().empty()) {
                EXPECT_EQ(Problem(*item).GetFixes().front()->GetVersionCode(), 3);
            }
        }
        doc.Close();
    }

    // A profile that stores a metadata fix record of a version is readable up to version 2.
    for (const int32_t version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        GODocument holder(true);
        const GADoc& pdf = holder.GetPDFDoc();
        GmProfile profile(pdf);
        profile.SetVersion(3, 0);
        // The fix, the array and the item are created as direct objects in the profile's own
        // document, the same form in which a written item stores its fixes.
        const GADict fixDict(pdf, GAObjectImp::kCreateDirect);
        const GOTaggedRecord fixRecord(fixDict, false, false);
        fixRecord.WriteLong(GOTaggedRecord::kTagID, 15);
        fixRecord.WriteLong(GOTaggedRecord::kTagVersions, version);
        const GAArray fixes(pdf, GAObjectImp::kCreateDirect);
        fixes.Append(fixDict);
        const GADict dict(pdf, GAObjectImp::kCreateDirect);
        const GOTaggedRecord record(dict, false, false);
        record.WriteLong(GOTaggedRecord::kTagID, 48);
        record.WriteLong(30058, 3);
        record.SetByName(GName("Fixes"), fixes);
        // The array is fetched, extended and set again, so the item gets in whether the getter
        // hands out the stored array or a new one.
        GAArray items(profile.GetCategoryItems(100, true));
        items.Append(dict);
        profile.SetCategoryItems(100, items);
        // The metadata fix class writes version 2 at most, so a record marked 3 comes from a newer
        // format. A single such fix makes the whole profile unreadable.
        EXPECT_EQ(IsReadable(profile, true, false), version <= 2);
    }
}

// The ICC resource folder of the build tree, where the engine's default profiles are.
class ICCFolderRedirect {
public:
    // The path registered so far is taken in the initialiser list, before the body registers the
    // new one. In the other order the destructor would put back the redirected folder.
    ICCFolderRedirect() : mSaved(GCColorManipulation::kICCFolder) {
        GPathName folder = GPathName(-6).GetParent().GetParent();
        folder.AppendText(GString("Resources"));
        folder.AppendText(GString("ICC"));
        RegisterSpecialFolder(GCColorManipulation::kICCFolder, folder);
    }
    // Restores the folder on every way out of the test, an early return from a failing ASSERT
    // included, so later tests in the process do not see the redirection.
    ~ICCFolderRedirect() { RegisterSpecialFolder(GCColorManipulation::kICCFolder, mSaved); }
    // A copy would run the destructor a second time and could restore the folder while the first
    // object is still in use.
    ICCFolderRedirect(const ICCFolderRedirect&) = delete;
    ICCFolderRedirect& operator=(const ICCFolderRedirect&) = delete;

private:
    GPathName mSaved;
};

// The profiles of the output-intent item and of the default-space and output-intent fixes are
// stored as the engine's profile files; two settings naming one profile share one stream.
TEST_F(GpetStandardsItemsTest, ICCProfilesAreStoredAsTheFiles) {
    QZV_NEED_TOOLS("md5sum", pikepdffixtures::kPython);
    // Comes before the items are made, because their default profiles and the paths compared below
    // both depend on the registered folder. It stays in force until the test ends.
    const ICCFolderRedirect icc;
    scratch::ScratchFolder folder;
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    // An item to write and, for each of its ICC settings, the default profile kind whose file it
    // should hold.
    struct Case {
        const char* name;
        std::unique_ptr<GpetProfileItem> item;
        std::vector<std::pair<const char*, int32_t>> profiles;
    };
    // Filled by push_back and not from a braced list, because a Case owns a unique_ptr and can be
    // moved but not copied.
    std::vector<Case> cases;
    cases.push_back({"output intent", Make(7), {{"30052", 4}}});
    cases.push_back({"default colour space fix",
                     manager.CreateFixItem(2, 1, true),
                     {{"30036", 2}, {"30037", 3}, {"30038", 4}}});
    cases.push_back({"output intent fix", manager.CreateFixItem(3, 4, true), {{"30003", 4}}});
    cases.push_back(
        {"PDF/A output intent fix", manager.CreateFixItem(14, 3, false), {{"30003", 4}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        c.item->Write(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path(std::to_string(&c - cases.data()) + ".pdf");
        doc.SaveAndReopen(path);
        const auto entries = Dump(path);
        const auto shape = Shape(path);
        for (const auto& [key, kind] : c.profiles) {
            SCOPED_TRACE(key);
            ASSERT_EQ(entries.count(key), 1u);
            // The dump shows a stream by the MD5 of its data. A match with the digest of the file
            // means that the profile was embedded byte for byte.
            EXPECT_NE(entries.at(key)[1].find("\"ICCProfile\": [\"stream\", \"" +
                                              Md5OfFile(ProfileFile(kind)) + "\"]"),
                      std::string::npos)
                << entries.at(key)[1];
            // Field 1 is the indirect flag. A PDF stream has to be an indirect object, and the
            // flag is "1" for it.
            EXPECT_EQ(shape.at(std::string(key) + "/ICCProfile")[1], "1");
        }
    }

    // The gray and the CMYK slot of the default-space fix naming the CMYK profile.
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    auto fix = manager.CreateFixItem(2, 3, false);
    // Puts the CMYK profile into the gray slot under a new name. Slot 30038 has the same profile
    // by default and slot 30037 the RGB one.
    fix->SetICCProfileSetting(30036, manipulation->GetDefaultProfile(4), GString("Press"));
    recordfile::RecordDocument doc;
    fix->Write(GOTaggedRecord(doc.Record(), false, false));
    const std::string path = folder.Path("shared.pdf");
    doc.SaveAndReopen(path);
    const auto shape = Shape(path);
    // Field 2 is the object number: equal numbers mean one stream used twice, and the differing
    // RGB number shows that sharing is tied to the profile and does not lump all slots together.
    EXPECT_EQ(shape.at("30036/ICCProfile")[2], shape.at("30038/ICCProfile")[2]);
    EXPECT_NE(shape.at("30036/ICCProfile")[2], shape.at("30037/ICCProfile")[2]);
    const auto entries = Dump(path);
    // The name belongs to the setting and not to the stream, so it is kept although the data is
    // shared.
    EXPECT_NE(entries.at("30036")[1].find("\"ICCName\": [\"string\", \"Press\"]"),
              std::string::npos);
}

// One setting of a comparison case: a long, a bool, a text or an ICC profile's name.
struct Set {
    // Kind 'b' or 'l' uses value and ignores text. Kind 't' or 'i' uses text and ignores value,
    // and its text must not be null because a GString is built from it.
    int32_t key;
    char kind;
    int32_t value;
    const char* text;
};

// Applies the settings in order, so a later one for the same key wins. Settings not named keep the
// item's defaults, which the case tables rely on.
void Apply(GpetProfileItem& item, const std::vector<Set>& sets) {
    for (const Set& s : sets) {
        switch (s.kind) {
        case 'b':
            item.SetSetting(s.key, MakeSettingValue<bool>(s.value != 0));
            break;
        case 'l':
            item.SetSetting(s.key, MakeSettingValue<int32_t>(s.value));
            break;
        case 't':
            item.SetSetting(s.key, MakeSettingValue<GString>(GString(s.text)));
            break;
        case 'i':
            // The engine's CMYK profile under the name.
            item.SetICCProfileSetting(s.key, GCColorManipulation::Instance()->GetDefaultProfile(4),
                                      GString(s.text));
            break;
        default:
            // A mistyped letter in a table fails the test, where skipping it would leave the case
            // running with settings it does not describe.
            ADD_FAILURE() << "kind " << s.kind;
        }
    }
}

// Compares pairs of items of one type both ways the engine offers. IsEquivalentTo asks whether two
// checks mean the same; Covers has a direction and asks whether the first takes in the second.
// Settings that only steer a fix must not affect either answer.
TEST_F(GpetStandardsItemsTest, Comparisons) {
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Set> a;
        std::vector<Set> b;
        bool equivalent;
        bool covers;
    };
    const Set checksBoth[] = {{30048, 'b', 1, nullptr}, {30050, 'b', 1, nullptr}};
    const std::vector<Set> both(std::begin(checksBoth), std::end(checksBoth));
    // Neither result follows from the other: two PDF/X items with the same version are equivalent
    // without covering each other. For version checks, lower than reference 3 reports all that
    // lower than reference 2 does, so the first covers the second, and the case with the sides
    // swapped expects false.
    const Case cases[] = {
        {"output intent, new items", 7, {}, {}, true, true},
        {"output intent, other versions", 7, {{30056, 'l', 1, nullptr}}, {}, false, true},
        {"output intent, profile checked on one side",
         7,
         {{30048, 'b', 1, nullptr}},
         {},
         false,
         true},
        {"output intent, both check both", 7, both, both, true, false},
        {"output intent, other profile names",
         7,
         {{30048, 'b', 1, nullptr}, {30052, 'i', 0, "A"}},
         {{30048, 'b', 1, nullptr}, {30052, 'i', 0, "B"}},
         false,
         true},
        {"output intent, any profile, other names",
         7,
         {{30048, 'b', 1, nullptr}, {30049, 'l', 1, nullptr}, {30052, 'i', 0, "A"}},
         {{30048, 'b', 1, nullptr}, {30049, 'l', 1, nullptr}, {30052, 'i', 0, "B"}},
         true,
         true},
        {"output intent, other identifiers",
         7,
         {{30050, 'b', 1, nullptr}, {30045, 't', 0, "FOGRA39"}},
         {{30050, 'b', 1, nullptr}},
         false,
         true},
        {"output intent, any condition, other identifiers",
         7,
         {{30050, 'b', 1, nullptr}, {30051, 'l', 2, nullptr}, {30045, 't', 0, "FOGRA39"}},
         {{30050, 'b', 1, nullptr}, {30051, 'l', 2, nullptr}},
         true,
         true},
        {"output intent, other registry names and fixes",
         7,
         {{30050, 'b', 1, nullptr}, {30046, 't', 0, "x"}, {30002, 'b', 1, nullptr}},
         {{30050, 'b', 1, nullptr}, {30005, 't', 0, "y"}},
         true,
         true},
        {"output intent, other names but the registration differs",
         7,
         {{30048, 'b', 1, nullptr}, {30052, 'i', 0, "A"}, {30050, 'b', 1, nullptr}},
         {{30048, 'b', 1, nullptr}, {30052, 'i', 0, "B"}},
         false,
         true},
        {"trapped flag, Unknown and False against False",
         14,
         {{3008, 'b', 1, nullptr}, {3009, 'b', 1, nullptr}},
         {{3009, 'b', 1, nullptr}},
         false,
         true},
        {"trapped flag, False against Unknown and False",
         14,
         {{3009, 'b', 1, nullptr}},
         {{3008, 'b', 1, nullptr}, {3009, 'b', 1, nullptr}},
         false,
         false},
        {"trapped flag, fixes differ",
         14,
         {{3010, 'b', 1, nullptr}, {3016, 'b', 1, nullptr}},
         {{3010, 'b', 1, nullptr}, {3017, 'l', 0, nullptr}},
         true,
         true},
        {"trapnet, same version",
         2,
         {{30054, 'l', 6, nullptr}},
         {{30054, 'l', 6, nullptr}},
         true,
         false},
        {"trapnet, other versions", 2, {{30054, 'l', 6, nullptr}}, {}, false, false},
        {"version key, fixes differ", 3, {{30025, 'b', 1, nullptr}}, {}, true, false},
        {"version key, other versions", 3, {{30055, 'l', 2, nullptr}}, {}, false, false},
        {"PDF/X, fixes differ", 47, {{30001, 'b', 1, nullptr}}, {}, true, false},
        {"PDF/X, other versions", 47, {{30053, 'l', 4, nullptr}}, {}, false, false},
        {"PDF/A, fixes differ",
         48,
         {{30058, 'l', 3, nullptr}, {30059, 'b', 1, nullptr}},
         {{30058, 'l', 3, nullptr}},
         true,
         false},
        {"PDF/A, PDF/A-2b against PDF/A-2u",
         48,
         {{30058, 'l', 3, nullptr}},
         {{30058, 'l', 4, nullptr}},
         false,
         false},
        {"PDF 2.0, fixes differ", 147, {{30062, 'b', 1, nullptr}}, {}, true, false},
        {"media box, fixes differ", 35, {{6071, 'b', 1, nullptr}}, {}, true, false},
        {"PostScript device", 17, {}, {}, true, false},
        {"pre-separated pages", 4, {}, {}, true, false},
        {"version, defaults", 9, {}, {}, true, true},
        {"version, not equal to the same reference",
         9,
         {{3001, 'l', 3, nullptr}, {3002, 'l', 4, nullptr}},
         {{3001, 'l', 3, nullptr}, {3002, 'l', 4, nullptr}, {3000, 'l', 0, nullptr}},
         true,
         true},
        {"version, lower than Acrobat 6 against lower than Acrobat 5",
         9,
         {{3001, 'l', 0, nullptr}, {3002, 'l', 3, nullptr}},
         {{3001, 'l', 0, nullptr}, {3002, 'l', 2, nullptr}},
         false,
         true},
        {"version, lower than Acrobat 5 against lower than Acrobat 6",
         9,
         {{3001, 'l', 0, nullptr}, {3002, 'l', 2, nullptr}},
         {{3001, 'l', 0, nullptr}, {3002, 'l', 3, nullptr}},
         false,
         false},
        {"version, lower than PDF 2.0 against lower than PDF 1.3",
         9,
         {{3001, 'l', 0, nullptr}, {3002, 'l', 6, nullptr}},
         {{3001, 'l', 0, nullptr}, {3002, 'l', 1, nullptr}},
         false,
         true},
        {"version, lower than PDF 1.3 against lower than PDF 2.0",
         9,
         {{3001, 'l', 0, nullptr}, {3002, 'l', 1, nullptr}},
         {{3001, 'l', 0, nullptr}, {3002, 'l', 6, nullptr}},
         false,
         false},
        {"version, the fix does not count",
         9,
         {{3012, 'b', 1, nullptr}, {3013, 'l', 6, nullptr}},
         {},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Make(c.type);
        auto b = Make(c.type);
        Apply(*a, c.a);
        Apply(*b, c.b);
        EXPECT_EQ(a->IsEquivalentTo(*b, mProfile, mProfile), c.equivalent);
        EXPECT_EQ(a->Covers(*b, mProfile, mProfile), c.covers);
    }
    // The releases of the version choices as older profiles number them.
    const int32_t releases[][2] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 7},
                                   {5, 8}, {6, 0}, {7, 0}, {-1, 0}};
    // Choices 0 to 5 give the index plus 3, so 2 becomes 5. The other values listed, -1 among
    // them, give 0 for no release.
    for (const auto& r : releases)
        EXPECT_EQ(GpetPDFVersionCheck::AcrobatVersionFromIndex(r[0]), r[1]) << r[0];
}

// The version check's rule against a model of the releases each check reports, for every
// relation and reference of one condition and for a few checks of two.
TEST_F(GpetStandardsItemsTest, VersionCheckComparisonFollowsTheModel) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::vector<std::vector<int32_t>> checks;
    // Seven relations with eight references make 56 checks of one condition.
    for (int32_t relation = 0; relation <= 6; ++relation) {
        for (int32_t reference = 0; reference <= 7; ++reference)
            checks.push_back({relation, reference});
    }
    // Relation and reference of the first condition, then of the second. These ten bring the total
    // to 66 checks.
    const std::vector<std::vector<int32_t>> pairs = {
        {0, 1, 4, 6}, {1, 2, 5, 3}, {2, 3, 2, 4}, {3, 6, 2, 6}, {4, 1, 0, 0},
        {5, 5, 1, 2}, {0, 6, 2, 6}, {2, 1, 3, 1}, {1, 1, 2, 2}, {6, 0, 4, 6},
    };
    checks.insert(checks.end(), pairs.begin(), pairs.end());
    std::string arguments;
    std::vector<std::unique_ptr<GpetProfileItem>> items;
    for (const auto& check : checks) {
        std::string spec;
        // Numbers of one check are joined by commas and checks are separated by blanks, so {0, 1,
        // 4, 6} becomes the argument 0,1,4,6.
        for (int32_t value : check)
            spec += (spec.empty() ? "" : ",") + std::to_string(value);
        arguments += " " + spec;
        auto item = Make(9);
        item->SetSetting(3001, MakeSettingValue<int32_t>(check[0]));
        item->SetSetting(3002, MakeSettingValue<int32_t>(check[1]));
        // Setting 3003 switches the second condition on. For checks of two numbers it keeps its
        // default and 3004 and 3005 are not set.
        if (check.size() == 4) {
            item->SetSetting(3003, MakeSettingValue<bool>(true));
            item->SetSetting(3004, MakeSettingValue<int32_t>(check[2]));
            item->SetSetting(3005, MakeSettingValue<int32_t>(check[3]));
        }
        // Items are stored in the order of the arguments, so the indices the script prints can be
        // used directly on this vector.
        items.push_back(std::move(item));
    }
    int status = -1;
    const std::string out = Shell(
        std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/profiles/items/standards/version_ranges.py" + arguments,
        &status);
    // Has to stop the test here, since the output of a failed script would otherwise be read as
    // results.
    ASSERT_EQ(status, 0) << out;
    std::istringstream lines(out);
    size_t count = 0;
    size_t i = 0;
    size_t j = 0;
    int equivalent = 0;
    int covers = 0;
    // Reads four numbers at a time: the two check indices and the two expected answers. It ends at
    // the end of the output or at the first text that is no number.
    while (lines >> i >> j >> equivalent >> covers) {
        ASSERT_LT(i, items.size());
        ASSERT_LT(j, items.size());
        EXPECT_EQ(items[i]->IsEquivalentTo(*items[j], mProfile, mProfile), equivalent != 0)
            << i << " " << j;
        EXPECT_EQ(items[i]->Covers(*items[j], mProfile, mProfile), covers != 0) << i << " " << j;
        ++count;
    }
    // The model must have answered for each ordered pair, 66 times 66 or 4356 lines. This catches
    // output that broke off early, when the loop would end without any failed comparison.
    EXPECT_EQ(count, items.size() * items.size());
}

// Checks the message pieces an item gives for its check and for its fix. An item whose fix switch
// is off must give no fix pieces.
TEST_F(GpetStandardsItemsTest, SummaryPieces) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    // The name is asked from the engine, so the expected pieces follow the profile it really uses.
    // The zero below likewise goes through NumberMessage to get the same number format as the
    // item.
    GString cmykName;
    manipulation->GetDefaultProfileName(4, cmykName);
    const std::string cmyk = Describe(GLocalizedMessage(cmykName));
    const std::string zero = Describe(NumberMessage(0.0));
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* name;
        int32_t type;
        std::vector<Set> sets;
        Pieces check;
        Pieces fix;
    };
    // With 30050 on, the output-intent fix names the condition being checked, CGATS TR 001,
    // although 30005 holds FOGRA39. With 30050 off it names FOGRA39. An expected {""} is one empty
    // piece and differs from {}, which is no piece at all. Choices outside the known range fall
    // back to a general message and do not fail.
    const Case cases[] = {
        {"PDF/X, new", 47, {}, {"204251", "204252"}, {}},
        {"PDF/X-6p with fixes",
         47,
         {{30053, 'l', 9, nullptr}, {30001, 'b', 1, nullptr}},
         {"204251", "204305"},
         {"204292", "204257", "204293", "202246",    "204301", "202246",
          "204260", "204282", "204268", "'Unknown'", "204265", "204283",
          "200286", "200288", "204281", "204276",    "204277", zero,
          "204278", zero,     "204279", zero,        "204280", zero,
          "204302", "201675", "204223", "204225",    "202946", "'CGATS TR 001'"}},
        {"PDF/X, unknown version", 47, {{30053, 'l', 6, nullptr}}, {"204251", "200299"}, {}},
        {"PDF/A, new", 48, {}, {"205100", "205111"}, {}},
        {"PDF/A-2u with fixes",
         48,
         {{30058, 'l', 4, nullptr}, {30059, 'b', 1, nullptr}},
         {"205100", "205114"},
         {"205171", "205150", "204293", "202246", "204301", "202246", "204302", "201675", "204223",
          "204225", "205170", "202943", cmyk, "202946", "'CGATS TR 001'"}},
        {"PDF/A, unknown level", 48, {{30058, 'l', 7, nullptr}}, {"205100", "200299"}, {}},
        {"PDF 2.0, new", 147, {}, {"205200"}, {}},
        {"PDF 2.0 with its fix",
         147,
         {{30062, 'b', 1, nullptr}},
         {"205200"},
         {"205171", "205203", "'1.7'"}},
        {"output intent, new", 7, {}, {"202910", "204252", "202912"}, {}},
        {"output intent, any profile and the registered condition",
         7,
         {{30056, 'l', 5, nullptr},
          {30048, 'b', 1, nullptr},
          {30049, 'l', 1, nullptr},
          {30050, 'b', 1, nullptr},
          {30004, 'b', 1, nullptr},
          {30002, 'b', 1, nullptr},
          {30005, 't', 0, "FOGRA39"}},
         {"202910", "204290", "202912", "202915", "202977", "202925", "202976", "'CGATS TR 001'"},
         {"202942", "202946", "'CGATS TR 001'"}},
        {"output intent, PDF/X-4p profile fix with URLs",
         7,
         {{30056, 'l', 5, nullptr},
          {30004, 'b', 1, nullptr},
          {30057, 't', 0, "http://a.example/x.icc"},
          {30002, 'b', 1, nullptr},
          {30005, 't', 0, "FOGRA39"}},
         {"202910", "204290", "202912"},
         {"202943", cmyk, "'http://a.example/x.icc'", "202946", "'FOGRA39'"}},
        {"output intent, any condition fixed",
         7,
         {{30050, 'b', 1, nullptr}, {30051, 'l', 1, nullptr}, {30002, 'b', 1, nullptr}},
         {"202910", "204252", "202912", "202925", "202977"},
         {"202945"}},
        {"trapnet, unknown choice",
         2,
         {{30054, 'l', 9, nullptr}},
         {"202819", "204252", "202820"},
         {}},
        {"trapnet, PDF/X-6", 2, {{30054, 'l', 6, nullptr}}, {"202819", "204304", "202820"}, {}},
        {"trapped flag, every value and no fix value",
         14,
         {{3008, 'b', 1, nullptr},
          {3009, 'b', 1, nullptr},
          {3010, 'b', 1, nullptr},
          {3016, 'b', 1, nullptr},
          {3017, 'l', 5, nullptr}},
         {"200256", "200257", "200258", "200259"},
         {"200286"}},
        {"trapped flag, set True",
         14,
         {{3016, 'b', 1, nullptr}, {3017, 'l', 2, nullptr}},
         {"200256"},
         {"200286", "200289"}},
        {"version key, PDF/X-6p with its fix",
         3,
         {{30055, 'l', 7, nullptr}, {30025, 'b', 1, nullptr}},
         {"202814", "204306"},
         {"202861"}},
        {"version key, unknown choice with its fix",
         3,
         {{30055, 'l', 9, nullptr}, {30025, 'b', 1, nullptr}},
         {"202814", "204252"},
         {""}},
        {"media box with its fix", 35, {{6071, 'b', 1, nullptr}}, {"203082"}, {"203083"}},
        {"PostScript device", 17, {}, {"200260"}, {}},
        {"pre-separated pages", 4, {}, {"202821"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = Make(c.type);
        Apply(*item, c.sets);
        GpetItemSummary summary;
        item->AppendSummary(summary);
        EXPECT_EQ(Describe(summary.mCheckPieces), c.check);
        EXPECT_EQ(Describe(summary.mFixPieces), c.fix);
    }

    // The conversion piece names the version or level.
    for (const auto& [type, sets, text] :
         {std::tuple<int32_t, std::vector<Set>, const char*>{
              47, {{30053, 'l', 4, nullptr}, {30001, 'b', 1, nullptr}}, "Make PDF/X-4 compliant"},
          {48, {{30058, 'l', 3, nullptr}, {30059, 'b', 1, nullptr}}, "Make PDF/A-2b compliant"}}) {
        // The tables above see only the id of these pieces, as Describe prefers it. This part
        // reads the text to check that the version or level was filled in.
        auto item = Make(type);
        Apply(*item, sets);
        GpetItemSummary summary;
        item->AppendSummary(summary);
        // Guards the access to the second piece below.
        ASSERT_GE(summary.mFixPieces.GetCount(), 2);
        EXPECT_EQ(Utf8(summary.mFixPieces.At(1).GetText()), text);
    }
}

TEST_F(GpetStandardsItemsTest, FixSummaryPieces) {
    using Pieces = std::vector<std::string>;
    struct Case {
        const char* name;
        int32_t kind;
        int32_t versionCode;
        std::vector<Set> sets;
        Pieces fix;
    };
    // Unknown choices drop or replace only their own piece: filter 7 leaves the heading 204301
    // alone. For output intents, version code 0 leaves the profile switch off by default, so only
    // the condition appears, while code 4 with the condition switched off shows only the profile.
    const Case cases[] = {
        {"image compression, no filter", 0, 0, {{30011, 'l', 2, nullptr}}, {"204293"}},
        {"image compression, JPEG of quality 5",
         0,
         0,
         {{30011, 'l', 0, nullptr}, {30012, 'l', 4, nullptr}},
         {"204293", "202271", "204294", "202285"}},
        {"image compression, JPEG of an unknown quality",
         0,
         0,
         {{30011, 'l', 0, nullptr}, {30012, 'l', 9, nullptr}},
         {"204293", "202271", "204294", "202281"}},
        {"1-bit compression, CCITT", 1, 0, {{30013, 'l', 1, nullptr}}, {"204301", "202249"}},
        {"1-bit compression, unknown filter", 1, 0, {{30013, 'l', 7, nullptr}}, {"204301"}},
        {"convert colour, calibrated only",
         8,
         0,
         {{30027, 'b', 1, nullptr}, {30030, 'b', 0, nullptr}},
         {"204262"}},
        {"convert colour, nothing", 8, 0, {{30030, 'b', 0, nullptr}}, {}},
        {"default colour space, RGB off",
         2,
         1,
         {{30009, 'b', 0, nullptr}, {30036, 'i', 0, "Dot Gain 15%"}, {30038, 'i', 0, "Press"}},
         {"204303", "202947", "'Dot Gain 15%'", "202949", "'Press'"}},
        {"transfer curves removed", 6, 0, {{30031, 'l', 0, nullptr}}, {"204302", "201677"}},
        {"transfer curves left", 6, 0, {{30031, 'l', 4, nullptr}}, {"204302"}},
        {"transparency", 9, 0, {}, {"201931"}},
        {"output intent, profile only",
         3,
         4,
         {{30002, 'b', 0, nullptr}, {30003, 'i', 0, "Press"}},
         {"204284", "202941"}},
        {"output intent, condition only",
         3,
         0,
         {{30005, 't', 0, "FOGRA39"}},
         {"202946", "'FOGRA39'"}},
        {"PDF/A output intent, only where missing",
         14,
         3,
         {{30002, 'b', 0, nullptr}, {30060, 'b', 1, nullptr}, {30003, 'i', 0, "Press"}},
         {"205170", "202943", "'Press'", "202970"}},
        {"PDF version", 4, 0, {}, {"204260"}},
        {"PDF 1.x version", 16, 1, {{30063, 'l', 0, nullptr}}, {"205203", "'1.2'"}},
        {"document title", 7, 0, {{30015, 't', 0, "Untitled"}}, {"204282", "204268", "'Untitled'"}},
        {"trapped flag, nothing",
         11,
         0,
         {{30014, 'l', 0, nullptr}},
         {"204283", "200286", "200287"}},
        {"trapped flag, True", 11, 0, {{30014, 'l', 2, nullptr}}, {"204283", "200286", "200289"}},
        {"XMP identifiers", 13, 4, {}, {"433305"}},
        {"metadata, removing", 15, 4, {}, {"474150", "474151"}},
        {"metadata, keeping", 15, 4, {{30061, 'b', 0, nullptr}}, {"474150"}},
        {"page scaling", 5, 0, {{30024, 'l', 3, nullptr}}, {"204223", "204225"}},
        {"viewer preferences, all off",
         12,
         2,
         {{30016, 'b', 0, nullptr},
          {30017, 'b', 0, nullptr},
          {30018, 'b', 0, nullptr},
          {30019, 'b', 0, nullptr}},
         {"493030"}},
        {"viewer preferences, a clip without a box and a print area to the bleed box",
         12,
         2,
         {{30016, 'b', 0, nullptr},
          {30019, 'b', 0, nullptr},
          {30021, 'l', 5, nullptr},
          {30022, 'l', 1, nullptr}},
         {"493030", "493032", "493033", "493038"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fix = GpetProfileItemManager::Instance().CreateFixItem(c.kind, c.versionCode, true);
        Apply(*fix, c.sets);
        GpetItemSummary summary;
        fix->AppendSummary(summary);
        // Fixes check nothing, so their whole summary goes into the fix pieces.
        EXPECT_EQ(summary.mCheckPieces.GetCount(), 0);
        EXPECT_EQ(Describe(summary.mFixPieces), c.fix);
        // Picks out the output-intent case that ends with an ICC name. The test for an empty list
        // has to come before back(), which is undefined on an empty vector. The text is read here
        // because Describe shows only the id of that piece.
        if (c.kind == 3 && !c.sets.empty() && c.sets.back().kind == 'i') {
            EXPECT_EQ(Utf8(summary.mFixPieces.At(1).GetText()), "Embed ICC profile Press");
        }
    }
    // The trim box shows its four distances as numbers.
    auto trim = GpetProfileItemManager::Instance().CreateFixItem(10, 0, true);
    Apply(*trim, {});
    // The Set rows have no kind for doubles, so the distance is set directly.
    trim->SetSetting(30033, MakeSettingValue<double>(2.25));
    GpetItemSummary summary;
    trim->AppendSummary(summary);
    // Two leading pieces and then four pairs of label and number make ten. An ASSERT, because the
    // positions read below must exist.
    ASSERT_EQ(summary.mFixPieces.GetCount(), 10);
    EXPECT_EQ(summary.mFixPieces.At(2).GetID(), 204277);
    // Pieces 2 and 3 are the first label and its number, 4 and 5 the second pair. Setting 30033 is
    // the second distance, so 2.25 shows at position 5 while position 3 keeps its 0.
    EXPECT_EQ(summary.mFixPieces.At(5).GetText(), NumberMessage(2.25).GetText());
    EXPECT_EQ(summary.mFixPieces.At(3).GetText(), NumberMessage(0).GetText());
}

} // namespace

} // namespace gpetstandardsitemstest
