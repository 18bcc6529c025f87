#pragma once

// What the tests of the DeviceN, spot-colour and printing-order checks share: the DeviceN
// fixtures pikepdf writes once per test binary, the colour engine's caches for the colour kind
// of embedded output-intent profiles, and a check run as an action list runs it: each run entry
// over the document and then its pages, and the end of the document for the check.

#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace devicencheckfixture {

using runlistfixture::Entries;

// What one run of a check over a file left on one of its record configurations.
struct Findings {
    std::vector<int> pages;
    int document = 0;
    std::vector<GrValueRef> values;
};

class DeviceNCheckTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_devicen_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
        RunListTest::SetUp();
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            GOICC2GCICCSpaceMap::Startup();
            GOPDFXSupport::CreateICCProfileInfoCache();
            mStartedColourEngine = true;
        }
    }
    void TearDown() override {
        mEntries.clear();
        mRuns.clear();
        mChecks.clear();
        mDocument.reset();
        if (mStartedColourEngine) {
            GOPDFXSupport::DestroyICCProfileInfoCache();
            GOICC2GCICCSpaceMap::Terminate();
            GCICCProfileCache::DestroyInstance();
        }
        RunListTest::TearDown();
    }

    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Runs the check (at warning level) over the file and answers its run entry, which stays
    // with the document until the next run or the end of the test.
    template <class Check>
    Check* RunCheck(const Check& prototype, const std::string& file) {
        return RunCheckAt(prototype, Fixture(file));
    }
    // The same over a file given by its path; the file must open.
    template <class Check>
    Check* RunCheckAt(const Check& prototype, const std::string& path) {
        OpenForChecks(path);
        Check* run = AddCheck(prototype);
        RunChecks();
        return run;
    }

    // Opens the file (which must open) for the checks AddCheck gathers and RunChecks runs over
    // it; the run entries of earlier runs go.
    void OpenForChecks(const std::string& path) {
        mEntries.clear();
        mRuns.clear();
        mChecks.clear();
        mDocument.reset();
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(path));
    }
    // Adds the check (at warning level) to the action list of the open file and answers its run
    // entry, which stays with the document until the next opening or the end of the test.
    template <class Check>
    Check* AddCheck(const Check& prototype) {
        mChecks.emplace_back(prototype.Clone());
        GOVisitorBase* check = mChecks.back().get();
        check->SetSeverity(GrDefaultLogging::kWarning);
        // A flag of its own, as a compliance item gives its checks, which the run entry shares.
        if (auto* pdfx = dynamic_cast<GOPDFXSupport::GOPartialPDFXCheck*>(check))
            pdfx->CreateSharedState();
        Entries added;
        runlistfixture::Expand({check}, added);
        Check* run = runlistfixture::EntryOf<Check>(added);
        if (run)
            mRuns.push_back(run);
        else
            ADD_FAILURE() << "no run entry";
        for (std::unique_ptr<GOVisitorBase>& entry : added)
            mEntries.push_back(std::move(entry));
        return run;
    }
    // Runs the action list over the open file: each entry over the document and then its pages,
    // then the end of the document for every check, then the end of every entry's run.
    void RunChecks() {
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t page = 0; page < mDocument->GetPageCount(); ++page)
            pages.push_back(mDocument->GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(mDocument.get()));
        for (const std::unique_ptr<GOVisitorBase>& entry : mEntries) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            mDocument->Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
        }
        for (GOVisitorBase* run : mRuns) {
            mDocument->PushSelection(true);
            run->LeaveDocument(mDocument.get());
            mDocument->Pop();
        }
        for (const std::unique_ptr<GOVisitorBase>& entry : mEntries)
            entry->FinishRun();
    }

    // The instances per page and at document level, and the values under the key.
    Findings FindingsOf(GrRecordConfiguration* configuration, const char* key = nullptr) {
        Findings findings;
        if (!configuration) {
            ADD_FAILURE() << "no record configuration";
            return findings;
        }
        findings.pages = PageInstances(*mDocument, configuration);
        findings.document = Instances(*mDocument, configuration);
        for (int count : findings.pages)
            findings.document -= count;
        if (key)
            findings.values = Values(*mDocument, configuration, key);
        return findings;
    }

    static std::vector<int> Pages(int count, std::vector<int> reported) {
        std::vector<int> counts(size_t(count), 0);
        for (int page : reported)
            counts.at(size_t(page)) += 1;
        return counts;
    }

    std::unique_ptr<GODocument> mDocument;
    Entries mEntries;
    // The run entries of the checks, in the order they were added, and the copies they came from.
    std::vector<GOVisitorBase*> mRuns;
    std::vector<std::unique_ptr<GOVisitorBase>> mChecks;
    bool mStartedColourEngine = false;
};

} // namespace devicencheckfixture
