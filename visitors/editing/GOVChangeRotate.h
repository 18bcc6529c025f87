#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeMatrix;
class GOVisitorRegistration;
class GString;

// Turns every selected object counter-clockwise by a fixed angle about the centre of its own
// box in page user space; a selected sub-path of an unselected path turns alone. An inner matrix
// change, made afresh for each page, applies the rotation with the object's clip.
class GOVChangeRotate : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2057;
    enum : int32_t { kAngleTag = 1 };

    explicit GOVChangeRotate(double angle = 90);
    // The angle only.
    GOVChangeRotate(const GOVChangeRotate& other);
    ~GOVChangeRotate() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    virtual void SetAngle(double angle);
    double GetAngle() const { return mAngle; }
    // The counter-clockwise turn by the angle (degrees) that keeps the box's centre in place.
    static GMatrix MakeRotation(double angle, const GRectBase<double>& box);

    void LeavePage(GOPage* page) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;

private:
    GOVChangeMatrix& Inner(const GRectBase<double>& box);
    int32_t TurnClip(GOClippingObject* clip);

    double mAngle;
    std::unique_ptr<GOVChangeMatrix> mInner;
    // Only compared, never followed.
    const GOPage* mInnerPage;
};

// Registers the prototype: a quarter turn.
void CreateChangeRotate(GOVisitorRegistration& registration);
