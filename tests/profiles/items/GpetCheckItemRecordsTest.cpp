// The annotation, colour, document-state and page-geometry items as the factory makes them:
// their type-table rows, their settings against the tables transcribed from their
// descriptions, their records as pikepdf reads them, records pikepdf wrote, the visitor slots
// while the visitors are not part of the program, and a profile of every type saved through the
// editor tool and opened again.

#include "core/encodings/GEncoding.h"
#include "core/files/GSpecialFolders.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "graphics/colour/GCColorManipulation.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileCompatibility.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/CheckItemSettingTables.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using checkitemtables::ItemTable;
using checkitemtables::Setting;
using checkitemtables::Tables;

std::string GpetCheckItemRecordsShell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>&1", &output);
    if (status)
        *status = code;
    return output;
}

std::string ItemRecordScript(const std::string& arguments) {
    int status = -1;
    const std::string out = GpetCheckItemRecordsShell(
        std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/profiles/items/item_record.py " + arguments,
        &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

struct Entry {
    std::string kind;
    std::string value;
};

// A saved record as pikepdf reads it: key to kind and JSON value.
using Entries = std::map<std::string, Entry>;

void AddEntry(Entries& out, const std::string& line) {
    const size_t first = line.find('\t');
    const size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return;
    out[line.substr(0, first)] = {line.substr(first + 1, second - first - 1),
                                  line.substr(second + 1)};
}

// What pikepdf reads of each file, all read by one interpreter: path to entries.
std::map<std::string, Entries> DumpAll(const std::vector<std::string>& paths) {
    std::string arguments = "dumps";
    for (const std::string& path : paths)
        arguments += " '" + path + "'";
    std::map<std::string, Entries> out;
    std::istringstream lines(ItemRecordScript(arguments));
    Entries* current = nullptr;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 3, "== ") == 0)
            current = &out[line.substr(3)];
        else if (current != nullptr)
            AddEntry(*current, line);
    }
    return out;
}

GString Text(int32_t index) {
    return GString::FromStdString(checkitemtables::kTexts[index], GUtf8EncodingGet());
}

std::unique_ptr<GpetProfileItem> Make(int32_t type) {
    return GpetProfileItemManager::Instance().CreateItem(type);
}

void SetOtherValues(GpetProfileItem& item, const std::vector<Setting>& settings) {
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
        case checkitemtables::kICC:
            break;
        }
    }
}

void SetOthers(GpetProfileItem& item, const ItemTable& table) {
    SetOtherValues(item, table.settings);
}

// The item holds each setting with its kind, at the default or the other value.
void ExpectSettingValues(const GpetProfileItem& item, const std::vector<Setting>& settings,
                         bool others) {
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.key);
        const double v = others ? s.other : s.byDefault;
        if (s.kind == checkitemtables::kICC)
            continue;
        const GpetProfileItem::ValueHandle* stored = item.GetSetting(s.key);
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

void ExpectValues(const GpetProfileItem& item, const ItemTable& table, bool others) {
    ExpectSettingValues(item, table.settings, others);
}

const checkitemtables::FixTable& FixTableOf(int32_t kind) {
    for (const checkitemtables::FixTable& table : checkitemtables::FixTables()) {
        if (table.kind == kind)
            return table;
    }
    ADD_FAILURE() << "no table for fix kind " << kind;
    return checkitemtables::FixTables().front();
}

// The fixes of a standards item, every one with its other values.
void SetFixOthers(GpetProfileItem& item) {
    if (auto* problem = dynamic_cast<GpetPDFStandardsProblemItem*>(&item)) {
        for (const auto& fix : problem->GetFixes())
            SetOtherValues(*fix, FixTableOf(fix->GetID()).settings);
    }
}

std::vector<int32_t> FixKinds(const GpetProfileItem& item) {
    std::vector<int32_t> out;
    if (const auto* problem = dynamic_cast<const GpetPDFStandardsProblemItem*>(&item)) {
        for (const auto& fix : problem->GetFixes())
            out.push_back(fix->GetID());
    }
    return out;
}

