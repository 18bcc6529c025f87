#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GONamedClipboard;
class GONamedSelections;

// Gives out the named selections and the named clipboard of one run, each made on first use
// with the run's registry option.
class GONamedStore {
public:
    explicit GONamedStore(int32_t registryOption);
    GONamedStore(const GONamedStore&) = delete;
    GONamedStore& operator=(const GONamedStore&) = delete;
    ~GONamedStore();

    GSharedObject<GONamedSelections> GetNamedSelections();
    GSharedObject<GONamedClipboard> GetNamedClipboard();

private:
    int32_t mRegistryOption;
    GSharedObject<GONamedSelections> mSelections;
    GSharedObject<GONamedClipboard> mClipboard;
};
