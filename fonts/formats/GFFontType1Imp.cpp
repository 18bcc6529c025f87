/*
 * Serves Type 1 faces, plain or CID-keyed, and prepares their programs for embedding. Stems and
 * boldness come from FreeType's Private record for a plain font and from facts read out of the
 * program, then cached, for a CID-keyed one. OpenFontData either strips the original program or,
 * for CID-keyed and multiple master faces, converts it to CFF in two steps: a font set is built
 * from the face, then written to a stream.
 */
#include "fonts/formats/GFFontType1Imp.h"

#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFToCFF.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/formats/GFReportException.h"
#include "fonts/formats/GFStripperPFA.h"
#include "fonts/formats/GFStripperPFB.h"
#include "fonts/formats/GFType1ToCFF.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFKinds.h"

#include FT_CID_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TYPE1_TABLES_H

#include <cstring>
#include <memory>

namespace {

// The fsType of preview-and-print embedding.
constexpr int32_t kPreviewAndPrint = 4;

} // namespace

GFFontType1Imp::GFFontType1Imp(GFFace&& face) : GFFontImp(std::move(face)), mCIDFactsRead(false) {}

GFFontType1Imp::GFFontType1Imp(GFFace&& face, const GFDesignVector& design)
    : GFFontImp(std::move(face)), mDesign(design), mCIDFactsRead(false) {}

GFFontType1Imp::~GFFontType1Imp() = default;

GName GFFontType1Imp::GetKind() const {
    return GFKinds::FontType1();
}

bool GFFontType1Imp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::FontType1() || GFFontImp::IsKindOf(kind);
}

bool GFFontType1Imp::IsCIDKeyed() const {
    // FreeType names its CID-keyed Type 1 driver "t1cid"; its driver for plain Type 1 fonts has
    // another name.
    return std::strcmp(GFGetDriverName(GetFace()), "t1cid") == 0;
}

const GFType1ProgramFacts& GFFontType1Imp::GetCIDFacts() {
    // A flag marks the facts as read, so a program with no font dictionaries is not read again. It
    // is set after the reading, so a throw leaves the next call to retry.
    if (!mCIDFactsRead) {
        mCIDFacts = GFReadType1ProgramFacts(GetFace(), true);
        mCIDFactsRead = true;
    }
    return mCIDFacts;
}

double GFFontType1Imp::GetItalicAngle() {
    PS_FontInfoRec info;
    if (FT_Get_PS_Font_Info(GetFace(), &info) != 0)
        return 0;
    return static_cast<double>(info.italic_angle);
}

// FreeType keeps StdHW in standard_width and StdVW in standard_height.
double GFFontType1Imp::GetStemH() {
    if (IsCIDKeyed()) {
        const GFType1ProgramFacts& facts = GetCIDFacts();
        // Without a font dictionary the horizontal stem is 0, whereas GetStemV then asks the base
        // class.
        return facts.mFontDictCount > 0 ? facts.mFirstPrivate.stdHW * GetScale() : 0;
    }
    PS_PrivateRec values;
    if (FT_Get_PS_Font_Private(GetFace(), &values) != 0)
        return 0;
    return values.standard_width[0] * GetScale();
}

double GFFontType1Imp::GetStemV() {
    if (IsCIDKeyed()) {
        const GFType1ProgramFacts& facts = GetCIDFacts();
        return facts.mFontDictCount > 0 ? facts.mFirstPrivate.stdVW * GetScale()
                                        : GFFontImp::GetStemV();
    }
    PS_PrivateRec values;
    if (FT_Get_PS_Font_Private(GetFace(), &values) != 0)
        return 0;
    return values.standard_height[0] * GetScale();
}

bool GFFontType1Imp::IsForceBold() {
    if (IsCIDKeyed()) {
        const GFType1ProgramFacts& facts = GetCIDFacts();
        return facts.mFontDictCount > 0 && facts.mFirstPrivate.forceBold;
    }
    PS_PrivateRec values;
    if (FT_Get_PS_Font_Private(GetFace(), &values) != 0)
        return false;
    return values.force_bold != 0;
}

