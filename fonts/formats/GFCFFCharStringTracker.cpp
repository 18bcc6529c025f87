/*
 * Runs charstrings while noting which elements of which index ran successfully, and keeps one
 * report per glyph. ProcessCharString fills the usage sets as elements succeed; TrackGlyph fills
 * the glyph records, so a glyph is processed once and later requests reuse its report. The queries
 * only read what these two have stored.
 */
#include "fonts/formats/GFCFFCharStringTracker.h"

#include "fonts/formats/GFCFFIndex.h"

GFCFFGlyphRecord::~GFCFFGlyphRecord() = default;

GFCFFCharStringTracker::GFCFFCharStringTracker(const GFCFFFontSet* fontSet)
    : GFCFFCharStringProcessor(fontSet), mRecords(5), mUsed(5) {}

GFCFFCharStringTracker::~GFCFFCharStringTracker() = default;

bool GFCFFCharStringTracker::ProcessCharString(const GFCFFIndex* index, int32_t element,
                                               int32_t fontDict) {
    const bool ok = GFCFFCharStringProcessor::ProcessCharString(index, element, fontDict);
    if (ok)
        MarkUsed(index, element);
    return ok;
}

bool GFCFFCharStringTracker::TrackGlyph(int32_t glyph, GFReport* report) {
    GSharedObject<GFCFFGlyphRecord> record = FindGlyphRecord(glyph);
    if (!record.Get()) {
        record = GSharedObject<GFCFFGlyphRecord>(new GFCFFGlyphRecord);
        // The outcome is taken from the report, not from this call. The record is stored even with
        // errors, so a bad glyph is not run again.
        ProcessGlyph(glyph, &record->report);
        mRecords.Set(glyph, record);
    }
    if (report)
        report->Merge(record->report);
    return !record->report.HasErrors();
}

// Also false for a glyph that TrackGlyph has not handled yet.
bool GFCFFCharStringTracker::GlyphHasNoErrors(int32_t glyph) const {
    const GSharedObject<GFCFFGlyphRecord>* record = mRecords.Find(glyph);
    return record && !(*record)->report.HasErrors();
}

// Sets are keyed by the index pointer, so equal element numbers of different indexes stay apart.
void GFCFFCharStringTracker::MarkUsed(const GFCFFIndex* index, int32_t element) {
    std::shared_ptr<GSet<int32_t>>* set = mUsed.Find(index);
    if (!set) {
        mUsed.Set(index, std::make_shared<GSet<int32_t>>(5));
        set = mUsed.Find(index);
    }
    (*set)->Add(element);
}

bool GFCFFCharStringTracker::IsUsed(const GFCFFIndex* index, int32_t element) const {
    const std::shared_ptr<GSet<int32_t>>* set = mUsed.Find(index);
    return set && (*set)->Contains(element);
}

void GFCFFCharStringTracker::GetUsedIndexes(const GFCFFIndex* index, GTable<int32_t>& out) const {
    // Cleared first, so a null or unused index gives an empty table.
    out.RemoveAll();
    const std::shared_ptr<GSet<int32_t>>* set = mUsed.Find(index);
    if (!set || !index)
        return;
    const int32_t count = index->GetCount();
    // Counting upwards gives the elements in ascending order, whatever order they were marked in.
    for (int32_t i = 0; i < count; ++i) {
        if ((*set)->Contains(i))
            out.Append(i);
    }
}

GSharedObject<GFCFFGlyphRecord> GFCFFCharStringTracker::FindGlyphRecord(int32_t glyph) const {
    const GSharedObject<GFCFFGlyphRecord>* record = mRecords.Find(glyph);
    return record ? *record : GSharedObject<GFCFFGlyphRecord>();
}
