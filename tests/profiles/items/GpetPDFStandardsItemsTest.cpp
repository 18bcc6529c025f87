// The PDF-standards problem items and their fixes: the candidates of each standard version,
// adding and removing fixes with their notifications, the "Fixes" list in the stored record
// (read back by qpdf), records that cannot be read, and the order of imported legacy fixes.

#include "core/containers/GObserverT.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/profiles/items/RegisteredCreator.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The kinds whose legacy settings the current test lets import.
std::set<int32_t> gImportingKinds;

// Stands in for every fix class: the name of its kind, stored version 1.
class TestFix : public GpetPDFStandardsFixesItem {
public:
    // The name ID comes from the manager's own table for the same kind. That lets
    // CandidatesOfEachStandardVersion compare GetNameID() of a created fix with GetFixNameID() of
    // its kind and so notice a fix made by the creator of another kind.
    TestFix(int32_t kind, int32_t versionCode, bool pdfx)
        : GpetPDFStandardsFixesItem(kind, GpetProfileItemManager::GetFixNameID(kind), 0, true,
                                    versionCode, pdfx) {}
    void AppendSummary(GpetItemSummary&) const override {}
    // A plain copy is enough, because the kind, version code and PDF/X flag live in the base part.
    // ClonedFixesKeepVersionAndFlag relies on the copy carrying these over.
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override {
        return std::make_unique<TestFix>(*this);
    }
    // The answer is looked up at the moment of the call, so gImportingKinds has to be filled
    // before an item imports. A kind outside the set answers 0 and the import test expects it to
    // stay out of the item's list.
    int32_t ImportLegacy(GmProfile&) override { return gImportingKinds.count(GetID()) ? 1 : 0; }
};

// Every fix made here would report kind 0, so it serves as the placeholder handed to mReset and is
// replaced kind by kind before a test asks for a fix.
std::unique_ptr<GpetPDFStandardsFixesItem> MakeFix(int32_t versionCode, bool pdfx) {
    // The kind is set by the registration below, one creator per kind.
    return std::make_unique<TestFix>(0, versionCode, pdfx);
}

// A creator receives the version code and the PDF/X flag but no kind, so the kind is fixed as a
// template argument. MakeFixOf<13>(4, true), for example, yields TestFix(13, 4, true).
template <int32_t Kind>
std::unique_ptr<GpetPDFStandardsFixesItem> MakeFixOf(int32_t versionCode, bool pdfx) {
    return std::make_unique<TestFix>(Kind, versionCode, pdfx);
}

// The comma fold expands to one registration per kind, run from left to right. With the sequence 0
// to 16 that makes 17 calls, each with its own instance of MakeFixOf.
template <int32_t... Kinds>
void RegisterKinds(std::integer_sequence<int32_t, Kinds...>) {
    (GpetProfileItemManager::RegisterFixCreator(Kinds, &MakeFixOf<Kinds>), ...);
}

// Registers a test fix class for every kind while a test runs.
class FixClasses {
public:
    // The member is built before the body runs, so the per-kind creators are registered after
    // mReset has taken MakeFix; the other order would not fit the member initialiser. The sequence
    // ends at 16, which is why the candidate test expects null for 17.
    FixClasses() : mReset(&MakeFix) { RegisterKinds(std::make_integer_sequence<int32_t, 17>()); }

private:
    // Its lifetime is that of the enclosing FixClasses. The tests declare that object ahead of
    // their items and fix lists, so it is destroyed after them.
    RegisteredFixCreators mReset;
};

