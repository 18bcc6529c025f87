#include "fonts/formats/GFEncodingBaseSymbol.h"

#include "fonts/formats/GFEncodingBaseTables.h"

namespace {

GFEncodingBaseSymbol* gSymbol = nullptr;
bool gBuildOnFirstUse = false;

} // namespace

GFEncodingBaseSymbol::GFEncodingBaseSymbol() : GSimpleEncoding(GBuffer("SymbolEncoding")) {
    for (int32_t i = 0; i < kSymbolEncodingRowCount; ++i)
        SetGlyphNameOfList(kSymbolEncodingRows[i].mCode, kSymbolEncodingRows[i].mName);
}

GFEncodingBaseSymbol::~GFEncodingBaseSymbol() = default;

void SetSymbolEncoding(GFEncodingBaseSymbol* encoding) {
    gBuildOnFirstUse = false;
    if (encoding)
        encoding->AddRef();
    GFEncodingBaseSymbol* old = gSymbol;
    gSymbol = encoding;
    if (old)
        old->Release();
}

GFEncodingBaseSymbol* GetSymbolEncoding() {
    if (gBuildOnFirstUse)
        SetSymbolEncoding(new GFEncodingBaseSymbol);
    return gSymbol;
}

void SetSymbolEncodingOnFirstUse() {
    gBuildOnFirstUse = true;
}
