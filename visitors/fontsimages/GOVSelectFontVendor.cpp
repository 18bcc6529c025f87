/*
 * Selects texts by whether their font comes from a given vendor, with a flag that turns the answer
 * round. IsFromVendor makes the judgement from the font program and, for some vendors, the font
 * name; it is static and uses no member, so it can be called without a visitor. SelectTextBase
 * only compares its result with the flag. The vendor name and the flag are kept both as members
 * and as settings, which the publish and load methods keep in step.
 */
#include "visitors/fontsimages/GOVSelectFontVendor.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFFont.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/resources/GOStandardFontNames.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {
namespace selectfontvendor {

const uint32_t kSelectFontVendorWorkflowFlags = 0x2000;
const GBuffer kVendorNameKey("VendorName");
const GBuffer kMustBeFromVendorKey("MustBeFromVendor");

GSharedObject<GValueImp> VendorTextValue(const GString& text) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(text));
}

GSharedObject<GValueImp> VendorFlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Counts 16-bit units: a text of 5 plain letters gives 10 bytes and so 5. The conversion works on
// a copy because the argument must stay as it is.
int32_t VendorTextLength(const GString& text) {
    GString units(text);
    units.MakeUnicode();
    return units.Bytes().Length() / 2;
}

} // namespace selectfontvendor
} // namespace

GOVSelectFontVendor::GOVSelectFontVendor(const GString& vendorName, bool mustBeFromVendor)
    : mVendorName(vendorName), mMustBeFromVendor(mustBeFromVendor) {
    PublishDefaults();
    SetFlags(selectfontvendor::kSelectFontVendorWorkflowFlags);
    SetSubID(0);
}

GOVSelectFontVendor::GOVSelectFontVendor(const GOVSelectFontVendor& other) = default;

GOVSelectFontVendor::~GOVSelectFontVendor() = default;

GOVisitorBase* GOVSelectFontVendor::Clone() const {
    return new GOVSelectFontVendor(*this);
}

int32_t GOVSelectFontVendor::GetVersion() const {
    return 1;
}

void GOVSelectFontVendor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kVendorNameTag, mVendorName);
    record.WriteBool(kMustBeFromVendorTag, mMustBeFromVendor);
}

bool GOVSelectFontVendor::ReadSettings(const GOTaggedRecord& record) {
    record.ReadText(kVendorNameTag, mVendorName);
    record.ReadBool(kMustBeFromVendorTag, mMustBeFromVendor);
    // Brings the settings in line with what was just read.
    PublishValues();
    return true;
}

void GOVSelectFontVendor::PublishDefaults() {
    using namespace selectfontvendor;
    DeclareSetting(kVendorNameKey, VendorTextValue(mVendorName));
    DeclareSetting(kMustBeFromVendorKey, VendorFlagValue(mMustBeFromVendor));
}

void GOVSelectFontVendor::PublishValues() {
    using namespace selectfontvendor;
    SetSetting(kVendorNameKey, VendorTextValue(mVendorName));
    SetSetting(kMustBeFromVendorKey, VendorFlagValue(mMustBeFromVendor));
}

void GOVSelectFontVendor::LoadSettings() {
    using namespace selectfontvendor;
    // A missing value or one of another kind leaves the member unchanged; the same goes for the
    // flag.
    if (const GString* name = GetValueAs<GString>(GetSetting(kVendorNameKey).Get()))
        mVendorName = *name;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kMustBeFromVendorKey).Get()))
        mMustBeFromVendor = *flag;
}

bool GOVSelectFontVendor::IsFromVendor(GOFontResource& font, const GString& vendorName) {
    GFFont program;
    if (!font.GetFontProgram(program) || program.IsEmpty())
        return false;
    GString vendor(vendorName);
    GString text;
    // The chain stops at the first text the program has, and that text alone decides. If the
    // vendor name is present but does not contain the vendor, the manufacturer, designer and
    // notice are not consulted.
    if (program.GetVendorName(text) || program.GetManufacturer(text) || program.GetDesigner(text))
        return text.Find(vendor, 0) >= 0;
    GString notice;
    const bool hasNotice = program.GetNotice(notice);
    GString adobe("Adobe");
    // For a vendor whose name does not contain "Adobe", a single mention in the notice is enough.
    if (vendor.Find(adobe, 0) < 0)
        return hasNotice && notice.Find(vendor, 0) >= 0;
    GString name;
    font.GetFontName(name, true);
    // Comes before the notice is required, so a font with a standard name passes even when its
    // program has no notice.
    if (IsStandardFontName(name))
        return true;
    if (!hasNotice)
        return false;
    const int32_t first = notice.Find(vendor, 0);
    if (first < 0)
        return false;
    // An Adobe vendor must be named twice in the notice. In "Adobe font by Adobe" the first hit is
    // at 0, the length is 19, and the search from 1 finds the second at 14, so the font passes;
    // "Adobe font" alone fails. The length test keeps the start of the second search inside the
    // notice.
    return first < selectfontvendor::VendorTextLength(notice) - 1 &&
           notice.Find(vendor, first + 1) >= 0;
}

bool GOVSelectFontVendor::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    // With the flag set, a font from the vendor gives true != true and is passed over, and one
    // without a program is selected. With the flag clear, both answers swap.
    return IsFromVendor(*font, mVendorName) != mMustBeFromVendor;
}
