/*
 * Keeps a path's vertices in an AGG path storage that the class owns. Points are appended after a
 * check on the vertex count, and indexed reads pass straight through to AGG.
 */
#include "graphics/render/GprVertexStorage.h"

#include "graphics/render/GprSimpleException.h"

#include <agg_path_storage.h>

namespace {

// A path of more vertices than this (after flattening) is too complex to render.
constexpr unsigned kMaxStoredVertices = 1u << 24;

// Runs before a point is appended, so at 16777216 stored vertices the next one throws and the
// storage stays as it was.
void CheckVertexRoom(const GprVertexStorage::AggStorage& storage) {
    if (storage.total_vertices() >= kMaxStoredVertices)
        throw GprSimpleException(GprSimpleException::kPageTooComplex);
}

} // namespace

GprVertexStorage::GprVertexStorage() : mStorage(new AggStorage) {}
GprVertexStorage::~GprVertexStorage() = default;
void GprVertexStorage::MoveTo(double x, double y) {
    CheckVertexRoom(*mStorage);
    mStorage->move_to(x, y);
}
void GprVertexStorage::LineTo(double x, double y) {
    CheckVertexRoom(*mStorage);
    mStorage->line_to(x, y);
}
void GprVertexStorage::ClosePolygon() {
    double x = 0;
    double y = 0;
    // An empty storage reports a stop command and a closed polygon its end command; neither is a
    // vertex, so a second close adds nothing.
    if (agg::is_vertex(mStorage->last_vertex(&x, &y)))
        mStorage->end_poly(agg::path_flags_close);
}
void GprVertexStorage::Clear() {
    mStorage->remove_all();
}
uint32_t GprVertexStorage::TotalVertices() const {
    return mStorage->total_vertices();
}
uint32_t GprVertexStorage::Vertex(uint32_t index, double& x, double& y) const {
    return mStorage->vertex(index, &x, &y);
}
uint32_t GprVertexStorage::LastVertex(double& x, double& y) const {
    return mStorage->last_vertex(&x, &y);
}
