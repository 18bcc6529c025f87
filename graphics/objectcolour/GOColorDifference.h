#pragma once

class GCSourceObjectInfo;
class GOColorSpaceResource;
class GOColorSpec;
struct GOTintConversionSettings;

// The perceived difference of two CIE Lab colours: CIE94 with the graphic-arts weights of the
// first (reference) colour, SC = 1 + 0.045 C1 and SH = 1 + 0.015 C1, times a weight that grows
// for blue hues: 1 + a normal curve of width 0.3 rad around 275 degrees (about 2.33 at its
// peak). The order matters: the first colour decides the weights and the hue.
double ColorDifferenceOfLab(double l1, double a1, double b1, double l2, double a2, double b2);

// The difference of two colours converted into the Lab target with the settings; a negative
// answer when either cannot be converted.
double GetColorDifference(const GOColorSpec& first, const GOColorSpec& second,
                          GOColorSpaceResource& labTarget,
                          const GOTintConversionSettings& settings);

// The squared chroma a*^2 + b*^2 of the source's colour in CIE Lab (white 0.9505 1 1.089, black
// 0, ranges [0 100 -128 127 -128 127]), converted without a target profile: with ICC when the
// colour settings manage the source's object class (a source of a device space must then carry
// its profile, else the missing-profile exception of its kind), else by the device formulas.
// 0 when the conversion gives no colour.
double GetSourceChroma(const GCSourceObjectInfo& source);
