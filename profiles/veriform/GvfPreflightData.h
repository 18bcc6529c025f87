#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADoc.h"
#include "profiles/veriform/GvwClientObserver.h"

#include <cstdint>
#include <memory>

class GmAcquiredProfile;
class GmProfile;
struct GvwEntryType;

// What the Veriform workflow records of one PDF document say about its preflight: whether the
// document carries workflow data at all, the state of its preflight entry and the preflight
// profile that entry carries. Everything is read through the installed workflow service; where
// that is asked and none is installed, GSimpleException kVeriformServiceMissingMessage is
// raised, since no answer (not even "not Veriform") would be true.
//
// Extracted profiles are kept per entry until the service reports that the entry changed or the
// data is deleted; a failed extraction is kept too, so that it is not repeated.
class GvfPreflightData : public GvwClientObserver {
public:
    // The entry type of preflight certificates.
    static const char* const kPreflightTypeID;
    static const char* const kPreflightVersion;
    static constexpr int32_t kPreflightKind = 2;
    static constexpr int32_t kPreflightMajorVersion = 1;
    // "Ostrivo Preflight Certificate v%1".
    static constexpr int32_t kTypeNameMessage = 1600010;

    // GetState of a document without workflow data; the other codes (1 to 7) follow the state
    // of its preflight entry (GetEntryState).
    static constexpr int32_t kNotVeriform = 0;

    // Registers with the service for the preflight entry type.
    explicit GvfPreflightData(const GADoc& doc);
    // Deletes the extracted profiles with their working copies.
    ~GvfPreflightData() override;

    // The registered entry type: "com.ostrivo.preflight", "1.0", the localised name with "%1"
    // replaced by the version, kind 2.
    static void MakePreflightEntryType(GvwEntryType& out);

    const GADoc& GetDocument() const { return mDoc; }
    int32_t GetState();
    // The profile of the preferred preflight entry, or null. The data keeps it.
    GmProfile* GetCertificateProfile();
    GmProfile* GetCertificateProfileOf(const GBuffer& entryID);

    // The ids of the document's entries of the preflight type at major version 1, in the
    // service's order; ids is replaced.
    void ListPreflightEntries(GTable<GBuffer>& ids);
    // The first preflight entry whose "Legacy" value is exactly "true", else the first one.
    bool FindPreferredEntry(GBuffer& id);
    // From the service's state, flag and sub-state of the entry: state 1 with the flag gives 2;
    // without it sub-state 0 gives 2 when the entry's profile opens and 1 when not, 1 gives 3,
    // 2 gives 4, 3 and 4 give 5, others 1. State 2 gives 6, state 3 gives 7, others 1.
    int32_t GetEntryState(const GBuffer& entryID);
    bool IsPreflightEntry(const GBuffer& entryID);
    // The profile file carried in the entry's "PDFProfile", opened as a working copy without a
    // source; null when the entry is no preflight entry or the bytes are no valid profile.
    std::unique_ptr<GmAcquiredProfile> LoadCertificateProfile(const GBuffer& entryID);

    // Events 1 and 2 about an entry of this document drop its extracted profile.
    void Notify(const GvwEvent& event) override;

    // How many extractions are kept (failed ones included).
    int32_t GetCachedCount() const { return mCertificates.Count(); }

private:
    GADoc mDoc;
    // Owned values; null for a failed extraction.
    GDict<GBuffer, GmAcquiredProfile*> mCertificates;
};
