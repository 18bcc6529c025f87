#pragma once

// The middleware's exception tree under ZQ_EException. The classes add no data: a server packs
// its failure into the reply and the client re-creates it by class name and throws it again, so
// that a handler catches a remote failure by its own class or by a family's class.

#include "ZQTypes/zq_exceptions.h"

// Every class with its base, bases before the classes derived from them.
#define ZQM_EXCEPTION_CLASSES(X)                                                                   \
    X(ZQM_EException, ZQ_EException)                                                               \
    X(ZQM_EServerNotFound, ZQM_EException)                                                         \
    X(ZQM_ECFSIsNotRunning, ZQM_EException)                                                        \
    X(ZQM_EZQMDIsNotRunning, ZQM_EException)                                                       \
    X(ZQM_EServerStartFailed, ZQM_EException)                                                      \
    X(ZQM_EServerCouldNotStart, ZQM_EException)                                                    \
    X(ZQM_EWrongConfiguration, ZQM_EServerCouldNotStart)                                           \
    X(ZQM_ENoServerImplementation, ZQM_EServerCouldNotStart)                                       \
    X(ZQM_ENotAnAsyncRequest, ZQM_EException)                                                      \
    X(ZQM_EConnectionDropped, ZQM_EException)                                                      \
    X(ZQM_EAsyncHandlingNotPossible, ZQM_EException)                                               \
    X(ZQM_ENoSuchServerMethod, ZQM_EException)                                                     \
    X(ZQM_EShutdownInProgress, ZQM_EException)                                                     \
    X(ZQM_EDuplicateInstance, ZQM_EException)                                                      \
    X(ZQM_ETryAgain, ZQM_EException)                                                               \
    X(ZQM_EVersionConflict, ZQM_EException)                                                        \
    X(ZQM_EIllegalArgument, ZQM_EException)                                                        \
    X(ZQM_ECannotChangePassword, ZQM_EException)                                                   \
    X(ZQM_ECannotQueryService, ZQM_EException)                                                     \
    X(ZQM_ECannotChangeService, ZQM_EException)                                                    \
    X(ZQM_EServiceDoesNotExist, ZQM_EException)

ZQM_EXCEPTION_CLASSES(ZQ_DECLARE_EXCEPTION_CLASS)
