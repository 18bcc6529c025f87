/*
 * Carries the properties of a PDF file between a stored dictionary and plain fields. Reading goes
 * through small typed helpers that check an entry's type before using it, so a missing or mistyped
 * entry becomes a default instead of an error. Writing uses matching helpers and picks entry forms
 * that Read maps back to the same field values. Equality and hashing cover the same set of fields
 * and must be changed together.
 */
#include "report/values/GrValueFileInfo.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueFileInfoType("Type");
const GName kNumberOfPages("NumberOfPages");
const GName kMajor("Major");
const GName kMinor("Minor");
const GName kGrValueFileInfoUniqueID("UniqueID");
const GName kDIPath("DIPath");
const GName kRelativeDIPath("RelativeDIPath");
const GName kCreationDate("CreationDate");
const GName kModDate("ModDate");
const GName kProducer("Producer");
const GName kCreator("Creator");
const GName kAuthor("Author");
const GName kTitle("Title");
const GName kSubject("Subject");
const GName kKeywords("Keywords");
const GName kTrapped("Trapped");
const GName kWasRepairedOnOpen("WasRepairedOnOpen");
const GName kIsLinearized("IsLinearized");
const GName kHasThumbnails("HasThumbnails");
const GName kLeftToRightReading("LeftToRightReading");
const GName kHasJobTicket("HasJobTicket");
const GName kEncryption("Encryption");
const GName kPermissions("Permissions");
const GName kPrinergyTrapped("PrinergyTrapped");

// The type is checked before the entry is treated as a string, so a missing key, a name or a
// number all give the empty text.
GString TextEntry(const GADict& dict, const GName& key) {
    const GAObject entry = dict.Get(key);
    return entry.GetType() == GAObjectImp::kString ? GAString(entry).GetText() : GString();
}

// An entry that is not a boolean counts as false, so a caller cannot tell a missing flag from a
// stored false.
bool BoolEntry(const GADict& dict, const GName& key) {
    const GAObject entry = dict.Get(key);
    return entry.GetType() == GAObjectImp::kBool && GABool(entry).GetValue();
}

// The integral value of a number entry; false (and 0) for anything else.
bool ReadIntegerEntry(const GADict& dict, const GName& key, int32_t& out) {
    out = 0;
    const GAObject entry = dict.Get(key);
    // A number that is not an integer is refused as a whole, not rounded, and the caller sees the
    // same result as for a missing entry.
    if (entry.GetType() != GAObjectImp::kNumber || !GANumber(entry).IsInteger())
        return false;
    out = GANumber(entry).GetInt();
    return true;
}

// Success is judged by the returned flag and not by the value, so a stored 0 is kept: a "Major" of
// 0 reads as 0, while a missing one reads as the fallback -1.
int32_t IntegerEntry(const GADict& dict, const GName& key, int32_t fallback) {
    int32_t value = 0;
    return ReadIntegerEntry(dict, key, value) ? value : fallback;
}

// Writes the entry even when the text is empty, which keeps the key present in the dictionary.
void PutText(const GADict& dict, const GADoc& target, const GName& key, const GString& text) {
    dict.Put(key, GAString(target, text, GAObjectImp::kCreateDirect));
}

// Leaves the key out for an empty text. Nothing is lost, because TextEntry reads a missing key as
// the empty text.
void PutTextIfAny(const GADict& dict, const GADoc& target, const GName& key, const GString& text) {
    if (!text.IsEmpty())
        PutText(dict, target, key, text);
}

void PutNumber(const GADict& dict, const GADoc& target, const GName& key, int32_t value) {
    dict.Put(key, GANumber(target, value, GAObjectImp::kCreateDirect));
}

void PutBool(const GADict& dict, const GADoc& target, const GName& key, bool value) {
    dict.Put(key, GABool(target, value, GAObjectImp::kCreateDirect));
}

} // namespace

GrValueFileInfo::~GrValueFileInfo() = default;

