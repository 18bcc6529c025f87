#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"

#include <cstdint>

// An encoding of one byte per character, defined by a glyph name and a Unicode value per code.
// The reverse lookups keep the first code that claimed a name or value: later codes sharing it
// are reachable only by code.
class GSimpleEncoding : public GCustomEncoding {
public:
    static constexpr int32_t kCodeCount = 256;

    explicit GSimpleEncoding(const GBuffer& name);
    // Whether a new encoding copies its tables of codes from blank ones kept for all (on), or
    // grows them code by code (off), as a reference for tests; the same tables either way.
    static void SetTablesCopiedBlank(bool on);
    ~GSimpleEncoding() override;

    GEncodingResult ToUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& out) override;
    GEncodingResult FromUnicode(const GBuffer& utf16, GBuffer& out) override;
    bool CodeToGlyphName(const GShortString& code, GBuffer& name) override;
    void GlyphNameToCode(const GBuffer& name, GShortString& code) override;
    const GBuffer& GetName() const override { return mName; }

    // An empty name is stored only with force; an empty unicode (UTF-16 units, high byte first)
    // leaves the code's value alone.
    void SetCode(uint8_t code, const GBuffer& name, const GShortString& unicode, bool force);
    void SetGlyphName(uint8_t code, const GBuffer& name);
    void SetGlyphNameAndUnicode(uint8_t code, const GBuffer& name, char16_t value);
    // A value of 0 means "no value" and is ignored.
    void SetUnicode(uint8_t code, char16_t value);
    bool IsCodeDefined(uint8_t code) const;

protected:
    // Sets the name with the Unicode value the glyph-name list gives it (through the UTF-16
    // encoding, which must exist already).
    void SetGlyphNameOfList(uint8_t code, const char* name);

private:
    void StoreUnicode(uint8_t code, const GShortString& unicode);

    GBuffer mName;
    GTable<GBuffer> mGlyphNames;
    GTable<uint8_t> mDefined;
    GDict<GBuffer, uint8_t> mNameLookup;
    // UTF-16 in machine order, usually one unit; empty when the code has no value.
    GTable<GBuffer> mUnicodeValues;
    GDict<GShortString, uint8_t> mUnicodeLookup;
};
