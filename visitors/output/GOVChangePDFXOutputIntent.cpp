/*
 * Gives a document, its pages or both an output intent of the chosen PDF/X or PDF/A kind, carrying
 * a registered condition, an ICC profile or both. ChangeDocument and ChangePage lead into
 * FixIntents, which thins out duplicates, has PrepareIntent put a working dictionary in place and
 * BuildOutputIntent fill it, then compares the result with the earlier intent to decide what to
 * report. That dictionary is kept in mSharedIntent, so the document and pages handled by one
 * instance point at the same object. The settings are held in members and mirrored both to keyed
 * values and to a versioned tagged record.
 */
#include "visitors/output/GOVChangePDFXOutputIntent.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVOutputConditionChoice.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace changepdfxoutputintent {

// Equals the highest record version that WriteSettings produces and ReadSettings accepts, so a new
// record field means raising all three together.
const int32_t kClassVersion = 10;
const uint32_t kGOVChangePDFXOutputIntentWorkflowFlags = 0xE3FE1000;
const int32_t kGOVChangePDFXOutputIntentNameMessage = 492637;
const int32_t kFailedCategory = 15;
const int32_t kFailedMessage = 4309850;
const int32_t kChangedMessage = 4309851;
const int32_t kChangedBothMessage = 4309852;
const int32_t kProfileRemovedMessage = 4309853;
const int32_t kRemovedMessage = 4309854;
const int32_t kGOVChangePDFXOutputIntentPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;
const int32_t kICCBasedType = 0x480;
// The engine's colour kinds (gray 2, RGB 3, CMYK 4) as the reference's ProfileCS names them.
const int32_t kGrayKind = 2;
const int32_t kRGBKind = 3;
const int32_t kCMYKKind = 4;

// These keys are used in PublishDefaults, PublishValues and LoadSettings; a setting added to one
// of the three has to be added to the others, or member and keyed value drift apart.
const GBuffer kRegistrationKey("CheckICCregistration");
const GBuffer kIndexKey("ICCRegistration");
const GBuffer kVersionKey("PDFXVersion");
const GBuffer kConditionKey("RegShowedName");
const GBuffer kProfileKey("CheckICCProfile");
const GBuffer kURLsKey("ProfileRefURLs");
const GBuffer kOnlyIfMissingKey("SetICCProfileOnlyIfMissing");
const GBuffer kDocumentKey("Document");
const GBuffer kPagesKey("Pages");

GSharedObject<GValueImp> GOVChangePDFXOutputIntentLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}
GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}
GSharedObject<GValueImp> TextValue(const GString& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(value));
}
GSharedObject<GValueImp> TableValue(const GTable<GString>& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GString>>(value));
}

// The index of a choice rebuilt from its texts: -1 for no identifier, a registered row, else
// the custom choice.
bool IntentIsVersionWithReference(int32_t version) {
    // The two targets that name their profile by reference. For them BuildOutputIntent swaps the
    // embedded profile for a reference dictionary, and Validate asks for at least one URL.
    return version == GOPDFXSupport::kPDFX4p || version == GOPDFXSupport::kPDFX6p;
}

bool IntentKeepsConditionWhenRegistered(int32_t version) {
    // Contains both reference targets as well. BuildOutputIntent depends on that: the reference is
    // built in the branch that keeps the condition, so a reference target missing here would keep
    // its embedded profile when the condition is registered.
    return version == GOPDFXSupport::kPDFX4 || version == GOPDFXSupport::kPDFX4p ||
           version == GOPDFXSupport::kPDFX6 || version == GOPDFXSupport::kPDFX6p;
}

GString IntentText(const GOOutputIntent& intent, const char* key) {
    // A missing entry and an empty one look the same to the callers, which both treat as "no
    // text".
    GString text;
    intent.GetDict().TryGetText(GName(key), text);
    return text;
}

// Line breaks are dropped, not replaced.
void RemoveIntentLineBreaks(GString& text) {
    GString nothing;
    GString newline("\n");
    GString ret("\r");
    text.ReplaceAll(0, newline, nothing);
    text.ReplaceAll(0, ret, nothing);
}

// A stream handle made empty holds no object at all.
bool IntentHasStream(const GAStream& stream) {
    return stream.IsValid() && !stream.IsNull();
}

GAStream IntentProfileStream(const GOOutputIntent& intent) {
    GAObject profile;
    intent.GetDestOutputProfile(profile);
    // Anything but a stream, a missing entry included, becomes an empty handle, which
    // IntentHasStream then rejects.
    return profile.GetType() == GAObjectImp::kStream ? GAStream(profile) : GAStream();
}

GSharedObject<GCICCProfile> IntentStreamProfile(const GAStream& stream) {
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    // Without a map or a stream the handle stays null, so callers test for null first and for a
    // valid profile second.
    if (map != nullptr && IntentHasStream(stream))
        map->GetProfileForStream(profile, stream);
    return profile;
}

