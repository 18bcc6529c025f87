#include "core/encodings/GSimpleEncoding.h"

#include "core/streams/GException.h"

#include <cstdint>

namespace {

// Output sizes grow from the input's; one that no longer fits 32 bits is refused up front.
int32_t ScaledLength(int32_t length, int32_t factor) {
    const int64_t scaled = int64_t(length) * factor;
    if (scaled > INT32_MAX)
        throw GSimpleException(GException::kBufferTooLong);
    return static_cast<int32_t>(scaled);
}

uint16_t UnitAt(const GBuffer& utf16, int32_t index) {
    uint16_t unit;
    std::memcpy(&unit, utf16.Data() + 2 * index, 2);
    return unit;
}

// Whether a new encoding's tables are copied from a blank table at once, or grown code by code.
bool gTablesCopiedBlank = true;

// kCodeCount empty buffers: every font's encoding starts from them.
const GTable<GBuffer>& BlankCodeTable() {
    static const GTable<GBuffer> blank = [] {
        GTable<GBuffer> table;
        table.Reserve(GSimpleEncoding::kCodeCount);
        for (int32_t code = 0; code < GSimpleEncoding::kCodeCount; ++code)
            table.Append(GBuffer());
        return table;
    }();
    return blank;
}

} // namespace

void GSimpleEncoding::SetTablesCopiedBlank(bool on) {
    gTablesCopiedBlank = on;
}

GSimpleEncoding::GSimpleEncoding(const GBuffer& name)
    : mName(name), mNameLookup(5), mUnicodeLookup(5) {
    if (gTablesCopiedBlank) {
        mGlyphNames = BlankCodeTable();
        mDefined.Resize(kCodeCount);
        mUnicodeValues = BlankCodeTable();
        return;
    }
    mGlyphNames.Reserve(kCodeCount);
    mDefined.Reserve(kCodeCount);
    mUnicodeValues.Reserve(kCodeCount);
    for (int32_t code = 0; code < kCodeCount; ++code) {
        mGlyphNames.Append(GBuffer());
        mDefined.Append(0);
        mUnicodeValues.Append(GBuffer());
    }
}

GSimpleEncoding::~GSimpleEncoding() = default;

GEncodingResult GSimpleEncoding::ToUnicode(const GBuffer& bytes, GEncoding* /*unicode*/,
                                           GBuffer& out) {
    out.SetLength(0);
    out.Reserve(ScaledLength(bytes.Length(), 2));
    GEncodingResult result = kEncodingOk;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const GBuffer& value = mUnicodeValues[data[i]];
        if (value.IsEmpty()) {
            out.AppendUInt16(GetReplacementChar());
            result = kEncodingUnmapped;
        } else {
            out += value;
        }
    }
    return result;
}

GEncodingResult GSimpleEncoding::FromUnicode(const GBuffer& utf16, GBuffer& out) {
    out.SetLength(0);
    const int32_t units = utf16.Length() / 2;
    out.Reserve(units);
    GEncodingResult result = kEncodingOk;
    for (int32_t i = 0; i < units; ++i) {
        // Surrogates are looked up one by one: no single-byte encoding holds a pair.
        const uint8_t* code = mUnicodeLookup.Find(GShortString(int(UnitAt(utf16, i))));
        if (code) {
            out.AppendByte(*code);
        } else {
            out.AppendByte(GetReplacementChar());
            result = kEncodingUnmapped;
        }
    }
    return result;
}

bool GSimpleEncoding::CodeToGlyphName(const GShortString& code, GBuffer& name) {
    name.SetLength(0);
    if (code.Length() != 1)
        return false;
    const uint8_t byte = code.Data()[0];
    if (!mDefined[byte])
        return false;
    name = mGlyphNames[byte];
    return true;
}

void GSimpleEncoding::GlyphNameToCode(const GBuffer& name, GShortString& code) {
    const uint8_t* found = mNameLookup.Find(name);
    if (found)
        code.SetByte(*found);
    else
        code.Clear();
}

void GSimpleEncoding::SetCode(uint8_t code, const GBuffer& name, const GShortString& unicode,
                              bool force) {
    if (force || !name.IsEmpty()) {
        mGlyphNames[code] = name;
        mDefined[code] = 1;
        if (!mNameLookup.Find(name))
            mNameLookup.Set(name, code);
    }
    if (!unicode.IsEmpty())
        StoreUnicode(code, unicode);
}

void GSimpleEncoding::SetGlyphName(uint8_t code, const GBuffer& name) {
    SetCode(code, name, GShortString(), false);
}

void GSimpleEncoding::SetGlyphNameAndUnicode(uint8_t code, const GBuffer& name, char16_t value) {
    SetCode(code, name, GShortString(int(value)), false);
}

void GSimpleEncoding::SetUnicode(uint8_t code, char16_t value) {
    if (value != 0)
        StoreUnicode(code, GShortString(int(value)));
}

bool GSimpleEncoding::IsCodeDefined(uint8_t code) const {
    return mDefined[code] != 0 || !mUnicodeValues[code].IsEmpty();
}

void GSimpleEncoding::StoreUnicode(uint8_t code, const GShortString& unicode) {
    // The value is kept in machine order, ready to be appended by ToUnicode; a trailing odd
    // byte cannot form a unit and is dropped.
    GBuffer& value = mUnicodeValues[code];
    value.SetLength(0);
    const unsigned char* bytes = unicode.Data();
    for (int i = 0; i + 1 < unicode.Length(); i += 2)
        value.AppendUInt16(uint16_t((bytes[i] << 8) | bytes[i + 1]));
    if (!mUnicodeLookup.Find(unicode))
        mUnicodeLookup.Set(unicode, code);
}

void GSimpleEncoding::SetGlyphNameOfList(uint8_t code, const char* name) {
    GEncoding* unicode = GUnicodeEncodingGet();
    if (!unicode)
        throw GSimpleException(GException::kGeneral);
    const GBuffer glyphName(name);
    GShortString value;
    unicode->GlyphNameToCode(glyphName, value);
    SetCode(code, glyphName, value, false);
}
