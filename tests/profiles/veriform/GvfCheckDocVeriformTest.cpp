/*
 * Tests the visitor that judges a PDF by its Veriform state: how its settings load and clone, how
 * tagged records store them, and which findings a run leaves in the report. Tests configure a
 * check; Run clones it, walks a document and collects the findings from the report database that
 * SetUp pushed. The document's state comes from a service double, scripted for that PDF document
 * before the run, while one test runs without a service. Profile bytes made once per suite serve
 * both as required profiles, opened through OpenProfile, and as the profile a scripted document
 * carries.
 */
#include "profiles/veriform/GvfCheckDocVeriform.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/native/GAParseContext.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/veriform/GvwClient.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/LegacyProfileFixture.h"
#include "tests/profiles/ProfileFixture.h"
#include "tests/profiles/veriform/VeriformFixture.h"
#include "tests/profiles/veriform/VeriformServiceDouble.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorExHandler.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using veriformdouble::ScriptedDocument;
using veriformdouble::ScriptedEntry;
using veriformdouble::ServiceDouble;

constexpr int32_t kNotVeriform = 4309474;
constexpr int32_t kDifferentProfile = 4309475;
constexpr int32_t kNotPreflighted = 4309476;
constexpr int32_t kNotWithoutErrors = 4309477;
constexpr int32_t kNotAllSessions = 4309700;
constexpr int32_t kLastSession = 4309701;
// Run looks the findings up in this order, so the expected lists in the tests have to keep it:
// kDifferentProfile comes before kNotWithoutErrors, and kLastSession comes last.
const int32_t kAllFindings[] = {kNotVeriform,      kDifferentProfile, kNotPreflighted,
                                kNotWithoutErrors, kNotAllSessions,   kLastSession};

// One direct object from its PDF text.
GAObject ParseTestObject(const char* text) {
    // Null is not a valid text here; callers with an absent tag skip the call.
    const GBuffer bytes(text);
    GMemoryInStream input(bytes);
    return ParsePDFObject(input);
}

// A profile file of the major version, opened and kept alive by the pointer.
std::shared_ptr<GmProfile> OpenProfile(const std::string& bytes, scratch::ScratchFolder& folder,
                                       const std::string& name) {
    const std::string native = folder.Path(name);
    scratch::WriteFile(native, bytes);
    auto file = std::make_shared<GmProfileFile>(recordfile::PathOf(native), false);
    if (!file->IsValid())
        return nullptr;
    // The aliasing constructor makes the pointer refer to the profile while it shares ownership of
    // the file object, so the file object lives until the last copy is gone, be it in a test or in
    // a check that holds the profile.
    return std::shared_ptr<GmProfile>(file, file->GetProfile());
}

class GvfCheckDocVeriformTest : public veriformfixture::VeriformSuite {
protected:
    static void SetUpTestSuite() {
        VeriformSuite::SetUpTestSuite();
        // Kept as bytes and not as open profiles, so that a test can write them into its own
        // folder or hand them to the service as the document's profile.
        sVersion3 = new std::string(veriformfixture::ProfileFileBytes(3, "Three"));
        sVersion1 = new std::string(veriformfixture::ProfileFileBytes(1, "One"));
    }
    static void TearDownTestSuite() {
        delete sVersion3;
        delete sVersion1;
        VeriformSuite::TearDownTestSuite();
    }
    void SetUp() override {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        // The scope ends first, because it was set up with a raw pointer to the database that the
        // next line destroys.
        mScope.End();
        mDatabase.reset();
    }

    // A call destroys the object made by the call before, so a pointer got earlier must not be
    // used again. The result is null if no visitor is made for the id or if it is of another
    // class.
    static GvfCheckDocVeriform* Prototype() {
        static std::unique_ptr<GOVisitorBase> made;
        made.reset(CreateVisitor(GvfCheckDocVeriform::kVisitorID));
        return dynamic_cast<GvfCheckDocVeriform*>(made.get());
    }

