/*
 * Reads names and style facts of sfnt fonts through FreeType. Name lookups walk the records in
 * table order and pass candidates through DecodeSfntName, which picks a text encoding from the
 * platform and encoding ids. The style questions try the OS/2 PANOSE bytes first and then, for
 * script and serif, the PCLT table. The vendor name joins the OS/2 vendor id with a lookup table
 * that is built on first use and shared by later calls.
 */
#include "fonts/formats/GFSfntNames.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/encodings/GSimpleEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/formats/GFUnicodeMaps.h"
#include "fonts/formats/GFVendorTable.h"
#include "fonts/management/GFMacRomanEncodingTT.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_IDS_H

#include <mutex>

namespace {

enum : FT_UShort {
    kNameCopyright = 0,
    kNameFullName = 4,
    kNameManufacturer = 8,
    kNameDesigner = 9,
    kNameCIDFindFont = 20,
};

// Null means that the pair of ids is not readable here, and callers then skip the record. utf16
// tells DecodeSfntName to regroup the bytes into 16-bit units before the text is made.
GEncoding* TextEncodingOf(FT_UShort platform, FT_UShort encoding, bool& utf16) {
    utf16 = false;
    if ((platform == 0 && (encoding == 3 || encoding == 4)) || (platform == 3 && encoding == 1)) {
        utf16 = true;
        return GUnicodeEncodingGet();
    }
    if (platform == 1 && encoding == 0)
        return GetMacRomanEncodingTT();
    if (platform == 3 && encoding == 2)
        return GetShiftJISEncoding();
    if (platform == 3 && encoding == 3) {
        GPlatformEncodingFactory* factory = GetPlatformEncodingFactory();
        return factory ? factory->GetGBK() : nullptr;
    }
    return nullptr;
}

bool FindName(FT_Face face, FT_UShort nameId, GString& text) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record;
        if (FT_Get_Sfnt_Name(face, i, &record) != 0 || record.name_id != nameId)
            continue;
        // A record that cannot be decoded does not end the search, so a later one with the same id
        // in another encoding can still supply the text.
        if (DecodeSfntName(record, text))
            return true;
    }
    return false;
}

struct VendorTable {
    GDict<GBuffer, GBuffer> mNames{5};
};

const VendorTable& GetVendorTable() {
    // Built once under call_once and never freed, so the pointers FindVendorName returns stay
    // valid for the rest of the run.
    static VendorTable* table = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        auto* made = new VendorTable();
        for (int32_t i = 0; i < kVendorRowCount; ++i) {
            // Keys are compared upper-cased: a font's id is upper-cased before the lookup, and
            // registered ids with lower-case letters would otherwise never be found.
            GBuffer key(kVendorRows[i].mId, 4);
            for (int32_t k = 0; k < 4; ++k) {
                char c = key.WritableCStr()[k];
                if (c >= 'a' && c <= 'z')
                    key.WritableCStr()[k] = static_cast<char>(c - 'a' + 'A');
            }
            if (!made->mNames.Find(key))
                made->mNames.Set(key, GBuffer(kVendorRows[i].mName));
        }
        table = made;
    });
    return *table;
}

const TT_OS2* GetOS2(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF, so a non-null pointer alone does
    // not prove that the fields hold data.
    return os2 && os2->version != 0xFFFF ? os2 : nullptr;
}

} // namespace

bool DecodeSfntName(const FT_SfntName& record, GString& text) {
    bool utf16 = false;
    GEncoding* encoding = TextEncodingOf(record.platform_id, record.encoding_id, utf16);
    if (!encoding)
        return false;
    GBuffer bytes(record.string, static_cast<int32_t>(record.string_len));
    if (utf16) {
        GBuffer units;
        // Name strings are big-endian: the bytes 00 41 make the unit 0x0041. Zero units are
        // dropped, and the bound i + 1 leaves out an odd last byte.
        for (int32_t i = 0; i + 1 < bytes.Length(); i += 2) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.Data()) + i;
            const uint16_t unit = static_cast<uint16_t>((p[0] << 8) | p[1]);
            if (unit != 0)
                units.AppendUInt16(unit);
        }
        bytes = units;
    }
    text.Assign(bytes, encoding, true);
    return true;
}

bool GetSfntNotice(FT_Face face, GString& text) {
    return FindName(face, kNameCopyright, text);
}

bool GetSfntManufacturer(FT_Face face, GString& text) {
    return FindName(face, kNameManufacturer, text);
}

bool GetSfntDesigner(FT_Face face, GString& text) {
    return FindName(face, kNameDesigner, text);
}

