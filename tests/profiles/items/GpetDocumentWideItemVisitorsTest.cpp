// The visitors the document-wide items build: the document information items, the compression,
// security and damage items. Per family one table of settings and profile contents against the
// visitors each slot appends, in order: class and id, published settings (constructor switches
// where a visitor publishes none), level and sign-off.

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVCheckModernCompression.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 't' text.
struct DocumentWideSet {
    int32_t key;
    char kind;
    int32_t number;
    const char* text;
};

// An item stored in the profile the slots are asked with.
struct DocumentWideStored {
    int32_t category;
    int32_t type;
    std::vector<DocumentWideSet> sets;
};

// A published setting a visitor must hold: kind 'b' bool, 'l' long, 't' text.
struct DocumentWidePublished {
    const char* key;
    char kind;
    int32_t number;
    const char* text;
};

// The role decides level and sign-off: a check takes the row's, a select keeps what it was made
// with (no logging), a change or remove follows the fix logging switch.
enum class DocumentWideRole { kCheck, kSelect, kFix };

struct DocumentWideVisitor {
    const char* className;
    int32_t id;
    DocumentWideRole role;
    std::vector<DocumentWidePublished> published;
    // Constructor switches of the visitors that publish none, in constructor order.
    std::vector<bool> switches;
};

struct DocumentWideRow {
    const char* name;
    int32_t type;
    std::vector<DocumentWideSet> sets;
    std::vector<DocumentWideStored> profile;
    // The check visitors' level and sign-off.
    int32_t level;
    bool signOff;
    std::vector<DocumentWideVisitor> check;
    std::vector<DocumentWideVisitor> fix;
};

void DocumentWideApply(GpetProfileItem& item, const std::vector<DocumentWideSet>& sets) {
    for (const DocumentWideSet& s : sets) {
        if (s.kind == 'b')
            item.SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item.SetSetting(s.key, MakeSettingValue<int32_t>(s.number));
        else
            item.SetSetting(s.key, MakeSettingValue<GString>(GString(s.text)));
    }
}

std::unique_ptr<GpetProfileItem> DocumentWideMake(int32_t type,
                                                  const std::vector<DocumentWideSet>& sets) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    if (item)
        DocumentWideApply(*item, sets);
    return item;
}

std::string DocumentWideUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The class of a visitor among those these items build.
std::string DocumentWideClassOf(const GOVisitorBase* visitor) {
    if (dynamic_cast<const GOVCheckInfoString*>(visitor))
        return "GOVCheckInfoString";
    if (dynamic_cast<const GOVSelectByDocInfo*>(visitor))
        return "GOVSelectByDocInfo";
    if (dynamic_cast<const GOVChangeDocumentInfo*>(visitor))
        return "GOVChangeDocumentInfo";
    if (dynamic_cast<const GOVCheckDocumentDates*>(visitor))
        return "GOVCheckDocumentDates";
    if (dynamic_cast<const GOVChangeDocumentDates*>(visitor))
        return "GOVChangeDocumentDates";
    if (dynamic_cast<const GOVCheckComprObjStreams*>(visitor))
        return "GOVCheckComprObjStreams";
    if (dynamic_cast<const GOVRemoveComprObjStreams*>(visitor))
        return "GOVRemoveComprObjStreams";
    if (dynamic_cast<const GOVCheckModernCompression*>(visitor))
        return "GOVCheckModernCompression";
    if (dynamic_cast<const GOVCompressStreams*>(visitor))
        return "GOVCompressStreams";
    if (dynamic_cast<const GOVCheckDocumentFlags*>(visitor))
        return "GOVCheckDocumentFlags";
    if (dynamic_cast<const GOVCheckDocPermissions*>(visitor))
        return "GOVCheckDocPermissions";
    return "another class";
}

std::vector<bool> DocumentWideSwitchesOf(const GOVisitorBase* visitor) {
    if (const auto* modern = dynamic_cast<const GOVCheckModernCompression*>(visitor))
        return {modern->GetIgnoreUncompressed()};
    if (const auto* compress = dynamic_cast<const GOVCompressStreams*>(visitor))
        return {compress->GetKeepASCII(), compress->GetAddASCII85(), compress->GetConvertASCIIHex(),
                compress->GetSkipUnfiltered()};
    return {};
}

