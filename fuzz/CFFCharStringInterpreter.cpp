// Interprets the input as charstring bytes inside a fixed font set: the input is glyph 0, glyph
// 34 ('A') and glyph 125 (acute) of a font with the ISOAdobe charset, its only local subroutine
// and its only global subroutine, so that calls, accents and recursion all reach it. The first
// byte chooses the charstring type. Every glyph must end, with or without an error, and the
// tracker's, checker's and interpreter's results agree. Nothing may crash, hang or leak.
#include "core/text/GBuffer.h"
#include "fonts/formats/GFCFFCharStringChecker2.h"
#include "fonts/formats/GFCFFCharStringTracker.h"
#include "fonts/formats/GFCFFData.h"
#include "fonts/formats/GFCFFDict.h"
#include "fonts/formats/GFCFFFontSet.h"
#include "fonts/formats/GFCFFIndex.h"
#include "fonts/management/GFReport.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kGlyphs = 130;

std::unique_ptr<GFCFFFontSet> MakeFont(const GBuffer& charstring, uint8_t type) {
    auto set = std::make_unique<GFCFFFontSet>();
    GTable<GBuffer> glyphs;
    for (int32_t g = 0; g < kGlyphs; ++g)
        glyphs.Append(g == 0 || g == 34 || g == 125 ? charstring : GBuffer("\x0E"));
    GTable<GBuffer> subrs;
    subrs.Append(charstring);
    GFCFFDict* top = new GFCFFDict;
    set->topDicts.AppendDict(GSmartPtr<GFCFFObject>(top));
    const char typeOperand[1] = {char(139 + type)};
    top->AddEntry(3072 + 6, GSmartPtr<GFCFFObject>(new GFCFFData(new GBuffer(typeOperand, 1))),
                  CFFEntryKind::Operands);
    top->AddEntry(kCFFOpCharStrings, GSmartPtr<GFCFFObject>(new GFCFFIndex(glyphs)),
                  CFFEntryKind::Offset);
    GFCFFDict* priv = new GFCFFDict;
    priv->AddEntry(kCFFOpSubrs, GSmartPtr<GFCFFObject>(new GFCFFIndex(subrs)),
                   CFFEntryKind::RelativeOffset);
    top->AddEntry(kCFFOpPrivate, GSmartPtr<GFCFFObject>(priv), CFFEntryKind::SizeOffset);
    set->globalSubrs.SetItems(subrs);
    return set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size == 0 || size > 4096)
        return 0;
    const uint8_t type = data[0] % 3;
    const GBuffer charstring(data + 1, int32_t(size - 1));
    std::unique_ptr<GFCFFFontSet> set = MakeFont(charstring, type);

    GFCFFCharStringProcessor processor(set.get());
    GTable<double> weights;
    weights.Append(0.25);
    weights.Append(0.75);
    processor.SetWeightVector(weights);
    GFReport report;
    const bool interpreted = processor.ProcessGlyph(0, &report);
    Check(interpreted == !report.HasErrors());
    Check(processor.GetNestingDepth() == 0);

    GFCFFCharStringTracker tracker(set.get());
    tracker.SetWeightVector(weights);
    GFReport trackReport;
    Check(tracker.TrackGlyph(0, &trackReport) == interpreted);
    Check(!interpreted || tracker.IsUsed(processor.GetCharStrings(), 0));

    GFCFFCharStringChecker2 checker(set.get());
    checker.SetWeightVector(weights);
    GFReport checkReport;
    Check(checker.ProcessGlyph(0, &checkReport) == interpreted);
    return 0;
}
