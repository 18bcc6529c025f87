#include "graphics/render/GprPathCoverage.h"

void GprPathToVertices(const GOPathSegments&, const GMatrix*, GprVertexStorage&, bool) {}
void GprAppendCubic(double, double, double, double, double, double, GprVertexStorage&) {}
void GprFillCoverage(GprVertexStorage&, const GMatrix&, int32_t, const GRectBase<int32_t>&,
                     GprScanlines&) {}
void GprStrokeCoverage(GprVertexStorage&, const GMatrix&, const GprLineStyle&,
                       const GRectBase<int32_t>&, GprScanlines&) {}
void GprFillPathCoverage(const GOPath&, GprVertexStorage&, const GMatrix&, int32_t,
                         const GRectBase<int32_t>&, GprScanlines&) {}
void GprFillClipPathCoverage(const GOClipPath&, GprVertexStorage&, const GMatrix&, int32_t,
                             const GRectBase<int32_t>&, GprScanlines&) {}
void GprFillClipTextCoverage(const GOClipText&, GprVertexStorage&, const GMatrix&,
                             const GRectBase<int32_t>&, GprScanlines&) {}
void GprStrokePathCoverage(const GOPath&, GprVertexStorage&, const GMatrix&,
                           const GRectBase<int32_t>&, GprScanlines&) {}
void GprStrokeTextCoverage(const GOText&, GprVertexStorage&, const GMatrix&,
                           const GRectBase<int32_t>&, GprScanlines&) {}
void GprNormalizeDash(const GTable<double>&, double phase, int32_t, GTable<double>&,
                      double& outPhase) {
    outPhase = phase;
}
void GprNormalizeDash(const GOPath&, GTable<double>&, double& outPhase) {
    outPhase = 0;
}
void GprNormalizeDash(const GOText&, GTable<double>&, double& outPhase) {
    outPhase = 0;
}
