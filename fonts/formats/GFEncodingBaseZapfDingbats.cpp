#include "fonts/formats/GFEncodingBaseZapfDingbats.h"

#include "fonts/formats/GFEncodingBaseTables.h"

namespace {

GFEncodingBaseZapfDingbats* gZapfDingbats = nullptr;
bool gGFEncodingBaseZapfDingbatsBuildOnFirstUse = false;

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
    gGFEncodingBaseZapfDingbatsBuildOnFirstUse = false;
    if (encoding)
        encoding->AddRef();
    GFEncodingBaseZapfDingbats* old = gZapfDingbats;
    gZapfDingbats = encoding;
    if (old)
        old->Release();
}

GFEncodingBaseZapfDingbats* GetZapfDingbatsEncoding() {
    if (gGFEncodingBaseZapfDingbatsBuildOnFirstUse)
        SetZapfDingbatsEncoding(new GFEncodingBaseZapfDingbats);
    return gZapfDingbats;
}

void SetZapfDingbatsEncodingOnFirstUse() {
    gGFEncodingBaseZapfDingbatsBuildOnFirstUse = true;
}
