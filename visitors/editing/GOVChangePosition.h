#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeMatrix;
class GOVisitorRegistration;
class GString;

// Moves the selected objects of each page by an offset, or so that an anchor of their box lands
// on a position measured from the lower-left corner of a page box: each object by itself, or the
// page's selection as one block. Positions and offsets are meant in the page as displayed
// (/Rotate, /UserUnit) or in user space, by two flags. An inner matrix change applies the
// translation to every kind of object, clips and single sub-paths included.
class GOVChangePosition : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2003;
    // Record tags; the first three are those of the older single-mode records.
    enum : int32_t {
        kOldModeTag = 1,
        kOldXTag = 2,
        kOldYTag = 3,
        kMoveAbsoluteTag = 10,
        kCornerTag = 11,
        kIndividualTag = 12,
        kTargetTag = 13,
        kOffsetTag = 14,
        kPageBoxTag = 15,
        kUsePageRotationTag = 16,
        kUsePageScalingTag = 17,
    };

    // The prototype: an absolute block move of the centre to (0, 0) from the crop box.
    GOVChangePosition();
    // A relative move by (dx, dy), each object by itself.
    GOVChangePosition(double dx, double dy);
    // Copies the settings; the inner fix and the block matrix start afresh.
    GOVChangePosition(const GOVChangePosition& other);
    ~GOVChangePosition() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void SetUsePageRotation(bool use) { mUsePageRotation = use; }
    void SetUsePageScaling(bool use) { mUsePageScaling = use; }
    bool GetMoveAbsolute() const { return mMoveAbsolute; }
    int32_t GetCorner() const { return mCorner; }
    bool GetIndividual() const { return mIndividual; }
    double GetTargetX() const { return mTargetX; }
    double GetTargetY() const { return mTargetY; }
    double GetOffsetX() const { return mOffsetX; }
    double GetOffsetY() const { return mOffsetY; }
    int32_t GetPageBox() const { return mPageBox; }
    bool GetUsePageRotation() const { return mUsePageRotation; }
    bool GetUsePageScaling() const { return mUsePageScaling; }

    // The move of an object whose box in page user space is box, on the current page.
    GMatrix ComputeMoveMatrix(const GRectBase<double>& box) const;

    void VisitPage(GOPage* page) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;

private:
    GMatrix ViewMatrix() const;
    // The absolute placement of the box's anchor on the target.
    GMatrix PlacementMatrix(const GRectBase<double>& box) const;
    GOVChangeMatrix& Inner(const GMatrix& move);
    int32_t MoveClip(GOClippingObject* clip);

    bool mMoveAbsolute;
    int32_t mCorner;
    bool mIndividual;
    double mTargetX;
    double mTargetY;
    double mOffsetX;
    double mOffsetY;
    int32_t mPageBox;
    bool mUsePageRotation;
    bool mUsePageScaling;
    std::unique_ptr<GOVChangeMatrix> mInner;
    GMatrix mBlock;
};

// Registers the prototype.
void CreateChangePosition(GOVisitorRegistration& registration);
