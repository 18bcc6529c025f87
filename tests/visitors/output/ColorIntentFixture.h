#pragma once

// What the tests of the output-intent colour visitors share: the colour engine started, the
// fixture files pikepdf writes once per test binary, a whole walk of run entries over a document
// (the document, every page, the end of the document) and what a walk left selected on a page.

#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace colorintentfixture {

using runlistfixture::Entries;

class ColorIntentTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_color_intent_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
        if (GCICCProfileCache::Instance() == nullptr) {
            GCICCProfileCache::CreateInstance();
            mStartedCache = true;
        }
        if (GOICC2GCICCSpaceMap::Instance() == nullptr) {
            GOICC2GCICCSpaceMap::Startup();
            mStartedMap = true;
        }
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        if (mStartedMap)
            GOICC2GCICCSpaceMap::Terminate();
        if (mStartedCache)
            GCICCProfileCache::DestroyInstance();
    }

    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Each entry in turn walks the document, every page and the end of the document and
    // finishes its run, as a run does; the pages stay held so that their selections last from one
    // entry to the next.
    static void Walk(Entries& entries, GODocument& document,
                     std::vector<GSharedObject<GOPage>>& pages, bool leaveDocument = true) {
        for (int32_t page = int32_t(pages.size()); page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(true);
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            if (leaveDocument) {
                entry->LeaveDocument(&document);
                entry->FinishRun();
            }
        }
    }

    // What the walk left selected of the page's content objects, in content order.
    static std::vector<bool> Selected(GOPage& page) {
        std::vector<bool> picks;
        GOContent* content = page.GetContent();
        if (content == nullptr)
            return picks;
        for (int32_t i = 0; i < content->GetCount(); ++i)
            picks.push_back(content->GetAt(i)->IsSelected());
        return picks;
    }

    bool mStartedCache = false;
    bool mStartedMap = false;
};

} // namespace colorintentfixture
