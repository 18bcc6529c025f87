// Random code bytes through the composite text iterator over CMaps of one- to four-byte code
// spaces, mixed spaces and vertical writing. The first input byte picks the CMap, the second
// the number of shown strings; the rest are the codes. Every code must lie inside its string,
// offsets grow within a string, and the walk ends after at most one glyph per byte.
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/elements/GOTextState.h"
#include "model/elements/GOType0FontResource.h"
#include "model/native/GOCompositeTextIteratorImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Builds a Type 0 font around one of six small CMaps, shows the input's bytes as several strings
// in that font and walks them with the text iterator, checking each glyph's code and position.
// Each table entry supplies the parts of a CMap program that differ, and the rest of the program
// and the font are fixed. The font lives in the object factory's cache as well as in the document,
// so cleanup drops it from the factory before the document is closed.
struct CompositeCMapCase {
    const char* spaces;
    // Starts with its own count and begincidrange but leaves out endcidrange, which
    // CompositeCMapProgram appends.
    const char* ranges;
    // Written as WMode: 0 for horizontal and 1 for vertical writing, compared later with the
    // iterator's own answer.
    int mode;
};

// Some entries leave gaps on purpose to reach codes without a mapping. In the third, byte 41 is a
// one-byte code with CID 65 and 8005 is a two-byte code with CID 205, while 8105 is in the code
// space but in no CID range. In the fifth, a first byte from 40 to 7F fits no code space.
const CompositeCMapCase kCompositeCMaps[] = {
    {"1 begincodespacerange\n<00> <FF>\nendcodespacerange\n", "1 begincidrange\n<00> <FF> 1\n", 0},
    {"1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n",
     "1 begincidrange\n<0000> <FFFF> 0\n", 0},
    {"2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n",
     "2 begincidrange\n<00> <7F> 0\n<8000> <80FF> 200\n", 0},
    {"1 begincodespacerange\n<000000> <FFFFFF>\nendcodespacerange\n",
     "1 begincidrange\n<000000> <0000FF> 5\n", 0},
    {"2 begincodespacerange\n<00> <3F>\n<80000000> <FFFFFFFF>\nendcodespacerange\n",
     "1 begincidrange\n<80000000> <800000FF> 7\n", 0},
    {"2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n",
     "1 begincidrange\n<8000> <8FFF> 1\n", 1},
};

