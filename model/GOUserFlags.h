#pragma once

#include <cstdint>

// A word of flag bits that visitors set on objects during a run; the model never reads them.
class GOUserFlags {
public:
    GOUserFlags() = default;
    GOUserFlags(const GOUserFlags&) = default;
    GOUserFlags& operator=(const GOUserFlags&) = default;
    virtual ~GOUserFlags() = default;

    virtual void SetUserFlags(uint32_t mask) { mFlags |= mask; }
    virtual void ClearUserFlags(uint32_t mask) { mFlags &= ~mask; }
    virtual uint32_t GetUserFlags() const { return mFlags; }

private:
    uint32_t mFlags = 0;
};
