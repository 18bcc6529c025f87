/*
 * Follows a record from collecting findings to storing them and reading them back. Findings enter
 * through AddValue or AddValueWithBox and are grouped by key and then by value, while MarkObjectID
 * keeps a separate set of marks. Write compacts the findings and puts them with the marks into a
 * dictionary in mDoc, and the constructor that takes a stored object builds a record from it
 * again. ResolveObjectIDs lets un-logged marks withdraw the findings they match. The records share
 * the fixture's collection, whose owner uses the same pool as the configurations, so a
 * configuration read back is the one that was written.
 */
#include "report/database/GrRecord.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GCustomException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "report/database/GrRecordCollection.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/ConfigurationFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using reportconfig::ConfigurationTest;
using reportconfig::kLimitMessageId;

const GName kGrRecordInstances("Instances");
const GName kSize("Size");

GrObjectIDPtr Id(int32_t number) {
    return GrObjectIDPtr(new GrAnyObjectID(number));
}

// Each call makes a new object, so equal numbers reach a record as different pointers and can
// share an entry only if they are compared by value.
GrValue* Num(double value) {
    return new GrValueNumber(value);
}

// The numbers of the any-object ids listed under one value of a key, in list order.
std::vector<int32_t> IdsOf(GrRecord& record, const GName& key, double value) {
    std::vector<int32_t> numbers;
    // A throwaway value serves as the search key, since Find goes by what a value holds and not by
    // its address.
    const GrValueRef probe(new GrValueNumber(value));
    GrRecord::IDList* const* list = record.GetKeyValues(key).Find(probe);
    if (list) {
        // A value that is not listed skips this loop and gives an empty vector. The cast needs ids
        // of the kind that Id() makes.
        for (int32_t i = 0; i < (*list)->GetCount(); ++i)
            numbers.push_back(static_cast<const GrAnyObjectID*>((*(*list))[i])->GetNumber());
    }
    return numbers;
}

// The numbers of the ids of a stored id array.
std::vector<int32_t> StoredIds(const GAArray& ids) {
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        numbers.push_back(GADict(ids.Get(i)).GetNumber("Index").GetInt());
    return numbers;
}

// Gives the tests a collection on top of the pool and document of the base fixture, and two kinds
// of configuration that differ in how many instance keys an object must have.
class RecordTest : public ConfigurationTest {
protected:
    RecordTest() : mOwner(mPool), mCollection(&mOwner) {}

    // A configuration whose message shows Size and Limit; Limit is a constant, so the instance
    // keys are "Instances" and "Size".
    GrRecordConfiguration* SizeConfiguration() {
        GrRecordConfiguration* configuration = mPool.CreateConfiguration(2, false);
        configuration->GetContext()->SetMessageID(kLimitMessageId);
        GName limit("Limit");
        configuration->GetConstants()->SetValue(limit, Num(12));
        return configuration;
    }
    // No message is set, which leaves "Instances" as the only instance key, so compaction finds no
    // object incomplete.
    GrRecordConfiguration* PlainConfiguration() { return mPool.CreateConfiguration(2, false); }

    // Must stay declared before mCollection: members are built in the order of declaration and the
    // collection is given this owner's address. Destruction runs the other way, so the collection
    // goes first.
    reportconfig::PoolOwner mOwner;
    GrRecordCollection mCollection;
};

TEST_F(RecordTest, EqualValuesShareOneEntry) {
    GrRecord record(PlainConfiguration(), &mCollection);
    record.AddValue(kSize, Num(72), Id(1));
    record.AddValue(kSize, Num(72), Id(2));
    record.AddValue(kSize, Num(10), Id(3));
    // Three reports make two entries: 72 with the ids 1 and 2, and 10 with the id 3.
    EXPECT_EQ(record.GetKeyValues(kSize).Count(), 2);
    EXPECT_EQ(IdsOf(record, kSize, 72), (std::vector<int32_t>{1, 2}));
}

