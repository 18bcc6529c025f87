// The variable-set editor tool over a file of a variable-set database: editability and its
// notifications, the notification before a save, what a save writes (checked by xmllint), the
// source versions of edited variables, and the export preference.
#include "variables/GvVariableSetEditorTool.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/files/GFileTypeTable.h"
#include "core/settings/GPreferences.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvVariableChecker.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"

#include "tests/core/files/ScratchFolder.h"
#include "tests/variables/EvaluationTestSupport.h"
#include "tests/variables/VariableSetFileTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vtest::PathOf;
using vtest::Text;
using vtest::Utf8;

// SetUp looks up the manager set's file type by this value, so every tool opened here works in a
// set of that type.
constexpr int32_t kGvVariableSetEditorToolVariableSetType = 42;
// A checker is registered for this type alone. kUncheckedType stays without one, and that
// difference is what the source version test needs.
const char kCheckedType[] = "com.example.variabletype.checked";
const char kUncheckedType[] = "com.example.variabletype.unchecked";

// Understands definitions up to version 1, as every checker of this program does.
class VersionOneChecker : public GvVariableChecker {
public:
    // Accepts every definition with an empty message, so only the supported version of this
    // checker can influence a test.
    int32_t Check(const GvVariableSet&, const GvVariable&, GString& message) override {
        message.Clear();
        return 0;
    }
    int32_t GetSupportedVersion() const override { return 1; }
};

// SetUp runs before each test, but the initializer of a function-local static runs once per
// process, so the checker is registered a single time however many tests run.
void RegisterCheckedTypeOnce() {
    static const bool registered = [] {
        GvVariableChecker::Register(GName(kCheckedType),
                                    GSmartPtr<GvVariableChecker>(new VersionOneChecker()));
        return true;
    }();
    // Uses the variable once, so that compilers don't warn about a variable that is set and not
    // read.
    static_cast<void>(registered);
}

// Keeps the tool's codes, and what the file on disk held when code 0 came.
class ToolWatcher : public GObserverT<> {
public:
    explicit ToolWatcher(std::string path) : mPath(std::move(path)) {}
    // Reads the file inside the notification, while the caller is still in Save. The copy
    // therefore shows the state before writing. It reads the path given at construction, not the
    // name the file has after a save.
    void Update(GSubjectT<>*, int32_t code) override {
        mCodes.push_back(code);
        if (code == GvVariableSetEditorTool::kAboutToSave)
            mOnDiskAtSave = scratch::ReadFile(mPath);
    }
    std::string mPath;
    std::vector<int32_t> mCodes;
    std::string mOnDiskAtSave;
};

// Gives each test its own folder with one database folder in it and a manager set that knows that
// folder. Tests put a file there with Write or WriteSet and then open it with Open.
class GvVariableSetEditorToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCheckedTypeOnce();
        mRoot = mFolder.Path("Local");
        ::mkdir(mRoot.c_str(), 0755);
        mSet = std::make_unique<GfmFileManagerSet>(
            FindFileType(kGvVariableSetEditorToolVariableSetType), 0, GBuffer());
        // Enters the folder as an additional database at index 0; the files the tests write lie
        // directly in it.
        mSet->GetAdditionalDatabases()->InsertDatabase(0, PathOf(mRoot));
    }

    // Stores the bytes as given, without going through a variable set, so a test can also put
    // broken or too new documents on disk.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = mRoot + "/" + name;
        scratch::WriteFile(path, bytes);
        return path;
    }
    // A set written by the set itself, locked with a password when one is given.
    std::string WriteSet(const std::string& name, const char* password) {
        std::unique_ptr<GvVariableSet> set =
            vtest::MakeSet({{"Width", GvVariableTypes::kNumber, "", vtest::K(GvValue(2.5))}});
        // A null password leaves the set unlocked. Otherwise the password is set first and the
        // lock second, before the file is written.
        if (password) {
            set->SetPassword(Text(password));
            set->SetLocked(true);
        }
        const std::string path = mRoot + "/" + name;
        set->WritePresetFile(Text(path.c_str()));
        return path;
    }
    // Reads the file anew on each call, so a second call shows what is really on disk. The tool
    // gets a plain pointer to mSet, which the fixture keeps, so tools have to be gone before the
    // fixture is.
    std::unique_ptr<GvVariableSetEditorTool> Open(const std::string& path) {
        return std::make_unique<GvVariableSetEditorTool>(mSet.get(), PathOf(path), false);
    }

    // Members are destroyed from last to first: the manager set goes before the folder its
    // database lies in.
    scratch::ScratchFolder mFolder;
    std::string mRoot;
    std::unique_ptr<GfmFileManagerSet> mSet;
};

} // namespace

