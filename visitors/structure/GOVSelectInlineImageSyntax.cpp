/*
 * Selects inline images whose length entry is absent, present or in conflict with the data,
 * depending on mType. SelectInlineImage looks up both spellings of the key, L and Length, and then
 * branches on the type; the two helpers decide what counts as present and what counts as a
 * different length. The type is stored as a number and mirrored in a published setting.
 */
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectinlineimagesyntax {

const int32_t kNameMessage = 406280;
const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kTypeKey("Type");

// An entry holding the null object counts as absent, in line with the PDF rule that a null value
// equals a missing entry.
bool IsPresent(const GAObject& entry) {
    return entry.IsValid() && entry.GetType() != GAObjectImp::kNull;
}

// A number entry whose value differs from the data's byte length.
bool DiffersFromLength(const GAObject& entry, int64_t length) {
    // The type is tested before the entry is wrapped as a number. Entries that are absent or no
    // number give false, and a fractional value such as 120.5 differs from a length of 120.
    return entry.IsValid() && entry.GetType() == GAObjectImp::kNumber &&
           GANumber(entry).GetReal() != double(length);
}

} // namespace selectinlineimagesyntax
} // namespace

GOVSelectInlineImageSyntax::GOVSelectInlineImageSyntax(Type type) : mType(type) {
    SetID(kVisitorID);
    SetFlags(selectinlineimagesyntax::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

GOVSelectInlineImageSyntax::GOVSelectInlineImageSyntax(const GOVSelectInlineImageSyntax& other) =
    default;

GOVSelectInlineImageSyntax::~GOVSelectInlineImageSyntax() = default;

GOVisitorBase* GOVSelectInlineImageSyntax::Clone() const {
    return new GOVSelectInlineImageSyntax(*this);
}

int32_t GOVSelectInlineImageSyntax::GetVersion() const {
    return 1;
}

void GOVSelectInlineImageSyntax::GetName(GString& out) const {
    LookupLocalizedString(selectinlineimagesyntax::kNameMessage, out);
}

void GOVSelectInlineImageSyntax::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, mType);
}

bool GOVSelectInlineImageSyntax::ReadSettings(const GOTaggedRecord& record) {
    int32_t type = kWithLength;
    // The result of ReadLong decides whether the stored number is used at all. A number outside
    // the enum is kept as it is, and SelectInlineImage then answers false through its default
    // case.
    mType = record.ReadLong(kTypeTag, type) ? Type(type) : kWithLength;
    PublishValues();
    return true;
}

void GOVSelectInlineImageSyntax::PublishDefaults() {
    DeclareSetting(selectinlineimagesyntax::kTypeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<Type>(mType)));
}

void GOVSelectInlineImageSyntax::PublishValues() {
    SetSetting(selectinlineimagesyntax::kTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<Type>(mType)));
}

void GOVSelectInlineImageSyntax::LoadSettings() {
    if (const Type* type = GetValueAs<Type>(GetSetting(selectinlineimagesyntax::kTypeKey).Get()))
        mType = *type;
}

bool GOVSelectInlineImageSyntax::SelectInlineImage(GOInlineImage* image) {
    using namespace selectinlineimagesyntax;
    if (!image)
        return false;
    const GADict& dict = image->GetDictionary();
    const GAObject shortLength = dict.Get("L");
    const GAObject length = dict.Get("Length");
    // Both keys are examined because a dictionary can carry either one or both.
    const bool hasShort = IsPresent(shortLength);
    const bool hasLength = IsPresent(length);
    switch (mType) {
    case kWithoutLength:
        return !hasShort && !hasLength;
    case kWithLength:
        return hasShort || hasLength;
    case kLengthMismatch: {
        const int64_t dataLength = image->GetData().Length();
        // A present L that is no number is a mismatch by itself. For 120 bytes of data, an L of
        // 100 selects the image here; an L of 120 passes on to Length, where 118 selects it and a
        // missing entry does not.
        if (hasShort && (shortLength.GetType() != GAObjectImp::kNumber ||
                         DiffersFromLength(shortLength, dataLength)))
            return true;
        return DiffersFromLength(length, dataLength);
    }
    default:
        return false;
    }
}

void CreateSelectInlineImageSyntax(GOVisitorRegistration&) {
    Register(new GOVSelectInlineImageSyntax(GOVSelectInlineImageSyntax::kWithLength));
}
