/*
 * Finds the engine profile and colour space of an embedded ICC stream and, in the other direction,
 * makes the PDF array for an engine profile. A stream is looked up in mEngineSpaces and, on a
 * miss, goes through ReadProfile and MakeEngineSpace; GetProfileForStream falls back on mProfiles
 * when there is no engine space. GetSpaceForProfile enters the stream it makes in all three
 * tables, so later lookups need no reading. Signal 705 arrives at Receive, which drops the entries
 * of one document. Startup has to run first, as Instance returns null until then.
 */
#include "graphics/colour/GOICC2GCICCSpaceMap.h"

#include "core/containers/GTable.h"
#include "core/streams/GAbortException.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAScratchDoc.h"

#include <cstdint>

namespace {

GOICC2GCICCSpaceMap* GOICC2GCICCSpaceMapSInstance = nullptr;

// Next takes the first slot to look at and answers with the next one in use, or a negative number
// at the end, so the walk goes on from i + 1. The keys are copied out, which leaves the caller
// free to remove entries once the walk is over.
template <class V, class Pred>
GTable<GAObjectImp*> KeysWhere(const GDict<GAObjectImp*, V>& table, Pred pred) {
    GTable<GAObjectImp*> keys;
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1))
        if (pred(table.ValueAt(i)))
            keys.Append(table.KeyAt(i));
    return keys;
}

} // namespace

GOICC2GCICCSpaceMap* GOICC2GCICCSpaceMap::Instance() {
    return GOICC2GCICCSpaceMapSInstance;
}

void GOICC2GCICCSpaceMap::Startup() {
    // A failed allocation leaves the pointer null, which the free functions at the end treat as
    // having no map.
    if (!GOICC2GCICCSpaceMapSInstance)
        GOICC2GCICCSpaceMapSInstance = new (std::nothrow) GOICC2GCICCSpaceMap;
}

void GOICC2GCICCSpaceMap::Terminate() {
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMapSInstance;
    // Cleared before the delete, so that code reached from the destructor finds no map through
    // Instance rather than a half-destroyed one.
    GOICC2GCICCSpaceMapSInstance = nullptr;
    delete map;
}

GOICC2GCICCSpaceMap::GOICC2GCICCSpaceMap() {
    Connect(kStaleObjectsSignal);
}

GOICC2GCICCSpaceMap::~GOICC2GCICCSpaceMap() {
    // Comes before the tables are emptied, so that no signal gets to Receive while they are being
    // taken apart.
    Disconnect(kStaleObjectsSignal);
    // The spaces name streams the other tables may hold: they go first.
    mSpaces.RemoveAll();
    mProfiles.RemoveAll();
    mEngineSpaces.RemoveAll();
}

// Multiplying one half makes the order of the two count: hashes 2 and 5 give 2 * 31 + 5 = 67,
// while 5 and 2 give 157. Unsigned arithmetic simply wraps for large values.
uint32_t GOICC2GCICCSpaceMap::ProfileInDoc::Hash() const {
    const uint32_t profile = GHashTraits<GCICCProfile*>::Hash(mProfile.Get());
    const uint32_t doc = GHashTraits<GAObjectImp*>::Hash(mDoc.GetImp());
    return profile * 31u + doc;
}

bool GOICC2GCICCSpaceMap::ProfileInDoc::operator==(const ProfileInDoc& other) const {
    return mProfile == other.mProfile && mDoc == other.mDoc;
}

GOICC2GCICCSpaceMap::ProfileHandle GOICC2GCICCSpaceMap::ReadProfile(const GAStream& stream) {
    GCICCProfileCache* cache = GCICCProfileCache::Instance();
    if (!cache)
        return ProfileHandle();
    try {
        const std::unique_ptr<GInStream> data(stream.OpenData(true));
        if (!data)
            return ProfileHandle();
        return cache->GetProfileFromStream(*data);
    } catch (const GAbortException&) {
        // The rethrow goes past the Set in both callers, so an abort or a lack of memory is not
        // remembered as a stream without a profile. Handlers are tried in order, so these two must
        // stay ahead of the one for GException.
        throw;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        // Broken filters, data or a profile copy that cannot be written: the stream has no
        // usable profile, which the callers report.
        return ProfileHandle();
    }
}

