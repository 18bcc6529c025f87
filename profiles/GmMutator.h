#pragma once

#include "filemanager/GfmFileProperties.h"

#include <cstdint>

class GBuffer;
class GDate;

// What action lists and profiles have in common beyond the file manager's view of them: their
// version, change date and editing guard. Lock modes: 0 not locked, 1 locked, 2 partially
// locked.
class GmMutator : public GfmFileProperties {
public:
    virtual bool IsValid() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetDescription(const GString& text) = 0;
    // False when the document has no change date.
    virtual bool GetLastChanged(GDate& out) const = 0;
    // 1 action list, 2 profile.
    virtual int32_t GetMutatorKind() const = 0;
    virtual void SetAuthor(const GString& text) = 0;
    virtual void SetCompany(const GString& text) = 0;
    virtual void SetVersion(int32_t major, int32_t minor) = 0;
    virtual void GetVersion(int32_t& major, int32_t& minor) const = 0;

    virtual bool IsLocked() const = 0;
    virtual int32_t GetLockMode() const = 0;
    virtual void SetLockMode(int32_t mode) = 0;
    virtual void SetPassword(const GBuffer& password) = 0;
    virtual bool CheckPassword(const GBuffer& password) const = 0;
    virtual bool HasLockedPayload() const = 0;
    virtual bool StoreLockedPayload() = 0;
    virtual bool LoadLockedPayload() = 0;
};
