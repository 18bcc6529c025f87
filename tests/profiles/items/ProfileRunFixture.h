#pragma once

// A profile run as the program's pieces make one, joined here since no operation of the program
// runs a whole profile: the visitor kit started; a profile made in the file manager's database
// and filled through the editor tool, saved and opened again as a profile file; every item of
// its switched-on categories, in category and record order, asked for its check, fix, secondary
// check and secondary fix visitors; all of them in one run list, each list that begins with no
// select behind the select-all operator, expanded and validated strictly;
// and every entry walked over a document's layers and pages with a report database current.

#include "core/memory/GAutoPtr.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmAcquiredFile.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetDBClient.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/ResidentPython.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileEditorFixture.h"
#include "tests/profiles/items/ProfileRunList.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorExHandler.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/output/GOVCheckBlendingColorSpace.h"
#include "visitors/structure/GOVCheckAnnotInArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace profilerun {

// The findings of one visitor of the run: its id, its record configuration's message, the
// instances of the document's record and of its pages' records together, and the information
// field ("InfoType") the visitor looks at, 0 for visitors that look at none.
struct Finding {
    int32_t visitorID;
    int32_t messageID;
    int instances;
    int32_t field = 0;
    bool operator<(const Finding& other) const {
        return std::make_tuple(visitorID, messageID, field, instances) <
               std::make_tuple(other.visitorID, other.messageID, other.field, other.instances);
    }
    bool operator==(const Finding& other) const { return !(*this < other) && !(other < *this); }
};

// What a shell command prints on its standard output; its exit status into status. Its standard
// error is thrown away: a command that ends in " 2>/dev/null" itself is run without it, so that a
// probe script of plain words is answered by the resident interpreter.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    const std::string discard = " 2>/dev/null";
    const bool discards =
        command.size() >= discard.size() &&
        command.compare(command.size() - discard.size(), std::string::npos, discard) == 0;
    std::string output;
    const int code = residentpython::Run(
        discards ? command.substr(0, command.size() - discard.size()) : command, false, output);
    if (status)
        *status = code;
    return output;
}

inline std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