// Returns a new object that the caller must take over, or null. GetProfileForStream relies on the
// result being one of these four classes when it casts.
GCColorSpace* GOICC2GCICCSpaceMap::MakeEngineSpace(const ProfileHandle& profile) {
    if (profile.IsNull() || !profile->HasColorKind())
        return nullptr;
    switch (profile->GetColorKind()) {
    case GCICCProfile::kKindGray:
        return new GCICCBasedGray(profile);
    case GCICCProfile::kKindRGB:
        return new GCICCBasedRGB(profile);
    case GCICCProfile::kKindCMYK:
        return new GCICCBasedCMYK(profile);
    case GCICCProfile::kKindLab:
        return new GCICCBasedLab(profile);
    default:
        return nullptr;
    }
}

GAutoPtr<GCColorSpace> GOICC2GCICCSpaceMap::GetEngineSpaceForStream(const GAStream& stream) {
    if (const EngineSpaceEntry* entry = mEngineSpaces.Find(stream.GetImp())) {
        // A null space records an earlier failure or a kind without an engine space, and is
        // answered without opening the stream again.
        if (!entry->mSpace)
            return GAutoPtr<GCColorSpace>();
        return GAutoPtr<GCColorSpace>(entry->mSpace->Clone());
    }
    const ProfileHandle profile = ReadProfile(stream);
    GAutoPtr<GCColorSpace> space(MakeEngineSpace(profile));
    // The table keeps a clone of its own because space itself goes to the caller. Without a space,
    // kept stays null and the entry is stored all the same, as the record of the failure.
    std::shared_ptr<const GCColorSpace> kept;
    if (space.Get())
        kept.reset(space->Clone());
    mEngineSpaces.Set(stream.GetImp(), EngineSpaceEntry{stream, kept});
    return space;
}

GAutoPtr<GCColorSpace> GOICC2GCICCSpaceMap::GetEngineSpaceForSpace(const GAArray& space) {
    return GetEngineSpaceForStream(space.GetStream(1));
}

// A gray, RGB, CMYK or Lab profile is taken out of its engine space, so what this method adds to
// mProfiles are profiles of other kinds and the null handles of unreadable streams.
void GOICC2GCICCSpaceMap::GetProfileForStream(ProfileHandle& out, const GAStream& stream) {
    const GAutoPtr<GCColorSpace> space = GetEngineSpaceForStream(stream);
    if (space.Get()) {
        // The cast holds because MakeEngineSpace is the source of every space in the table; a
        // class added there must derive from GCICCBased too.
        out = static_cast<GCICCBased*>(space.Get())->GetProfile();
        return;
    }
    if (const ProfileEntry* entry = mProfiles.Find(stream.GetImp())) {
        out = entry->mProfile;
        return;
    }
    const ProfileHandle profile = ReadProfile(stream);
    mProfiles.Set(stream.GetImp(), ProfileEntry{stream, profile});
    out = profile;
}

void GOICC2GCICCSpaceMap::GetProfileForSpace(ProfileHandle& out, const GAArray& space) {
    GetProfileForStream(out, space.GetStream(1));
}

