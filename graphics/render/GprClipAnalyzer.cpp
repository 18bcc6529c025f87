/*
 * Builds the coverage of a clip from its parts while the clip is walked. Entering a group pushes
 * an accumulator, a clip path or text is filled into a coverage and combined into the top
 * accumulator, and leaving a group pops its accumulator and combines it into the group around it.
 * Each finished part also becomes the manager's current coverage, so the outermost clip, finished
 * last, is where GprClipManager::GetClipCoverage picks it up. Enter and leave calls have to be
 * paired.
 */
#include "graphics/render/GprClipAnalyzer.h"

#include "graphics/render/GprClipManager.h"
#include "graphics/render/GprClipOutlines.h"
#include "graphics/render/GprPathCoverage.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "graphics/render/GprVertexStorage.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOTextClippingGroup.h"

GprClipAnalyzer::GprClipAnalyzer(GprClipManager& manager, int32_t /*antiAliasing*/)
    : mManager(&manager) {
    mStrategy.AddKinds(GOObjectKindSet(GOClippingObject::kKind));
}

GprClipAnalyzer::~GprClipAnalyzer() = default;

void GprClipAnalyzer::EnterClippingGroup(GOClippingGroup*) {
    // An intersection starts from the whole band, so a group without members covers all of it.
    GSharedObject<GprScanlines> coverage = mManager->TakeSpare();
    GprRectToScanlines(mManager->GetBand(), mManager->GetBand(), *coverage);
    mGroups.Append(GroupEntry{coverage, kIntersection});
}

void GprClipAnalyzer::EnterTextClippingGroup(GOTextClippingGroup*) {
    // A union starts empty. The spare would not do, because nothing refills it before the first
    // Combine and it may still hold the rows of an earlier clip.
    mGroups.Append(GroupEntry{mManager->NewCoverage(), kUnion});
}

void GprClipAnalyzer::LeaveClippingGroup(GOClippingGroup* group) {
    if (mGroups.GetCount() == 0)
        return;
    // Held by value, since the entry it comes from is removed next.
    const GSharedObject<GprScanlines> coverage = mGroups[mGroups.GetCount() - 1].coverage;
    mGroups.RemoveAt(mGroups.GetCount() - 1);
    mManager->SetCurrent(group, coverage);
    Combine(coverage);
}

void GprClipAnalyzer::Combine(const GSharedObject<GprScanlines>& coverage) {
    // Outside a group there is nothing to combine with, and SetCurrent has already recorded the
    // coverage.
    if (mGroups.GetCount() == 0)
        return;
    GroupEntry& top = mGroups[mGroups.GetCount() - 1];
    GSharedObject<GprScanlines> combined = mManager->TakeSpare();
    // The spare may be the very coverage being combined: never write into an operand.
    if (combined == coverage || combined == top.coverage)
        combined = mManager->NewCoverage();
    if (top.mode == kUnion)
        GprScanlines::Unite(*top.coverage, *coverage, *combined);
    else
        GprScanlines::Intersect(*top.coverage, *coverage, *combined);
    top.coverage = combined;
}

void GprClipAnalyzer::VisitClipPath(GOClipPath* clipPath) {
    // A repeat of the clip finished last skips outline and filling, but still has to be combined
    // into the present group.
    GSharedObject<GprScanlines> coverage = mManager->GetCoverageIfCurrent(clipPath);
    if (coverage.IsNull()) {
        GprVertexStorage storage;
        GprClipPathToVertices(*clipPath, storage);
        mManager->CountClipVertices(storage.TotalVertices());
        coverage = mManager->TakeSpare();
        const GMatrix matrix = [&] {
            GMatrix m = mManager->GetDeviceMatrix();
            m.PreConcat(GOContextStack::TopContentMatrix());
            return m;
        }();
        // Fill rule 2 selects even-odd, any other value nonzero.
        GprFillClipPathCoverage(*clipPath, storage, matrix,
                                clipPath->GetFillRule() == 2 ? kGprEvenOdd : kGprNonZero,
                                mManager->GetBand(), *coverage);
        mManager->SetCurrent(clipPath, coverage);
    }
    Combine(coverage);
}

void GprClipAnalyzer::VisitClipText(GOClipText* clipText) {
    GSharedObject<GprScanlines> coverage = mManager->GetCoverageIfCurrent(clipText);
    if (coverage.IsNull()) {
        coverage = mManager->TakeSpare();
        GprVertexStorage storage;
        GprClipTextToVertices(*clipText, storage, mManager->ToleratesMissingGlyphs());
        mManager->CountClipVertices(storage.TotalVertices());
        GMatrix matrix = mManager->GetDeviceMatrix();
        matrix.PreConcat(GOContextStack::TopContentMatrix());
        GprFillClipTextCoverage(*clipText, storage, matrix, mManager->GetBand(), *coverage);
        mManager->SetCurrent(clipText, coverage);
    }
    Combine(coverage);
}
