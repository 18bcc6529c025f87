/*
 * Selects texts by asking two things of their font: whether its kind set holds the Type 1 kind,
 * and whether its name is among the standard names. The font's name and the alias table's names
 * pass through the same Normalize, so spelling variants meet in one form. The normalised table is
 * a set shared by all instances and filled on the first lookup. The visitor keeps no state of its
 * own, so a clone needs nothing beyond the base's copy.
 */
#include "visitors/fontsimages/GOVSelectFontStandard14.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/resources/GOStandardFontNames.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cctype>
#include <set>
#include <string>

namespace {
namespace standard14 {

const int32_t kType1FontKind = 38;

// Lower case, without spaces, hyphens, underscores and commas.
std::string Normalize(const char* bytes, int32_t length) {
    // "Times-Roman" becomes "timesroman" and "Arial, Bold" becomes "arialbold". The cast matters
    // for bytes above 127: std::tolower is undefined for negative values other than EOF.
    std::string out;
    for (int32_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == ' ' || c == '-' || c == '_' || c == ',')
            continue;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Normalize(const GBuffer& name) {
    return Normalize(name.Data(), name.Length());
}

// The first column of the alias table, normalised; built once.
const std::set<std::string>& NormalizedNames() {
    static const std::set<std::string> sNames = [] {
        std::set<std::string> names;
        // A null first column ends the table. Aliases that normalise to the same text collapse
        // into one entry.
        for (int32_t row = 0; StandardFontAliasTable[row][0]; ++row) {
            const char* name = StandardFontAliasTable[row][0];
            names.insert(Normalize(name, int32_t(std::char_traits<char>::length(name))));
        }
        return names;
    }();
    return sNames;
}

} // namespace standard14
} // namespace

GOVSelectFontStandard14::GOVSelectFontStandard14() {
    SetID(kVisitorID);
    SetFlags(0x2000);
    SetSubID(0);
}

GOVSelectFontStandard14::~GOVSelectFontStandard14() = default;

GOVisitorBase* GOVSelectFontStandard14::Clone() const {
    return new GOVSelectFontStandard14(*this);
}

void GOVSelectFontStandard14::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectFontStandard14::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSelectFontStandard14::GetName(GString& out) const {
    LookupLocalizedString(400100, out);
}

bool GOVSelectFontStandard14::SelectTextBase(GOTextBase* textBase) {
    GOFontResource* font = textBase ? textBase->GetFontResource() : nullptr;
    if (!font)
        return false;
    if (!font->GetKindSet().Intersects(GOObjectKindSet(standard14::kType1FontKind)))
        return false;
    GBuffer name;
    // Normalize does not drop a '+', so a subset tag left on the name would make the lookup miss.
    font->GetFontNameBytes(name, true);
    return standard14::NormalizedNames().count(standard14::Normalize(name)) != 0;
}

void CreateSelectFontStandard14(GOVisitorRegistration&) {
    Register(new GOVSelectFontStandard14());
}
