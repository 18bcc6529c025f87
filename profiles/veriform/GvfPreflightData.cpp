/*
 * Answers what state a document's preflight entry is in and which profile it carries, asking the
 * workflow service afresh for entries and states. A profile is extracted on demand: the entry's
 * bytes go to a private temporary file, are opened as a profile and are then kept in a dictionary
 * by entry id. Failures are kept as null values. Change events from the service remove the kept
 * result, so the next question extracts again.
 */
#include "profiles/veriform/GvfPreflightData.h"

#include "core/files/GDeleteFileGuard.h"
#include "core/files/GFileOutStream.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/veriform/GvwClient.h"

#include <utility>

namespace {

// The private temporary folder: 0700, so nobody else can read an extracted profile or put a
// file in its place.
constexpr int32_t kPrivateTempFolder = -2;
// The file is created empty and emptied again if it exists.
constexpr uint8_t kTruncate = 1;

const GBuffer kProfileValue("PDFProfile");
const GBuffer kLegacyValue("Legacy");
const GBuffer kLegacyPreferred("true");

} // namespace

const char* const GvfPreflightData::kPreflightTypeID = "com.ostrivo.preflight";
const char* const GvfPreflightData::kPreflightVersion = "1.0";

GvfPreflightData::GvfPreflightData(const GADoc& doc) : mDoc(doc), mCertificates(5) {
    // Registration with the entry type comes before any extraction, so that Notify can drop kept
    // profiles when their entries change.
    GvwEntryType type;
    MakePreflightEntryType(type);
    Register(type);
}

GvfPreflightData::~GvfPreflightData() {
    // Next gives the next used slot at or after its argument and a negative number at the end.
    // Values of failed extractions are null, which delete accepts.
    for (int32_t i = mCertificates.Next(0); i >= 0; i = mCertificates.Next(i + 1))
        delete mCertificates.ValueAt(i);
}

void GvfPreflightData::MakePreflightEntryType(GvwEntryType& out) {
    out.mTypeID = GBuffer(kPreflightTypeID);
    out.mVersion = GBuffer(kPreflightVersion);
    GString name;
    LookupLocalizedString(kTypeNameMessage, name);
    name.ReplaceArgs(GString(kPreflightVersion));
    out.mDisplayName = name;
    out.mKind = kPreflightKind;
}

void GvfPreflightData::ListPreflightEntries(GTable<GBuffer>& ids) {
    ids.RemoveAll();
    GvwClient& service = RequireVeriformService();
    service.ListEntries(mDoc, ids);
    // Runs backwards because a removal shifts the later ids down. With A, B, C, removing B at
    // index 1 moves only C, which has been tested already.
    for (int32_t i = ids.GetCount() - 1; i >= 0; --i) {
        if (!IsPreflightEntry(ids[i]))
            ids.RemoveAt(i);
    }
}

bool GvfPreflightData::IsPreflightEntry(const GBuffer& entryID) {
    GvwEntryType info;
    RequireVeriformService().GetEntryInfo(mDoc, entryID, info);
    return info.mTypeID == GBuffer(kPreflightTypeID) &&
           info.GetMajorVersion() == kPreflightMajorVersion;
}

bool GvfPreflightData::FindPreferredEntry(GBuffer& id) {
    GTable<GBuffer> ids;
    ListPreflightEntries(ids);
    if (ids.GetCount() == 0)
        return false;
    // Of three entries whose legacy values are empty, "true" and "true", the second is chosen; if
    // none held "true", the first would be.
    GvwClient& service = RequireVeriformService();
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        GBuffer legacy;
        GBuffer unused;
        service.GetEntryValue(mDoc, ids[i], kLegacyValue, legacy, unused);
        if (legacy == kLegacyPreferred) {
            id = ids[i];
            return true;
        }
    }
    id = ids[0];
    return true;
}

int32_t GvfPreflightData::GetEntryState(const GBuffer& entryID) {
    // If the service leaves the state at -1, the default branch answers 1.
    int32_t state = -1;
    bool flag = false;
    int32_t subState = 0;
    RequireVeriformService().GetEntryState(mDoc, entryID, state, flag, subState);
    switch (state) {
    case 1:
        // The flag outranks the sub-state: state 1 with the flag and sub-state 3 gives 2, not 5.
        if (flag)
            return 2;
        switch (subState) {
        case 0:
            // This branch alone needs the profile itself, so asking for the state can trigger an
            // extraction; later calls use the kept result.
            return GetCertificateProfileOf(entryID) ? 2 : 1;
        case 1:
            return 3;
        case 2:
            return 4;
        case 3:
        case 4:
            return 5;
        default:
            return 1;
        }
    case 2:
        return 6;
    case 3:
        return 7;
    default:
        return 1;
    }
}

