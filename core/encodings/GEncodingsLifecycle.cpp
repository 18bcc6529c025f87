#include "core/encodings/GEncodingsLifecycle.h"

#include "core/encodings/GASCIIEncoding.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GGlyphNames.h"
#include "core/encodings/GMacExpertEncoding.h"
#include "core/encodings/GMacRomanEncoding.h"
#include "core/encodings/GPDFDocEncoding.h"
#include "core/encodings/GStandardEncoding.h"
#include "core/encodings/GUTF8Encoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/encodings/GWinAnsiEncoding.h"

void GEncodingsStart() {
    BuildGlyphNameTables();
    GInstallGlobalEncodings();
}

void GEncodingsEnd() {
    ReleaseGlyphNameTables();
    GReleaseGlobalEncodings();
}

void GInstallGlobalEncodings() {
    // The table-driven single-byte encodings cost more to build than the rest of a start-up
    // and most processes use few of them: each is built when first asked for. MacExpertEncoding
    // and StandardEncoding take their Unicode values from the UTF-16 encoding's glyph names.
    GAsciiEncodingSet(new GASCIIEncoding);
    GUnicodeEncodingSet(new GUnicodeEncoding);
    GUtf8EncodingSet(new GUTF8Encoding);
    GSetFixedEncodingMaker(GFixedEncoding::kMacRoman,
                           [] { return static_cast<GEncoding*>(new GMacRomanEncoding); });
    GSetFixedEncodingMaker(GFixedEncoding::kPDFDoc,
                           [] { return static_cast<GEncoding*>(new GPDFDocEncoding); });
    GSetFixedEncodingMaker(GFixedEncoding::kMacExpert,
                           [] { return static_cast<GEncoding*>(new GMacExpertEncoding); });
    GSetFixedEncodingMaker(GFixedEncoding::kStandard,
                           [] { return static_cast<GEncoding*>(new GStandardEncoding); });
    GSetFixedEncodingMaker(GFixedEncoding::kWinAnsi,
                           [] { return static_cast<GEncoding*>(new GWinAnsiEncoding); });
}

void GReleaseGlobalEncodings() {
    GWinAnsiEncodingSet(nullptr);
    GUtf8EncodingSet(nullptr);
    GUnicodeEncodingSet(nullptr);
    GStandardEncodingSet(nullptr);
    GPDFDocEncodingSet(nullptr);
    GMacRomanEncodingSet(nullptr);
    GMacExpertEncodingSet(nullptr);
    GAsciiEncodingSet(nullptr);
}
