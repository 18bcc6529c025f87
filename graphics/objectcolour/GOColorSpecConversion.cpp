#include "graphics/objectcolour/GOColorSpecConversion.h"

#include "model/GOColorSpec.h"
#include "model/GOException.h"
#include "model/GOShadingResource.h"

void ConvertTintValue(GAutoPtr<GOColorSpec>& out, const GOColorSpec& source,
                      GOColorSpaceResource& target, int32_t objectType, bool colorManaged,
                      int32_t intent, bool blackPointCompensation,
                      const GTable<GFunction*>& transfer, GFunction* undercolorRemoval,
                      GFunction* blackGeneration) {
    bool changed = false;
    ConvertTintValueImp(out, changed, source, target, objectType, colorManaged, intent,
                        blackPointCompensation, transfer, undercolorRemoval, blackGeneration);
}

void ConvertTintValueImp(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec& source,
                         GOColorSpaceResource& target, int32_t objectType, bool colorManaged,
                         int32_t intent, bool blackPointCompensation,
                         const GTable<GFunction*>& transfer, GFunction* undercolorRemoval,
                         GFunction* blackGeneration) {
    GOTintConversionSettings settings;
    settings.mObjectType = objectType;
    settings.mColorManaged = colorManaged;
    settings.mIntent = intent;
    settings.mBlackPointCompensation = blackPointCompensation;
    settings.mTransfer = &transfer;
    settings.mUndercolorRemoval = undercolorRemoval;
    settings.mBlackGeneration = blackGeneration;
    ConvertTintValueImp(out, changed, source, target, settings);
}

void ConvertTintValueImp(GAutoPtr<GOColorSpec>& out, bool& changed, const GOColorSpec&,
                         GOColorSpaceResource&, const GOTintConversionSettings&) {
    changed = false;
    out.Reset();
}

void ConvertToSingleColorant(GAutoPtr<GOColorSpec>& out, bool*, const GOColorSpec&,
                             GOColorSpaceResource&, const GSharedObject<GOColorSpaceResource>&,
                             const GOTintConversionSettings&) {
    out.Reset();
}

double ConvertToLightness(const GOColorSpec&, const GSharedObject<GOColorSpaceResource>&,
                          const GOTintConversionSettings&, bool& success) {
    success = false;
    return 0;
}

double GetFullTintLightness(GOColorSpaceResource&, const GSharedObject<GOColorSpaceResource>&,
                            const GOTintConversionSettings&, bool& success) {
    success = false;
    return 0;
}

double TintFromLightness(double lightness, double fullTintLightness) {
    if (fullTintLightness == 100)
        return 0;
    const double tint = (100 - lightness) / (100 - fullTintLightness);
    return tint > 1 ? 1 : tint;
}

void RaiseMissingProfileError(int32_t engineKind) {
    switch (engineKind) {
    case 2:
        throw GOSimpleException(kGONoGrayProfile);
    case 3:
        throw GOSimpleException(kGONoRGBProfile);
    case 4:
        throw GOSimpleException(kGONoCMYKProfile);
    case 8:
        throw GOSimpleException(kGONoLabProfile);
    default:
        throw GOSimpleException(kGOWrongColorSpaceArgument);
    }
}

bool ShadingNeedsConversion(GOShadingResource&, GOColorSpaceResource&) {
    return false;
}
