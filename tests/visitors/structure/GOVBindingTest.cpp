#include "core/containers/GTable.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/structure/GOVChangeBinding.h"
#include "visitors/structure/GOVCheckBinding.h"
#include "visitors/structure/GOVSelectByBinding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govbindingtest {

class GOVBindingTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/document/make_info_fixtures.py", mBindingFolder));
    }

    std::string BindingFixture(const std::string& name) const {
        return mBindingFolder->Path() + "/" + name;
    }

    // The catalog's /ViewerPreferences /Direction as qpdf's JSON gives it, "-" when absent.
    static std::string QpdfDirection(const std::string& file) {
        std::string output;
        shellcommand::RunCommand(
            "qpdf --json --json-key=qpdf '" + file + "' | " + pikepdffixtures::kPython +
                " -c 'import json,sys\n"
                "d=json.load(sys.stdin)[\"qpdf\"][1]\n"
                "root=next(v[\"value\"] for v in d.values() if isinstance(v,dict) and "
                "isinstance(v.get(\"value\"),dict) and v[\"value\"].get(\"/Type\")==\"/Catalog\")\n"
                "vp=root.get(\"/ViewerPreferences\",{})\n"
                "vp=d[\"obj:\"+vp][\"value\"] if isinstance(vp,str) else vp\n"
                "print(vp.get(\"/Direction\",\"-\"))\n"
                "' 2>&1",
            &output);
        return output;
    }

    std::unique_ptr<scratch::ScratchFolder> mBindingFolder;
};

TEST_F(GOVBindingTest, SelectFindsTheDocumentsOfItsBinding) {
    struct Case {
        const char* file;
        GODocument::Binding binding;
        bool selected;
    };
    const Case kCases[] = {{"bare.pdf", GODocument::kLeftToRight, true},
                           {"bare.pdf", GODocument::kRightToLeft, false},
                           {"r2l.pdf", GODocument::kLeftToRight, false},
                           {"r2l.pdf", GODocument::kRightToLeft, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(int(c.binding)));
        GODocument document(structurefixtures::PathOf(BindingFixture(c.file)));
        GOVSelectByBinding select(c.binding);
        EXPECT_EQ(select.SelectDocument(&document), c.selected);
        EXPECT_EQ(select.SelectObject(nullptr), c.selected);
    }
}

TEST_F(GOVBindingTest, FixWritesTheDirectionOnlyWhenItDiffers) {
    const std::string target = BindingFixture("bound-right.pdf");
    {
        GODocument document(structurefixtures::PathOf(BindingFixture("bare.pdf")));
        GOVChangeBinding left(GODocument::kLeftToRight);
        Run(left, document);
        EXPECT_EQ(InstancesOf(document, left), 0);
        GOVChangeBinding right(GODocument::kRightToLeft);
        Run(right, document);
        EXPECT_EQ(InstancesOf(document, right), 1);
        const GrValue* constant =
            right.GetRecordConfiguration()->GetConstants()->GetValue(GName("Binding"));
        const auto* text = dynamic_cast<const GrValueStringID*>(constant);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetID(), 4309410);
        const GADocSaveParams params(structurefixtures::PathOf(target), 1, 0, 0);
        document.Save(&params);
    }
    std::string output;
    EXPECT_TRUE(structurefixtures::QpdfChecks(target, output)) << output;
    EXPECT_EQ(QpdfDirection(target), "/R2L\n");
    EXPECT_EQ(QpdfDirection(BindingFixture("bare.pdf")), "-\n");
}

TEST_F(GOVBindingTest, CheckNamesTheBindingItFound) {
    GODocument document(structurefixtures::PathOf(BindingFixture("bare.pdf")));
    GOVCheckBinding check(GODocument::kLeftToRight);
    ASSERT_NE(check.GetSelectVisitor(), nullptr);
    Run(check, document);
    EXPECT_EQ(InstancesOf(document, check), 1);
    const auto* text = dynamic_cast<const GrValueStringID*>(
        check.GetRecordConfiguration()->GetConstants()->GetValue(GName("DocumentBinding")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetID(), 4300530);
}

TEST(GOVBindingSettingsTest, TheTwoStoredFormsReadBack) {
    struct Case {
        bool hasTag;
        int32_t stored;
        GODocument::Binding check;
        GODocument::Binding change;
    };
    // The check stores the value, the fix 0 for left and 1 for right.
    const Case kCases[] = {{true, 0, GODocument::kLeftToRight, GODocument::kLeftToRight},
                           {true, 1, GODocument::kLeftToRight, GODocument::kRightToLeft},
                           {true, 2, GODocument::kRightToLeft, GODocument::kRightToLeft},
                           {true, 5, GODocument::kLeftToRight, GODocument::kRightToLeft},
                           {false, 0, GODocument::kRightToLeft, GODocument::kRightToLeft}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.hasTag) + " " + std::to_string(c.stored));
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        if (c.hasTag)
            record.WriteLong(GOVCheckBinding::kBindingTag, c.stored);
        GOVCheckBinding check(GODocument::kRightToLeft);
        check.ReadSettings(record);
        EXPECT_EQ(check.GetBinding(), c.check);
        GOVChangeBinding change(GODocument::kRightToLeft);
        change.ReadSettings(record);
        EXPECT_EQ(change.GetBinding(), c.change);
    }
    for (GODocument::Binding binding : {GODocument::kLeftToRight, GODocument::kRightToLeft}) {
        recordfile::RecordDocument checkDocument;
        const GOTaggedRecord checkRecord(checkDocument.Record(), false, false);
        GOVCheckBinding(binding).WriteSettings(checkRecord);
        int32_t stored = -1;
        EXPECT_TRUE(checkRecord.ReadLong(GOVCheckBinding::kBindingTag, stored));
        EXPECT_EQ(stored, int32_t(binding));
        recordfile::RecordDocument changeDocument;
        const GOTaggedRecord changeRecord(changeDocument.Record(), false, false);
        GOVChangeBinding(binding).WriteSettings(changeRecord);
        EXPECT_TRUE(changeRecord.ReadLong(GOVChangeBinding::kBindingTag, stored));
        EXPECT_EQ(stored, binding == GODocument::kLeftToRight ? 0 : 1);
    }
}

} // namespace govbindingtest
