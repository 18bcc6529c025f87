#pragma once

// Registers a creator of the tests' own for an item type or a fix kind while a test runs, and
// restores what was registered before: nothing, or the module's own class.

#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItemManager.h"

#include <cstdint>

class RegisteredCreator {
public:
    RegisteredCreator(int32_t type, GpetProfileItemManager::ItemCreator creator)
        : mType(type), mWasRegistered(GpetProfileItemManager::CanCreate(type)) {
        GpetProfileItemManager::RegisterCreator(type, creator);
    }
    ~RegisteredCreator() {
        if (!mWasRegistered)
            GpetProfileItemManager::RegisterCreator(mType, nullptr);
        else
            RegisterProfileItemClasses();
    }
    RegisteredCreator(const RegisteredCreator&) = delete;
    RegisteredCreator& operator=(const RegisteredCreator&) = delete;

private:
    int32_t mType;
    bool mWasRegistered;
};

class RegisteredFixCreators {
public:
    explicit RegisteredFixCreators(GpetProfileItemManager::FixCreator creator) {
        for (int32_t kind = GpetProfileItemManager::kFirstFixKind;
             kind <= GpetProfileItemManager::kLastFixKind; ++kind)
            GpetProfileItemManager::RegisterFixCreator(kind, creator);
    }
    ~RegisteredFixCreators() {
        for (int32_t kind = GpetProfileItemManager::kFirstFixKind;
             kind <= GpetProfileItemManager::kLastFixKind; ++kind)
            GpetProfileItemManager::RegisterFixCreator(kind, nullptr);
    }
    RegisteredFixCreators(const RegisteredFixCreators&) = delete;
    RegisteredFixCreators& operator=(const RegisteredFixCreators&) = delete;
};
