#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GOVChangeMatrix;

// The common part of the fixes that move, turn or mirror the selected objects of a page as one
// group: the page hook works out one matrix (MakeMatrix) and makes a matrix visitor of it, the
// object hooks run that visitor over every selected element, sub-path and clip, and leaving the
// page drops it. Objects of a page without a matrix visitor stay as they are.
class GOVGroupMatrixChange : public GOVDefaultChange {
public:
    GOVGroupMatrixChange();
    // The settings; no matrix visitor.
    GOVGroupMatrixChange(const GOVGroupMatrixChange& other);
    ~GOVGroupMatrixChange() override;

    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeSubPath(GOSubPath* subPath) override;
    int32_t ChangeClipText(GOClipText* clipText) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;
    void LeavePage(GOPage* page) override;

    // The matrix visitor of the current page; null outside a page.
    const GOVChangeMatrix* GetMatrixVisitor() const { return mMatrix.get(); }

protected:
    // The matrix of the page and whether it is given in display space.
    virtual GMatrix MakeMatrix(GOPage& page, bool& displaySpace) = 0;
    // The wrapping of the clone in the run list: the pages holding a selected object selected
    // too, with formContents the content of a selected form deselected, the selection restored
    // after the clone.
    void ExpandAround(GTable<GOVisitorBase*>& runList, bool formContents) const;

    // The selected objects' box in page space: their boxes with their clips (visible false) or
    // their visible area cut by the page's crop box (visible true); (0, 0, 0, 0) for none.
    static GRectBase<double> SelectionBox(GOPage& page, bool visible);

private:
    int32_t ChangeClip(GOClippingObject* clip);

    std::unique_ptr<GOVChangeMatrix> mMatrix;
};