    // One run of the check over the document, as a run list makes it: a clone, prepared, the
    // document selected and walked.
    void Run(const GvfCheckDocVeriform& configured, GODocument& document) {
        std::unique_ptr<GOVisitorBase> clone(configured.Clone());
        auto& check = static_cast<GvfCheckDocVeriform&>(*clone);
        check.SetSeverity(GrDefaultLogging::kWarning);
        // Preparation comes before the walk and is done on the clone; the finding configurations
        // asked for further down are the clone's too, not those of the configured check.
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        document.PushSelection(true);
        document.Process(check);
        document.Pop();
        // The table tests call Run once per case, so results of the case before have to go.
        mFindings.clear();
        mInstances.clear();
        for (int32_t id : kAllFindings) {
            const GrRecord* record = RecordOf(document, check.GetFindingConfiguration(id));
            // A finding counts only if its record holds instances, so a configuration that merely
            // exists isn't taken for a finding.
            const auto instances = int32_t(finding::IDsUnder(record, "Instances").size());
            if (instances > 0) {
                mFindings.push_back(id);
                mInstances.push_back(instances);
            }
        }
        // The pointer is borrowed from the report database, so it can be read after Run returns
        // but not after TearDown.
        mFailure = RecordOf(document, check.GetVisitorExHandler().GetFailureConfiguration());
    }

    const GrRecord* RecordOf(GODocument& document, GrRecordConfiguration* configuration) {
        if (!configuration)
            return nullptr;
        // The document's own slice is searched first. The database-wide record is taken only if
        // there is no slice, no collection in it or no match there, so cases sharing one database
        // prefer the records of their own document.
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (slice && slice->GetRecordCollection())
            if (const GrRecord* record = slice->GetRecordCollection()->FindRecord(configuration))
                return record;
        return mDatabase->GetRecords(configuration);
    }

    static ScriptedEntry Entry(int32_t state, int32_t subState, const std::string* profile) {
        // A null profile leaves PDFProfile out of the values altogether, which scripts a document
        // that carries no profile, as opposed to one whose profile is an empty text.
        ScriptedEntry entry;
        entry.id = "P";
        entry.state = state;
        entry.subState = subState;
        if (profile)
            entry.values["PDFProfile"] = *profile;
        return entry;
    }

    static std::string* sVersion3;
    static std::string* sVersion1;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    std::vector<int32_t> mFindings;
    std::vector<int32_t> mInstances;
    const GrRecord* mFailure = nullptr;
};

std::string* GvfCheckDocVeriformTest::sVersion3 = nullptr;
std::string* GvfCheckDocVeriformTest::sVersion1 = nullptr;

TEST_F(GvfCheckDocVeriformTest, ThePrototypeHasItsIdentityAndSettings) {
    GvfCheckDocVeriform* check = Prototype();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetID(), 2105);
    EXPECT_EQ(check->GetVersion(), 3);
    EXPECT_EQ(check->GetCategory(), 3);
    EXPECT_EQ(check->GetFlags(), 0x40000u);
    EXPECT_EQ(check->GetSubID(), 0);
    EXPECT_EQ(check->GetKind(), GOVisitorBase::kCheck);
    GString name;
    check->GetName(name);
    EXPECT_EQ(name, GString("Check Veriform PDF state"));
    check->GetDescription(name);
    EXPECT_EQ(name, GString("Check Veriform PDF state"));
    // Both directions are tested, as a mask with all kinds set would pass the first check alone.
    const GOObjectKindSet& wanted = check->GetProcessingStrategy().GetKindMask();
    EXPECT_TRUE(wanted.Intersects(GOObjectKindSet(2)));
    EXPECT_FALSE(wanted.Intersects(GOObjectKindSet(6)));

    const char* const keys[] = {"ProfileCheckOn",    "PreflightCheckOn", "PreflightSelected",
                                "SavedProfile",      "HasOldProfile",    "HistoryTrellmarkOn",
                                "HistoryStatusIndex"};
    for (const char* key : keys)
        EXPECT_TRUE(check->HasSetting(GBuffer(key))) << key;
    // The count closes the list above: an eighth setting would fail here even though each named
    // key is present.
    EXPECT_EQ(check->GetSettings().Count(), 7);
    EXPECT_EQ(check->GetSetting(GBuffer("SavedProfile"))->GetType(), 1025);
}