void DocumentWideExpectPublished(const GOVisitorBase& visitor, const DocumentWidePublished& p) {
    SCOPED_TRACE(p.key);
    const GSharedObject<GValueImp> value = visitor.GetSetting(GBuffer(p.key));
    ASSERT_NE(value.Get(), nullptr);
    if (p.kind == 'b') {
        const bool* stored = GetValueAs<bool>(value.Get());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, p.number != 0);
    } else if (p.kind == 'l') {
        const int32_t* stored = GetValueAs<int32_t>(value.Get());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, p.number);
    } else {
        const GString* stored = GetValueAs<GString>(value.Get());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(DocumentWideUtf8(*stored), p.text);
    }
}

// The settings every information check and select is made with besides its own three.
std::vector<DocumentWidePublished> DocumentWideInfoKeys(int32_t infoType, int32_t operation,
                                                        const char* words) {
    return {{"InfoType", 'l', infoType, nullptr}, {"Operation", 'l', operation, nullptr},
            {"CompareString", 't', 0, words},     {"ExactMatch", 'b', 0, nullptr},
            {"ReadFrom", 'l', 0, nullptr},        {"RegularExpression", 'b', 0, nullptr}};
}

DocumentWideVisitor InfoCheck(int32_t infoType, int32_t operation, const char* words) {
    return {"GOVCheckInfoString",
            1159,
            DocumentWideRole::kCheck,
            DocumentWideInfoKeys(infoType, operation, words),
            {}};
}

DocumentWideVisitor InfoSelect(int32_t infoType, int32_t operation, const char* words) {
    return {"GOVSelectByDocInfo",
            3100,
            DocumentWideRole::kSelect,
            DocumentWideInfoKeys(infoType, operation, words),
            {}};
}

DocumentWideVisitor InfoChange(int32_t change, const char* value) {
    return {"GOVChangeDocumentInfo",
            2048,
            DocumentWideRole::kFix,
            {{"Change", 'l', change, nullptr},
             {"Remove", 'b', 0, nullptr},
             {"NewValue", 't', 0, value}},
            {}};
}

DocumentWideVisitor DatesCheck() {
    return {"GOVCheckDocumentDates",
            3110,
            DocumentWideRole::kCheck,
            {{"ReadFrom", 'l', 0, nullptr}},
            {}};
}

DocumentWideVisitor DatesChange() {
    return {"GOVChangeDocumentDates",
            3111,
            DocumentWideRole::kFix,
            {{"ReadFrom", 'l', 4, nullptr}},
            {}};
}

DocumentWideVisitor ModernCheck(bool ignoreUncompressed) {
    return {"GOVCheckModernCompression", 1166, DocumentWideRole::kCheck, {}, {ignoreUncompressed}};
}

DocumentWideVisitor Compress(bool first, bool second, bool third, bool fourth) {
    return {"GOVCompressStreams", 2100, DocumentWideRole::kFix, {}, {first, second, third, fourth}};
}

DocumentWideVisitor Permission(int32_t id, int32_t kind, bool state) {
    return {"GOVCheckDocPermissions",
            id,
            DocumentWideRole::kCheck,
            {{"PermissionFlag", 'l', kind, nullptr}, {"State", 'b', state ? 1 : 0, nullptr}},
            {}};
}

const DocumentWideStored kGeneralAllowing = {115, 141, {{2000, 'b', 1, nullptr}}};
const DocumentWideStored kGeneralRefusing = {115, 141, {{2000, 'b', 0, nullptr}}};

DocumentWideStored Encoding(int32_t category, bool fix, int32_t reported) {
    return {category, 12, {{3014, 'b', fix ? 1 : 0, nullptr}, {3006, 'l', reported, nullptr}}};
}

class GpetDocumentWideItemVisitorsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProfileItemClasses(); }

    void ExpectList(const GOVisitorList& list, const std::vector<DocumentWideVisitor>& want,
                    const DocumentWideRow& row, bool report) {
        ASSERT_EQ(list.GetCount(), int32_t(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const GOVisitorBase* visitor = list.At(int32_t(i));
            ASSERT_NE(visitor, nullptr);
            const DocumentWideVisitor& w = want[i];
            EXPECT_EQ(DocumentWideClassOf(visitor), w.className);
            EXPECT_EQ(visitor->GetID(), w.id);
            for (const DocumentWidePublished& p : w.published)
                DocumentWideExpectPublished(*visitor, p);
            EXPECT_EQ(DocumentWideSwitchesOf(visitor), w.switches);
            switch (w.role) {
            case DocumentWideRole::kCheck:
                EXPECT_EQ(visitor->GetSeverity(), row.level);
                EXPECT_EQ(visitor->IsSignOffAllowed(), row.signOff);
                break;
            case DocumentWideRole::kSelect:
                EXPECT_EQ(visitor->GetSeverity(), 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            case DocumentWideRole::kFix:
                EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            }
        }
    }

    void Run(const std::vector<DocumentWideRow>& rows) {
        for (const DocumentWideRow& row : rows) {
            SCOPED_TRACE(row.name);
            recordfile::RecordDocument doc;
            GmProfile profile(doc.Record().GetDoc());
            for (const DocumentWideStored& s : row.profile) {
                const GADict dict(doc.Record().GetDoc(), GAObjectImp::kCreateDirect);
                DocumentWideMake(s.type, s.sets)->Write(GOTaggedRecord(dict, false, false));
                GAArray(profile.GetCategoryItems(s.category, true)).Append(dict);
                profile.SetCategoryOn(s.category, true);
            }
            const auto item = DocumentWideMake(row.type, row.sets);
            ASSERT_NE(item, nullptr);
            GOVisitorList check(true);
            item->CreateCheckVisitors(profile, check);
            ExpectList(check, row.check, row, true);
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                GOVisitorList fix(true);
                item->CreateFixVisitors(profile, report, fix);
                ExpectList(fix, row.fix, row, report);
                GOVisitorList secondary(true);
                item->CreateSecondaryCheckVisitors(profile, secondary);
                item->CreateSecondaryFixVisitors(profile, report, secondary);
                EXPECT_EQ(secondary.GetCount(), 0);
            }
        }
    }
};