// One overload each for document and page, so that the FixIntents template picks the right one by
// owner type. An index outside the list gives a null object instead of failing, which matters
// after a removal has shortened the list.
GAObject IntentDictAt(GODocument& owner, int32_t index) {
    GTable<GOOutputIntent*> intents;
    owner.GetOutputIntents(intents);
    return index >= 0 && index < intents.GetCount() && intents[index] != nullptr
               ? GAObject(intents[index]->GetDict())
               : GAObject();
}
GAObject IntentDictAt(GOPage& owner, int32_t index) {
    GTable<GOOutputIntent*> intents;
    owner.GetOutputIntents(intents);
    return index >= 0 && index < intents.GetCount() && intents[index] != nullptr
               ? GAObject(intents[index]->GetDict())
               : GAObject();
}

// Removes every intent of the subtype but the first and answers the first one's index, or -1.
template <class Owner>
int32_t KeepFirstIntentOfSubtype(Owner& owner, const GBuffer& subtype) {
    GTable<GOOutputIntent*> intents;
    owner.GetOutputIntents(intents);
    GTable<int32_t> found;
    // Walking down collects the indices in descending order. With matches at 0, 2 and 3 the table
    // is 3, 2, 0: the loop below removes 3 and then 2, and the last entry, 0, is the survivor.
    for (int32_t i = intents.GetCount() - 1; i >= 0; --i) {
        GBuffer name;
        if (intents[i] != nullptr && intents[i]->GetSubtype(name) && name == subtype)
            found.Append(i);
    }
    if (found.GetCount() == 0)
        return -1;
    // Highest index first, so that the lower ones stay valid.
    for (int32_t k = 0; k + 1 < found.GetCount(); ++k)
        owner.RemoveOutputIntent(static_cast<uint32_t>(found[k]));
    // Every removed index was higher than this one, so the survivor has not moved.
    return found[found.GetCount() - 1];
}

// With a PDF/A profile in place, every other intent that does not share that very profile goes.
template <class Owner>
void DropOtherPDFAProfiles(Owner& owner, const GOOutputIntent& kept) {
    const GAStream profile = IntentProfileStream(kept);
    // Without an embedded profile there is nothing to agree on, and the other intents stay.
    if (!IntentHasStream(profile))
        return;
    GTable<GOOutputIntent*> intents;
    owner.GetOutputIntents(intents);
    // Runs from the end because removing an entry shifts the ones behind it.
    for (int32_t i = intents.GetCount() - 1; i >= 0; --i) {
        if (intents[i] == nullptr || intents[i]->GetDict() == kept.GetDict())
            continue;
        // An intent without any profile also differs from the kept stream and is removed. The
        // subtype plays no part here, so a PDF/X intent with another profile goes too.
        GAObject other;
        intents[i]->GetDestOutputProfile(other);
        if (other != GAObject(profile))
            owner.RemoveOutputIntent(static_cast<uint32_t>(i));
    }
}

} // namespace changepdfxoutputintent
} // namespace

// The choice's texts are written by the shared writer: the tags must be its tags.
static_assert(
    GOVChangePDFXOutputIntent::kIdentifierTag == outputconditionchoice::kIdentifierTag &&
        GOVChangePDFXOutputIntent::kConditionTag == outputconditionchoice::kConditionTag &&
        GOVChangePDFXOutputIntent::kInfoTag == outputconditionchoice::kInfoTag &&
        GOVChangePDFXOutputIntent::kRegistryNameTag == outputconditionchoice::kRegistryNameTag &&
        GOVChangePDFXOutputIntent::kColorSpaceTag == outputconditionchoice::kColorSpaceTag,
    "the output-condition texts are stored under the shared tags");

// The condition text starts out equal to the identifier, and the info text starts empty. The
// registry index is looked up from identifier and registry name, so the caller passes texts and
// not a row number.
GOVChangePDFXOutputIntent::GOVChangePDFXOutputIntent(
    int32_t version, bool checkRegistration, bool checkProfile, const GString& identifier,
    const GString& registryName, const GString& colorSpace, const GOColorSpec& iccColor,
    const GTable<GString>& urls, bool onlyIfMissing)
    : mTargetVersion(version),
      mRegistryIndex(outputconditionchoice::ChoiceIndex(identifier, registryName, kCustomIndex)),
      mICCColor(iccColor), mCheckRegistration(checkRegistration), mCheckProfile(checkProfile),
      mOnlyIfMissing(onlyIfMissing), mUncheckedIntent(false), mCustomIdentifier(identifier),
      mCustomCondition(identifier), mCustomRegistryName(registryName),
      mCustomColorSpace(colorSpace), mURLs(urls), mDocument(true), mPages(false), mFailed(nullptr),
      mRemoved(nullptr), mChanged(nullptr) {
    using namespace changepdfxoutputintent;
    // The creator's empty texts make the custom choice, not "none".
    if (identifier.IsEmpty())
        mRegistryIndex = kCustomIndex;
    // The work hangs on the document and page objects themselves, so page content and soft masks
    // are taken out of the walk and the document kind is added.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangePDFXOutputIntentPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePDFXOutputIntentWorkflowFlags);
    // Has to come last: it declares each setting with the member's current value, including the
    // index corrected above.
    PublishDefaults();
}