std::string CompositeCMapProgram(const CompositeCMapCase& c) {
    // The code spaces are placed before the CID ranges, and the ranges must come last because the
    // text that follows closes them.
    return std::string("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "/CIDSystemInfo << /Registry (Adobe) /Ordering (Test) /Supplement 0 >> "
                       "def\n/CMapName /Test-Fuzz def\n/CMapType 1 def\n/WMode ") +
           std::to_string(c.mode) + " def\n" + c.spaces + c.ranges +
           "endcidrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

GAName CompositeName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

// The index is not range-checked here; the caller reduces it modulo the table size. The result is
// null if the factory returns something other than a Type 0 font.
GOType0FontResource* CompositeFont(const GADoc& doc, int index) {
    const std::string program = CompositeCMapProgram(kCompositeCMaps[index]);
    const GADict cmapDict(doc, GAObjectImp::kCreateDirect);
    const GAStream cmap(doc, cmapDict, GBuffer(program.data(), int32_t(program.size())), false,
                        GTable<GAFilter>());
    const GADict descriptor(doc, GAObjectImp::kCreateIndirect);
    descriptor.Put("Type", CompositeName(doc, "FontDescriptor"));
    descriptor.Put("FontName", CompositeName(doc, "Fuzz"));
    const GADict descendant(doc, GAObjectImp::kCreateIndirect);
    descendant.Put("Type", CompositeName(doc, "Font"));
    descendant.Put("Subtype", CompositeName(doc, "CIDFontType0"));
    descendant.Put("BaseFont", CompositeName(doc, "Fuzz"));
    descendant.Put("FontDescriptor", descriptor);
    // The array [1 300 700] gives CIDs 1 to 300 the width 700. With no DW entry, other CIDs take
    // PDF's default of 1000, so both ways of finding a width are reached.
    const GAArray w(doc, GAObjectImp::kCreateDirect);
    w.Append(GANumber(doc, 1.0, GAObjectImp::kCreateDirect));
    w.Append(GANumber(doc, 300.0, GAObjectImp::kCreateDirect));
    w.Append(GANumber(doc, 700.0, GAObjectImp::kCreateDirect));
    descendant.Put("W", w);
    const GADict font(doc, GAObjectImp::kCreateIndirect);
    font.Put("Type", CompositeName(doc, "Font"));
    font.Put("Subtype", CompositeName(doc, "Type0"));
    font.Put("BaseFont", CompositeName(doc, "Fuzz"));
    font.Put("Encoding", cmap);
    const GAArray descendants(doc, GAObjectImp::kCreateDirect);
    descendants.Append(descendant);
    font.Put("DescendantFonts", descendants);
    return dynamic_cast<GOType0FontResource*>(GOObjectFactory::Instance()->GetFontResource(font));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool model = GOLibraryStartup();
    Check(model);
    // The first two bytes are choices, not codes. Exactly two bytes go on with empty strings, for
    // which no glyph may appear.
    if (size < 2)
        return 0;
    const int cmapIndex = data[0] % int(sizeof kCompositeCMaps / sizeof kCompositeCMaps[0]);
    // Gives 1 to 8 strings; a second byte of 10 gives 3.
    const size_t strings = 1 + data[1] % 8;
    const uint8_t* codes = data + 2;
    const size_t count = size - 2;
    GADoc doc = GADocFactory::GetDefault()->NewDocument();
    try {
        GOType0FontResource* font = CompositeFont(doc, cmapIndex);
        Check(font != nullptr);
        GOText text;
        text.SetFontResource(font);
        text.SetFontSize(10);
        std::vector<int32_t> lengths;
        for (size_t i = 0; i < strings; ++i) {
            // Each string starts where the last one ended, so no byte is lost or shown twice: 10
            // bytes in 3 strings give lengths 3, 3 and 4. With fewer bytes than strings some are
            // empty, and a cut may fall inside a multi-byte code.
            const size_t from = count * i / strings;
            const size_t to = count * (i + 1) / strings;
            text.AppendText(GBuffer(codes + from, int32_t(to - from)), double(i) * 50);
            lengths.push_back(int32_t(to - from));
        }
        GOTextIterator it = text.CreateTextIterator();
        // A different iterator type would throw std::bad_cast, which the GException handler below
        // does not take.
        auto& imp = dynamic_cast<GOCompositeTextIteratorImp&>(it.GetImp());
        Check(imp.IsVertical() == (kCompositeCMaps[cmapIndex].mode == 1));
        size_t glyphs = 0;
        int32_t lastSegment = -1;
        int32_t lastOffset = -1;
        while (it.Next()) {
            // A glyph uses up at least one byte, so more glyphs than bytes means the walk is not
            // advancing.
            Check(++glyphs <= count);
            const int32_t segment = it.GetSegmentIndex();
            Check(segment >= 0 && segment < int32_t(lengths.size()));
            GBuffer code;
            it.GetCode(code);
            const int32_t offset = it.GetCodeOffset();
            Check(code.Length() >= 1 && code.Length() <= 4);
            Check(offset + code.Length() <= lengths[segment]);
            // Offsets restart in a new string, so they are compared only while the segment stays
            // the same. The initial -1 matches no valid segment.
            Check(segment != lastSegment || offset > lastOffset);
            // Holds for codes outside the CID ranges too: they must not yield a negative CID.
            Check(imp.GetCID() >= 0);
            lastSegment = segment;
            lastOffset = offset;
            // The matrix is not checked; the call exercises the positioning code for each glyph.
            it.GetGlyphMatrix();
        }
        // An iterator that has reached its end must stay there when asked again.
        Check(!it.Next());
        GQuad quad;
        text.GetQuad(quad, 0);
        Check(text.GetCharCount() == int32_t(glyphs));
    } catch (const GException&) {
    }
    // Runs after a normal walk and after a GException alike. The text and iterator are already
    // destroyed, so they no longer use the font when the factory forgets the document and purges,
    // and the document is closed last.
    GOObjectFactory::Instance()->ForgetDocument(doc);
    GOObjectFactory::Instance()->PurgeUnusedResources();
    doc.Close();
    return 0;
}
