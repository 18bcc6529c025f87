/*
 * Converts CMYK to screen RGB and lends that conversion to a slider grid. The conversion first
 * tries the working profiles and falls back to the device spaces, reusing one request for both
 * attempts. The widget adds no state of its own: values, disabled sliders and line edits go
 * straight to the grid, and the grid's change signal is passed on.
 */
#include "ui/paneframework/widgets/GovCmykSlidersView.h"

#include "core/streams/GException.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "ui/paneframework/widgets/GQUICMYKColoredSliderGrid.h"

#include <QVBoxLayout>

namespace {

// Colour kinds of the colour settings' working profiles.
constexpr int32_t kDisplayRGBKind = 3;
constexpr int32_t kDisplayCMYKKind = 4;

// Built on first use and then shared by later calls, so the reference stays valid beyond the
// conversion that asked for it.
const GCDeviceRGB& DisplayRGBSpace() {
    static const GCDeviceRGB space;
    return space;
}

const GCDeviceCMYK& DisplayCMYKSpace() {
    static const GCDeviceCMYK space;
    return space;
}

// The request converted through profiles when the colour settings manage colour; false when
// they do not or the conversion failed.
bool ConvertDisplayColorICC(GCConversionRequest& request, GCSourceObjectInfo& source) {
    GCColorManipulation* settings = GCColorManipulation::Instance();
    if (!settings || !settings->ResolveSettingFlagFor(true))
        return false;
    try {
        // Both profiles must be in place before the conversion runs. An exception can leave one or
        // both set, which is why the caller clears them before its second attempt.
        source.SetProfile(settings->GetWorkingProfile(kDisplayCMYKKind, true, true));
        request.GetTarget().SetProfile(settings->GetWorkingProfile(kDisplayRGBKind, false, true));
        request.ConvertColorICC();
    } catch (const GException&) {
        return false;
    }
    // Fewer than three components cannot fill red, green and blue, so such a result counts as a
    // failed conversion.
    return request.GetTarget().GetComponents().GetCount() >= 3;
}

} // namespace

// The caller must supply four readable values and room for three results.
void ConvertCMYKForDisplay(const double* cmyk, double* rgb) {
    const GCDeviceRGB& rgbSpace = DisplayRGBSpace();
    const GCDeviceCMYK& cmykSpace = DisplayCMYKSpace();
    const GTable<double> components(cmyk, 4);
    GCColorManipulation* settings = GCColorManipulation::Instance();
    // Without colour settings the intent is 0, and ConvertDisplayColorICC then declines, leaving
    // the work to the device conversion.
    const int32_t intent = settings ? settings->ResolveSettingValue(true) : 0;
    GCSourceObjectInfo source(GCObjectInfo::kGeneral, components, cmykSpace,
                              GSharedObject<GCICCProfile>());
    GCConversionRequest request(source, rgbSpace, GSharedObject<GCICCProfile>(), intent);
    if (!ConvertDisplayColorICC(request, request.GetSource())) {
        // Removes whatever the first attempt left in the request, profiles and target components
        // alike, so that the device conversion starts clean.
        request.GetSource().SetProfile(GSharedObject<GCICCProfile>());
        request.GetTarget().SetProfile(GSharedObject<GCICCProfile>());
        request.GetTarget().SetComponents(GTable<double>());
        request.ConvertColor();
    }
    const GTable<double>& result = request.GetTarget().GetComponents();
    // Writes all three outputs in any case; a result of only two components would give blue as 0.
    for (int32_t i = 0; i < 3; ++i)
        rgb[i] = i < result.GetCount() ? result[i] : 0.0;
}

GovCmykSlidersView::GovCmykSlidersView(QWidget* parent) : QWidget(parent) {
    // The grid receives the conversion as a function pointer, so it can colour its sliders without
    // knowing the colour engine.
    mGrid = new GQUICMYKColoredSliderGrid(this, &ConvertCMYKForDisplay);
    mGrid->setObjectName(QStringLiteral("cmykGrid"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(mGrid);
    connect(mGrid, SIGNAL(ValueChanged()), this, SLOT(ColorChanged()));
}

GovCmykSlidersView::~GovCmykSlidersView() = default;

void GovCmykSlidersView::SetCMYK(double cyan, double magenta, double yellow, double black) {
    mGrid->SetCMYK(cyan, magenta, yellow, black);
}

void GovCmykSlidersView::GetCMYK(double& cyan, double& magenta, double& yellow,
                                 double& black) const {
    mGrid->GetCMYK(cyan, magenta, yellow, black);
}

void GovCmykSlidersView::SetSlidersDisabled(bool cyan, bool magenta, bool yellow, bool black) {
    mGrid->SetSlidersDisabled(cyan, magenta, yellow, black);
}

void GovCmykSlidersView::SetLineEdits(QLineEdit* cyan, QLineEdit* magenta, QLineEdit* yellow,
                                      QLineEdit* black) {
    mGrid->SetLineEdits(cyan, magenta, yellow, black);
}

void GovCmykSlidersView::ColorChanged() {
    emit ValueChanged();
}
