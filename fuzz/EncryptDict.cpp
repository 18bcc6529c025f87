// Builds an Encrypt dictionary from the input and opens the standard security handler over it,
// then puts the handler through its per-object operations. Layout: password length (low 5 bits)
// and password bytes, ID length (low 5 bits) and ID bytes, then entries of three bytes and a
// value: key index, kind, value length, value bytes. Keys 0-12 go into the Encrypt dictionary,
// 13-14 into CF/StdCF (CFM, Length); kinds: 0 name, 1 integer (decimal text), 2 string,
// 3 boolean, 4 real, 5 dictionary. A handler that opens must decrypt what it encrypts.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool AtEnd() const { return mPos >= mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    GBuffer Bytes(size_t n) {
        const size_t take = n < mSize - mPos ? n : mSize - mPos;
        GBuffer out(mData + mPos, static_cast<int32_t>(take));
        mPos += take;
        return out;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

class GAInstalledFuzzFactory : public GADocFactory {
public:
    GADoc OpenDocument(const GPathName&, const GBuffer&, bool) override { return GADoc(); }
    GADoc NewDocument() override { return GADoc(GAMakeInMemoryDocument()); }
};

void StartOnce() {
    static const bool started = [] {
        UseOwnScratchFolder();
        Check(GAInitializePDFLayer());
        GADocFactory::SetDefault(new GAInstalledFuzzFactory);
        return true;
    }();
    (void)started;
}

constexpr uint32_t kKind = GAObjectImp::kCreateDirect;

const char* const kKeys[] = {
    "Filter", "V",    "R",    "Length",          "P",   "O",     "U", "OE", "UE",
    "Perms",  "StmF", "StrF", "EncryptMetadata", "CFM", "Length"};

GAObject Value(const GADoc& doc, uint8_t kind, const GBuffer& bytes) {
    switch (kind % 6) {
    case 0:
        return GAName(doc, bytes, kKind);
    case 1:
        return GANumber(doc, bytes.ToInt(), kKind);
    case 2:
        return GAString(doc, bytes, kKind);
    case 3:
        return GABool(doc, bytes.Length() % 2 == 1, kKind);
    case 4:
        return GANumber(doc, bytes.ToDouble(), kKind);
    default:
        return GADict(doc, kKind);
    }
}

GADict Build(const GADoc& doc, Reader& in) {
    const GADict encrypt(doc, kKind);
    GADict stdCF;
    for (int entry = 0; entry < 64 && !in.AtEnd(); ++entry) {
        const uint8_t key = in.Byte() % 15;
        const uint8_t kind = in.Byte();
        const GBuffer bytes = in.Bytes(in.Byte());
        const GAObject value = Value(doc, kind, bytes);
        if (key < 13) {
            encrypt.Put(kKeys[key], value);
            continue;
        }
        if (!stdCF.IsValid()) {
            stdCF = GADict(doc, kKind);
            const GADict cf(doc, kKind);
            cf.Put("StdCF", stdCF);
            encrypt.Put("CF", cf);
        }
        stdCF.Put(kKeys[key], value);
    }
    return encrypt;
}

bool IsAllowedError(int32_t id) {
    switch (id) {
    case 1000000: // an entry of the wrong kind, inside a crypt filter
    case 1000119:
    case 1000121:
    case 1000122:
    case 1000123:
    case 1000124:
    case 1000129:
        return true;
    default:
        return false;
    }
}

std::string ReadAll(GInStream& stream) {
    std::string all;
    GBuffer chunk;
    while (stream.Read(chunk, 7) > 0)
        all.append(chunk.Data(), static_cast<size_t>(chunk.Length()));
    return all;
}

void Exercise(const GAStandardSecurityHandler& handler) {
    const GBuffer plain("The quick brown fox jumps over the lazy dog");
    GBuffer bytes = plain;
    handler.EncryptString(bytes, 12, 3);
    handler.DecryptString(bytes, 12, 3);
    Check(bytes == plain);
    std::unique_ptr<GInStream> sealed(handler.EncryptStream(new GMemoryInStream(plain), 5, 0));
    const std::string data = ReadAll(*sealed);
    std::unique_ptr<GInStream> opened(handler.DecryptStream(
        new GMemoryInStream(new GBuffer(data.data(), static_cast<int32_t>(data.size()))), 5, 0));
    Check(ReadAll(*opened) == GBuffer::ToStdString(plain));
    // Foreign data may fail to decrypt, but only with the cipher's own errors.
    try {
        GBuffer foreign = plain;
        handler.DecryptString(foreign, 12, 3);
    } catch (const GException& e) {
        Check(e.GetErrorId() == 2452 || e.GetErrorId() == 2453);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size > 4096)
        return 0;
    Reader in(data, size);
    const GBuffer password = in.Bytes(in.Byte() & 31);
    const GBuffer id = in.Bytes(in.Byte() & 31);
    const GADoc doc(GAMakeInMemoryDocument());
    try {
        const GADict encrypt = Build(doc, in);
        std::unique_ptr<GAStandardSecurityHandler> handler(
            GAStandardSecurityHandler::Open(encrypt, id, password));
        Exercise(*handler);
    } catch (const GException& e) {
        Check(IsAllowedError(e.GetErrorId()));
    }
    doc.Close();
    return 0;
}
