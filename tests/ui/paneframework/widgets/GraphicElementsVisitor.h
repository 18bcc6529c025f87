#pragma once

// A visitor for the graphic-element tab tests: it declares the settings of the position, region
// and repeat tabs with their value types, keeps them as members the way an action does, and
// writes and reads them as a tagged record.

#include "core/memory/GConcreteValueImp.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>

namespace panetest {

class GraphicElementsVisitor : public PaneTestVisitor {
public:
    using Support = GOVAddGraphicElementsAndRepeatSupport;

    enum Kind : int32_t { kBool, kLong, kDouble, kPageBox, kRepeatMode, kDistanceType, kBetween };

    struct Setting {
        const char* key;
        Kind kind;
    };

    static constexpr Setting kSettings[] = {
        {"MoveObjectsToCorner", kBool},
        {"RelativeToObject", kLong},
        {"RelativeToPage", kLong},
        {"RelativeToPageBox", kPageBox},
        {"LeftMargin", kDouble},
        {"RightMargin", kDouble},
        {"BottomMargin", kDouble},
        {"TopMargin", kDouble},
        {"UseIgnoreRegion", kBool},
        {"IgnorePageBox", kPageBox},
        {"IgnoreLeftMargin", kDouble},
        {"IgnoreRightMargin", kDouble},
        {"IgnoreBottomMargin", kDouble},
        {"IgnoreTopMargin", kDouble},
        {"HorizontalRepeatType", kRepeatMode},
        {"VerticalRepeatType", kRepeatMode},
        {"HorizontalFixedNumber", kLong},
        {"VerticalFixedNumber", kLong},
        {"HorizontalDistanceType", kDistanceType},
        {"VerticalDistanceType", kDistanceType},
        {"HorizontalDistanceBetweenType", kBetween},
        {"VerticalDistanceBetweenType", kBetween},
        {"HorizontalDistance", kDouble},
        {"VerticalDistance", kDouble},
        {"UseCenterForMarginHorizontal", kBool},
        {"UseCenterForMarginVertical", kBool},
    };
    static constexpr int32_t kCount = static_cast<int32_t>(std::size(kSettings));

    // One member: the number of the kind (bool, code, enumeration or repeat type) or the double,
    // and the repeat mode's flag.
    struct Member {
        int32_t number = 0;
        double value = 0;
        bool flag = false;
        bool operator==(const Member& other) const {
            return number == other.number && value == other.value && flag == other.flag;
        }
    };

    GraphicElementsVisitor() : PaneTestVisitor(4876, "Graphic elements") {
        // The paste action's defaults: crop box, no repeat, one copy, 20 pt apart.
        for (int32_t i = 0; i < kCount; ++i) {
            Member& member = mMembers[i];
            if (kSettings[i].kind == kPageBox)
                member.number = GOPage::kCropBox;
            if (kSettings[i].kind == kDouble && std::strstr(kSettings[i].key, "Distance"))
                member.value = 20.0;
            if (std::strstr(kSettings[i].key, "FixedNumber"))
                member.number = 1;
        }
        PublishValues();
        mPublishCount = 0;
    }

    GOVisitorBase* Clone() const override { return new GraphicElementsVisitor(*this); }

    void LoadSettings() override {
        PaneTestVisitor::LoadSettings();
        for (int32_t i = 0; i < kCount; ++i)
            LoadMember(i);
    }
    void PublishValues() override {
        PaneTestVisitor::PublishValues();
        for (int32_t i = 0; i < kCount; ++i)
            PublishMember(i);
    }
    // The stored value of a setting, as an action holds it after reading its record.
    template <typename T>
    void Store(const char* key, const T& value) {
        Declare(key, value);
        LoadSettings();
    }

