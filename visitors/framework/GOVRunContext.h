#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>

class GONamedClipboard;
class GONamedSelections;
class GONamedStore;

// What the visitors of one run share beyond the document: a flag byte, and the named stores
// that selections and clipboard contents are kept in between the actions of the run. A run list
// hands one context to every visitor it takes in and starts a fresh one for every run, so that
// nothing an earlier run kept leaks into the next.
class GOVRunContext {
public:
    GOVRunContext();
    GOVRunContext(const GOVRunContext&) = delete;
    GOVRunContext& operator=(const GOVRunContext&) = delete;
    ~GOVRunContext();

    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }

    // The run's named selections, made on first request; the flag byte set by then decides
    // whether selections saved without a name get generated names (non-zero) or empty ones.
    GSharedObject<GONamedSelections> GetNamedSelections();
    // The run's named clipboard, made on first request under the same rule for unnamed ids.
    GSharedObject<GONamedClipboard> GetNamedClipboard();

private:
    uint8_t mFlags = 0;
    std::unique_ptr<GONamedStore> mStore;
};