// The record configurations are set to null, since ConfigurationCreated makes them for each
// instance. The shared intent is not taken over either, so a clone prepares its own dictionary
// instead of writing into the one of its source.
GOVChangePDFXOutputIntent::GOVChangePDFXOutputIntent(const GOVChangePDFXOutputIntent& other)
    : GOVDefaultChange(other), mTargetVersion(other.mTargetVersion),
      mRegistryIndex(other.mRegistryIndex), mICCColor(other.mICCColor),
      mCheckRegistration(other.mCheckRegistration), mCheckProfile(other.mCheckProfile),
      mOnlyIfMissing(other.mOnlyIfMissing), mUncheckedIntent(other.mUncheckedIntent),
      mCustomIdentifier(other.mCustomIdentifier), mCustomCondition(other.mCustomCondition),
      mCustomInfo(other.mCustomInfo), mCustomRegistryName(other.mCustomRegistryName),
      mCustomColorSpace(other.mCustomColorSpace), mURLs(other.mURLs),
      mConditionOverride(other.mConditionOverride), mInfoOverride(other.mInfoOverride),
      mDocument(other.mDocument), mPages(other.mPages), mFailed(nullptr), mRemoved(nullptr),
      mChanged(nullptr) {}

GOVChangePDFXOutputIntent::~GOVChangePDFXOutputIntent() = default;

GOVisitorBase* GOVChangePDFXOutputIntent::Clone() const {
    return new GOVChangePDFXOutputIntent(*this);
}

int32_t GOVChangePDFXOutputIntent::GetVersion() const {
    return changepdfxoutputintent::kClassVersion;
}

void GOVChangePDFXOutputIntent::GetName(GString& out) const {
    LookupLocalizedString(changepdfxoutputintent::kGOVChangePDFXOutputIntentNameMessage, out);
}

void GOVChangePDFXOutputIntent::GetDescription(GString& out) const {
    GetName(out);
}

// Identifier and registry name are looked up with the same index, each with its own custom text
// and message base, so the two belong to the same registered row or to the same custom choice.
GString GOVChangePDFXOutputIntent::ChoiceIdentifier() const {
    return IndexedMessageText(mRegistryIndex, mCustomIdentifier, kGCOutputConditionIdentifierBase);
}

GString GOVChangePDFXOutputIntent::ChoiceRegistryName() const {
    return IndexedMessageText(mRegistryIndex, mCustomRegistryName,
                              kGCOutputConditionRegistryNameBase);
}

// Depends on the settings alone, not on any document, so Validate and FixIntents reach the same
// verdict for the same settings.
bool GOVChangePDFXOutputIntent::IsCompatible() const {
    GOPDFXSupport::ICCProfileInfo info;
    info.SetFromColorSpec(mICCColor);
    return GOPDFXSupport::ValidateOutputIntentChoice(mTargetVersion, mCheckRegistration,
                                                     ChoiceIdentifier(), ChoiceRegistryName(),
                                                     mCustomColorSpace, mCheckProfile, info);
}

// Checks the settings before a run and leaves the reason in the argument. A later check can
// replace an earlier reason: a PDF/A target with both parts switched off first gets the message
// about the profile fix and ends with "No ICC settings selected".
bool GOVChangePDFXOutputIntent::Validate(GString& why) const {
    if (!mDocument && !mPages) {
        why = GString("Line %1: Document or pages should be selected");
        return false;
    }
    // An unchecked intent skips all remaining checks, even the one for having a part switched on;
    // FixIntents simply does nothing in that case.
    if (mUncheckedIntent)
        return true;
    bool valid = true;
    if (GOPDFXSupport::IsPDFAVersion(mTargetVersion) && !mCheckProfile) {
        why = GString("Line %1: Must enable fix for ICC profile for %2");
        // The first argument is the text "%1" itself, so the line number stays a placeholder for
        // the caller while the version name takes the place of %2.
        why.ReplaceArgs(GString("%1"), GOPDFXSupport::VersionName(mTargetVersion));
        valid = false;
    }
    if (!mCheckRegistration && !mCheckProfile) {
        why = GString("Line %1: No ICC settings selected");
        return false;
    }
    if (!IsCompatible()) {
        why = GString("Line %1: ICC profile incompatible with %2");
        why.ReplaceArgs(GString("%1"), GOPDFXSupport::VersionName(mTargetVersion));
        return false;
    }
    // Only asked when a profile is actually going to be set: without a colour space the profile is
    // removed, and no reference is written that would need a URL.
    if (valid && mCheckProfile && mICCColor.HasColorSpace() &&
        changepdfxoutputintent::IntentIsVersionWithReference(mTargetVersion) &&
        mURLs.GetCount() == 0) {
        why = GString("Line %1: No URL path to external ICC profile provided");
        return false;
    }
    return valid;
}

int32_t GOVChangePDFXOutputIntent::ChangeDocument(GODocument* document) {
    if (!mDocument || document == nullptr)
        return 0;
    return FixIntents(*document, *document);
}

int32_t GOVChangePDFXOutputIntent::ChangePage(GOPage* page) {
    // A page that belongs to no document is left alone, because the document is dereferenced for
    // the call below.
    if (!mPages || page == nullptr || page->GetDocument() == nullptr)
        return 0;
    return FixIntents(*page, *page->GetDocument());
}