TEST_F(GvfCheckDocVeriformTest, SettingsOfOtherTypesLeaveTheFieldsAndClonesShareTheProfile) {
    scratch::ScratchFolder folder;
    const std::shared_ptr<GmProfile> saved = OpenProfile(*sVersion3, folder, "saved.vpp");
    ASSERT_NE(saved, nullptr);
    GvfCheckDocVeriform check;
    check.SetSetting(GBuffer("ProfileCheckOn"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    // The value has the wrong type on purpose: if the 0 were converted to a bool, the preflight
    // check would turn off. The field keeps its default of true instead.
    check.SetSetting(GBuffer("PreflightCheckOn"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
    check.SetSetting(GBuffer("HistoryStatusIndex"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    check.SetSetting(
        GBuffer("SavedProfile"),
        GSharedObject<GValueImp>(new GConcreteValueImp<std::shared_ptr<GmProfile>>(saved)));
    check.LoadSettings();
    EXPECT_FALSE(check.IsProfileCheckOn());
    EXPECT_TRUE(check.IsPreflightCheckOn()) << "a long is no bool";
    EXPECT_EQ(check.GetHistoryMode(), 1);
    EXPECT_EQ(check.GetSavedProfile(), saved);

    const long before = saved.use_count();
    std::unique_ptr<GOVisitorBase> clone(check.Clone());
    EXPECT_EQ(static_cast<GvfCheckDocVeriform&>(*clone).GetSavedProfile().get(), saved.get());
    // Equal pointers would also result from a clone that kept a bare pointer; the higher count
    // shows that the clone owns a share of the profile.
    EXPECT_GT(saved.use_count(), before);
}

// What the records hold, as qpdf reads the saved action list: tag 100005, tag 1 and whether
// tag 2 is there; tag 2 against the profile file's own dictionary.
TEST_F(GvfCheckDocVeriformTest, RecordsInAnActionListHoldTheSettingsAndTheProfile) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    const std::shared_ptr<GmProfile> three = OpenProfile(*sVersion3, folder, "three.vpp");
    const std::shared_ptr<GmProfile> one = OpenProfile(*sVersion1, folder, "one.vpp");
    ASSERT_NE(three, nullptr);
    ASSERT_NE(one, nullptr);
    struct Case {
        const char* name;
        bool history;
        int32_t mode;
        bool preflighted;
        std::shared_ptr<GmProfile> profile;
        // One line of the script's output. In tag 1 a saved profile is worth 1, the two checks
        // that are on by default 2 and 4, Preflighted 8 and history 16, and the mode is counted in
        // steps of 32: history with mode 5 and Preflighted gives 6 + 8 + 16 + 5 * 32 = 190. Mode 9
        // loses its fourth bit and gives 6 + 16 + 32 = 54. Tag 100005 holds 1 for the plain
        // settings, 2 with a saved profile of major 3, and 3 as soon as history is on.
        const char* stored;
    };
    // clang-format off
    const Case cases[] = {
        {"fresh", false, 0, false, nullptr, "[1] 6 -"},
        {"history, mode 1", true, 1, false, nullptr, "[3] 54 -"},
        {"history, mode 5, Preflighted", true, 5, true, nullptr, "[3] 190 -"},
        {"history, mode 9 keeps 3 bits", true, 9, false, nullptr, "[3] 54 -"},
        {"mode without history is not stored", false, 3, false, nullptr, "[1] 6 -"},
        {"saved profile of major 1", false, 0, false, one, "[1] 7 one.vpp"},
        {"saved profile of major 3", false, 0, false, three, "[2] 7 three.vpp"},
        {"saved profile and history", true, 0, false, three, "[3] 23 three.vpp"},
    };
    // clang-format on
    const std::string native = folder.Path("checks.oal");
    {
        // The block ends the file object before qpdf reads the saved file and before it is opened
        // again below.
        GmActionListFile file(recordfile::PathOf(native), true);
        GmActionList* list = file.GetActionList();
        ASSERT_NE(list, nullptr);
        for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
            const Case& c = cases[i];
            GvfCheckDocVeriform check;
            check.SetHistoryCheckOn(c.history);
            check.SetHistoryMode(c.mode);
            check.SetPreflightSelected(c.preflighted);
            check.SetSavedProfile(c.profile);
            // Each case appends one item, so the loop index is also the index of the new item.
            // WriteHeader stores through the record into that item, which is why nothing is put
            // back into the list afterwards.
            list->AppendItem();
            GOTaggedRecord record(false, false);
            list->GetItemRecord(int32_t(i), record);
            check.WriteHeader(record);
        }
        ASSERT_TRUE(file.Save());
    }
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand("qpdf --check '" + native + "' 2>&1", &output), 0) << output;

    // Each item's tags, then whether its tag 2 equals the dictionary of one of the profile
    // files (references resolved, "LastChanged" set aside as every copy stamps it).
    const std::string script =
        "import json,subprocess,sys\n"
        "def load(p): return json.loads(subprocess.check_output(['qpdf','--json=2',"
        "'--json-key=qpdf',p]))['qpdf'][1]\n"
        "def res(objs,v,depth=0):\n"
        "  if depth>50: return '...'\n"
        "  if isinstance(v,str) and v.endswith(' R'): return res(objs,objs['obj:'+v].get('value'),"
        "depth+1)\n"
        "  if isinstance(v,dict): return {k:res(objs,x,depth+1) for k,x in v.items()"
        " if k!='/LastChanged'}\n"
        "  if isinstance(v,list): return [res(objs,x,depth+1) for x in v]\n"
        "  if isinstance(v,float) and v.is_integer(): return int(v)\n"
        "  return v\n"
        "def profile(p):\n"
        "  objs=load(p)\n"
        "  fam=res(objs,objs['trailer']['value']['/Root'])['/TOLK:Ostrivo']\n"
        "  return [v for k,v in fam.items() if k.startswith('/JobProfile')][0]\n"
        "profiles={n:profile(sys.argv[2]+'/'+n) for n in ('one.vpp','three.vpp')}\n"
        "objs=load(sys.argv[1])\n"
        "lists=[res(objs,o['value']) for o in objs.values()\n"
        "       if isinstance(o.get('value'),dict) and '/Data' in o['value']]\n"
        "lists=[l for l in lists if isinstance(l['/Data'],list)]\n"
        "for item in lists[0]['/Data']:\n"
        "  two='-'\n"
        "  if '/2' in item:\n"
        "    two=[n for n,p in profiles.items() if p==item['/2']]\n"
        "    two=two[0] if two else 'unequal'\n"
        "  print(json.dumps(item['/100005']),item['/1'],two)\n";
    // The script follows references to a depth of 50, so that a cycle ends, and turns whole floats
    // into integers, so that a tag prints as 6 and not as 6.0. It takes the first object whose
    // Data entry is an array as the action list. A tag 2 that matches neither profile file prints
    // as unequal, which no case expects.
    const std::string scriptPath = folder.Path("items.py");
    scratch::WriteFile(scriptPath, script);
    ASSERT_EQ(shellcommand::RunCommand(
                  "python3 '" + scriptPath + "' '" + native + "' '" + folder.Path() + "'", &output),
              0)
        << output;
    std::istringstream lines(output);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        // Lines and cases are matched by position, since both follow the order in which the items
        // were appended.
        ASSERT_TRUE(std::getline(lines, line)) << output;
        EXPECT_EQ(line, c.stored);
    }

    // Read back: the same switches, and the saved profile's version and name.
    const GmActionListFile reopened(recordfile::PathOf(native), false);
    ASSERT_TRUE(reopened.IsValid());
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GOTaggedRecord record(false, false);
        reopened.GetActionList()->GetItemRecord(int32_t(i), record);
        GvfCheckDocVeriform read;
        ASSERT_TRUE(read.ReadHeader(record));
        EXPECT_EQ(read.GetID(), 2105);
        EXPECT_EQ(read.IsHistoryCheckOn(), c.history);
        // The mode comes back only with history on, and only its low three bits do: 9 is read as
        // 1, and 3 without history as 0.
        EXPECT_EQ(read.GetHistoryMode(), c.history ? c.mode & 7 : 0);
        EXPECT_EQ(read.IsPreflightedSelected(), c.preflighted);
        EXPECT_TRUE(read.IsProfileCheckOn());
        EXPECT_TRUE(read.IsPreflightCheckOn());
        // Whatever the name suggests, this is true for a stored profile of major 3 as well as for
        // one of major 1.
        EXPECT_EQ(read.HasOldProfile(), c.profile != nullptr);
        ASSERT_EQ(read.GetSavedProfile() != nullptr, c.profile != nullptr);
        if (c.profile) {
            EXPECT_EQ(read.GetSavedProfile()->GetMajorVersion(), c.profile->GetMajorVersion());
            GString expected;
            GString got;
            c.profile->GetName(expected);
            read.GetSavedProfile()->GetName(got);
            EXPECT_EQ(got, expected);
        }
    }
}

// Covers values of tag 1 that writing need not produce. A missing tag or one that is no number
// acts as 0, so even the two checks that are on in a new object end up off. 1056 is 1024 + 32: the
// 1024 is ignored and the 32 gives mode 1 although the history bit is clear, so reading accepts a
// mode that writing would have left out. In -2 all bits but the lowest are set, which turns on the
// four switches and asks for no saved profile.
TEST_F(GvfCheckDocVeriformTest, ReadingTag1SplitsItsBits) {
    struct Case {
        const char* name;
        const char* flags; // PDF text of tag 1; null for none
        bool profileCheck;
        bool preflightCheck;
        bool preflighted;
        bool history;
        int32_t mode;
    };
    // clang-format off
    const Case cases[] = {
        {"absent", nullptr, false, false, false, false, 0},
        {"not a number", "(6)", false, false, false, false, 0},
        {"6", "6", true, true, false, false, 0},
        {"all switches, mode 7", "254", true, true, true, true, 7},
        {"bits above 7 are dropped", "1056", false, false, false, false, 1},
        {"negative", "-2", true, true, true, true, 7},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        if (c.flags)
            record.SetByName(GName("1"), ParseTestObject(c.flags));
        GvfCheckDocVeriform read;
        // Reading succeeds in all these cases, also without tag 1; odd flags are not treated as an
        // error.
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.IsProfileCheckOn(), c.profileCheck);
        EXPECT_EQ(read.IsPreflightCheckOn(), c.preflightCheck);
        EXPECT_EQ(read.IsPreflightedSelected(), c.preflighted);
        EXPECT_EQ(read.IsHistoryCheckOn(), c.history);
        EXPECT_EQ(read.GetHistoryMode(), c.mode);
        EXPECT_EQ(read.GetSavedProfile(), nullptr);
    }
}

