#pragma once

#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>

class GADoc;
class GvwClientObserver;
template <typename T>
class GTable;

// The description of one kind of workflow entry, as it is handed to the workflow service and as
// the service describes the entries it keeps.
struct GvwEntryType {
    // Reverse-domain id of the entry type.
    GBuffer mTypeID;
    // Major and minor number separated by a full stop ("1.0").
    GBuffer mVersion;
    GString mDisplayName;
    int32_t mKind = 0;

    // The number before the first full stop (the whole text without one); 0 when that piece
    // does not start with digits.
    int32_t GetMajorVersion() const;
    // The number after the first full stop; 0 when there is none.
    int32_t GetMinorVersion() const;
};

// What the workflow service tells its observers about an entry of a document.
class GvwEvent {
public:
    virtual ~GvwEvent();
    virtual int32_t GetKind() const = 0;
    virtual const GADoc& GetDocument() const = 0;
    virtual const GBuffer& GetEntryID() const = 0;
};

// The Veriform workflow service: a process-wide component that a host installs to keep and
// interpret the workflow records of PDF documents. This program only reads through it; it
// installs none of its own, so every caller must cope with the hook answering null.
class GvwClient {
public:
    virtual ~GvwClient();

    // Afterwards the observer receives the events about entries of that type.
    virtual void Register(GvwClientObserver* observer, const GvwEntryType& type) = 0;
    virtual void Unregister(GvwClientObserver* observer, const GBuffer& typeID) = 0;
    // Whether the document carries workflow data at all.
    virtual bool HasData(const GADoc& doc) = 0;
    // The ids of all entries of the document, in the service's own order; ids is replaced.
    virtual void ListEntries(const GADoc& doc, GTable<GBuffer>& ids) = 0;
    // An entry the service names by its own rule; false when it names none.
    virtual bool FindEntry(const GADoc& doc, GBuffer& id) = 0;
    virtual void GetEntryInfo(const GADoc& doc, const GBuffer& id, GvwEntryType& out) = 0;
    // The caller presets state to -1.
    virtual void GetEntryState(const GADoc& doc, const GBuffer& id, int32_t& state, bool& flag,
                               int32_t& subState) = 0;
    // The bytes of a named value of the entry, empty when it has none.
    virtual void GetEntryValue(const GADoc& doc, const GBuffer& id, const GBuffer& key,
                               GBuffer& bytes, GBuffer& second) = 0;
    // The saved sessions of the document, the first at index 0.
    virtual int32_t GetSessionCount(const GADoc& doc) = 0;
    // The status of one saved session; 3 marks an invalid session.
    virtual int32_t GetSessionStatus(const GADoc& doc, int32_t index) = 0;
};

// The message of the exception raised where the service would be asked and none is installed.
constexpr int32_t kVeriformServiceMissingMessage = 1600050;

// The installed service, or null (the state of this program unless a host installs one).
GvwClient* GetVeriformService();
// Installs a service for the host (borrowed: the host keeps it alive while installed); null
// removes it. Answers the service installed before.
GvwClient* SetVeriformService(GvwClient* service);
// The installed service; GSimpleException kVeriformServiceMissingMessage when there is none.
GvwClient& RequireVeriformService();
