// Hands the input to the ICC space map as a profile stream of a new document. The first byte
// picks how the stream holds the rest: as plain data, compressed by us, or as data that claims to
// be Flate-compressed already (so that the map's decoding meets hostile compressed data). The
// map must answer an engine space of the profile's kind or an empty one, never throw, crash or
// hang; a second look-up answers the same; a space made for a usable profile names that profile;
// and closing the document leaves nothing of it in the map.
#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"

#include <cstddef>
#include <cstdint>

namespace {

GAStream MakeStream(const GADoc& doc, uint8_t mode, const GBuffer& bytes) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    GTable<GAFilter> filters;
    switch (mode % 3) {
    case 0:
        return GAStream(doc, dict, bytes, false, filters);
    case 1:
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        return GAStream(doc, dict, bytes, false, filters);
    default:
        dict.Put("Filter", GAName(doc, GBuffer("FlateDecode"), GAObjectImp::kCreateDirect));
        return GAStream(doc, dict, bytes, true, filters);
    }
}

int32_t KindOfSpace(int32_t type) {
    switch (type) {
    case kGCICCBasedGray:
        return GCICCProfile::kKindGray;
    case kGCICCBasedRGB:
        return GCICCProfile::kKindRGB;
    case kGCICCBasedCMYK:
        return GCICCProfile::kKindCMYK;
    case kGCICCBasedLab:
        return GCICCProfile::kKindLab;
    default:
        return -1;
    }
}

void Exercise(GOICC2GCICCSpaceMap& map, const GADoc& doc, const GAStream& stream) {
    const GAArray space(doc, GAObjectImp::kCreateDirect);
    space.Append(GAName(doc, GBuffer("ICCBased"), GAObjectImp::kCreateDirect));
    space.Append(stream);

    const GAutoPtr<GCColorSpace> first = map.GetEngineSpaceForStream(stream);
    const GAutoPtr<GCColorSpace> second = map.GetEngineSpaceForSpace(space);
    Check((first.Get() == nullptr) == (second.Get() == nullptr));
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    map.GetProfileForSpace(profile, space);
    if (first.Get()) {
        Check(first->GetType() == second->GetType());
        Check(!profile.IsNull());
        Check(KindOfSpace(first->GetType()) == profile->GetColorKind());
    }
    GOICC2GCICCSpaceMap::ProfileHandle again;
    map.GetProfileForStream(again, stream);
    Check(again == profile);

    if (profile.IsNull() || !profile->HasColorKind())
        return;
    GAArray made;
    map.GetSpaceForProfile(made, profile, doc);
    Check(made.IsValid() == (first.Get() != nullptr));
    if (made.IsValid()) {
        GOICC2GCICCSpaceMap::ProfileHandle named;
        map.GetProfileForSpace(named, made);
        Check(named == profile);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GOICC2GCICCSpaceMap* map = [] {
        StartDocumentFuzzing("ICCSpaceMapStream");
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GCICCProfileCache::CreateInstance();
        GOICC2GCICCSpaceMap::Startup();
        return GOICC2GCICCSpaceMap::Instance();
    }();
    if (size == 0)
        return 0;
    const GBuffer bytes(data + 1, static_cast<int32_t>(size - 1));
    GADoc doc;
    doc.CreateNew();
    try {
        Exercise(*map, doc, MakeStream(doc, data[0], bytes));
    } catch (...) {
        GOObjectFactory::Instance()->ForgetDocument(doc);
        doc.Close();
        throw;
    }
    GOObjectFactory::Instance()->ForgetDocument(doc);
    doc.Close();
    Check(map->GetEngineSpaceCount() == 0);
    Check(map->GetProfileCount() == 0);
    Check(map->GetSpaceCount() == 0);
    return 0;
}
