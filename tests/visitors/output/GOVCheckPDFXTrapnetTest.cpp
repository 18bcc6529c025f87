// The trap network check over files written by pikepdf: the Trapped state, font fauxing, the
// process colour model of the appearance in use against the version or its output intent, the
// missing and unrecognized intents, PDF/X-6 forbidding trap networks, annotations of other
// subtypes, and the settings record with its two formats.
#include "visitors/output/GOVCheckPDFXTrapnet.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueString.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/services/GOPDFXSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcheckpdfxtrapnettest {

class GOVCheckPDFXTrapnetTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        runlistfixture::RunListTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/output/make_trapnet_fixtures.py", mTrapFolder));
    }

    // The check's run entry after it went over every page of the document behind a select-all,
    // as a run list walks them.
    GOVCheckPDFXTrapnet& RunOverPages(const GOVisitorBase& check, GODocument& document) {
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        check.ExpandInto(list);
        mEntries.clear();
        for (int32_t i = 0; i < list.GetCount(); ++i)
            mEntries.emplace_back(list[i]);
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t i = 0; i < document.GetPageCount(); ++i)
            pages.push_back(document.GetPage(i));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        for (const std::unique_ptr<GOVisitorBase>& entry : mEntries) {
            entry->SetSeverity(GrDefaultLogging::kWarning);
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
            entry->FinishRun();
        }
        return static_cast<GOVCheckPDFXTrapnet&>(*mEntries.back());
    }

    std::vector<std::unique_ptr<GOVisitorBase>> mEntries;
    std::unique_ptr<scratch::ScratchFolder> mTrapFolder;
};

TEST_F(GOVCheckPDFXTrapnetTest, JudgesTrapNetworksByTheRulesOfTheVersion) {
    struct Case {
        const char* file;
        int32_t version;
        // Instances of the unrecognized, missing, not-conforming and not-allowed records.
        std::vector<int> instances;
    };
    const Case cases[] = {
        {"trapped", 0, {0, 0, 0, 0}},
        {"unknown", 0, {0, 0, 1, 0}},
        {"false", 0, {0, 0, 1, 0}},
        {"faux-one", 0, {0, 0, 1, 0}},
        {"faux-empty", 0, {0, 0, 0, 0}},
        {"faux-dict", 0, {0, 0, 1, 0}},
        // PDF/X-1a wants CMYK whatever the intent says.
        {"rgb-cmyk", 0, {0, 0, 0, 0}},
        {"rgb-rgb", 2, {0, 0, 1, 0}},
        {"no-as", 0, {0, 0, 1, 0}},
        {"as-missing", 0, {0, 0, 1, 0}},
        {"square-only", 0, {0, 0, 0, 0}},
        // The other versions follow the output intent.
        {"rgb-cmyk", 1, {0, 0, 1, 0}},
        {"rgb-rgb", 1, {0, 0, 0, 0}},
        {"gray-gray", 4, {0, 0, 0, 0}},
        {"trapped", 5, {0, 0, 0, 0}},
        {"no-intent", 3, {0, 1, 0, 0}},
        {"custom", 1, {1, 0, 0, 0}},
        // The intent is not asked when the document is not trapped.
        {"false", 3, {0, 0, 1, 0}},
        // PDF/X-6 allows none, trapped or not.
        {"trapped", 8, {0, 0, 0, 1}},
        {"false", 9, {0, 0, 0, 1}},
        {"square-only", 8, {0, 0, 0, 0}},
        // PDF/A and unknown codes are not judged.
        {"false", 6, {0, 0, 0, 0}},
        {"false", 12, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " version " + std::to_string(c.version));
        GODocument document(
            pikepdffixtures::PathOf(mTrapFolder->Path(std::string(c.file) + ".pdf")));
        GOVCheckPDFXTrapnet prototype(c.version);
        prototype.CreateSharedState();
        GOVCheckPDFXTrapnet& check = RunOverPages(prototype, document);
        const std::vector<int> instances = {
            Instances(document, check.GetRecordConfiguration()),
            Instances(document, check.GetMissingConfiguration()),
            Instances(document, check.GetNotConformingConfiguration()),
            Instances(document, check.GetNotAllowedConfiguration())};
        EXPECT_EQ(instances, c.instances);
        // Every finding marks the shared PDF/X state.
        EXPECT_EQ(check.IsViolated(), instances != std::vector<int>(4, 0));
    }
}

