#pragma once

#include "core/containers/GTable.h"
#include "core/encodings/GCodeRange.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFCMapCID.h"

#include <cstdint>

class GFCMapCIDImp;

// Steps through one mapping table of a code-to-CID CMap. An iterator holds the CMap, so the
// CMap lives as long as it; a new iterator stands before the first mapping.
class GFCMapCIDIteratorInterface {
public:
    virtual ~GFCMapCIDIteratorInterface();
    // Moves to the next mapping; false at the end.
    virtual bool Next() = 0;
    virtual GShortString GetCode() const = 0;
    virtual int32_t GetCID() const = 0;
};

// What every iterator shares: the CMap and the current mapping.
class GFCMapCIDIteratorBase : public GFCMapCIDIteratorInterface {
public:
    // 700010 for an empty handle.
    explicit GFCMapCIDIteratorBase(const GFCMapCID& cmap);
    GShortString GetCode() const override { return mCode; }
    int32_t GetCID() const override { return mCID; }

protected:
    const GFCMapCIDImp& Imp() const { return *mImp; }

    GShortString mCode;
    int32_t mCID = -1;

private:
    GFCMapCID mCMap;
    const GFCMapCIDImp* mImp;
};

// The one-byte table: the codes 00 to FF that have a CID.
class GFCMapCIDSingleIterator : public GFCMapCIDIteratorBase {
public:
    explicit GFCMapCIDSingleIterator(const GFCMapCID& cmap) : GFCMapCIDIteratorBase(cmap) {}
    bool Next() override;

private:
    int32_t mIndex = -1;
};

// The two-byte table: the codes 0000 to FFFF that have a CID.
class GFCMapCIDDoubleIterator : public GFCMapCIDIteratorBase {
public:
    explicit GFCMapCIDDoubleIterator(const GFCMapCID& cmap) : GFCMapCIDIteratorBase(cmap) {}
    bool Next() override;

private:
    int32_t mIndex = -1;
};

// Single mappings of codes of three or more bytes, in table order.
class GFCMapCIDCharIterator : public GFCMapCIDIteratorBase {
public:
    explicit GFCMapCIDCharIterator(const GFCMapCID& cmap) : GFCMapCIDIteratorBase(cmap) {}
    bool Next() override;

protected:
    virtual const GTable<GShortString>& Codes() const;
    virtual const GTable<int32_t>& CIDs() const;

private:
    int32_t mPosition = -1;
};

// The notdef single mappings.
class GFCMapCIDNotDefCharIterator : public GFCMapCIDCharIterator {
public:
    explicit GFCMapCIDNotDefCharIterator(const GFCMapCID& cmap) : GFCMapCIDCharIterator(cmap) {}

protected:
    const GTable<GShortString>& Codes() const override;
    const GTable<int32_t>& CIDs() const override;
};

// Every code of every range of codes of three or more bytes, range after range, the CID
// counting up from the range's start CID.
class GFCMapCIDRangeIterator : public GFCMapCIDIteratorBase {
public:
    explicit GFCMapCIDRangeIterator(const GFCMapCID& cmap) : GFCMapCIDIteratorBase(cmap) {}
    bool Next() override;

protected:
    virtual const GTable<GCodeRange>& Ranges() const;
    virtual const GTable<int32_t>& StartCIDs() const;

private:
    int32_t mRange = 0;
    int64_t mOffset = -1;
};

// Every code of every notdef range.
class GFCMapCIDNotDefRangeIterator : public GFCMapCIDRangeIterator {
public:
    explicit GFCMapCIDNotDefRangeIterator(const GFCMapCID& cmap) : GFCMapCIDRangeIterator(cmap) {}

protected:
    const GTable<GCodeRange>& Ranges() const override;
    const GTable<int32_t>& StartCIDs() const override;
};
