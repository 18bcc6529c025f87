/*
 * Reports text picked by a select visitor for one artificial font style, given as a code from 1 to
 * 3. That code, held in mArtificialType, decides the select visitor, the description and the style
 * text of the finding. It can come from the constructor, a settings record or the published
 * setting, and the select visitor must be replaced whenever it changes.
 */
#include "visitors/fontsimages/GOVCheckFontArtificial.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectFontArtificial.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"

namespace {
namespace checkfontartificial {

const int32_t kAllContentKinds = 83;
const int32_t kClippingObjectKind = 47;
const uint32_t kWorkflowFlags = 0x6000;
const int32_t kNameMessage = 410435;
const int32_t kDescriptionMessage = 410436;
const int32_t kFindingMessage = 4301070;
const GBuffer kArtificialTypeKey("ArtificialType");

struct StyleRow {
    int32_t id;
    int32_t styleText;
    int32_t reportText;
};
// By style code 1-3.
const StyleRow kStyleRows[] = {
    {1186, 410437, 4309480}, {1187, 410438, 4309481}, {1188, 410439, 4309482}};

// Codes start at 1 and the table at 0, so code 2 gives index 1, the row with ID 1187. Codes
// outside 1 to 3 give null, which callers must test for.
const StyleRow* RowOfCode(int32_t code) {
    return code >= 1 && code <= 3 ? &kStyleRows[code - 1] : nullptr;
}

// The value is wrapped as int32_t because LoadSettings asks for that same type when reading it
// back.
GSharedObject<GValueImp> TypeValue(int32_t type) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(type));
}

} // namespace checkfontartificial
} // namespace

GOVCheckFontArtificial::GOVCheckFontArtificial(int32_t artificialType)
    : mArtificialType(artificialType) {
    using namespace checkfontartificial;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kAllContentKinds) |
                                  GOObjectKindSet(kClippingObjectKind));
    // These IDs match those in kStyleRows and must change with them.
    SetID(artificialType == 2 ? 1187 : artificialType == 3 ? 1188 : 1186);
    SetSelectVisitor(new GOVSelectFontArtificial(artificialType));
    // Needs mArtificialType, which the initializer list has already set.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontArtificial::GOVCheckFontArtificial(const GOVCheckFontArtificial& other) = default;

GOVCheckFontArtificial::~GOVCheckFontArtificial() = default;

GOVisitorBase* GOVCheckFontArtificial::Clone() const {
    return new GOVCheckFontArtificial(*this);
}

int32_t GOVCheckFontArtificial::GetVersion() const {
    return 1;
}

void GOVCheckFontArtificial::GetName(GString& out) const {
    LookupLocalizedString(checkfontartificial::kNameMessage, out);
}

void GOVCheckFontArtificial::GetDescription(GString& out) const {
    LookupLocalizedString(checkfontartificial::kDescriptionMessage, out);
    GString style;
    // A code without a row leaves the style empty, and the argument is still replaced.
    if (const checkfontartificial::StyleRow* row = checkfontartificial::RowOfCode(mArtificialType))
        LookupLocalizedString(row->styleText, style);
    out.ReplaceArgs(style);
}

void GOVCheckFontArtificial::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kArtificialTypeTag, mArtificialType);
}

bool GOVCheckFontArtificial::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kArtificialTypeTag, mArtificialType);
    // The constructor's select visitor belongs to the old style. If the check was built with 1 and
    // the record holds 3, it must be swapped, and PublishValues must then store 3, or LoadSettings
    // would find 1 and switch back.
    SetSelectVisitor(new GOVSelectFontArtificial(mArtificialType));
    PublishValues();
    return true;
}

void GOVCheckFontArtificial::PublishDefaults() {
    DeclareSetting(checkfontartificial::kArtificialTypeKey,
                   checkfontartificial::TypeValue(mArtificialType));
}

void GOVCheckFontArtificial::PublishValues() {
    SetSetting(checkfontartificial::kArtificialTypeKey,
               checkfontartificial::TypeValue(mArtificialType));
}

void GOVCheckFontArtificial::LoadSettings() {
    const int32_t* type =
        GetValueAs<int32_t>(GetSetting(checkfontartificial::kArtificialTypeKey).Get());
    if (!type || *type == mArtificialType)
        return;
    // The select follows the style, so that a check changed in the editor finds what the same
    // check read from its record finds.
    mArtificialType = *type;
    SetSelectVisitor(new GOVSelectFontArtificial(mArtificialType));
}

void GOVCheckFontArtificial::CheckTextBase(GOTextBase* textBase) {
    GOVFontNameFinding::Log(*this, textBase);
}

void GOVCheckFontArtificial::ConfigurationCreated() {
    SetMessage(checkfontartificial::kFindingMessage);
    // Without a row the finding keeps its message but gets no FontStyle entry.
    if (const checkfontartificial::StyleRow* row = checkfontartificial::RowOfCode(mArtificialType))
        LogOwnStringIDNoInstance(GName("FontStyle"), row->reportText);
}

// Registers one check per style, with IDs 1186 to 1188; all share one name and differ in their
// description.
void CreateCheckFontArtificial(GOVisitorRegistration&) {
    for (int32_t code = 1; code <= 3; ++code)
        Register(new GOVCheckFontArtificial(code));
}