size_t OwnSettingCount(const ItemTable& table) {
    size_t count = 0;
    for (const Setting& s : table.settings)
        count += s.kind == checkitemtables::kICC ? 0 : 1;
    return count;
}

// The JSON text pikepdf gives for the value of a setting.
std::string Json(const Setting& s, bool others) {
    const double v = others ? s.other : s.byDefault;
    std::ostringstream out;
    switch (s.kind) {
    case checkitemtables::kBool:
        return v != 0 ? "true" : "false";
    case checkitemtables::kLong:
        return std::to_string(int32_t(v));
    case checkitemtables::kDouble:
        out << v;
        return out.str();
    case checkitemtables::kText:
        return std::string("\"") + checkitemtables::kTexts[int32_t(v)] + "\"";
    case checkitemtables::kICC:
        break;
    }
    return "";
}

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
    return "";
}

// The page size keeps its precision from version 2 on and its orientation switch from 3 on.
bool PageSizeStoredInVersion(int32_t key, int32_t version) {
    return !((key == 6072 && version < 2) || (key == 6073 && version < 3));
}

// A version-1 record of the separation count holds one switch for the process colours; the
// image resolution stores small images and the page kind from version 2 on, soft masks from 3.
bool StoredInVersion(const ItemTable& table, int32_t key, int32_t version) {
    if (table.type == 38)
        return PageSizeStoredInVersion(key, version);
    if (table.type == 137)
        return key == 26040 ? version >= 3 : key < 26037 || key > 26039 || version >= 2;
    return !(table.type == 57 && version == 1 && key >= 11094 && key <= 11097);
}

// The image resolution reads only the settings of its record's version: the newer ones keep
// what the item held.
bool KeptFromNewerVersion(const ItemTable& table, int32_t key, int32_t version) {
    return table.type == 137 && !StoredInVersion(table, key, version);
}

// What a record of the type alone gives for a setting: the page size takes the precision and
// orientation of the first version, the image resolution keeps its newer settings, every other
// setting reads as false, 0 or 0.0.
double ReadFromBareRecord(const ItemTable& table, const Setting& s) {
    if (table.type == 38 && !PageSizeStoredInVersion(s.key, 1))
        return s.byDefault;
    if (KeptFromNewerVersion(table, s.key, 1))
        return s.other;
    return 0;
}

// The security usage checks nothing while every switch is off, as it is when new.
bool ChecksWhenNew(const ItemTable& table) {
    return table.type != 18;
}

// The types whose slots build their visitors; their lists are tested with their families.
bool BuildsVisitors(const ItemTable& table) {
    static const std::set<int32_t> types = {
        1, 12, 16, 20, 24,                      // PostScript, encoding, Fast Web View, permissions
        10, 11, 13, 21, 22,                     // compression, security, damage
        27, 28, 29, 30, 31, 32, 33,             // document information
        75, 76, 77, 93, 94, 78, 79, 80, 61, 62, // rendering parameters, intents, spot
                                                // colours
        121, 122, 123, 139, 15, 36, 38, 41, 44, 104, // annotations, binding, page geometry,
                                                     // text
        110, 119, 145, 101, 103, 124, 125, 126, 127, 128, 129, 130,
        131,                // layers, line art, objects
        2, 4, 14,           // trapping, pre-separation
        81, 82, 83, 84,     // transparency
        102, 106, 42,       // nodes, black text, empty pages
        3, 9,               // PDF version, PDF/X version key
        7,                  // output intent
        5, 17,              // unknown objects, PostScript level
        18, 19, 23, 25, 26, // security usage and permissions
        // printable area, orientations, grids, safe zone, bleed, box layout, media-box origin
        6, 37, 39, 40, 45, 46, 34, 35,
        47, 48, 147, // PDF/X, PDF/A, PDF 2.0
    };
    // The image compression, JPEG ratio, resolution, bit depth, OPI, alternate and placement
    // items.
    static const std::set<int32_t> imageTypes = {111, 112, 107, 137, 113, 116, 115,
                                                 108, 117, 109, 114, 120, 118};
    // The font types, names and vendors, embedding and styles.
    static const std::set<int32_t> fontTypes = {85, 86, 87, 88, 89, 90,  96,  144, 91,
                                                92, 95, 97, 98, 99, 132, 133, 134};
    // The colour-space, colour-type, ICC-tagging, default-space and colour-usage items.
    static const std::set<int32_t> colourTypes = {54, 55, 64, 67, 8,  135, 136, 73, 74,
                                                  52, 51, 53, 56, 63, 68,  72,  71, 50};
    // The separation-count, spot-colour, wrong-spot, suffix, ink-coverage, white line-art and
    // white text items.
    static const std::set<int32_t> spotInkWhiteTypes = {57, 58, 59, 70, 60, 49, 142, 105};
    return types.count(table.type) != 0 || fontTypes.count(table.type) != 0 ||
           imageTypes.count(table.type) != 0 || colourTypes.count(table.type) != 0 ||
           spotInkWhiteTypes.count(table.type) != 0;
}

