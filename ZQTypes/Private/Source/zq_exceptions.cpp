#include "ZQTypes/zq_exceptions.h"

#include "ZQTypes/zq_exceptiondefinition.h"

#define ZQ_DEFINE_EXCEPTION_CLASS(C, B)                                                            \
    ZQ_DEFINE_EXCEPTION_CLASS_OF_SIZE(C, B, sizeof(ZQ_EException))
ZQ_EXCEPTION_CLASSES(ZQ_DEFINE_EXCEPTION_CLASS)
#undef ZQ_DEFINE_EXCEPTION_CLASS

namespace {

// Every exception class is registered by name as the library loads, so that a packed exception
// of any class, raised here or not, can be re-created by its name.
struct ZQExceptionsRegistration {
    ZQExceptionsRegistration() { ZQ_EXCEPTION_CLASSES(ZQ_REGISTER_EXCEPTION_CLASS) }
};
const ZQExceptionsRegistration zqExceptionsRegistration;

} // namespace
