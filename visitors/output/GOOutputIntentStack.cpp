/*
 * Tracks which colour spaces stand for the device spaces while a document is walked. Entering a
 * document, page or content pushes a copy of the top level, altered by an output intent or a
 * transparency group's space, and leaving pops it, so the calls must be paired and nested. A level
 * is pushed even when nothing was found or readable, which keeps the pairs intact. Page and
 * content levels depend on the mode. Queries look at the top level only.
 */
#include "visitors/output/GOOutputIntentStack.h"

#include "core/streams/GException.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOOutputIntentLookup.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

namespace {
namespace outputintentstack {

// The kinds of lookup that find the GTS_PDFX and the GTS_PDFA1 output intent.
const int32_t kPDFXIntentKind = 0;
const int32_t kPDFAIntentKind = 6;

// The profile of an ICC-based space; null for any other space and when it cannot be read.
GSharedObject<GCICCProfile> ProfileOfICCSpace(GOColorSpaceResource& space) {
    GSharedObject<GCICCProfile> profile;
    if (space.GetType() != GOColorSpaceResource::kICCBased)
        return profile;
    const GAObject& object = space.GetPDFObject();
    // An ICC-based space is written in PDF as an array of its family name and the profile stream,
    // so no other object is passed on.
    if (!object.IsValid() || object.GetType() != GAObjectImp::kArray)
        return profile;
    try {
        GetProfileForSpace(profile, GAArray(object));
    } catch (const GException&) {
        // Reset because the call may have set the profile before it threw.
        profile = GSharedObject<GCICCProfile>();
    }
    return profile;
}

} // namespace outputintentstack
} // namespace

// The stack starts with one level of plain device defaults. Pop never removes it, so back() is
// valid at any time.
GOOutputIntentStack::GOOutputIntentStack(int32_t mode)
    : mLevels(1), mMode(mode), mIntentKind(outputintentstack::kPDFXIntentKind) {}

GOOutputIntent* GOOutputIntentStack::FindIntent(GODocument* document, GOPage* page,
                                                int32_t& status) const {
    using namespace outputintentstack;
    // The page is preferred when there is one; the document is dereferenced only without a page,
    // so callers must pass at least one of them.
    const auto find = [&](int32_t kind) {
        return page != nullptr ? FindOutputIntent(*page, kind, status)
                               : FindOutputIntent(*document, kind, status);
    };
    if (mIntentKind != kPDFXThenPDFA)
        return find(mIntentKind);
    GOOutputIntent* intent = find(kPDFXIntentKind);
    // The PDF/A intent is tried only when the PDF/X one is missing. Any other status stands, and
    // the second lookup overwrites status with its own result.
    if (intent == nullptr && status == kGOOutputIntentMissing)
        intent = find(kPDFAIntentKind);
    return intent;
}

void GOOutputIntentStack::PushIntentLevel(GOOutputIntent* intent, int32_t status) {
    GOOutputIntentLevel level = mLevels.back();
    // A missing intent leaves the copy unchanged, so a page without one inherits the document's.
    // Any other status replaces the inherited intent, even when intent is null: the level then has
    // no intent space and device defaults.
    if (status != kGOOutputIntentMissing) {
        GSharedObject<GCICCProfile> profile;
        GBuffer profileID;
        GBuffer checksum;
        GOColorSpaceResource* intentSpace = nullptr;
        try {
            GAObject destination;
            if (intent != nullptr) {
                intent->GetDestOutputProfile(destination);
                // An embedded profile stream comes first; the profile reference is asked for only
                // when there is none.
                if (destination.GetType() != GAObjectImp::kStream)
                    intent->GetDestOutputProfileRef(destination);
            }
            GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
            if (destination.GetType() == GAObjectImp::kStream && map != nullptr) {
                map->GetProfileForStream(profile, GAStream(destination));
                if (!profile.IsNull() && profile->IsValid()) {
                    profileID = profile->GetProfileID(true);
                    // The digest of the profile's bytes: a copy of the profile in another
                    // stream is the same profile whatever ID its header claims.
                    checksum = profile->GetDigest();
                    GAArray array;
                    map->GetSpaceForProfile(array, profile, GetSharedScratchDoc());
                    if (array.IsValid() && !array.IsNull())
                        intentSpace =
                            GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
                }
            } else if (destination.GetType() == GAObjectImp::kDict) {
                // A reference carries no profile data here, so only its checksum is kept. The
                // intent space stays null and the defaults remain the device spaces.
                const GAObject sum = GADict(destination).Get("CheckSum");
                if (sum.GetType() == GAObjectImp::kString)
                    checksum = GAString(sum).GetBytes();
            }
        } catch (const GException&) {
            // An intent whose profile cannot be read characterises nothing.
            intentSpace = nullptr;
            // The exception may come after the identity was filled in, for instance from
            // GetSpaceForProfile, so the space and both identity values are cleared together.
            profileID = GBuffer();
            checksum = GBuffer();
        }
        level.SetOutputIntent(intentSpace, profileID, checksum);
    }
    mLevels.push_back(level);
}

