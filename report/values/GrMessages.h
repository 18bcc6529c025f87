#pragma once

#include <cstdint>

// Ids of the report library's own texts that its code names.
enum : int32_t {
    kReportMessageTrue = 5201014,
    kReportMessageFalse = 5201015,
    kReportMessageBadCustomMessages = 5201090,
};

// Registers the report library's English texts, 5201000 to 5201090. The library's first start
// calls it; later calls add nothing new.
void RegisterReportMessages();