// Tag 1 promises a profile dictionary in tag 2 when its lowest bit is set. A missing tag 2, or one
// of another type, has to raise the exception and must not pass as a check without a saved
// profile.
TEST_F(GvfCheckDocVeriformTest, ASavedProfileFlagWithoutADictionaryIsAWrongType) {
    // The cast gives the null the type of the other elements, as the braced list needs one common
    // type.
    for (const char* tag2 : {static_cast<const char*>(nullptr), "5", "[1 2]", "(text)"}) {
        SCOPED_TRACE(tag2 ? tag2 : "absent");
        recordfile::RecordDocument document;
        GOTaggedRecord record(document.Record(), false, false);
        // 7 is the default 6 plus 1 for the saved profile.
        record.WriteLong(1, 7);
        if (tag2)
            record.SetByName(GName("2"), ParseTestObject(tag2));
        GvfCheckDocVeriform read;
        EXPECT_THROW(read.ReadSettings(record), GAExWrongObjectType);
    }
}

// Each read profile is kept in the scratch document under a name made while reading; the name
// stays readable after the read, and finds the profile.
TEST_F(GvfCheckDocVeriformTest, ReadProfilesStayAnchoredUnderTheirNames) {
    scratch::ScratchFolder folder;
    const std::shared_ptr<GmProfile> saved = OpenProfile(*sVersion3, folder, "anchored.vpp");
    ASSERT_NE(saved, nullptr);
    GvfCheckDocVeriform check;
    check.SetSavedProfile(saved);
    recordfile::RecordDocument document;
    GOTaggedRecord record(document.Record(), false, false);
    check.WriteSettings(record);
    // Tests run earlier in the same process may have read profiles and moved the counter on; the
    // reset makes the names below start at 0.
    GvfCheckDocVeriform::ResetScratchKeyCounter();
    for (int i = 0; i < 2; ++i) {
        // This check is gone at the end of each pass, so what is found below is held by the
        // scratch document and not by the reader. Reading the same record twice makes two names,
        // ending in 0 and 1, and not one shared entry.
        GvfCheckDocVeriform read;
        ASSERT_TRUE(read.ReadSettings(record));
        ASSERT_NE(read.GetSavedProfile(), nullptr);
    }
    for (const char* key : {"VeriformSavedProfile0", "VeriformSavedProfile1"}) {
        SCOPED_TRACE(key);
        GName name;
        name.Assign(GBuffer(key));
        EXPECT_EQ(std::string(name.Text().Data(), size_t(name.Text().Length())), key);
        const GAObject anchored = GetSharedScratchDoc().GetRoot().Get(name);
        ASSERT_TRUE(anchored.IsValid());
        EXPECT_FALSE(anchored.IsNull());
    }
}

