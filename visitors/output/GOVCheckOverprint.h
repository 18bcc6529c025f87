#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports paths, texts, image XObjects and shadings whose fill or stroke overprint has a given
// state: one prototype finds objects that do not overprint, the other objects that do not knock
// out. Objects inside soft masks are not tested.
class GOVCheckOverprint : public GOVDefaultCheck {
public:
    static constexpr int32_t kOverprintID = 3135;
    static constexpr int32_t kKnockoutID = 3136;
    enum : int32_t {
        kFillCheckTag = 1,
        kFillStateTag = 2,
        kStrokeCheckTag = 3,
        kStrokeStateTag = 4,
        kObjectTypeTag = 5,
    };
    // ObjectType bits.
    enum : int32_t {
        kPaths = 0x800,
        kTexts = 0x4000,
        kImages = 0x8000,
        kShadings = 0x80000,
        kAllObjects = 0x8C800,
    };
    // Construction codes: the state to report and the paints to test.
    enum : int32_t { kReportOverprinting = 666, kReportKnockingOut = 667 };
    enum : int32_t { kStrokeOnly = 0, kFillOnly = 1, kFillAndStroke = 2 };

    // stateCode 666 reports objects set to overprint (id 3136), 667 those not set (id 3135).
    GOVCheckOverprint(int32_t stateCode, int32_t checkKind, int32_t objectTypes);
    GOVCheckOverprint(const GOVCheckOverprint& other);
    ~GOVCheckOverprint() override;

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPath(GOPath* path) override;
    void CheckText(GOText* text) override;
    void CheckImage(GOImage* image) override;
    void CheckShading(GOShading* shading) override;

private:
    bool Reports(const GOElement& element, bool filled, bool stroked) const;

    bool mFillCheck;
    bool mFillState;
    bool mStrokeCheck;
    bool mStrokeState;
    int32_t mObjectTypes;
};

// Registers the two prototypes: not overprinting (3135), not knocking out (3136).
void CreateCheckOverprint(GOVisitorRegistration&);
