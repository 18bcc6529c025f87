// The action check and removal and the unused-destination check and removal over pikepdf
// fixtures: what remains is read back with qpdf's JSON, fixes pass qpdf --check and render as
// the input did; the stored records of the two action visitors.
#include "core/containers/GSet.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/structure/GAVCountActionsByType.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVChangeRemoveUnusedDests.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVCheckMetaData.h"
#include "visitors/structure/GOVCheckUnusedDests.h"
#include "visitors/structure/GOVRemoveMarkedContent.h"
#include "visitors/structure/GOVSelectMetaData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govactionsanddeststest {

// An empty list gives an empty set, which means that no type is chosen. That differs from a
// removal built without a set, which takes every type.
GSet<int32_t> SetOf(std::initializer_list<int32_t> types) {
    GSet<int32_t> set(5);
    for (int32_t type : types)
        set.Add(type);
    return set;
}

// Copies in order into a vector, which gtest can compare and print element by element.
std::vector<int32_t> VecOf(const GTable<int32_t>& table) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        out.push_back(table[i]);
    return out;
}

// Keeps the order and any duplicates of the list; the tests of stored lists depend on both.
GTable<int32_t> TableOf(std::initializer_list<int32_t> types) {
    GTable<int32_t> table;
    for (int32_t type : types)
        table.Append(type);
    return table;
}

// Runs the qpdf script in the given mode and returns what it prints. The error stream is folded
// in, so a script that fails shows its message in the comparison instead of passing as an empty
// answer.
std::string Readback(const char* mode, const std::string& file) {
    std::string output;
    shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                 " " QZV_SOURCE_DIR "/tests/visitors/structure/"
                                 "qpdf_actions_dests.py " +
                                 mode + " '" + file + "' 2>&1",
                             &output);
    return output;
}

// Joins the images of up to three pages into one string and stops at the first page without a
// file. The names carry a single digit, as pdftoppm writes them for documents of fewer than ten
// pages. An empty result means that nothing was rendered.
std::string Rendered(const std::string& file, const std::string& stem) {
    shellcommand::RunCommand("pdftoppm -r 36 '" + file + "' '" + stem + "' 2>&1");
    std::string pages;
    for (int page = 1; page <= 3; ++page) {
        std::ifstream in(stem + "-" + std::to_string(page) + ".ppm", std::ios::binary);
        if (!in)
            break;
        std::stringstream bytes;
        bytes << in.rdbuf();
        pages += bytes.str();
    }
    return pages;
}

