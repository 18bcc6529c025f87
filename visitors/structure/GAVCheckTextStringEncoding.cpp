/*
 * Follows the walk with a path tracker and counts the strings whose encoding does not fit the
 * target. The Visit and Leave callbacks keep the tracker's position current, and VisitString then
 * asks it what kind of string stands there. Each Enter needs its Leave, or later strings would be
 * classified at the wrong position.
 */
#include "visitors/structure/GAVCheckTextStringEncoding.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GAString.h"

GAVCheckTextStringEncoding::GAVCheckTextStringEncoding(const GADoc& doc, bool startAtInfo,
                                                       int32_t mode)
    : mDoc(doc), mTracker(startAtInfo), mMode(ResolveMode(doc, mode)), mCount(0) {}

GAVCheckTextStringEncoding::~GAVCheckTextStringEncoding() = default;

int32_t GAVCheckTextStringEncoding::ResolveMode(const GADoc& doc, int32_t mode) {
    // Mode 1 stays 1 and any value other than 1 or 2 becomes 0.
    if (mode != 2)
        return mode == 1 ? 1 : 0;
    int32_t major = 0;
    int32_t minor = 0;
    doc.GetVersion(major, minor);
    // Version 1.7 gives 0 and 2.0 gives 1; minor plays no part.
    return major >= 2 ? 1 : 0;
}

void GAVCheckTextStringEncoding::VisitArrayIndex(int32_t index) {
    mTracker.SetIndex(index);
}

void GAVCheckTextStringEncoding::VisitDictKey(const GName& key) {
    mTracker.SetKey(key);
}

void GAVCheckTextStringEncoding::VisitDict(const GADict&) {
    mTracker.EnterDict();
}

void GAVCheckTextStringEncoding::VisitArray(const GAArray&) {
    mTracker.EnterArray();
}

void GAVCheckTextStringEncoding::LeaveDict(const GADict&) {
    mTracker.Leave();
}

void GAVCheckTextStringEncoding::LeaveArray(const GAArray&) {
    mTracker.Leave();
}

void GAVCheckTextStringEncoding::VisitString(const GAString& string) {
    const GAVTextStringPathTracker::Kind kind = mTracker.Classify(mDoc);
    if (kind == GAVTextStringPathTracker::kUntouchable ||
        kind == GAVTextStringPathTracker::kNotText)
        return;
    const bool strict = kind == GAVTextStringPathTracker::kUnicodeRequired;
    if (GAVTextStringPathTracker::NeedsReencoding(string.GetBytes(), mMode, strict))
        ++mCount;
}