// Runs the check over a table of scripted states. A document that isn't Veriform gives that
// finding alone, even with all three checks on and invalid sessions in its history. The profile
// check works both ways: a profile on one side only is a difference, while none on either side is
// not.
TEST_F(GvfCheckDocVeriformTest, FindingsFollowTheStateAndTheSwitches) {
    scratch::ScratchFolder folder;
    const std::shared_ptr<GmProfile> three = OpenProfile(*sVersion3, folder, "three.vpp");
    const std::shared_ptr<GmProfile> one = OpenProfile(*sVersion1, folder, "one.vpp");
    ASSERT_NE(three, nullptr);
    ASSERT_NE(one, nullptr);
    struct Case {
        const char* name;
        ScriptedDocument script;
        bool profileCheck;
        std::shared_ptr<GmProfile> saved;
        bool preflightCheck;
        // True asks for Preflighted: entry state 1 passes with sub-states 1 and 3 but not with 9,
        // and state 2 with sub-state 1 fails. False asks for a result without errors: sub-states 2
        // and 4 pass, 1 and 9 don't. The state numbers in the case names are not the entry's own;
        // state 5, for one, is entry state 1 with sub-state 3 or 4.
        bool preflighted;
        bool history;
        // In the scripts a 3 marks an invalid session. Mode 0 wants all sessions valid, so the one
        // 3 in {0, 3, 0} is enough for a finding. Mode 1 looks only at the session before the
        // last: {0, 3, 0} gives a finding, while {3, 0, 3} and a lone {3} give none. Mode 2 stays
        // silent even for {3, 3}.
        int32_t mode;
        std::vector<int32_t> findings;
    };
    const std::string* const v3 = sVersion3;
    // clang-format off
    const Case cases[] = {
        {"not Veriform, whatever the switches",
         {false, {Entry(1, 0, v3)}, "", {3, 3, 3}}, true, one, true, true, true, 0,
         {kNotVeriform}},
        {"no saved profile, the document carries one", {true, {Entry(1, 0, v3)}}, true, nullptr,
         false, false, false, 0, {kDifferentProfile}},
        {"no saved profile, the document carries none", {true, {Entry(1, 1, nullptr)}}, true,
         nullptr, false, false, false, 0, {}},
        {"saved profile, the document carries none", {true, {Entry(1, 1, nullptr)}}, true, three,
         false, false, false, 0, {kDifferentProfile}},
        {"saved profile equal to the document's", {true, {Entry(1, 0, v3)}}, true, three, false,
         false, false, 0, {}},
        {"saved profile of another major version", {true, {Entry(1, 0, v3)}}, true, one, false,
         false, false, 0, {kDifferentProfile}},
        {"profile check off", {true, {Entry(1, 0, v3)}}, false, one, false, false, false, 0, {}},
        {"state 5, Preflighted", {true, {Entry(1, 3, nullptr)}}, false, nullptr, true, true,
         false, 0, {}},
        {"state 5, without errors", {true, {Entry(1, 4, nullptr)}}, false, nullptr, true, false,
         false, 0, {}},
        {"state 3, Preflighted", {true, {Entry(1, 1, nullptr)}}, false, nullptr, true, true, false,
         0, {}},
        {"state 3, without errors", {true, {Entry(1, 1, nullptr)}}, false, nullptr, true, false,
         false, 0, {kNotWithoutErrors}},
        {"state 4, without errors", {true, {Entry(1, 2, nullptr)}}, false, nullptr, true, false,
         false, 0, {}},
        {"state 1, Preflighted", {true, {Entry(1, 9, nullptr)}}, false, nullptr, true, true, false,
         0, {kNotPreflighted}},
        {"state 6, Preflighted", {true, {Entry(2, 1, nullptr)}}, false, nullptr, true, true, false,
         0, {kNotPreflighted}},
        {"preflight check off", {true, {Entry(1, 9, nullptr)}}, false, nullptr, false, true, false,
         0, {}},
        {"mode 0, an invalid session", {true, {Entry(1, 2, nullptr)}, "", {0, 3, 0}}, false,
         nullptr, false, false, true, 0, {kNotAllSessions}},
        {"mode 0, all valid", {true, {Entry(1, 2, nullptr)}, "", {0, 1, 2}}, false, nullptr,
         false, false, true, 0, {}},
        {"mode 1, a single invalid session", {true, {Entry(1, 2, nullptr)}, "", {3}}, false,
         nullptr, false, false, true, 1, {}},
        {"mode 1, the one before the last invalid", {true, {Entry(1, 2, nullptr)}, "", {0, 3, 0}},
         false, nullptr, false, false, true, 1, {kLastSession}},
        {"mode 1, only the last invalid", {true, {Entry(1, 2, nullptr)}, "", {3, 0, 3}}, false,
         nullptr, false, false, true, 1, {}},
        {"mode 2 notes nothing", {true, {Entry(1, 2, nullptr)}, "", {3, 3}}, false, nullptr, false,
         false, true, 2, {}},
        {"history check off", {true, {Entry(1, 2, nullptr)}, "", {3, 3}}, false, nullptr, false,
         false, false, 0, {}},
        {"several at once", {true, {Entry(1, 9, nullptr)}, "", {3, 3}}, true, three, true, false,
         true, 1, {kDifferentProfile, kNotWithoutErrors, kLastSession}},
    };
    // clang-format on
    ServiceDouble service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument document(true);
        // The script is tied to this PDF document and has to be in place before the run asks the
        // service about it.
        service.Script(document.GetPDFDoc(), c.script);
        GvfCheckDocVeriform check;
        check.SetProfileCheckOn(c.profileCheck);
        check.SetSavedProfile(c.saved);
        check.SetPreflightCheckOn(c.preflightCheck);
        check.SetPreflightSelected(c.preflighted);
        check.SetHistoryCheckOn(c.history);
        check.SetHistoryMode(c.mode);
        Run(check, document);
        EXPECT_EQ(mFindings, c.findings);
        // One instance for each expected finding: a finding recorded twice in a run would fail
        // here, though mFindings lists it once.
        EXPECT_EQ(mInstances, std::vector<int32_t>(c.findings.size(), 1));
        // The cases that expect no findings depend on this, since a run that broke off with a
        // failure would leave none either.
        EXPECT_TRUE(finding::IDsUnder(mFailure, "Instances").empty());
    }
}

