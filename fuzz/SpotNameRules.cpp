// Spot colour names of arbitrary bytes through the name rules of the colour visitors: the input
// is split at NUL bytes; the first piece is a pattern, the others are colorant names. Each name
// meets the colour-book suffix rule of every target (the wrong-suffix test and the replacement),
// the pattern as a name and as a whole-name expression (malformed expressions match nothing),
// and the pattern split into the lines of a name list; the spot-colour remap fix's name test with
// the pattern as name, as expression and for every spot colour. Never a crash, a hang or
// unbounded memory, and the rules' own promises hold.
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/colour/GOVChangeRemapSpot.h"
#include "visitors/colour/GOVChangeSpotSuffix.h"
#include "visitors/colour/GOVSelectSpotColor.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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

// The remap fix's three name tests of one colorant.
void CheckRemapNameTests(const GOVChangeRemapSpot& byName, const GOVChangeRemapSpot& byExpression,
                         const GOVChangeRemapSpot& allSpots, const GBuffer& name) {
    // A name equal to the pattern byte for byte always matches.
    if (name == byName.GetOrigName())
        Check(byName.MatchesName(name));
    byExpression.MatchesName(name);
    // Every spot colour is every colorant the classification calls a spot: never All, None or
    // a process colorant.
    const bool spot = allSpots.MatchesName(name);
    Check(spot == (ClassifyColorantName(name) == 8));
    static const GBuffer kNeverSpots[] = {GBuffer("All"),     GBuffer("None"),   GBuffer("Cyan"),
                                          GBuffer("Magenta"), GBuffer("Yellow"), GBuffer("Black")};
    for (const GBuffer& never : kNeverSpots)
        if (name == never)
            Check(!spot);
}

GOVChangeRemapSpot RemapFix(const GBuffer& pattern, bool expression, bool allSpots) {
    GOVChangeRemapSpot fix;
    fix.SetSetting(GBuffer("OrigName"), GSharedObject<GValueImp>(new GConcreteValueImp<GString>(
                                            GString(pattern, GUtf8EncodingGet(), false))));
    fix.SetSetting(GBuffer("RegularExpression"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(expression)));
    fix.SetSetting(GBuffer("FromAllSpotColors"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(allSpots)));
    fix.LoadSettings();
    return fix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    size_t start = 0;
    size_t pieces = 0;
    GBuffer pattern;
    std::unique_ptr<GOVChangeRemapSpot> byName;
    std::unique_ptr<GOVChangeRemapSpot> byExpression;
    std::unique_ptr<GOVChangeRemapSpot> allSpots;
    for (size_t at = 0; at <= size && pieces < kMaxRuleNames; ++at) {
        if (at < size && data[at] != 0)
            continue;
        const GBuffer piece(reinterpret_cast<const char*>(data + start), int32_t(at - start));
        start = at + 1;
        if (pieces++ == 0) {
            pattern = piece.Length() > kMaxPatternLength ? GBuffer(piece.Data(), kMaxPatternLength)
                                                         : piece;
            CheckNameList(piece);
            byName = std::make_unique<GOVChangeRemapSpot>(RemapFix(pattern, false, false));
            byExpression = std::make_unique<GOVChangeRemapSpot>(RemapFix(pattern, true, false));
            allSpots = std::make_unique<GOVChangeRemapSpot>(RemapFix(pattern, false, true));
            continue;
        }
        CheckSuffixRules(piece);
        // Equal bytes always match as a name; the rest only must not fail.
        Check(GBuffer::MatchInAnyEncoding(piece, piece, false, false));
        GBuffer::MatchInAnyEncoding(pattern, piece, false, true);
        GBuffer::MatchInAnyEncoding(pattern, piece, true, false);
        CheckRemapNameTests(*byName, *byExpression, *allSpots, piece);
    }
    return 0;
}
