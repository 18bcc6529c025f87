#pragma once

#include <cstdint>

class GODocument;
class GOColorSpaceResource;
class GOColorSpec;
class XASnapColor;
template <typename T>
class GTable;

// What the colour-set visitors ask of a colour set (a table of XASnapColor entries): whether a
// colour belongs to it, and which colour of the set a foreign colour is replaced with.

// Whether the first colour is a tint (factor r, at most 1) of the second: r is the ratio of the
// two colours' lengths, and every component of the first must be r times the second's within
// 1e-4. The factor is 1 unless the answer is true. A reference of all zeros is no colour's tint.
bool IsTintOf(double c1, double m1, double y1, double k1, double c2, double m2, double y2,
              double k2, double& factor);
// Whether the CMYK colour is a tint of a process entry of the set; with acceptGrey, a colour
// without cyan, magenta and yellow belongs to any set.
bool IsTintOfProcessColor(double c, double m, double y, double k, bool acceptGrey,
                          const GTable<XASnapColor>& set);
// Whether the space is a Separation over DeviceCMYK whose full tint matches a spot entry of the
// set of the same name (exact bytes) within 0.01 per component. Failures of reading the space
// pass.
bool IsSeparationInColorSet(GOColorSpaceResource& space, const GTable<XASnapColor>& set);

// The first three components of the colour converted into the comparison space (0 for those
// the conversion does not give) for the conversion object type; managed says whether the
// conversion goes through ICC profiles, blackPointCompensation is its compensation. The
// missing-profile exceptions of managed conversions pass.
void ToComparisonComponents(const GOColorSpec& colour, int32_t objectType,
                            GOColorSpaceResource& comparisonSpace, bool managed,
                            bool blackPointCompensation, double& first, double& second,
                            double& third);
// The colour of the candidate at the factor: index -1 the black candidate, DeviceGray
// 1 - factor; a spot entry its Separation space (made in the document) at tint factor; a
// process entry DeviceCMYK at factor times its values. An index outside the set empties out.
GOColorSpec& MakeSnappedColor(GOColorSpec& out, int32_t index, double factor,
                              GTable<XASnapColor>& set, GODocument* document);
// The colour of the set (black first when includeBlack is set) nearest to the colour as
// compared in the comparison space (Lab): an exact tint of a CMYK candidate first, else the
// candidate whose tint matches the colour's lightness at the least distance, a candidate a tint
// can reach beating one that cannot; ties keep the earlier candidate. The colour engine's
// setting of the object type decides whether the comparisons are colour-managed. Without any
// candidate, out is a copy of the colour.
GOColorSpec& SnapToColorSet(GOColorSpec& out, const GOColorSpec& colour, int32_t objectType,
                            bool includeBlack, GTable<XASnapColor>& set,
                            GOColorSpaceResource& comparisonSpace, GODocument* document,
                            bool blackPointCompensation);
