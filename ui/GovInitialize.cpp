/*
 * Starts and ends the module by reference count, so several users can each pair a start with an
 * end. The first successful GovInitialize starts the kit, then the widget library, then registers
 * the texts, and only then sets the count to 1. Further starts and ends merely move the count,
 * until the end that brings it to 0 tears the two libraries down in reverse. A failed start leaves
 * the count at 0, so the next call tries everything again.
 */
#include "ui/GovInitialize.h"

#include "ui/GQUIInitialize.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include "core/localization/GStringTable.h"

namespace {

// Zero means not started. It is a plain integer without a lock, so starts and ends must not run at
// the same time on different threads.
int32_t gGovInitializeStartCount = 0;

// Pairs of text id and English text. The font picker window finds its title, tab labels, loading
// messages, pangram and error texts here by number, so an id changed here must be changed there
// too. Markers such as %1 and %2 are places for values and must survive any rewording. Some texts
// occur under several ids, for example "Gray" under 12052 and 71071, and each id is a separate
// entry. The ids do not rise throughout: 11030122 stands before 11030114, so search the whole
// group before adding one.
const GStringTableBuiltInEntry kModuleTexts[] = {
    // Colour-management panes.
    {11010060, "Enable color management"},
    {11010061, "Use preference"},
    {11010062, "Yes"},
    {11010063, "No"},
    {11010064, "Source:"},
    {11010065, "Target:"},
    {11010066, "Gray:"},
    {11010067, "RGB:"},
    {11010068, "CMYK:"},
    {11010069, "Lab:"},
    {11010075, "Use other ICC profile than source"},
    {11010076, "Use the same settings for all objects"},
    {11010077, "Use other settings for images than for other objects"},
    {11010080, "All Objects"},
    {11010081, "Images"},
    {11010082, "Other Objects"},
    {11010090, "Rendering intent:"},
    {11010091, "(Default)"},
    {11010092, "Object defined"},
    {11010093, "Relative colorimetric"},
    {11010094, "Absolute colorimetric"},
    {11010095, "Saturation"},
    {11010096, "Perceptual"},
    {11010110, "Simple conversion"},
    {11010111, "System CMM"},
    {11010112, "Adobe CMM"},
    {11010113, "Little CMS"},
    {11010120, "CMM Engine"},
    {11010121, "%1 (unavailable)"},
    {11010130, "The Output Intent overrides the selected ICC profiles"},
    {11010131, "The Output Intent overrides the selected ICC profiles"},
    {11010132, "Use black point compensation"},
    {11010133, "Apply General color settings"},
    {11010134, "General"},
    {11010135, "CMM Engine:"},
    {11010136, "[Unavailable ICC Profile]"},
    // Font picker.
    {11030010, "Font Picker"},
    {11030011, "Page"},
    {11030012, "Document"},
    {11030013, "System"},
    {11030014, "Font Name"},
    {11030015, "Type"},
    {11030016, "Status"},
    {11030017, "Font file name"},
    {11030018, "Embed font"},
    {11030019, "Hide duplicates"},
    {11030020, "Error"},
    {11030021, "Search Font Name"},
    {11030022, "Search Type"},
    {11030023, "Search Status"},
    {11030025, "Any"},
    {11030026, "Font Name:"},
    {11030027, "Don't embed"},
    {11030028, "Embed"},
    {11030029, "Embed Subset"},
    {11030030, "Unknown"},
    {11030031, "Type 1"},
    {11030032, "Type 3"},
    {11030033, "Composite"},
    {11030034, "Multiple Master"},
    {11030035, "TrueType"},
    {11030036, "Composite T1"},
    {11030037, "Composite TT"},
    {11030038, "PostScript"},
    {11030039, "OpenType"},
    {11030040, "T1"},
    {11030041, "T3"},
    {11030042, "MM"},
    {11030043, "TT"},
    {11030044, "OT"},
    {11030050, "Embedded"},
    {11030051, "Embedded Subset"},
    {11030052, "Not embedded"},
    {11030055, "Select Font"},
    {11030056, "Select Font Name"},
    {11030060, "Loading Page Fonts..."},
    {11030061, "Loading Document Fonts..."},
    {11030062, "Loading System Fonts..."},
    {11030065, "The quick brown fox jumps over the lazy dog"},
    {11030066, "The selected font could not be created"},
    {11030067, "Show File..."},
    {11030068, "An error occurred while reading the font. The font may be corrupt or missing."},
    // Colour pickers, colour libraries and shading editors of the pane framework.
    {11030080, "Import error"},
    {11030082, "Define as Spot Color alternate values"},
    {11030083, "Could not import '%1' as a valid color file"},
    {11030085, "Convert to CMYK"},
    {11030086, "Convert to RGB"},
    {11030087, "Convert to Gray"},
    {11030088, "R%1 G%2 B%3"},
    {11030091, "Not a Library Color"},
    {11030092, "There are problems reading the selected Library Color. It cannot be opened for edit."},
    {11030093, "Loading Color Databases..."},
    {11030100, "Color Picker"},
    {11030101, "Color Library:"},
    {11030102, "Color Name:"},
    {11030103, "Preview:"},
    {11030106, "Spot Color Picker"},
    {11030107, "Spot Library Picker"},
    {11030108, "CMYK Color Picker"},
    {11030109, "Select the color to map 100% gray to"},
    {11030122, "Spot Color Space Picker"},
    {11030114, "R:"},
    {11030115, "G:"},
    {11030116, "B:"},
    {11030117, "L:"},
    {11030118, "a:"},
    {11030119, "b:"},
    {11030121, "Brightness:"},
    {11030200, "Type:"},
    {11030201, "Linear"},
    {11030202, "Radial"},
    {11030203, "Reverse gradient"},
    {11030204, "Angle"},
    {11030205, "Opacity:"},
    {11030206, "Location:"},
    {11030207, "°"},
    {11030208, "Aspect ratio"},
    {11030209, "Shading editing error"},
    {11030210, "A value between %1 and %2 is required. Closest value will be inserted."},
    // Colour components and colour values.
    {12051, "%"},
    {12052, "Gray"},
    {12053, "Red"},
    {12054, "Green"},
    {12055, "Blue"},
    {12057, "Cyan"},
    {12058, "Magenta"},
    {12059, "Yellow"},
    {12060, "Black"},
    {12061, "Ink Coverage:"},
    {12062, "L"},
    {12063, "a"},
    {12064, "b"},
    {70534, "Number of Components: %1"},
    {70562, "Index: %1 in range [0, %2]"},
    {70581, "Spot Color Name: %1"},
    {70582, "ICC Profile Name: %1"},
    {70585, "Alternate Color Space: %1"},
    {70588, "Number of Components: %1"},
    {70605, "Based on color(s) defined inside the pattern description"},
    {70606, "Based on %1 Color"},
    {70607, "Base Color Space: %1"},
    {70753, "Color Name"},
    {70755, "Color"},
    {70762, "No color selected."},
    {71071, "Gray"},
    {71072, "RGB"},
    {71073, "CMYK"},
    {71074, "Calibrated Gray"},
    {71075, "Calibrated RGB"},
    {71076, "Lab"},
    {71077, "ICC Profile"},
    {71078, "Spot"},
    {71079, "Multiple Spot"},
    {71080, "Indexed"},
    {71081, "Pattern"},
    {71082, "Unknown"},
    {71144, "%"},
    {71202, "Tint"},
    {71207, "Alternate Color Space:"},
    {71211, "Alternate Color Value:"},
    {71212, "C:"},
    {71214, "M:"},
    {71216, "Y:"},
    {71218, "K:"},
    {71280, "White point"},
    {71284, "Black point"},
    {71294, "ICC Profile:"},
    {71773, "%"},
    {75006, "Color Values"},
    {75007, "Alternate Color Values"},
};
// Taken from the array's size, so the count passed to RegisterStringTable follows the table by
// itself.
constexpr int32_t kModuleTextCount = sizeof(kModuleTexts) / sizeof(kModuleTexts[0]);
// Adding or removing an entry stops the build until this number is changed as well, which catches
// an accidental loss. The texts added by RegisterGOVICCProfileChoiceTexts are not part of the 170.
static_assert(kModuleTextCount == 170, "the module registers 170 texts of its own");

} // namespace

