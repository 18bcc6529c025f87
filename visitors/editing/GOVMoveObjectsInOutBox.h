#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeMatrix;
class GOVisitorRegistration;
class GString;

// Shifts each selected object, and on request each selected annotation (by its /Rect), into a
// page box or out of it, 0.25 point clear of its edges. Into: an object sticking out on the
// left or bottom is aligned to that edge first, else to the right or top. Out of: an object
// meeting the box ends beyond its right and bottom edges. An inner matrix change moves the
// object with its clip.
class GOVMoveObjectsInOutBox : public GOVDefaultChange {
public:
    static constexpr int32_t kIntoID = 3176;
    static constexpr int32_t kOutOfID = 3177;
    // The distance kept from the box's edges.
    static constexpr double kMargin = 0.25;
    // Record tags.
    enum : int32_t { kPageBoxTag = 1, kHandleAnnotsTag = 2, kUsePrintingAreaTag = 3 };

    GOVMoveObjectsInOutBox(int32_t pageBox, bool moveInto, bool handleAnnotations);
    // The settings; the cached page and inner fix start afresh.
    GOVMoveObjectsInOutBox(const GOVMoveObjectsInOutBox& other);
    ~GOVMoveObjectsInOutBox() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void PrepareRun() override;
    void FinishRun() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void SetUsePrintingArea() {
        mUsePrintingArea = true;
        PublishValues();
    }
    int32_t GetPageBox() const { return mPageBox; }
    bool GetHandleAnnots() const { return mHandleAnnots; }
    bool GetUsePrintingArea() const { return mUsePrintingArea; }
    bool IsMoveInto() const { return GetID() == kIntoID; }

    // The shift of an object with the box, against the box of the page; (0, 0) for none.
    static void ComputeShift(bool into, const GRectBase<double>& box,
                             const GRectBase<double>& target, double& dx, double& dy);

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;
    int32_t ChangeElement(GOElement* element) override;

private:
    const GRectBase<double>& PageBox();
    // The inner fix set to the shift, null when there is none.
    GOVChangeMatrix* InnerFor(const GRectBase<double>& box);

    int32_t mPageBox;
    bool mHandleAnnots;
    bool mUsePrintingArea;
    // Only compared, never followed.
    const GOPage* mCachedPage;
    GRectBase<double> mBox;
    std::unique_ptr<GOVChangeMatrix> mInner;
};

// Registers the two prototypes: into and out of the media box.
void CreateMoveObjectsInOutBox(GOVisitorRegistration& registration);
