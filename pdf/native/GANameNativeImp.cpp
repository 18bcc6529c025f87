/*
 * Keeps a PDF name as unescaped bytes and turns them into file syntax when it is written.
 * Comparing, hashing and copying work on those raw bytes, so spelling differences such as "#41"
 * for "A" play no part. Escaping happens in AppendNameText, which WriteBody calls after putting
 * down the slash.
 */
#include "pdf/native/GANameNativeImp.h"

#include "core/streams/GOutStream.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANameImp.h"
#include "pdf/objects/GAObjectFactory.h"

#include <utility>

namespace {

// Bytes a name writes as "#XX": those outside "!" to "~", the delimiters, and "#" itself, which
// would otherwise read back as the start of an escape.
bool NeedsEscape(uint8_t byte) {
    if (byte < 0x21 || byte > 0x7E)
        return true;
    switch (byte) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
    case '#':
        return true;
    default:
        return false;
    }
}

} // namespace

GANameNativeImp::GANameNativeImp(const GBuffer& bytes)
    : GAObjectNativeImp(kNoContainer, 0), mBytes(bytes) {}

GANameNativeImp::GANameNativeImp(GBuffer&& bytes)
    : GAObjectNativeImp(kNoContainer, 0), mBytes(std::move(bytes)) {}

GANameNativeImp::GANameNativeImp(uint32_t refWord, uint16_t generation, const GBuffer& bytes)
    : GAObjectNativeImp(refWord, generation), mBytes(bytes) {}

GANameNativeImp::~GANameNativeImp() = default;

void GANameNativeImp::AppendNameText(const GBuffer& bytes, GBuffer& out) {
    static const char kHex[] = "0123456789ABCDEF";
    // Read as unsigned, so that a byte such as 0xE9 gives the table indexes 14 and 9; a signed
    // char could give a negative index.
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.Data());
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        const uint8_t byte = data[i];
        if (NeedsEscape(byte)) {
            // A space, 0x20, becomes "#20".
            out.AppendByte('#');
            out.AppendByte(static_cast<uint8_t>(kHex[byte >> 4]));
            out.AppendByte(static_cast<uint8_t>(kHex[byte & 0xF]));
        } else {
            out.AppendByte(byte);
        }
    }
}

void GANameNativeImp::HashInto(GADuplicateHasher& hasher) {
    hasher.Mix(mBytes.Hash());
}

int64_t GANameNativeImp::WriteBody(GOutStream& out, const RenumberTable*) {
    // The leading space separates the name from the token before it.
    GBuffer text(" /");
    AppendNameText(mBytes, text);
    return out.Write(text);
}

GAObject GANameNativeImp::CopyToDoc(uint32_t, const GADoc& target, GSet<GAObjectImp*>*) {
    // The copy gets the bytes but not this object's number or generation.
    return GAObject::Attach(target.GetObjectFactory()->CreateInlineName(mBytes)->AsObject());
}