int32_t GvfPreflightData::GetState() {
    GvwClient& service = RequireVeriformService();
    if (!service.HasData(mDoc))
        return kNotVeriform;
    GBuffer id;
    if (FindPreferredEntry(id))
        return GetEntryState(id);
    // No entry passed the type and version test, so the service's own choice is used. At state 1
    // without the flag and with sub-state 0 it yields 1, since the extraction refuses an entry
    // that is not a preflight entry.
    if (service.FindEntry(mDoc, id))
        return GetEntryState(id);
    return 1;
}

GmProfile* GvfPreflightData::GetCertificateProfile() {
    GBuffer id;
    if (!FindPreferredEntry(id))
        return nullptr;
    return GetCertificateProfileOf(id);
}

GmProfile* GvfPreflightData::GetCertificateProfileOf(const GBuffer& entryID) {
    GmAcquiredProfile* acquired = nullptr;
    // Find answers a pointer to the stored value: a null pointer means not yet tried, while a
    // pointer to a null value means tried and failed.
    if (GmAcquiredProfile* const* cached = mCertificates.Find(entryID)) {
        acquired = *cached;
    } else {
        std::unique_ptr<GmAcquiredProfile> loaded = LoadCertificateProfile(entryID);
        // The dictionary gets the pointer before loaded lets go of it, so an exception from Set
        // still frees the profile.
        mCertificates.Set(entryID, loaded.get());
        acquired = loaded.release();
    }
    return acquired ? acquired->GetProfile() : nullptr;
}

std::unique_ptr<GmAcquiredProfile>
GvfPreflightData::LoadCertificateProfile(const GBuffer& entryID) {
    // The type is checked before the value is read, so entries of other types or major versions
    // never reach the temporary file.
    if (!IsPreflightEntry(entryID))
        return nullptr;
    GBuffer bytes;
    GBuffer unused;
    RequireVeriformService().GetEntryValue(mDoc, entryID, kProfileValue, bytes, unused);
    if (bytes.IsEmpty())
        return nullptr;

    const GPathName pattern(GPathName(kPrivateTempFolder),
                            GPathName("tmpCertificateProfile_XXXXXXX.tmp"));
    GPathName path;
    pattern.CreateUniqueFile(path);
    // Removes the temporary file on each way out below, exceptions included.
    const GDeleteFileGuard guard(path);
    {
        // The inner block closes the stream before the profile is opened from the same path, so
        // the reader finds the complete bytes.
        GFileOutStream out(path, kTruncate);
        out.Write(bytes);
        out.Flush();
        out.Close();
    }

    std::unique_ptr<GmAcquiredProfile> acquired;
    try {
        acquired = std::make_unique<GmAcquiredProfile>(path);
    } catch (const GMemoryException&) {
        // Passed on rather than answered with null: a null would be kept as a failed extraction,
        // although a later try with more memory could succeed.
        throw;
    } catch (const GException&) {
        // Bytes that do not open as a profile file carry no profile.
        return nullptr;
    }
    if (!acquired->IsValid())
        return nullptr;
    // Committing the profile must never write to the temporary file, which is gone anyway.
    acquired->SetSourcePath(GPathName());
    return acquired;
}

void GvfPreflightData::Notify(const GvwEvent& event) {
    const int32_t kind = event.GetKind();
    if (kind != 1 && kind != 2)
        return;
    // Two handles of the same document share one document object, so the objects are compared and
    // not the handles.
    if (event.GetDocument().GetDocImp() != mDoc.GetDocImp())
        return;
    GmAcquiredProfile** cached = mCertificates.Find(event.GetEntryID());
    if (!cached)
        return;
    // Pointers that GetCertificateProfile or GetCertificateProfileOf gave out for this entry are
    // invalid from here on. Callers must ask again after a change instead of keeping them.
    GmAcquiredProfile* const dropped = *cached;
    mCertificates.Remove(event.GetEntryID());
    delete dropped;
}
