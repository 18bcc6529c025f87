#pragma once

#include "core/memory/GSharedObject.h"
#include "pdf/objects/GAFilterImp.h"

#include <cstdint>

class GADict;

// Handle of a stream filter descriptor; an empty handle means no filter.
class GAFilter {
public:
    GAFilter() = default;
    explicit GAFilter(GAFilterImp* imp) : mImp(imp) {}

    bool IsValid() const { return !mImp.IsNull(); }
    GAFilterImp* GetImp() const { return mImp.Get(); }
    void Reset() { mImp = nullptr; }
    int32_t GetFilterType() const { return mImp->GetFilterType(); }

    bool operator==(const GAFilter& other) const { return mImp == other.mImp; }
    bool operator!=(const GAFilter& other) const { return mImp != other.mImp; }

    // One parameter of one descriptor kind. A descriptor of another kind throws
    // GAExWrongObjectType, as the typed getters of the object handles do.
    int32_t GetFlateFilterBitsPerComponent() const;
    void SetFlateFilterBitsPerComponent(int32_t bitsPerComponent) const;
    void SetFlateFilterColumns(int32_t columns) const;
    void SetFlateFilterColors(int32_t colors) const;
    int32_t GetCCITTFilterK() const;
    void SetCCITTFilterColumns(int32_t columns) const;
    void SetCCITTFilterRows(int32_t rows) const;
    void SetLZWFilterBitsPerComponent(int32_t bitsPerComponent) const;
    void SetLZWFilterColumns(int32_t columns) const;
    void SetLZWFilterColors(int32_t colors) const;
    // The value of the DecodeParms when forDecoding is set, the one given to an encoder if not.
    int32_t GetDCTFilterColorTransform(bool forDecoding) const;
    void SetDCTFilterColorTransform(int32_t colorTransform, bool forDecoding) const;
    int32_t GetDCTFilterQuality() const;

private:
    GSharedObject<GAFilterImp> mImp;
};

// New descriptors. The forms from a DecodeParms dictionary start from the defaults and take the
// entries of the expected types; the forms from values take the parameters as given.
GAFilter MakeASCIIHexFilter();
GAFilter MakeASCII85Filter();
GAFilter MakeRunLengthFilter();
GAFilter MakeFlateFilter(const GADict& decodeParms);
GAFilter MakeFlateFilter(int32_t predictor, int32_t columns, int32_t colors,
                         int32_t bitsPerComponent);
GAFilter MakeCCITTFilter(const GADict& decodeParms);
GAFilter MakeCCITTFilter(int32_t k, bool endOfLine, bool encodedByteAlign, int32_t columns,
                         int32_t rows, bool endOfBlock, bool blackIs1,
                         int32_t damagedRowsBeforeError);
GAFilter MakeLZWFilter(const GADict& decodeParms);
GAFilter MakeLZWFilter(int32_t predictor, int32_t colors, int32_t bitsPerComponent, int32_t columns,
                       int32_t earlyChange);
// The colour transform serves both decoding and encoding; -1 writes no ColorTransform.
GAFilter MakeDCTFilter(int32_t colorTransform, int32_t columns, int32_t rows, int32_t colors,
                       int32_t quality);
// Without globals.
GAFilter MakeJBIG2Filter();
// A filter whose name the layer does not know: it makes no streams.
GAFilter MakeUnknownFilter();
