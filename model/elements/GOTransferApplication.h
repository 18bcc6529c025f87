#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GADoc;
class GOColorSpaceResource;
class GOColorSpec;
class GOFunction;

// Baking transfer functions into colours. A transfer list holds one function for every
// component or four (cyan, magenta, yellow, black; red, green, blue, gray); a null entry acts as
// the identity. Device components take T(c) in additive spaces and 1 - T(1 - c) in subtractive
// ones.
using GOTransferList = GTable<GSharedObject<GOFunction>>;

// x without a transfer, else the transfer's first output at x.
double EvaluateTransfer(GOFunction* transfer, double x);
// Some entry is a function whose object is not a name (the name Identity changes nothing).
bool HasNonIdentityTransfer(const GOTransferList& transfers);

// Whether colours of the space can take the transfers: 0 no, 1 yes, 2 (Separation spots under
// behaviour 0) only through a new tint transform. Spot behaviour 0 treats spot Separations as
// answer 2, 1 as yes unless the colorant is None or All, 2 as their alternate space does. An
// Indexed space answers for its base. Failures of the space pass.
int32_t CanApplyTransfers(GOColorSpaceResource& space, int32_t spotBehaviour);

// The components of a device or ICC colour, in place: one (gray), three (RGB) or four (CMYK);
// other counts change nothing. additive tells a gray of an additive space from a subtractive one.
void ApplyTransfersToComponents(GTable<double>& components, bool additive,
                                const GOTransferList& transfers);

// The colour with the transfers applied; nothing for an empty list. An Indexed colour becomes
// its base colour first. Under spot behaviour 2 a Separation colour keeps its tint and gets a
// copy of its space whose tint transform (256 samples, a new function in the document) applies
// the transfers; other Separation and DeviceN colours get 1 - T(1 - t) per colorant (with four
// transfers Cyan, Magenta and Yellow take the first three, every other colorant the fourth).
// Failures of the space pass.
void ApplyTransfersToColor(GOColorSpec& color, const GOTransferList& transfers,
                           int32_t spotBehaviour, const GADoc& document);
