// Reads the input as a packed page signature. A first byte with its low bit set has the rest
// closed by its correct check value first, so that the token walk is reached by more than the
// inputs whose check value happens to match. A packed signature that unpacks packs to the same
// bytes and unpacks to the same tokens; every other one fails with the damaged-signature id.
// The look-ups answer within the tokens, and the check value is the one its rule gives a byte
// at a time. Never a crash, a hang or memory beyond a multiple of the input.
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOException.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"

#include <cstdint>

namespace {

bool SameTokens(const GOPageSignature& a, const GOPageSignature& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a.GetToken(i).code != b.GetToken(i).code ||
            a.GetToken(i).operand != b.GetToken(i).operand)
            return false;
    }
    return true;
}

// The rule of the check value, a byte at a time.
uint32_t PlainCheckValue(const uint8_t* bytes, size_t count) {
    uint32_t h = uint32_t(count);
    for (size_t i = 0; i < count; ++i)
        h = (h << 4) ^ (h >> 28) ^ bytes[i];
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1000000)
        return 0;
    Check(GOPageSignature::ComputeCheckValue(data, int32_t(size)) == PlainCheckValue(data, size));
    GOPackedPageSignature packed;
    packed.bytes = GBuffer(data + 1, int32_t(size - 1));
    packed.version = data[0] >> 1;
    if ((data[0] & 1) != 0) {
        const uint32_t check = GOPageSignature::ComputeCheckValue(data + 1, int32_t(size - 1));
        const uint8_t word[4] = {uint8_t(check), uint8_t(check >> 8), uint8_t(check >> 16),
                                 uint8_t(check >> 24)};
        packed.bytes.Append(word, 4);
    }
    GOPageSignature signature;
    signature.AppendToken(GOPageSignatureToken::kPage, 0, nullptr);
    try {
        signature.Unpack(packed);
    } catch (const GOSimpleException& e) {
        Check(e.GetErrorId() == GOPageSignature::kCorruptSignature);
        Check(signature.GetVersion() == GOPageSignature::kCurrentVersion);
        Check(signature.GetCount() <= packed.bytes.Length());
        return 0;
    }
    Check(packed.bytes.IsEmpty() || signature.GetVersion() == packed.version);
    GOPackedPageSignature again;
    signature.Pack(again);
    Check(packed.bytes.IsEmpty() ? again.bytes.Length() == 4 : again.bytes == packed.bytes);
    const GOPageSignature read(again);
    Check(SameTokens(read, signature));
    for (int32_t i = 0; i < signature.GetCount() && i < 64; ++i) {
        const int32_t found = signature.FindToken(signature.GetToken(i), 0);
        Check(found >= 0 && found <= i);
        Check(signature.FindToken(signature.GetToken(i), i) == i);
    }
    Check(signature.FindToken(GOPageSignatureToken(), signature.GetCount()) == -1);
    Check(signature.IndexOf(nullptr) == -1);
    signature.SetPageIndex(7);
    return 0;
}
