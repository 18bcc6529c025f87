/*
 * Reads the keys of one output intent dictionary and turns what it finds into result codes. Small
 * readers at the bottom convert read failures into a null object, false or an empty value, so that
 * the checks can branch on presence and type alone. The checks share no state and need no order
 * among themselves, but the embedded-profile check and the reference check can both write the
 * colour kind, so with one shared variable the later writer wins. The condition reader takes no
 * version and also hands on the values it read.
 */
#include "visitors/services/GOPDFXOutputIntentChecks.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "visitors/services/GOICCProfileInfo.h"
#include "visitors/services/GOICCProfileInfoCache.h"
#include "visitors/services/GOPDFXSupport.h"

#include <cstring>

namespace GOPDFXSupport {

namespace {

// A value that cannot be read (a damaged or missing indirect object) is no value of any kind:
// every type test below fails on the null object.
GAObject IntentValueOf(const GADict& dict, const char* key) {
    try {
        return dict.Get(key);
    } catch (const GException&) {
        return GAObject();
    }
}

// A lookup that fails counts as an absent key.
bool IntentHasKey(const GADict& dict, const char* key) {
    try {
        return dict.HasKey(key);
    } catch (const GException&) {
        return false;
    }
}

// Tells presence only: a /DestOutputProfile that is a name, say, counts as present here, and its
// type is judged later by the check that reads it.
bool IntentHasProfile(const GOOutputIntent& intent) {
    return IntentHasKey(intent.GetDict(), "DestOutputProfile");
}

bool IntentHasProfileRef(const GOOutputIntent& intent) {
    return IntentHasKey(intent.GetDict(), "DestOutputProfileRef");
}

// A text-string value of the dictionary; false (text empty) for any other value.
bool IntentTextOf(const GADict& dict, const char* key, GString& text) {
    text.Clear();
    const GAObject value = IntentValueOf(dict, key);
    if (value.GetType() != GAObjectImp::kString)
        return false;
    try {
        GAString(value).GetText(text);
        return true;
    } catch (const GException&) {
        // A failed conversion may have written part of the text, so it is cleared again to keep
        // the rule that false means empty.
        text.Clear();
        return false;
    }
}

// Gives the raw bytes, for values compared byte by byte such as checksums and colour space
// signatures, where IntentTextOf gives decoded text. When it returns false, bytes is empty, and
// MatchDestOutputProfileRef relies on that.
bool IntentBytesOf(const GADict& dict, const char* key, GBuffer& bytes) {
    bytes = GBuffer();
    const GAObject value = IntentValueOf(dict, key);
    if (value.GetType() != GAObjectImp::kString)
        return false;
    GAString(value).GetBytes(bytes);
    return true;
}

// For these versions a missing embedded profile is an error, and a reference does not replace it.
bool VersionNeedsEmbeddedProfile(int32_t version) {
    return version == kPDFX4 || version == kPDFA2 || version == kPDFX6;
}

bool VersionTakesProfileRef(int32_t version) {
    return version == kPDFX4p || version == kPDFX6p;
}

// The ICC version of a reference: the first four bytes, most significant first; bytes the
// string lacks count as zero.
uint32_t ICCVersionOfBytes(const GBuffer& bytes) {
    uint32_t value = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed. The
        // bytes 04 20 give 0x04200000, the same as 04 20 00 00.
        const uint32_t byte = i < bytes.Length() ? uint8_t(bytes.Data()[i]) : 0;
        value = (value << 8) | byte;
    }
    return value;
}

// The major version sits in the top byte, so a plain comparison lets 4.x through (0x04400000 is
// below) and stops 5.0 and later.
constexpr uint32_t kFirstUnsupportedICCVersion = 0x05000000;

// Must accept the same signatures that KindOfRefProfileSpace maps; one added only here would pass
// as well formed and then be reported as an unknown kind.
bool IsRefProfileSpaceText(const GBuffer& bytes) {
    return bytes == GBuffer("GRAY") || bytes == GBuffer("RGB ") || bytes == GBuffer("CMYK");
}

int32_t KindOfRefProfileSpace(const GBuffer& bytes) {
    if (bytes == GBuffer("GRAY"))
        return kIntentKindGray;
    if (bytes == GBuffer("RGB "))
        return kIntentKindRGB;
    if (bytes == GBuffer("CMYK"))
        return kIntentKindCMYK;
    return kIntentKindUnknown;
}

// The ProfileCS text a profile of the engine colour kind is described by; empty for the kinds
// a reference cannot name.
GBuffer ProfileSpaceOfEngineKind(int32_t colorKind) {
    // This is the engine's numbering, where 2 is gray; as an output-intent colour kind, 2 means no
    // colour kind, so the two must not be mixed.
    switch (colorKind) {
    case 2:
        return GBuffer("GRAY");
    case 3:
        return GBuffer("RGB ");
    case 4:
        return GBuffer("CMYK");
    default:
        return GBuffer();
    }
}

// The optional key is absent (allowed only where absentAllowed) or a string that passes.
template <class Test>
bool RefOptionalStringPasses(const GADict& reference, const char* key, bool absentAllowed,
                             Test test) {
    // Presence is tested apart from the type, so a key that exists with a value other than a
    // string fails even where absence is allowed.
    if (!IntentHasKey(reference, key))
        return absentAllowed;
    GBuffer bytes;
    return IntentBytesOf(reference, key, bytes) && test(bytes);
}

bool IsWellFormedProfileRef(const GAObject& value, int32_t version) {
    if (value.GetType() != GAObjectImp::kDict)
        return false;
    const GADict reference(value);
    // PDF/X-6p may leave out ProfileCS and ICCVersion; for PDF/X-4p both are required.
    const bool absentAllowed = version == kPDFX6p;
    GBuffer bytes;
    // Only the type matters here; the name itself is compared in MatchDestOutputProfileRef.
    if (IntentValueOf(reference, "ProfileName").GetType() != GAObjectImp::kString)
        return false;
    if (!IntentBytesOf(reference, "CheckSum", bytes) || bytes.Length() != 16)
        return false;
    if (!RefOptionalStringPasses(reference, "ProfileCS", absentAllowed, IsRefProfileSpaceText))
        return false;
    if (!RefOptionalStringPasses(reference, "ICCVersion", absentAllowed, [](const GBuffer& text) {
            return ICCVersionOfBytes(text) < kFirstUnsupportedICCVersion;
        }))
        return false;
    if (!CheckProfileRefURLs(IntentValueOf(reference, "URLs")))
        return false;
    // The mere presence of this key rejects the reference, whatever its value.
    return !IntentHasKey(reference, "ColorantTable");
}

// Accepts a dictionary with /F alone, since /Type and /FS are judged only when present. The value
// of /F is not looked at, and one of the embedded or platform keys is enough to fail.
bool IsURLFileSpec(const GAObject& element) {
    if (element.GetType() != GAObjectImp::kDict)
        return false;
    const GADict spec(element);
    if (IntentHasKey(spec, "Type")) {
        const GAObject type = IntentValueOf(spec, "Type");
        // The type is accepted as a name or as a string, but its text must match exactly in both
        // forms.
        if (type.GetType() == GAObjectImp::kName) {
            if (!GAName(type).EqualsChars("Filespec"))
                return false;
        } else if (type.GetType() == GAObjectImp::kString) {
            if (GAString(type).GetBytes() != GBuffer("Filespec"))
                return false;
        } else {
            return false;
        }
    }
    if (!IntentHasKey(spec, "F"))
        return false;
    for (const char* key : {"EF", "DOS", "Mac", "Unix"}) {
        if (IntentHasKey(spec, key))
            return false;
    }
    if (IntentHasKey(spec, "FS")) {
        const GAObject system = IntentValueOf(spec, "FS");
        if (system.GetType() != GAObjectImp::kName || !GAName(system).EqualsChars("URL"))
            return false;
    }
    return true;
}

// The cached facts of the stream; without the process-wide cache (before the visitor kit has
// started) a cache of this call's own reads them.
ICCProfileInfo FactsOfProfileStream(const GAStream& stream) {
    try {
        if (ICCProfileInfoCache* cache = GetICCProfileInfoCache())
            return *cache->Lookup(stream);
        ICCProfileInfoCache own;
        // The facts are returned by value, so the copy is made before the local cache that owns
        // them is destroyed.
        return *own.Lookup(stream);
    } catch (const GException&) {
        // An unreadable profile becomes default facts, which the caller then judges like those of
        // any other profile.
        return ICCProfileInfo();
    }
}

// The registry name's first as many characters as the ICC's name has (an ASCII text) are it.
bool RegistryBeginsWithICC(const GString& registryName) {
    GString head = registryName;
    // Also true when the two names are equal, so a caller that wants only extended names must test
    // equality first. A registry name shorter than the ICC's compares unequal.
    return head.Mid(0, int32_t(std::strlen(kICCRegistryName))) == GString(kICCRegistryName);
}

} // namespace