class GOVActionsAndDestsTest : public documentrun::DocumentRunTest {
protected:
    // gtest builds a new object for each test, so each one gets its own folder with fresh
    // fixtures, and the files a test saves there never meet those of another.
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("pdftoppm");
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/structure/make_action_dest_fixtures.py", mFixtures));
    }

    // Only joins the path, so it also serves for files still to be written, such as save targets
    // and the stems of rendered pages.
    std::string In(const std::string& name) const { return mFixtures->Path() + "/" + name; }

    // Puts each saved file through qpdf's check at once, so a broken structure is reported here
    // and not as an odd difference in a later readback. The test goes on after a failure.
    void Save(GODocument& document, const std::string& target) {
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
        std::string output;
        EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    }

    // Compares the page images byte for byte. The test for an empty first rendering matters:
    // without it two failed renderings would be equal and pass.
    void ExpectRendersAlike(const std::string& input, const std::string& output) {
        const std::string before = Rendered(input, In("before"));
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(before, Rendered(output, In("after")));
    }

    // The action type names of the check's finding, in order; empty without a finding.
    std::vector<std::string> ReportedTypes(GODocument& document, GOVCheckActions& check) {
        std::vector<std::string> names;
        const GrRecord* record = RecordOf(document, check.GetRecordConfiguration());
        for (const GrValueRef& value : finding::ValuesUnder(record, "ActionTypes")) {
            // The type names lie as byte buffers inside a table. Values of another kind are passed
            // over, both here and within the table.
            const auto* table = dynamic_cast<const GrValueTable*>(value.Get());
            if (!table)
                continue;
            for (int32_t i = 0; i < table->GetCount(); ++i)
                if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(table->GetAt(i)))
                    names.emplace_back(bytes->GetBytes().Data(),
                                       size_t(bytes->GetBytes().Length()));
        }
        return names;
    }

    // The action expanded behind a select-all, each entry over the document and then its
    // pages (with their annotations), as a run goes. Answers the instances the entry of the
    // action's class filed in the document's and the pages' records.
    template <class T>
    int RunChain(T& action, GODocument& document) {
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        // The pages are held until the end of the function, because the same objects are processed
        // by each entry and then used to look up their slices when the instances are counted.
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        {
            // Makes the document the current one for the whole run, including FinishRun. The block
            // ends this before the records are read.
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            // An entry goes through the document and all its pages before the next one starts, so
            // what a select has gathered is complete when the action behind it begins. Both
            // preparations come before the first Process.
            for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
                entry->PrepareRun();
                entry->PrepareRecordConfiguration();
                document.Process(*entry);
                for (const GSharedObject<GOPage>& page : pages)
                    page->Process(*entry);
            }
            // Finishing waits until the last entry has gone through every page, so no entry is
            // closed while another still works.
            for (const std::unique_ptr<GOVisitorBase>& entry : entries)
                entry->FinishRun();
        }
        // Results are read from the entry and not from the action passed in: the list owns its
        // entries, and they are what ran.
        T* run = runlistfixture::EntryOf<T>(entries);
        EXPECT_NE(run, nullptr);
        // A negative answer matches no expected count. ASSERT cannot be used in a function that
        // returns a value.
        if (!run)
            return -1;
        // Reset first, so that a chain whose action is no such check, a removal for instance, does
        // not keep the answer of an earlier chain.
        mViolated = false;
        if (auto* check = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(run))
            mViolated = check->IsViolated();
        // Without a slice nothing was filed for this document, which counts as zero instances and
        // not as a failure.
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        if (!slice || !configuration)
            return 0;
        size_t count = 0;
        if (slice->GetRecordCollection())
            count += finding::IDsUnder(slice->GetRecordCollection()->FindRecord(configuration),
                                       "Instances")
                         .size();
        // Findings made on a page are filed in that page's slice, so they are added to the
        // document's own. A page without findings may have no slice at all.
        for (const GSharedObject<GOPage>& page : pages) {
            const GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(page.Get());
            if (!pageSlice.IsNull())
                count += finding::IDsUnder(pageSlice->GetRecord(configuration), "Instances").size();
        }
        return int(count);
    }

    std::unique_ptr<scratch::ScratchFolder> mFixtures;
    // The answer of the last RunChain only; read it before running another chain.
    bool mViolated = false;
};