TEST_F(GpetDocumentWideItemVisitorsTest, DocumentInformationItems) {
    const DocumentWideSet signOff = {100004, 'l', 2, nullptr};
    const DocumentWideSet error = {100004, 'l', 1, nullptr};
    const std::vector<DocumentWideRow> rows = {
        {"title, new", 27, {}, {}, 2, false, {InfoCheck(1, 3, "")}, {}},
        {"title, fix on, no general item",
         27,
         {signOff, {3032, 'b', 1, nullptr}, {3021, 't', 0, "Untitled,Draft"}},
         {},
         3,
         true,
         {InfoCheck(1, 3, "Untitled,Draft")},
         {InfoSelect(1, 4, "Untitled,Draft"), InfoChange(1, "unknown")}},
        {"author, fix on, one general item allowing fixes",
         29,
         {signOff, {3036, 'b', 1, nullptr}, {3025, 't', 0, "Admin"}, {3037, 't', 0, "Studio"}},
         {kGeneralAllowing},
         3,
         true,
         {},
         {InfoSelect(3, 4, "Admin"), InfoChange(3, "Studio")}},
        {"author, fix on, two general items",
         29,
         {signOff, {3036, 'b', 1, nullptr}, {3025, 't', 0, "Admin"}, {3037, 't', 0, "Studio"}},
         {kGeneralAllowing, kGeneralAllowing},
         3,
         true,
         {InfoCheck(3, 3, "Admin")},
         {InfoSelect(3, 4, "Admin"), InfoChange(3, "Studio")}},
        {"author, fix on, fixes not allowed",
         29,
         {error, {3036, 'b', 1, nullptr}, {3025, 't', 0, "Admin"}, {3037, 't', 0, "Studio"}},
         {kGeneralRefusing},
         3,
         false,
         {InfoCheck(3, 3, "Admin")},
         {InfoSelect(3, 4, "Admin"), InfoChange(3, "Studio")}},
        {"author, none of the words",
         29,
         {{3024, 'l', 1, nullptr}, {3025, 't', 0, "Ann, Bob"}, {3036, 'b', 1, nullptr}},
         {},
         2,
         false,
         {InfoCheck(3, 4, "Ann, Bob")},
         {InfoSelect(3, 5, "Ann, Bob"), InfoChange(3, "")}},
        {"author, operation 7",
         29,
         {{3024, 'l', 7, nullptr}, {3025, 't', 0, "Ann"}, {3036, 'b', 1, nullptr}},
         {},
         2,
         false,
         {InfoCheck(3, 3, "Ann")},
         {InfoSelect(3, 4, "Ann"), InfoChange(3, "")}},
        {"subject",
         28,
         {{3022, 'l', 1, nullptr},
          {3023, 't', 0, "x"},
          {3034, 'b', 1, nullptr},
          {3035, 't', 0, "S"}},
         {},
         2,
         false,
         {InfoCheck(2, 4, "x")},
         {InfoSelect(2, 5, "x"), InfoChange(2, "S")}},
        {"keyword",
         30,
         {{3027, 't', 0, "k"}, {3038, 'b', 1, nullptr}, {3039, 't', 0, "K"}},
         {},
         2,
         false,
         {InfoCheck(4, 3, "k")},
         {InfoSelect(4, 4, "k"), InfoChange(5, "K")}},
        {"creator",
         32,
         {error, {3031, 't', 0, "c"}, {3041, 'b', 1, nullptr}, {3042, 't', 0, "C"}},
         {},
         3,
         false,
         {InfoCheck(6, 3, "c")},
         {InfoSelect(6, 4, "c"), InfoChange(4, "C")}},
        {"creator, fix off, profile allowing fixes",
         32,
         {{3031, 't', 0, "c"}},
         {kGeneralAllowing},
         2,
         false,
         {InfoCheck(6, 3, "c")},
         {}},
        {"producer contains",
         31,
         {{3029, 't', 0, "Distiller"}},
         {},
         2,
         false,
         {InfoCheck(5, 3, "Distiller")},
         {}},
        {"producer contains none",
         31,
         {{3028, 'l', 1, nullptr}, {3029, 't', 0, "Distiller"}},
         {},
         2,
         false,
         {InfoCheck(5, 4, "Distiller")},
         {}},
        {"producer not set, with a stored text",
         31,
         {signOff, {3028, 'l', 2, nullptr}, {3029, 't', 0, "Distiller"}},
         {},
         3,
         true,
         {InfoCheck(5, 3, "")},
         {}},
        {"producer, operation 9",
         31,
         {{3028, 'l', 9, nullptr}, {3029, 't', 0, "Distiller"}},
         {},
         2,
         false,
         {InfoCheck(5, 3, "")},
         {}},
        {"producer, fix on, profile allowing fixes",
         31,
         {signOff, {3029, 't', 0, "Distiller"}, {3040, 'b', 1, nullptr}},
         {kGeneralAllowing},
         3,
         true,
         {InfoCheck(5, 3, "Distiller")},
         {InfoSelect(5, 3, ""), InfoChange(0, "Unknown")}},
        {"date, new", 33, {}, {}, 2, false, {DatesCheck()}, {}},
        {"date, fix on, profile allowing fixes",
         33,
         {signOff, {3043, 'b', 1, nullptr}},
         {kGeneralAllowing},
         3,
         true,
         {},
         {DatesChange()}},
        {"date, fix on, no general item",
         33,
         {signOff, {3043, 'b', 1, nullptr}},
         {},
         3,
         true,
         {DatesCheck()},
         {DatesChange()}},
    };
    Run(rows);
}

