#pragma once

// A report database made current for each test, one run of a visitor over a whole model
// document, and the document-level record a visitor filed.

#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/StructureFixtures.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace documentrun {

class DocumentRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(structurefixtures::NeedFixtures(mFolder));
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        mScope.End();
        mDatabase.reset();
    }

    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    // Prepares the visitor's reporting (everything logged), takes it into and out of the
    // document, selected as a run list starts, and finishes its run, also when the walk throws;
    // the document's own walk has no pages to give a document-level visitor.
    static void Run(GOVisitorBase& visitor, GODocument& document) {
        visitor.SetSeverity(GrDefaultLogging::kWarning);
        visitor.PrepareRun();
        document.PushSelection(true);
        try {
            visitor.PrepareRecordConfiguration();
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            document.Process(visitor);
            visitor.LeaveDocument(&document);
        } catch (...) {
            document.Pop();
            visitor.FinishRun();
            throw;
        }
        document.Pop();
        visitor.FinishRun();
    }

    const GrRecord* RecordOf(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return nullptr;
        return slice->GetRecordCollection()->FindRecord(configuration);
    }

    // The number of instances the visitor's own record holds for the document.
    int InstancesOf(GODocument& document, GOVisitorBase& visitor) {
        return int(
            finding::IDsUnder(RecordOf(document, visitor.GetRecordConfiguration()), "Instances")
                .size());
    }

    std::string mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

} // namespace documentrun