TEST_F(GOVCheckPDFXTrapnetTest, RecordsNameTheVersion) {
    // The version names as the visitor kit's start registers them.
    static const GStringTableBuiltInEntry kNames[] = {
        {47050, "PDF/X-1a:2001"}, {47051, "PDF/X-3:2002"}, {47052, "PDF/X-1a:2003"},
        {47053, "PDF/X-3:2003"},  {47054, "PDF/X-4"},      {47055, "PDF/X-4p"},
        {47056, "PDF/X-6"},       {47057, "PDF/X-6p"},     {47058, "PDF/X-6n"},
        {47100, "PDF/A-1"},       {47101, "PDF/A-2"},
    };
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kNames,
                        int32_t(sizeof kNames / sizeof kNames[0]), false);
    GOVCheckPDFXTrapnet check(GOPDFXSupport::kPDFX32002);
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.PrepareRecordConfiguration();
    for (GrRecordConfiguration* configuration :
         {check.GetNotConformingConfiguration(), check.GetNotAllowedConfiguration()}) {
        ASSERT_NE(configuration, nullptr);
        const auto* name = dynamic_cast<const GrValueString*>(
            configuration->GetConstants()->GetValue(GName("PDFXVersion")));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(GString::ToStdString(name->GetText(), GUtf8EncodingGet()), "PDF/X-3:2002");
    }
}

TEST_F(GOVCheckPDFXTrapnetTest, RecordsKeepTheOldFormatForTheTwoOldestCodes) {
    GADoc doc(GAMakeInMemoryDocument());
    struct Case {
        int32_t version;
        int32_t recordVersion;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{4, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.version);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVCheckPDFXTrapnet written(c.version);
        written.WriteHeader(record);
        written.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.recordVersion);
        bool pdfx3 = true;
        ASSERT_TRUE(record.ReadBool(GOVCheckPDFXTrapnet::kPDFX3Tag, pdfx3));
        EXPECT_EQ(pdfx3, c.version == 1);
        GOVCheckPDFXTrapnet read(5);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPDFXVersion(), c.version);
    }
    // A record without a version list takes tag 1 when present, else code 0.
    struct Old {
        bool hasTag;
        bool pdfx3;
        int32_t version;
    };
    for (const Old& o : {Old{true, true, 1}, Old{true, false, 0}, Old{false, false, 0}}) {
        SCOPED_TRACE(o.hasTag);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        if (o.hasTag)
            record.WriteBool(GOVCheckPDFXTrapnet::kPDFX3Tag, o.pdfx3);
        record.WriteLong(GOVCheckPDFXTrapnet::kVersionTag, 4);
        GOVCheckPDFXTrapnet read(5);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetPDFXVersion(), o.version);
    }
    // Loading takes a long and gives 0 for anything else.
    GOVCheckPDFXTrapnet loaded(3);
    loaded.SetSetting(GBuffer("CheckPDFX"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(8)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetPDFXVersion(), 8);
    loaded.SetSetting(GBuffer("CheckPDFX"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetPDFXVersion(), 0);
}

TEST_F(GOVCheckPDFXTrapnetTest, ACopySharesThePDFXState) {
    GOVCheckPDFXTrapnet check(GOPDFXSupport::kPDFX6);
    check.CreateSharedState();
    const std::unique_ptr<GOVisitorBase> copy(check.Clone());
    GODocument document(pikepdffixtures::PathOf(mTrapFolder->Path("trapped.pdf")));
    RunOverPages(*copy, document);
    EXPECT_TRUE(check.IsViolated());
}

} // namespace govcheckpdfxtrapnettest
