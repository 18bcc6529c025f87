#pragma once

#include <cstdint>
#include <string>

// The Little CMS handle of a profile or device link, owned by the object that holds it: closed
// with it. Kept as the library's opaque pointer so that users of the engine need not see its
// header.
class ZCMLittleCMSHandle {
public:
    void* GetHandle() const { return mHandle; }

protected:
    explicit ZCMLittleCMSHandle(void* handle) : mHandle(handle) {}
    ~ZCMLittleCMSHandle();

    // 0 to 3 from the header; kZCMIntentInvalid for any other value.
    int32_t GetHeaderIntent() const;
    // The name of a channel from the colorant table under tag, or, for a version-2 profile
    // without one, from the colour space; unreadableTable is the message for a table that
    // cannot be read.
    std::string ReadColorantName(uint32_t tag, int32_t colorSpace, int32_t index,
                                 const char* unreadableTable) const;

private:
    void* mHandle;
};
