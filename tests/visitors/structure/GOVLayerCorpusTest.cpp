#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrReportDatabase.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/structure/GOVChangeRemoveFromOC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govlayercorpustest {

constexpr int32_t kMaxPages = 20;

std::vector<std::string> FilesWithOptionalContent() {
    std::vector<std::string> found;
    for (const std::string& file : corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false)) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes = filebytes::ReadStream(in);
        if (bytes.find("OCProperties") != std::string::npos)
            found.push_back(file);
    }
    return found;
}

// Layers with their print states, order, /ON, /OFF, base state and /AS as qpdf's JSON shows
// them; empty when qpdf cannot read the file.
std::string OptionalContentOf(const std::string& file) {
    std::string output;
    if (shellcommand::RunCommand(
            "qpdf --json --json-key=qpdf '" + file + "' 2>/dev/null | " + pikepdffixtures::kPython +
                " " QZV_SOURCE_DIR "/tests/visitors/structure/oc_properties_probe.py 2>&1",
            &output) != 0)
        return std::string();
    return output;
}

bool QpdfChecks(const std::string& file) {
    std::string output;
    return shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output) == 0;
}

// Every object of the corpus files with optional content leaves all its layers: the files stay
// sound for qpdf when they were, and their layers, orders, states and print usages stay as qpdf
// read them before.
TEST(GOVLayerCorpusTest, RemovalFromAllLayersKeepsTheConfiguration) {
    QZV_NEED_CORPUS();
    const std::unique_ptr<scratch::ScratchFolder> folder(new scratch::ScratchFolder());
    GrReportDatabase database;
    GrReportDatabaseScope databaseScope;
    GrReportDatabase::Push(&database, databaseScope);
    int compared = 0;
    for (const std::string& file : FilesWithOptionalContent()) {
        SCOPED_TRACE(file);
        const std::string before = OptionalContentOf(file);
        if (before.empty())
            continue;
        const std::string target = folder->Path() + "/out.pdf";
        try {
            GODocument document(pikepdffixtures::PathOf(file));
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            GTable<GOOCGroup*> groups;
            if (GOOCProperties* properties = document.GetOptionalContent())
                properties->GetOCGroups(groups);
            GOVSelectOperator all(GOVSelectOperator::kSelectAll);
            GOVChangeRemoveFromOC remove(true);
            const int32_t pages = std::min(document.GetPageCount(), kMaxPages);
            for (GOVisitorBase* entry : std::vector<GOVisitorBase*>{&all, &remove}) {
                entry->PrepareRun();
                for (int32_t i = 0; i < groups.GetCount(); ++i)
                    groups[i]->Process(*entry);
                for (int32_t i = 0; i < pages; ++i)
                    document.GetPage(i)->Process(*entry);
            }
            all.FinishRun();
            remove.FinishRun();
            for (int32_t i = 0; i < pages; ++i)
                document.GetPage(i)->CommitContent(true);
            const GADocSaveParams params(pikepdffixtures::PathOf(target), 1, 0, 0);
            document.Save(&params);
        } catch (const GException&) {
            // A file the model refuses is no finding of this action.
            continue;
        }
        if (QpdfChecks(file)) {
            EXPECT_TRUE(QpdfChecks(target));
        }
        EXPECT_EQ(OptionalContentOf(target), before);
        ++compared;
    }
    databaseScope.End();
    EXPECT_GE(compared, 5);
}

} // namespace govlayercorpustest
