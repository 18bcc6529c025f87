#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOForm;
class GOVisitorRegistration;
class GString;

// Selects objects by the halftone origin of their graphics state: objects with an origin,
// objects without one, or objects whose origin lies (or does not lie) at a point measured from
// the lower-left corner of the page's media box or in the space of the first selected form. In
// the form mode it consumes the selection that marks the form and leaves its own in its place.
class GOVSelectHalftoneOrigin : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4951;
    enum : int32_t {
        kSelectionMethodTag = 1,
        kPredicateTag = 2,
        kCoordinateSystemTag = 3,
        kOriginTag = 4,
    };
    // SelectionMethod.
    enum : int32_t { kHasOrigin = 0, kHasNoOrigin = 1, kComparesOrigin = 2 };
    // Predicate.
    enum : int32_t { kDiffers = 0, kEquals = 1 };
    // CoordinateSystem.
    enum : int32_t { kPageSpace = 0, kFormSpace = 1 };
    // Raised by LoadSettings for a missing value or one of another type.
    static constexpr int32_t kBadSettings = 2450;

    GOVSelectHalftoneOrigin();
    GOVSelectHalftoneOrigin(int32_t selectionMethod, int32_t predicate, double x, double y,
                            int32_t coordinateSystem);
    GOVSelectHalftoneOrigin(const GOVSelectHalftoneOrigin& other);
    ~GOVSelectHalftoneOrigin() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ResetRunState() override;
    void BeginDocument() override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectFormContent(GOFormContent* formContent) override;
    bool SelectForm(GOForm* form) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeaveForm(GOForm* form) override;

    // 1 in the form mode of the comparison (it works on the selection that marks the form).
    int32_t ConsumesSelection() const;
    // Whether the two points are equal under the process-wide comparison tolerance.
    static bool MatchesOrigin(double x0, double y0, double x1, double y1);

private:
    void ResetForm();

    int32_t mSelectionMethod;
    int32_t mPredicate;
    double mX;
    double mY;
    int32_t mCoordinateSystem;
    // Borrowed for the walk of the form; forgotten when it is left.
    const GOForm* mForm;
    double mFormX;
    double mFormY;
};

// Registers the prototype: every setting 0.
void CreateSelectHalftoneOrigin(GOVisitorRegistration&);
