/*
 * Translates between colours and the slider pages of the colour-remap panes, and between channel
 * numbers and the rows of two channel popups. ColorFromSliders builds a colour from the page that
 * a key from 0 to 6 stands for, and ShowColorOnPage does the reverse with the same keys, which are
 * also the popup's indices. The channel functions share one table per side, so a popup must be
 * filled, read and selected with the same side. Nothing is kept here between calls: the widgets
 * belong to the page or popup passed in.
 */
#include "ui/paneframework/widgets/GMOvColorRemapConversions.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOLabValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "pdf/objects/GAScratchDoc.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvColorPane.h"
#include "ui/paneframework/widgets/GQUIGrayColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUILabColoredSliderGrid.h"
#include "ui/paneframework/widgets/GQUIRGBColoredSliderGrid.h"
#include "ui/paneframework/widgets/GovCmykSlidersView.h"
#include "visitors/services/GOColorPatchContents.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <iterator>

#include <memory>

namespace {

constexpr int32_t kColorRemapProfileText = 473367;
constexpr int32_t kColorRemapAlternateText = 473368;
constexpr int32_t kColorRemapCyanText = 5203315;
constexpr int32_t kColorRemapMagentaText = 5203316;
constexpr int32_t kColorRemapYellowText = 5203317;
constexpr int32_t kColorRemapBlackText = 5203318;
constexpr int32_t kColorRemapCMYKText = 5203327;
constexpr int32_t kColorRemapSpotText = 5204640;
// A separator's text id.
constexpr int32_t kColorRemapSeparatorEntry = 0;

// Entries of the two channel popups (text, channel); a separator carries the channel of the
// entry after it.
struct ColorRemapChannelEntry {
    // The string id of the entry, or kColorRemapSeparatorEntry for a separator line.
    int32_t text;
    int32_t channel;
};
// A row's position is its popup index, separators included: on the source side Spot is row 5 but
// channel 4.
constexpr ColorRemapChannelEntry kColorRemapSourceChannels[] = {
    {kColorRemapCyanText, 0},  {kColorRemapMagentaText, 1},    {kColorRemapYellowText, 2},
    {kColorRemapBlackText, 3}, {kColorRemapSeparatorEntry, 4}, {kColorRemapSpotText, 4},
};
// Channel numbers do not follow the rows here: row 5 is CMYK with channel 5, and row 7 is Spot
// with channel 4.
constexpr ColorRemapChannelEntry kColorRemapTargetChannels[] = {
    {kColorRemapCyanText, 0},       {kColorRemapMagentaText, 1},    {kColorRemapYellowText, 2},
    {kColorRemapBlackText, 3},      {kColorRemapSeparatorEntry, 5}, {kColorRemapCMYKText, 5},
    {kColorRemapSeparatorEntry, 4}, {kColorRemapSpotText, 4},
};

// Any side other than kColorRemapTargetSide gets the source table.
const ColorRemapChannelEntry* ColorRemapChannels(int32_t side, int32_t& count) {
    if (side == kColorRemapTargetSide) {
        count = static_cast<int32_t>(std::size(kColorRemapTargetChannels));
        return kColorRemapTargetChannels;
    }
    count = static_cast<int32_t>(std::size(kColorRemapSourceChannels));
    return kColorRemapSourceChannels;
}

GADoc ColorRemapConversionsScratchDoc() {
    if (GODocument* scratch = GODocument::ScratchDocument())
        return scratch->GetPDFDoc();
    return GetSharedScratchDoc();
}

// Always fills count entries: missing components, or all of them for a colour without a value,
// become 0, so callers can read the array without checks.
void ColorRemapComponents(const GOColorSpec& colour, double* out, int32_t count) {
    GTable<double> components;
    if (colour.GetValue())
        colour.GetValue()->GetComponents(components);
    for (int32_t i = 0; i < count; ++i)
        out[i] = i < components.GetCount() ? components[i] : 0.0;
}

// The (minimum, maximum) of the three Lab components of the space; 0..100, -128..127 twice when
// it tells none.
void ColorRemapLabRanges(GOColorSpaceResource* space, double (&ranges)[6]) {
    const double defaults[6] = {0, 100, -128, 127, -128, 127};
    GTable<double> table;
    if (auto* uniform = dynamic_cast<GOUniformColorSpace*>(space)) {
        try {
            uniform->GetComponentRanges(table);
        } catch (const GException&) {
            // Drops ranges read before the exception, so the defaults apply as a whole.
            table.RemoveAll();
        }
    }
    // The table is completed entry by entry: if it holds only four numbers, the third component
    // gets -128..127.
    for (int32_t i = 0; i < 6; ++i)
        ranges[i] = i < table.GetCount() ? table[i] : defaults[i];
}

} // namespace