// Shared by documents and pages, which offer the same intent calls. The result is 0 when nothing
// is reported as changed and 3 when the intent was changed or the last one removed.
template <class Owner>
int32_t GOVChangePDFXOutputIntent::FixIntents(Owner& owner, GODocument&) {
    using namespace changepdfxoutputintent;
    if (!mCheckRegistration && !mCheckProfile)
        return 0;
    // Settings that do not fit the target are reported as a failure before the owner is touched.
    // The unchecked mode goes on regardless.
    if (!mUncheckedIntent && !IsCompatible()) {
        AddInstance(mFailed);
        return 0;
    }
    // Nothing is there, and neither part would add anything: no registered or custom choice, and
    // no colour space. An intent created now would get neither identifier nor profile, and
    // BuildOutputIntent would have it removed again.
    if (owner.GetOutputIntentCount() == 0 && (!mCheckRegistration || mRegistryIndex == -1) &&
        (!mCheckProfile || !mICCColor.HasColorSpace())) {
        owner.RemoveAllOutputIntents();
        return 0;
    }
    // Unchecked intents use the PDF/X subtype whatever the target is.
    const GBuffer subtype(mUncheckedIntent || !GOPDFXSupport::IsPDFAVersion(mTargetVersion)
                              ? "GTS_PDFX"
                              : "GTS_PDFA1");
    int32_t index = KeepFirstIntentOfSubtype(owner, subtype);
    // Taken before PrepareIntent puts another dictionary at this index; it is the state that the
    // final comparison needs.
    GAObject prior;
    if (index >= 0)
        prior = IntentDictAt(owner, index);
    GOOutputIntent* intent = PrepareIntent(owner, index, subtype);
    if (intent == nullptr)
        return 0;
    // A false result means that the intent says nothing: neither an identifier nor a usable
    // profile. It is then taken out, and if it was the last one, the whole list goes and a removal
    // is reported instead of a change.
    if (BuildOutputIntent(*intent)) {
        if (GOPDFXSupport::IsPDFAVersion(mTargetVersion))
            DropOtherPDFAProfiles(owner, *intent);
    } else {
        // PrepareIntent has updated the index for a newly added intent, so it is no longer -1
        // here.
        owner.RemoveOutputIntent(static_cast<uint32_t>(index));
        if (owner.GetOutputIntentCount() == 0 && owner.RemoveAllOutputIntents()) {
            AddInstance(mRemoved);
            return 3;
        }
    }
    // The new dictionary is a different object, so the contents are compared and not the identity.
    // An intent that already had the wanted entries is not reported, which keeps a repeated run
    // quiet.
    if (!prior.IsNull()) {
        const GAObject now = IntentDictAt(owner, index);
        if (!now.IsNull() && now.IsEquivalent(prior))
            return 0;
    }
    AddInstance(mChanged);
    return 3;
}

// Puts the dictionary to be written into the owner and answers the intent on it, or null when none
// can be made. The first owner handled decides what the shared dictionary starts from; for later
// owners it replaces their intent as a whole, without merging their old entries.
template <class Owner>
GOOutputIntent* GOVChangePDFXOutputIntent::PrepareIntent(Owner& owner, int32_t& index,
                                                         const GBuffer& subtype) {
    if (index < 0) {
        GOOutputIntent* intent = nullptr;
        // An earlier owner has already produced the dictionary, so this one is linked to it
        // instead of getting a second copy.
        if (!mSharedIntent.IsNull()) {
            intent = owner.GetOutputIntent(mSharedIntent);
            owner.AddOutputIntent(intent);
        } else {
            intent = owner.CreateOutputIntent();
            if (intent == nullptr)
                return nullptr;
            intent->SetSubtype(subtype);
            mSharedIntent = intent->GetDict();
        }
        // The added intent stands at the end. The caller relies on this index for a later removal
        // and for the comparison.
        index = static_cast<int32_t>(owner.GetOutputIntentCount()) - 1;
        return intent;
    }
    if (mSharedIntent.IsNull()) {
        const GAObject old = changepdfxoutputintent::IntentDictAt(owner, index);
        if (old.GetType() != GAObjectImp::kDict)
            return nullptr;
        // A copy of the old intent's entries (indirect ones shared), so the old dictionary stays
        // as it was and the copy can be written by every document and page this fix touches.
        const GADoc doc = old.GetDoc();
        const GADict copy(doc, GAObjectImp::kCreateIndirect);
        GAShallowCloneStrategy shallow;
        copy.CopyEntriesFrom(GADict(old), shallow);
        mSharedIntent = copy;
    }
    GOOutputIntent* intent = owner.GetOutputIntent(mSharedIntent);
    if (intent != nullptr)
        owner.SetOutputIntent(static_cast<uint32_t>(index), intent);
    return intent;
}