bool IsStandardsType(int32_t type) {
    return type == 47 || type == 48 || type == 147;
}

class GpetCheckItemRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProfileItemClasses(); }

    recordfile::RecordDocument mDoc;
    GmProfile mProfile{mDoc.Record().GetDoc()};
};

TEST_F(GpetCheckItemRecordsTest, EveryTypeAnswersItsTypeTableRow) {
    for (const ItemTable& table : Tables()) {
        SCOPED_TRACE(table.name);
        const GpetItemTypeInfo* row = GpetProfileItemManager::FindType(table.type);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(GpetProfileItemManager::CanCreate(table.type));
        const auto item = Make(table.type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetID(), table.type);
        EXPECT_EQ(item->GetNameID(), row->mNameID);
        EXPECT_EQ(item->GetDescriptionID(), row->mDescriptionID);
        EXPECT_EQ(item->HasFix(), row->mHasFix);
        EXPECT_EQ(item->IsSingleInstance(), row->mSingleInstance);
        EXPECT_EQ(item->GetVersion(), row->mVersion);
        if (row->mClassCode != GpetItemTypeInfo::kComputed) {
            EXPECT_EQ(item->GetClassCode(), row->mClassCode);
        }
        if (row->mClassFlag != GpetItemTypeInfo::kComputed) {
            EXPECT_EQ(item->GetClassFlag(), row->mClassFlag);
        }
        GString name;
        item->GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), row->mName);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), table.name);
        // "Position media box" has no description.
        GString description;
        item->GetDescription(description);
        EXPECT_EQ(description.IsEmpty(), row->mDescriptionID == 0);
    }
    // "Color: RGB" reports ICC-based RGB as its computed class flag.
    auto rgb = Make(50);
    EXPECT_EQ(rgb->GetClassFlag(), 0);
    rgb->SetSetting(11015, MakeSettingValue<bool>(true));
    EXPECT_EQ(rgb->GetClassFlag(), -1);
    // The ink coverage is limited per object within a page box only.
    auto ink = Make(49);
    EXPECT_EQ(ink->GetClassCode(), 0);
    ink->SetSetting(11001, MakeSettingValue<bool>(true));
    EXPECT_EQ(ink->GetClassCode(), 0);
    ink->SetSetting(11014, MakeSettingValue<int32_t>(1));
    EXPECT_EQ(ink->GetClassCode(), -1);
    ink->SetSetting(11001, MakeSettingValue<bool>(false));
    EXPECT_EQ(ink->GetClassCode(), 0);
}