TEST_F(GvVariableSetEditorToolTest, EditabilityFollowsTheLockUntilSetEditable) {
    struct Case {
        const char* name;
        const char* password;
        bool editableAtStart;
        // Only a real change is announced. The locked set goes from false to true on the first
        // call and sends one code, and the second call sends none. The plain set is editable from
        // the start, so both calls are silent.
        std::vector<int32_t> codesAfterTwoSetEditableTrue;
    };
    const Case cases[] = {
        {"locked", "secret", false, {GvVariableSetEditorTool::kEditableChanged}},
        {"plain", nullptr, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSet(std::string(c.name) + ".ovs", c.password);
        std::unique_ptr<GvVariableSetEditorTool> tool = Open(path);
        EXPECT_EQ(tool->GetVariableSet().IsLocked(), c.password != nullptr);
        EXPECT_EQ(tool->IsEditable(), c.editableAtStart);
        ToolWatcher watcher(path);
        tool->Attach(&watcher, 0);
        tool->SetEditable(true);
        tool->SetEditable(true);
        EXPECT_EQ(watcher.mCodes, c.codesAfterTwoSetEditableTrue);
        EXPECT_TRUE(tool->IsEditable());
        // Both cases are editable by now, so this call is a change for each of them and must add a
        // code at the end of the list.
        tool->SetEditable(false);
        EXPECT_FALSE(tool->IsEditable());
        EXPECT_EQ(watcher.mCodes.back(), GvVariableSetEditorTool::kEditableChanged);
        // The tool holds a pointer to the watcher, so the watcher is taken off before either of
        // them goes away.
        tool->Detach(&watcher);
        // Reopening starts from the lock again.
        tool.reset();
        // SetEditable changed the open tool and not the file: the locked set opens as not editable
        // again, although it was made editable before.
        EXPECT_EQ(Open(path)->IsEditable(), c.editableAtStart);
    }
}

TEST_F(GvVariableSetEditorToolTest, ASaveIsAnnouncedFirstAndWritesAWellFormedSet) {
    const std::string original = vtest::SetFile("1", vtest::Constants("Width", "2.5"));
    const std::string path = Write("Job.ovs", original);
    std::unique_ptr<GvVariableSetEditorTool> tool = Open(path);
    ToolWatcher watcher(path);
    tool->Attach(&watcher, 0);

    // A reference to the tool's own working copy. The edits below go straight into what Save
    // writes, and the reference is good only as long as the tool lives.
    GvVariableSet& set = tool->GetVariableSet();
    set.AddVariable(Text("Pages"), GName(kGvSourceTypeInline), GvVariableTypes::kNumber);
    set.SetGraph(Text("Pages"), vtest::Graph(vtest::K(GvValue(int32_t(3)))));
    // The ampersand has to be escaped in the XML but stands as it is in the file name, so one
    // title tests both.
    set.SetName(Text("Job & more"));
    EXPECT_EQ(scratch::ReadFile(path), original) << "edits stay in the working copy";
    ASSERT_TRUE(tool->Save());
    tool->Detach(&watcher);

    // The watcher was attached before the edits, so a list with this one code also shows that
    // changing the set sends no code through the tool.
    EXPECT_EQ(watcher.mCodes, std::vector<int32_t>{GvVariableSetEditorTool::kAboutToSave});
    EXPECT_EQ(watcher.mOnDiskAtSave, original) << "code 0 comes before anything is written";
    EXPECT_FALSE(set.IsModified());
    // The file takes the set's new title as its name.
    const std::string saved = Utf8(tool->GetPathName().GetPathString());
    EXPECT_EQ(saved, mRoot + "/Job & more.ovs");
    const std::string written = scratch::ReadFile(saved);
    EXPECT_EQ(vtest::XmlLintStatus(saved), 0) << written;
    // 38 is the length of the XML declaration, so this compares exactly the start of the file.
    EXPECT_EQ(written.compare(0, 38, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), 0) << written;
    EXPECT_NE(written.find("\n  <Version>"), std::string::npos) << "indented by two blanks";
    // The written elements are in a default namespace, which a plain name in XPath would not
    // match. Comparing local-name() finds them without declaring a prefix.
    EXPECT_EQ(vtest::XPath(saved, "string(/*[local-name()='VariableSet']/*[local-name()='Name'])"),
              "Job & more");
    EXPECT_EQ(vtest::XPath(saved, "string(//*[local-name()='Variable'][*[local-name()='Name']="
                                  "'Pages']/*[local-name()='ResultType'])"),
              "Number");
    EXPECT_EQ(vtest::XPath(saved, "count(//*[local-name()='Variable'])"), "2") << written;
    // The constants as stored: the value read from the file and the one added.
    const struct {
        // Operators are numbered through the whole file in the order of the variables: Width's
        // constant gets 1 and that of Pages gets 2.
        const char* guid;
        const char* value;
    } constants[] = {{"1", "2.5"}, {"2", "3"}};
    for (const auto& c : constants) {
        SCOPED_TRACE(c.guid);
        const std::string data = "//*[local-name()='Operator'][*[local-name()='GUID']='" +
                                 std::string(c.guid) + "']/*[local-name()='OperatorData']/";
        EXPECT_EQ(vtest::XPath(saved, "string(" + data + "*[local-name()='Value'])"), c.value);
        EXPECT_EQ(vtest::XPath(saved, "string(" + data + "*[local-name()='ValueType'])"), "Number");
    }

    // Read back, the file holds the same set.
    std::unique_ptr<GvVariableSetEditorTool> reopened = Open(saved);
    GvVariableSet& again = reopened->GetVariableSet();
    GTable<GString> names;
    again.CopyVariableNames(names);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_EQ(Utf8(names[0]), "Width");
    EXPECT_EQ(Utf8(names[1]), "Pages");
    GString name;
    again.GetName(name);
    EXPECT_EQ(Utf8(name), "Job & more");
    // The cast gives null when the root is missing or is another kind of operator; the assertion
    // then ends the test before the value is used.
    const auto* constant = dynamic_cast<const GvOperatorConstant*>(
        again.GetVariable(Text("Width")).GetGraph().GetRoot().Get());
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(Utf8(constant->GetValue().ToString()), "2.5");
    // Comparing bytes works because the set is unlocked. A locked set is written with new random
    // bytes each time and would differ from itself.
    EXPECT_EQ(again.WritePresetBytes(), set.WritePresetBytes());
}

TEST_F(GvVariableSetEditorToolTest, EditedDefinitionsTakeTheVersionTheirCheckersSupport) {
    const std::string variables =
        "  <Variables>\n"
        "    <Variable><Name>Checked</Name><ResultType>Number</ResultType>"
        "<SourceType>com.example.variabletype.checked</SourceType>"
        "<SourceVersion>3</SourceVersion></Variable>\n"
        "    <Variable><Name>Unchecked</Name><ResultType>Number</ResultType>"
        "<SourceType>com.example.variabletype.unchecked</SourceType>"
        "<SourceVersion>3</SourceVersion></Variable>\n"
        "  </Variables>\n";
    struct Case {
        const char* name;
        const char* edit; // "graph" or "rename"
        const char* nameAfter;
        // Every definition starts at version 3. A new graph for the checked type brings it down to
        // 1, the version its checker supports. Renaming is no edit of the definition and keeps 3,
        // and without a checker a new graph keeps 3 as well.
        int32_t versionAfter;
        bool modified;
    };
    const Case cases[] = {
        {"Checked", "graph", "Checked", 1, true},
        {"Checked", "rename", "Renamed", 3, true},
        {"Unchecked", "graph", "Unchecked", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.edit);
        // Each case writes the same file again, so it starts from version 3 and an unmodified set,
        // whatever the case before it did.
        const std::string path = Write("Versions.ovs", vtest::SetFile("1", variables));
        std::unique_ptr<GvVariableSetEditorTool> tool = Open(path);
        GvVariableSet& set = tool->GetVariableSet();
        ASSERT_EQ(set.GetVariable(Text(c.name)).GetSourceVersion(), 3);
        ASSERT_FALSE(set.IsModified());
        if (std::string(c.edit) == "graph")
            set.SetGraph(Text(c.name), vtest::Graph(vtest::K(GvValue(int32_t(7)))));
        else
            set.RenameVariable(Text(c.name), Text(c.nameAfter));
        EXPECT_EQ(set.GetVariable(Text(c.nameAfter)).GetSourceVersion(), c.versionAfter);
        EXPECT_EQ(set.IsModified(), c.modified);
    }
    EXPECT_EQ(GvVariableTypes::SupportedVersion(GName(kCheckedType)), 1);
    // -1 stands for a type without a checker, which is why its edited definition had no version to
    // take.
    EXPECT_EQ(GvVariableTypes::SupportedVersion(GName(kUncheckedType)), -1);
}

TEST_F(GvVariableSetEditorToolTest, ToolsAreMadeOnlyForVariableSets) {
    // Cut off in the middle of an end tag, so this is not well-formed XML. The second file is well
    // formed but has a version too new to be read. Opening must throw for both.
    const std::string path = Write("Broken.ovs", "<VariableSet><Version>1</Vers");
    EXPECT_ANY_THROW(Open(path));
    const std::string newer = Write("Newer.ovs", vtest::SetFile("3", ""));
    EXPECT_ANY_THROW(Open(newer));
}

TEST(GvVariableSetExportPolicyTest, StoredTextsAndAnswers) {
    const GBuffer group("ControlPanelDialogStates");
    const GBuffer key("AllowedToExportVariableSetWithoutPassword");
    // Only the exact texts "true" and "false" give 2 and 0. Other case, a leading blank, an empty
    // text, an unknown word and a missing value all fall back to 1, the same as "ask".
    const struct {
        const char* stored; // null: no value
        int32_t policy;
    } reads[] = {
        {"true", 2},  {"false", 0}, {"ask", 1}, {"TRUE", 1},  {" true", 1},
        {"False", 1}, {"", 1},      {"yes", 1}, {nullptr, 1},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        if (c.stored)
            SetPreference(kPrefLevelUser, group, key, c.stored);
        else
            RemovePreferenceAtLevel(kPrefLevelUser, group, key);
        EXPECT_EQ(GetExportWithoutPasswordPolicy(), c.policy);
    }

    class Counter : public GReceiver<GEmptyMessage> {
    public:
        void Receive(int32_t, const GEmptyMessage&) override { ++mCount; }
        int mCount = 0;
    } counter;
    // Connects before the writes, so the counter sees every message sent under this id while the
    // answers are stored.
    counter.Connect(105);
    // Answers outside 0 to 2 are stored as "ask". The last three rows store the same text one
    // after another and still expect one message each, so the message doesn't depend on the text
    // changing.
    const struct {
        int32_t answer;
        const char* stored;
    } writes[] = {{2, "true"}, {0, "false"}, {1, "ask"}, {5, "ask"}, {-1, "ask"}};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.answer);
        counter.mCount = 0;
        SetExportWithoutPasswordPolicy(c.answer);
        EXPECT_EQ(Utf8(GetPreferenceValueAtLevel(kPrefLevelUser, group, key)), c.stored);
        EXPECT_EQ(counter.mCount, 1);
    }
    // Takes the last stored answer away again, so that tests running later in this process don't
    // find it.
    RemovePreferenceAtLevel(kPrefLevelUser, group, key);
}