// Fills the intent in a fixed order: profile, identifier and registry name, condition or
// reference, info. Later steps read what earlier ones wrote, so they cannot be swapped freely. The
// result tells whether the intent is worth keeping.
bool GOVChangePDFXOutputIntent::BuildOutputIntent(GOOutputIntent& intent) const {
    using namespace changepdfxoutputintent;
    const GADoc doc = intent.GetDict().GetDoc();
    if (mCheckProfile) {
        GAStream embeddable;
        GOColorSpaceResource* space = mICCColor.GetColorSpace();
        // The profile is taken from an ICCBased colour space, whose PDF form is an array of a name
        // and a stream. Any other shape leaves no profile to embed.
        if (space != nullptr && space->GetType() == kICCBasedType &&
            space->GetPDFObject().GetType() == GAObjectImp::kArray) {
            const GAArray array(space->GetPDFObject());
            if (array.GetCount() == 2 && array.Get(1).GetType() == GAObjectImp::kStream) {
                // The stream may belong to another document, so it is cloned with all it refers to
                // into the document of the intent.
                GAObject copy = array.Get(1);
                GADeepCloneStrategy deep;
                copy.Clone(deep, doc);
                embeddable = GAStream(copy);
            }
        }
        if (IntentHasStream(embeddable)) {
            // An existing profile is spared only while there is a new one to set. With the profile
            // part on and no usable profile chosen, the branch below removes the existing one
            // whatever this flag says.
            if (!(mOnlyIfMissing && IntentHasStream(IntentProfileStream(intent))))
                intent.SetDestOutputProfile(embeddable);
        } else {
            intent.RemoveDestOutputProfile();
        }
    }
    if (!mCheckRegistration && !mCheckProfile)
        return false;

    // Read after the step above, so the description is that of the profile now embedded, whether
    // it was just set or was there before. profilePresent is settled here too, because a reference
    // target loses its embedded stream further down and would otherwise look empty.
    GString description;
    bool profilePresent = false;
    const GAStream profileStream = IntentProfileStream(intent);
    const GSharedObject<GCICCProfile> profile = IntentStreamProfile(profileStream);
    if (!profile.IsNull() && profile->IsValid()) {
        profile->GetDescription(description);
        profilePresent = true;
    }

    GString identifier;
    GString registryName;
    if (mCheckRegistration) {
        if (mRegistryIndex != -1) {
            identifier = ChoiceIdentifier();
            registryName = ChoiceRegistryName();
        }
    } else {
        identifier = IntentText(intent, "OutputConditionIdentifier");
        registryName = IntentText(intent, "RegistryName");
        // "Custom" is the filler written below for a missing identifier. Read back as a real
        // identifier it would bring in a registry name and make an empty intent look worth
        // keeping.
        if (identifier == GString("Custom")) {
            identifier = GString();
            registryName = GString();
        }
    }
    // The entry gets a text in every case, but the local identifier stays empty when only the
    // filler was written, and the rest of the method goes by the local one.
    intent.SetOutputConditionIdentifier(identifier.IsEmpty() ? GString("Custom") : identifier);
    bool registered = false;
    if (identifier.IsEmpty()) {
        intent.RemoveRegistryName();
    } else {
        intent.SetRegistryName(registryName);
        registered = registryName == GString(kICCRegistryName);
    }

    // For a registered condition the identifier is enough, except for the targets that keep the
    // text. With a PDF/X-1a target OutputCondition goes and even an override is not written; with
    // PDF/X-4 the override or the profile description is used.
    if (registered && !IntentKeepsConditionWhenRegistered(mTargetVersion)) {
        intent.RemoveOutputCondition();
    } else {
        // The override wins over the description. Without an override and with the profile part
        // off, the existing condition stays as it is.
        if (!mConditionOverride.IsEmpty())
            intent.SetOutputCondition(mConditionOverride);
        else if (mCheckProfile) {
            if (description.IsEmpty())
                intent.RemoveOutputCondition();
            else
                intent.SetOutputCondition(description);
        }
        if (IntentIsVersionWithReference(mTargetVersion) && IntentHasStream(profileStream) &&
            IntentHasStream(IntentProfileStream(intent))) {
            // The reference takes its checksum, colour space and version from the stream, so it is
            // built before the embedded profile is removed. The intent then points outward instead
            // of carrying the profile.
            BuildProfileReference(intent, description, IntentProfileStream(intent));
            intent.RemoveDestOutputProfile();
        }
    }

    GString info;
    if (!identifier.IsEmpty()) {
        info = mCheckRegistration ? IndexedMessageText(mRegistryIndex, mCustomInfo,
                                                       kGCOutputConditionDescriptionBase)
                                  : IntentText(intent, "Info");
        // Falls back to the condition as it stands after the steps above, so a condition set in
        // this run can become the info text, while one just removed cannot.
        if (info.IsEmpty())
            info = IntentText(intent, "OutputCondition");
        RemoveIntentLineBreaks(info);
    }
    if (!mInfoOverride.IsEmpty())
        intent.SetInfo(mInfoOverride);
    else if (info.IsEmpty()) {
        // A registered intent gets a dash when no text was found. For an unregistered one nothing
        // is written and an existing Info entry stays.
        if (registered)
            intent.SetInfo(GString("-"));
    } else {
        intent.SetInfo(info);
    }
    // A usable profile alone is enough to keep the intent, even if its identifier is just the
    // filler.
    return !identifier.IsEmpty() || profilePresent;
}