// Stands in for the problem classes: the standard version is a setting of its own.
class TestProblem : public GpetPDFStandardsProblemItem {
public:
    // The same number is the key of the setting and of the record entry, so a test can write a
    // version straight into a record and have ReadSettings() pick it up.
    enum : int32_t { kVersionKey = 30053 };
    // The version is merely remembered here. It becomes a setting in SetDefaults(), which
    // therefore has to run before GetStandardVersion() is asked. The first base argument follows
    // the standard: 47 for standard 0, 49 for standard 2.
    TestProblem(int32_t standard, int32_t version)
        : GpetPDFStandardsProblemItem(47 + standard, 204611, 203975, standard, true, true),
          mDefaultVersion(version) {}
    int32_t GetClassCode() const override { return -1; }
    void CreateCheckVisitors(const GmProfile&, GOVisitorList&) const override {}
    void SetDefaults() override {
        // The version goes in before the base defaults run, because these lead to
        // AddDefaultFixes(), and whether a fix is accepted depends on GetStandardVersion(), which
        // needs the setting to exist.
        SetSetting(kVersionKey, MakeSettingValue<int32_t>(mDefaultVersion));
        GpetPDFStandardsProblemItem::SetDefaults();
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteLong(kVersionKey, GetStandardVersion());
    }
    void ReadSettings(const GOTaggedRecord& record) override {
        int32_t version = 0;
        // A record without the key leaves the current version untouched. With the key, the stored
        // value replaces the default: an item built for version 1 that reads a stored 3 reports 3
        // afterwards.
        if (record.ReadLong(kVersionKey, version))
            SetSetting(kVersionKey, MakeSettingValue<int32_t>(version));
    }
    void AppendSummary(GpetItemSummary&) const override {}
    int32_t GetStandardVersion() const override {
        return *GetValueAs<int32_t>(GetSetting(kVersionKey)->Get());
    }
    // New items start with the first candidate only.
    void AddDefaultFixes() override { AddFix(0); }
    // Reports success without touching a setting, so that the import test sees the handling of the
    // fixes alone.
    int32_t ImportLegacySettings(GmProfile&) override { return 1; }

private:
    int32_t mDefaultVersion;
};

class StandardsHintRecorder : public GObserverT<> {
public:
    // Hints are kept in order of arrival, so a test can tell a missing notification from a doubled
    // one. The tests expect 0 for an added fix and 1 for a removed one.
    void Update(GSubjectT<>*, int32_t hint) override { mHints.push_back(hint); }
    std::vector<int32_t> mHints;
};

// The order of the list is preserved, so comparing the result with an expected vector checks the
// sequence of the fixes as well as their presence.
std::vector<int32_t> Kinds(const GpetFixList& fixes) {
    std::vector<int32_t> out;
    for (const auto& fix : fixes)
        out.push_back(fix->GetID());
    return out;
}

TEST(GpetPDFStandardsItemsTest, CandidatesOfEachStandardVersion) {
    FixClasses classes;
    struct Case {
        int32_t standard;
        int32_t version;
        std::vector<int32_t> kinds;
    };
    // Kinds stand in candidate order, and an empty list marks a pair without candidates. Small
    // differences matter: 0/1 has kind 2 where 0/0 has kind 4, and it lacks kind 8. The refused
    // addition in the next test rests on kind 4 missing from 0/1.
    const Case cases[] = {
        {0, 0, {0, 1, 6, 5, 3, 4, 7, 9, 8, 10, 11}},
        {0, 1, {0, 1, 6, 5, 3, 2, 7, 9, 10, 11}},
        {0, 2, {0, 1, 6, 3, 5, 7, 9, 8, 10, 11, 12}},
        {0, 3, {0, 1, 6, 5, 3, 2, 7, 9, 10, 11, 12}},
        {0, 4, {0, 1, 6, 3, 2, 7, 10, 11, 12, 13, 15}},
        {0, 5, {0, 1, 6, 2, 7, 10, 11, 12, 13, 15}},
        {0, 6, {}},
        {0, 8, {0, 1, 6, 2, 10, 11, 15}},
        {0, 9, {0, 1, 6, 2, 10, 11, 15}},
        {1, 0, {}},
        {1, 1, {0, 1, 6, 5, 14, 2, 9, 15}},
        {1, 2, {}},
        {1, 3, {0, 1, 6, 5, 14, 2, 15}},
        {1, 4, {0, 1, 6, 5, 14, 2, 15}},
        {2, 1, {16}},
        {2, 0, {}},
        {3, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.standard) + "/" + std::to_string(c.version));
        GpetFixList fixes;
        GpetProfileItemManager::Instance().CreateStandardFixes(c.standard, c.version, fixes);
        EXPECT_EQ(Kinds(fixes), c.kinds);
        for (const auto& fix : fixes) {
            EXPECT_EQ(fix->GetVersionCode(), c.version);
            EXPECT_EQ(fix->IsPDFX(), c.standard == 0);
            EXPECT_EQ(fix->GetNameID(), GpetProfileItemManager::GetFixNameID(fix->GetID()));
        }
    }
    EXPECT_EQ(GpetProfileItemManager::GetFixNameID(16), 204696);
    EXPECT_EQ(GpetProfileItemManager::GetFixNameID(14), 204695);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    // One value below the range, the first one above it and one far above: creation must answer
    // null instead of a fix.
    for (int32_t kind : {-1, 17, 99})
        EXPECT_EQ(manager.CreateFixItem(kind, 0, true), nullptr) << kind;
}