void GOICC2GCICCSpaceMap::GetSpaceForProfile(GAArray& out, const ProfileHandle& profile,
                                             const GADoc& doc) {
    // Emptied at once, so that each early return below leaves an empty array and not the caller's
    // old one.
    out = GAArray();
    if (profile.IsNull())
        return;
    const ProfileInDoc key{profile, doc};
    if (const GAObject* stored = mSpaces.Find(key)) {
        out = GAArray(*stored);
        return;
    }
    // One pair of limits per component, so the count handed to the factory is 1 for gray, 3 for
    // RGB and Lab, and 4 for CMYK. Lab is the one kind whose limits are not 0 to 1.
    GTable<GOObjectFactory::Range> ranges;
    switch (profile->GetColorKind()) {
    case GCICCProfile::kKindGray:
        ranges = {{0, 1}};
        break;
    case GCICCProfile::kKindRGB:
        ranges = {{0, 1}, {0, 1}, {0, 1}};
        break;
    case GCICCProfile::kKindCMYK:
        ranges = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
        break;
    case GCICCProfile::kKindLab:
        ranges = {{0, 100}, {-128, 127}, {-128, 127}};
        break;
    default:
        return;
    }
    // Without data nothing has been stored yet, so a later request for the same profile tries
    // again.
    GInStream* data = profile->GetRewoundStream();
    if (!data)
        return;
    const GAArray space(GOObjectFactory::CreateICCBasedSpace(doc, *data, ranges.GetCount(), ranges)
                            ->GetPDFObject());
    mSpaces.Set(key, space);
    // The new stream already has its profile: asking for it, or for its engine space, must not
    // decode, hash and parse the data again.
    const GAStream stream = space.GetStream(1);
    mProfiles.Set(stream.GetImp(), ProfileEntry{stream, profile});
    // The shared pointer takes over the new space directly; no clone is needed, as no caller
    // receives it here.
    mEngineSpaces.Set(stream.GetImp(), EngineSpaceEntry{stream, std::shared_ptr<const GCColorSpace>(
                                                                    MakeEngineSpace(profile))});
    out = space;
}

// An object whose document cannot be told counts as not belonging, so its entry stays and the walk
// goes on with the next one.
bool GOICC2GCICCSpaceMap::BelongsTo(const GAObject& object, const GADoc& doc) {
    try {
        return object.GetDoc() == doc;
    } catch (const GAException&) {
        return false;
    }
}

// The signal number is ignored because the constructor connects just one. Removing an entry also
// gives up its reference on the stream.
void GOICC2GCICCSpaceMap::Receive(int32_t, const GADoc& doc) {
    // Keys are gathered first: removing while walking could move the keys not yet seen.
    const GTable<GAObjectImp*> spaces =
        KeysWhere(mEngineSpaces,
                  [&](const EngineSpaceEntry& entry) { return BelongsTo(entry.mStream, doc); });
    for (int32_t i = 0; i < spaces.GetCount(); ++i)
        mEngineSpaces.Remove(spaces[i]);
    const GTable<GAObjectImp*> profiles = KeysWhere(
        mProfiles, [&](const ProfileEntry& entry) { return BelongsTo(entry.mStream, doc); });
    for (int32_t i = 0; i < profiles.GetCount(); ++i)
        mProfiles.Remove(profiles[i]);
    // The document is part of the key here, so it is compared directly, without BelongsTo. The
    // copied keys hold their own references on profile and document until the method returns.
    GTable<ProfileInDoc> made;
    for (int32_t i = mSpaces.Next(0); i >= 0; i = mSpaces.Next(i + 1))
        if (mSpaces.KeyAt(i).mDoc == doc)
            made.Append(mSpaces.KeyAt(i));
    for (int32_t i = 0; i < made.GetCount(); ++i)
        mSpaces.Remove(made[i]);
}

void GetProfileForSpace(GOICC2GCICCSpaceMap::ProfileHandle& out, const GAArray& space) {
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (!map) {
        // Overwrites the handle passed in, so that an earlier profile is not taken for the answer.
        out = GOICC2GCICCSpaceMap::ProfileHandle();
        return;
    }
    map->GetProfileForSpace(out, space);
}

void MakeICCSpaceFromProfile(GAArray& out, const GOICC2GCICCSpaceMap::ProfileHandle& profile,
                             int32_t wantedKind) {
    out = GAArray();
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (!map || profile.IsNull() || !profile->HasColorKind())
        return;
    // A CMYK profile requested as kKindRGB ends here with out empty, before the scratch document
    // is fetched.
    if (wantedKind != 0 && wantedKind != profile->GetColorKind())
        return;
    // Without the PDF layer there is no scratch document to make the space in.
    const GADoc scratch = GetSharedScratchDoc();
    if (scratch.IsValid())
        map->GetSpaceForProfile(out, profile, scratch);
}