// Writes the external reference for a profile: name, URLs, checksum, colour space and version. All
// keys are put in even when the profile cannot be read; checksum, colour space and version are
// then empty strings.
void GOVChangePDFXOutputIntent::BuildProfileReference(GOOutputIntent& intent,
                                                      const GString& profileName,
                                                      const GAStream& profileStream) const {
    using namespace changepdfxoutputintent;
    const GADoc doc = intent.GetDict().GetDoc();
    auto bytesOf = [&](const GBuffer& bytes) {
        return GAString(doc, bytes, GAObjectImp::kCreateDirect);
    };
    const GADict reference(doc, GAObjectImp::kCreateDirect);
    GBuffer nameBytes;
    GAString::EncodeText(profileName, 0, nameBytes);
    reference.Put("ProfileName", bytesOf(nameBytes));
    const GAArray urls(doc, GAObjectImp::kCreateDirect);
    // Each URL becomes a file specification of its own, with the address as an ASCII string under
    // F and the file system named URL.
    for (int32_t i = 0; i < mURLs.GetCount(); ++i) {
        const GADict url(doc, GAObjectImp::kCreateDirect);
        url.Put("F", bytesOf(mURLs[i].Encode(GAsciiEncodingGet())));
        url.Put("FS", GAName(doc, GBuffer("URL"), GAObjectImp::kCreateDirect));
        urls.Append(url);
    }
    reference.Put("URLs", urls);
    const GSharedObject<GCICCProfile> profile = IntentStreamProfile(profileStream);
    GBuffer checkSum;
    GBuffer colorSpace;
    GBuffer version;
    if (!profile.IsNull() && profile->IsValid()) {
        checkSum = profile->GetDigest();
        switch (profile->GetColorKind()) {
        case kGrayKind:
            colorSpace = GBuffer("GRAY");
            break;
        case kRGBKind:
            // ICC colour space signatures are four bytes long, so RGB is padded with a space.
            // Other colour kinds leave the string empty.
            colorSpace = GBuffer("RGB ");
            break;
        case kCMYKKind:
            colorSpace = GBuffer("CMYK");
            break;
        default:
            break;
        }
        // The version field is written as its four raw bytes, highest first, as in the profile
        // header: 0x04200000 becomes the bytes 04, 20, 00, 00.
        const uint32_t field = profile->GetVersionField();
        const char bytes[4] = {char(field >> 24), char(field >> 16), char(field >> 8), char(field)};
        version = GBuffer(bytes, 4);
    }
    reference.Put("CheckSum", bytesOf(checkSum));
    reference.Put("ProfileCS", bytesOf(colorSpace));
    reference.Put("ICCVersion", bytesOf(version));
    intent.SetDestOutputProfileRef(reference);
}

// Answers a null handle when no colour space is chosen or when it is not an ICCBased array.
GSharedObject<GCICCProfile> GOVChangePDFXOutputIntent::GetICCProfile() const {
    GOColorSpaceResource* space = mICCColor.GetColorSpace();
    if (space == nullptr || space->GetType() != changepdfxoutputintent::kICCBasedType ||
        space->GetPDFObject().GetType() != GAObjectImp::kArray)
        return GSharedObject<GCICCProfile>();
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    if (GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance())
        map->GetProfileForSpace(profile, GAArray(space->GetPDFObject()));
    return profile;
}

void GOVChangePDFXOutputIntent::SetICCProfile(const GSharedObject<GCICCProfile>& profile) {
    // Cleared first, so a null profile, or one from which no colour space can be made, leaves no
    // profile chosen instead of the previous one.
    mICCColor = GOColorSpec();
    if (profile.IsNull())
        return;
    GAArray array;
    MakeICCSpaceFromProfile(array, profile, 0);
    if (!array.IsValid() || array.IsNull())
        return;
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        mICCColor = GOColorSpec(factory->GetColorSpaceResource(array, false));
}

// Creates the three records and picks the message for a change from the settings. Registration and
// profile together, with both texts known, get the message with two constants; registration
// otherwise names its identifier or "Custom"; the profile part alone names the profile, or reports
// its removal when there is no description.
void GOVChangePDFXOutputIntent::ConfigurationCreated() {
    using namespace changepdfxoutputintent;
    const GString versionName = GOPDFXSupport::VersionName(mTargetVersion);
    mFailed = CreateRecordConfiguration(GetReportMode(), kFailedCategory);
    mRemoved = CreateDefaultRecordConfiguration(GetSeverity());
    mChanged = CreateDefaultRecordConfiguration(GetSeverity());
    int32_t changedMessage = kChangedMessage;
    GString information;
    GString registration;
    GString profileText;
    GString description;
    if (GOColorSpaceResource* space = mICCColor.GetColorSpace())
        GetICCSpaceDescription(*space, description);
    if (mCheckRegistration) {
        if (!mCustomIdentifier.IsEmpty() && mCheckProfile && !description.IsEmpty()) {
            changedMessage = kChangedBothMessage;
            registration = mCustomIdentifier;
            profileText = description;
        } else {
            information = mCustomIdentifier.IsEmpty() ? GString("Custom") : mCustomIdentifier;
        }
    } else if (mCheckProfile) {
        if (description.IsEmpty())
            changedMessage = kProfileRemovedMessage;
        else
            information = description;
    }
    const struct {
        GrRecordConfiguration* configuration;
        int32_t message;
    } records[] = {
        {mFailed, kFailedMessage}, {mRemoved, kRemovedMessage}, {mChanged, changedMessage}};
    for (const auto& r : records) {
        if (r.configuration == nullptr)
            continue;
        SetRecordMessage(r.configuration, r.message);
        SetRecordConstant(r.configuration, GName("PDFXVersion"), new GrValueString(versionName));
    }
    if (mChanged == nullptr)
        return;
    // At most one of these two blocks applies: the general information stays empty when
    // registration and profile are given separately.
    if (!information.IsEmpty())
        SetRecordConstant(mChanged, GName("RequiredICCInformation"),
                          new GrValueString(information));
    if (!registration.IsEmpty()) {
        SetRecordConstant(mChanged, GName("RequiredICCRegistration"),
                          new GrValueString(registration));
        SetRecordConstant(mChanged, GName("RequiredICCProfile"), new GrValueString(profileText));
    }
}

