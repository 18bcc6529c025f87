#pragma once

#include "core/containers/GTable.h"
#include "fonts/formats/GFReportCFF.h"

#include <cstdint>
#include <unordered_set>

class GFCFFCharStringTracker;
class GFCFFCharsetMap;
class GFCFFDict;
class GFCFFFontSet;
class GFCFFObject;
class GFReport;

// Which custom strings (SID 391 upward) a font still refers to, from its DICTs and the names of
// the glyphs a subset keeps. All the work is done at construction.
class GFCFFStringUsage {
public:
    GFCFFStringUsage(const GFCFFFontSet& fontSet, const GFCFFCharStringTracker& tracker,
                     GFCFFCharsetMap* charset, GFReport* report);
    ~GFCFFStringUsage();

    // Whether String INDEX item k (SID 391 + k) is referred to.
    bool IsUsed(int32_t k) const;
    void Mark(int32_t sid);

private:
    void MarkDict(const GFCFFDict& dict);
    void MarkSids(const GFCFFDict& dict, int32_t entry, int32_t n, int32_t expected);

    const GFCFFCharStringTracker& mTracker;
    GFCFFCharsetMap* mCharset;
    GFReportCFF mReport;
    GTable<uint8_t> mUsed;
    // A DICT reached twice (shared Private DICTs) is read once.
    std::unordered_set<const GFCFFDict*> mVisited;
};