// An unknown key leaves out untouched. Keys 1 and 4 read the same gray grid, and keys 2 and 5 the
// same RGB grid; only the space put around the numbers differs.
void ColorFromSliders(int32_t key, const GMOvColorRemapColorPage& page, const GOColorSpec& current,
                      GOColorSpaceResource* defaultSpace, GOColorSpec& out) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    double red = 0;
    double green = 0;
    double blue = 0;
    switch (key) {
    case 0:
        out = current;
        // The swatch page can edit nothing but a tint. An empty colour becomes the default space
        // at full tint, a Separation gets the slider's tint, and any other colour, an ICCBased one
        // for instance, passes through unchanged.
        if (!out.HasColorSpace())
            out.Assign(defaultSpace, std::make_unique<GOTintValue>(1.0));
        else if (out.GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation)
            out.SetValue(std::make_unique<GOTintValue>(page.mTintGrid->GetValue()));
        break;
    case 1:
        out.Assign(factory.GetDeviceGraySpace(),
                   std::make_unique<GOTintValue>(page.mGrayGrid->GetValue()));
        break;
    case 2:
        page.mRGBGrid->GetRGB(red, green, blue);
        out.Assign(factory.GetDeviceRGBSpace(), std::make_unique<GORGBValue>(red, green, blue));
        break;
    case 3: {
        double c = 0;
        double m = 0;
        double y = 0;
        double k = 0;
        page.mCMYKView->GetCMYK(c, m, y, k);
        out.Assign(factory.GetDeviceCMYKSpace(), std::make_unique<GOCMYKValue>(c, m, y, k));
        break;
    }
    case 4:
        // The device spaces come from the factory's shared objects; the calibrated ones and Lab
        // are created anew on each call.
        out.Assign(GOObjectFactory::CreateCalGraySpace(ColorRemapConversionsScratchDoc()),
                   std::make_unique<GOTintValue>(page.mGrayGrid->GetValue()));
        break;
    case 5:
        page.mRGBGrid->GetRGB(red, green, blue);
        out.Assign(GOObjectFactory::CreateCalRGBSpace(ColorRemapConversionsScratchDoc()),
                   std::make_unique<GORGBValue>(red, green, blue));
        break;
    case 6: {
        GOColorSpaceResource* lab =
            GOObjectFactory::CreateLabSpace(ColorRemapConversionsScratchDoc(), true);
        double ranges[6];
        // The ranges come from the very space the colour will use, so the scaling below fits it.
        ColorRemapLabRanges(lab, ranges);
        double shown[3];
        page.mLabGrid->GetLab(shown[0], shown[1], shown[2]);
        double value[3];
        // The grid works in 0..1 for each component. With the default ranges, 0.5 becomes 50 for
        // the first component and -128 + 0.5 * 255 = -0.5 for the other two.
        for (int32_t c = 0; c < 3; ++c)
            value[c] = ranges[2 * c] + shown[c] * (ranges[2 * c + 1] - ranges[2 * c]);
        out.Assign(lab, std::make_unique<GOLabValue>(value[0], value[1], value[2]));
        break;
    }
    default:
        break;
    }
}