void GOVChangePDFXOutputIntent::PublishDefaults() {
    using namespace changepdfxoutputintent;
    DeclareSetting(kRegistrationKey, BoolValue(mCheckRegistration));
    DeclareSetting(kIndexKey, GOVChangePDFXOutputIntentLongValue(mRegistryIndex));
    DeclareSetting(kVersionKey, GOVChangePDFXOutputIntentLongValue(mTargetVersion));
    DeclareSetting(kConditionKey, TextValue(mCustomCondition));
    DeclareSetting(kProfileKey, BoolValue(mCheckProfile));
    DeclareSetting(kURLsKey, TableValue(mURLs));
    DeclareSetting(kOnlyIfMissingKey, BoolValue(mOnlyIfMissing));
    DeclareSetting(kDocumentKey, BoolValue(mDocument));
    DeclareSetting(kPagesKey, BoolValue(mPages));
}

// Must cover the same keys as PublishDefaults; it sets values for settings that are already
// declared.
void GOVChangePDFXOutputIntent::PublishValues() {
    using namespace changepdfxoutputintent;
    SetSetting(kRegistrationKey, BoolValue(mCheckRegistration));
    SetSetting(kIndexKey, GOVChangePDFXOutputIntentLongValue(mRegistryIndex));
    SetSetting(kVersionKey, GOVChangePDFXOutputIntentLongValue(mTargetVersion));
    SetSetting(kConditionKey, TextValue(mCustomCondition));
    SetSetting(kProfileKey, BoolValue(mCheckProfile));
    SetSetting(kURLsKey, TableValue(mURLs));
    SetSetting(kOnlyIfMissingKey, BoolValue(mOnlyIfMissing));
    SetSetting(kDocumentKey, BoolValue(mDocument));
    SetSetting(kPagesKey, BoolValue(mPages));
}

void GOVChangePDFXOutputIntent::LoadSettings() {
    using namespace changepdfxoutputintent;
    if (const bool* on = GetValueAs<bool>(GetSetting(kRegistrationKey).Get()))
        mCheckRegistration = *on;
    if (const int32_t* index = GetValueAs<int32_t>(GetSetting(kIndexKey).Get()))
        mRegistryIndex = *index;
    const int32_t* version = GetValueAs<int32_t>(GetSetting(kVersionKey).Get());
    // Unlike the other settings, which keep the member when no value is found, a missing version
    // resets the target to 0.
    mTargetVersion = version != nullptr ? *version : 0;
    if (const GString* text = GetValueAs<GString>(GetSetting(kConditionKey).Get()))
        mCustomCondition = *text;
    if (const bool* on = GetValueAs<bool>(GetSetting(kProfileKey).Get()))
        mCheckProfile = *on;
    // The table is not assigned when the value found is the member itself.
    if (const GTable<GString>* urls = GetValueAs<GTable<GString>>(GetSetting(kURLsKey).Get()))
        if (urls != &mURLs)
            mURLs = *urls;
    if (const bool* on = GetValueAs<bool>(GetSetting(kOnlyIfMissingKey).Get()))
        mOnlyIfMissing = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kDocumentKey).Get()))
        mDocument = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kPagesKey).Get()))
        mPages = *on;
}

// Writes the lowest record version that can hold the settings. The tests run in ascending order
// and a later one overrides an earlier one, so the highest need wins: target value 6 gives first
// 6, then 8, and with "only if missing" set it ends at 9.
void GOVChangePDFXOutputIntent::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version = 4;
    if (mURLs.GetCount() > 0 || mTargetVersion >= 4)
        version = 6;
    if (mUncheckedIntent || !mConditionOverride.IsEmpty() || !mInfoOverride.IsEmpty())
        version = 7;
    if (mTargetVersion >= 6)
        version = 8;
    if (mOnlyIfMissing)
        version = 9;
    if (!mDocument || mPages)
        version = 10;
    if (mTargetVersion >= 8)
        version = 10;
    outputconditionchoice::WriteICCColor(record, GetID(), mICCColor);
    record.WriteBool(kRegistrationTag, mCheckRegistration);
    record.WriteBool(kProfileTag, mCheckProfile);
    record.WriteLong(kVersionTag, mTargetVersion);
    outputconditionchoice::WriteChoiceTexts(record, mRegistryIndex, mCustomIdentifier,
                                            mCustomCondition, mCustomInfo, mCustomRegistryName,
                                            mCustomColorSpace);
    // The gates are cumulative: version 9 writes URLs, overrides and the "only if missing" flag,
    // but not the document and page flags, whose defaults ResetToDefaults restores on reading.
    if (version > 5) {
        const GAArray urls(record.GetDoc(), GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < mURLs.GetCount(); ++i)
            urls.Append(record.MakeText(mURLs[i]));
        record.Set(kURLsTag, urls);
    }
    if (version > 6) {
        record.WriteBool(kUncheckedTag, mUncheckedIntent);
        record.WriteText(kConditionOverrideTag, mConditionOverride);
        record.WriteText(kInfoOverrideTag, mInfoOverride);
    }
    if (version > 8)
        record.WriteBool(kOnlyIfMissingTag, mOnlyIfMissing);
    if (version > 9) {
        record.WriteBool(kDocumentTag, mDocument);
        record.WriteBool(kPagesTag, mPages);
    }
    GTable<int32_t> versions;
    versions.Append(version);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

