/*
 * Builds a replacement for each string whose encoding does not fit the target and stores it in a
 * map keyed by the old string; the walked objects are not changed here. The callbacks keep the
 * path tracker's position as the walk enters and leaves containers, and VisitString relies on it.
 * ResolveMode and NeedsReencoding are shared with GAVCheckTextStringEncoding, so for the same mode
 * and start both pick the same strings.
 */
#include "visitors/structure/GAVGenerateReencodedTextStrings.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "visitors/structure/GAVCheckTextStringEncoding.h"

GAVGenerateReencodedTextStrings::GAVGenerateReencodedTextStrings(const GADoc& doc, bool startAtInfo)
    : mDoc(doc), mTracker(startAtInfo),
      mMode(GAVCheckTextStringEncoding::ResolveMode(doc, doc.GetParams().mStringEncoding)),
      mReplacements(5) {}

GAVGenerateReencodedTextStrings::~GAVGenerateReencodedTextStrings() = default;

void GAVGenerateReencodedTextStrings::VisitArrayIndex(int32_t index) {
    mTracker.SetIndex(index);
}

void GAVGenerateReencodedTextStrings::VisitDictKey(const GName& key) {
    mTracker.SetKey(key);
}

void GAVGenerateReencodedTextStrings::VisitDict(const GADict&) {
    mTracker.EnterDict();
}

void GAVGenerateReencodedTextStrings::VisitArray(const GAArray&) {
    mTracker.EnterArray();
}

void GAVGenerateReencodedTextStrings::LeaveDict(const GADict&) {
    mTracker.Leave();
}

void GAVGenerateReencodedTextStrings::LeaveArray(const GAArray&) {
    mTracker.Leave();
}

void GAVGenerateReencodedTextStrings::VisitString(const GAString& string) {
    const GAVTextStringPathTracker::Kind kind = mTracker.Classify(mDoc);
    if (kind == GAVTextStringPathTracker::kUntouchable ||
        kind == GAVTextStringPathTracker::kNotText)
        return;
    const GBuffer bytes = string.GetBytes();
    const bool strict = kind == GAVTextStringPathTracker::kUnicodeRequired;
    if (!GAVTextStringPathTracker::NeedsReencoding(bytes, mMode, strict))
        return;
    if (strict) {
        GBuffer encoded;
        // When Reencode reports failure no entry is made, so the string keeps its old bytes.
        if (GAVTextStringPathTracker::Reencode(bytes, mMode, kind, encoded))
            mReplacements.Set(string, GAString(mDoc, encoded, GAObjectImp::kCreateDirect));
        return;
    }
    // Other text strings are made by the document, which follows its save option.
    GString text;
    GAString::DecodeText(bytes, text);
    // This passes decoded text where the strict branch passes finished bytes, so the encoding is
    // chosen when the string is constructed.
    mReplacements.Set(string, GAString(mDoc, text, GAObjectImp::kCreateDirect));
}
