#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOClippingObject;
class GOVisitorRegistration;

// Selects the elements that their clipping hides completely (a path when every sub-path is
// hidden) and, when asked, the parts of forms that lie beyond the boxes of the forms around them.
class GOVSelectOutsideMask : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2063;
    enum : int32_t { kSelectOutsideFormTag = 1 };

    explicit GOVSelectOutsideMask(bool selectOutsideForm = false);
    // The form boxes are not copied.
    GOVSelectOutsideMask(const GOVSelectOutsideMask& other);
    ~GOVSelectOutsideMask() override;

    bool GetSelectOutsideForm() const { return mSelectOutsideForm; }
    // The rectangles the clip lets through, in the clip's coordinates: the intersection of its
    // clip paths' boxes, cut into the boxes of its clip texts when it has any. An intersection
    // that came out empty is the all-zero box, which lets nothing through.
    static void MaskArea(const GOClippingObject* clip, GTable<GRectBase<double>>& area);
    bool IsOutside(GRectBase<double> box, const GOClippingObject* clip) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPath(GOPath* path) override;
    bool SelectForm(GOForm* form) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeaveForm(GOForm* form) override;

private:
    // The box narrowed by the top form box mapped into the current content; false when no form
    // is on the stack.
    bool NarrowByForm(GRectBase<double>& box) const;

    bool mSelectOutsideForm;
    GTable<GRectBase<double>> mFormBoxes;
};

void CreateSelectOutsideMask(GOVisitorRegistration&);
