/*
 * Gives typed access to a CMap held by a GFParsedStream handle. Construction and assignment check
 * the kind of the object, and GetImp checks it again before its cast, so the accessors that go
 * through GetImp throw on an empty handle.
 */
#include "fonts/management/GFCMap.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/formats/GFCMapImp.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"

GFCMap::GFCMap(const GFParsedStream& other) : GFParsedStream(other) {
    CheckOwnKind(GFKinds::CMap(), GFException::kCMapNotSupported);
}

GFCMap::GFCMap(GInStream& stream) : GFParsedStream(stream) {
    CheckOwnKind(GFKinds::CMap(), GFException::kCMapNotSupported);
}

void GFCMap::Assign(const GFParsedStream& other) {
    // Checked before the base assigns, so a refused object leaves this handle as it was.
    CheckKind(other, GFKinds::CMap(), GFException::kCMapNotSupported);
    GFParsedStream::Assign(other);
}

GFCMapImp* GFCMap::GetImp() const {
    return static_cast<GFCMapImp*>(GetCheckedImp(GFKinds::CMap(), GFException::kCMapNotSupported));
}

void GFCMap::GetName(GBuffer& name) const {
    name = GetImp()->GetName().Encode(GAsciiEncodingGet());
}

int32_t GFCMap::GetWritingMode() const {
    return GetImp()->GetWritingMode();
}

bool GFCMap::GetUseCMapName(GBuffer& name) const {
    return GetImp()->GetUseCMapName(name);
}

void GFCMap::SetUseCMap(const GFCMap& parent) {
    GFCMapImp* mine = GetImp();
    GFCMapImp* theirs = parent.GetImp();
    // Both kinds are compared before anything is linked, so a mismatch leaves this CMap's parent
    // unchanged.
    if (mine->GetMapKind() != theirs->GetMapKind())
        throw GFException(GFException::kCMapTypeMismatch);
    mine->SetUseCMap(theirs);
}