// Assigns every field, so an object can be read again without keeping old values. The defaults
// used here for missing entries are not those of a newly made object: encryption becomes 0 and not
// 4, left-to-right reading false and not true, and the thumbnails kSomeThumbnails and not
// kNoThumbnails.
void GrValueFileInfo::Read(const GAObject& stored) {
    const GADict dict(stored);
    mProducer = TextEntry(dict, kProducer);
    mCreator = TextEntry(dict, kCreator);
    mAuthor = TextEntry(dict, kAuthor);
    mTitle = TextEntry(dict, kTitle);
    mSubject = TextEntry(dict, kSubject);
    mKeywords = TextEntry(dict, kKeywords);

    // Unknown is set first and replaced only by the names "True" and "False". A string or boolean
    // entry, or another name such as "Unknown", leaves it in place.
    mTrapped = kTrappedUnknown;
    const GAObject trapped = dict.Get(kTrapped);
    if (trapped.GetType() == GAObjectImp::kName) {
        const GBuffer name = GAName(trapped).GetValue();
        if (name == GBuffer("True"))
            mTrapped = kTrappedTrue;
        else if (name == GBuffer("False"))
            mTrapped = kTrappedFalse;
    }

    mPageCount = IntegerEntry(dict, kNumberOfPages, 0);
    // Here -1 marks an absent version part, since 0 is a possible stored number.
    mMajor = IntegerEntry(dict, kMajor, -1);
    mMinor = IntegerEntry(dict, kMinor, -1);

    // Both identifiers are cleared first and then taken separately, so an element that is not a
    // string leaves only its own half empty. They are read as bytes and not as text, because a
    // file identifier is binary data.
    mFileID1 = GBuffer();
    mFileID2 = GBuffer();
    const GAObject ids = dict.Get(kGrValueFileInfoUniqueID);
    if (ids.GetType() == GAObjectImp::kArray) {
        const GAArray array(ids);
        if (array.Get(0).GetType() == GAObjectImp::kString)
            mFileID1 = GAString(array.Get(0)).GetBytes();
        if (array.Get(1).GetType() == GAObjectImp::kString)
            mFileID2 = GAString(array.Get(1)).GetBytes();
    }

    mPath = TextEntry(dict, kDIPath);
    mRelativePath = TextEntry(dict, kRelativeDIPath);
    mCreationDate = TextEntry(dict, kCreationDate);
    mModDate = TextEntry(dict, kModDate);

    mRepaired = BoolEntry(dict, kWasRepairedOnOpen);
    mLinearized = BoolEntry(dict, kIsLinearized);
    mLeftToRight = BoolEntry(dict, kLeftToRightReading);
    mJobTicket = BoolEntry(dict, kHasJobTicket);

    mEncryption = IntegerEntry(dict, kEncryption, 0);
    mPermissions = IntegerEntry(dict, kPermissions, 0);
    mPrinergyTrapped = IntegerEntry(dict, kPrinergyTrapped, 0);

    // The thumbnail state has three values and is therefore stored as a string, not as a boolean.
    // A missing entry leaves the buffer empty, which matches neither word and ends as
    // kSomeThumbnails; so do "latent" and an entry of another type.
    GBuffer thumbnails;
    const GAObject thumbs = dict.Get(kHasThumbnails);
    if (thumbs.GetType() == GAObjectImp::kString)
        thumbnails = GAString(thumbs).GetBytes();
    if (thumbnails == GBuffer("false"))
        mThumbnails = kNoThumbnails;
    else if (thumbnails == GBuffer("true"))
        mThumbnails = kAllThumbnails;
    else
        mThumbnails = kSomeThumbnails;
}