TEST_F(RecordTest, MarksCancelOrStay) {
    const struct {
        const char* what;
        std::vector<bool> marks;
        int32_t markCount;
    } kCases[] = {
        {"un-logged", {false}, 1},
        {"un-logged twice", {false, false}, 1},
        {"un-logged then re-logged", {false, true}, 0},
        {"re-logged, un-logged, re-logged", {true, false, true}, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        GrRecord record(PlainConfiguration(), &mCollection);
        for (const bool relogged : c.marks)
            record.MarkObjectID(Id(5), relogged);
        // Opposite marks for one object cancel, equal ones count once. In the last row the first
        // two marks cancel to 0 and the third leaves 1; in the second row the repeated mark adds
        // nothing.
        EXPECT_EQ(record.GetMarks().Count(), c.markCount);
    }
}

TEST_F(RecordTest, ARecordOfReLoggedMarksOnlyStoresThem) {
    GrRecord record(PlainConfiguration(), &mCollection);
    record.MarkObjectID(Id(4), true);
    record.MarkObjectID(Id(9), true);
    const GADict stored(record.Write(mDoc));
    // The two entries are the configuration and the re-logged ids, so a record without findings
    // writes no "LoggedVariables" at all.
    EXPECT_EQ(stored.GetCount(), 2);
    EXPECT_TRUE(stored.GetDict("Configuration").IsValid());
    EXPECT_EQ(StoredIds(stored.GetArray("ReLoggedIDs")), (std::vector<int32_t>{4, 9}));
}

TEST_F(RecordTest, WithdrawnFindingsLeaveNothingToStore) {
    GrRecord record(PlainConfiguration(), &mCollection);
    record.AddValueWithBox(kSize, Num(72), Id(1), GRectBase<double>(0, 0, 10, 10));
    record.AddValue(kGrRecordInstances, Num(1), Id(1));
    EXPECT_FALSE(record.RemoveObjectID(GrAnyObjectID(2)));
    // Object 1 is listed under Size 72 and under Instances 1, and one call takes it out of both.
    // Lists that run empty take their value and key with them, which is why the count below is 0.
    EXPECT_TRUE(record.RemoveObjectID(GrAnyObjectID(1)));
    EXPECT_EQ(record.GetValues().Count(), 0);
    // With neither findings nor marks the result is a null object, not a dictionary that holds
    // just a configuration. The box given earlier does not keep the record alive either.
    EXPECT_TRUE(record.Write(mDoc).IsNull());
}

TEST_F(RecordTest, CompactionKeepsTheLastReportOfCompleteObjects) {
    const struct {
        const char* what;
        bool sizeKeys;
        std::vector<std::pair<const GName*, int32_t>> reports;
        std::vector<int32_t> instanceIds;
    } kCases[] = {
        {"duplicates keep their later place",
         false,
         {{&kGrRecordInstances, 1}, {&kGrRecordInstances, 2}, {&kGrRecordInstances, 1}},
         {2, 1}},
        {"an object without Size is dropped",
         true,
         {{&kGrRecordInstances, 1}, {&kSize, 1}, {&kGrRecordInstances, 2}},
         {1}},
        {"with one instance key nothing is dropped",
         false,
         {{&kGrRecordInstances, 1}, {&kSize, 1}, {&kGrRecordInstances, 2}},
         {1, 2}},
    };
    // In the first row the ids arrive as 1, 2, 1 and the last report of an object counts, giving
    // 2, 1. In the second, Instances and Size are both required: object 1 has both, object 2 lacks
    // Size and goes. The third has the same reports but requires Instances alone, so object 2
    // stays.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        GrRecord record(c.sizeKeys ? SizeConfiguration() : PlainConfiguration(), &mCollection);
        for (const auto& report : c.reports)
            record.AddValue(*report.first, Num(1), Id(report.second));
        const GADict stored(record.Write(mDoc));
        const GAArray values = stored.GetDict("LoggedVariables").GetArray("Instances");
        // Each report carries the value 1, so a key has a single value entry however many objects
        // were reported.
        ASSERT_EQ(values.GetCount(), 1);
        EXPECT_EQ(StoredIds(GADict(values.Get(0)).GetArray("IDs")), c.instanceIds);
        EXPECT_EQ(GADict(values.Get(0)).GetNumber("Value").GetInt(), 1);
    }
}

TEST_F(RecordTest, TheFirstObjectKeepsItsBoxWhenItsEarlierReportIsADuplicate) {
    const GRectBase<double> firstBox(10, 20, 30, 40);
    GrRecord record(PlainConfiguration(), &mCollection);
    record.AddValueWithBox(kGrRecordInstances, Num(1), Id(1), firstBox);
    record.AddValueWithBox(kGrRecordInstances, Num(1), Id(2), GRectBase<double>(50, 60, 70, 80));
    record.AddValueWithBox(kGrRecordInstances, Num(1), Id(1), GRectBase<double>(1, 1, 2, 2));
    const GADict stored(record.Write(mDoc));
    const GRectBase<double> box = ReadBox(stored.GetArray("FirstObjectBBox"));
    // Compaction drops the earlier report of object 1 and leaves the order 2, 1. The stored box
    // must still be the first one given, neither that of object 2, now in front, nor the later one
    // of object 1.
    EXPECT_TRUE(box.IsNearlyEqual(firstBox));
}

