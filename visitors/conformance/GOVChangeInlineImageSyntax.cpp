/*
 * Controls the length key of inline images in two places. VisitDocument turns the mode into a
 * setting among the document's parameters, and ChangeInlineImage edits the dictionary of each
 * image it is given through AdjustLengthKey. Both start from mMode, and both resolve the
 * version-dependent mode by the same rule, from the major version. The mode itself comes from the
 * constructor, a settings record or a published setting.
 */
#include "visitors/conformance/GOVChangeInlineImageSyntax.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/content/GOContent.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/conformance/GOVChangeInlineImageSyntaxValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {
namespace changeinlineimagesyntax {

const int32_t kNameMessage = 475995;
const int32_t kRecordMessage = 4312170;
const uint32_t kWorkflowFlags = 0x1F000;
const GBuffer kModeKey("WriteInlineImageLengthKey");

// The report texts of the modes 0 to 4.
int32_t ModeText(int32_t mode) {
    switch (mode) {
    case GOVChangeInlineImageSyntax::kKeepLengthKey:
        return 4312174;
    case GOVChangeInlineImageSyntax::kWriteLengthKey:
        return 4312172;
    case GOVChangeInlineImageSyntax::kOmitLengthKey:
        return 4312171;
    case GOVChangeInlineImageSyntax::kByDocumentVersion:
        return 4312173;
    case GOVChangeInlineImageSyntax::kFixInvalidLengthKey:
        return 4312177;
    // Zero stands for no text; ConfigurationCreated then logs nothing.
    default:
        return 0;
    }
}

GSharedObject<GValueImp> ModeValue(GOVChangeInlineImageSyntax::LengthKeyMode mode) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOVChangeInlineImageSyntax::LengthKeyMode>(mode));
}

bool IsNumber(const GAObject& entry) {
    return entry.IsValid() && entry.GetType() == GAObjectImp::kNumber;
}

// An entry that is a PDF null counts as absent.
bool IsPresent(const GAObject& entry) {
    return entry.IsValid() && entry.GetType() != GAObjectImp::kNull;
}

// Present and either not a number or a number whose integer part is not the data length.
bool IsWrong(const GAObject& entry, int64_t length) {
    if (!IsPresent(entry))
        return false;
    if (!IsNumber(entry))
        return true;
    const double value = GANumber(entry).GetReal();
    // With 120 bytes of data, 120 and 120.7 pass and 119.9 does not. Written as a negated
    // equality, the test also counts a NaN as wrong.
    return !(std::trunc(value) == double(length));
}

int32_t MajorVersionOf(const GADoc& doc) {
    int32_t major = 0;
    int32_t minor = 0;
    doc.GetVersion(major, minor);
    return major;
}

} // namespace changeinlineimagesyntax
} // namespace

GOVChangeInlineImageSyntax::GOVChangeInlineImageSyntax(LengthKeyMode mode) : mMode(mode) {
    SetID(kVisitorID);
    SetFlags(changeinlineimagesyntax::kWorkflowFlags);
    // Comes after mMode is initialised, so the declared default is the mode passed in.
    PublishDefaults();
}

GOVChangeInlineImageSyntax::GOVChangeInlineImageSyntax(const GOVChangeInlineImageSyntax& other) =
    default;

GOVChangeInlineImageSyntax::~GOVChangeInlineImageSyntax() = default;

GOVisitorBase* GOVChangeInlineImageSyntax::Clone() const {
    return new GOVChangeInlineImageSyntax(*this);
}

void GOVChangeInlineImageSyntax::GetName(GString& out) const {
    LookupLocalizedString(changeinlineimagesyntax::kNameMessage, out);
}

void GOVChangeInlineImageSyntax::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, mMode);
}

bool GOVChangeInlineImageSyntax::ReadSettings(const GOTaggedRecord& record) {
    int32_t mode = kKeepLengthKey;
    // A record without the tag gives the keeping mode, whatever mode the visitor was built with.
    mMode = record.ReadLong(kModeTag, mode) ? LengthKeyMode(mode) : kKeepLengthKey;
    PublishValues();
    return true;
}

void GOVChangeInlineImageSyntax::PublishDefaults() {
    DeclareSetting(changeinlineimagesyntax::kModeKey, changeinlineimagesyntax::ModeValue(mMode));
}

void GOVChangeInlineImageSyntax::PublishValues() {
    SetSetting(changeinlineimagesyntax::kModeKey, changeinlineimagesyntax::ModeValue(mMode));
}