TEST_F(GpetDocumentWideItemVisitorsTest, CompressionSecurityAndDamageItems) {
    const DocumentWideSet signOff = {100004, 'l', 2, nullptr};
    const DocumentWideSet optimalFix = {3011, 'b', 1, nullptr};
    const DocumentWideSet ignoreUncompressed = {3018, 'b', 1, nullptr};
    const DocumentWideVisitor objectStreams = {"GOVCheckComprObjStreams",
                                               3242,
                                               DocumentWideRole::kCheck,
                                               {{"CheckAccordingPDFX", 'b', 0, nullptr}},
                                               {}};
    const DocumentWideVisitor removeObjectStreams = {
        "GOVRemoveComprObjStreams", 3243, DocumentWideRole::kFix, {}, {}};
    const DocumentWideVisitor damaged = {
        "GOVCheckDocumentFlags", 1161, DocumentWideRole::kCheck, {{"State", 'b', 1, nullptr}}, {}};
    const std::vector<DocumentWideRow> rows = {
        {"compressed objects", 11, {}, {}, 2, false, {objectStreams}, {}},
        {"compressed objects, fix on",
         11,
         {signOff, {3019, 'b', 1, nullptr}},
         {},
         3,
         true,
         {objectStreams},
         {removeObjectStreams}},
        {"optimal compression", 10, {}, {}, 2, false, {ModernCheck(false)}, {}},
        {"optimal compression, ignoring uncompressed, no encoding item",
         10,
         {signOff, ignoreUncompressed, optimalFix},
         {},
         3,
         true,
         {ModernCheck(true)},
         {Compress(true, false, true, true)}},
        {"encoding fix removing ASCII",
         10,
         {optimalFix},
         {Encoding(101, true, 0)},
         2,
         false,
         {ModernCheck(false)},
         {Compress(false, false, false, false)}},
        {"encoding fix applying ASCII",
         10,
         {optimalFix, ignoreUncompressed},
         {Encoding(101, true, 1)},
         2,
         false,
         {ModernCheck(true)},
         {Compress(true, true, true, true)}},
        {"encoding fix of an unknown encoding",
         10,
         {optimalFix},
         {Encoding(101, true, 5)},
         2,
         false,
         {ModernCheck(false)},
         {Compress(true, false, true, false)}},
        {"encoding fix off",
         10,
         {optimalFix},
         {Encoding(101, false, 1)},
         2,
         false,
         {ModernCheck(false)},
         {Compress(true, false, true, false)}},
        {"encoding item in another category",
         10,
         {optimalFix},
         {Encoding(100, true, 1)},
         2,
         false,
         {ModernCheck(false)},
         {Compress(true, false, true, false)}},
        {"two encoding items, the first removing ASCII",
         10,
         {optimalFix},
         {Encoding(101, true, 0), Encoding(101, true, 1)},
         2,
         false,
         {ModernCheck(false)},
         {Compress(false, false, false, false)}},
        {"two encoding items, the first without its fix",
         10,
         {optimalFix},
         {Encoding(101, false, 1), Encoding(101, true, 0)},
         2,
         false,
         {ModernCheck(false)},
         {Compress(true, false, true, false)}},
        {"damaged", 13, {signOff}, {}, 3, true, {damaged}, {}},
        {"accessibility allowed", 22, {}, {}, 2, false, {Permission(3102, 8, false)}, {}},
        {"accessibility not allowed",
         22,
         {signOff, {3051, 'l', 1, nullptr}},
         {},
         3,
         true,
         {Permission(3102, 8, true)},
         {}},
        {"accessibility, value 2",
         22,
         {{3051, 'l', 2, nullptr}},
         {},
         2,
         false,
         {Permission(3102, 8, false)},
         {}},
        {"copying allowed", 21, {}, {}, 2, false, {Permission(1157, 5, false)}, {}},
        {"copying not allowed",
         21,
         {signOff, {3050, 'l', 1, nullptr}},
         {},
         3,
         true,
         {Permission(1157, 5, true)},
         {}},
        {"copying, value 2", 21, {{3050, 'l', 2, nullptr}}, {}, 2, false, {}, {}},
    };
    Run(rows);
}

} // namespace
