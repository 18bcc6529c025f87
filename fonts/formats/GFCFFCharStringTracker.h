#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "fonts/formats/GFCFFCharStringProcessor.h"
#include "fonts/management/GFReport.h"

#include <memory>

// The problems of one tracked glyph's interpretation.
class GFCFFGlyphRecord : public GRefCount {
public:
    GFCFFGlyphRecord() = default;
    ~GFCFFGlyphRecord() override;

    GFReport report;
};

// Interprets each glyph a subset keeps once and records which elements of CharStrings, the
// Subrs INDEXes and the global subroutines completed without error, so that exactly those are
// written. INDEXes are known by address: the tracker must not outlive its font set.
class GFCFFCharStringTracker : public GFCFFCharStringProcessor {
public:
    explicit GFCFFCharStringTracker(const GFCFFFontSet* fontSet);
    ~GFCFFCharStringTracker() override;

    bool ProcessCharString(const GFCFFIndex* index, int32_t element, int32_t fontDict) override;

    // Interprets the glyph on its first call only; every call passes its problems on.
    bool TrackGlyph(int32_t glyph, GFReport* report);
    bool GlyphHasNoErrors(int32_t glyph) const;
    void MarkUsed(const GFCFFIndex* index, int32_t element);
    bool IsUsed(const GFCFFIndex* index, int32_t element) const;
    // Ascending, each below the INDEX's count.
    void GetUsedIndexes(const GFCFFIndex* index, GTable<int32_t>& out) const;
    GSharedObject<GFCFFGlyphRecord> FindGlyphRecord(int32_t glyph) const;

private:
    GDict<int32_t, GSharedObject<GFCFFGlyphRecord>> mRecords;
    GDict<const GFCFFIndex*, std::shared_ptr<GSet<int32_t>>> mUsed;
};