void GOVChangeInlineImageSyntax::LoadSettings() {
    // The mode changes only when the setting holds a value of this very type.
    if (const LengthKeyMode* mode =
            GetValueAs<LengthKeyMode>(GetSetting(changeinlineimagesyntax::kModeKey).Get()))
        mMode = *mode;
}

void GOVChangeInlineImageSyntax::ConfigurationCreated() {
    using namespace changeinlineimagesyntax;
    SetMessage(kRecordMessage);
    if (const int32_t text = ModeText(mMode))
        LogOwnStringIDNoInstance(GName("NewWriteInlineImageLengthKey"), text);
}

// Gives 1 for writing the key, 0 for leaving it out and 2 for following the image. By document
// version, a PDF 1.7 file gives 0 and a PDF 2.0 file gives 1.
int32_t GOVChangeInlineImageSyntax::WriterSettingOf(LengthKeyMode mode, int32_t majorVersion) {
    switch (mode) {
    case kWriteLengthKey:
        return 1;
    case kOmitLengthKey:
        return 0;
    case kByDocumentVersion:
        return majorVersion == 1 ? 0 : 1;
    default:
        // Keeping and correcting both write what the image has, with the right value.
        return 2;
    }
}

void GOVChangeInlineImageSyntax::VisitDocument(GODocument* document) {
    if (document) {
        const GADoc doc = document->GetPDFDoc();
        const int32_t setting =
            WriterSettingOf(mMode, changeinlineimagesyntax::MajorVersionOf(doc));
        // Setting the parameter adds no instance to the record; only a changed image does that, in
        // ChangeInlineImage.
        if (doc.GetParams().mWriteInlineImageLengthKey != setting)
            doc.GetParams().mWriteInlineImageLengthKey = setting;
    }
    GOVDefaultChange::VisitDocument(document);
}

// Brings one image's dictionary into line with the mode and answers whether it was changed. It
// works from its arguments alone and does not look at mMode.
bool GOVChangeInlineImageSyntax::AdjustLengthKey(GOInlineImage& image, LengthKeyMode mode,
                                                 int32_t majorVersion) {
    using namespace changeinlineimagesyntax;
    static const GName kL("L");
    static const GName kLength("Length");
    const GADict& dict = image.GetDictionary();
    // The length of the data the image holds is the measure for both spellings of the key.
    const int64_t n = image.GetData().Length();
    const GAObject l = dict.Get(kL);
    const GAObject length = dict.Get(kLength);
    // Resolved before the switch, which therefore needs no case for it.
    if (mode == kByDocumentVersion)
        mode = majorVersion == 1 ? kOmitLengthKey : kWriteLengthKey;
    switch (mode) {
    case kWriteLengthKey:
        // A number under either key is enough, whatever its value; comparing values is left to the
        // fixing mode.
        if (IsNumber(l) || IsNumber(length))
            return false;
        dict.Put(kL, GANumber(dict.GetDoc(), double(n), GAObjectImp::kCreateDirect));
        return true;
    case kOmitLengthKey:
        // One numeric entry is enough to make both keys go, whatever kind the other one is.
        if (!IsNumber(l) && !IsNumber(length))
            return false;
        dict.Remove(kL);
        dict.Remove(kLength);
        return true;
    case kFixInvalidLengthKey:
        // An absent key is not wrong, so an image with neither key stays as it is. For 120 bytes,
        // an L of 120 beside a Length of 90 ends as a single L of 120.
        if (!IsWrong(l, n) && !IsWrong(length, n))
            return false;
        dict.Put(kL, GANumber(dict.GetDoc(), double(n), GAObjectImp::kCreateDirect));
        dict.Remove(kLength);
        return true;
    default:
        return false;
    }
}

int32_t GOVChangeInlineImageSyntax::ChangeInlineImage(GOInlineImage* inlineImage) {
    if (!inlineImage)
        return 0;
    // The version is that of the document which owns the image's dictionary.
    const int32_t major =
        changeinlineimagesyntax::MajorVersionOf(inlineImage->GetDictionary().GetDoc());
    if (!AdjustLengthKey(*inlineImage, mMode, major))
        return 0;
    // An inline image is part of its content stream, so the content has to be marked as changed
    // for the edited dictionary to be written out.
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    AddOwnInstance();
    return 3;
}

void CreateChangeInlineImageSyntax(GOVisitorRegistration&) {
    // The registered prototype starts with leaving the key out; a record or setting can choose
    // another mode later.
    Register(new GOVChangeInlineImageSyntax(GOVChangeInlineImageSyntax::kOmitLengthKey));
}