bool GFFontType1Imp::GetFSType(int32_t& bits) {
    // Bits the font states itself win. Otherwise the PostScript name is looked up in the
    // restricted families; with no list or no match the result is false and bits is 0.
    if (GFFontImp::GetFSType(bits))
        return true;
    bits = 0;
    GBuffer name;
    GetPostScriptName(name);
    const RestrictedFamilyList* restricted = GetRestrictedFamilyList();
    if (!restricted || !restricted->Contains(name))
        return false;
    bits = kPreviewAndPrint;
    return true;
}

GInStream* GFFontType1Imp::OpenFontData(GName& kind) {
    FT_Multi_Master master;
    // FT_Get_Multi_Master returns an error for a face that is not multiple master, so this branch
    // takes only plain fonts.
    if (FT_Get_Multi_Master(GetFace(), &master) != 0 && !IsCIDKeyed()) {
        GName plainKind;
        std::unique_ptr<GInStream> stream(GFFontImp::OpenFontData(plainKind));
        // The PFB wrapping comes off first, so that the PFA stripper reads the bare program. Each
        // stripper is handed the stream below it.
        if (GFStripperPFB::IsPFB(*stream))
            stream.reset(new GFStripperPFB(stream.release()));
        GInStream* program = new GFStripperPFA(stream.release());
        // The kind is set only once the stream exists, so a throw leaves the caller's value alone.
        kind = GFKinds::FontType1();
        return program;
    }
    // The first problem ends the conversion: a half-converted program must not be embedded.
    GFReportException sink;
    GInStream* program = ConvertToCFF(GetFace(), &sink);
    kind = GFKinds::FontCFF();
    return program;
}

GInStream* GFFontType1Imp::ConvertToCFF(FT_Face face, GFReport* sink) {
    std::unique_ptr<GFCFFFontSet> fontSet;
    {
        // The converter is gone before writing starts; the font set outlives it because the writer
        // works on it.
        GFType1ToCFF converter(face);
        fontSet = converter.Convert(sink, true, false);
    }
    if (!fontSet)
        throw GFException(GFException::kFormatNotSupported);
    std::unique_ptr<GInStream> stream;
    GFCFFToCFF writer(*fontSet);
    // A writer that reports success but leaves no stream counts as a failure too.
    if (!writer.Convert(stream, sink) || !stream)
        throw GFException(GFException::kFormatNotSupported);
    return stream.release();
}

bool GFFontType1Imp::IsMultipleMaster() const {
    FT_MM_Var* variation = nullptr;
    if (FT_Get_MM_Var(GetFace(), &variation) != 0)
        return false;
    // FreeType allocated the description, so it must be released through the library the face
    // belongs to, reached here by way of the glyph slot.
    FT_Done_MM_Var(GetFace()->glyph->library, variation);
    return true;
}

bool GFFontType1Imp::GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering,
                                      int32_t& supplement) const {
    return GetCIDSystemInfo(GetFace(), registry, ordering, supplement);
}

bool GFFontType1Imp::GetCIDSystemInfo(FT_Face face, GBuffer& registry, GBuffer& ordering,
                                      int32_t& supplement) {
    const char* faceRegistry = nullptr;
    const char* faceOrdering = nullptr;
    FT_Int faceSupplement = 0;
    if (FT_Get_CID_Registry_Ordering_Supplement(face, &faceRegistry, &faceOrdering,
                                                &faceSupplement) != 0)
        return false;
    // The outputs are written only after FreeType has answered, so on false they keep their old
    // values. A null registry or ordering becomes an empty buffer.
    registry = GBuffer(faceRegistry ? faceRegistry : "");
    ordering = GBuffer(faceOrdering ? faceOrdering : "");
    supplement = static_cast<int32_t>(faceSupplement);
    return true;
}
