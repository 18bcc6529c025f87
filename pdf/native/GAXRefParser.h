#pragma once

#include "core/memory/GNonCopyable.h"

#include <cstdint>

class GAPDFFile;
class GAXRefOriginal;

// Reads cross-reference data into a table. Offsets read from the file count from the header, so
// a section is opened at the header offset plus its offset.
class GAXRefParser : private GNonCopyable {
public:
    // The table and its file are borrowed. Throws GASimpleException 1000120 when the file has
    // no header.
    explicit GAXRefParser(GAXRefOriginal& xref);
    virtual ~GAXRefParser();

    // Reads the cross-reference stream object at offset into the table; answers its Prev or 0.
    virtual int64_t ReadXRefStream(int64_t offset) = 0;
    // Reads the trailer dictionary at offset into the table; xrefStm and prev get its XRefStm
    // and Prev values, 0 when absent.
    virtual void ReadTrailer(int64_t offset, int64_t& xrefStm, int64_t& prev) = 0;

protected:
    GAPDFFile* mFile;
    GAXRefOriginal* mXRef;
    int64_t mHeaderOffset;
};
