#pragma once

// A compound of the geometry engines with the graphics state it is painted with: what every
// facade operation takes and returns. Compound coordinates are user-space coordinates times
// 1000; the state's matrix maps user space (compound / 1000) to the target space. The compound
// is never changed once made: operations replace the pointer.

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/YAGLCompound.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOGraphicsState;
class GOPath;
class GOPathBase;
class GOPathSegments;
class GOSubPath;
template <typename T>
class GTable;

class GpgCompound {
public:
    // Receives the geometry in the target space, user units.
    class Visitor {
    public:
        virtual ~Visitor() = default;
        virtual void BeginCompound() = 0;
        virtual void EndCompound() = 0;
        virtual void BeginSubpath() = 0;
        virtual void EndSubpath() = 0;
        virtual void MoveTo(double x, double y) = 0;
        virtual void LineTo(double x, double y) = 0;
        virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
        // The first control point is the current point.
        virtual void CurveToV(double x2, double y2, double x3, double y3) = 0;
        // The second control point is the end point.
        virtual void CurveToY(double x1, double y1, double x3, double y3) = 0;
        virtual void ClosePath() = 0;
    };

    // A copy of the state (sharing its parts); an empty compound when none is given.
    GpgCompound(YAGL::CompoundPtr compound, const GOGraphicsState& state);
    // Shares the compound and every part of the state.
    GpgCompound(const GpgCompound& other);
    GpgCompound& operator=(const GpgCompound&) = delete;
    ~GpgCompound();

    // The state's matrix stays in the state; empty buffers are skipped; the fill rule is
    // nonzero for fill mode 2, even-odd otherwise.
    static GAutoPtr<GpgCompound> CreateFromSubPaths(const GTable<GOSubPath*>& subPaths,
                                                    const GOGraphicsState& state);
    static GAutoPtr<GpgCompound> CreateFromSegmentTable(const GTable<GOPathSegments>& table,
                                                        const GOGraphicsState& state);
    static GAutoPtr<GpgCompound> CreateFromPathGeometry(const GOPathBase& geometry,
                                                        const GOGraphicsState& state);
    static GAutoPtr<GpgCompound> CreateFromSegments(const GOPathSegments& segments,
                                                    const GOGraphicsState& state);

    YAGL::CompoundPtr GetCompound() const { return mCompound; }
    void GetGraphicsState(GOGraphicsState& state) const;
    void SetGraphicsState(const GOGraphicsState& state);
    GMatrix GetMatrix() const;
    int32_t GetSubpathCount() const;
    bool IsEmpty() const;
    // The union of the subpaths' boxes in user units, mapped through the matrix.
    GRectBase<double> GetBounds() const;

    // Moves the matrix into the coordinates; nothing when it is nearly the identity.
    void ApplyMatrix();
    // Scales and shifts the coordinates into a well-conditioned frame (matrix scale within
    // [0.1, 10], lower left corner within 10000 units of the origin) without changing what is
    // painted: the matrix, line width and dashes follow.
    void NormalizeScale();

    // Replaces the path's subpaths by the compound's and gives it the state's matrix.
    void WriteToPath(GOPath& path) const;
    // One buffer per subpath, mapped through the state's matrix.
    void WriteToSegments(GTable<GOPathSegments>& table) const;
    // The geometry after the matrix, in user units.
    void Accept(Visitor& visitor) const;

    // Combinations of filled areas. Lists are in stacking order (first the bottom shape) and
    // never empty; the operands' matrices are not applied, so they share one frame. Results carry
    // the first operand's state.
    static GAutoPtr<GpgCompound> Unite(const GTable<GpgCompound*>& list);
    static GAutoPtr<GpgCompound> Unite(const GpgCompound& a, const GpgCompound& b);
    static GAutoPtr<GpgCompound> Intersect(const GTable<GpgCompound*>& list);
    static GAutoPtr<GpgCompound> Intersect(const GpgCompound& a, const GpgCompound& b);
    // The areas covered an odd number of times.
    static GAutoPtr<GpgCompound> Exclude(const GTable<GpgCompound*>& list);
    // The bottom shape less the ones above it.
    static GAutoPtr<GpgCompound> MinusFront(const GTable<GpgCompound*>& list);
    // The front shape less the ones below it (still with the first operand's state).
    static GAutoPtr<GpgCompound> MinusBack(const GTable<GpgCompound*>& list);
    // One new compound per region of the overlay, appended to out after its elements are
    // deleted.
    static void Divide(const GTable<GpgCompound*>& list, GTable<GpgCompound*>& out);
    static void Divide(const GpgCompound& compound, GTable<GpgCompound*>& out);
    // The filled area as non-overlapping contours, in a well-conditioned frame.
    static GAutoPtr<GpgCompound> Simplify(const GpgCompound& compound);
    // Simplify of each element, appended to out in order after its elements are deleted.
    static void SimplifyEach(const GTable<GpgCompound*>& list, GTable<GpgCompound*>& out);
    // The boundary of the painted area as straight-line contours, without self-overlaps.
    GAutoPtr<GpgCompound> Outline() const;

    // The filled outline that stroking with the state paints: coordinates carry the matrix's
    // linear part, the state keeps only its translation. A non-finite width or miter limit
    // gives an empty outline; a stroke wider than the engine's coordinates, or an outline of
    // too many pieces, throws GpgGeometryLimitException.
    GAutoPtr<GpgCompound> StrokeOutline(bool normalize) const;
    // The filled area grown (distance > 0) or shrunk by the distance in user units, joined by
    // the PDF join code; the state is copied and the matrix neither used nor changed. An offset
    // beyond the engine's coordinates throws GpgGeometryLimitException.
    GAutoPtr<GpgCompound> Offset(double distance, int32_t join, double miterLimit) const;
    // Offset of a compound its caller knows to be one closed straight-edged ring whose edges keep
    // 64 compound units clear of one another and of the corners they do not end at: the same
    // result without normalising the ring first (YAGL::OffsetClearRing).
    GAutoPtr<GpgCompound> OffsetClearRing(double distance, int32_t join, double miterLimit) const;
    // A dash pattern in compound units as the stroke engine takes it: odd arrays doubled,
    // trailing zero pairs dropped, dashes and gaps of at least 10 (short gaps merged into the
    // next dash, the pattern solid, that is empty, when two lengths or fewer remain), and dashes
    // of at least 100 on lines thinner than 0.1 units, whose width (user units, at least 0.01)
    // then becomes 0.1.
    static void SanitizeDashPattern(std::vector<double>& dashes, double& phase, double& width);

private:
    YAGL::CompoundPtr mCompound;
    std::unique_ptr<GOGraphicsState> mState;
};

// The compound mapped by a matrix whose translation is in compound units; the same compound
// for an identity within 5 units in the last place, an empty pointer for an empty one.
YAGL::CompoundPtr TransformCompound(const YAGL::CompoundPtr& compound, const GMatrix& matrix);