TEST_F(GpetCheckItemRecordsTest, NewItemsHoldTheirDefaults) {
    for (const ItemTable& table : Tables()) {
        SCOPED_TRACE(table.name);
        const auto item = Make(table.type);
        ASSERT_NE(item, nullptr);
        ExpectValues(*item, table, false);
        EXPECT_EQ(size_t(item->GetSettingCount()), OwnSettingCount(table) + 1);
        EXPECT_EQ(ReadLongSetting(*item, GpetProfileItem::kSeverityKey), 0);
        // Older profiles stay unreadable: nothing is imported from them.
        EXPECT_EQ(item->ImportLegacy(mProfile), 0);
    }
}

// Written with the other values, the record holds exactly the frame tags and the item's own,
// each of its kind; read back it gives the same settings, and written again the same record.
TEST_F(GpetCheckItemRecordsTest, RecordsHoldTheirTagsAndReadBack) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    // Every record is written first and pikepdf reads them all in one run; then each is read
    // back, written again, and those are read in a second run.
    struct Written {
        const ItemTable* table;
        bool others;
        std::string stem;
        GADict reopened;
    };
    std::vector<Written> written;
    std::vector<recordfile::RecordDocument> docs(2 * Tables().size());
    for (const bool others : {false, true}) {
        for (const ItemTable& table : Tables()) {
            const auto item = Make(table.type);
            if (others) {
                SetOthers(*item, table);
                item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(2));
            }
            const std::string stem = folder.Path(std::to_string(table.type) + (others ? "o" : "d"));
            recordfile::RecordDocument& doc = docs[written.size()];
            item->Write(GOTaggedRecord(doc.Record(), false, false));
            written.push_back({&table, others, stem, doc.SaveAndReopen(stem + "-1.pdf")});
        }
    }
    std::vector<std::string> firsts;
    for (const Written& w : written)
        firsts.push_back(w.stem + "-1.pdf");
    const std::map<std::string, Entries> dumped = DumpAll(firsts);

    std::vector<std::string> seconds;
    for (const Written& w : written) {
        const ItemTable& table = *w.table;
        const bool others = w.others;
        SCOPED_TRACE(std::string(table.name) + (others ? ", other values" : ", defaults"));
        ASSERT_EQ(dumped.count(w.stem + "-1.pdf"), 1u);
        const Entries& entries = dumped.at(w.stem + "-1.pdf");
        const int32_t version = others ? table.otherVersion : table.defaultVersion;
        std::map<std::string, std::string> expected = {
            {"100000", std::to_string(table.type)},
            {"100005", std::to_string(version)},
            {"100004", others ? "2" : "0"},
        };
        for (const Setting& s : table.settings) {
            if (StoredInVersion(table, s.key, version))
                expected[std::to_string(s.key)] = PdfKind(s.kind);
        }
        // The PDF-standards items store their fixes after their settings.
        if (IsStandardsType(table.type))
            expected["Fixes"] = "array";
        EXPECT_EQ(entries.size(), expected.size());
        for (const auto& [key, what] : expected) {
            SCOPED_TRACE(key);
            ASSERT_EQ(entries.count(key), 1u);
            if (key.size() == 6 && key.compare(0, 5, "10000") == 0) {
                EXPECT_EQ(entries.at(key).kind, "int");
                EXPECT_EQ(entries.at(key).value, what);
            } else if (what == "real") {
                // A PDF number: a whole value may be written without a fraction.
                EXPECT_TRUE(entries.at(key).kind == "real" || entries.at(key).kind == "int");
            } else {
                EXPECT_EQ(entries.at(key).kind, what);
            }
        }
        for (const Setting& s : table.settings) {
            const std::string key = std::to_string(s.key);
            if (!entries.count(key) || s.kind == checkitemtables::kICC)
                continue;
            if (s.kind == checkitemtables::kDouble) {
                EXPECT_DOUBLE_EQ(std::stod(entries.at(key).value), others ? s.other : s.byDefault)
                    << key;
            } else {
                EXPECT_EQ(entries.at(key).value, Json(s, others)) << key;
            }
        }

        const auto read = Make(table.type);
        read->Read(GOTaggedRecord(w.reopened, false, false));
        ExpectValues(*read, table, others);
        recordfile::RecordDocument again;
        read->Write(GOTaggedRecord(again.Record(), false, false));
        again.SaveAndReopen(w.stem + "-2.pdf");
        seconds.push_back(w.stem + "-2.pdf");
    }
    const std::map<std::string, Entries> dumpedAgain = DumpAll(seconds);
    for (const Written& w : written) {
        SCOPED_TRACE(std::string(w.table->name) + (w.others ? ", other values" : ", defaults"));
        const Entries& entries = dumped.at(w.stem + "-1.pdf");
        ASSERT_EQ(dumpedAgain.count(w.stem + "-2.pdf"), 1u);
        const Entries& second = dumpedAgain.at(w.stem + "-2.pdf");
        ASSERT_EQ(second.size(), entries.size());
        for (const auto& [key, entry] : entries) {
            ASSERT_EQ(second.count(key), 1u) << key;
            EXPECT_EQ(second.at(key).kind, entry.kind) << key;
            EXPECT_EQ(second.at(key).value, entry.value) << key;
        }
    }
}