TEST_F(GvfCheckDocVeriformTest, WithoutAServiceTheRunRecordsOneFailure) {
    // The doubles in the other tests are locals that end with their test. One still in force here
    // would answer the check, and the path without a service would not be reached.
    ASSERT_EQ(GetVeriformService(), nullptr);
    GODocument document(true);
    GvfCheckDocVeriform check;
    Run(check, document);
    // Not even kNotVeriform is noted: without a service the state of the document is unknown,
    // which is a failure of the run and not a finding about the document.
    EXPECT_TRUE(mFindings.empty());
    ASSERT_NE(mFailure, nullptr);
    EXPECT_FALSE(finding::IDsUnder(mFailure, "Instances").empty());
    bool named = false;
    // The description can hold values of several kinds. Those that are no string ids are passed
    // over, and one with the id of the missing-service message is enough.
    for (const GrValueRef& value : finding::ValuesUnder(mFailure, "FailureDescription"))
        if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
            named = named || id->GetID() == kVeriformServiceMissingMessage;
    EXPECT_TRUE(named);
}

} // namespace

namespace {

// Version-2 profiles (written with pikepdf) compare by their legacy settings: the document's
// profile as the candidate, the required one as the reference.
TEST_F(GvfCheckDocVeriformTest, VersionTwoProfilesCompareByTheirSettings) {
    QZV_NEED_TOOLS("python3");
    scratch::ScratchFolder folder;
    // Makes a profile file from a JSON spec and returns its bytes, so that the result can be
    // opened as the required profile or scripted as the one the document carries.
    const auto write = [&](const std::string& name, const std::string& settings) {
        const std::string path = folder.Path(name);
        std::string failure;
        EXPECT_TRUE(legacyprofile::Make(
            path, "{\"version\": \"2.015\", \"settings\": {" + settings + "}}", &failure))
            << failure;
        return scratch::ReadFile(path);
    };
    // Cases change a setting by appending its key once more and rely on the last of two equal keys
    // counting: with 23006 given as 300 and then as 200, the profile is meant to hold 200.
    const std::string base = "\"1020\": \"1\", \"23005\": \"1\", \"23102\": \"1\", "
                             "\"23006\": \"300\"";
    const std::string required = write("required.vpp", base);
    const std::shared_ptr<GmProfile> saved = OpenProfile(required, folder, "saved.vpp");
    ASSERT_NE(saved, nullptr);
    // Version 2.015 has to be read as major 2. Otherwise a mere difference of versions could give
    // the findings that the cases below expect from their settings.
    ASSERT_EQ(saved->GetMajorVersion(), 2);
    struct Case {
        const char* name;
        std::string document;
        // The settings have to be equal, not just good enough: a limit of 200 against the required
        // 300 is a difference in the same way as 400 is. The last case differs by its major
        // version alone.
        std::vector<int32_t> findings;
    };
    const Case cases[] = {
        {"the same settings", write("same.vpp", base), {}},
        {"a stricter limit is not the same profile",
         write("stricter.vpp", base + ", \"23006\": \"200\""), {kDifferentProfile}},
        {"a weaker limit", write("weaker.vpp", base + ", \"23006\": \"400\""),
         {kDifferentProfile}},
        {"the check a warning", write("warning.vpp", base + ", \"23102\": \"0\""),
         {kDifferentProfile}},
        {"a version-3 document profile", *sVersion3, {kDifferentProfile}},
    };
    ServiceDouble service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GODocument document(true);
        service.Script(document.GetPDFDoc(), {true, {Entry(1, 0, &c.document)}});
        GvfCheckDocVeriform check;
        check.SetProfileCheckOn(true);
        check.SetSavedProfile(saved);
        // This check is on by default and could add findings of its own; with it off, only the
        // profile comparison decides the result.
        check.SetPreflightCheckOn(false);
        check.SetHistoryCheckOn(false);
        Run(check, document);
        EXPECT_EQ(mFindings, c.findings);
        EXPECT_TRUE(finding::IDsUnder(mFailure, "Instances").empty());
    }
}

} // namespace