TEST_F(RecordTest, UnLoggedMarksWithdrawFindingsWhenResolved) {
    GrRecord record(PlainConfiguration(), &mCollection);
    record.AddValue(kGrRecordInstances, Num(1), Id(1));
    record.AddValue(kGrRecordInstances, Num(1), Id(2));
    record.MarkObjectID(Id(1), false);
    record.MarkObjectID(Id(3), false);
    // Object 1 has a finding, so its mark withdraws that finding and is used up. Object 3 has
    // none, so its mark stays and is stored as an un-logged id below.
    record.ResolveObjectIDs();
    EXPECT_EQ(IdsOf(record, kGrRecordInstances, 1), (std::vector<int32_t>{2}));
    const GADict stored(record.Write(mDoc));
    EXPECT_EQ(StoredIds(stored.GetArray("UnLoggedIDs")), (std::vector<int32_t>{3}));
    // An empty kind of mark is left out instead of being stored as an empty array.
    EXPECT_FALSE(stored.HasKey("ReLoggedIDs"));
    // No box was given: none is stored.
    EXPECT_FALSE(stored.HasKey("FirstObjectBBox"));
}

TEST_F(RecordTest, AStoredRecordReadsBack) {
    GrRecordConfiguration* configuration = PlainConfiguration();
    GrRecord record(configuration, &mCollection);
    const GRectBase<double> box(10, 20, 30, 40);
    record.AddValueWithBox(kSize, Num(72), Id(1), box);
    record.AddValue(kSize, Num(72), Id(2));
    record.AddValue(kGrRecordInstances, Num(1), Id(1));
    record.MarkObjectID(Id(7), true);
    const GAObject stored = record.Write(mDoc);

    GrRecord read(stored, &mCollection);
    // Compared by pointer: the configuration was written from the pool that the collection's owner
    // uses, so reading finds it there.
    EXPECT_EQ(read.GetConfiguration(), configuration);
    EXPECT_EQ(IdsOf(read, kSize, 72), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(IdsOf(read, kGrRecordInstances, 1), (std::vector<int32_t>{1}));
    // The stored re-logged id comes back as a mark and not as a finding.
    EXPECT_EQ(read.GetMarks().Count(), 1);
    EXPECT_TRUE(read.GetFirstObjectBox().IsNearlyEqual(box));
}

TEST_F(RecordTest, DamagedStoredRecords) {
    GrRecord record(PlainConfiguration(), &mCollection);
    record.AddValue(kGrRecordInstances, Num(1), Id(1));
    const GADict stored(record.Write(mDoc));
    // Entries of other kinds are skipped.
    const GADict logged = stored.GetDict("LoggedVariables");
    // These edits reach the stored record itself, because the handles refer to its objects. They
    // put a number where a key's array belongs, a number among the value dictionaries, and a name
    // in place of an id array.
    logged.Put("Odd", Number(3));
    GAArray(logged.Get("Instances")).Append(Number(4));
    stored.Put("UnLoggedIDs", Name("None"));
    {
        GrRecord read(stored, &mCollection);
        // Only "Instances" is left: the key "Odd" leaves no empty entry behind, and the stray
        // number does not spoil the good value beside it.
        EXPECT_EQ(read.GetValues().Count(), 1);
        EXPECT_EQ(read.GetMarks().Count(), 0);
    }
    // A value without "IDs" and a missing configuration raise the wrong-type error.
    GADict(GAArray(logged.Get("Instances")).Get(0)).Remove("IDs");
    EXPECT_THROW(GrRecord(stored, &mCollection), GAExWrongObjectType);
    stored.Remove("Configuration");
    EXPECT_THROW(GrRecord(stored, &mCollection), GAExWrongObjectType);
}

TEST_F(RecordTest, SharedIdArraysCannotMultiplyARead) {
    GrRecord record(PlainConfiguration(), &mCollection);
    record.AddValue(kGrRecordInstances, Num(1), Id(1));
    const GADict stored(record.Write(mDoc));
    // One indirect array of 2049 ids, listed by 2048 values: more ids than a record may hold.
    const GAArray ids(mDoc, GAObjectImp::kCreateIndirect);
    for (int32_t i = 0; i < 2049; ++i)
        ids.Append(Number(i));
    const GADict value = IndirectDict();
    value.Put("Value", Number(1));
    value.Put("IDs", ids);
    const GAArray values(mDoc, GAObjectImp::kCreateIndirect);
    // The same dictionary is appended each time, so the document holds a single array of 2049
    // entries, while a reader that follows the values meets 2048 times 2049, or 4,196,352. The
    // bound therefore has to count what is met, not what is stored.
    for (int32_t i = 0; i < 2048; ++i)
        values.Append(value);
    stored.GetDict("LoggedVariables").Put("Instances", values);
    EXPECT_THROW(GrRecord(stored, &mCollection), GCustomException);
    // Within the bound the same sharing reads.
    for (int32_t i = 0; i < 2040; ++i)
        values.RemoveAt(values.GetCount() - 1);
    // Taking 2040 of the 2048 values away leaves 8, or 16,392 entries to meet.
    GrRecord read(stored, &mCollection);
    // The eight values left all hold the number 1, so they fall into one entry.
    EXPECT_EQ(read.GetKeyValues(kGrRecordInstances).Count(), 1);
}

TEST_F(RecordTest, StoredRecordsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    GrRecordConfiguration* configuration = PlainConfiguration();
    GrRecord findings(configuration, &mCollection);
    findings.AddValueWithBox(kSize, Num(72), Id(1), GRectBase<double>(10, 20, 30, 40));
    findings.AddValue(kSize, Num(72), Id(2));
    findings.MarkObjectID(Id(3), false);
    // Given the same configuration as the findings, so that the second Write has to refer to the
    // dictionary the first one stored.
    GrRecord marks(configuration, &mCollection);
    marks.MarkObjectID(Id(4), true);

    const GAArray stored(mDoc, GAObjectImp::kCreateDirect);
    stored.Append(findings.Write(mDoc));
    stored.Append(marks.Write(mDoc));
    mDoc.GetRoot().Put("ReportRecords", stored);
    // A PDF catalog needs a page tree, so an empty one with a count of 0 is added before the file
    // is saved for qpdf.
    const GADict pages = IndirectDict();
    pages.Put("Type", Name("Pages"));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", Number(0));
    mDoc.GetRoot().Put("Pages", pages);

    scratch::ScratchFolder folder;
    const std::string file = folder.Path("records.pdf");
    GPathName path;
    path.SetNativePath(GString::FromStdString(file, GUtf8EncodingGet()));
    mDoc.Save(GADocSaveParams(path, 0, 0, 0));
    std::string output;
    // Error output is joined to the normal output so that a failure shows qpdf's own words. qpdf
    // also ends with a nonzero code for mere warnings, so those fail the test too.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand("/usr/bin/python3 " QZV_SOURCE_DIR
                                       "/tests/report/database/describe_report_objects.py '" +
                                           file + "' ReportRecords",
                                       &output),
              0)
        << output;
    std::istringstream lines(output);
    std::vector<std::string> described;
    for (std::string line; std::getline(lines, line);)
        described.push_back(line);
    // Stops the test here if there is not one line for each record, since the checks below index
    // both.
    ASSERT_EQ(described.size(), 2u) << output;

    // Both records share one stored configuration.
    const std::string config = "/Configuration ref <</AllowSignOff bool false /ConfigID number " +
                               std::to_string(configuration->GetConfigurationID()) +
                               " /Constants <<>> /Context <</StringID number -1 /Type name "
                               "/Context>> /Type name /Configuration /WarningLevel name /Caution>>";
    // The whole line is compared, so an extra entry fails as surely as a missing one. The box is
    // that of object 1, the only one reported with a box, and the configuration shows a StringID
    // of -1 because no message was set.
    EXPECT_EQ(
        described[0],
        "ref <<" + config +
            " /FirstObjectBBox [number 10, number 20, number 30, number 40]"
            " /LoggedVariables ref <</Size ref [<</IDs [<</Index number 1 /Type name "
            "/AnyObjectID>>, <</Index number 2 /Type name /AnyObjectID>>] /Value number 72>>]>>"
            " /UnLoggedIDs [<</Index number 3 /Type name /AnyObjectID>>]>>");
    // The record of marks has neither a box nor logged variables, only the shared configuration
    // and its one id.
    EXPECT_EQ(described[1],
              "ref <<" + config + " /ReLoggedIDs [<</Index number 4 /Type name /AnyObjectID>>]>>");
}

} // namespace
