/*
 * Defines the version-change part's virtual destructor outside its class.
 */
#include "visitors/services/GOPartialPDFXVersionChange.h"

namespace GOPDFXVersionSupport {

GOPartialPDFXVersionChange::~GOPartialPDFXVersionChange() = default;

} // namespace GOPDFXVersionSupport
