#pragma once

#include "core/text/GBuffer.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GAStringImp.h"

#include <cstdint>

class GName;
template <typename T>
class GTable;

// A file-backed string: raw bytes and the form they are written in.
class GAStringNativeImp : public GAStringImp, public GAObjectNativeImp {
public:
    // A direct string in no container and without document, as the parser makes it.
    GAStringNativeImp(const GBuffer& bytes, bool hex);
    // Written in literal form until told otherwise.
    GAStringNativeImp(uint32_t refWord, uint16_t generation, const GBuffer& bytes);
    ~GAStringNativeImp() override;

    void GetBytes(GBuffer& out) override { out = mBytes; }
    void SetWriteAsHex(bool hex) override;
    bool IsWriteAsHex() override { return mHex; }
    GAObjectImp* AsObject() override { return this; }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kString; }
    GAStringImp* AsString() override { return this; }
    void HashInto(GADuplicateHasher& hasher) override;
    void Decrypt(GAStandardSecurityHandler& handler) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;

    const GBuffer& GetStoredBytes() const { return mBytes; }
    // Whether a string under these keys (outermost first) is enciphered in the file. A
    // signature's value is not: hexadecimal Contents, or the Contents of a usage-rights
    // signature. `inSignature` says whether the innermost key belongs to a signature
    // dictionary; the Contents of any other dictionary (an annotation's) is enciphered.
    static bool QualifiesForEncryption(const GTable<GName>& keyPath, bool hex,
                                       bool inSignature = true);

private:
    // The string's syntax around value, in the form mHex chooses.
    int64_t WriteText(GOutStream& out, const GBuffer& value) const;

    GBuffer mBytes;
    bool mHex;
};
