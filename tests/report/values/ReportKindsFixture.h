#pragma once

// Shared by the tests of the value kinds, their texts and the groupings: the report library's
// texts, a preferred length unit for the life of a scope, and a DeviceN space the document
// model cannot build yet.

#include "core/localization/GLengthUnits.h"
#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "report/values/GrMessages.h"
#include "tests/report/values/ReportValueFixture.h"

#include <memory>

namespace reportkinds {

// The user's unit lives in the preferences, held in memory for the scope.
class UnitScope {
public:
    explicit UnitScope(int32_t unit) {
        RegisterPreferenceModule(kPrefLevelUser, new GPrefMemoryModule, true);
        SetDefaultUnit(unit);
    }
    ~UnitScope() { TerminatePreferences(); }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
};

// Units by index.
constexpr int32_t kPoints = 0;
constexpr int32_t kInches = 2;
constexpr int32_t kCentimetres = 3;

// Only its type and its PDF object matter to the report.
class FakeDeviceNSpace : public GOColorSpaceResource {
public:
    explicit FakeDeviceNSpace(const GAObject& object) : GOColorSpaceResource(object) {}
    void Process(GOVisitor&) override {}
    GOResource* CloneResource(GOCloneStrategy&) const override { return nullptr; }
    void ClampValue(GOColorValue&) const override {}
    std::unique_ptr<GOColorValue> AdoptValue(std::unique_ptr<GOColorValue>) const override {
        return nullptr;
    }
    std::unique_ptr<GOColorValue> CreateDefaultValue() const override { return nullptr; }
    bool IsEquivalent(const GOColorSpaceResource&) const override { return false; }
    bool IsEqual(const GOColorSpaceResource& other) const override { return &other == this; }
    ColorSpaceType GetType() const override { return kDeviceN; }
    void GetFamilyName(GBuffer& name) const override { name = GBuffer("DeviceN"); }
    GOColorSpaceResource* GetBaseSpace() override { return this; }
};

class ReportKindsTest : public reportvalues::ReportValueTest {
protected:
    void SetUp() override {
        ReportValueTest::SetUp();
        RegisterReportMessages();
    }
};

} // namespace reportkinds
