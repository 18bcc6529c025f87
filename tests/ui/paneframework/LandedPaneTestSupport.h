#pragma once

// What the tests of the panes over real actions share: the action families and the pane module
// started for the suite, so that the registry offers every action of this build, and a visitor's
// stored record read back into a fresh action of its id.

#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/MemoryPreferences.h"
#include "ui/paneframework/GMOvModuleInit.h"
#include "visitors/bleed/GOVBleedVisitors.h"
#include "visitors/marks/GOVMarksVisitors.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/conformance/GOVConformanceVisitors.h"
#include "visitors/document/GOVDocumentVisitors.h"
#include "visitors/editing/GOVEditingVisitors.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/geometry/GOVGeometryVisitors.h"
#include "visitors/ink/GOVInkVisitors.h"
#include "visitors/output/GOVOutputVisitors.h"
#include "visitors/textedit/GtxModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace panetest {

class LandedPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        uitest::UseMemoryPreferencesWhereMissing();
        // The kit registers the families installed before it starts.
        GOVInstallDocumentVisitors();
        GOVInstallOutputVisitors();
        GOVInstallConformanceVisitors();
        GOVInstallEditingVisitors();
        GOVInstallFontsImagesVisitors();
        GOVInstallColourVisitors();
        GOVInstallGeometryVisitors();
        GOVInstallInkVisitors();
        GOVInstallBleedVisitors();
        GOVInstallMarksVisitors();
        ASSERT_TRUE(GMOvModuleInit());
        ASSERT_TRUE(GtxModuleStart());
    }
    static void TearDownTestSuite() {
        GtxModuleStop();
        GMOvModuleTerm();
        GOVRemoveMarksVisitors();
        GOVRemoveBleedVisitors();
        GOVRemoveInkVisitors();
        GOVRemoveGeometryVisitors();
        GOVRemoveColourVisitors();
        GOVRemoveFontsImagesVisitors();
        GOVRemoveEditingVisitors();
        GOVRemoveConformanceVisitors();
        GOVRemoveOutputVisitors();
        GOVRemoveDocumentVisitors();
    }

    // A new action of the id as the library makes it.
    template <class T>
    static std::unique_ptr<T> Create(int32_t id) {
        GOVisitorBase* made = CreateVisitor(id);
        auto* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << "the registry offers no action " << id << " of that class";
        if (!typed)
            delete made;
        return std::unique_ptr<T>(typed);
    }

    // What an action list stores of the visitor, read into a fresh action of its id.
    template <class T>
    static std::unique_ptr<T> ReadBack(const T& visitor) {
        std::unique_ptr<T> fresh = Create<T>(visitor.GetID());
        if (!fresh)
            return fresh;
        const GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // As a stored list is read: the whole record, and the fresh action must be able to read
        // the version it was written with.
        const std::unique_ptr<GOVisitorBase> written(visitor.Clone());
        written->WriteHeader(record);
        EXPECT_GE(fresh->ReadVersions(record), 0) << "a fresh action refuses the stored versions";
        EXPECT_TRUE(fresh->ReadHeader(record));
        fresh->PublishValues();
        return fresh;
    }
};

// The value under the key, which must be of type T.
template <typename T>
T SettingOf(const GOVisitorBase& visitor, const char* key) {
    const GSharedObject<GValueImp> held = visitor.GetSetting(GBuffer(key));
    const T* value = GetValueAs<T>(held.Get());
    EXPECT_NE(value, nullptr) << key << " holds no value of the expected type";
    return value ? *value : T();
}

} // namespace panetest
