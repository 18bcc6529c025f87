#pragma once

#include <cstdint>

// A document's save options; actions of other layers change them before a save.
struct GADocParams {
    // New text strings: 0 PDFDocEncoding or UTF-16BE, 1 ASCII or UTF-8, 2 by the version.
    enum StringEncoding : int32_t {
        kStringEncodingPDF17 = 0,
        kStringEncodingPDF20 = 1,
        kStringEncodingByVersion = 2,
    };
    int32_t mStringEncoding = 0;
    // Length key of inline images: 0 never, 1 always, 2 as found.
    int32_t mWriteInlineImageLengthKey = 0;
    // Info dictionary policy at save: 0 PDF 1.7, 1 PDF 2.0, 2 PDF/X-6, 3 by version, 4 none.
    enum WriteInfoDict : int32_t {
        kInfoDictPDF17 = 0,
        kInfoDictPDF20 = 1,
        kInfoDictPDFX6 = 2,
        kInfoDictByVersion = 3,
        kInfoDictUnchanged = 4,
    };
    int32_t mWriteInfoDict = 0;
    // ProcSet entries of resource dictionaries: 0 added, 1 removed, 2 by the version (added up
    // to PDF 1.3, removed from 2.0 on), any other value left as they are.
    enum WriteProcSet : int32_t {
        kProcSetAdd = 0,
        kProcSetRemove = 1,
        kProcSetByVersion = 2,
        kProcSetUnchanged = 3,
    };
    int32_t mWriteProcSet = 0;
    // Read by the font-embedding actions.
    int32_t mFontEmbedding = 3;
    // 1: SetVersion also rewrites the version in the file header.
    int32_t mWriteHeaderVersion = 0;
    // Glyph sets of fonts (a Type 1 descriptor's CharSet, a CIDFont descriptor's CIDSet): 1
    // removed, 2 removed from PDF 2.0 on, any other value kept.
    int32_t mGlyphSetMode = 0;
};
