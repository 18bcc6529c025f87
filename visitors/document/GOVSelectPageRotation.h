#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects pages, and the objects on them, whose /Rotate turns them by the given angle; both
// angles are taken as turns of 0 to 359 degrees, so -90 matches 270 and 450 matches 90.
class GOVSelectPageRotation : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4500;
    enum : int32_t { kRotateTag = 1 };

    explicit GOVSelectPageRotation(int32_t rotation);
    GOVSelectPageRotation(const GOVSelectPageRotation& other);
    ~GOVSelectPageRotation() override;

    int32_t GetRotation() const { return mRotation; }
    // The remainder modulo 360 toward zero, raised by 360 when negative.
    static int32_t NormalizedAngle(int32_t degrees);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    int32_t mRotation;
    bool mLastResult;
};

void CreateSelectPageRotation(GOVisitorRegistration&);
