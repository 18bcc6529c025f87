#pragma once

// The supplier of the one extra header line a tunnelled remote call carries (a session, for
// instance). A client holds its own or uses the process-wide default.

#include "ZQTypes/zq_tstring.h"

#include <utility>

class ZQM_TAuthenticator {
public:
    virtual ~ZQM_TAuthenticator() = default;
    // The header's name and value, taken when a request is written.
    virtual std::pair<ZQ_TString, ZQ_TString> GetHeader() const = 0;
};
