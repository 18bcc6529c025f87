#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeRotate;
class GOVisitorRegistration;
class GString;
class GMatrix;

// Turns each selected object about the centre of its box so that its horizontal axis, as the
// page shows it, points at the target angle. The angle has no settings key: it lives in the
// stored record.
class GOVChangeAngle : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4300;
    enum : int32_t { kAngleTag = 0 };

    explicit GOVChangeAngle(double degrees);
    // The angle only.
    GOVChangeAngle(const GOVChangeAngle& other);
    ~GOVChangeAngle() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    double GetAngle() const { return mAngle; }

    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangePathBase(GOPathBase* pathBase) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    void LeavePage(GOPage* page) override;

private:
    // The turn for an object of matrix m, null when it already points at the angle.
    GOVChangeRotate* Rotation(const GMatrix& matrix);

    double mAngle;
    std::unique_ptr<GOVChangeRotate> mRotate;
};

void CreateChangeAngle(GOVisitorRegistration& registration);
