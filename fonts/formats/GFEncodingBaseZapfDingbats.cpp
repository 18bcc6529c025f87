#include "fonts/formats/GFEncodingBaseZapfDingbats.h"

#include "fonts/formats/GFEncodingBaseTables.h"

namespace {

GFEncodingBaseZapfDingbats* gZapfDingbats = nullptr;
bool gBuildOnFirstUse = false;

} // namespace

GFEncodingBaseZapfDingbats::GFEncodingBaseZapfDingbats()
    : GSimpleEncoding(GBuffer("ZapfDingbatsEncoding")) {
    for (int32_t i = 0; i < kZapfDingbatsEncodingRowCount; ++i) {
        const GFZapfDingbatsEncodingRow& row = kZapfDingbatsEncodingRows[i];
        SetGlyphNameAndUnicode(row.mCode, GBuffer(row.mName), row.mUnicode);
    }
}

GFEncodingBaseZapfDingbats::~GFEncodingBaseZapfDingbats() = default;

void SetZapfDingbatsEncoding(GFEncodingBaseZapfDingbats* encoding) {
    gBuildOnFirstUse = false;
    if (encoding)
        encoding->AddRef();
    GFEncodingBaseZapfDingbats* old = gZapfDingbats;
    gZapfDingbats = encoding;
    if (old)
        old->Release();
}

GFEncodingBaseZapfDingbats* GetZapfDingbatsEncoding() {
    if (gBuildOnFirstUse)
        SetZapfDingbatsEncoding(new GFEncodingBaseZapfDingbats);
    return gZapfDingbats;
}

void SetZapfDingbatsEncodingOnFirstUse() {
    gBuildOnFirstUse = true;
}
