#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GOColorRemapRule;
class GOVisitorList;

// Pieces the colour items build their visitors from: the object selections, colour-remap rules
// and the remap visitors made of them.

using GpetColorRemapRules = std::vector<std::unique_ptr<GOColorRemapRule>>;

// The colour-type codes of the rules and checks the colour items use.
enum : int32_t {
    kGpetRemapDeviceGray = 1,
    kGpetRemapDeviceRGB = 2,
    kGpetRemapDeviceCMYK = 3,
    kGpetRemapCalGray = 4,
    kGpetRemapCalRGB = 5,
    kGpetRemapLab = 6,
    kGpetRemapICCBased = 7,
    kGpetRemapSpot = 8,
};

// Appends a rule for the colours of one colour space: kept (2000) or converted (2002) to the
// target colour space.
GOColorRemapRule& AppendColorSpaceRule(GpetColorRemapRules& rules, int32_t sourceType,
                                       int32_t action, int32_t targetType = kGpetRemapDeviceCMYK);
// Appends a rule for the impure grays (3000) or blacks (3001), ICC-based colours judged too.
GOColorRemapRule& AppendSpecialRangeRule(GpetColorRemapRules& rules, int32_t range, int32_t action,
                                         int32_t targetType);
// Appends a rule for every colour.
GOColorRemapRule& AppendAllColorsRule(GpetColorRemapRules& rules, int32_t action,
                                      int32_t targetType);
// Makes the rule replace what it matches by DeviceGray 0 (black).
void SetTargetGrayBlack(GOColorRemapRule& rule);

// The two rule tables of the impure-black fix: RGB kept and impure black to CMYK black; then
// CMYK kept and what is still impure black to gray black.
void AppendImpureBlackRules(GpetColorRemapRules& first, GpetColorRemapRules& second);
// The two rule tables of the impure-gray fix (to run with colour management off): RGB and spot
// colours kept, impure grays to a temporary gray spot colour ("Temp Gray"), spot colours to CMYK;
// then CMYK kept and what is still impure gray to DeviceGray.
void AppendImpureGrayRules(GpetColorRemapRules& first, GpetColorRemapRules& second);

// One remap visitor of fill and stroke colours made from the rules as they are (no rule added),
// reporting its changes when logFixes holds; the rules are gone afterwards.
void AddDirectColorRemapVisitor(GpetColorRemapRules& rules, GOVisitorList& out, bool logFixes);

// The text and line art selection: text, line art, either of the two.
void AddTextAndLineArtSelection(GOVisitorList& out);
void AddImageSelection(GOVisitorList& out);
