/*
 * Creates visitors that are ready to be added to a standards sequence. The checks get typed values
 * stored under their keys and then a LoadSettings call, which has to come after the last
 * SetSetting so that the visitor takes the values up. The colour-management visitor is configured
 * through setters instead. Each function returns a new object that the caller has to hand on.
 */
#include "profiles/items/standards/StandardsVisitorSettings.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/conformance/GOVCheckFontLicense.h"
#include "visitors/conformance/GOVCheckFontWidths.h"
#include "visitors/conformance/GOVCheckInlineImageSyntax.h"
#include "visitors/structure/GOVSelectInlineImageSyntax.h"

namespace {

// Callers name T outright, so the stored type does not hang on the argument: an int is first
// turned into the enum type and stored as that.
template <typename T>
GSharedObject<GValueImp> StandardsValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

GOVisitorBase* MakeFontWidthsCheck(double tolerance, bool checkVertical) {
    auto* check = new GOVCheckFontWidths;
    check->SetSetting(GBuffer("Tolerance"), StandardsValue<double>(tolerance));
    check->SetSetting(GBuffer("CheckVerticalWidth"), StandardsValue<bool>(checkVertical));
    check->LoadSettings();
    return check;
}

GOVisitorBase* MakeFontLicenseCheck() {
    auto* check = new GOVCheckFontLicense;
    check->SetSetting(GBuffer("Embed"), StandardsValue<bool>(true));
    // These are set to false explicitly, so the result does not depend on the defaults of the
    // check.
    for (const char* key : {"Subset", "Outline", "PreviewAndPrint"})
        check->SetSetting(GBuffer(key), StandardsValue<bool>(false));
    check->LoadSettings();
    return check;
}

GOVisitorBase* MakeInlineImageSyntaxCheck(int type) {
    auto* check = new GOVCheckInlineImageSyntax;
    // The cast takes the number as it is; callers must pass one of the select's types.
    check->SetSetting(GBuffer("Type"), StandardsValue<GOVSelectInlineImageSyntax::Type>(
                                           GOVSelectInlineImageSyntax::Type(type)));
    check->LoadSettings();
    return check;
}

GOVisitorBase* MakeColorManagementOverride(bool pdfx6) {
    auto* settings = new GOVChangeColorManagement;
    // Role 1 is configured once for images and once for objects; a setting made for one set leaves
    // the other to its own call.
    for (const int32_t set :
         {GOVChangeColorManagement::kSetImages, GOVChangeColorManagement::kSetObjects}) {
        settings->SetModeForRole(1, set);
        settings->SetOverrideSourceProfiles(1, set);
        settings->SetOverrideTargetProfiles(1, set);
    }
    if (pdfx6) {
        settings->SetEngineType(3);
        settings->SetUseBlackPointCompensation(true);
    }
    return settings;
}