GAObject GrValueFileInfo::Write(const GADoc& target) const {
    const GADict dict(target, GAObjectImp::kCreateIndirect);
    dict.Put(kGrValueFileInfoType, GAName(target, ValueTypeName(kFileInfo), GAObjectImp::kCreateDirect));
    // The numbers are written even at their defaults, so a version part of -1 is stored as -1 and
    // reads back the same.
    PutNumber(dict, target, kNumberOfPages, mPageCount);
    PutNumber(dict, target, kMajor, mMajor);
    PutNumber(dict, target, kMinor, mMinor);
    // Both identifiers are appended even when empty, because Read tells them apart by position:
    // leaving out an empty first one would move the second to index 0.
    const GAArray ids(target, GAObjectImp::kCreateDirect);
    ids.Append(GAString(target, mFileID1, GAObjectImp::kCreateDirect));
    ids.Append(GAString(target, mFileID2, GAObjectImp::kCreateDirect));
    dict.Put(kGrValueFileInfoUniqueID, ids);
    PutText(dict, target, kDIPath, mPath);
    PutTextIfAny(dict, target, kCreationDate, mCreationDate);
    PutTextIfAny(dict, target, kModDate, mModDate);
    PutTextIfAny(dict, target, kProducer, mProducer);
    PutTextIfAny(dict, target, kCreator, mCreator);
    PutTextIfAny(dict, target, kAuthor, mAuthor);
    PutTextIfAny(dict, target, kTitle, mTitle);
    PutTextIfAny(dict, target, kSubject, mSubject);
    PutTextIfAny(dict, target, kKeywords, mKeywords);
    // Any code other than the two known ones is written as "Unknown", which Read turns into
    // kTrappedUnknown.
    const char* trapped = mTrapped == kTrappedTrue    ? "True"
                          : mTrapped == kTrappedFalse ? "False"
                                                      : "Unknown";
    dict.Put(kTrapped, GAName(target, GBuffer(trapped), GAObjectImp::kCreateDirect));
    PutTextIfAny(dict, target, kRelativeDIPath, mRelativePath);
    PutBool(dict, target, kWasRepairedOnOpen, mRepaired);
    PutBool(dict, target, kIsLinearized, mLinearized);
    // The words must stay in step with Read, which compares them byte for byte. "latent" needs no
    // comparison there, as everything except "false" and "true" gives kSomeThumbnails.
    const char* thumbnails = mThumbnails == kNoThumbnails    ? "false"
                             : mThumbnails == kAllThumbnails ? "true"
                                                             : "latent";
    dict.Put(kHasThumbnails, GAString(target, GBuffer(thumbnails), GAObjectImp::kCreateDirect));
    PutBool(dict, target, kLeftToRightReading, mLeftToRight);
    PutBool(dict, target, kHasJobTicket, mJobTicket);
    PutNumber(dict, target, kEncryption, mEncryption);
    PutNumber(dict, target, kPermissions, mPermissions);
    PutNumber(dict, target, kPrinergyTrapped, mPrinergyTrapped);
    return dict;
}

// Combines the fields that Equals compares. The relative path is left out because Equals ignores
// it: two values differing only in that path are equal and must have the same hash. A field added
// here must be added to Equals too.
uint32_t GrValueFileInfo::Hash() const {
    uint32_t hash = mFileID1.Hash() ^ mFileID2.Hash();
    for (const GString* text : {&mPath, &mCreationDate, &mModDate, &mProducer, &mCreator, &mAuthor,
                                &mTitle, &mSubject, &mKeywords})
        hash ^= text->Hash();
    // The cast is well defined for negative numbers: -1 becomes 0xFFFFFFFF. With xor, equal
    // numbers cancel, so a major and minor version that are both -1 together add nothing.
    for (const int32_t number : {mTrapped, mPageCount, mMajor, mMinor, mThumbnails, mEncryption,
                                 mPermissions, mPrinergyTrapped})
        hash ^= static_cast<uint32_t>(number);
    // The flags share the lowest bit, so together they add their parity: three set flags give 1,
    // two give 0. Values that collide in this way are told apart by Equals.
    for (const bool flag : {mRepaired, mLinearized, mLeftToRight, mJobTicket})
        hash ^= flag ? 1u : 0u;
    return hash;
}

bool GrValueFileInfo::Equals(const GrValue& other) const {
    // The type code must be checked before the cast below, which does no check of its own.
    if (other.GetType() != kFileInfo)
        return false;
    const GrValueFileInfo& o = static_cast<const GrValueFileInfo&>(other);
    return mFileID1 == o.mFileID1 && mFileID2 == o.mFileID2 && mPath == o.mPath &&
           mCreationDate == o.mCreationDate && mModDate == o.mModDate && mProducer == o.mProducer &&
           mCreator == o.mCreator && mAuthor == o.mAuthor && mTitle == o.mTitle &&
           mSubject == o.mSubject && mKeywords == o.mKeywords && mTrapped == o.mTrapped &&
           mPageCount == o.mPageCount && mMajor == o.mMajor && mMinor == o.mMinor &&
           mRepaired == o.mRepaired && mLinearized == o.mLinearized &&
           mThumbnails == o.mThumbnails && mLeftToRight == o.mLeftToRight &&
           mJobTicket == o.mJobTicket && mEncryption == o.mEncryption &&
           mPermissions == o.mPermissions && mPrinergyTrapped == o.mPrinergyTrapped;
}

// Two file infos are never less than one another, even when Equals tells them apart. Neither being
// less is therefore no proof that they are equal.
bool GrValueFileInfo::Less(const GrValue& other) const {
    return other.GetType() != kFileInfo && KindLess(other);
}

void GrValueFileInfo::Accept(GrValueVisitor& visitor) const {
    visitor.VisitFileInfo(*this);
}
