#pragma once

#include "core/memory/GSmartPtr.h"
#include "fonts/formats/GFCFFObject.h"
#include "fonts/formats/GFReportCFF.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class GFCFFDict;
class GFCFFDictIndex;
class GFCFFFontSet;
class GFReport;

// Reads the bytes of a CFF program (bare, or an OpenType font's 'CFF ' table) into the object
// model: header, the four top-level INDEXes, and every object an offset in a DICT leads to,
// which replaces the offset in its entry. Data that several entries point to at the same offset
// and length becomes one shared object.
class GFCFFObjectReader {
public:
    // Without copy the model borrows [start, end), which must then outlive it. selected is the
    // font to keep, or -1 for all.
    GFCFFObjectReader(const uint8_t* start, const uint8_t* end, bool copy, int32_t selected);
    GFCFFObjectReader(const GFCFFObjectReader&) = delete;
    GFCFFObjectReader& operator=(const GFCFFObjectReader&) = delete;
    ~GFCFFObjectReader();

    // A new font set in the handle, or an empty handle when the read failed.
    std::unique_ptr<GFCFFFontSet>& ReadFontSet(std::unique_ptr<GFCFFFontSet>& fontSet,
                                               GFReport* report);
    // The number of charstrings of a Top DICT, or -1.
    int32_t GetGlyphCount(int32_t topDict);

private:
    // Where a DICT stands decides which offsets it may hold: only a Top DICT has an FDArray,
    // and a Private DICT has no Private DICT of its own.
    enum class DictRole { Top, Font, Private };
    using Visited = std::unordered_set<const GFCFFObject*>;
    struct Span {
        int64_t mOffset;
        int64_t mLength;
        bool operator==(const Span& other) const {
            return mOffset == other.mOffset && mLength == other.mLength;
        }
    };
    struct SpanHash {
        size_t operator()(const Span& span) const {
            return std::hash<int64_t>()(span.mOffset * 1000003 + span.mLength);
        }
    };
    using Cache = std::unordered_map<Span, GSmartPtr<GFCFFObject>, SpanHash>;

    bool ReadBody(GFCFFFontSet& fontSet);
    bool ReadNameIndex(GFCFFFontSet& fontSet);
    void RegisterDictIndexItems(const GFCFFDictIndex& index, int64_t offset, int32_t firstItem);
    bool ResolveDict(GFCFFDict& dict, int32_t topDict, DictRole role, Visited& visited);
    bool ResolveObject(GFCFFObject* object, int32_t topDict, DictRole role, Visited& visited);
    bool ResolveEntry(GFCFFDict& dict, int32_t i, int32_t topDict, DictRole role, Visited& visited);
    bool ReadEntryOffset(const GFCFFDict& dict, int32_t i, CFFEntryKind target, int64_t& offset,
                         int64_t& size);
    int64_t FindObjectOffset(const GFCFFObject* object) const;
    int64_t MeasureObject(uint16_t op, int64_t offset, int32_t topDict);
    GSmartPtr<GFCFFObject> GetOrReadObject(int64_t offset, int64_t length, CFFObjectKind kind);
    static GFCFFObject* CreateObject(CFFObjectKind kind);
    void RegisterObject(const GSmartPtr<GFCFFObject>& object, int64_t offset, int64_t length);

    int64_t Length() const { return mEnd - mStart; }

    const uint8_t* mStart;
    const uint8_t* mEnd;
    int64_t mPosition;
    bool mCopy;
    int32_t mSelected;
    GFCFFFontSet* mFontSet;
    int32_t mHeaderOffSize;
    GFReportCFF mReport;
    Cache mCache[4];
    std::unordered_map<const GFCFFObject*, Span> mPositions;
};
