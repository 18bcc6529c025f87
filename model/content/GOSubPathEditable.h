#pragma once

#include "core/containers/GTable.h"
#include "model/content/GOPathNode.h"
#include "model/elements/GOSubPath.h"

#include <cstdint>
#include <memory>

class GMatrix;
class GQuad;

// A sub-path that also keeps its geometry as a table of nodes, one per anchor and one per
// control point, for editing. Every edit works on the table and then rewrites the segments
// from it, so the table and the segments always describe the same outline and the object stays
// an ordinary sub-path for everybody else. A curve from P to Q with control points c1 and c2 is
// kept as P, c1, Q, c2.
//
// Index lists may hold duplicates and any order; indices outside the table are ignored.
// User flag 2 of the nodes marks those the latest appending or editing operation added.
class GOSubPathEditable : public GOSubPath {
public:
    static constexpr int32_t kKind = 75;
    static constexpr uint32_t kAddedFlag = 2;

    // The segments, selection, user flags and marked content of the sub-path (no owner), read
    // into nodes. Reading stops at a byte that is no record or at a record cut short; a segment
    // before any move or rectangle becomes a move to its end point. The segments are then
    // rewritten from the nodes.
    explicit GOSubPathEditable(const GOSubPath& subPath);
    ~GOSubPathEditable() override;

    // Kinds 1, 12, 17 and 75.
    const GOObjectKindSet& GetKindSet() const override;
    // Segments and nodes, selection bits and user flags included.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;

    virtual int32_t CountAnchors() const;

    void CurveTo(const GPointBase<double>& c1, const GPointBase<double>& c2,
                 const GPointBase<double>& end) override;
    void CurveToV(const GPointBase<double>& c2, const GPointBase<double>& end) override;
    void CurveToY(const GPointBase<double>& c1, const GPointBase<double>& end) override;
    void LineTo(const GPointBase<double>& point) override;
    void SetMoveTo(const GPointBase<double>& point) override;
    // Four anchors, the last one closing.
    void SetRect(const GRectBase<double>& rect) override;
    void SetRect(const GPointBase<double>& corner, const GPointBase<double>& size) override;
    // Closes the last anchor; nothing at all without an anchor.
    void ClosePath() override;
    // The closing flag of the last anchor.
    bool IsClosed() const override;
    void Open() override;
    // The same outline run backwards: the first anchor of the result moves, the closing flag
    // moves to the former start and each curve keeps its control points, exchanged.
    void Reverse() override;
    // Rewrites the segments from the nodes.
    void Simplify() override;
    GOSubPath* Transform(const GMatrix& matrix) override;

    // Throws GOSimpleException for an index outside the table.
    virtual const GOPathNode& GetNode(int32_t index) const;
    virtual GOPathNode& GetNode(int32_t index);
    // Appends the anchors' points; the table is not emptied first.
    virtual void GetAnchorPoints(GTable<GPointBase<double>>& points) const;
    // Rewrites the segments from the nodes, clears the box and tells the owner.
    virtual void Update();
    // Pushes onto every node's selection stack whether its index is listed.
    virtual void PushNodeSelection(const GTable<int32_t>& indices);
    virtual void GetSelectedNodes(GTable<int32_t>& indices) const;
    // As GetSelectedNodes, then pops every node's selection stack.
    virtual void PopSelectedNodes(GTable<int32_t>& indices);
    virtual void SetNodeUserFlags(const GTable<int32_t>& indices, uint32_t mask);
    virtual void ClearNodeUserFlags(const GTable<int32_t>& indices, uint32_t mask);
    virtual int32_t GetNodeCount() const;
    // Every node, control points included, inside the quad as GQuad::Contains decides.
    virtual void FindNodesInQuad(const GQuad& quad, GTable<int32_t>& indices) const;
    virtual void TransformNodes(const GTable<int32_t>& indices, const GMatrix& matrix);
    // The listed curve anchors lose their control points. True when an anchor changed.
    virtual bool ConvertToLines(const GTable<int32_t>& indices);
    // The listed line anchors become curves of the same shape, control points at a third and
    // two thirds of the line. True when an anchor changed.
    virtual bool ConvertToCurves(const GTable<int32_t>& indices);
    // Aligns the first control point after each listed anchor with the anchor's incoming
    // tangent. An anchor without a usable tangent (none, zero or not finite) stays as it is.
    // True when an anchor changed.
    virtual bool SmoothNodes(const GTable<int32_t>& indices);
    // Removes the listed nodes; segments on both sides of a removed anchor merge into one.
    virtual void DeleteNodes(const GTable<int32_t>& indices);
    // Splits the segment that ends at anchor index at parameter t (a move anchor: the closing
    // line of its sub-path). Returns the index given.
    virtual int32_t SplitSegment(int32_t index, double t);
    // Segments from the nodes, without notification. A closed rectangle is written as a move,
    // three lines and a close.
    virtual void WriteSegments();
    // Nodes from the segments.
    virtual void ReadSegments();

private:
    GOSubPathEditable(const GOSubPathEditable& other, GOCloneStrategy& strategy);

    // False when reading stopped before the end of the segments.
    bool ReadNodes();
    bool ValidIndex(int32_t index) const { return index >= 0 && index < mNodes.GetCount(); }
    // The listed indices inside the table, without duplicates, highest first.
    GTable<int32_t> SortedIndicesDescending(const GTable<int32_t>& indices) const;
    // The last anchor before index, or -1.
    int32_t PreviousAnchor(int32_t index) const;
    // The first anchor after index, or -1.
    int32_t NextAnchor(int32_t index) const;
    int32_t LastAnchor() const { return PreviousAnchor(mNodes.GetCount()); }
    // Sets flag 2 on the nodes from first on and clears it on the others.
    void MarkAddedFrom(int32_t first);
    void ClearAddedFlags();
    // The tangent at the end of the segment into anchor index; false when there is none.
    bool IncomingTangent(int32_t index, GPointBase<double>& tangent) const;

    GTable<GOPathNode> mNodes;
};
