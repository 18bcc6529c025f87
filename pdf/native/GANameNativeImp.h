#pragma once

#include "core/text/GBuffer.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GANameImp.h"

#include <cstdint>

// A file-backed name: its unescaped bytes without the slash.
class GANameNativeImp : public GANameImp, public GAObjectNativeImp {
public:
    // A direct name in no container and without document, as the parser makes it.
    explicit GANameNativeImp(const GBuffer& bytes);
    // As above, taking over the bytes (the parser's own buffer of the name).
    explicit GANameNativeImp(GBuffer&& bytes);
    GANameNativeImp(uint32_t refWord, uint16_t generation, const GBuffer& bytes);
    ~GANameNativeImp() override;

    void GetValue(GBuffer& out) override { out = mBytes; }
    bool Equals(const GBuffer& bytes) override { return mBytes == bytes; }
    GAObjectImp* AsObject() override { return this; }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kName; }
    GANameImp* AsName() override { return this; }
    void HashInto(GADuplicateHasher& hasher) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;

    const GBuffer& GetBytes() const { return mBytes; }

    // Appends name bytes in file syntax, without the slash: bytes outside "!" to "~", the
    // delimiters and "#" as "#" and two upper-case hex digits.
    static void AppendNameText(const GBuffer& bytes, GBuffer& out);

private:
    GBuffer mBytes;
};
