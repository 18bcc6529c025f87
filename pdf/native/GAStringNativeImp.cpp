/*
 * Holds a PDF string as raw bytes plus a flag for hexadecimal or literal form, and turns it back
 * into file syntax. Decrypt and WriteBody both put the key path, the form and the signature flag
 * to QualifiesForEncryption, so reading and writing follow one rule. Decrypt works on the stored
 * bytes themselves, while WriteBody enciphers a copy and hands the result to WriteText.
 */
#include "pdf/native/GAStringNativeImp.h"

#include "core/containers/GTable.h"
#include "core/streams/GOutStream.h"
#include "core/text/GName.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAKeyPath.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAStringImp.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

} // namespace

GAStringNativeImp::GAStringNativeImp(const GBuffer& bytes, bool hex)
    : GAObjectNativeImp(kNoContainer, 0), mBytes(bytes.Data(), bytes.Length()), mHex(hex) {}

GAStringNativeImp::GAStringNativeImp(uint32_t refWord, uint16_t generation, const GBuffer& bytes)
    : GAObjectNativeImp(refWord, generation), mBytes(bytes.Data(), bytes.Length()), mHex(false) {}

GAStringNativeImp::~GAStringNativeImp() = default;

void GAStringNativeImp::SetWriteAsHex(bool hex) {
    CheckStillInDocument();
    mHex = hex;
    MarkChanged();
}

GAObject GAStringNativeImp::CopyToDoc(uint32_t, const GADoc& target, GSet<GAObjectImp*>*) {
    // A leaf cannot close a cycle, so it needs no place in the set of objects being copied.
    GAStringImp* copy = target.GetObjectFactory()->CreateInlineString(mBytes);
    GAObject handle = GAObject::Attach(copy->AsObject());
    copy->SetWriteAsHex(mHex);
    return handle;
}

void GAStringNativeImp::HashInto(GADuplicateHasher& hasher) {
    // Equal bytes in different forms give different hashes: the literal form leaves the byte hash
    // as it is, the hexadecimal form flips some of its bits.
    hasher.Mix(mBytes.Hash() ^ (mHex ? 862425349u : 0u));
}

bool GAStringNativeImp::QualifiesForEncryption(const GTable<GName>& keyPath, bool hex,
                                               bool inSignature) {
    const int32_t count = keyPath.GetCount();
    // The empty path has to be tested first, since keyPath[count - 1] would otherwise read index
    // -1.
    if (count == 0 || !inSignature || keyPath[count - 1] != GName("Contents"))
        return true;
    if (hex)
        return false;
    // Matches a path that starts at UR3 itself, with no Perms above it.
    if (count == 2 && keyPath[0] == GName("UR3"))
        return false;
    // For Root, Perms, UR3, Contents the count is 4, so entries 1 and 2 are compared and a literal
    // string stays plain.
    if (count >= 3 && keyPath[count - 3] == GName("Perms") && keyPath[count - 2] == GName("UR3"))
        return false;
    return true;
}

void GAStringNativeImp::Decrypt(GAStandardSecurityHandler& handler) {
    if (!QualifiesForEncryption(GetKeyPath(), mHex, IsKeyPathInSignature()))
        return;
    // A direct string is enciphered with the number of the indirect object holding it.
    const GAObjectId id = GetContainerId();
    // This must run once per string: a second call would decipher bytes that are already plain.
    handler.DecryptString(mBytes, id.GetNumber(), id.mGeneration);
}

int64_t GAStringNativeImp::WriteBody(GOutStream& out, const RenumberTable*) {
    GAObjectId outputId;
    const GAStandardSecurityHandler* cipher = GetWriteCipher(outputId);
    if (cipher && QualifiesForEncryption(GetKeyPath(), mHex, IsKeyPathInSignature())) {
        // Enciphering a copy keeps mBytes plain for GetBytes and for the next save.
        GBuffer enciphered(mBytes.Data(), mBytes.Length());
        cipher->EncryptString(enciphered, outputId.GetNumber(), outputId.mGeneration);
        return WriteText(out, enciphered);
    }
    return WriteText(out, mBytes);
}

int64_t GAStringNativeImp::WriteText(GOutStream& out, const GBuffer& value) const {
    GBuffer text;
    const int32_t length = value.Length();
    // Unsigned bytes keep the shift below from giving a negative index for values of 0x80 and up.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(value.Data());
    if (mHex) {
        // Two digits per byte plus the space and both brackets: 5 bytes make 13.
        text.Reserve(length * 2 + 3);
        text += " <";
        for (int32_t i = 0; i < length; ++i) {
            text.AppendByte(static_cast<uint8_t>(kHexDigits[bytes[i] >> 4]));
            text.AppendByte(static_cast<uint8_t>(kHexDigits[bytes[i] & 0x0F]));
        }
        text.AppendByte('>');
    } else {
        text.Reserve(length + length / 8 + 3);
        text += " (";
        for (int32_t i = 0; i < length; ++i) {
            const uint8_t byte = bytes[i];
            // A reader takes a bare carriage return in a literal string for a line feed, so it is
            // written as an escape.
            if (byte == '\r') {
                text += "\\r";
                continue;
            }
            if (byte == '(' || byte == ')' || byte == '\\')
                text.AppendByte('\\');
            text.AppendByte(byte);
        }
        text.AppendByte(')');
    }
    out.Write(text);
    // The count includes the leading space and the delimiters.
    return text.Length();
}
