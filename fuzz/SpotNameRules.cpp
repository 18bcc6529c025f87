// Spot colour names of arbitrary bytes through the name rules of the colour visitors: the input
// is split at NUL bytes; the first piece is a pattern, the others are colorant names. Each name
// meets the colour-book suffix rule of every target (the wrong-suffix test and the replacement),
// the pattern as a name and as a whole-name expression (malformed expressions match nothing),
// and the pattern split into the lines of a name list. Never a crash, a hang or unbounded
// memory, and the rules' own promises hold.
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kMaxRuleNames = 256;
// Expressions run on every name; long ones would only measure the engine.
constexpr int32_t kMaxPatternLength = 64;

void CheckSuffixRules(const GBuffer& name) {
    for (int32_t target = 0; target <= GOVSelectSpotSuffix::kNoSuffix; ++target) {
        const bool wrong = GOVSelectSpotSuffix::HasWrongSuffix(name, target);
        GBuffer renamed;
        const bool replaced = GOVChangeSpotSuffix::ReplaceSuffix(name, target, renamed);
        // A wrong name always gets a replacement.
        Check(!wrong || replaced);
        if (!replaced)
            continue;
        if (target == GOVSelectSpotSuffix::kNoSuffix) {
            Check(renamed.Length() < name.Length());
            Check(std::memcmp(renamed.Data(), name.Data(), size_t(renamed.Length())) == 0);
        } else {
            // The separator before the old suffix stays, so the new name ends in the target.
            Check(GOVSelectSpotSuffix::EndsInSuffix(renamed, target));
            Check(!GOVSelectSpotSuffix::HasWrongSuffix(renamed, target));
        }
    }
}

void CheckNameList(const GBuffer& text) {
    GTable<GBuffer> names;
    GOVSelectSpotColor::SplitNames(text, names);
    int32_t bytes = 0;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        Check(names[i].Length() > 0);
        for (int32_t j = 0; j < names[i].Length(); ++j)
            Check(names[i].Data()[j] != '\r' && names[i].Data()[j] != '\n');
        bytes += names[i].Length();
    }
    Check(bytes <= text.Length());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    size_t start = 0;
    size_t pieces = 0;
    GBuffer pattern;
    for (size_t at = 0; at <= size && pieces < kMaxRuleNames; ++at) {
        if (at < size && data[at] != 0)
            continue;
        const GBuffer piece(reinterpret_cast<const char*>(data + start), int32_t(at - start));
        start = at + 1;
        if (pieces++ == 0) {
            pattern = piece.Length() > kMaxPatternLength ? GBuffer(piece.Data(), kMaxPatternLength)
                                                         : piece;
            CheckNameList(piece);
            continue;
        }
        CheckSuffixRules(piece);
        // Equal bytes always match as a name; the rest only must not fail.
        Check(GBuffer::MatchInAnyEncoding(piece, piece, false, false));
        GBuffer::MatchInAnyEncoding(pattern, piece, false, true);
        GBuffer::MatchInAnyEncoding(pattern, piece, true, false);
    }
    return 0;
}
