#pragma once

// A visitor for the choice-widget tests: it declares the settings that the processing-steps
// choosers, the custom-value popup, the nine-point control and the halftone-origin pane bind,
// keeps them as members the way an action does, and writes and reads them as a tagged record.

#include "core/geometry/GPositionSupport.h"
#include "core/memory/GConcreteValueImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

namespace panetest {

class ChoiceWidgetsVisitor : public PaneTestVisitor {
public:
    enum : int32_t {
        kGroupTag = 1,
        kTypeTag = 2,
        kFilterTag = 3,
        kAnchorTag = 4,
        kHTOXTag = 5,
        kHTOYTag = 6,
        kCoordinateSystemTag = 7,
    };

    ChoiceWidgetsVisitor() : PaneTestVisitor(4854, "Choice widgets") {
        Declare("Group", GBuffer("Structural"));
        Declare("Type", GBuffer("Cutting"));
        Declare("Filter", GBuffer("process"));
        Declare("Anchor", GPositionSupport::kBottomLeft);
        Declare("HTOX", 0.0);
        Declare("HTOY", 0.0);
        Declare("CoordinateSystem", int32_t(0));
        LoadMembers();
    }

    GOVisitorBase* Clone() const override { return new ChoiceWidgetsVisitor(*this); }

    void LoadSettings() override {
        PaneTestVisitor::LoadSettings();
        LoadMembers();
    }
    // A setting a test gave another type keeps it, so that the pane reads the foreign value.
    void PublishValues() override {
        PaneTestVisitor::PublishValues();
        Publish("Group", mGroup);
        Publish("Type", mType);
        Publish("Filter", mFilter);
        Publish("Anchor", mAnchor);
        Publish("HTOX", mX);
        Publish("HTOY", mY);
        Publish("CoordinateSystem", mCoordinateSystem);
    }
    // The stored value of a setting, as an action holds it after reading its record.
    template <typename T>
    void Store(const char* key, const T& value) {
        Declare(key, value);
        LoadMembers();
    }
    void WriteSettings(const GOTaggedRecord& record) const override {
        record.WriteString(kGroupTag, mGroup, true);
        record.WriteString(kTypeTag, mType, true);
        record.WriteString(kFilterTag, mFilter, true);
        record.WriteLong(kAnchorTag, mAnchor);
        record.WriteDouble(kHTOXTag, mX);
        record.WriteDouble(kHTOYTag, mY);
        record.WriteLong(kCoordinateSystemTag, mCoordinateSystem);
    }
    bool ReadSettings(const GOTaggedRecord& record) override {
        int32_t anchor = 0;
        bool ok = record.ReadString(kGroupTag, mGroup);
        ok = record.ReadString(kTypeTag, mType) && ok;
        ok = record.ReadString(kFilterTag, mFilter) && ok;
        ok = record.ReadLong(kAnchorTag, anchor) && ok;
        mAnchor = static_cast<GPositionSupport::Position>(anchor);
        ok = record.ReadDouble(kHTOXTag, mX) && ok;
        ok = record.ReadDouble(kHTOYTag, mY) && ok;
        ok = record.ReadLong(kCoordinateSystemTag, mCoordinateSystem) && ok;
        PublishValues();
        return ok;
    }

    bool operator==(const ChoiceWidgetsVisitor& other) const {
        return mGroup == other.mGroup && mType == other.mType && mFilter == other.mFilter &&
               mAnchor == other.mAnchor && mX == other.mX && mY == other.mY &&
               mCoordinateSystem == other.mCoordinateSystem;
    }

    GBuffer mGroup;
    GBuffer mType;
    GBuffer mFilter;
    GPositionSupport::Position mAnchor = GPositionSupport::kCentre;
    double mX = 0;
    double mY = 0;
    int32_t mCoordinateSystem = 0;

private:
    void LoadMembers() {
        Load("Group", mGroup);
        Load("Type", mType);
        Load("Filter", mFilter);
        Load("Anchor", mAnchor);
        Load("HTOX", mX);
        Load("HTOY", mY);
        Load("CoordinateSystem", mCoordinateSystem);
    }
    template <typename T>
    void Publish(const char* key, const T& member) {
        const int32_t type = TypeOf(key);
        if (type < 0 || type == GConcreteValueImp<T>::kType)
            Declare(key, member);
    }
    template <typename T>
    void Load(const char* key, T& member) {
        const GSharedObject<GValueImp> value = GetSetting(GBuffer(key));
        if (const T* typed = GetValueAs<T>(value.Get()))
            member = *typed;
    }
};

// What the visitor's record of its settings gives back to a fresh visitor.
inline void ExpectRecordReadsBack(const ChoiceWidgetsVisitor& visitor) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    visitor.WriteSettings(record);
    ChoiceWidgetsVisitor read;
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read == visitor) << "the record reads back unequal";
}

} // namespace panetest
