#include "profiles/GmLockRoutines.h"

#include "core/streams/GMD5Context.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GRC4EnDeCrypt.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"

#include <cstdio>

namespace {

constexpr int32_t kDigestBlock = 1024;
constexpr int32_t kDigestLength = 16;

bool GmLockRoutinesIsKind(const GAObject& object, int32_t kind) {
    return object.IsValid() && object.GetType() == kind;
}

} // namespace

const GName kGmLockModeKey("Elm");
const GName kGmCheckValueKey("Epw");
const GName kGmPayloadKey("Eal");
const GName kGmDigestKey("Emd5");
const GName kGmRekeyedKey("Erl");

void RC4Bytes(const GBuffer& bytes, const GBuffer& key, GBuffer& out) {
    out.SetLength(0);
    GRC4EnDeCrypt stream(new GMemoryInStream(bytes), key);
    stream.CopyAllTo(out);
}

void RC4WrapStream(GInStream* source, const GBuffer& key, GAutoPtr<GInStream>& holder) {
    // The cipher stream owns its source from the start, also when it refuses the key.
    holder = GAutoPtr<GInStream>(new GRC4EnDeCrypt(source, key));
}

void LockDigest(int32_t lockMode, const GBuffer& checkValue, GInStream& payload, GBuffer& out) {
    GMD5Context context;
    GMD5Init(context);
    char mode[16];
    const int length = std::snprintf(mode, sizeof mode, "%d", lockMode);
    GMD5Update(context, mode, static_cast<uint32_t>(length));
    GMD5Update(context, checkValue.Data(), static_cast<uint32_t>(checkValue.Length()));
    GBuffer block;
    while (payload.Read(block, kDigestBlock) > 0)
        GMD5Update(context, block.Data(), static_cast<uint32_t>(block.Length()));
    payload.Rewind();
    unsigned char digest[kDigestLength];
    GMD5Final(digest, context);
    out = GBuffer(digest, kDigestLength);
}

const GBuffer& GmGetPayloadKey() {
    static const GBuffer key;
    return key;
}

bool GmShouldRekeyOnLock() {
    return false;
}

bool GmHasLockedPayloadEntries(const GADict& dict) {
    return GmLockRoutinesIsKind(dict.Get(kGmLockModeKey), GAObjectImp::kNumber) &&
           GmLockRoutinesIsKind(dict.Get(kGmCheckValueKey), GAObjectImp::kStream) &&
           GmLockRoutinesIsKind(dict.Get(kGmPayloadKey), GAObjectImp::kStream) &&
           GmLockRoutinesIsKind(dict.Get(kGmDigestKey), GAObjectImp::kStream);
}

GmDecryptedFile::GmDecryptedFile() {
    const GPathName pattern(GPathName(-2), GPathName("tmpDecryptedMutator_XXXXXXX.tmp"));
    pattern.CreateUniqueFile(mPath);
}

GmDecryptedFile::~GmDecryptedFile() {
    if (!mPath.IsEmpty())
        mPath.DeleteFileNoThrow();
}

bool GmPasswordMatches(const GBuffer& password, const GBuffer& checkValue) {
    if (password.IsEmpty())
        return false;
    GBuffer transformed;
    RC4Bytes(password, password, transformed);
    return transformed == checkValue;
}
