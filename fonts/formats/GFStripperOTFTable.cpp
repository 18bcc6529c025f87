/*
 * Loads one sfnt table into memory and hands it to the base connector as its single source. The
 * loading runs in a free function while the base class is being initialized, so a failure throws
 * before the object exists.
 */
#include "fonts/formats/GFStripperOTFTable.h"

#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFFreeTypeStream.h"
#include "fonts/management/GFException.h"

#include FT_TRUETYPE_TABLES_H

#include <memory>

namespace {

GTable<GInStream*> TableSources(FT_Face face, uint32_t tag) {
    if (!FT_IS_SFNT(face))
        throw GFException(GFException::kNotOpenType);
    FT_ULong length = 0;
    // With a null buffer and a length of 0 FreeType only reports the table's size.
    FT_Error error = FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length);
    if (error != 0)
        throw GFFreeTypeException(error);
    // Checked before SetLength, so a huge size is refused before memory is asked for.
    if (length > static_cast<FT_ULong>(kMaxFontProgramBytes))
        throw GFException(GFException::kFontNotReadable);
    auto bytes = std::make_unique<GBuffer>();
    bytes->SetLength(static_cast<int32_t>(length));
    if (length > 0) {
        error = FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes->WritableCStr()),
                                   &length);
        if (error != 0)
            throw GFFreeTypeException(error);
    }
    GTable<GInStream*> sources;
    sources.Append(new GMemoryInStream(bytes.release()));
    return sources;
}

} // namespace

GFStripperOTFTable::GFStripperOTFTable(FT_Face face, uint32_t tag)
    : GInStreamConnector(TableSources(face, tag), true) {}

GFStripperOTFTable::~GFStripperOTFTable() = default;
