/*
 * Selects a document by whether its streams are ASCII or binary. DecideDocument has the static
 * IsASCIIDocument walk the PDF objects with a GAVGetFilterFormatCompr, compares the answer with
 * the wanted format and keeps the result in mSelected. The wanted format lives in mDataFormat and
 * is mirrored in the "DocDataFormat" setting, which the Publish methods write and LoadSettings
 * reads back.
 */
#include "visitors/document/GOVSelectByDocDataFormat.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/document/GAVGetFilterFormatCompr.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbydocdataformat {

const int32_t kNameMessage = 400480;
const int32_t kBinaryDescription = 400482;
const int32_t kASCIIDescription = 400481;
const uint32_t kWorkflowFlags = 2;
const GBuffer kDocDataFormatKey("DocDataFormat");

} // namespace selectbydocdataformat
} // namespace

GOVSelectByDocDataFormat::GOVSelectByDocDataFormat(int32_t dataFormat)
    : mDataFormat(dataFormat), mSelected(false) {
    SetID(kVisitorID);
    SetFlags(selectbydocdataformat::kWorkflowFlags);
    // Declares the format just passed in as the default, so mDataFormat has to be set first.
    PublishDefaults();
}

GOVSelectByDocDataFormat::GOVSelectByDocDataFormat(const GOVSelectByDocDataFormat& other) = default;

GOVSelectByDocDataFormat::~GOVSelectByDocDataFormat() = default;

bool GOVSelectByDocDataFormat::IsASCIIDocument(GODocument* document) {
    GAVGetFilterFormatCompr format(true);
    GAPartialProcessingStrategy strategy(false, false);
    // Metadata streams are left out of the walk, so a byte above 127 in one of them does not make
    // an otherwise ASCII document binary.
    strategy.AddKey(GName("Metadata"));
    GProgressSection section(0.0);
    document->GetPDFDoc().Process(format, strategy);
    return format.IsASCIIOnly();
}

GOVisitorBase* GOVSelectByDocDataFormat::Clone() const {
    return new GOVSelectByDocDataFormat(*this);
}

int32_t GOVSelectByDocDataFormat::GetVersion() const {
    return 1;
}

void GOVSelectByDocDataFormat::GetName(GString& out) const {
    LookupLocalizedString(selectbydocdataformat::kNameMessage, out);
}

void GOVSelectByDocDataFormat::GetDescription(GString& out) const {
    // Cleared first because a format other than 1 or 2 has no text, and the caller's old string
    // would otherwise remain.
    out.Clear();
    if (mDataFormat == kBinary)
        LookupLocalizedString(selectbydocdataformat::kBinaryDescription, out);
    else if (mDataFormat == kASCII)
        LookupLocalizedString(selectbydocdataformat::kASCIIDescription, out);
}

void GOVSelectByDocDataFormat::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kDocDataFormatTag, mDataFormat);
}

bool GOVSelectByDocDataFormat::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kDocDataFormatTag, mDataFormat);
    // The stored format goes to the setting as well; otherwise a later LoadSettings would bring
    // back the earlier value.
    PublishValues();
    return true;
}

void GOVSelectByDocDataFormat::PublishDefaults() {
    DeclareSetting(selectbydocdataformat::kDocDataFormatKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mDataFormat)));
}

void GOVSelectByDocDataFormat::PublishValues() {
    SetSetting(selectbydocdataformat::kDocDataFormatKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mDataFormat)));
}

void GOVSelectByDocDataFormat::LoadSettings() {
    // When the setting yields no integer, the current format is kept.
    if (const int32_t* format =
            GetValueAs<int32_t>(GetSetting(selectbydocdataformat::kDocDataFormatKey).Get()))
        mDataFormat = *format;
}

bool GOVSelectByDocDataFormat::DecideDocument(GODocument* document) {
    const bool ascii = IsASCIIDocument(document);
    // Only kBinary inverts the answer. For an ASCII document, format 1 gives false and format 2
    // gives true; an unknown value such as 7 behaves like 2.
    mSelected = mDataFormat == kBinary ? !ascii : ascii;
    return mSelected;
}

void CreateSelectByDocDataFormat(GOVisitorRegistration&) {
    Register(new GOVSelectByDocDataFormat(GOVSelectByDocDataFormat::kBinary));
}
