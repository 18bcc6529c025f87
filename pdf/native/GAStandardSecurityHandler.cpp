#include "pdf/native/GAStandardSecurityHandler.h"

#include "pdf/objects/GAExLowLevel.h"

namespace {

[[noreturn]] void NotYet() {
    throw GAExLowLevel(GAException::kLowLevel);
}

} // namespace

GAStandardSecurityHandler::GAStandardSecurityHandler()
    : mVersion(0), mKeyLength(0), mUserAuthenticated(false), mOwnerAuthenticated(false),
      mRevision(0), mPermissions(0), mEncryptMetadata(true), mStreamMethod(kMethodIdentity),
      mStringMethod(kMethodIdentity) {}

GAStandardSecurityHandler::GAStandardSecurityHandler(const GAStandardSecurityHandler& other) =
    default;

GAStandardSecurityHandler&
GAStandardSecurityHandler::operator=(const GAStandardSecurityHandler& other) = default;

GAStandardSecurityHandler::~GAStandardSecurityHandler() {
    Wipe();
}

void GAStandardSecurityHandler::Wipe() {}

GAStandardSecurityHandler* GAStandardSecurityHandler::Open(const GADict&, const GBuffer&,
                                                           const GBuffer&) {
    NotYet();
}

void GAStandardSecurityHandler::OpenRevision2To4(const GBuffer&, const GBuffer&, const GBuffer&,
                                                 const GBuffer&, int32_t, int32_t, int32_t, int32_t,
                                                 bool, int32_t, int32_t, const GBuffer&) {
    NotYet();
}

void GAStandardSecurityHandler::OpenRevision6(const GBuffer&, const GBuffer&, const GBuffer&,
                                              const GBuffer&, const GBuffer&, int32_t,
                                              const GBuffer&, const GBuffer&, bool,
                                              const GBuffer&) {
    NotYet();
}

void GAStandardSecurityHandler::CreateForSave(const GBuffer&, const GBuffer&, const GBuffer&,
                                              const GBuffer&, const GASecurityOptions&) {
    NotYet();
}

void GAStandardSecurityHandler::SetPasswords(const GBuffer*, const GBuffer*,
                                             const GASecurityOptions*) {
    NotYet();
}

void GAStandardSecurityHandler::ApplySecurityOptions(const GASecurityOptions&) {
    NotYet();
}

bool GAStandardSecurityHandler::GetOwnerPassword(GBuffer& out) const {
    if (!mOwnerAuthenticated)
        return false;
    out = mOwnerPassword;
    return true;
}

bool GAStandardSecurityHandler::GetUserPassword(GBuffer& out) const {
    if (!mUserAuthenticated)
        return false;
    out = mUserPassword;
    return true;
}

void GAStandardSecurityHandler::DecryptString(GBuffer&, uint32_t, uint16_t) const {
    NotYet();
}

void GAStandardSecurityHandler::EncryptString(GBuffer&, uint32_t, uint16_t) const {
    NotYet();
}

GInStream* GAStandardSecurityHandler::DecryptStream(GInStream*, uint32_t, uint16_t) const {
    NotYet();
}

GInStream* GAStandardSecurityHandler::EncryptStream(GInStream*, uint32_t, uint16_t) const {
    NotYet();
}

void GAStandardSecurityHandler::WriteEncryptDict(const GADict&) const {
    NotYet();
}
