/*
 * Reports texts set in the fonts that an attached GOVSelectCityFonts looks for. The select does
 * the matching and CheckTextBase logs the font name for the texts it is called with. There are no
 * settings, so nothing is written, and reading merely attaches a new select.
 */
#include "visitors/fontsimages/GOVCheckCityFonts.h"

#include "core/localization/GStringTable.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectCityFonts.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"

namespace {
namespace checkcityfonts {

// These are the object kinds the default strategy is asked to handle, contents and clipping
// objects, combined into one set by the constructor.
const int32_t kCityContentKinds = 83;
const int32_t kCityClippingObjectKind = 47;
const uint32_t kCheckCityFontsWorkflowFlags = 0x2000;
const int32_t kCheckCityFontsNameMessage = 492325;
const int32_t kCityFontFinding = 4308425;

} // namespace checkcityfonts
} // namespace

GOVCheckCityFonts::GOVCheckCityFonts() {
    using namespace checkcityfonts;
    SetSelectVisitor(new GOVSelectCityFonts);
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kCityContentKinds) |
                                  GOObjectKindSet(kCityClippingObjectKind));
    SetFlags(kCheckCityFontsWorkflowFlags);
    SetSubID(0);
}

GOVCheckCityFonts::GOVCheckCityFonts(const GOVCheckCityFonts& other) = default;

GOVCheckCityFonts::~GOVCheckCityFonts() = default;

GOVisitorBase* GOVCheckCityFonts::Clone() const {
    return new GOVCheckCityFonts(*this);
}

int32_t GOVCheckCityFonts::GetVersion() const {
    return 1;
}

void GOVCheckCityFonts::GetName(GString& out) const {
    LookupLocalizedString(checkcityfonts::kCheckCityFontsNameMessage, out);
}

void GOVCheckCityFonts::WriteSettings(const GOTaggedRecord&) const {}

// The record is ignored because there is nothing stored in it. The select is replaced by a fresh
// one and reading succeeds whatever the record holds.
bool GOVCheckCityFonts::ReadSettings(const GOTaggedRecord&) {
    SetSelectVisitor(new GOVSelectCityFonts);
    return true;
}

// The finding is skipped when no record configuration exists, since there would be nothing to log
// into.
void GOVCheckCityFonts::CheckTextBase(GOTextBase* textBase) {
    if (HasRecordConfiguration())
        GOVFontNameFinding::Log(*this, textBase);
}

void GOVCheckCityFonts::ConfigurationCreated() {
    SetMessage(checkcityfonts::kCityFontFinding);
}

void CreateCheckCityFonts(GOVisitorRegistration&) {
    Register(new GOVCheckCityFonts);
}
