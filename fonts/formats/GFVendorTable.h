#pragma once

#include <cstdint>

// One registered vendor id (four bytes, padded with spaces) and the vendor's name (UTF-8).
struct GFVendorRow {
    const char* mId;
    const char* mName;
};

extern const GFVendorRow kVendorRows[];
extern const int32_t kVendorRowCount;
