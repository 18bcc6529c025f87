#include "graphics/render/GprClipAnalyzer.h"

#include "graphics/render/GprScanlines.h"

GprClipAnalyzer::GprClipAnalyzer(GprClipManager& manager, int32_t antiAliasing)
    : mManager(&manager), mAntiAliasing(antiAliasing) {}
GprClipAnalyzer::~GprClipAnalyzer() = default;
void GprClipAnalyzer::EnterClippingGroup(GOClippingGroup*) {}
void GprClipAnalyzer::EnterTextClippingGroup(GOTextClippingGroup*) {}
void GprClipAnalyzer::LeaveClippingGroup(GOClippingGroup*) {}
void GprClipAnalyzer::VisitClipPath(GOClipPath*) {}
void GprClipAnalyzer::VisitClipText(GOClipText*) {}
void GprClipAnalyzer::Combine(const GSharedObject<GprScanlines>&) {}