int32_t CheckDestOutputProfile(const GOOutputIntent& intent, int32_t version, int32_t& colorKind) {
    if (!IntentHasProfile(intent)) {
        if (VersionNeedsEmbeddedProfile(version))
            return IntentHasProfileRef(intent) ? kProfileReferenceNotAllowed
                                               : kDestinationProfileMissing;
        return kOutputIntentOK;
    }
    const GAObject profile = IntentValueOf(intent.GetDict(), "DestOutputProfile");
    // Comes before the version tests, so for PDF/X-4p a value that is not a stream gives
    // kProfileUnsuitable, and only a real stream gives kProfileEmbeddedInExternalVersion.
    if (profile.GetType() != GAObjectImp::kStream)
        return kProfileUnsuitable;
    if (version == kPDFX4p)
        return kProfileEmbeddedInExternalVersion;
    if (version == kPDFX6p)
        return IntentHasProfileRef(intent) ? kProfileAndReference : kOutputIntentOK;
    const ICCProfileInfo facts = FactsOfProfileStream(GAStream(profile));
    // Written before the verdict, so the caller learns the colour kind even when the profile fails
    // for this version. The returns above leave it untouched.
    colorKind = facts.ColorKindCode();
    return facts.CheckForVersion(version);
}

int32_t CheckDestOutputProfileRef(const GOOutputIntent& intent, int32_t version,
                                  int32_t& colorKind) {
    if (!VersionTakesProfileRef(version)) {
        // The reference is refused here even when an embedded profile stands beside it.
        if (VersionNeedsEmbeddedProfile(version) && IntentHasProfileRef(intent))
            return kProfileReferenceNotAllowed;
        return kOutputIntentOK;
    }
    const GAObject value = IntentValueOf(intent.GetDict(), "DestOutputProfileRef");
    // A missing key arrives as the null object, which is not a dictionary, so for these versions
    // no reference is reported as a malformed one.
    if (!IsWellFormedProfileRef(value, version))
        return kProfileReferenceMalformed;
    // Set first because a PDF/X-6p reference may have no ProfileCS and then keeps this value; for
    // example, "CMYK" replaces it with kIntentKindCMYK.
    colorKind = kIntentKindNone;
    GBuffer space;
    if (IntentBytesOf(GADict(value), "ProfileCS", space))
        colorKind = KindOfRefProfileSpace(space);
    return kOutputIntentOK;
}

