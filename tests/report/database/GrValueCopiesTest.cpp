// Values that describe objects of the checked document (its colour spaces, the form that shows a
// finding) are filed in the records of its pages, or set as a constant of a configuration, and
// read once the document has closed, as reports and result views read them, from memory and from
// the store; then the database ends and the next file is opened and closed. They keep what they
// describe throughout, and nothing of theirs is left pointing into a closed document or an ended
// database.

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrConfigurationPool.h"
#include "report/database/GrRDBPageSliceCache.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecord.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrAnyObjectID.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueViewingMode.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/report/database/FindingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grvaluecopiestest {

const GName kFound("Found");

std::string Utf8(const GString& text) {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

GrValue* SpaceValue(const GADict& resources, const char* name) {
    auto* value = new GrValueColorSpace();
    value->SetColorSpace(GOObjectFactory::Instance()->GetColorSpaceResource(
        resources.GetDict(GName("ColorSpace")).Get(GName(name)), true));
    return value;
}

// What a value shows: the names of its colour spaces, or the content of its form; a table's
// elements in order, an inner value through its unit.
void Describe(const GrValue* value, std::string& out) {
    if (const auto* unit = dynamic_cast<const GrValueWithUnit*>(value)) {
        Describe(unit->GetInner(), out);
    } else if (const auto* table = dynamic_cast<const GrValueTable*>(value)) {
        for (int32_t i = 0; i < table->GetCount(); ++i) {
            if (i > 0)
                out += ", ";
            Describe(table->GetAt(i), out);
        }
    } else if (const auto* space = dynamic_cast<const GrValueColorSpace*>(value)) {
        GString name;
        space->GetName(name);
        out += Utf8(name);
        if (GOColorSpaceResource* resource = space->GetColorSpace())
            out += " " + std::to_string(resource->GetType());
    } else if (const auto* mode = dynamic_cast<const GrValueViewingMode*>(value)) {
        GBuffer content;
        if (mode->GetXObject() && GAStream(mode->GetXObject()->GetPDFObject()).GetData(content))
            out += std::string(content.Data(), size_t(content.Length()));
    } else {
        out += "?";
    }
}

// The value kinds that refer to objects of the checked file, each made of the resources a page
// of it shows, with what the value then shows.
struct Case {
    const char* name;
    std::function<GrValue*(const GADict& resources)> make;
    std::string shown;
};

std::vector<Case> Cases() {
    const std::string separation =
        "Separation color space " + std::to_string(GOColorSpaceResource::kSeparation);
    const std::string deviceN =
        "DeviceN color space " + std::to_string(GOColorSpaceResource::kDeviceN);
    return {
        {"colour space", [](const GADict& r) { return SpaceValue(r, "Spot"); }, separation},
        {"table of colour spaces",
         [](const GADict& r) {
             auto* table = new GrValueTable();
             table->Append(SpaceValue(r, "Spot"));
             table->Append(SpaceValue(r, "Inks"));
             return table;
         },
         separation + ", " + deviceN},
        {"colour space with a unit",
         [](const GADict& r) { return new GrValueWithUnit(SpaceValue(r, "Inks")); }, deviceN},
        {"viewing mode",
         [](const GADict& r) {
             return new GrValueViewingMode(GOObjectFactory::Instance()->GetXObjectResource(
                 r.GetDict(GName("XObject")).GetStream(GName("Mark"))));
         },
         "0 0 1 rg 0 0 10 10 re f"},
    };
}

class ValueCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/report/database/make_slice_finding_fixtures.py", mFolder));
        StartDatabase();
    }
    void TearDown() override { EndDatabase(); }

    void StartDatabase() {
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void EndDatabase() {
        mScope.End();
        mDatabase.reset();
    }
    std::unique_ptr<GODocument> Open() {
        return std::make_unique<GODocument>(
            pikepdffixtures::PathOf(mFolder->Path("resources.pdf")));
    }

    // The values under the key of each page's record, described.
    std::vector<std::string> PageValues(GrRDBSliceDoc& slice,
                                        GrRecordConfiguration* configuration) {
        std::vector<std::string> described;
        for (int32_t page = 0; page < 2; ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice = slice.FindPageSlice(page);
            const GrRecord* record =
                pageSlice.IsNull() ? nullptr : pageSlice->GetRecord(configuration);
            GrRecord::ValueTable* const* values =
                record ? record->GetValues().Find(kFound) : nullptr;
            std::string text;
            if (values)
                for (int32_t v = (*values)->Next(0); v >= 0; v = (*values)->Next(v + 1))
                    Describe((*values)->KeyAt(v).Get(), text);
            described.push_back(text);
        }
        return described;
    }

    // Both pages show the value as they are, and again after the database wrote every slice to
    // its store.
    void ExpectShownFromMemoryAndStore(GrRDBSliceDoc& slice, GrRecordConfiguration* configuration,
                                       const std::string& shown) {
        EXPECT_EQ(PageValues(slice, configuration), (std::vector<std::string>{shown, shown}));
        slice.GetPageSliceCache().WritePageSlices(mDatabase->GetBackingDocument());
        EXPECT_EQ(PageValues(slice, configuration), (std::vector<std::string>{shown, shown}));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

TEST_F(ValueCopiesTest, ValuesOfTheCheckedFileAreReadAfterItClosesAndOutliveIt) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        GrRecordConfiguration* configuration =
            mDatabase->GetConfigurationPool().CreateConfiguration(3, false);
        {
            const std::unique_ptr<GODocument> document = Open();
            GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document->GetPDFDoc());
            ASSERT_NE(slice, nullptr);
            // Each page files its own value of the same object; the second page's finding moves
            // the first page's slice into the store.
            for (int32_t page = 0; page < 2; ++page) {
                const GSharedObject<GOPage> model = document->GetPage(page);
                const GADict resources = model->GetPageDict().GetDict(GName("Resources"));
                slice->GetPageSlice(model.Get())
                    ->GetRecord(configuration)
                    ->AddValue(kFound, c.make(resources), GrObjectIDPtr(new GrAnyObjectID(page)));
            }
        }
        ASSERT_EQ(mDatabase->GetDocSliceCount(), 1);
        GrRDBSliceDoc& slice = *mDatabase->GetDocSlice(0);
        // A value that still referred to the closed document would fail here.
        EXPECT_NO_THROW(ExpectShownFromMemoryAndStore(slice, configuration, c.shown));
        EndDatabase();
        EXPECT_NO_THROW(Open().reset());
        StartDatabase();
    }
}

