#include "RIZAror/zqm_exceptions.h"

#include "ZQTypes/zq_exceptiondefinition.h"

#define ZQM_DEFINE_EXCEPTION_CLASS(C, B) ZQ_DEFINE_EXCEPTION_CLASS_OF_SIZE(C, B, sizeof(C))
ZQM_EXCEPTION_CLASSES(ZQM_DEFINE_EXCEPTION_CLASS)
#undef ZQM_DEFINE_EXCEPTION_CLASS

namespace {

// As the foundation's, every middleware exception class is registered by name as the library
// loads, so that a server's failure is re-created as its own class also before the module's
// start-up ran.
struct ZQMExceptionsRegistration {
    ZQMExceptionsRegistration() { ZQM_EXCEPTION_CLASSES(ZQ_REGISTER_EXCEPTION_CLASS) }
};
const ZQMExceptionsRegistration zqmExceptionsRegistration;

} // namespace
