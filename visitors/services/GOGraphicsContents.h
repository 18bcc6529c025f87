#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/services/GORenderingContents.h"

#include <cstdint>
#include <memory>
#include <vector>

class GMatrix;
class GOForm;
class GOObject;

// A few page objects held as a form in the scratch document for the preview of add-object panes:
// their united clipped box is kept, and they can be fitted and centred into a target rectangle
// or moved by a matrix through the visitors of the families that own those changes (slots of
// GOGraphicsContentsMakers). Each change tells the observers with message 10.
class GOGraphicsContents : public GORenderingContents {
public:
    // fit: FitInto scales the objects to the target as well as centring them.
    explicit GOGraphicsContents(bool fit);
    ~GOGraphicsContents() override;

    // The pixel size of the preview is the target the objects are fitted into.
    void SetSize(const GRectBase<int32_t>& rect) override { FitInto(rect); }
    // Nothing without a positive width and height; the matrix is applied only when the scale
    // differs from 1, or the shift in either direction, by more than 0.1. INT_MIN on the left or
    // top and INT_MAX on the right or bottom make the target unbounded on that side.
    void FitInto(const GRectBase<int32_t>& target);
    // Clones the content objects among them, in order, into a new form of the scratch document
    // (resources merged), which becomes the contents' own; the bounds are collected anew.
    // Without a bounding-box collector installed it raises GOGraphicsContentsMakers::
    // kVisitorMissing and changes nothing.
    void SetObjects(const std::vector<GOObject*>& objects);
    // Runs the matrix change over the form's elements, collecting the bounds anew, and writes
    // the form. Raises kVisitorMissing, changing nothing, unless all three visitors are
    // installed.
    void ApplyMatrix(const GMatrix& matrix);

    // Null until SetObjects.
    GOForm* GetGraphicsForm() const { return mGraphicsForm.get(); }
    // All 0 when empty.
    const GRectBase<double>& GetBounds() const { return mBounds; }
    bool GetFit() const { return mFit; }

private:
    std::unique_ptr<GOForm> mGraphicsForm;
    GRectBase<double> mBounds;
    bool mFit;
};
