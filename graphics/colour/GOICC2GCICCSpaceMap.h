#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GSignal.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfile.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <memory>

class GAObjectImp;
class GCColorSpace;

// The one bridge between ICC profiles embedded in documents and the colour engine, both ways:
// a profile stream is opened and parsed once however many colours, images and shadings use it
// (failures are remembered too, so a broken profile is not read again for every object), and an
// engine profile gets one ICCBased space per document, not one per converted object.
//
// Streams are keys by identity, never by content: two streams with equal bytes are two entries.
// A document's entries stay until its objects stop being trustworthy (signal 705, sent before a
// save, on close, and for the scratch document before its free-standing objects are dropped).
// Main thread only.
class GOICC2GCICCSpaceMap : public GReceiver<GADoc> {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    static constexpr int32_t kStaleObjectsSignal = 705;

    // Null before Startup and after Terminate.
    static GOICC2GCICCSpaceMap* Instance();
    // Makes the map (replacing none: a second call keeps the first map).
    static void Startup();
    static void Terminate();

    GOICC2GCICCSpaceMap();
    ~GOICC2GCICCSpaceMap() override;
    GOICC2GCICCSpaceMap(const GOICC2GCICCSpaceMap&) = delete;
    GOICC2GCICCSpaceMap& operator=(const GOICC2GCICCSpaceMap&) = delete;

    // The engine space of the stream's profile, owned by the caller; empty when the profile
    // cannot be read or is not gray, RGB, CMYK or Lab. Damaged data never throws from here.
    GAutoPtr<GCColorSpace> GetEngineSpaceForStream(const GAStream& stream);
    // The same for the profile stream of an [/ICCBased stream] array; an element 1 that is not
    // a stream throws GAExWrongObjectType.
    GAutoPtr<GCColorSpace> GetEngineSpaceForSpace(const GAArray& space);
    // The stream's profile, also one of a kind no engine space is made for; null (or a profile
    // that is not valid) when it cannot be read.
    void GetProfileForStream(ProfileHandle& out, const GAStream& stream);
    void GetProfileForSpace(ProfileHandle& out, const GAArray& space);
    // The [/ICCBased stream] array made for the profile in the document, made on the first
    // request; empty for a profile that is not gray, RGB, CMYK or Lab (nothing is kept then).
    void GetSpaceForProfile(GAArray& out, const ProfileHandle& profile, const GADoc& doc);

    void Receive(int32_t id, const GADoc& doc) override;

    // Entry counts of the three tables, for tests and memory statistics.
    int32_t GetEngineSpaceCount() const { return mEngineSpaces.Count(); }
    int32_t GetProfileCount() const { return mProfiles.Count(); }
    int32_t GetSpaceCount() const { return mSpaces.Count(); }

private:
    // Entries hold a reference on their stream so that its address cannot be reused by another
    // object while it is a key.
    struct EngineSpaceEntry {
        GAObject mStream;
        std::shared_ptr<const GCColorSpace> mSpace;
    };
    struct ProfileEntry {
        GAObject mStream;
        ProfileHandle mProfile;
    };
    // Compared and hashed on both halves by identity; holds references on both.
    struct ProfileInDoc {
        ProfileHandle mProfile;
        GADoc mDoc;
        uint32_t Hash() const;
        bool operator==(const ProfileInDoc& other) const;
    };

    // The profile of the stream's decoded data; null when the data cannot be read.
    static ProfileHandle ReadProfile(const GAStream& stream);
    static GCColorSpace* MakeEngineSpace(const ProfileHandle& profile);
    static bool BelongsTo(const GAObject& object, const GADoc& doc);

    GDict<GAObjectImp*, EngineSpaceEntry> mEngineSpaces;
    GDict<GAObjectImp*, ProfileEntry> mProfiles;
    GDict<ProfileInDoc, GAObject> mSpaces;
};

// GetProfileForSpace on the process-wide map, for callers that do not hold it; null when there
// is no map.
void GetProfileForSpace(GOICC2GCICCSpaceMap::ProfileHandle& out, const GAArray& space);

// The ICCBased space for the profile in the process-wide scratch document when the profile is
// usable and of the wanted kind (0 takes any); empty otherwise. Callers clone the space into
// their own documents.
void MakeICCSpaceFromProfile(GAArray& out, const GOICC2GCICCSpaceMap::ProfileHandle& profile,
                             int32_t wantedKind);
