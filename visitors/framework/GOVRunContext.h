#pragma once

#include <cstdint>

// What the visitors of one run share beyond the document: a flag byte, and the named stores
// that selections and clipboard contents are kept in between the actions of the run. A run list
// hands one context to every visitor it takes in and starts a fresh one for every run, so that
// nothing an earlier run kept leaks into the next.
class GOVRunContext {
public:
    GOVRunContext() = default;
    GOVRunContext(const GOVRunContext&) = delete;
    GOVRunContext& operator=(const GOVRunContext&) = delete;
    ~GOVRunContext();

    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }

private:
    uint8_t mFlags = 0;
};