void CollectSfntNames(FT_Face face, GTable<GString>& names) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record;
        if (FT_Get_Sfnt_Name(face, i, &record) != 0)
            continue;
        if (record.name_id != kNameFullName && record.name_id != kNameCIDFindFont)
            continue;
        GString text;
        if (!DecodeSfntName(record, text))
            continue;
        bool present = false;
        // Names the caller put in the list before count too, so one list can gather several faces
        // without duplicates.
        for (int32_t k = 0; k < names.GetCount() && !present; ++k)
            present = names[k] == text;
        if (!present)
            names.Append(text);
    }
}

const char* FindVendorName(const char* vendorId) {
    const GBuffer* name = GetVendorTable().mNames.Find(GBuffer(vendorId, 4));
    return name ? name->CStr() : nullptr;
}

bool GetSfntVendorName(FT_Face face, GString& text) {
    const TT_OS2* os2 = GetOS2(face);
    if (!os2)
        return false;
    char key[4];
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(os2->achVendID[i]);
        // Ids filled up with zero bytes are brought to the space-filled form of the table: 'A',
        // 'B', 0, 0 becomes "AB" and two spaces.
        key[i] = c == 0 ? ' ' : c;
    }
    GString upper(GBuffer(key, 4), GWinAnsiEncodingGet(), true);
    upper.ToUpper();
    const GBuffer upperBytes = upper.Encode(GWinAnsiEncodingGet());
    // Upper-casing works on text, so encoding back may not give four bytes, and FindVendorName
    // reads exactly four.
    if (upperBytes.Length() != 4)
        return false;
    const char* name = FindVendorName(upperBytes.Data());
    if (!name)
        return false;
    text = GString(name, GUtf8EncodingGet(), true);
    return true;
}

bool GetSfntItalicAngle(FT_Face face, double& angle) {
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    if (!post)
        return false;
    // italicAngle is 16.16 fixed point: -786432 / 65536 gives -12 degrees.
    angle = static_cast<double>(post->italicAngle) / 65536.0;
    return true;
}

bool IsSfntSmallCap(FT_Face face, bool& flag) {
    const TT_OS2* os2 = GetOS2(face);
    // Only a yes can be decided here. Other PANOSE values return false with flag untouched, which
    // means unknown, not "no small caps".
    if (os2 && os2->panose[0] == 4 && os2->panose[9] == 5) {
        flag = true;
        return true;
    }
    return false;
}

bool IsSfntScript(FT_Face face, bool& flag) {
    const TT_OS2* os2 = GetOS2(face);
    if (os2 && os2->panose[0] == 3) {
        flag = true;
        return true;
    }
    const auto* pclt = static_cast<const TT_PCLT*>(FT_Get_Sfnt_Table(face, FT_SFNT_PCLT));
    if (!pclt)
        return false;
    // The low four bits hold the style: 0 to 8 answer no, 9 to 12 answer yes, and 13 to 15 leave
    // the question open.
    const int style = pclt->SerifStyle & 0x0F;
    if (style >= 13)
        return false;
    flag = style >= 9;
    return true;
}

bool IsSfntSerif(FT_Face face, bool& flag) {
    if (const TT_OS2* os2 = GetOS2(face)) {
        if (os2->panose[0] == 2) {
            const int s = os2->panose[1];
            if (s >= 2 && s <= 15) {
                // In the accepted range 2 to 10 means serif and 11 to 15 sans serif; values
                // outside it fall through to PCLT.
                flag = s <= 10;
                return true;
            }
        } else if (os2->panose[0] == 4) {
            const int s = os2->panose[5];
            if (s >= 2 && s <= 16) {
                flag = s <= 10;
                return true;
            }
        }
    }
    const auto* pclt = static_cast<const TT_PCLT*>(FT_Get_Sfnt_Table(face, FT_SFNT_PCLT));
    if (!pclt)
        return false;
    const int style = pclt->SerifStyle & 0x0F;
    bool decided = style <= 12;
    bool value = style >= 2 && style <= 8;
    // The top two bits outrank the style bits: 0x42 has style 2, which alone would mean serif, but
    // class 1 makes the answer no. Classes 0 and 3 fall back on the style.
    const int serifClass = (pclt->SerifStyle >> 6) & 0x03;
    if (serifClass == 1) {
        flag = false;
        return true;
    }
    if (serifClass == 2) {
        flag = true;
        return true;
    }
    if (decided)
        flag = value;
    return decided;
}

bool UseSfntCharMap(FT_Face face, int32_t platformId, int32_t encodingId, GFUnicodeMaps& maps) {
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap charmap = face->charmaps[i];
        if (charmap->platform_id != platformId || charmap->encoding_id != encodingId)
            continue;
        // A charmap that cannot be made current is passed over for the next match. Selection must
        // come before the walk, because GFCharMapWalk is given the face and not the charmap.
        if (FT_Set_Charmap(face, charmap) != 0)
            continue;
        GFCharMapWalk(face, maps);
        return true;
    }
    return false;
}