// What a probe script of the source tree prints for the file, without its last line break.
inline std::string Probe(const char* script, const std::string& file) {
    int status = -1;
    std::string output = Shell(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR "/" +
                                   script + " " + Quote(file),
                               &status);
    EXPECT_EQ(status, 0) << script << " " << file;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

inline bool SameFindings(std::vector<Finding> a, std::vector<Finding> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

inline std::string Describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += std::to_string(f.visitorID) + "/" + std::to_string(f.messageID) +
                (f.field ? " field " + std::to_string(f.field) : std::string()) + " x" +
                std::to_string(f.instances) + "; ";
    return text;
}

// The report database of the action-list run tests, with its readers of records.
class RunReport : public runlistfixture::RunListTest {
public:
    using RunListTest::CommitPageSlices;
    using RunListTest::Instances;
    using RunListTest::PageValues;
    using RunListTest::SetUp;
    using RunListTest::StoredInstances;
    using RunListTest::TearDown;
    using RunListTest::Values;
    void TestBody() override {}
};

class ProfileRunTest : public ProfileEditorTest {
protected:
    void SetUp() override {
        ProfileEditorTest::SetUp();
        ASSERT_TRUE(GOVKitStartup());
        mReport.SetUp();
    }
    void TearDown() override {
        mPages.clear();
        mReport.TearDown();
        GOVKitShutdown();
        ProfileEditorTest::TearDown();
    }

    // A new profile of the database, filled by fill through the editor tool (which switches on
    // the categories it fills) and saved.
    void MakeDatabaseProfile(const std::string& name,
                             const std::function<void(GpetProfileEditorTool&)>& fill) {
        {
            GpetDBClient client;
            GAutoPtr<GfmAcquiredFile> made;
            client.AcquireNew(made, FindFileType(kProfileKind));
            auto* fresh = dynamic_cast<GmAcquiredProfile*>(made.Get());
            ASSERT_NE(fresh, nullptr);
            fresh->GetProfile()->SetName(GString(name.substr(0, name.rfind('.')).c_str()));
            fresh->SetSourcePath(mFolder.PathOf(name));
            ASSERT_TRUE(fresh->Commit());
        }
        GpetProfileEditorTool& tool = Open(name);
        fill(tool);
        ASSERT_TRUE(tool.Save());
    }

    // The saved profile opened again, every item of its switched-on categories asked for its
    // four lists in that order, all taken into the table (then mMoreVisitors' visitors),
    // expanded and validated strictly. The
    // colour-management category comes first: its visitor sets up colour conversion for the
    // visitors after it, as the legacy profile's conversion puts it at the head of the run.
    void BuildRunList(const std::string& name, GOVTable& table) {
        GmProfileFile file(mFolder.PathOf(name), false);
        ASSERT_TRUE(file.IsValid());
        const GmProfile& profile = *file.GetProfile();
        profilerunlist::RunListJoin join(table);
        std::vector<int32_t> categories = {GpetColorManagement::kCategory};
        for (int32_t category = GpetProfileItemManager::kFirstCategory;
             category <= GpetProfileItemManager::kLastCategory; ++category)
            if (category != GpetColorManagement::kCategory)
                categories.push_back(category);
        for (const int32_t category : categories) {
            if (!profile.IsCategoryOn(category))
                continue;
            GTable<GADict> records;
            CollectCategoryRecords(profile, category, records);
            for (int32_t i = 0; i < records.GetCount(); ++i) {
                const auto item = GpetProfileItemManager::Instance().ItemFromRecord(
                    GOTaggedRecord(records[i], false, false));
                if (!item)
                    continue;
                try {
                    join.AppendItem(*item, profile);
                } catch (const GException& error) {
                    ADD_FAILURE() << "item " << item->GetID() << " raised " << error.GetErrorId();
                }
            }
        }
        if (mMoreVisitors)
            mMoreVisitors(table, profile);
        table.EnsureLeadingSelect();
        table.Expand();
        GString message;
        int32_t line = 0;
        EXPECT_EQ(table.Validate(message, line, true), GOVTable::kValid)
            << "line " << line << ": " << GString::ToStdString(message, GUtf8EncodingGet());
    }

    // Every entry prepared and walked over the document and each of its pages, in list order;
    // then the run is finished and the pages' contents committed. Page by page (mPageByPage)
    // the entries walk the document first (its layers left out), then each page begins for
    // every entry, every entry walks it and it finishes for every entry, and they leave the
    // document at the end, as a runner that takes each page through the whole list does: only
    // so do the colour-management levels that an entry sets up for a page hold for the entries
    // after it.
    void Run(GOVTable& table, GODocument& document) {
        for (int32_t page = int32_t(mPages.size()); page < document.GetPageCount(); ++page)
            mPages.push_back(document.GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        if (mPageByPage) {
            for (int32_t i = 0; i < entries.GetCount(); ++i) {
                entries[i]->PrepareRun();
                entries[i]->PrepareRecordConfiguration();
                document.Process(*entries[i]);
            }
            for (const GSharedObject<GOPage>& page : mPages) {
                for (int32_t i = 0; i < entries.GetCount(); ++i)
                    entries[i]->BeginPage(page.Get());
                for (int32_t i = 0; i < entries.GetCount(); ++i)
                    page->Process(*entries[i]);
                for (int32_t i = 0; i < entries.GetCount(); ++i)
                    entries[i]->FinishPage(page.Get());
            }
            for (int32_t i = 0; i < entries.GetCount(); ++i)
                entries[i]->LeaveDocument(&document);
            for (int32_t i = 0; i < entries.GetCount(); ++i)
                entries[i]->FinishRun();
        } else {
            // Each entry's run ends with its walk.
            for (int32_t i = 0; i < entries.GetCount(); ++i)
                runlistfixture::RunEntry(*entries[i], document, mPages);
        }
        // As the run's page saver does once a page is done.
        for (const GSharedObject<GOPage>& page : mPages)
            page->CommitContent(true);
    }

    // The records an entry reports into: its own, and those it makes besides for findings of
    // their own (the page-box check's width, height and both-sides records, the separation
    // count's records of the names and of no separation at all, the blending-space
    // check's page, form and soft-mask records, the complete or subset check's record, the
    // missing-character check's record per finding, the embed-font and un-embed fixes' records,
    // the printable-area check's record by annotation type, the object ink-coverage check's
    // records of objects and of image areas).
    static std::vector<GrRecordConfiguration*> RecordConfigurations(const GOVisitorBase& entry) {
        std::vector<GrRecordConfiguration*> out = {entry.GetRecordConfiguration()};
        if (const auto* box = dynamic_cast<const GOVCheckPageBox*>(&entry)) {
            for (GrRecordConfiguration* configuration :
                 {box->GetWidthConfiguration(), box->GetHeightConfiguration(),
                  box->GetBothConfiguration()})
                out.push_back(configuration);
        }
        if (const auto* blending = dynamic_cast<const GOVCheckBlendingColorSpace*>(&entry))
            for (int32_t record = 0; record < GOVCheckBlendingColorSpace::kRecordCount; ++record)
                out.push_back(blending->GetConfiguration(
                    static_cast<GOVCheckBlendingColorSpace::Record>(record)));
        if (const auto* separations = dynamic_cast<const GOVCheckNumSeparations*>(&entry)) {
            out.push_back(separations->GetNamesConfiguration());
            out.push_back(separations->GetCountConfiguration());
        }
        if (const auto* subsets = dynamic_cast<const GOVCheckFontComplSubset*>(&entry))
            out.push_back(subsets->GetConfiguration());
        if (const auto* ink = dynamic_cast<const GOVCheckCMYKInkCoverage*>(&entry)) {
            out.push_back(ink->GetObjectsRecord());
            out.push_back(ink->GetImagesRecord());
        }
        if (const auto* area = dynamic_cast<const GOVCheckAnnotInArea*>(&entry))
            out.push_back(area->GetAreaConfiguration());
        if (const auto* missing = dynamic_cast<const GOVCheckMissingCharacters*>(&entry))
            for (int32_t finding = 0; finding < GOVCheckMissingCharacters::kFindingCount; ++finding)
                out.push_back(missing->GetConfiguration(finding));
        if (const auto* embed = dynamic_cast<const GOVChangeEmbedFont*>(&entry))
            for (int32_t record = 0; record < GOVChangeEmbedFont::kRecordCount; ++record)
                out.push_back(embed->GetConfiguration(record));
        if (const auto* unembed = dynamic_cast<const GOVUnEmbedFont*>(&entry))
            for (int32_t record = 0; record < GOVUnEmbedFont::kRecordCount; ++record)
                out.push_back(unembed->GetConfiguration(record));
        out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
        return out;
    }

    // The findings of every record of the entries that found something, as the report database
    // stores them: the page slices are committed first, so that each record holds an object once
    // under a value (a path and its own sub-paths are one object; a page failing both sides of
    // the page-box check is one instance of the both-sides record), and findings about objects
    // a later entry removed are left out.
    std::vector<Finding> Findings(const GOVTable& table, GODocument& document) {
        std::vector<Finding> out;
        mReport.CommitPageSlices(document);
        const GTable<GOVisitorBase*>& entries = table.Visitors();
        for (int32_t i = 0; i < entries.GetCount(); ++i) {
            std::vector<GrRecordConfiguration*> configurations = RecordConfigurations(*entries[i]);
            if (mWithFailures)
                if (GrRecordConfiguration* failure =
                        entries[i]->GetVisitorExHandler().GetFailureConfiguration())
                    configurations.push_back(failure);
            for (GrRecordConfiguration* configuration : configurations) {
                const int instances = mReport.StoredInstances(document, configuration);
                if (instances <= 0)
                    continue;
                const GSharedObject<GValueImp> field = entries[i]->GetSetting(GBuffer("InfoType"));
                const int32_t* fieldValue = GetValueAs<int32_t>(field.Get());
                out.push_back({entries[i]->GetID(), configuration->GetContext()->GetMessageID(),
                               instances, fieldValue ? *fieldValue : 0});
            }
        }
        return out;
    }

    // The profile's run over the file: its findings, and, with a saved name, the document saved
    // there in full.
    std::vector<Finding> RunProfile(const std::string& profile, const std::string& file,
                                    const std::string& saved = std::string()) {
        GOVTable table;
        BuildRunList(profile, table);
        std::vector<Finding> findings;
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            Run(table, document);
            findings = Findings(table, document);
            mPages.clear();
            if (!saved.empty()) {
                const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
                document.Save(&params);
            }
        } catch (const GException& error) {
            mPages.clear();
            ADD_FAILURE() << file << ": the run raised " << error.GetErrorId();
        }
        return findings;
    }

    RunReport mReport;
    std::vector<GSharedObject<GOPage>> mPages;
    bool mPageByPage = false;
    // Findings take in the entries' failure records too (an entry that failed on an object says
    // so there).
    bool mWithFailures = false;
    // Visitors the run list takes after the profile's items (a compliance item's fix steps, say).
    std::function<void(GOVTable&, const GmProfile&)> mMoreVisitors;
};

} // namespace profilerun