// Only the type stored: every own setting of the record's version reads as false, 0, 0.0 or the
// empty text, whatever the item held and whatever its defaults say.
TEST_F(GpetCheckItemRecordsTest, ARecordOfTheTypeAloneReadsAsZeros) {
    for (const ItemTable& table : Tables()) {
        SCOPED_TRACE(table.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(GOTaggedRecord::kTagID, table.type);
        auto item = Make(table.type);
        SetOthers(*item, table);
        item->Read(record);
        ItemTable zeros = table;
        for (Setting& s : zeros.settings)
            s.byDefault = ReadFromBareRecord(table, s);
        ExpectValues(*item, zeros, false);
    }
}

// Each visitor slot raises the model's error with the item's name while the visitors are not
// part of the program; the fix slot asks for nothing while the fix is off.
TEST_F(GpetCheckItemRecordsTest, VisitorSlotsRaiseTheMissingVisitorsError) {
    for (const ItemTable& table : Tables()) {
        if (BuildsVisitors(table))
            continue;
        SCOPED_TRACE(table.name);
        const auto item = Make(table.type);
        GOVisitorList list(true);
        if (!ChecksWhenNew(table)) {
            item->CreateCheckVisitors(mProfile, list);
            EXPECT_EQ(list.GetCount(), 0);
            continue;
        }
        try {
            item->CreateCheckVisitors(mProfile, list);
            ADD_FAILURE() << "no exception";
        } catch (const GpetException& error) {
            EXPECT_EQ(error.GetErrorId(), 15104);
            EXPECT_EQ(GString::ToStdString(error.GetMessageText(), GUtf8EncodingGet()),
                      std::string("The visitors of \"") + table.name + "\" are not available yet");
        }
        item->CreateFixVisitors(mProfile, true, list);
        item->CreateSecondaryFixVisitors(mProfile, true, list);
        item->CreateSecondaryCheckVisitors(mProfile, list);
        EXPECT_EQ(list.GetCount(), 0);
    }
}

// Records pikepdf wrote as older writers and other programs store them.
TEST_F(GpetCheckItemRecordsTest, RecordsWrittenByPikepdfRead) {
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    struct Case {
        const char* name;
        int32_t type;
        const char* json;
        std::vector<std::pair<int32_t, bool>> bools;
        std::vector<std::pair<int32_t, const char*>> texts;
    };
    const Case cases[] = {
        {"other type, version 1, multimedia on",
         122,
         R"({"100000":["int",122],"100005":["int",1],"28006":["bool",true],"28007":["bool",true]})",
         {{28006, true}, {28018, true}, {28007, true}, {28016, false}},
         {}},
        {"other type without a version",
         122,
         R"({"100000":["int",122],"28006":["bool",true],"28018":["bool",false]})",
         {{28006, true}, {28018, true}},
         {}},
        {"other type, version 2",
         122,
         R"({"100000":["int",122],"100005":["int",2],"28006":["bool",false],"28018":["bool",true]})",
         {{28006, false}, {28018, true}},
         {}},
        {"separations, version 1 with a stray process tag",
         57,
         R"({"100000":["int",57],"100005":["int",1],"11022":["bool",true],"11094":["bool",false],)"
         R"("11025":["name","Gold"],"11028":["string","Silver"]})",
         {{11022, true}, {11094, true}, {11095, true}, {11096, true}, {11097, true}},
         {{11025, "Gold"}, {11028, "Silver"}}},
        {"separations, version 2",
         57,
         R"({"100000":["int",57],"100005":["int",2],"11022":["bool",true],"11095":["bool",true]})",
         {{11022, true}, {11094, false}, {11095, true}, {11096, false}, {11097, false}},
         {}},
        {"wrong spot colour, names and UTF-16",
         70,
         R"({"100000":["int",70],"11064":["name","PANTONE 185 C"],)"
         R"("11072":["bytes","feff005200e9"]})",
         {},
         {{11064, "PANTONE 185 C"}, {11072, "Ré"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(std::to_string(&c - cases) + ".pdf");
        ItemRecordScript("make '" + path + "' '" + c.json + "'");
        GADoc doc =
            GADocFactory::GetDefault()->OpenDocument(recordfile::PathOf(path), GBuffer(), false);
        {
            const GADict dict(doc.GetRoot().Get(GName("Rec")));
            const auto item = GpetProfileItemManager::Instance().ItemFromRecord(
                GOTaggedRecord(dict, false, false));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetID(), c.type);
            for (const auto& [key, value] : c.bools)
                EXPECT_EQ(ReadBoolSetting(*item, key), value) << key;
            for (const auto& [key, value] : c.texts)
                EXPECT_EQ(GString::ToStdString(ReadTextSetting(*item, key), GUtf8EncodingGet()),
                          value)
                    << key;
        }
        doc.Close();
    }
}

// The default-colour-space item keeps the colour engine's default profiles, one stored stays,
// and a profile dictionary with a name only gives the name without a profile.
TEST_F(GpetCheckItemRecordsTest, DefaultColorSpaceProfiles) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    const std::pair<int32_t, int32_t> slots[] = {{30042, 2}, {30043, 3}, {30044, 4}};
    auto item = Make(8);
    for (const auto& [key, kind] : slots) {
        SCOPED_TRACE(key);
        GpetProfileItem::ProfileHandle profile;
        ASSERT_TRUE(item->GetICCProfileObject(key, profile));
        EXPECT_EQ(profile.Get(), manipulation->GetDefaultProfile(kind).Get());
        GString name;
        GString expected;
        item->GetICCProfileName(key, name);
        manipulation->GetDefaultProfileName(kind, expected);
        EXPECT_EQ(name, expected);
    }
    const GpetProfileItem::ProfileHandle gray = manipulation->GetDefaultProfile(2);
    item->SetICCProfileSetting(30043, gray, GString("Mine"));
    item->SetDefaults();
    GpetProfileItem::ProfileHandle kept;
    ASSERT_TRUE(item->GetICCProfileObject(30043, kept));
    EXPECT_EQ(kept.Get(), gray.Get());

    // A dictionary with an empty name only gives no profile; a name without its profile
    // stream does not read, and the item is not made.
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const struct {
        const char* name;
        const char* icc;
        bool made;
    } cases[] = {{"empty name", "", true}, {"name without profile", "Mine", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(std::string(c.name) + ".pdf");
        ItemRecordScript(
            "make '" + path +
            R"(' '{"100000":["int",8],"30041":["bool",true],"30043":["dict",{"ICCName":["string",")" +
            c.icc + R"("]}]}')");
        GADoc doc =
            GADocFactory::GetDefault()->OpenDocument(recordfile::PathOf(path), GBuffer(), false);
        {
            const GADict dict(doc.GetRoot().Get(GName("Rec")));
            const auto read = GpetProfileItemManager::Instance().ItemFromRecord(
                GOTaggedRecord(dict, false, false));
            ASSERT_EQ(read != nullptr, c.made);
            if (read) {
                EXPECT_TRUE(ReadBoolSetting(*read, 30041));
                GString name("unchanged");
                read->GetICCProfileName(30043, name);
                EXPECT_TRUE(name.IsEmpty());
                GpetProfileItem::ProfileHandle none;
                EXPECT_FALSE(read->GetICCProfileObject(30043, none));
                // The profiles the record does not name keep the defaults.
                GpetProfileItem::ProfileHandle cmyk;
                ASSERT_TRUE(read->GetICCProfileObject(30044, cmyk));
                EXPECT_EQ(cmyk.Get(), manipulation->GetDefaultProfile(4).Get());
            }
        }
        doc.Close();
    }
}