TEST(GpetPDFStandardsItemsTest, AddingAndRemovingFixesNotifies) {
    FixClasses classes;
    struct Case {
        const char* name;
        int32_t standard;
        int32_t version;
        int32_t kind;
        bool added;
    };
    const Case cases[] = {
        {"PDF version is no fix of PDF/X-3:2002", 0, 1, 4, false},
        {"PDF version of PDF/X-1a:2001", 0, 0, 4, true},
        {"no fixes for PDF/A-1a", 1, 0, 0, false},
        {"PDF 2.0 version fix", 2, 1, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProblem item(c.standard, c.version);
        item.SetDefaults();
        // The defaults may already have added fix 0, as for 0/0, or nothing, as for 1/0 with its
        // empty candidate list. Counting from here keeps the expectation the same for both.
        const size_t before = item.GetFixes().size();
        StandardsHintRecorder observer;
        item.Attach(&observer, 0);
        item.AddFix(c.kind);
        EXPECT_EQ(item.GetFixes().size(), before + (c.added ? 1 : 0));
        EXPECT_EQ(item.HasFix(c.kind), c.added);
        // An accepted addition notifies exactly once with hint 0, and a refused one must stay
        // silent.
        EXPECT_EQ(observer.mHints, c.added ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        if (c.added) {
            EXPECT_EQ(item.FindFix(c.kind)->IsPDFX(), c.standard == 0);
            EXPECT_EQ(item.FindFix(c.kind)->GetVersionCode(), c.version);
        }
        observer.mHints.clear();
        // The two indexes lie just outside the list, one before its start and one past its end.
        // Both removals must be ignored without a notification; the hints were cleared so that the
        // earlier addition does not count.
        item.RemoveFixAt(-1);
        item.RemoveFixAt(static_cast<int32_t>(item.GetFixes().size()));
        EXPECT_TRUE(observer.mHints.empty());
        if (!item.GetFixes().empty()) {
            item.RemoveFixAt(0);
            EXPECT_EQ(observer.mHints, std::vector<int32_t>{1});
        }
    }
}

TEST(GpetPDFStandardsItemsTest, FixesAreStoredInTheRecordAndReadBack) {
    QZV_NEED_TOOLS("qpdf", "python3");
    FixClasses classes;
    scratch::ScratchFolder folder;
    recordfile::RecordDocument doc;
    TestProblem item(1, 3);
    item.SetDefaults();
    // Both kinds are candidates of 1/3 and join the default fix 0, so the stored list is expected
    // as 0, 14, 2: the order of adding, which differs from an order by number.
    item.AddFix(14);
    item.AddFix(2);
    item.Write(GOTaggedRecord(doc.Record(), false, false));
    const std::string path = folder.Path("pdfa.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    const auto entries = recordfile::QpdfRecordEntries(path);
    ASSERT_EQ(entries.count("/Fixes"), 1u);
    EXPECT_EQ(entries.at("/Fixes"), "[{\"/100000\": 0, \"/100004\": 0, \"/100005\": 1}, "
                                    "{\"/100000\": 14, \"/100004\": 0, \"/100005\": 1}, "
                                    "{\"/100000\": 2, \"/100004\": 0, \"/100005\": 1}]");

    // The reading item starts with another version and its own default fix. Reading must replace
    // both, otherwise the version would stay 1 or fix 0 would appear twice.
    TestProblem read(1, 1);
    read.SetDefaults();
    const GOTaggedRecord record(reopened, false, false);
    read.Read(record);
    EXPECT_EQ(read.GetStandardVersion(), 3);
    EXPECT_EQ(Kinds(read.GetFixes()), (std::vector<int32_t>{0, 14, 2}));
    for (const auto& fix : read.GetFixes()) {
        EXPECT_FALSE(fix->IsPDFX());
        EXPECT_EQ(fix->GetVersionCode(), 3);
    }
    EXPECT_TRUE(read.CanReadFixes(record));
}

TEST(GpetPDFStandardsItemsTest, StoredFixesThatCannotBeRead) {
    FixClasses classes;
    struct Case {
        const char* name;
        int32_t form; // 0 none, 1 a number and kind 99, 2 not an array, 3 a newer version,
                      // 4 an empty array
        std::vector<int32_t> kinds;
        bool canRead;
    };
    // Two outcomes are kept apart. The number and kind 99 yield no fix, while the fix of a newer
    // version is still loaded as kind 11; both make CanReadFixes() answer false. A missing or
    // empty list is readable and gives no fixes.
    const Case cases[] = {
        {"no Fixes", 0, {}, true},
        {"a number and an unknown kind", 1, {}, false},
        {"Fixes not an array", 2, {}, false},
        {"a fix of a newer version", 3, {11}, false},
        {"an empty list", 4, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GADoc pdf = doc.Record().GetDoc();
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(TestProblem::kVersionKey, 0);
        const GAArray fixes(pdf, GAObjectImp::kCreateDirect);
        if (c.form == 1) {
            fixes.Append(GANumber(pdf, 5, GAObjectImp::kCreateDirect));
            const GADict unknown(pdf, GAObjectImp::kCreateDirect);
            GOTaggedRecord(unknown, false, false).WriteLong(GOTaggedRecord::kTagID, 99);
            fixes.Append(unknown);
        }
        if (c.form == 3) {
            const GADict newer(pdf, GAObjectImp::kCreateDirect);
            const GOTaggedRecord fixRecord(newer, false, false);
            fixRecord.WriteLong(GOTaggedRecord::kTagID, 11);
            fixRecord.WriteLong(GOTaggedRecord::kTagVersions, 2);
            fixes.Append(newer);
        }
        if (c.form == 2)
            record.WriteLongByName(GName("Fixes"), 3);
        else if (c.form != 0)
            record.SetByName(GName("Fixes"), fixes);
        TestProblem item(0, 0);
        item.SetDefaults();
        // The item must hold a default fix before it reads. Otherwise the rows expecting an empty
        // list, above all the one without Fixes, would not show that reading drops the defaults.
        ASSERT_FALSE(item.GetFixes().empty());
        item.Read(record);
        EXPECT_EQ(Kinds(item.GetFixes()), c.kinds);
        EXPECT_EQ(item.CanReadFixes(record), c.canRead);
    }
}

TEST(GpetPDFStandardsItemsTest, ImportedLegacyFixesComeInReverseCandidateOrder) {
    FixClasses classes;
    GADoc pdf;
    pdf.CreateNew();
    {
        GmProfile legacy(pdf);
        // Kinds 0 and 11 are the first and last candidates of 0/0. The expected result 11, 0 shows
        // the reversal, and a single 0 shows that the default fix does not remain beside the
        // imported one.
        gImportingKinds = {0, 11};
        TestProblem item(0, 0);
        item.SetDefaults();
        EXPECT_EQ(item.ImportLegacy(legacy), 1);
        EXPECT_EQ(Kinds(item.GetFixes()), (std::vector<int32_t>{11, 0}));
        // The set is shared by the whole file, so it is emptied for later tests. The profile and
        // the item go out of scope right after this, before the document is closed.
        gImportingKinds.clear();
    }
    pdf.Close();
}

TEST(GpetPDFStandardsItemsTest, ClonedFixesKeepVersionAndFlag) {
    FixClasses classes;
    const auto fix = GpetProfileItemManager::Instance().CreateFixItem(13, 4, true);
    ASSERT_NE(fix, nullptr);
    const auto clone = fix->Clone();
    EXPECT_EQ(clone->GetID(), 13);
    EXPECT_EQ(clone->GetVersionCode(), 4);
    EXPECT_TRUE(clone->IsPDFX());
    EXPECT_EQ(clone->GetClassCode(), 0);
    EXPECT_TRUE(clone->HasFix());
}

} // namespace