bool CheckProfileRefURLs(const GAObject& urls) {
    if (!urls.IsValid() || urls.GetType() != GAObjectImp::kArray)
        return false;
    try {
        const GAArray array(urls);
        const int32_t count = array.GetCount();
        if (count < 1)
            return false;
        // One bad entry fails the whole array, and an entry that cannot be fetched ends in the
        // catch below with the same answer.
        for (int32_t i = 0; i < count; ++i) {
            if (!IsURLFileSpec(array.Get(i)))
                return false;
        }
        return true;
    } catch (const GException&) {
        return false;
    }
}

int32_t MatchDestOutputProfileRef(const GOOutputIntent& intent, const ICCProfileInfo& expected) {
    const GAObject value = IntentValueOf(intent.GetDict(), "DestOutputProfileRef");
    if (value.GetType() != GAObjectImp::kDict)
        return kProfileReferenceMismatch;
    const GADict reference(value);
    GString name;
    if (!IntentTextOf(reference, "ProfileName", name) || name != expected.description)
        return kProfileReferenceMismatch;
    GBuffer bytes;
    if (!IntentBytesOf(reference, "CheckSum", bytes) || bytes != expected.checkSum)
        return kProfileReferenceMismatch;
    // The result is ignored on purpose: without a readable ProfileCS the bytes are empty, which
    // equals the text of an engine kind that a reference cannot name. With colorKind 4 expected,
    // an absent ProfileCS is therefore a mismatch.
    IntentBytesOf(reference, "ProfileCS", bytes);
    if (bytes != ProfileSpaceOfEngineKind(expected.colorKind))
        return kProfileReferenceMismatch;
    // An absent ICCVersion is compared as 0, so it matches only a profile whose own version field
    // is 0.
    uint32_t version = 0;
    if (IntentHasKey(reference, "ICCVersion")) {
        if (!IntentBytesOf(reference, "ICCVersion", bytes))
            return kProfileReferenceMismatch;
        version = ICCVersionOfBytes(bytes);
    }
    return version == expected.versionField ? kOutputIntentOK : kProfileReferenceMismatch;
}