// Converts nothing: the components are shown as they stand, so the colour should already be in the
// space the key means. With key 3, for example, the first four components go to the CMYK sliders
// whatever the space is.
void ShowColorOnPage(int32_t key, const GOColorSpec& colour, GOColorPatchContents* patch,
                     const GMOvColorRemapColorPage& page) {
    if (patch && colour.HasColorSpace()) {
        try {
            patch->SetColor(colour);
        } catch (const GException&) {
            // The patch keeps its colour; the page still shows the components.
        }
    }
    // Selecting the entry must not look like a choice by the user. The blocker covers the popup
    // only, not the slider grids.
    const QSignalBlocker blocker(page.mPopup);
    GOColorSpaceResource* space = colour.GetColorSpace();
    double components[4];
    ColorRemapComponents(colour, components, 4);
    switch (key) {
    case 0:
        page.mPopup->setCurrentIndex(0);
        if (space && space->GetType() == GOColorSpaceResource::kICCBased) {
            GString description;
            try {
                GetICCSpaceDescription(*space, description);
            } catch (const GException&) {
                // Discards a partly written description; the label then shows its text with an
                // empty name.
                description = GString();
            }
            page.mProfileLabel->setText(
                GetLocalizedQString(kColorRemapProfileText).arg(QStringFromGString(description)));
            GOColorSpaceResource* alternate = nullptr;
            try {
                alternate = space->GetICCAlternate();
            } catch (const GException&) {
                // Neither an Alternate nor a space the profile stands for.
            }
            QString alternateName;
            // Describing a Separation or DeviceN alternate reads its colorant names, which can
            // throw; the name then stays empty and the page is still completed.
            try {
                alternateName = DescribeAlternateSpace(alternate);
            } catch (const GException&) {
                // An unreadable colorant name of the alternate.
            }
            page.mAlternateLabel->setText(
                GetLocalizedQString(kColorRemapAlternateText).arg(alternateName));
        } else if (space && space->GetType() == GOColorSpaceResource::kSeparation) {
            // No patch is passed, because it already shows the colour at its own tint and
            // ShowSeparationName would set it to full tint.
            ShowSeparationName(space, page.mTintLabel, nullptr);
            page.mTintLabel->show();
            page.mTintGrid->SetValue(components[0]);
            page.mTintGrid->show();
        } else {
            // With neither a profile nor a colorant to describe, the tint widgets left from an
            // earlier Separation are hidden.
            page.mTintLabel->hide();
            page.mTintGrid->hide();
        }
        break;
    case 1:
    case 4:
        page.mPopup->setCurrentIndex(key);
        page.mGrayGrid->SetValue(components[0]);
        break;
    case 2:
    case 5:
        page.mPopup->setCurrentIndex(key);
        page.mRGBGrid->SetRGB(components[0], components[1], components[2]);
        break;
    case 3:
        page.mPopup->setCurrentIndex(3);
        page.mCMYKView->SetCMYK(components[0], components[1], components[2], components[3]);
        break;
    case 6: {
        page.mPopup->setCurrentIndex(6);
        // Without a colour space there are no ranges to scale by, so the sliders go to 0.
        double shown[3] = {0, 0, 0};
        if (space) {
            double ranges[6];
            ColorRemapLabRanges(space, ranges);
            for (int32_t c = 0; c < 3; ++c) {
                const double width = ranges[2 * c + 1] - ranges[2 * c];
                // The inverse of the scaling in ColorFromSliders: -0.5 in -128..127 gives 127.5 /
                // 255 = 0.5. An empty range would divide by zero and shows 0 instead.
                shown[c] = width != 0 ? (components[c] - ranges[2 * c]) / width : 0.0;
            }
        }
        page.mLabGrid->SetLab(shown[0], shown[1], shown[2]);
        break;
    }
    default:
        break;
    }
}

// Label and patch are both optional. A null separation leaves them as they were, while an
// unreadable name clears the label.
void ShowSeparationName(GOColorSpaceResource* separation, QLabel* label,
                        GOColorPatchContents* patch) {
    if (!separation)
        return;
    GBuffer name;
    GString decoded;
    try {
        separation->GetSeparationName(name);
        DecodeUTF8OrPlatform(name, decoded);
    } catch (const GException&) {
        decoded = GString();
    }
    if (label)
        label->setText(QStringFromGString(decoded));
    if (patch) {
        try {
            // Full tint shows the colorant itself, not the tint of some colour that uses it.
            patch->SetColor(GOColorSpec(separation, std::make_unique<GOTintValue>(1.0)));
        } catch (const GException&) {
            // The patch keeps its colour.
        }
    }
}

// Answers -1 when nothing is selected or the index lies outside the side's table.
int32_t ChannelFromPopup(const QComboBox* popup, int32_t side) {
    int32_t count = 0;
    const ColorRemapChannelEntry* entries = ColorRemapChannels(side, count);
    const int index = popup->currentIndex();
    return index >= 0 && index < count ? entries[index].channel : -1;
}

void SelectChannelInPopup(QComboBox* popup, int32_t channel, int32_t side) {
    int32_t count = 0;
    const ColorRemapChannelEntry* entries = ColorRemapChannels(side, count);
    for (int32_t i = 0; i < count; ++i) {
        // Separators must be skipped, since they carry the channel of the next entry: on the
        // source side channel 4 would otherwise stop at the line in row 4 instead of Spot in row
        // 5.
        if (entries[i].text != kColorRemapSeparatorEntry && entries[i].channel == channel) {
            popup->setCurrentIndex(i);
            return;
        }
    }
    // A channel the side does not offer, such as 5 on the source side, clears the selection, and
    // ChannelFromPopup then answers -1.
    popup->setCurrentIndex(-1);
}

// The popup must be empty at the start, or its indices no longer match the table rows the other
// two functions use.
void FillChannelPopup(QComboBox* popup, int32_t side) {
    int32_t count = 0;
    const ColorRemapChannelEntry* entries = ColorRemapChannels(side, count);
    for (int32_t i = 0; i < count; ++i) {
        // A separator takes up an index of its own in a QComboBox, so i stays the row number: on
        // the target side the lines sit at 4 and 6.
        if (entries[i].text == kColorRemapSeparatorEntry)
            popup->insertSeparator(i);
        else
            popup->addItem(GetLocalizedQString(entries[i].text));
    }
}