// A constant of a configuration (a check's target space that its message quotes) is set while the
// file is open and read once it has closed, from memory and from its stored form, as reports
// read it; then the database ends and the next file is opened and closed.
TEST_F(ValueCopiesTest, AConstantOfTheCheckedFileIsReadAfterItClosesAndOutlivesIt) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        finding::TestLogging logging;
        GrRecordConfiguration* configuration =
            mDatabase->GetConfigurationPool().CreateConfiguration(3, false);
        {
            const std::unique_ptr<GODocument> document = Open();
            const GSharedObject<GOPage> page = document->GetPage(0);
            logging.SetRecordConstant(configuration, kFound,
                                      c.make(page->GetPageDict().GetDict(GName("Resources"))));
        }
        std::string shown;
        EXPECT_NO_THROW(Describe(configuration->GetConstants()->GetValue(kFound), shown));
        EXPECT_EQ(shown, c.shown);
        std::string stored;
        EXPECT_NO_THROW({
            const GADict written = configuration->Write(mDatabase->GetBackingDocument());
            const GrRecordConstants read(written.Get(GName("Constants")));
            Describe(read.GetValue(kFound), stored);
        });
        EXPECT_EQ(stored, c.shown);
        EndDatabase();
        EXPECT_NO_THROW(Open().reset());
        StartDatabase();
    }
}

} // namespace grvaluecopiestest