int32_t CheckOutputConditionRegistry(const GOOutputIntent& intent, int32_t version,
                                     GString& identifier, GString& registryName) {
    registryName.Clear();
    const GADict& dict = intent.GetDict();
    if (!IntentTextOf(dict, "OutputConditionIdentifier", identifier))
        return kNoConditionIdentifier;
    const bool characterization = IsCharacterizationName(identifier);
    switch (version) {
    case kPDFX1a2001:
    case kPDFX32002:
        // For these two versions either a registered characterization or an embedded profile is
        // enough. The registry name is read only for the caller and does not affect the result.
        if (characterization || IntentHasProfile(intent)) {
            IntentTextOf(dict, "RegistryName", registryName);
            return kOutputIntentOK;
        }
        return IntentHasProfileRef(intent) ? kProfileReferenceNotAllowed : kNoCharacterization;
    case kPDFX1a2003:
    case kPDFX32003:
    case kPDFX4:
    case kPDFX4p:
    case kPDFX6:
    case kPDFX6p: {
        const bool hasRegistry = IntentTextOf(dict, "RegistryName", registryName);
        // The exact name is tested before the prefix, because RegistryBeginsWithICC is true for it
        // too. The ICC's registry with a known characterization passes here without a profile,
        // even for the 2003 versions.
        if (hasRegistry && registryName == GString(kICCRegistryName))
            return characterization ? kOutputIntentOK : kRegistryWithoutCharacterization;
        if (hasRegistry && RegistryBeginsWithICC(registryName))
            return kRegistryNameExtended;
        // Reached with another registry or none, where the identifier alone does not define the
        // condition for the 2003 versions. The PDF/X-4 and PDF/X-6 families pass on, as their
        // profiles are judged by the two destination checks.
        if ((version == kPDFX1a2003 || version == kPDFX32003) && !IntentHasProfile(intent))
            return IntentHasProfileRef(intent) ? kProfileReferenceNotAllowed
                                               : kDestinationProfileMissing;
        return kOutputIntentOK;
    }
    // For the remaining versions, PDF/A among them, the identifier is enough and registryName
    // stays empty.
    default:
        return kOutputIntentOK;
    }
}

int32_t ReadOutputIntentCondition(const GOOutputIntent& intent, GString& identifier,
                                  GString& registryName, bool& isCharacterization,
                                  GAObject& destination) {
    // The outs are reset before the first return, so a caller may use them whatever the code is.
    identifier.Clear();
    registryName.Clear();
    isCharacterization = false;
    destination = GAObject();
    const GADict& dict = intent.GetDict();
    if (!IntentTextOf(dict, "OutputConditionIdentifier", identifier))
        return kNoConditionIdentifier;
    isCharacterization = IsCharacterizationName(identifier);
    const bool hasProfile = IntentHasProfile(intent);
    const bool hasRef = IntentHasProfileRef(intent);
    // The embedded profile takes precedence over a reference. If its value cannot be read,
    // destination stays null while hasProfile is still true, so the result below is not
    // kDestinationProfileMissing.
    if (hasProfile)
        destination = IntentValueOf(dict, "DestOutputProfile");
    else if (hasRef)
        destination = IntentValueOf(dict, "DestOutputProfileRef");
    // With a registry name a missing destination is accepted; only the ICC's name paired with an
    // unregistered identifier fails.
    if (IntentTextOf(dict, "RegistryName", registryName)) {
        return registryName == GString(kICCRegistryName) && !isCharacterization
                   ? kRegistryWithoutCharacterization
                   : kOutputIntentOK;
    }
    // Without a registry name a destination key is required, even when the identifier names a
    // characterization.
    return hasProfile || hasRef ? kOutputIntentOK : kDestinationProfileMissing;
}

int32_t CheckOutputIntentCondition(const GOOutputIntent& intent) {
    GString identifier;
    GString registryName;
    bool isCharacterization = false;
    GAObject destination;
    return ReadOutputIntentCondition(intent, identifier, registryName, isCharacterization,
                                     destination);
}

} // namespace GOPDFXSupport
