#pragma once

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "fonts/management/GFFont.h"
#include "visitors/marks/GOVSeparationNames.h"

#include <cstdint>
#include <vector>

class GMatrix;
class GOElement;
class GOObject;
class GOPage;
class GOVTextCreator;
class GString;

// Marks drawn per ink of a page: a group of square colour patches (one per tint) and a label
// with the ink's name, the groups laid out in a row, a stack, a reflowing row or on one spot,
// turned, and placed with an anchor of their bounds on an anchor of a page box plus an offset.

struct GOVMarkDrawParams {
    GFFont font;
    double fontSize = 12;
    bool patches = false;
    double patchSize = 12;
    bool stroke = false;
    bool text = false;
    bool colouredText = false;
    GTable<double> tints;
    bool repeat = false;
};

enum GOVSeparationLayout : int32_t {
    kGOVLayoutStack = 0,
    kGOVLayoutReflow = 1,
    kGOVLayoutRow = 2,
    kGOVLayoutSameLocation = 3,
};

// The names must be filtered and sorted already; the creator is needed only with text. The
// status becomes 1 when the font cannot be used or a label cannot be made; only when it stays 0
// are the drawn elements marked as last added and listed in added.
void DrawSeparationMarks(GOVTextCreator* creator, GOPage& page, int32_t& status, int32_t layout,
                         int32_t rotation, const GOVReferenceBoxPlacement& placement,
                         const GString& fontName, double fontSize, bool patches, double patchSize,
                         bool stroke, const GTable<double>& tints, bool repeat, bool text,
                         bool colouredText, const GOVSeparationNameList& names,
                         GTable<GOObject*>& added);
void LayoutSeparationMarks(GOVTextCreator* creator, GOPage& page, std::vector<GOElement*>& drawn,
                           int32_t& status, int32_t layout, int32_t rotation,
                           const GOVReferenceBoxPlacement& placement,
                           const GOVMarkDrawParams& params, const GOVSeparationNameList& names);
// One ink's patches from x = 0 edge to edge, then its label 4 units after them. With repeat,
// patches stop once the running length would pass the available length.
void DrawSeparationGroup(GOVTextCreator* creator, GOPage& page, const GBuffer& name,
                         const GOVMarkDrawParams& params, const GOColorSpec& color,
                         std::vector<GOElement*>& out, int32_t& status, double& running,
                         double available);
// A filled square with its lower-left corner at (0, 0) and, with stroke, its outline in the
// "All" separation after it; both appended to the page.
void DrawColorPatch(GOPage& page, double size, const GOColorSpec& color, bool stroke,
                    std::vector<GOElement*>& out);
// Mode 0: in the coordinates of the content holding them; mode 2: mapped through the page
// matrix into display coordinates. Elements with all-zero bounds do not count.
GRectBase<double> UnionElementBounds(GOPage& page, const std::vector<GOElement*>& elements,
                                     int32_t mode);
// The length a run of marks may take from the placement's anchor to the box's far edge (or both
// edges when centred), along the run's direction, in user-space units; never negative.
double GetAvailableMarkLength(GOPage& page, int32_t rotation,
                              const GOVReferenceBoxPlacement& placement);
void TransformElements(const std::vector<GOElement*>& elements, const GMatrix& matrix);
void MarkElementsAdded(const std::vector<GOElement*>& elements, GTable<GOObject*>& added);
// The turn by degrees counter-clockwise: exact for quarter turns.
GMatrix SeparationMarksRotation(int32_t degrees);
