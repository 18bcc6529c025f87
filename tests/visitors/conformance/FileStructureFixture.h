#pragma once

// What the tests of the file-level checks share: the crafted files (written once per test
// binary, with the facts Python reads from their raw bytes) and a run of an action as a run list
// runs it, the document and every page walked by each of its entries in turn.

#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace filestructurefixture {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class FileStructureTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/conformance/make_file_structure_fixtures.py", Folder()));
            std::ifstream lines(Folder()->Path("facts.txt"));
            std::string file, key, value;
            while (lines >> file >> key >> value)
                Facts()[file].insert({key, value});
        }
        ASSERT_TRUE(Folder());
        RunListTest::SetUp();
    }

    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // By file, what Python read from its bytes; a key may repeat (one per xref section).
    static std::map<std::string, std::multimap<std::string, std::string>>& Facts() {
        static std::map<std::string, std::multimap<std::string, std::string>> sFacts;
        return sFacts;
    }
    static std::string Fact(const std::string& file, const std::string& key) {
        const auto it = Facts()[file].find(key);
        return it == Facts()[file].end() ? std::string() : it->second;
    }
    static std::vector<std::string> AllFacts(const std::string& file, const std::string& key) {
        std::vector<std::string> values;
        const auto range = Facts()[file].equal_range(key);
        for (auto it = range.first; it != range.second; ++it)
            values.push_back(it->second);
        return values;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }
    static GPathName FixturePath(const std::string& name) {
        return pikepdffixtures::PathOf(Fixture(name));
    }

    // The entries of the action behind a select-all, each prepared (everything logged at
    // warning severity), walked over the document and its pages, taken out of the document and
    // finished, as a run takes them.
    static void RunAction(GOVisitorBase& action, GODocument& document, Entries& entries) {
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (const std::unique_ptr<GOVisitorBase>& entry : entries) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
            entry->FinishRun();
        }
    }

    // Whether qpdf finds the file free of errors and warnings.
    static bool QpdfFindsNoProblem(const std::string& file) {
        std::string output;
        return shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output) == 0 &&
               output.find("No syntax or stream encoding errors found") != std::string::npos;
    }
};

} // namespace filestructurefixture
