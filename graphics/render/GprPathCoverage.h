#pragma once

#include "core/geometry/GRectBase.h"

#include <cstdint>

class GMatrix;
class GOClipPath;
class GOClipText;
class GOPath;
class GOPathSegments;
class GOText;
class GprScanlines;
class GprVertexStorage;
namespace YAGL {
struct Subpath;
}
template <typename T>
class GTable;

// What a stroke is drawn with: the line style of a path or text element.
struct GprLineStyle {
    double width = 1.0;
    int32_t cap = 0;  // 0 butt, 1 round, 2 projecting square
    int32_t join = 0; // 0 miter (bevel beyond the limit), 1 round, 2 bevel
    double miterLimit = 10.0;
    const GTable<double>* dashes = nullptr; // null or empty: solid
    double dashPhase = 0.0;
};

// Fill rules of the coverage drivers.
enum : int32_t { kGprNonZero = 0, kGprEvenOdd = 1 };

// Appends one sub-path (its packed segments) to the storage, mapped through the matrix when one
// is given. With roundCapStroke, a sub-path that stays a single point gets a tiny segment (1e-6
// on both coordinates), so that a round-capped stroke paints a dot.
void GprPathToVertices(const GOPathSegments& subPath, const GMatrix* matrix,
                       GprVertexStorage& storage, bool roundCapStroke);
// Appends one engine subpath (thousandths of a unit) to the storage as ConvertSubpathToSegments
// followed by GprPathToVertices without a matrix or round caps would, without the segment buffer
// between: the same vertices in the same order.
void GprSubpathToVertices(const YAGL::Subpath& subpath, GprVertexStorage& storage);
// Appends a cubic Bezier curve from the storage's last vertex ((0, 0) when empty), flattened by
// recursive subdivision (approximation scale 1, angle tolerance and cusp limit 3 degrees; with
// the storage's fill flattening set, to within kFillCurveTolerance device pixels), or with the
// storage's device flattening set, in the equal steps GprSetPathFlattening describes.
constexpr double kFillCurveTolerance = 0.1;
// The most the matrix stretches a length: its larger singular value (0 for a matrix that is not
// finite).
double GprMatrixStretch(const GMatrix& matrix);
void GprAppendCubic(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y,
                    GprVertexStorage& storage);

// Painted paths: their curves are cut into chords that keep within kPathCurveTolerance device
// pixels of the curve, times the path's flatness where it asks for more than 1 (up to
// kMaxPathFlatness). The chords are of equal parameter steps, as many as the control polygon's
// bend under the matrix needs (at most kMaxCurveSteps a curve), and for a stroke also as many
// as keep the turn between two chords small enough for the stroke's edges.
constexpr double kPathCurveTolerance = 0.3;
constexpr double kMaxPathFlatness = 100;
constexpr int32_t kMaxCurveSteps = 8192;
// Sets the storage's device flattening for a path under toDevice (the element's matrix followed
// by the device matrix), stroked with lineWidth (in the path's units) when stroked.
void GprSetPathFlattening(GprVertexStorage& storage, const GMatrix& toDevice, double flatness,
                          bool stroked, double lineWidth);

// The coverage of the storage filled or stroked under the matrix, clipped to the clip rectangle
// (pixels), swept into out (of out's flavour). These are the drivers below without an element.
void GprFillCoverage(GprVertexStorage& storage, const GMatrix& matrix, int32_t fillRule,
                     const GRectBase<int32_t>& clip, GprScanlines& out);
void GprStrokeCoverage(GprVertexStorage& storage, const GMatrix& matrix, const GprLineStyle& style,
                       const GRectBase<int32_t>& clip, GprScanlines& out);

// The scan converter sums the cells of a row in 32-bit integers: an outline whose segments
// reach a row further than those hold (GprRowCrossings) raises kPageTooComplex instead of being
// swept. Off (a test's switch), every outline is swept.
void GprSetRowCrossingBound(bool bounded);

// The element's matrix followed by the device matrix; fill rule kGprNonZero or kGprEvenOdd.
void GprFillPathCoverage(const GOPath& path, GprVertexStorage& storage, const GMatrix& device,
                         int32_t fillRule, const GRectBase<int32_t>& clip, GprScanlines& out);
void GprFillClipPathCoverage(const GOClipPath& clipPath, GprVertexStorage& storage,
                             const GMatrix& device, int32_t fillRule,
                             const GRectBase<int32_t>& clip, GprScanlines& out);
// Always non-zero.
void GprFillClipTextCoverage(const GOClipText& clipText, GprVertexStorage& storage,
                             const GMatrix& device, const GRectBase<int32_t>& clip,
                             GprScanlines& out);
// With the element's line width, cap, join, miter limit, dash array and phase.
void GprStrokePathCoverage(const GOPath& path, GprVertexStorage& storage, const GMatrix& device,
                           const GRectBase<int32_t>& clip, GprScanlines& out);
void GprStrokeTextCoverage(const GOText& text, GprVertexStorage& storage, const GMatrix& device,
                           const GRectBase<int32_t>& clip, GprScanlines& out);

// The dash pattern and phase a stroke uses: odd arrays doubled, zero dashes made very short
// (the debt paid back by later entries), a negative phase brought into the pattern.
void GprNormalizeDash(const GTable<double>& dashes, double phase, int32_t lineCap,
                      GTable<double>& out, double& outPhase);
void GprNormalizeDash(const GOPath& path, GTable<double>& out, double& outPhase);
void GprNormalizeDash(const GOText& text, GTable<double>& out, double& outPhase);
