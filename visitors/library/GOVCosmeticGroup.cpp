/*
 * Implements a visitor that declares no document changes and carries a name, a comment, a
 * position, a member count and an expanded flag. Name and comment exist twice, as members and as
 * settings: LoadSettings copies settings into members, PublishValues copies them back. The other
 * three are not published as settings and are stored only through the tagged record. Whoever
 * changes the name or comment member directly must publish afterwards, as ReadSettings does.
 */
#include "visitors/library/GOVCosmeticGroup.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kNameMessage = 473500;
const int32_t kDescriptionMessage = 473501;

const GBuffer kNameKey("Name");
const GBuffer kCommentKey("Comment");

GSharedObject<GValueImp> TextValue(const GString& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(value));
}

GString DefaultName() {
    GString name;
    LookupLocalizedString(kNameMessage, name);
    return name;
}

} // namespace

// The member initialisers run before the body, so PublishDefaults declares the localised name as
// the default, beside an empty comment.
GOVCosmeticGroup::GOVCosmeticGroup()
    : mPosition(0), mMemberCount(0), mName(DefaultName()), mExpanded(true) {
    SetID(kVisitorID);
    PublishDefaults();
}

// The visitor base gives the copy a handler of its own, bound to the copy.
GOVCosmeticGroup::GOVCosmeticGroup(const GOVCosmeticGroup& other)
    : GOVisitorBase(other), mPosition(other.mPosition), mMemberCount(other.mMemberCount),
      mName(other.mName), mComment(other.mComment), mExpanded(other.mExpanded) {}

GOVCosmeticGroup::~GOVCosmeticGroup() = default;

GOVisitorBase* GOVCosmeticGroup::Clone() const {
    return new GOVCosmeticGroup(*this);
}

int32_t GOVCosmeticGroup::GetKind() const {
    return kCosmeticGroup;
}

int32_t GOVCosmeticGroup::OperandCount() const {
    return 1;
}

int32_t GOVCosmeticGroup::ModificationFlags() const {
    return 0;
}

// Nothing needs rejecting, since an empty name is replaced when it is loaded or read.
bool GOVCosmeticGroup::Validate(GString&) const {
    return true;
}

bool GOVCosmeticGroup::ModifiesDocument() const {
    return false;
}

int32_t GOVCosmeticGroup::GetCategory() const {
    return 0;
}

GOProcessingStrategy& GOVCosmeticGroup::GetProcessingStrategy() {
    return mStrategy;
}

// Gives the localised name of the visitor type, whatever name this group has been given.
void GOVCosmeticGroup::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GOVCosmeticGroup::GetDescription(GString& out) const {
    LookupLocalizedString(kDescriptionMessage, out);
    // The group's own name goes into the text here, so the description follows a renaming while
    // GetName does not.
    out.ReplaceArgs(mName);
}

void GOVCosmeticGroup::PublishDefaults() {
    DeclareSetting(kNameKey, TextValue(mName));
    DeclareSetting(kCommentKey, TextValue(mComment));
}

void GOVCosmeticGroup::PublishValues() {
    SetSetting(kNameKey, TextValue(mName));
    SetSetting(kCommentKey, TextValue(mComment));
}

// A setting that yields no text leaves its member alone. An emptied name falls back to the
// localised default, but an empty comment is kept, so a comment can be cleared.
void GOVCosmeticGroup::LoadSettings() {
    if (const GString* name = GetValueAs<GString>(GetSetting(kNameKey).Get())) {
        mName = *name;
        if (mName.IsEmpty())
            mName = DefaultName();
    }
    if (const GString* comment = GetValueAs<GString>(GetSetting(kCommentKey).Get()))
        mComment = *comment;
}

void GOVCosmeticGroup::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPositionTag, mPosition);
    record.WriteText(kNameTag, mName);
    record.WriteText(kCommentTag, mComment);
    record.WriteLong(kMemberCountTag, mMemberCount);
    record.WriteBool(kExpandedTag, mExpanded);
}

// Each field is looked up by its own tag and keeps its present value when the read fails: a record
// with just the name tag changes mName alone and still returns true.
bool GOVCosmeticGroup::ReadSettings(const GOTaggedRecord& record) {
    int32_t number = 0;
    if (record.ReadLong(kPositionTag, number))
        mPosition = number;
    if (record.ReadLong(kMemberCountTag, number))
        mMemberCount = number;
    GString text;
    if (record.ReadText(kNameTag, text))
        mName = text.IsEmpty() ? DefaultName() : text;
    // The buffer may still hold the name at this point, so it is used only when the comment was
    // really read.
    if (record.ReadText(kCommentTag, text))
        mComment = text;
    bool expanded = true;
    if (record.ReadBool(kExpandedTag, expanded))
        mExpanded = expanded;
    // Without this the settings would keep the former name and comment, and the next LoadSettings
    // would bring them back over the values just read.
    PublishValues();
    return true;
}

// Registered without SetFlags: the workflow flags keep their fresh value.
void CreateCosmeticGroup() {
    Register(new GOVCosmeticGroup);
}
