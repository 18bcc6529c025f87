#pragma once

// Handing the boundary chains of a map graph to an intersection engine, vertex by vertex: each
// edge end meeting at a vertex becomes one chain sample, the engine answers which ends continue
// one input curve, and the answers are written back into the edges.

#include <cstdint>

namespace GeoMapper {

class TEdge;
class TGraphEdgeList;
class TIntersectionEngine;

// One edge end at a vertex: its edge and which end (1 end, 0 start).
struct TStarEnd {
    TEdge* Edge = nullptr;
    int End = 0;
};

// The next edge end around the vertex of (e, end); null edge at a missing link.
TStarEnd NextInStar(const TStarEnd& at);

// Whether another edge of the star at e's end continues e's input contour.
bool HasContinuationAt(TEdge* e, int end);

// Whether (e, end) represents its vertex: the least edge of the star in edge order (ends of one
// edge: its start first), so that the choice does not depend on where records live in memory.
bool IsStarRepresentative(TEdge* e, int end);

// Exports the star of the vertex at e's end to the engine and applies its answers.
void ExportVertex(TEdge* e, int end, TIntersectionEngine& engine);

// Exports the ends around both vertices of e (e's own excepted); e is absorbed when the engine
// accepts.
void ExportLinkEdge(TEdge* e, TIntersectionEngine& engine);

// The whole export over a graph's edge list: link edges first, then every vertex star once.
// `distance` is the map's narrow-passage distance, below which a link edge without input chain
// always goes to the engine.
void ExportChains(TGraphEdgeList& edges, double distance, TIntersectionEngine& engine);

// Off: every vertex star's records get their segments before and after the end points, also for
// an engine that does not read them (the general path the records made without them are checked
// against).
void SetSegmentsOnlyWhereRead(bool on);

} // namespace GeoMapper
