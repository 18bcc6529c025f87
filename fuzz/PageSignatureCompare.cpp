// Two page signatures unpacked from the input, compared both ways under the rules of all three
// version pairs (an older-format new signature, two current ones, an older-format old one). The
// first two bytes, little-endian, give the length of the first signature's token bytes; the
// rest are the second's. Each is closed by its correct check value before it is unpacked, and an
// operand cut off by the end keeps the tokens before it. A true answer pairs every new content
// token with an old token of its code and operand, within both lists. Never a crash, a hang or
// deep recursion, whatever references and nesting the tokens hold.
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "model/GOException.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"

#include <cstdint>
#include <map>

namespace {

bool IsFuzzedContentCode(int32_t code) {
    return (code >= 8 && code <= 19) || (code >= 21 && code <= 24) || (code >= 29 && code <= 32) ||
           code == 35;
}

GOPageSignature UnpackFuzzed(const uint8_t* data, size_t size) {
    GOPackedPageSignature packed;
    packed.bytes = GBuffer(data, int32_t(size));
    const uint32_t check = GOPageSignature::ComputeCheckValue(data, int32_t(size));
    const uint8_t word[4] = {uint8_t(check), uint8_t(check >> 8), uint8_t(check >> 16),
                             uint8_t(check >> 24)};
    packed.bytes.Append(word, 4);
    GOPageSignature signature;
    try {
        signature.Unpack(packed);
    } catch (const GOSimpleException& e) {
        Check(e.GetErrorId() == GOPageSignature::kCorruptSignature);
    }
    return signature;
}

void CheckPairing(const GOPageSignature& oldSignature, const GOPageSignature& newSignature,
                  const std::multimap<int32_t, int32_t>& pairing) {
    int32_t contentTokens = 0;
    for (int32_t i = 0; i < newSignature.GetCount(); ++i)
        contentTokens += IsFuzzedContentCode(newSignature.GetToken(i).code) ? 1 : 0;
    int32_t pairedContent = 0;
    for (const auto& [oldIndex, newIndex] : pairing) {
        Check(oldIndex >= 0 && oldIndex < oldSignature.GetCount());
        Check(newIndex >= 0 && newIndex < newSignature.GetCount());
        const GOPageSignatureToken& b = newSignature.GetToken(newIndex);
        if (!IsFuzzedContentCode(b.code))
            continue;
        const GOPageSignatureToken& a = oldSignature.GetToken(oldIndex);
        Check(a.code == b.code && a.operand == b.operand);
        ++pairedContent;
    }
    Check(pairedContent == contentTokens);
}

void CompareBothWays(GOPageSignature& a, GOPageSignature& b, int32_t oldVersion,
                     int32_t newVersion) {
    std::multimap<int32_t, int32_t> pairing;
    a.SetVersion(oldVersion);
    b.SetVersion(newVersion);
    if (a.Compare(b, pairing, false))
        CheckPairing(a, b, pairing);
    else
        Check(pairing.empty());
    b.SetVersion(oldVersion);
    a.SetVersion(newVersion);
    if (b.Compare(a, pairing, true))
        CheckPairing(b, a, pairing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 200000)
        return 0;
    const size_t rest = size - 2;
    size_t split = size_t(data[0]) | size_t(data[1]) << 8;
    if (split > rest)
        split = rest;
    GOPageSignature first = UnpackFuzzed(data + 2, split);
    GOPageSignature second = UnpackFuzzed(data + 2 + split, rest - split);
    CompareBothWays(first, second, 1, 0);
    CompareBothWays(first, second, 1, 1);
    CompareBothWays(first, second, 0, 1);
    return 0;
}
