// The visitor base: fresh values, the settings protocol and what clones share, the identity
// header as written and read (cases as tables, and one visitor round-tripped through a saved and
// reopened PDF judged by qpdf), versions, variable bindings and their errors, custom messages,
// and setting values built from variables.
#include "visitors/framework/GOVisitorBase.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/values/GRDBCustomMessage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/GOTestVisitor.h"
#include "tests/visitors/framework/RecordFile.h"
#include "variables/GvValue.h"
#include "variables/GvVariableEngine.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using recordfile::RecordDocument;

// Both overloads give a std::string so that gtest can compare and print the text. This one
// converts to UTF-8, the one for buffers takes the bytes as they are.
std::string OVisitorBaseStd(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string OVisitorBaseStd(const GBuffer& bytes) {
    return GBuffer::ToStdString(bytes);
}

// T is deduced from the argument and becomes the stored type, which GetValueAs must later name
// exactly. That is why callers write int32_t(9) or GString("x") and not a bare literal.
template <typename T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// What a record's tag holds as an integer, or nothing when absent.
std::optional<int32_t> StoredLong(const GOTaggedRecord& record, int32_t tag) {
    int32_t value = 0;
    if (!record.Has(tag))
        return std::nullopt;
    // A tag that is present but does not read as an integer fails the test here, so it cannot pass
    // for an absent one.
    EXPECT_TRUE(record.ReadLong(tag, value)) << tag;
    return value;
}

// These defaults are the baseline for the other tests: severity 1 and report mode 2 are what a
// visitor writes when nothing was set. Several tests pick other values on purpose so that a copy
// or a read can be told from a default.
TEST(GOVisitorBaseTest, FreshValues) {
    const GOTestVisitor visitor;
    GString name;
    visitor.GetName(name);
    GString description;
    visitor.GetDescription(description);
    GString why;
    EXPECT_EQ(visitor.GetSeverity(), 1);
    EXPECT_EQ(visitor.GetReportMode(), 2);
    EXPECT_EQ(visitor.GetFlags(), 0xFFFFFFFFu);
    EXPECT_EQ(visitor.GetSubID(), 3);
    EXPECT_EQ(visitor.MaxID(), 2147483632);
    EXPECT_EQ(OVisitorBaseStd(name), "Unknown action");
    EXPECT_EQ(OVisitorBaseStd(description), "Unknown action");
    EXPECT_FALSE(visitor.IsSignOffAllowed());
    EXPECT_EQ(visitor.GetCustomMessages(), nullptr);
    EXPECT_EQ(visitor.OperandCount(), 1);
    EXPECT_EQ(visitor.ModificationFlags(), 0);
    EXPECT_TRUE(visitor.Validate(why));
    EXPECT_EQ(visitor.GetActionID(), 17);
    EXPECT_FALSE(visitor.HasPaneState());
    // The id of a visitor that set none.
    struct Bare : GOTestVisitor {
        Bare() { SetID(-1); }
    };
    EXPECT_EQ(Bare().GetID(), -1);
}

TEST(GOVisitorBaseTest, SetSettingChangesOnlyDeclaredKeys) {
    GOTestVisitor visitor;
    const int32_t count = visitor.GetSettings().Count();
    // Setting a key that was never declared returns null and adds nothing, so the key is still
    // unknown afterwards and the count does not move.
    EXPECT_TRUE(visitor.SetSetting(GBuffer("Undeclared"), Value(int32_t(1))).IsNull());
    EXPECT_FALSE(visitor.HasSetting(GBuffer("Undeclared")));
    EXPECT_TRUE(visitor.GetSetting(GBuffer("Undeclared")).IsNull());
    EXPECT_EQ(visitor.GetSettings().Count(), count);

    const GSharedObject<GValueImp> depth = Value(int32_t(9));
    // For a declared key the call hands back the value it was given, and a later GetSetting finds
    // the same one.
    EXPECT_TRUE(visitor.SetSetting(GOTestVisitor::kDepthKey, depth) == depth);
    EXPECT_TRUE(visitor.GetSetting(GOTestVisitor::kDepthKey) == depth);
    // Declaring an existing key replaces its value; a new key is added.
    visitor.DeclareSetting(GOTestVisitor::kDepthKey, Value(int32_t(2)));
    visitor.DeclareSetting(GBuffer("Extra"), Value(GBuffer("x")));
    // Two declarations raise the count by one only, since the depth key already existed.
    EXPECT_EQ(visitor.GetSettings().Count(), count + 1);
    // A value of another type is not loaded into the member.
    visitor.SetSetting(GOTestVisitor::kScaleKey, Value(GString("not a double")));
    // LoadSettings copies the settings into the members. The depth becomes 2, the last value
    // declared, not the 9 set earlier; the scale keeps 1.0 because its setting now holds a string.
    visitor.LoadSettings();
    EXPECT_EQ(visitor.mDepth, 2);
    EXPECT_EQ(visitor.mScale, 1.0);
}

// Covers what Clone carries over (settings, severity, sub id, flags, id, bindings) and what it
// leaves behind (the pane state). Replacing a value in the clone must not reach the original.
TEST(GOVisitorBaseTest, ClonesShareValuesUntilOneIsReplaced) {
    GOTestVisitor original;
    // Severity, sub id and flags are moved off their defaults of 1, 3 and 0xFFFFFFFF, so a clone
    // that was merely constructed afresh would fail the checks below.
    original.SetSeverity(3);
    original.SetSubID(0);
    original.SetFlags(0x2000);
    const GString name("Width");
    original.GetVariableBindings().Rebind(GName("StackDepth"), &name);
    original.SetPaneState(Value(int32_t(2)));
    std::unique_ptr<GOVisitorBase> clone(original.Clone());

    for (const GBuffer* key : {&GOTestVisitor::kDepthKey, &GOTestVisitor::kLabelKey}) {
        EXPECT_TRUE(clone->GetSetting(*key) == original.GetSetting(*key)) << OVisitorBaseStd(*key);
    }
    EXPECT_EQ(clone->GetSeverity(), 3);
    EXPECT_EQ(clone->GetSubID(), 0);
    EXPECT_EQ(clone->GetFlags(), 0x2000u);
    EXPECT_EQ(clone->GetID(), 17);
    // The original was given a pane state above, but a clone starts without one.
    EXPECT_FALSE(clone->HasPaneState());
    ASSERT_NE(clone->GetVariableBindings().Find(GName("StackDepth")), nullptr);

    const GSharedObject<GValueImp> before = original.GetSetting(GOTestVisitor::kDepthKey);
    // SetSetting swaps in a new value object for the clone and does not write into the shared one,
    // so the original still reads its depth of 4.
    clone->SetSetting(GOTestVisitor::kDepthKey, Value(int32_t(11)));
    // The bindings are a copy per visitor: rebinding the key to null here leaves the original's
    // entry in place.
    clone->GetVariableBindings().Rebind(GName("StackDepth"), nullptr);
    EXPECT_TRUE(original.GetSetting(GOTestVisitor::kDepthKey) == before);
    EXPECT_EQ(*GetValueAs<int32_t>(before.Get()), 4);
    EXPECT_NE(original.GetVariableBindings().Find(GName("StackDepth")), nullptr);
}

TEST(GOVisitorBaseTest, BindableTypeCodes) {
    std::vector<int32_t> bindable;
    // Scans well past both ends of the expected codes, so a type that becomes bindable by accident
    // shows up in the list.
    for (int32_t code = -1; code <= 1020; ++code)
        if (GOVisitorBase::IsBindableType(code))
            bindable.push_back(code);
    // The same seven codes are converted in SettingValuesFromVariables: 0 bool, 2 GBuffer, 6
    // GRange, 7 GString, 12 int32_t, 14 double and 26 GPathName. A new bindable type needs a case
    // there too.
    EXPECT_EQ(bindable, (std::vector<int32_t>{0, 2, 6, 7, 12, 14, 26}));
}

// What ReadHeader makes of the reporting tags.
TEST(GOVisitorBaseTest, ReadHeaderCases) {
    // An empty optional means that the tag is not written at all, which is a different input from
    // a stored false or 1.
    struct Case {
        const char* what;
        std::optional<bool> reporting;     // 100003
        std::optional<int32_t> severity;   // 100004
        std::optional<int32_t> reportMode; // 100006
        std::optional<bool> signOff;       // 100007
        int32_t expectedSeverity;
        int32_t expectedReportMode;
        bool expectedSignOff;
    };
    // A stored severity above 1 is taken whatever the reporting flag says. The flag matters when
    // the severity is missing or 1: reporting then raises it to 2. Without a stored report mode,
    // the mode follows the resulting severity, 1 for severity 1 and 3 for the higher ones; a
    // stored mode is used as it is, as the row with mode 2 shows.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, {}, 1, 1, false},
        {"reporting only", true, {}, {}, {}, 2, 3, false},
        {"reporting with severity 1", true, 1, {}, {}, 2, 3, false},
        {"severity 3 alone", {}, 3, {}, {}, 3, 3, false},
        {"severity 3, not reporting", false, 3, {}, {}, 3, 3, false},
        {"severity 1, not reporting", false, 1, {}, {}, 1, 1, false},
        {"stored report mode wins", true, 3, 2, true, 3, 2, true},
        {"sign-off alone", {}, {}, {}, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        // Stores the class's own settings but not the header, so the reporting tags in the record
        // come from the case alone.
        GOTestVisitor().WriteSettings(record);
        if (c.reporting)
            record.WriteBool(100003, *c.reporting);
        if (c.severity)
            record.WriteLong(100004, *c.severity);
        if (c.reportMode)
            record.WriteLong(100006, *c.reportMode);
        if (c.signOff)
            record.WriteBool(100007, *c.signOff);
        // Starts with id 5 so that the -1 checked below proves something: the record has no id
        // tag, and reading replaces the old id instead of keeping it.
        GOTestVisitor visitor(5);
        EXPECT_TRUE(visitor.ReadHeader(record));
        EXPECT_EQ(visitor.GetID(), -1);
        EXPECT_EQ(visitor.GetSeverity(), c.expectedSeverity);
        EXPECT_EQ(visitor.GetReportMode(), c.expectedReportMode);
        EXPECT_EQ(visitor.IsSignOffAllowed(), c.expectedSignOff);
    }
}

// What WriteHeader stores for each kind and logging state.
TEST(GOVisitorBaseTest, WriteHeaderCases) {
    // The kind and severity are inputs; the stored fields are what the record must hold
    // afterwards, with an empty optional for a tag that must be absent.
    struct Case {
        const char* what;
        int32_t kind;
        int32_t severity;
        bool collectAll;
        std::optional<int32_t> storedKind;
        bool reporting;
        std::optional<int32_t> storedSeverity;
    };
    // Kinds 5 and 6 are stored as 1, so the record does not tell them from a change. Kinds 7 and
    // 10 store no kind at all. Reporting is false for severity 1 unless messages are being
    // collected, and severity -1 counts as reporting but is left out of the record.
    const Case cases[] = {
        {"change", 1, 1, false, 1, false, 1},       {"check", 2, 2, false, 2, true, 2},
        {"inform", 3, 3, false, 3, true, 3},        {"select", 4, 1, false, 4, false, 1},
        {"remove", 5, 1, false, 1, false, 1},       {"add", 6, 1, false, 1, false, 1},
        {"internal", 7, 1, false, {}, false, 1},    {"cosmetic group", 8, 1, false, 8, false, 1},
        {"control", 9, 1, false, 9, false, 1},      {"unknown kind", 10, 1, false, {}, false, 1},
        {"no severity", 2, -1, false, 2, true, {}}, {"collecting all", 2, 1, true, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOTestVisitor visitor(42, c.kind, 3);
        visitor.SetSeverity(c.severity);
        // Collection has to begin before WriteHeader, since it turns the reporting flag on for
        // severity 1 without changing the stored severity.
        if (c.collectAll)
            visitor.BeginMessageCollection();
        visitor.WriteHeader(record);
        EXPECT_EQ(StoredLong(record, 100000), 42);
        EXPECT_EQ(StoredLong(record, 100001), c.storedKind);
        // Starts as the opposite of the expected value, so a read that leaves the variable
        // untouched is caught by the comparison.
        bool reporting = !c.reporting;
        EXPECT_TRUE(record.ReadBool(100003, reporting));
        EXPECT_EQ(reporting, c.reporting);
        EXPECT_EQ(StoredLong(record, 100004), c.storedSeverity);
        GTable<int32_t> versions;
        EXPECT_TRUE(record.ReadLongTable(100005, versions));
        // The version is stored as a list even when there is just one; the 3 is the constructor's
        // third argument.
        EXPECT_TRUE(versions.GetCount() == 1 && versions[0] == 3);
        EXPECT_EQ(StoredLong(record, 100006), 2);
        EXPECT_TRUE(record.Has(100007));
        // The optional parts are absent: this visitor has no variable bindings (100008) and no
        // custom messages (100009), and 100002 is not written in any of these cases.
        EXPECT_FALSE(record.Has(100002));
        EXPECT_FALSE(record.Has(100008));
        EXPECT_FALSE(record.Has(100009));
        // WriteHeader also writes the class's own settings, here the default depth of 4.
        EXPECT_EQ(StoredLong(record, GOTestVisitor::kDepthTag), 4);
        if (c.collectAll)
            visitor.EndMessageCollection();
    }
}

TEST(GOVisitorBaseTest, VersionLists) {
    // The store function prepares the version tag, and the two results are checked apart: the list
    // as read, and the one version picked from it for a visitor of classVersion.
    struct Case {
        const char* what;
        std::function<void(const GOTaggedRecord&)> store;
        int32_t classVersion;
        bool listReads;
        std::vector<int32_t> list;
        int32_t readVersion;
    };
    // The inner lambda captures the versions by value because it runs long after this call has
    // returned.
    const auto table = [](std::vector<int32_t> versions) {
        return [versions](const GOTaggedRecord& r) {
            GTable<int32_t> t;
            for (int32_t v : versions)
                t.Append(v);
            r.WriteLongTable(100005, t);
        };
    };
    // ReadVersions picks the highest stored version that the class still understands. From 1, 3
    // and 5, a class of version 4 gets 3, one of version 5 gets 5, and one of version 0 gets -1
    // because every entry is too new. A single integer counts as a list of one, and an absent tag
    // reads as version 1. A value of the wrong type fails the read and leaves an empty list.
    const Case cases[] = {
        {"[1,3,5] by 4", table({1, 3, 5}), 4, true, {1, 3, 5}, 3},
        {"[1,3,5] by 0", table({1, 3, 5}), 0, true, {1, 3, 5}, -1},
        {"[1,3,5] by 5", table({1, 3, 5}), 5, true, {1, 3, 5}, 5},
        {"a single long", [](const GOTaggedRecord& r) { r.WriteLong(100005, 2); }, 2, true, {2}, 2},
        {"absent", [](const GOTaggedRecord&) {}, 1, true, {1}, 1},
        {"a name",
         [](const GOTaggedRecord& r) { r.WriteString(100005, GBuffer("v"), false); },
         1,
         false,
         {},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        c.store(record);
        GOTestVisitor visitor(1, GOVisitorBase::kCheck, c.classVersion);
        GTable<int32_t> list{99};
        EXPECT_EQ(visitor.ReadVersionList(record, list), c.listReads);
        // The whole list is compared, so the failed read must also leave the list empty.
        EXPECT_EQ(std::vector<int32_t>(list.GetElements(), list.GetElements() + list.GetCount()),
                  c.list);
        EXPECT_EQ(visitor.ReadVersions(record), c.readVersion);
    }
}

// Stored bindings: errors of the dictionary, and what reading does to bindings already there.
TEST(GOVisitorBaseTest, VariableBindingsAndTheirErrors) {
    // The spoil function damages the bindings dictionary after a correct header was written, so
    // each case differs from a readable record in one place.
    struct Case {
        const char* what;
        std::function<void(const GADict& bindings, const GADoc& doc)> spoil;
        int32_t error; // 0: reads
        const char* text;
    };
    // There are two kinds of error. A version or type of the right object type but with an
    // unexpected value gives 17000 with a fixed text. An entry that is missing or has the wrong
    // object type gives 17001, whose text continues with details after the colon.
    const Case cases[] = {
        {"as written", [](const GADict&, const GADoc&) {}, 0, ""},
        {"version 2",
         [](const GADict& b, const GADoc& d) {
             b.Put(GName("Version"), GAName(d, GBuffer("2"), 0));
         },
         17000, "Bad variable data file format"},
        {"another type",
         [](const GADict& b, const GADoc& d) {
             b.Put(GName("Type"), GAName(d, GBuffer("Variables"), 0));
         },
         17000, "Bad variable data file format"},
        {"version as a number",
         [](const GADict& b, const GADoc& d) { b.Put(GName("Version"), GANumber(d, 1, 0)); }, 17001,
         "Bad variable data file format: "},
        {"attributes missing", [](const GADict& b, const GADoc&) { b.Remove(GName("Attributes")); },
         17001, "Bad variable data file format: "},
        {"variable name a number",
         [](const GADict& b, const GADoc& d) {
             // The path follows the stored layout: Attributes holds one dictionary per setting
             // key, and that holds the VariableName.
             GADict(b.GetDict(GName("Attributes")).GetDict(GName("StackDepth")))
                 .Put(GName("VariableName"), GANumber(d, 3, 0));
         },
         17001, "Bad variable data file format: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOTestVisitor writer;
        const GString width("Width");
        writer.GetVariableBindings().Rebind(GName("StackDepth"), &width);
        // The label is a class setting stored beside the bindings. It shows below whether reading
        // got as far as the settings.
        writer.mLabel = GString("written");
        writer.WriteHeader(record);
        GAObject stored;
        ASSERT_TRUE(record.Get(100008, stored));
        // The bindings are stored as an indirect object, so the record refers to them and the
        // change made next is seen when the record is read.
        EXPECT_FALSE(stored.IsDirect());
        c.spoil(GADict(stored), record.GetDoc());

        GOTestVisitor reader;
        const GString other("Other");
        // Binds a key that the record does not mention, to show whether reading merges with the
        // bindings already there or replaces them.
        reader.GetVariableBindings().Rebind(GName("Scale"), &other);
        if (c.error == 0) {
            EXPECT_TRUE(reader.ReadHeader(record));
            ASSERT_NE(reader.GetVariableBindings().Find(GName("StackDepth")), nullptr);
            EXPECT_EQ(OVisitorBaseStd(*reader.GetVariableBindings().Find(GName("StackDepth"))),
                      "Width");
            // Keys the record does not bind keep their bindings.
            EXPECT_NE(reader.GetVariableBindings().Find(GName("Scale")), nullptr);
            EXPECT_EQ(OVisitorBaseStd(reader.mLabel), "written");
            continue;
        }
        try {
            reader.ReadHeader(record);
            // Reached only if ReadHeader did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const GException& e) {
            EXPECT_EQ(e.GetErrorId(), c.error);
            // Only the start of the message is compared because the details after it vary by case;
            // the next check just asks that there are some.
            EXPECT_EQ(OVisitorBaseStd(e.GetMessageText()).substr(0, std::string(c.text).size()),
                      c.text);
            if (c.error == 17001) {
                EXPECT_GT(OVisitorBaseStd(e.GetMessageText()).size(), std::string(c.text).size());
            }
        }
        // The class's settings were not read.
        EXPECT_TRUE(reader.mLabel.IsEmpty());
    }

    // A record without bindings empties them.
    RecordDocument doc;
    // The counterpart of the merge above. With tag 100008 absent, ReadHeader drops the Scale
    // binding that the reader had before, so an absent dictionary does not act like an empty one
    // that is merged in.
    const GOTaggedRecord record(doc.Record(), false, false);
    GOTestVisitor().WriteHeader(record);
    EXPECT_FALSE(record.Has(100008));
    GOTestVisitor reader;
    const GString other("Other");
    reader.GetVariableBindings().Rebind(GName("Scale"), &other);
    EXPECT_TRUE(reader.ReadHeader(record));
    EXPECT_TRUE(reader.GetVariableBindings().IsEmpty());
}

TEST(GOVisitorBaseTest, CustomMessagesAreWrittenOnlyWithATextAndClearedWhenAbsent) {
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    GOTestVisitor writer;
    // A fresh visitor returns null from GetCustomMessages, so the container has to be created
    // before anything is appended to it.
    writer.EnsureCustomMessages();
    GRDBCustomMessage message(5201004);
    writer.GetCustomMessages()->Append(message);
    writer.WriteHeader(record);
    // One message exists at this point, but it has no text in any language, and that is not enough
    // for the tag to be written.
    EXPECT_FALSE(record.Has(100009));

    message.mTexts.Set(GString("enUS"), GString("Custom text"));
    // Appends the same message id again, now with a text. The lookup by id and language after
    // reading finds this text.
    writer.GetCustomMessages()->Append(message);
    writer.WriteHeader(record);
    EXPECT_TRUE(record.Has(100009));

    GOTestVisitor reader;
    ASSERT_TRUE(reader.ReadHeader(record));
    ASSERT_TRUE(reader.HasCustomMessages());
    const GString* text = reader.GetCustomMessages()->GetCustomText(5201004, GString("enUS"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(OVisitorBaseStd(*text), "Custom text");

    // The same reader is used again on purpose: it still holds the message from the first read,
    // and a record without the tag has to clear it.
    record.Remove(100009);
    ASSERT_TRUE(reader.ReadHeader(record));
    EXPECT_FALSE(reader.HasCustomMessages());
    // The container itself stays after clearing, so the pointer can still be used and simply finds
    // no text.
    EXPECT_EQ(reader.GetCustomMessages()->GetCustomText(5201004, GString("enUS")), nullptr);
}

// One configured visitor written into a PDF, saved, judged by qpdf and read back by a visitor of
// the same class from the reopened file.
TEST(GOVisitorBaseTest, HeaderAndSettingsRoundTripThroughASavedFile) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    RecordDocument doc;
    // The id, kind and version differ from what a default visitor has, and so do the members set
    // below, so no expected entry can come from a default by chance.
    GOTestVisitor writer(4711, GOVisitorBase::kRemove, 2);
    writer.SetSeverity(3);
    writer.SetReportMode(2);
    writer.SetAllowSignOff(true);
    const GString width("PageWidth");
    writer.GetVariableBindings().Rebind(GName("Scale"), &width);
    writer.mDepth = 12;
    writer.mScale = 0.5;
    writer.mLabel = GString("Label");
    // Clears the range first, so that 2-4 is all that is left to be written.
    writer.mPages.Clear();
    writer.mPages.AddFirstLast(2, 4);
    writer.mEnabled = false;
    writer.WriteHeader(GOTaggedRecord(doc.Record(), false, false));

    const std::string path = folder.Path("visitor.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    // The tags as they must appear in the saved file. The remove kind is stored as 1, and
    // reporting is true because the severity is 3. Strings carry the u: prefix that qpdf's JSON
    // uses for text, and the page range is stored as the string 2-4. The maps are compared whole,
    // so a surplus entry fails as well as a missing one.
    const std::map<std::string, std::string> expected = {
        {"/100000", "4711"},
        {"/100001", "1"},
        {"/100003", "true"},
        {"/100004", "3"},
        {"/100005", "R [2]"},
        {"/100006", "2"},
        {"/100007", "true"},
        {"/100008", "R {\"/Attributes\": {\"/Scale\": {\"/VariableName\": \"u:PageWidth\"}}, "
                    "\"/Type\": \"/VariableData\", \"/Version\": \"/1\"}"},
        {"/1", "12"},
        {"/2", "0.5"},
        {"/3", "\"u:Label\""},
        {"/4", "\"u:2-4\""},
        {"/5", "false"},
    };
    EXPECT_EQ(recordfile::QpdfRecordEntries(path), expected);

    // Begins with id 1 so that the 4711 checked later can only come from the file.
    GOTestVisitor reader(1, GOVisitorBase::kRemove, 2);
    const GOTaggedRecord record(reopened, false, false);
    // The stored list is [2] and the class version is 2, so version 2 is picked.
    EXPECT_EQ(reader.ReadVersions(record), 2);
    ASSERT_TRUE(reader.ReadHeader(record));
    EXPECT_EQ(reader.GetID(), 4711);
    EXPECT_EQ(reader.GetSeverity(), 3);
    EXPECT_EQ(reader.GetReportMode(), 2);
    EXPECT_TRUE(reader.IsSignOffAllowed());
    ASSERT_NE(reader.GetVariableBindings().Find(GName("Scale")), nullptr);
    EXPECT_EQ(OVisitorBaseStd(*reader.GetVariableBindings().Find(GName("Scale"))), "PageWidth");
    EXPECT_EQ(reader.mDepth, 12);
    EXPECT_EQ(reader.mScale, 0.5);
    EXPECT_EQ(OVisitorBaseStd(reader.mLabel), "Label");
    // Checks both ends of the range and the first page after it.
    EXPECT_TRUE(reader.mPages.Contains(2) && reader.mPages.Contains(4) &&
                !reader.mPages.Contains(5));
    EXPECT_FALSE(reader.mEnabled);
    // The settings follow the members read.
    EXPECT_EQ(*GetValueAs<int32_t>(reader.GetSetting(GOTestVisitor::kDepthKey).Get()), 12);
}

TEST(GOVisitorBaseTest, DescriptionsInEveryLanguage) {
    const GOTestVisitor visitor;
    // Remembered because collecting goes through the languages, and the last check wants the
    // current language to be the same afterwards.
    const GString before = GetCurrentLanguage();
    GOVisitorVeriformate::Descriptions descriptions;
    visitor.CollectDescriptions(descriptions);
    ASSERT_GE(descriptions.GetCount(), 1);
    // The test relies on enUS being the first entry; further languages may follow it.
    EXPECT_EQ(OVisitorBaseStd(descriptions[0].first), "enUS");
    EXPECT_EQ(OVisitorBaseStd(descriptions[0].second), "Unknown action");
    EXPECT_TRUE(GetCurrentLanguage() == before);
}

// Setting values made from variables (values set on the engine stand for the variables).
TEST(GOVisitorBaseTest, SettingValuesFromVariables) {
    // The variables are given as booleans, numbers and strings, so the cases below also show
    // conversion between the variable's own type and the one asked for.
    GvVariableEngine engine(false);
    engine.SetVariableValue(GString("Flag"), GvValue(true));
    engine.SetVariableValue(GString("Text"),
                            GvValue(GString(GBuffer("caf\xC3\xA9"), GUtf8EncodingGet(), true)));
    engine.SetVariableValue(GString("Pages"), GvValue("1-3,5"));
    engine.SetVariableValue(GString("Number"), GvValue(12.0));
    engine.SetVariableValue(GString("Inch"), GvValue("1 in"));
    // The blanks around the measure are deliberate: they must not keep it from being parsed.
    engine.SetVariableValue(GString("Millimetres"), GvValue(" 2 mm "));
    engine.SetVariableValue(GString("Path"), GvValue("/tmp/a.icc"));
    engine.SetVariableValue(GString("Furlong"), GvValue("3 furlong"));

    // The type is the code of the wanted setting value, one of those accepted by IsBindableType
    // or, for a failing case, another one.
    struct Case {
        const char* variable;
        int32_t type;
        std::function<void(const GValueImp*)> check; // null: no value expected
    };
    // Lengths are turned into points: 1 in becomes 72 as an integer, and 2 mm becomes
    // 5.669291338582678 as a double. The last three rows expect null, each for its own reason:
    // type 9 is not bindable although the variable exists, the variable Missing was never set, and
    // furlong is not a known unit.
    const Case cases[] = {
        {"Flag", 0, [](const GValueImp* v) { EXPECT_TRUE(*GetValueAs<bool>(v)); }},
        {"Text", 2,
         [](const GValueImp* v) {
             EXPECT_EQ(OVisitorBaseStd(*GetValueAs<GBuffer>(v)), "caf\xC3\xA9");
         }},
        {"Pages", 6,
         [](const GValueImp* v) {
             const GRange* r = GetValueAs<GRange>(v);
             // Page 4 lies in the gap between 1-3 and 5, so this shows that the text was read as
             // two separate parts.
             EXPECT_TRUE(r->Contains(1) && r->Contains(3) && !r->Contains(4) && r->Contains(5));
         }},
        {"Text", 7,
         [](const GValueImp* v) {
             EXPECT_EQ(OVisitorBaseStd(*GetValueAs<GString>(v)), "caf\xC3\xA9");
         }},
        {"Number", 12, [](const GValueImp* v) { EXPECT_EQ(*GetValueAs<int32_t>(v), 12); }},
        {"Inch", 12, [](const GValueImp* v) { EXPECT_EQ(*GetValueAs<int32_t>(v), 72); }},
        // 2 mm at 2.834645669291339 points per millimetre.
        {"Millimetres", 14,
         [](const GValueImp* v) { EXPECT_DOUBLE_EQ(*GetValueAs<double>(v), 5.669291338582678); }},
        {"Path", 26,
         [](const GValueImp* v) {
             EXPECT_TRUE(*GetValueAs<GPathName>(v) == GPathName(GString("/tmp/a.icc")));
         }},
        {"Number", 9, nullptr},
        {"Missing", 7, nullptr},
        {"Furlong", 14, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " as " + std::to_string(c.type));
        const GSharedObject<GValueImp> value =
            GOVisitorBase::MakeSettingValueFromVariable(engine, GString(c.variable), c.type);
        // A row with nullptr makes an empty std::function, which tests as false and must not be
        // called.
        if (!c.check) {
            EXPECT_TRUE(value.IsNull());
            continue;
        }
        ASSERT_FALSE(value.IsNull());
        // Checked before the value is examined, because the check functions dereference what
        // GetValueAs returns for exactly this type.
        EXPECT_EQ(value->GetType(), c.type);
        c.check(value.Get());
    }
}

} // namespace
