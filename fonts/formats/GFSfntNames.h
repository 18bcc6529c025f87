#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <cstdint>

class GString;
template <typename T>
class GTable;
struct GFUnicodeMaps;

// Names and style facts of sfnt fonts, read from the 'name', 'OS/2', 'post' and 'PCLT' tables
// through FreeType's public interface. None of these throws: a missing table or record is an
// answer (false, the output untouched).

// Decodes a name record of a platform and encoding that the program can read: Unicode (0, 3
// or 4), Macintosh Roman (1, 0), Windows Unicode BMP (3, 1), ShiftJIS (3, 2) and PRC (3, 3).
bool DecodeSfntName(const FT_SfntName& record, GString& text);
// The first decodable record of name id 0, 8 or 9 in the table's order.
bool GetSfntNotice(FT_Face face, GString& text);
bool GetSfntManufacturer(FT_Face face, GString& text);
bool GetSfntDesigner(FT_Face face, GString& text);
// Appends the full names (ids 4 and 20) that are not in the list yet.
void CollectSfntNames(FT_Face face, GTable<GString>& names);
// The registered vendor of the OS/2 vendor id.
bool GetSfntVendorName(FT_Face face, GString& text);
bool GetSfntItalicAngle(FT_Face face, double& angle);
// Each answers whether the tables decide the question, and then the answer in flag.
bool IsSfntSmallCap(FT_Face face, bool& flag);
bool IsSfntScript(FT_Face face, bool& flag);
bool IsSfntSerif(FT_Face face, bool& flag);
// Makes the first charmap of the ids current and walks it into the maps.
bool UseSfntCharMap(FT_Face face, int32_t platformId, int32_t encodingId, GFUnicodeMaps& maps);

// The registered name of a vendor id (four bytes, already upper-cased and space-filled), compared
// without regard to case; null when the id is not registered.
const char* FindVendorName(const char* vendorId);