    void WriteSettings(const GOTaggedRecord& record) const override {
        for (int32_t i = 0; i < kCount; ++i) {
            const Member& member = mMembers[i];
            if (kSettings[i].kind == kDouble)
                record.WriteDouble(Tag(i), member.value);
            else
                record.WriteLong(Tag(i), member.number);
            if (kSettings[i].kind == kRepeatMode)
                record.WriteBool(Tag(i) + 1, member.flag);
        }
    }
    bool ReadSettings(const GOTaggedRecord& record) override {
        bool ok = true;
        for (int32_t i = 0; i < kCount; ++i) {
            Member& member = mMembers[i];
            if (kSettings[i].kind == kDouble)
                ok = record.ReadDouble(Tag(i), member.value) && ok;
            else
                ok = record.ReadLong(Tag(i), member.number) && ok;
            if (kSettings[i].kind == kRepeatMode)
                ok = record.ReadBool(Tag(i) + 1, member.flag) && ok;
        }
        PublishValues();
        return ok;
    }

    bool operator==(const GraphicElementsVisitor& other) const {
        for (int32_t i = 0; i < kCount; ++i)
            if (!(mMembers[i] == other.mMembers[i]))
                return false;
        return true;
    }

    const Member& MemberOf(const char* key) const { return mMembers[IndexOf(key)]; }

private:
    static int32_t Tag(int32_t index) { return 10 + 2 * index; }
    static int32_t IndexOf(const char* key) {
        for (int32_t i = 0; i < kCount; ++i)
            if (std::strcmp(kSettings[i].key, key) == 0)
                return i;
        ADD_FAILURE() << "no setting " << key;
        return 0;
    }

    void PublishMember(int32_t i) {
        const Member& m = mMembers[i];
        const char* key = kSettings[i].key;
        switch (kSettings[i].kind) {
        case kBool:
            Declare(key, m.number != 0);
            break;
        case kLong:
            Declare(key, m.number);
            break;
        case kDouble:
            Declare(key, m.value);
            break;
        case kPageBox:
            Declare(key, static_cast<GOPage::PageBoxType>(m.number));
            break;
        case kRepeatMode:
            Declare(key, Support::RepeatMode(static_cast<Support::RepeatType>(m.number), m.flag));
            break;
        case kDistanceType:
            Declare(key, static_cast<Support::DistanceType>(m.number));
            break;
        case kBetween:
            Declare(key, static_cast<Support::DistanceBetweenType>(m.number));
            break;
        }
    }

    void LoadMember(int32_t i) {
        Member& m = mMembers[i];
        const GSharedObject<GValueImp> held = GetSetting(GBuffer(kSettings[i].key));
        const GValueImp* value = held.Get();
        switch (kSettings[i].kind) {
        case kBool:
            if (const bool* v = GetValueAs<bool>(value))
                m.number = *v ? 1 : 0;
            break;
        case kLong:
            if (const int32_t* v = GetValueAs<int32_t>(value))
                m.number = *v;
            break;
        case kDouble:
            if (const double* v = GetValueAs<double>(value))
                m.value = *v;
            break;
        case kPageBox:
            if (const auto* v = GetValueAs<GOPage::PageBoxType>(value))
                m.number = *v;
            break;
        case kRepeatMode:
            if (const auto* v = GetValueAs<Support::RepeatMode>(value)) {
                m.number = v->first;
                m.flag = v->second;
            }
            break;
        case kDistanceType:
            if (const auto* v = GetValueAs<Support::DistanceType>(value))
                m.number = *v;
            break;
        case kBetween:
            if (const auto* v = GetValueAs<Support::DistanceBetweenType>(value))
                m.number = *v;
            break;
        }
    }

    Member mMembers[kCount];
};

// What the visitor's record of its settings gives back to a fresh visitor.
inline void ExpectGraphicElementsRecordReadsBack(const GraphicElementsVisitor& visitor) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    visitor.WriteSettings(record);
    GraphicElementsVisitor read;
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_TRUE(read == visitor) << "the record reads back unequal";
}

} // namespace panetest