// Gives fields that an older record lacks a defined value. Document on and pages off is what
// WriteSettings takes for granted when it stays below version 10.
void GOVChangePDFXOutputIntent::ResetToDefaults() {
    mCheckRegistration = false;
    mCheckProfile = false;
    mTargetVersion = 0;
    mURLs = GTable<GString>();
    mUncheckedIntent = false;
    mConditionOverride = GString();
    mInfoOverride = GString();
    mOnlyIfMissing = false;
    mDocument = true;
    mPages = false;
}

// Reads records of versions 1 to 10, newest fields first. For a version outside that range just
// the colour is read and the defaults stay; the answer is true either way.
bool GOVChangePDFXOutputIntent::ReadSettings(const GOTaggedRecord& record) {
    ResetToDefaults();
    outputconditionchoice::ReadICCColor(record, mICCColor);
    const int32_t stored = ReadVersions(record);
    if (stored >= 1 && stored <= 10) {
        if (stored >= 10) {
            record.ReadBool(kDocumentTag, mDocument);
            record.ReadBool(kPagesTag, mPages);
        }
        if (stored >= 9)
            record.ReadBool(kOnlyIfMissingTag, mOnlyIfMissing);
        if (stored >= 7) {
            record.ReadBool(kUncheckedTag, mUncheckedIntent);
            record.ReadText(kConditionOverrideTag, mConditionOverride);
            record.ReadText(kInfoOverrideTag, mInfoOverride);
        }
        if (stored >= 6) {
            GAObject urls;
            if (record.Get(kURLsTag, urls) && urls.GetType() == GAObjectImp::kArray) {
                const GAArray array(urls);
                for (int32_t i = 0; i < array.GetCount(); ++i) {
                    GString text;
                    // The first entry that is not a text ends the list; the URLs before it are
                    // kept.
                    if (!record.ToText(array.Get(i), text))
                        break;
                    mURLs.Append(text);
                }
            }
        }
        if (stored >= 4)
            record.ReadLong(kVersionTag, mTargetVersion);
        if (stored >= 3) {
            record.ReadText(kIdentifierTag, mCustomIdentifier);
            record.ReadText(kConditionTag, mCustomCondition);
            record.ReadText(kInfoTag, mCustomInfo);
            record.ReadText(kRegistryNameTag, mCustomRegistryName);
            record.ReadText(kColorSpaceTag, mCustomColorSpace);
            // The row number is not stored from version 3 on. It is found again from the texts, so
            // it does not depend on the order of the registered rows.
            mRegistryIndex = outputconditionchoice::ChoiceIndex(mCustomIdentifier,
                                                                mCustomRegistryName, kCustomIndex);
        }
        if (stored >= 2) {
            record.ReadBool(kRegistrationTag, mCheckRegistration);
            record.ReadBool(kProfileTag, mCheckProfile);
        }
        // Versions 2 and 3 hold a flag under the tag that carries a number from version 4 on: true
        // stands for PDF/X-1a, false for PDF/X-3.
        if (stored == 2 || stored == 3) {
            bool x1a = true;
            if (record.ReadBool(kVersionTag, x1a))
                mTargetVersion = x1a ? GOPDFXSupport::kPDFX1a2001 : GOPDFXSupport::kPDFX32002;
        }
        // Version 1 had a single flag for either part: true switches registration on and the
        // profile off, false the other way round. If it is missing, both stay off.
        if (stored == 1) {
            bool registration = false;
            if (record.ReadBool(kOldCombinedFlagTag, registration)) {
                mCheckRegistration = registration;
                mCheckProfile = !registration;
            }
        }
        if (stored <= 2)
            record.ReadLong(kOldIndexTag, mRegistryIndex);
    }
    // Brings the keyed values in line with the members just read; otherwise a later LoadSettings
    // would put the old values back.
    PublishValues();
    return true;
}

// The registered instance has both parts switched off, so it changes nothing until it is given
// settings.
void CreateChangePDFXOutputIntent(GOVisitorRegistration&) {
    Register(new GOVChangePDFXOutputIntent(GOPDFXSupport::kPDFX1a2001, false, false, GString(),
                                           GString(), GString(), GOColorSpec(), GTable<GString>(),
                                           false));
}