// Changes at most one default and keeps the inherited intent and its identity. A group with a
// 3-component ICC space inside a 4-component intent replaces the RGB default and leaves the CMYK
// one. A null or non-transparency group still pushes a plain copy, for LeaveContent to pop.
void GOOutputIntentStack::PushGroupLevel(GOTransparencyGroup* group) {
    GOOutputIntentLevel level = mLevels.back();
    if (group != nullptr) {
        try {
            if (group->IsTransparencyGroup())
                level.SetDefaultFromSpace(group->GetGroupColorSpace());
        } catch (const GException&) {
            // A group whose space cannot be read changes no default.
        }
    }
    mLevels.push_back(level);
}

void GOOutputIntentStack::Pop() {
    if (mLevels.size() > 1)
        mLevels.pop_back();
}

void GOOutputIntentStack::EnterDocument(GODocument* document) {
    int32_t status = kGOOutputIntentMissing;
    GOOutputIntent* intent = nullptr;
    if (document != nullptr)
        intent = FindIntent(document, nullptr, status);
    PushIntentLevel(intent, status);
}

void GOOutputIntentStack::EnterPage(GOPage* page) {
    // LeavePage makes the same test, so a page level is popped only in the mode that pushed it.
    if (mMode != kEffective)
        return;
    int32_t status = kGOOutputIntentMissing;
    GOOutputIntent* intent = nullptr;
    if (page != nullptr)
        intent = FindIntent(nullptr, page, status);
    PushIntentLevel(intent, status);
}

void GOOutputIntentStack::EnterPageContent(GOPageContent* pageContent) {
    if (!FollowsGroups())
        return;
    // Content whose container is not a page gives null here and so gets an unchanged level.
    GOPage* page = pageContent ? dynamic_cast<GOPage*>(pageContent->GetContainer()) : nullptr;
    PushGroupLevel(page);
}

void GOOutputIntentStack::EnterFormContent(GOFormContent* formContent) {
    if (!FollowsGroups())
        return;
    PushGroupLevel(formContent ? formContent->GetForm() : nullptr);
}

// Closes both page content and form content, since each pushes exactly one level under the same
// condition.
void GOOutputIntentStack::LeaveContent() {
    if (FollowsGroups())
        Pop();
}

void GOOutputIntentStack::LeavePage() {
    if (mMode == kEffective)
        Pop();
}

void GOOutputIntentStack::LeaveDocument() {
    // Needs no mode test because EnterDocument pushes in every mode, even for a null document.
    Pop();
}

GOColorSpaceResource* GOOutputIntentStack::GetDefaultSpace(int32_t components) const {
    return mLevels.back().GetDefaultSpace(components);
}

bool GOOutputIntentStack::GetProfileIdentity(int32_t components, GBuffer& profileID,
                                             GBuffer& checksum) const {
    // Cleared first, so that a false result leaves both values empty.
    profileID = GBuffer();
    checksum = GBuffer();
    // GetDefaultSpace answers any other count with the CMYK space, so a count such as 2 has to be
    // turned away here.
    if (components != 1 && components != 3 && components != 4)
        return false;
    const GOOutputIntentLevel& top = mLevels.back();
    GOColorSpaceResource* space = top.GetDefaultSpace(components);
    if (space == nullptr)
        return false;
    // An ICC default is identified by its own profile, which may come from a group and differ from
    // the intent's. If that profile cannot be read, both values stay empty and the result is
    // false.
    if (space->GetType() == GOColorSpaceResource::kICCBased) {
        GSharedObject<GCICCProfile> profile = outputintentstack::ProfileOfICCSpace(*space);
        if (!profile.IsNull() && profile->IsValid()) {
            profileID = profile->GetProfileID(true);
            checksum = profile->GetDigest();
        }
    } else if (GOOutputIntentLevel::IsDeviceSpace(*space) &&
               top.IdentityCharacterizes(components)) {
        // An RGB intent's profile is no characterisation of DeviceCMYK, nor the other way round.
        profileID = top.GetProfileID();
        checksum = top.GetChecksum();
    }
    // Either value is enough, since a profile reference supplies a checksum without an ID.
    return !profileID.IsEmpty() || !checksum.IsEmpty();
}
