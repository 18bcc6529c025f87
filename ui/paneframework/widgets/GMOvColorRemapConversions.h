#pragma once

#include <cstdint>

class GOColorPatchContents;
class GOColorSpaceResource;
class GOColorSpec;
class GQUIGrayColoredSliderGrid;
class GQUILabColoredSliderGrid;
class GQUIRGBColoredSliderGrid;
class GovCmykSlidersView;
class QComboBox;
class QLabel;

// The widgets of one "Color" page of the colour-remap rule editor. Entry k (0 to 6) of the
// colour-kind popup stands for colour-space key k; the sliders hold the components of their
// space unchanged, the Lab grid each component as 0 to 1 across the component's range.
struct GMOvColorRemapColorPage {
    QComboBox* mPopup = nullptr;
    GQUIRGBColoredSliderGrid* mRGBGrid = nullptr;
    GovCmykSlidersView* mCMYKView = nullptr;
    GQUILabColoredSliderGrid* mLabGrid = nullptr;
    GQUIGrayColoredSliderGrid* mGrayGrid = nullptr;
    GQUIGrayColoredSliderGrid* mTintGrid = nullptr;
    QLabel* mTintLabel = nullptr;
    QLabel* mAlternateLabel = nullptr;
    QLabel* mProfileLabel = nullptr;
};

// Which of the two channel popups: the source's ("Cyan" ... "Black", separator, "Spot color")
// or the target's ("Cyan" ... "Black", separator, "CMYK", separator, "Spot color").
enum GMOvColorRemapSide : int32_t { kColorRemapSourceSide = 0, kColorRemapTargetSide = 1 };

// The colour the page's sliders show for the key; key 0 keeps the current colour (full tint of
// the default space when it has none), with the "Tint:" grid's value for a Separation. Any other
// key leaves the out colour as it is.
void ColorFromSliders(int32_t key, const GMOvColorRemapColorPage& page, const GOColorSpec& current,
                      GOColorSpaceResource* defaultSpace, GOColorSpec& out);
// Shows the colour on the page (and in the patch, when it has a space) under the key.
void ShowColorOnPage(int32_t key, const GOColorSpec& colour, GOColorPatchContents* patch,
                     const GMOvColorRemapColorPage& page);
// The colorant name in the label; the patch, when given, shows full tint of the space.
void ShowSeparationName(GOColorSpaceResource* separation, QLabel* label,
                        GOColorPatchContents* patch);
// The channel of the popup's current entry.
int32_t ChannelFromPopup(const QComboBox* popup, int32_t side);
// The first entry (no separator) of the channel; none when no entry has it.
void SelectChannelInPopup(QComboBox* popup, int32_t channel, int32_t side);
// Fills a channel popup with its side's entries.
void FillChannelPopup(QComboBox* popup, int32_t side);
