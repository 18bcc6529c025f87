#pragma once

#include <cstdint>

class GCICCProfile;
class GOColorSpec;
class GOContainer;
class GOOutputIntent;
template <typename T>
class GSharedObject;

// The colour kinds the PDF/X and PDF/A visitors compare: the families of device and calibrated
// colour a page or other content paints with, the colour kind an output intent prints in, and
// the ICC profile behind a colour spec.
namespace GOPDFXSupport {

// Walks the container (a page with its annotations, a form, a Type 3 font, ...) with every
// object taken, selected or not, and sets each flag whose family of colour the walk meets:
// DeviceGray, DeviceRGB, DeviceCMYK, or any calibrated space (CalGray, CalRGB, Lab, ICCBased).
// Separation and DeviceN colours count in their alternate space (one step: an alternate that is
// special too, or cannot be read, counts as nothing); Indexed and pattern colours in the space
// they resolve to. allLevels off: only what the container (and an annotation's appearance)
// paints itself, not what its forms, tiling cells and Type 3 glyphs paint; includeGroupSpaces: the
// transparency-group spaces of the page and its forms; includeAnnotations: annotation colours and
// what their appearances paint. Nothing is selected or changed. The flags are cleared first;
// failures of the walk that its handler does not take pass on.
void FindDeviceColorSpaces(GOContainer& container, bool& gray, bool& rgb, bool& cmyk,
                           bool& calibrated, bool allLevels, bool includeGroupSpaces,
                           bool includeAnnotations);

// The output-intent colour kind (OutputIntentColorKind codes) of the intent found by a lookup
// whose status is given (0 found, 1 none, 2 several), for the conformance version. A null
// intent, and statuses 1 and 2, give 2 (no colour kind). With status 0 the intent's condition is
// read (ReadOutputIntentCondition): an embedded profile gives the colour kind of its facts; the
// PDF/A versions without one give 2; without a destination object, the registered
// characterization decides (1 for none); a profile reference gives its ProfileCS kind (1 for
// another or none). Any other status is taken as an intent not read: 2 for PDF/A, else 1.
int32_t OutputIntentColorKind(const GOOutputIntent* intent, int32_t status, int32_t version);

// The colour engine's profile of the colour's ICCBased space; empty for any other space (an
// Indexed space over an ICCBased one too), without a space, without the ICC space map, and when
// the profile stream cannot be read. Never throws for damaged data.
GSharedObject<GCICCProfile> ProfileOfColorSpec(const GOColorSpec& color);

} // namespace GOPDFXSupport
