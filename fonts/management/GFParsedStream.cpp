/*
 * Manages one counted reference to a parsed font or CMap and answers questions about its kind.
 * Constructors, Assign, SetImp and the destructor change the pointer through Take, which keeps the
 * counts balanced. Paths and streams go through the factory first, and the handle then shares its
 * result. Typed handles build on the protected checks at the end, which decide what they may hold
 * or use.
 */
#include "fonts/management/GFParsedStream.h"

#include "core/files/GPathName.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStreamFactory.h"
#include "fonts/management/GFParsedStreamImp.h"

// The pointer must be null before Take runs, since Take releases whatever it finds there.
GFParsedStream::GFParsedStream(const GFParsedStream& other) : mImp(nullptr) {
    Take(other.mImp);
}

GFParsedStream::GFParsedStream(const GTable<GPathName>& paths) : mImp(nullptr) {
    // The factory's temporary holder lives to the end of this statement, so Take has added its own
    // reference before the holder's goes.
    Take(GFParsedStreamFactory::CreateFromPaths(paths).Get());
}

GFParsedStream::GFParsedStream(const GPathName& path) : mImp(nullptr) {
    Take(GFParsedStreamFactory::CreateFromPath(path).Get());
}

GFParsedStream::GFParsedStream(GInStream& stream) : mImp(nullptr) {
    Take(GFParsedStreamFactory::CreateFromStream(stream).Get());
}

GFParsedStream::GFParsedStream(GFParsedStreamImp* imp) : mImp(nullptr) {
    Take(imp);
}

GFParsedStream::~GFParsedStream() {
    Take(nullptr);
}

void GFParsedStream::Take(GFParsedStreamImp* imp) {
    // Adding before releasing keeps the object alive when the handle is given the implementation
    // it already holds.
    if (imp)
        imp->AddRef();
    GFParsedStreamImp* old = mImp;
    mImp = imp;
    if (old)
        old->Release();
}

GFParsedStream& GFParsedStream::operator=(const GFParsedStream& other) {
    Assign(other);
    return *this;
}

void GFParsedStream::Assign(const GFParsedStream& other) {
    Take(other.mImp);
}

bool GFParsedStream::IsEquivalent(const GFParsedStream& other) const {
    // Two empty handles match here, as both pointers are null; one empty handle against a full one
    // fails the next test.
    if (mImp == other.mImp)
        return true;
    if (!mImp || !other.mImp)
        return false;
    return mImp->IsEqual(*other.mImp);
}

const GPathName& GFParsedStream::GetPathName() const {
    if (!mImp)
        throw GFException(GFException::kNoData);
    return mImp->GetPathName();
}

GName GFParsedStream::GetKind() const {
    if (!mImp)
        throw GFException(GFException::kNoData);
    return mImp->GetKind();
}

int32_t GFParsedStream::GetImpRefCount() const {
    // The handle's own reference counts too, so 1 means that nobody else holds the implementation.
    return mImp ? mImp->GetRefCount() : 0;
}

void GFParsedStream::SetImp(GFParsedStreamImp* imp) {
    Take(imp);
}

bool GFParsedStream::IsEmptyOrKindOf(const GName& kind) const {
    // An empty handle fits every kind, so typed handles can be given one without a kind error.
    return !mImp || mImp->IsKindOf(kind);
}

bool GFParsedStream::IsFont() const {
    return IsEmptyOrKindOf(GFKinds::Font());
}

bool GFParsedStream::IsCFF() const {
    return IsEmptyOrKindOf(GFKinds::FontCFF());
}

bool GFParsedStream::IsOpenTypeCFF() const {
    return IsEmptyOrKindOf(GFKinds::FontOTFCFF());
}

bool GFParsedStream::IsTrueType() const {
    return IsEmptyOrKindOf(GFKinds::FontTrueType());
}

bool GFParsedStream::IsType1() const {
    return IsEmptyOrKindOf(GFKinds::FontType1());
}

bool GFParsedStream::IsMMType1() const {
    return IsEmptyOrKindOf(GFKinds::FontMMType1());
}

bool GFParsedStream::IsFontCollection() const {
    return IsEmptyOrKindOf(GFKinds::FontCollection());
}

bool GFParsedStream::IsCMap() const {
    return IsEmptyOrKindOf(GFKinds::CMap());
}

void GFParsedStream::CheckKind(const GFParsedStream& other, const GName& kind, int32_t code) {
    if (!other.IsEmptyOrKindOf(kind))
        throw GFException(code);
}

void GFParsedStream::CheckOwnKind(const GName& kind, int32_t code) {
    if (IsEmptyOrKindOf(kind))
        return;
    // The constructor stored the implementation before its kind was known, so the reference is
    // given back before raising.
    Take(nullptr);
    throw GFException(code);
}

GFParsedStreamImp* GFParsedStream::GetCheckedImp(const GName& kind, int32_t code) const {
    // Here empty is refused, unlike in the checks above, because the caller is about to use the
    // pointer.
    if (!mImp)
        throw GFException(GFException::kNoData);
    if (!mImp->IsKindOf(kind))
        throw GFException(code);
    return mImp;
}
