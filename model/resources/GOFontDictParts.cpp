/*
 * Turns font programs, encodings and CMaps into entries of the font, descriptor and descendant
 * dictionaries that the caller passes in. No state is kept between calls; changes go through the
 * dictionary handles straight into the document. EmbedFontProgram chooses the data and its format
 * and hands both to WriteFontFile, which clears the old font-file keys first, as SetFontFileStream
 * does. A simple font gets its descriptor flags settled before its Encoding, and both the simple
 * and the Type 0 path end by writing or removing ToUnicode. Used CMaps are written recursively as
 * streams of their own.
 */
#include "model/resources/GOFontDictParts.h"

#include "core/memory/GAutoPtr.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFCMap.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontOTFCFF.h"
#include "fonts/management/GFFontType1.h"
#include "fonts/management/GFKinds.h"
#include "model/resources/GOFontDictBuilders.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <memory>

namespace {

// CMaps that use one another deeper than this are taken as a chain that comes back to itself.
constexpr int32_t kMaxUseCMapDepth = 16;

// The dictionary passed in becomes the stream's own, so entries such as Length1 or Subtype are put
// into it by the callers beforehand.
GAStream NewFlateStream(const GADoc& doc, GInStream& data, const GADict& dict) {
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    return GAStream(doc, dict, data, false, filters);
}

GAName GOFontDictPartsNewName(const GADoc& doc, const GBuffer& bytes) {
    return GAName(doc, bytes, GAObjectImp::kCreateDirect);
}

GANumber GOFontDictPartsNewNumber(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

// Clears all three keys because a font of one format may replace a font of another; removing just
// the key about to be written would leave two font files in one descriptor.
void RemoveFontFiles(const GADict& descriptor) {
    descriptor.Remove("FontFile");
    descriptor.Remove("FontFile2");
    descriptor.Remove("FontFile3");
}

bool IsBuiltIn(const GFEncodingSimple& encoding) {
    return encoding.GetBaseEncodingName() == GBuffer("BuiltInEncoding");
}

// The CMap must exist, have entries and have source data, since the stream is a copy of that
// source. If one of these fails, an old ToUnicode is removed, because it would describe the codes
// of the previous encoding.
void WriteToUnicode(const GADict& fontDict, const GFEncoding& encoding) {
    GFCMapUnicode cmap;
    if (encoding.GetToUnicodeCMap(cmap) && !cmap.IsEmpty() && cmap.GetImp()->HasSource()) {
        std::unique_ptr<GInStream> data(cmap.GetImp()->OpenSource());
        const GADoc doc = fontDict.GetDoc();
        fontDict.Put("ToUnicode",
                     NewFlateStream(doc, *data, GADict(doc, GAObjectImp::kCreateDirect)));
        return;
    }
    fontDict.Remove("ToUnicode");
}

// Builds the stream for one CMap and, through UseCMap, for the chain of CMaps it uses. The depth
// starts at 0, so levels 0 to 15 are written and a 17th CMap in the chain throws.
GAStream WriteCMapImp(const GADoc& doc, const GFCMapImp& cmap, int32_t depth) {
    if (depth >= kMaxUseCMapDepth)
        throw GFException(GFException::kCMapNotFound);
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("Type", GOFontDictPartsNewName(doc, GBuffer("CMap")));
    GBuffer name;
    cmap.GetName().EncodeInto(name, GPDFDocEncodingGet());
    dict.Put("CMapName", GOFontDictPartsNewName(doc, name));
    const GADict info(doc, GAObjectImp::kCreateDirect);
    GBuffer registry;
    GBuffer ordering;
    cmap.GetRegistry(registry);
    cmap.GetOrdering(ordering);
    info.Put("Registry", GAString(doc, GString(registry, GPDFDocEncodingGet(), false),
                                  GAObjectImp::kCreateDirect));
    info.Put("Ordering", GAString(doc, GString(ordering, GPDFDocEncodingGet(), false),
                                  GAObjectImp::kCreateDirect));
    info.Put("Supplement", GOFontDictPartsNewNumber(doc, cmap.GetSupplement()));
    dict.Put("CIDSystemInfo", info);
    // A writing mode other than 1 is written as 0, so the entry holds one of these two values.
    dict.Put("WMode", GOFontDictPartsNewNumber(doc, cmap.GetWritingMode() == 1 ? 1 : 0));
    // The recursion comes before this level's own stream is made. A chain that is too long
    // therefore throws before a stream has been created for one of its levels.
    if (const GFCMapImp* parent = cmap.GetUseCMap())
        dict.Put("UseCMap", WriteCMapImp(doc, *parent, depth + 1));
    std::unique_ptr<GInStream> data(cmap.OpenSource());
    return NewFlateStream(doc, *data, dict);
}

} // namespace

// The old font file goes before the format is examined, so an unhandled format leaves the
// descriptor with none. The key and the entries of the stream dictionary both follow from the
// format; SetFontFileStream later relies on the same entries to find the key again.
void WriteFontFile(const GADict& descriptor, GInStream& data, const GName& format) {
    RemoveFontFiles(descriptor);
    const GADoc doc = descriptor.GetDoc();
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    const char* key = nullptr;
    if (format == GFKinds::FontTrueType()) {
        // Length1 is the uncompressed size, measured by running to the end of the data. Without
        // the rewind the stream copied below would start at the end.
        const int64_t length = data.SkipToEnd();
        data.Rewind();
        dict.Put("Length1", GOFontDictPartsNewNumber(doc, static_cast<double>(length)));
        key = "FontFile2";
    } else if (format == GFKinds::FontOTFCFF()) {
        dict.Put("Subtype", GOFontDictPartsNewName(doc, GBuffer("OpenType")));
        key = "FontFile3";
    } else if (format == GFKinds::FontCFF()) {
        dict.Put("Subtype", GOFontDictPartsNewName(doc, GBuffer("Type1C")));
        key = "FontFile3";
    } else if (format == GFKinds::FontType1()) {
        int32_t length1 = 0;
        int32_t length2 = 0;
        int32_t length3 = 0;
        // The three lengths are written together or not at all, depending on whether the segments
        // could be determined. The data is rewound in both cases, since the scan may have moved
        // the position.
        if (GFFontType1::GetSegmentLengths(data, length1, length2, length3) != 0) {
            dict.Put("Length1", GOFontDictPartsNewNumber(doc, length1));
            dict.Put("Length2", GOFontDictPartsNewNumber(doc, length2));
            dict.Put("Length3", GOFontDictPartsNewNumber(doc, length3));
        }
        data.Rewind();
        key = "FontFile";
    } else {
        return;
    }
    descriptor.Put(key, NewFlateStream(doc, data, dict));
}

// Subtype is tested first and wins over the lengths. For example, a dictionary with Length1 and
// Length2 but no Subtype leads to FontFile, and one with Length1 alone to FontFile2.
void SetFontFileStream(const GADict& descriptor, const GAStream& stream) {
    RemoveFontFiles(descriptor);
    const GADict dict = stream.GetDict();
    if (dict.Get("Subtype").GetType() == GAObjectImp::kName)
        descriptor.Put("FontFile3", stream);
    else if (dict.Get("Length1").GetType() == GAObjectImp::kNumber)
        descriptor.Put(dict.HasKey("Length2") ? "FontFile" : "FontFile2", stream);
}

// The flag matters for OpenType-CFF programs alone. In the first branch the program reports its
// format through the argument; in the second the format is set by hand, because the bare table is
// CFF and must be labelled Type1C rather than OpenType.
void EmbedFontProgram(const GADict& descriptor, const GFFont& program, bool keepOpenType) {
    GName format;
    std::unique_ptr<GInStream> data;
    if (!program.IsOpenTypeCFF() || keepOpenType) {
        data.reset(program.NewProgramStream(format));
    } else {
        data.reset(GFFontOTFCFF(program).NewCFFTableStream());
        format = GFKinds::FontCFF();
    }
    WriteFontFile(descriptor, *data, format);
}

// A built-in encoding must have the symbolic bit (4) and any other the nonsymbolic bit (32), never
// both. Flags of 6 with WinAnsiEncoding become 34: bit 4 is cleared, 32 is set and the remaining 2
// is kept.
void FixSymbolicFlags(const GADict& fontDict, GFEncodingSimple& encoding) {
    const bool builtIn = IsBuiltIn(encoding);
    const GAObject object = fontDict.Get("FontDescriptor");
    if (object.GetType() == GAObjectImp::kDict) {
        const GADict descriptor(object);
        const GAObject flagsObject = descriptor.Get("Flags");
        // Missing or non-numeric Flags count as 32, so they are rewritten to 4 for a built-in
        // encoding and left alone for the others.
        int32_t flags =
            flagsObject.GetType() == GAObjectImp::kNumber ? GANumber(flagsObject).GetInt() : 32;
        const bool symbolic = (flags & 4) != 0;
        const bool nonsymbolic = (flags & 32) != 0;
        // Nothing is written when exactly one bit is set and it is the right one. Flags of 36,
        // with both bits, fail the first test and are corrected.
        if (symbolic != nonsymbolic && symbolic == builtIn)
            return;
        flags = (flags & ~(4 | 32)) | (builtIn ? 4 : 32);
        descriptor.Put("Flags", GOFontDictPartsNewNumber(fontDict.GetDoc(), flags));
        return;
    }
    // Without a descriptor, only a built-in encoding needs one made, as there is nowhere else to
    // record that the font is symbolic. Filling it takes a font program, hence the exception when
    // the encoding has none.
    if (!builtIn)
        return;
    if (!encoding.HasFont())
        throw GFException(GFException::kFontNotFound);
    const GFFont& program = encoding.GetFont();
    GBuffer name;
    program.GetPostScriptName(name);
    const GADict descriptor(fontDict.GetDoc(), GAObjectImp::kCreateIndirect);
    FillFontDescriptor(GString(name, GPDFDocEncodingGet(), false), descriptor, program, 1, true);
    fontDict.Put("FontDescriptor", descriptor);
}

// The flags come first because that step can throw; Encoding and ToUnicode are then still as they
// were.
void WriteSimpleEncoding(const GADict& fontDict, GFEncodingSimple& encoding) {
    FixSymbolicFlags(fontDict, encoding);
    WriteSimpleEncodingEntries(fontDict, encoding);
}

// Encoding becomes a plain name, a dictionary with Differences, or nothing. The name is used only
// for the three bases listed here; with another base and no differences the entry is removed, and
// with differences BaseEncoding is left out.
void WriteSimpleEncodingEntries(const GADict& fontDict, GFEncodingSimple& encoding) {
    const GADoc doc = fontDict.GetDoc();
    const GBuffer& base = encoding.GetBaseEncodingName();
    GAObject value = GOFontDictPartsNewName(doc, base);
    bool hasValue = false;
    const bool namedBase = base == GBuffer("MacRomanEncoding") ||
                           base == GBuffer("MacExpertEncoding") ||
                           base == GBuffer("WinAnsiEncoding");
    hasValue = namedBase;
    if (encoding.HasDifferences()) {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        if (namedBase)
            dict.Put("BaseEncoding", GOFontDictPartsNewName(doc, base));
        const GAArray differences(doc, GAObjectImp::kCreateIndirect);
        // Starts at -2 so that code 0 does not look like the successor of an earlier code; with -1
        // its leading number would be missing.
        int32_t previous = -2;
        for (int32_t code = 0; code < 256; ++code) {
            const GBuffer* name = encoding.FindDifference(static_cast<uint8_t>(code));
            if (!name)
                continue;
            // A number is written only where a run of consecutive codes begins. Differences at 65,
            // 66 and 70 give 65, two names, 70 and one name.
            if (code != previous + 1)
                differences.Append(GOFontDictPartsNewNumber(doc, code));
            differences.Append(GOFontDictPartsNewName(doc, *name));
            previous = code;
        }
        dict.Put("Differences", differences);
        value = dict;
        hasValue = true;
    }
    if (!hasValue)
        fontDict.Remove("Encoding");
    else
        fontDict.Put("Encoding", value);
    WriteToUnicode(fontDict, encoding);
}

// The Identity CMaps are predefined in PDF, so their name is enough even when embedding is asked
// for. Without embedding, other CMaps are also written by name, and the reader has to know them.
void WriteType0Encoding(const GADict& fontDict, GFEncodingComposite& encoding, bool embedding) {
    const GFCMapCID& cmap = encoding.GetCMap();
    GBuffer name;
    cmap.GetName(name);
    const GADoc doc = fontDict.GetDoc();
    if (embedding && name != GBuffer("Identity-H") && name != GBuffer("Identity-V"))
        fontDict.Put("Encoding", WriteCMapStream(doc, cmap));
    else
        fontDict.Put("Encoding", GOFontDictPartsNewName(doc, name));
    WriteToUnicode(fontDict, encoding);
}

GAStream WriteCMapStream(const GADoc& doc, const GFCMap& cmap) {
    return WriteCMapImp(doc, *cmap.GetImp(), 0);
}

// Fills the dictionary already stored under CIDSystemInfo and puts no new one, so the descendant
// must have that entry before the call. Other entries in it stay.
void WriteCIDSystemInfo(const GADict& descendant, const GFEncodingComposite& encoding) {
    const GADict info = descendant.GetDict("CIDSystemInfo");
    const GADoc doc = descendant.GetDoc();
    GBuffer registry;
    GBuffer ordering;
    encoding.GetRegistry(registry);
    encoding.GetOrdering(ordering);
    info.Put("Registry", GAString(doc, registry, GAObjectImp::kCreateDirect));
    info.Put("Ordering", GAString(doc, ordering, GAObjectImp::kCreateDirect));
    info.Put("Supplement", GOFontDictPartsNewNumber(doc, encoding.GetSupplement()));
}
