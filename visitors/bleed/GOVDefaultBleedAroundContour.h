#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"
#include "visitors/bleed/GetSelectedContoursVisitor.h"
#include "visitors/framework/GOVDefaultAdd.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOContentObject;
class GOPage;
class GpgCompound;
class GrRecordConfiguration;

// What the visitors working on bleed around a contour share, over their kind base T (a check, a
// fix or an add visitor): the contours taken from the selection, their compounds, the report of
// crossing contours, and the object a finding is about. While an invalid contour is reported the
// finding is filed under its path; while crossings are reported, under an area of their boxes
// when the visitor's computer-vision services are there.
template <class T>
class GOVDefaultBleedAroundContour : public T {
public:
    // One entry per contour: one buffer of path segments per closed sub-path, display space.
    using ContourList = GTable<GetSelectedContoursVisitor::Compound>;

    GOVDefaultBleedAroundContour();
    // Copies the kind base, the current object and the area rectangles in order.
    GOVDefaultBleedAroundContour(const GOVDefaultBleedAroundContour& other);
    ~GOVDefaultBleedAroundContour() override;

    // Whether the services the visitor needs are installed and working.
    virtual bool IsComputerVisionAvailable() const = 0;

    // The current object's id while an invalid contour is reported, an area id over the area
    // rectangles while crossings are reported (services there), else the base's answer.
    GrObjectIDPtr CurrentObjectID() override;

    // The selected closed line art of the page as contours and the objects they come from. Each
    // rejected object is reported once under the configuration of its reason, filed under the
    // object, and the page is left alone (false); without any contour the no-line-art
    // configuration gets one instance (false).
    bool CollectSelectedContours(GOPage* page, GrRecordConfiguration* noLineArt,
                                 GrRecordConfiguration* notLineArt,
                                 GrRecordConfiguration* notClosed,
                                 GrRecordConfiguration* tooFewNodes, GrRecordConfiguration* filled,
                                 ContourList& contours, GOVBleedObjectSet& contourObjects);

    // One finding per kind of crossing (a compound crossing itself, two compounds crossing),
    // filed under the crossing boxes mapped back through the inverse of the page matrix (the
    // identity for a matrix that cannot be inverted).
    void ReportContourIntersections(const GMatrix& pageMatrix,
                                    const GTable<GpgCompound*>& compounds,
                                    GrRecordConfiguration* selfCrossing,
                                    GrRecordConfiguration* mutualCrossing);

    // Duplicate the top, select the pages holding a selected object, OR, the visitor, remove
    // the top: the page hook runs on every page with a selected object and the selection is left
    // as it was.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    const GOContentObject* GetCurrentObject() const { return mCurrentObject; }
    const GTable<GRectBase<double>>& GetArea() const { return mArea; }

    // One compound per contour, nonzero winding, appended to out; the caller owns them.
    static void CompoundsFromContours(const ContourList& contours, GTable<GpgCompound*>& out);
    // The inverse of the matrix, the identity when its determinant is below 1e-30 in magnitude.
    static GMatrix InverseOrIdentity(const GMatrix& matrix);

private:
    GOContentObject* mCurrentObject;
    GTable<GRectBase<double>> mArea;
};

// Deletes the compounds of a table as it goes out of scope.
class OwnedCompounds {
public:
    OwnedCompounds() = default;
    OwnedCompounds(const OwnedCompounds&) = delete;
    OwnedCompounds& operator=(const OwnedCompounds&) = delete;
    ~OwnedCompounds();
    GTable<GpgCompound*>& Get() { return mCompounds; }
    const GTable<GpgCompound*>& Get() const { return mCompounds; }
    void Clear();

private:
    GTable<GpgCompound*> mCompounds;
};

extern template class GOVDefaultBleedAroundContour<GOVDefaultCheck>;
extern template class GOVDefaultBleedAroundContour<GOVDefaultChange>;
extern template class GOVDefaultBleedAroundContour<GOVDefaultAdd>;
