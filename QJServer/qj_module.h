#pragma once

// The server-access module's start-up: the middleware and the foundation first, then the class
// record of the user record, so that a reply holding one is re-created as its own class.

extern "C" bool __ZQ_INITIALIZATION_FUNCTION_qjserver_c__();
