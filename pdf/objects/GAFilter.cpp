#include "pdf/objects/GAFilter.h"

#include "pdf/objects/GAASCII85FilterImp.h"
#include "pdf/objects/GAASCIIHexFilterImp.h"
#include "pdf/objects/GACCITTFilterImp.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAJBIG2FilterImp.h"
#include "pdf/objects/GALZWFilterImp.h"
#include "pdf/objects/GARunLengthFilterImp.h"
#include "pdf/objects/GAUnknownFilterImp.h"

namespace {

// The descriptor through one conversion; a settings file may hand a descriptor of another kind,
// and that must fail as a wrong type rather than reach through a null pointer.
template <typename Imp>
Imp& Kind(GAFilterImp* imp, Imp* (GAFilterImp::*as)()) {
    Imp* kind = imp ? (imp->*as)() : nullptr;
    if (!kind)
        throw GAExWrongObjectType();
    return *kind;
}

} // namespace

int32_t GAFilter::GetFlateFilterBitsPerComponent() const {
    return Kind(GetImp(), &GAFilterImp::AsFlate).GetBitsPerComponent();
}

void GAFilter::SetFlateFilterBitsPerComponent(int32_t bitsPerComponent) const {
    Kind(GetImp(), &GAFilterImp::AsFlate).SetBitsPerComponent(bitsPerComponent);
}

void GAFilter::SetFlateFilterColumns(int32_t columns) const {
    Kind(GetImp(), &GAFilterImp::AsFlate).SetColumns(columns);
}

void GAFilter::SetFlateFilterColors(int32_t colors) const {
    Kind(GetImp(), &GAFilterImp::AsFlate).SetColors(colors);
}

int32_t GAFilter::GetCCITTFilterK() const {
    return Kind(GetImp(), &GAFilterImp::AsCCITT).GetK();
}

void GAFilter::SetCCITTFilterColumns(int32_t columns) const {
    Kind(GetImp(), &GAFilterImp::AsCCITT).SetColumns(columns);
}

void GAFilter::SetCCITTFilterRows(int32_t rows) const {
    Kind(GetImp(), &GAFilterImp::AsCCITT).SetRows(rows);
}

void GAFilter::SetLZWFilterBitsPerComponent(int32_t bitsPerComponent) const {
    Kind(GetImp(), &GAFilterImp::AsLZW).SetBitsPerComponent(bitsPerComponent);
}

void GAFilter::SetLZWFilterColumns(int32_t columns) const {
    Kind(GetImp(), &GAFilterImp::AsLZW).SetColumns(columns);
}

void GAFilter::SetLZWFilterColors(int32_t colors) const {
    Kind(GetImp(), &GAFilterImp::AsLZW).SetColors(colors);
}

int32_t GAFilter::GetDCTFilterColorTransform(bool forDecoding) const {
    return Kind(GetImp(), &GAFilterImp::AsDCT).GetColorTransform(forDecoding);
}

void GAFilter::SetDCTFilterColorTransform(int32_t colorTransform, bool forDecoding) const {
    Kind(GetImp(), &GAFilterImp::AsDCT).SetColorTransform(colorTransform, forDecoding);
}

int32_t GAFilter::GetDCTFilterQuality() const {
    return Kind(GetImp(), &GAFilterImp::AsDCT).GetQuality();
}

GAFilter MakeASCIIHexFilter() {
    return GAFilter(new GAASCIIHexFilterImp());
}

GAFilter MakeASCII85Filter() {
    return GAFilter(new GAASCII85FilterImp());
}

GAFilter MakeRunLengthFilter() {
    return GAFilter(new GARunLengthFilterImp());
}

GAFilter MakeFlateFilter(const GADict& decodeParms) {
    return GAFilter(new GAFlateFilterImp(decodeParms));
}

GAFilter MakeFlateFilter(int32_t predictor, int32_t columns, int32_t colors,
                         int32_t bitsPerComponent) {
    return GAFilter(new GAFlateFilterImp(predictor, columns, colors, bitsPerComponent));
}

GAFilter MakeCCITTFilter(const GADict& decodeParms) {
    return GAFilter(new GACCITTFilterImp(decodeParms));
}

GAFilter MakeCCITTFilter(int32_t k, bool endOfLine, bool encodedByteAlign, int32_t columns,
                         int32_t rows, bool endOfBlock, bool blackIs1,
                         int32_t damagedRowsBeforeError) {
    return GAFilter(new GACCITTFilterImp(k, endOfLine, encodedByteAlign, columns, rows, endOfBlock,
                                         blackIs1, damagedRowsBeforeError));
}

GAFilter MakeLZWFilter(const GADict& decodeParms) {
    return GAFilter(new GALZWFilterImp(decodeParms));
}

GAFilter MakeLZWFilter(int32_t predictor, int32_t colors, int32_t bitsPerComponent, int32_t columns,
                       int32_t earlyChange) {
    return GAFilter(new GALZWFilterImp(predictor, colors, bitsPerComponent, columns, earlyChange));
}

GAFilter MakeDCTFilter(int32_t colorTransform, int32_t columns, int32_t rows, int32_t colors,
                       int32_t quality) {
    return GAFilter(new GADCTFilterImp(colorTransform, columns, rows, colors, quality));
}

GAFilter MakeJBIG2Filter() {
    return GAFilter(new GAJBIG2FilterImp());
}

GAFilter MakeUnknownFilter() {
    return GAFilter(new GAUnknownFilterImp());
}
