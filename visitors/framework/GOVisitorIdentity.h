#pragma once

#include <cstdint>

class GOTaggedRecord;
class GString;

// Who a visitor is: its id, version, name and description, and the reading and writing of its
// identity header in a tagged record.
class GOVisitorIdentity {
public:
    // The message shown for an action that gives no name of its own ("Unknown action").
    static constexpr int32_t kUnknownActionMessage = 410330;
    // The largest id a visitor may have.
    static constexpr int32_t kMaxID = 2147483632;

    GOVisitorIdentity() : mID(-1) {}
    GOVisitorIdentity(const GOVisitorIdentity& other) = default;
    GOVisitorIdentity& operator=(const GOVisitorIdentity&) = delete;

    virtual ~GOVisitorIdentity();
    virtual int32_t GetID() const;
    virtual int32_t GetVersion() const;
    virtual void GetName(GString& out) const;
    virtual void GetDescription(GString& out) const;
    virtual void SetID(int32_t id);
    // The stored version this class reads: the last entry of the stored list that is not above
    // GetVersion, 1 when nothing is stored, -1 when every stored version is newer (or the list
    // does not read).
    virtual int32_t ReadVersions(const GOTaggedRecord& record) = 0;
    virtual void WriteHeader(const GOTaggedRecord& record) = 0;
    // False when the class's own settings did not read. Malformed header data throws.
    virtual bool ReadHeader(const GOTaggedRecord& record) = 0;
    virtual int32_t MaxID() const;

private:
    int32_t mID;
};