// Each call that returns true needs one GovTerminate; a call that returns false needs none. Two
// starts give a count of 2, the first end lowers it to 1 and keeps everything running, and the
// second reaches 0 and shuts down.
bool GovInitialize() {
    if (gGovInitializeStartCount > 0) {
        ++gGovInitializeStartCount;
        return true;
    }
    // Nothing has been started yet at this point, so a failure needs no undoing.
    if (!GOVKitStartup())
        return false;
    // The kit is already up when the widget library fails, so it is shut down here; with the count
    // still 0, GovTerminate would not do it.
    if (!GQUIInitialize()) {
        GOVKitShutdown();
        return false;
    }
    // Named as UTF-8 because the table holds text beyond ASCII, such as the degree sign under
    // 11030207.
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kModuleTexts, kModuleTextCount,
                        false);
    RegisterGOVICCProfileChoiceTexts(kDefaultLanguageCode);
    // Set last, so that the count is above 0 only after every step has run. A first start after a
    // complete end finds 0 again and repeats both registrations.
    gGovInitializeStartCount = 1;
    return true;
}

void GovTerminate() {
    // The test for 0 comes first and skips the decrement, so a surplus end cannot push the count
    // to -1 and upset the next start. With a count of 2 the decrement gives 1 and the function
    // returns; with 1 it gives 0 and goes on.
    if (gGovInitializeStartCount == 0 || --gGovInitializeStartCount > 0)
        return;
    // The reverse of the starting order: the widget library was started after the kit, so it ends
    // before it.
    GQUITerminate();
    GOVKitShutdown();
}

int32_t GovGetStartCount() { return gGovInitializeStartCount; }