TEST_F(GOVActionsAndDestsTest, RemovalTakesTheChosenTypesWithTheirNextChains) {
    struct Case {
        const char* name;
        bool all;
        GSet<int32_t> types;
        // Counts the places where an action was cut off, not the actions that went with it. Taking
        // URI gives 2, the link's action and the /Type /Foo dictionary, although the GoTo and the
        // script in the link's Next array vanish too.
        int32_t removed;
        const char* remaining;
    };
    // All types together give 7: Foo, GoToE, NextPage, Print, RichMediaExecute and the two URIs.
    // The GoTo and the script add nothing, as they hang below the link's URI. NextPage has a type
    // of its own, 14, so choosing Named, 13, takes only Print.
    const Case kCases[] = {
        // The border style's /S is no action; the link's URI goes with its whole Next array.
        {"every type", true, SetOf({}), 7, "/S\n"},
        {"Named alone leaves NextPage", false, SetOf({13}), 1,
         "/Foo /GoTo /GoToE /JavaScript /Named:/NextPage /RichMediaExecute /S /URI /URI\n"},
        {"NextPage", false, SetOf({14}), 1,
         "/Foo /GoTo /GoToE /JavaScript /Named:/Print /RichMediaExecute /S /URI /URI\n"},
        // The same script twice in one Next array: each reference goes where it stands.
        {"JavaScript in a kept Next", false, SetOf({12}), 2,
         "/Foo /GoTo /GoToE /Named:/NextPage /Named:/Print /RichMediaExecute /S /URI /URI\n"},
        {"Unknown under /Type /Action", false, SetOf({0}), 1,
         "/GoTo /GoToE /JavaScript /Named:/NextPage /Named:/Print /RichMediaExecute /S /URI "
         "/URI\n"},
        // Also the /Type /Foo dictionary whose S names URI.
        {"URI", false, SetOf({5}), 2,
         "/Foo /GoToE /Named:/NextPage /Named:/Print /RichMediaExecute /S\n"},
        {"version 3 types", false, SetOf({24, 25, 26}), 2,
         "/Foo /GoTo /JavaScript /Named:/NextPage /Named:/Print /S /URI /URI\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string target = In("removed.pdf");
        {
            GODocument document(structurefixtures::PathOf(In("mixed.pdf")));
            // Built without a set the removal takes every type; the set in that row is ignored.
            std::unique_ptr<GOVChangeRemoveActions> remove(
                c.all ? new GOVChangeRemoveActions : new GOVChangeRemoveActions(c.types));
            Run(*remove, document);
            EXPECT_EQ(remove->GetRemovedCount(), c.removed);
            // One finding stands for the whole document, however many actions were removed.
            EXPECT_EQ(InstancesOf(document, *remove), 1);
            Save(document, target);
        }
        EXPECT_EQ(Readback("actions", target), c.remaining);
        ExpectRendersAlike(In("mixed.pdf"), target);
    }
}

TEST_F(GOVActionsAndDestsTest, NothingToRemoveAnswersUnchanged) {
    struct Case {
        const char* file;
        GSet<int32_t> types;
    };
    // Two ways to have nothing to do: a file without actions, and a file full of them with no type
    // chosen.
    const Case kCases[] = {{"noactions.pdf", SetOf({0, 1, 5, 12})}, {"mixed.pdf", SetOf({})}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(structurefixtures::PathOf(In(c.file)));
        GOVChangeRemoveActions remove(c.types);
        // Called directly and not through Run, since the answer itself is tested: 0 says that the
        // document was not changed.
        EXPECT_EQ(remove.ChangeDocument(&document), 0);
        EXPECT_EQ(remove.GetRemovedCount(), 0);
    }
}

TEST_F(GOVActionsAndDestsTest, CheckListsEachOffendingTypeOnceInTypeOrder) {
    struct Case {
        const char* file;
        GTable<int32_t> allowed;
        std::vector<std::string> reported;
    };
    // Types 0 to 25 without 24. Against mixed.pdf this leaves only RichMediaExecute, type 26, to
    // report; 24 is not allowed either but does not occur in the file.
    GTable<int32_t> allBut24And26;
    for (int32_t type = 0; type <= 25; ++type)
        if (type != 24)
            allBut24And26.Append(type);
    // The names follow the type numbers and not the order in the file: for mixed.pdf 0, 1, 5, 12,
    // 13, 14, 25 and 26. The fourth row allows all of these but 0, so only Unknown is left.
    const Case kCases[] = {
        {"links.pdf", {}, {"GoTo", "JavaScript"}},
        // The /Type /Foo dictionary and the border style are no actions; the script reached
        // twice is counted once, and the type list names it once anyway.
        {"mixed.pdf",
         {},
         {"Unknown", "GoTo", "URI", "JavaScript", "Named", "NextPage", "GoToE",
          "RichMediaExecute"}},
        {"mixed.pdf", allBut24And26, {"RichMediaExecute"}},
        {"mixed.pdf", TableOf({1, 5, 12, 13, 14, 25, 26}), {"Unknown"}},
        {"noactions.pdf", {}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file + std::string(" allowing ") + std::to_string(c.allowed.GetCount()));
        GODocument document(structurefixtures::PathOf(In(c.file)));
        GOVCheckActions check(c.allowed);
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(ReportedTypes(document, check), c.reported);
        // Several offending types still make a single finding, which carries their names as a
        // list.
        EXPECT_EQ(InstancesOf(document, check), c.reported.empty() ? 0 : 1);
        EXPECT_EQ(check.IsViolated(), !c.reported.empty());
    }
}

TEST_F(GOVActionsAndDestsTest, CounterKnowsNamedNavigationAndSkipsOtherTypes) {
    GODocument document(structurefixtures::PathOf(In("mixed.pdf")));
    GAVCountActionsByType counter;
    GAPartialProcessingStrategy strategy(false, false);
    document.GetPDFDoc().GetRoot().Process(counter, strategy);
    // The index is the type number, so the ones stand at 0, 1, 5, 12, 13, 14, 25 and 26. URI is 1
    // here although its removal counts 2: the counter skips the /Type /Foo dictionary, which the
    // removal takes.
    const int32_t kExpected[27] = {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1,
                                   1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    for (int32_t type = 0; type < 27; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(counter.CountOf(type), kExpected[type]);
    }
    // The sum of the eight ones. NextPage is counted under 14 alone and the script reached twice
    // only once; otherwise the total would be higher.
    EXPECT_EQ(counter.GetTotal(), 8);
}

TEST(GOVActionRecordsTest, RemovalRecordsKeepTheFirstFormatWhereTheyCan) {
    GSet<int32_t> firstPlusUnknown = GOVChangeRemoveActions::FirstFormatTypes();
    firstPlusUnknown.Add(0);
    GSet<int32_t> firstPlusNamed = GOVChangeRemoveActions::FirstFormatTypes();
    firstPlusNamed.Add(13);
    struct Case {
        const char* name;
        bool all;
        GSet<int32_t> types;
        int32_t version;
        // The length of the stored type list, or -1 where the record must not hold a list.
        int32_t listed;
    };
    // The version depends on the set. Exactly the first format's 13 types need no list and stay
    // version 1; one type more makes version 2 with 14 listed; a set with one of the types 24 to
    // 26 needs version 3. Every type means 27 entries, 0 to 26.
    const Case kCases[] = {
        {"every type", true, SetOf({}), 3, 27},
        {"the first format's set", false, GOVChangeRemoveActions::FirstFormatTypes(), 1, -1},
        {"with Unknown", false, firstPlusUnknown, 2, 14},
        {"with Named", false, firstPlusNamed, 2, 14},
        {"GoToE", false, SetOf({25}), 3, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOVChangeRemoveActions> remove(c.all ? new GOVChangeRemoveActions
                                                             : new GOVChangeRemoveActions(c.types));
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        remove->WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(VecOf(versions), std::vector<int32_t>{c.version});
        GTable<int32_t> listed;
        EXPECT_EQ(record.ReadLongTable(GOVChangeRemoveActions::kTypesTag, listed), c.listed >= 0);
        if (c.listed >= 0) {
            EXPECT_EQ(listed.GetCount(), c.listed);
        }
        // Starts with no types, so whatever it holds afterwards came from the record. For version
        // 1 that is the whole first set, although no list is stored.
        GOVChangeRemoveActions read(SetOf({}));
        read.ReadSettings(record);
        EXPECT_EQ(read.GetTypes().Count(), remove->GetTypes().Count());
        for (int32_t type = 0; type <= 26; ++type)
            EXPECT_EQ(read.GetTypes().Contains(type), remove->GetTypes().Contains(type)) << type;
    }
}

// Covers what a reader makes of records that lack a version, a list or both, or that name a
// version it does not know.
TEST(GOVActionRecordsTest, OldRemovalRecordsStandForTheFirstFormatSet) {
    struct Case {
        const char* name;
        std::vector<int32_t> versions;
        bool withList;
        std::vector<int32_t> expected;
    };
    // The types 1 to 12 and 18, which a record stands for when its version gives the list no
    // meaning.
    const std::vector<int32_t> first = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};
    // The list 5 and 7 is used only when a version that has one is named; version 4 beside 2 does
    // no harm. Version 3 without a list means no types at all and does not fall back to the first
    // set.
    const Case kCases[] = {
        {"version 1 with a list", {1}, true, first},  {"no version list", {}, true, first},
        {"no version it can read", {9}, true, first}, {"version 2", {2}, true, {5, 7}},
        {"versions 2 and 4", {2, 4}, true, {5, 7}},   {"version 3 without a list", {3}, false, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // With no versions the tag is left out altogether, which is not the same as storing an
        // empty table.
        if (!c.versions.empty()) {
            GTable<int32_t> versions;
            for (int32_t v : c.versions)
                versions.Append(v);
            record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
        }
        if (c.withList)
            record.WriteLongTable(GOVChangeRemoveActions::kTypesTag, TableOf({5, 7}));
        // Starts with every type chosen, so reading has to replace the set; merely adding to it
        // would leave all 27.
        GOVChangeRemoveActions read;
        read.ReadSettings(record);
        std::vector<int32_t> types;
        for (int32_t type = 0; type <= 26; ++type)
            if (read.GetTypes().Contains(type))
                types.push_back(type);
        EXPECT_EQ(types, c.expected);
        // The settings show what was read.
        for (int32_t type = 1; type <= 26; ++type) {
            // The loop begins at 1 because Unknown has no setting. Nothing is published by hand
            // here: ReadSettings has to bring the settings up to date itself. The pointer is null
            // when there is no bool to read.
            const bool* value =
                GetValueAs<bool>(read.GetSetting(GOVChangeRemoveActions::SettingKeyOf(type)).Get());
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, read.GetTypes().Contains(type)) << type;
        }
    }
}

TEST(GOVActionRecordsTest, CheckRecordsListTheAllowedTypesInOrder) {
    struct Case {
        const char* name;
        GTable<int32_t> allowed;
        int32_t version;
        bool hasList;
    };
    // An empty list is stored as version 1 with no list. The order given is kept, 5 before 1, and
    // not sorted. Type 24 raises the version to 3, just as in the removal's records.
    const Case kCases[] = {
        {"nothing allowed", {}, 1, false},
        {"GoTo and URI", TableOf({5, 1}), 2, true},
        {"with GoToDPart", TableOf({1, 24}), 3, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GOVCheckActions check(c.allowed);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(VecOf(versions), std::vector<int32_t>{c.version});
        GTable<int32_t> listed;
        EXPECT_EQ(record.ReadLongTable(GOVCheckActions::kAllowedTag, listed), c.hasList);
        if (c.hasList) {
            EXPECT_EQ(VecOf(listed), VecOf(c.allowed));
        }
        // Starts with a type that none of the cases allows, so a leftover 7 would show that
        // reading had not cleared the old list.
        GOVCheckActions read(TableOf({7}));
        read.ReadSettings(record);
        EXPECT_EQ(VecOf(read.GetAllowed()), VecOf(c.allowed));
    }
    // Duplicates of a stored list are dropped; a version-1 record allows nothing.
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // Of the two 3s the first keeps its place, so 3, 3, 1 is read as 3, 1.
    record.WriteLongTable(GOVCheckActions::kAllowedTag, TableOf({3, 3, 1}));
    GOVCheckActions read;
    read.ReadSettings(record);
    EXPECT_EQ(VecOf(read.GetAllowed()), (std::vector<int32_t>{3, 1}));
    // Only the version is written anew and the list stays in the record. The reader, which still
    // holds 3 and 1 from before, must ignore the stored list and empty its own.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    read.ReadSettings(record);
    EXPECT_EQ(read.GetAllowed().GetCount(), 0);
}

TEST(GOVActionRecordsTest, SettingsAreOneBoolPerNamedType) {
    // Declared before the set is filled: a new removal shows false until published.
    GOVChangeRemoveActions remove;
    // A setting's key is a fixed prefix followed by the type's name, so renaming a type would also
    // change the key under which its setting is found.
    const GBuffer key = GOVChangeRemoveActions::SettingKeyOf(1);
    EXPECT_EQ(std::string(key.Data(), size_t(key.Length())), "ActionType_GoTo");
    const GBuffer last = GOVChangeRemoveActions::SettingKeyOf(26);
    EXPECT_EQ(std::string(last.Data(), size_t(last.Length())), "ActionType_RichMediaExecute");
    EXPECT_FALSE(*GetValueAs<bool>(remove.GetSetting(key).Get()));
    // Type 0 has no setting, so it cannot be switched through the settings and keeps whatever
    // state the set has.
    EXPECT_FALSE(remove.HasSetting(GOVChangeRemoveActions::SettingKeyOf(0)));
    // Copies the set into the settings. It has to come before LoadSettings below, which would
    // otherwise find false for each named type and drop them all.
    remove.PublishValues();
    EXPECT_TRUE(*GetValueAs<bool>(remove.GetSetting(key).Get()));
    // A value of another kind counts as false; Unknown is never touched.
    remove.SetSetting(key, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    remove.SetSetting(GOVChangeRemoveActions::SettingKeyOf(5),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(false)));
    remove.LoadSettings();
    EXPECT_FALSE(remove.GetTypes().Contains(1));
    EXPECT_FALSE(remove.GetTypes().Contains(5));
    EXPECT_TRUE(remove.GetTypes().Contains(0));
    // Of 27 types, 1 went because an int32_t is not accepted as true and 5 because it was set to
    // false, which leaves 25.
    EXPECT_EQ(remove.GetTypes().Count(), 25);

    // The check shares the removal's keys, but here true means allowed. The types are set as 12
    // and then 2 and come back as 2, 12, because loading goes through them in type order.
    GOVCheckActions check;
    check.SetSetting(GOVChangeRemoveActions::SettingKeyOf(12),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.SetSetting(GOVChangeRemoveActions::SettingKeyOf(2),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(VecOf(check.GetAllowed()), (std::vector<int32_t>{2, 12}));
}

// Each file is pruned, saved, read back and compared as an image. The saved file is then opened
// again to show that a second pass finds nothing more.
TEST_F(GOVActionsAndDestsTest, UnusedDestinationsGoAndTreesKeepTheirLimits) {
    struct Case {
        const char* file;
        const char* remaining;
    };
    // Limits shrink to the keys that survive: in dests.pdf the leaf left with B alone gets B,B,
    // and the node above spans B to E. Limits that stayed too wide or too narrow would mislead a
    // reader that searches the tree by them.
    const Case kCases[] = {
        // Chapter2 is named only by a string, which refers to the tree; the GoToR keeps E.
        {"dests.pdf", "Dests=Chapter1\n0:\n1:L=B,E\n2:L=B,B K=B\n2:L=E,E K=E\n"},
        // The later occurrence of a used key survives; the emptied leaf leaves its parent.
        {"duplicate.pdf", "-\n0:\n1:L=X,X K=X\n"},
        // Kids without limits: the middle node's limits come from the keys left below it.
        {"bare-kids.pdf", "-\n0:\n1:L=B,E\n2:K=B\n2:K=E\n"},
        // A root whose whole tree is unused stays, empty.
        {"unused.pdf", "Dests=Used\n0:\n"},
        {"dests-only.pdf", "Dests=\n0:\n1:L=K,K K=K\n"},
        // A tree that loops back on itself ends.
        {"loop.pdf", "-\n0:\n1:L=M,M\n2:L=M,M K=M\n2:again\n2:again\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        const std::string target = In("pruned.pdf");
        {
            GODocument document(structurefixtures::PathOf(In(c.file)));
            GOVChangeRemoveUnusedDests remove;
            Run(remove, document);
            EXPECT_EQ(InstancesOf(document, remove), 1);
            Save(document, target);
        }
        EXPECT_EQ(Readback("dests", target), c.remaining);
        ExpectRendersAlike(In(c.file), target);
        // Nothing is left to find or to remove.
        GODocument pruned(structurefixtures::PathOf(target));
        // Check and removal must agree on what is unused: on the pruned file the check files
        // nothing and the removal answers 0 for unchanged.
        GOVCheckUnusedDests check;
        Run(check, pruned);
        EXPECT_EQ(InstancesOf(pruned, check), 0);
        GOVChangeRemoveUnusedDests again;
        EXPECT_EQ(again.ChangeDocument(&pruned), 0);
    }
}

TEST_F(GOVActionsAndDestsTest, CheckMakesOneFindingPerDocument) {
    struct Case {
        const char* file;
        int instances;
    };
    // The number of unused destinations does not matter, the finding is for the document as a
    // whole. The looping tree also shows that the check comes to an end on it.
    const Case kCases[] = {
        {"dests.pdf", 1},      {"duplicate.pdf", 1}, {"unused.pdf", 1},
        {"dests-only.pdf", 1}, {"loop.pdf", 1},      {"noactions.pdf", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(structurefixtures::PathOf(In(c.file)));
        GOVCheckUnusedDests check;
        Run(check, document);
        EXPECT_EQ(InstancesOf(document, check), c.instances);
    }
}

// Check and removal run over separate copies of each file and must give the same number of
// instances, so the removal takes as much as the check reports.
TEST_F(GOVActionsAndDestsTest, JavaScriptGoesWhereTheFinderShowsIt) {
    struct Case {
        const char* file;
        int instances;
        const char* actions;
        const char* names;
    };
    // In js.pdf the script of the field without a widget is not among the 3 instances. It
    // therefore still shows as /JavaScript in the cleaned file, and the check on that file
    // nevertheless answers 0.
    const Case kCases[] = {
        // The link's whole A goes, the page keeps C, the outline keeps the child and sibling
        // of the item with the script; the field that is no widget keeps its script.
        {"js.pdf", 3, "/GoTo /GoTo /GoTo /GoTo /GoTo /JavaScript\n", "Dests\n"},
        {"jsnames.pdf", 1, "\n", "\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        {
            // A document of its own for the check, so that its findings are not counted with those
            // of the removal, which opens the file again.
            GODocument document(structurefixtures::PathOf(In(c.file)));
            GOVCheckJavascript check;
            check.CreateSharedState();
            EXPECT_EQ(RunChain(check, document), c.instances);
            EXPECT_TRUE(mViolated);
        }
        const std::string target = In("nojs.pdf");
        {
            GODocument document(structurefixtures::PathOf(In(c.file)));
            GOVChangeRemoveJavascript remove;
            EXPECT_EQ(RunChain(remove, document), c.instances);
            Save(document, target);
        }
        EXPECT_EQ(Readback("actions", target), c.actions);
        EXPECT_EQ(Readback("names", target), c.names);
        ExpectRendersAlike(In(c.file), target);
        // The saved file is loaded anew, so the check judges what was written and not what the
        // removal left in memory.
        GODocument cleaned(structurefixtures::PathOf(target));
        GOVCheckJavascript check;
        check.CreateSharedState();
        EXPECT_EQ(RunChain(check, cleaned), 0);
        EXPECT_FALSE(mViolated);
    }
}

TEST_F(GOVActionsAndDestsTest, DocumentsWithoutJavaScriptAreLeftAlone) {
    for (const char* file : {"noactions.pdf", "dests.pdf"}) {
        SCOPED_TRACE(file);
        GODocument document(structurefixtures::PathOf(In(file)));
        GOVChangeRemoveJavascript remove;
        // Asked twice: directly, where 0 means unchanged, and then through the select and the run,
        // where no instance may be filed either.
        EXPECT_EQ(remove.ChangeDocument(&document), 0);
        EXPECT_EQ(RunChain(remove, document), 0);
    }
}

TEST_F(GOVActionsAndDestsTest, MetaDataChecksReportTheirKindOfFeature) {
    struct Case {
        int32_t kind;
        int32_t id;
        int found;
    };
    // One finding on the document for form fields, bookmarks and threads, one on the page
    // with the thumbnail; marked content is counted object by object below.
    const Case kCases[] = {{0, 3150, 1}, {1, 3151, 1}, {2, 3152, 1}, {3, 3153, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        GOVCheckMetaData check(c.kind);
        // For the kinds 0 to 3 the id is 3150 plus the kind. Marked content does not follow on
        // directly; it has 3155.
        EXPECT_EQ(check.GetID(), c.id);
        {
            GODocument document(structurefixtures::PathOf(In("meta.pdf")));
            EXPECT_EQ(RunChain(check, document), c.found);
        }
        // The counterpart without any of these features, checked with a new object so that nothing
        // is carried over from the first run.
        GODocument empty(structurefixtures::PathOf(In("meta-empty.pdf")));
        GOVCheckMetaData again(c.kind);
        EXPECT_EQ(RunChain(again, empty), 0);
    }
    GOVCheckMetaData marked(GOVSelectMetaData::kMarkedContent);
    EXPECT_EQ(marked.GetID(), 3155);
    GODocument document(structurefixtures::PathOf(In("meta.pdf")));
    // Each marked object is an instance of its own, so the number depends on the page's content
    // and only a lower bound is asserted.
    EXPECT_GE(RunChain(marked, document), 1);
    GODocument empty(structurefixtures::PathOf(In("meta-empty.pdf")));
    GOVCheckMetaData unmarked(GOVSelectMetaData::kMarkedContent);
    EXPECT_EQ(RunChain(unmarked, empty), 0);
    // A kind outside the known ones must not get an id from the range of the real checks.
    EXPECT_LT(GOVCheckMetaData(7).GetID(), 3150);
}

TEST(GOVMetaDataRecordsTest, KindIsStoredAndLoadedOnlyByItsValueKind) {
    GOVCheckMetaData check(GOVSelectMetaData::kBookmarks);
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    check.WriteSettings(record);
    int32_t stored = -1;
    ASSERT_TRUE(record.ReadLong(GOVCheckMetaData::kKindTag, stored));
    EXPECT_EQ(stored, 2);
    // Starts with another kind than the stored one, so the 2 read back can only come from the
    // record.
    GOVCheckMetaData read(GOVSelectMetaData::kFormFields);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetCheckWhat(), 2);
    // A value of another kind leaves the kind; the right kind is taken, the id stays.
    read.SetSetting(GBuffer("DataToCheck"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
    // The value must have the enum's own C++ type. A plain int32_t is passed over even though it
    // holds a number, and the kind stays at 2.
    read.LoadSettings();
    EXPECT_EQ(read.GetCheckWhat(), 2);
    read.SetSetting(GBuffer("DataToCheck"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<GOVSelectMetaData::tCheckWhat>(
                        GOVSelectMetaData::kThumbnails)));
    read.LoadSettings();
    EXPECT_EQ(read.GetCheckWhat(), 1);
    // The id was fixed when the object was built for form fields. Neither reading bookmarks from
    // the record nor loading thumbnails from the settings moves it from 3150.
    EXPECT_EQ(read.GetID(), 3150);
}

// Whatever they look for, the metadata check is a check and its select a select: a run list
// counts its selection stack by these kinds.
TEST(GOVMetaDataRecordsTest, VisitorKindsDoNotFollowWhatIsChecked) {
    for (int32_t what = 0; what <= 4; ++what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(GOVCheckMetaData(what).GetKind(), GOVisitorBase::kCheck);
        EXPECT_EQ(GOVSelectMetaData(what).GetKind(), GOVisitorBase::kSelect);
    }
}

TEST_F(GOVActionsAndDestsTest, MarkedContentGoesLayersStay) {
    struct Case {
        const char* file;
        const char* marks;
    };
    // Only the optional content mark is spared, and only in the file that has layers. Without
    // layers the same /OC mark has no meaning and goes with the others.
    const Case kCases[] = {
        {"marked.pdf", "/OC BDC\n"},
        {"marked-nolayers.pdf", "\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Makes sure that the input has all three marks, so that a short list afterwards is the
        // work of the removal.
        EXPECT_EQ(Readback("marks", In(c.file)), "/Span BDC /OC BDC /Tag MP\n");
        const std::string target = In("unmarked.pdf");
        {
            GODocument document(structurefixtures::PathOf(In(c.file)));
            GOVRemoveMarkedContent remove;
            // Held from before the run until after the save, so the page that the chain edits is
            // the one committed below.
            const GSharedObject<GOPage> page = document.GetPage(0);
            EXPECT_GE(RunChain(remove, document), 1);
            // The removal changes the page's content in memory. It must be committed before
            // saving, or the file would be written with the old content and its marks.
            page->CommitContent(true);
            Save(document, target);
        }
        EXPECT_EQ(Readback("marks", target), c.marks);
        ExpectRendersAlike(In(c.file), target);
    }
}

} // namespace govactionsanddeststest
