#pragma once

#include "pdf/native/GAObjectNativeImp.h"

#include <cstdint>
#include <vector>

class GADict;
class GADictNativeImp;
class GOutStream;

// The end of every saved file body and of every update: the cross-reference section (a classic
// table followed by a trailer, or a cross-reference stream that carries the trailer keys), the
// startxref line and the end-of-file marker. Every writer answers the bytes it wrote, so that the
// caller keeps exact positions.
class GANativeXRefWriter {
public:
    // One slot of the entry list, indexed by object number.
    struct Entry {
        uint16_t mFlags;
        // Generation of an in-use or free object; index inside the object stream for a stored
        // one.
        uint16_t mGeneration;
        // Offset of an in-use object, number of the object stream of a stored one, next free
        // number of a free one.
        int64_t mValue;
    };
    static constexpr uint16_t kInUse = 1;
    static constexpr uint16_t kPresent = 2;
    static constexpr uint16_t kCompressed = 4;
    static constexpr uint16_t kFromXRefStream = 8;
    // What a number that is not listed holds.
    static constexpr Entry kAbsent = {0, 65535, 0};

    // "xref", then one subsection per run of present entries; entryCount becomes the highest
    // present number + 1. Values beyond ten digits are refused: the caller writes a stream then.
    static int64_t WriteXRefTable(GOutStream& out, const std::vector<Entry>& entries,
                                  int32_t& entryCount);
    // "trailer", the dictionary, startxref and the end-of-file marker.
    static int64_t WriteTrailer(GOutStream& out, GADictNativeImp& trailer, int64_t startXRef,
                                const GAObjectNativeImp::RenumberTable* renumber);
    // The trailer of a first-page section: a dictionary holding only Size.
    static int64_t WriteSizeOnlyTrailer(GOutStream& out, int64_t startXRef, int64_t size);
    // The document's trailer made ready for a main section: XRefStm goes, and so do the keys of
    // a cross-reference stream's own dictionary when the trailer is one (Type XRef); Prev is set
    // (removed when 0), Size is set. The dictionary keeps these changes.
    static void PrepareMainTrailer(const GADict& trailer, int64_t prev, int64_t size);

    // Where a cross-reference stream stands and what it carries.
    struct StreamSection {
        // Offset of the stream object's first digit, and its number.
        int64_t mPosition = 0;
        uint32_t mNumber = 0;
        // Size to write, or -1 for the entry count raised to mMinimumSize.
        int64_t mSize = -1;
        // An update never lists less than the original file did.
        int64_t mMinimumSize = 0;
        int64_t mPrev = 0;
        int64_t mStartXRef = 0;
        // A first-page section carries neither the trailer keys nor Prev.
        bool mFirstPage = false;
    };
    // The stream object with its own entry, then startxref and the end-of-file marker. The
    // trailer supplies Root, Info, Encrypt and ID; it may be null for a first-page section.
    static int64_t WriteXRefStream(GOutStream& out, const StreamSection& section,
                                   std::vector<Entry>& entries, GADictNativeImp* trailer,
                                   const GAObjectNativeImp::RenumberTable* renumber);

    // The field widths [1 h u] of a stream listing these entries.
    static void StreamFieldWidths(const std::vector<Entry>& entries, int32_t& h, int32_t& u);

private:
    static int64_t WriteEnd(GOutStream& out, int64_t startXRef);
    static int32_t PresentCount(const std::vector<Entry>& entries);
};
