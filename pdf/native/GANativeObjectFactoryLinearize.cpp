#include "pdf/native/GANativeObjectFactory.h"

#include "pdf/objects/GAException.h"
#include "pdf/objects/GAExLowLevelNative.h"

// The full save hands a linearized file over here once the header is written and the save
// table gathered (and merged). Until the linearized writer takes this place, such a save is
// refused.
void GANativeObjectFactory::SaveLinearizedBody(GOutStream&, int64_t, GASaveInfoTable&) {
    throw GAExLowLevelNative(GAException::kGeneral);
}