// The ICC resource folder of the build tree, where the engine's default profiles are.
class ICCFolderRedirect {
public:
    ICCFolderRedirect() : mSaved(GCColorManipulation::kICCFolder) {
        GPathName folder = GPathName(-6).GetParent().GetParent();
        folder.AppendText(GString("Resources"));
        folder.AppendText(GString("ICC"));
        RegisterSpecialFolder(GCColorManipulation::kICCFolder, folder);
    }
    ~ICCFolderRedirect() { RegisterSpecialFolder(GCColorManipulation::kICCFolder, mSaved); }
    ICCFolderRedirect(const ICCFolderRedirect&) = delete;
    ICCFolderRedirect& operator=(const ICCFolderRedirect&) = delete;

private:
    GPathName mSaved;
};

class GpetCheckItemProfileTest : public ProfileEditorTest {
protected:
    std::string Records(const std::string& name) {
        return ItemRecordScript("profile '" + mFolder.Native(name) + "'");
    }
};

// One item of every type with other values, one of them restricted, one bound to a variable
// and one with a customised message, saved through the editor tool: qpdf accepts the file, it
// opens with nothing skipped and saves again to the same records, and the comparison finds the
// profile and its saved copy equal.
TEST_F(GpetCheckItemProfileTest, EveryTypeSavesAndOpensAgain) {
    QZV_NEED_TOOLS("qpdf", "md5sum", pikepdffixtures::kPython);
    const ICCFolderRedirect icc;
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    {
        GpetDBClient client;
        GAutoPtr<GfmAcquiredFile> made;
        client.AcquireNew(made, FindFileType(kProfileKind));
        auto* fresh = dynamic_cast<GmAcquiredProfile*>(made.Get());
        ASSERT_NE(fresh, nullptr);
        fresh->GetProfile()->SetName(GString("all"));
        fresh->SetSourcePath(mFolder.PathOf("all.vpp"));
        ASSERT_TRUE(fresh->Commit());
    }
    {
        GpetProfileEditorTool& tool = Open("all.vpp");
        GpetRestrictionsTool& restrictions = *tool.GetRestrictionsTool();
        const int32_t restriction = restrictions.Add();
        restrictions.SetActionList(restriction, MakeActionList("restricting.oal"), true);
        for (const ItemTable& table : Tables()) {
            SCOPED_TRACE(table.name);
            const int32_t category = GpetProfileItemManager::GetCategory(table.type);
            tool.AddItem(category, table.type, table.type == 6 ? restriction : -1);
            GpetItemList* items = tool.FindItems(category);
            ASSERT_NE(items, nullptr);
            GpetProfileItem& item = *items->back();
            ASSERT_EQ(item.GetID(), table.type);
            SetOthers(item, table);
            SetFixOthers(item);
            item.SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(1));
            if (table.type == 15) {
                const GString variable("Binding");
                item.GetVariableBindings().Rebind(GName("3007"), &variable);
            }
            if (table.type == 13) {
                GRDBCustomMessage message(4308230);
                message.mTexts.Set(GString("enUS"), GString("Damaged file"));
                item.GetCustomMessages().Append(message);
            }
        }
        ASSERT_TRUE(tool.Save());
    }
    int status = -1;
    const std::string check =
        GpetCheckItemRecordsShell("qpdf --check '" + mFolder.Native("all.vpp") + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::string first = Records("all.vpp");
    GpetCheckItemRecordsShell("cp '" + mFolder.Native("all.vpp") + "' '" +
                              mFolder.Native("first.vpp") + "'");

    // The default-colour-space item holds the engine's default profiles, stored as the files.
    for (int32_t kind : {2, 3, 4}) {
        SCOPED_TRACE(kind);
        const std::string file = GString::ToStdString(
            GCColorManipulation::GetDefaultProfilePath(kind).GetString(), GUtf8EncodingGet());
        const std::string sum = GpetCheckItemRecordsShell("md5sum '" + file + "'").substr(0, 32);
        EXPECT_NE(first.find("[\"stream\", \"" + sum + "\"]"), std::string::npos) << first;
    }
    // The restriction, the binding and the customised message are stored.
    for (const char* tag : {"\"100010\"", "\"100008\": [\"dict\"", "\"100009\": [\"array\""})
        EXPECT_NE(first.find(tag), std::string::npos) << tag;
    for (const ItemTable& table : Tables())
        EXPECT_NE(first.find("\"100000\": [\"int\", " + std::to_string(table.type) + "]"),
                  std::string::npos)
            << table.name;

    {
        GpetProfileEditorTool& tool = Open("all.vpp");
        EXPECT_EQ(tool.GetSkippedRecordCount(), 0);
        EXPECT_TRUE(IsReadable(*tool.GetProfile(), true, false));
        for (const ItemTable& table : Tables()) {
            SCOPED_TRACE(table.name);
            const GpetItemList* items =
                tool.FindItems(GpetProfileItemManager::GetCategory(table.type));
            ASSERT_NE(items, nullptr);
            const GpetProfileItem* found = nullptr;
            for (const auto& item : *items)
                if (item->GetID() == table.type)
                    found = item.get();
            ASSERT_NE(found, nullptr);
            ExpectValues(*found, table, true);
            // The standards items' fixes come back in their order with their other values.
            const auto made = Make(table.type);
            EXPECT_EQ(FixKinds(*found), FixKinds(*made));
            if (const auto* problem = dynamic_cast<const GpetPDFStandardsProblemItem*>(found)) {
                EXPECT_FALSE(problem->GetFixes().empty());
                for (const auto& fix : problem->GetFixes())
                    ExpectSettingValues(*fix, FixTableOf(fix->GetID()).settings, true);
            }
        }
        tool.NotifyChanged();
        ASSERT_TRUE(tool.Save());
    }
    EXPECT_EQ(Records("all.vpp"), first);

    GpetDBClient client;
    GAutoPtr<GfmAcquiredFile> a;
    GAutoPtr<GfmAcquiredFile> b;
    client.AcquireFile(a, mFolder.PathOf("first.vpp"), FindFileType(kProfileKind));
    client.AcquireFile(b, mFolder.PathOf("all.vpp"), FindFileType(kProfileKind));
    auto* profileA = dynamic_cast<GmAcquiredProfile*>(a.Get());
    auto* profileB = dynamic_cast<GmAcquiredProfile*>(b.Get());
    ASSERT_NE(profileA, nullptr);
    ASSERT_NE(profileB, nullptr);
    GmProfileComparison comparison(*profileA->GetProfile(), *profileB->GetProfile());
    comparison.Compare();
    EXPECT_TRUE(comparison.IsEqual());
}

} // namespace
