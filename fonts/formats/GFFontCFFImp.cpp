#include "fonts/formats/GFFontCFFImp.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GInStream.h"
#include "fonts/formats/GFFreeTypeStream.h"
#include "fonts/formats/GFFreeTypeStreamAdapter.h"
#include "fonts/management/GFKinds.h"

#include <ft2build.h>
#include FT_CID_H

GFFontCFFImp::GFFontCFFImp(GFFace&& face) : GFFontImp(std::move(face)), mFactsRead(false) {}

GFFontCFFImp::~GFFontCFFImp() = default;

GName GFFontCFFImp::GetKind() const {
    return GFKinds::FontCFF();
}

bool GFFontCFFImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::FontCFF() || GFFontImp::IsKindOf(kind);
}

bool GFFontCFFImp::LoadCFFBytes(GBuffer& bytes) {
    GFFreeTypeStreamAdapter stream(GetFace()->stream, nullptr);
    if (stream.GetSize() > kMaxFontProgramBytes)
        return false;
    bytes.SetLength(0);
    GBuffer chunk;
    while (stream.Read(chunk, GInStream::kCopyChunkSize) > 0)
        bytes += chunk;
    return true;
}

bool GFFontCFFImp::IsCIDKeyed() const {
    FT_Bool cid = 0;
    return FT_Get_CID_Is_Internally_CID_Keyed(GetFace(), &cid) == 0 && cid;
}

const GFCFFPrivateFacts& GFFontCFFImp::GetFacts() {
    if (!mFactsRead) {
        mFactsRead = true;
        GBuffer bytes;
        if (LoadCFFBytes(bytes))
            ReadCFFPrivateFacts(reinterpret_cast<const uint8_t*>(bytes.Data()), bytes.Length(),
                                mFacts);
    }
    return mFacts;
}

double GFFontCFFImp::Stem(double top, double sub) const {
    double value = top;
    if (GComparisonTolerance::IsNearlyEqual(value, 0) && mFacts.mHasSubFonts)
        value = sub;
    return GComparisonTolerance::IsNearlyEqual(value, 0) ? 0 : value * GetScale();
}

double GFFontCFFImp::GetStemH() {
    const GFCFFPrivateFacts& facts = GetFacts();
    const double stem = Stem(facts.mStdHW, facts.mSubStdHW);
    return stem != 0 ? stem : GFFontImp::GetStemH();
}

double GFFontCFFImp::GetStemV() {
    const GFCFFPrivateFacts& facts = GetFacts();
    const double stem = Stem(facts.mStdVW, facts.mSubStdVW);
    return stem != 0 ? stem : GFFontImp::GetStemV();
}

bool GFFontCFFImp::IsForceBold() {
    return GetFacts().mForceBold;
}

bool GFFontCFFImp::GetCIDSystemInfo(GBuffer& registry, GBuffer& ordering, int32_t& supplement) {
    const GFCFFPrivateFacts& facts = GetFacts();
    if (!facts.mIsCIDKeyed)
        return false;
    registry = facts.mRegistry;
    ordering = facts.mOrdering;
    supplement = facts.mSupplement;
    return true;
}
