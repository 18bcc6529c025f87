#include "pdf/native/GANativeObjectFactory.h"

#include "pdf/native/GALinearizedSave.h"
#include "pdf/native/GALinearizer.h"
#include "pdf/objects/GADoc.h"

// The full save hands a linearized file over here once the header is written and the save
// table gathered (and merged): placement, numbering and writing all follow the first page.
void GANativeObjectFactory::SaveLinearizedBody(GOutStream& out, int64_t headerLength,
                                               GASaveInfoTable& table) {
    GALinearizer linearizer(this, GADoc(GetDocImp()));
    GALinearizedSave::SaveLinearized(linearizer, out, headerLength, table, 0);
}
