#pragma once

#include "core/memory/GConcreteValueImp.h"

#include <cstdint>

namespace GOCheckFileSpecEnums {

// What the file-specification key check looks for.
enum CheckCriteria : int32_t {
    kMissingKeys = 0,
    kPDF20Keys = 1,
};

} // namespace GOCheckFileSpecEnums

QZV_VALUE_TYPE_CODE(static_cast<int32_t>(0xE442EB1Cu), GOCheckFileSpecEnums::CheckCriteria);
