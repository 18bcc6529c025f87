/*
 * Supplies the built-in wording of the preflight profile editor and hands it to the string table
 * registry in one step. A constant array pairs each numeric id with its text, and the function at
 * the end passes that array on under the default language code, then has the restriction texts
 * registered through their own function. Nothing here looks a text up or changes one: code
 * elsewhere refers to the ids, so an id ties a text to its users while the wording can be edited
 * on its own. Registration has to come before the first lookup that relies on these entries.
 */
#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include "ui/profileeditor/GpevRestrictionTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

// Rows are grouped by the pane or page that shows them, not sorted by id: 203476 is followed by
// 202460, so a search straight through this array can't assume rising ids. Equal wording may stand
// under several ids, as "Apply" does under 201675 and 204223, which lets one place be reworded
// without the other. Markers such as %1 and %2 in 204275 must survive an edit. Other percent signs
// are plain text, as in "100% of cyan", so don't use these strings as printf formats. Adjacent
// literals join without a separator, so a split line needs its own space at the break.
const GStringTableBuiltInEntry kTexts[] = {
    // Severity menu.
    {200297, "Sign-off"},
    {200298, "Warning"},
    {200299, "Error"},
    // Page count and page boxes.
    {200501, "less than"},
    {200502, "less than or equal to"},
    {200503, "equal to"},
    {200504, "not equal to"},
    {200505, "more than"},
    {200506, "more than or equal to"},
    {200513, "media box"},
    {200514, "crop box"},
    {200515, "trim box"},
    {200516, "bleed box"},
    {200517, "art box"},
    {200519, "Number of pages is"},
    {200524, "odd"},
    {200525, "even"},
    {200527, "not a multiple of"},
    {200571, "Add blank pages to end of document"},
    {200578, "Objects completely outside"},
    {200579, "Remove objects"},
    {200581, "Number of pages"},
    {200582, "is multiple of"},
    {200583, "is total of"},
    // Page-box layout.
    {203012, "Press Layout"},
    {203070, "Up"},
    {203071, "Down"},
    {203095, "Media box"},
    {203096, "Bleed box"},
    {203097, "Trim box"},
    {203474, "This check allows you to trace whether there are instances in the document where the "
             "page box layout does not conform with the press layout of a PDF document. "
             "Optionally, you can also check whether the crop box is equal to the trim box, or "
             "whether there is no crop box present (not equal to the media box)."},
    {203476, "The fix for this property makes all the page boxes in the document conform to the "
             "dimensions of the first instance of the page box you indicate in the selection box "
             "below."},
    // Line art.
    {202460, "Minimum"},
    {202461, "separations"},
    {202510, "Line weight is less than"},
    {202520, "Line art or clipping path contains more than"},
    {202522, "nodes"},
    {202528, "Line art is invisible (line art has neither fill nor stroke color)"},
    {202560, "Set flatness to %1"},
    {202562, "Remove invisible line art"},
    {202565, "Line weight is colored"},
    {202566, "Change line weight to %1"},
    {202570, "Flatness is"},
    {202571, "more than"},
    {202572, "less than"},
    {202575, "White line art does not knock out"},
    {202576, "Knock out white line art"},
    // Tool tips.
    {203481, "This check allows you to check one of the following:\n- The exact number of pages "
             "in the document.\n- Whether the number of pages in the document is odd or even.\n- "
             "Whether the number of pages in the document is a multiple of a number of your "
             "choice."},
    {203482, "This check searches the document for any graphics that are located outside of the "
             "page box of your choice."},
    {203491, "This fix allows you to add blank pages to the end of the document, until the exact "
             "number of pages of your choice is reached, or until the number of pages in the "
             "document is a multiple of the number of your choice."},
    {203492, "The fix for this problem completely removes all the offending graphic elements "
             "from the document."},
    {203681, "Search the PDF document for lines with a stroke weight of less than the number of "
             "points of your choice, that occur on more than one (or a number of your choice) "
             "color separations. Depending on the resolution of the printer device on which the "
             "document is printed, certain very small stroke weights may not show up in the "
             "output document."},
    {203682, "Detect line-art images or clipping paths that contain more than a specific number "
             "of nodes (anchor points). This number depends on the maximum number of nodes that "
             "your output device can handle. Clipping paths are used to simulate transparency in "
             "a bitmap image or any other object. The clipping path defines a portion of the "
             "object, and causes everything outside the defined area to be hidden from view. "},
    {203683, "Review the flatness setting in the PDF document.\nFlatness is a PostScript "
             "parameter (0-100) that determines how curves in your document are rendered. A high "
             "flatness setting reduces the rendering quality of the curves, and may result in a "
             "choppy image in which the individual straight lines that make up the actual curves "
             "become visible. Very low flatness settings result in high-quality curves, but your "
             "documents become more difficult to print as well. Flatness defaults to 1 in a "
             "normal document."},
    {203685, "Find line-art images that are invisible in the PDF document. Invisible line art is "
             "made up out of lines that have not been assigned a stroke weight and color."},
    {203686, "Search the PDF document for white line art that does not knock out.\nWhen printing "
             "white line art, the colors behind the line art should not be printed. If these "
             "underlying colors were to be printed, even the slightest misregistration of the "
             "color plates might result in deformed white line art. Instead, the white line art "
             "should be cut from the color underlying the line art: it \"knocks out\" the "
             "color."},
    {203690, "Increase the stroke weight for the offending lines to a minimum stroke weight of "
             "your choice."},
    {203692, "Set the flatness in your PDF document to the value of your choice. Flatness can "
             "range from 0 to 100, with 1 being the default setting, and 100 being the "
             "lowest-quality rendering option. Note that you should only increase the flatness "
             "setting if a PDF document fails to print due to a PostScript limitcheck error."},
    {203694, "Remove all invisible line art."},
    {203695, "Set all white line art in the PDF document to knockout."},
    // Action-lists and colour-management pages.
    {203753, "First choose whether you want all objects to use the same color management "
             "settings or if you want to make a distinction between images and other object "
             "types.\n\nThen select whether or not you want to enable Color Management: By "
             "disabling color management, the generic color conversion tables from your "
             "operating system will be followed during the color conversions. By enabling color "
             "management, you can use ICC profiles whenever color conversions are made during "
             "preflight and correction. This is useful to eliminate, or at least minimize, color "
             "differences between devices.\nChoose the correct source and target ICC profiles "
             "for each color space. Also select the rendering intent of your choice. A rendering "
             "intent is a translation method used to convert colors between different devices. "
             "It can also be defined to deal with different types of graphics, to achieve the "
             "best possible results for a particular type of image, on a particular output "
             "device.\n\nBy selecting \"Object defined\" here, you choose to use the "
             "rendering intent of the object itself (as seen on the Prepress tab of the Ostrivo "
             "Varlune Pro Inspector). By selecting any of the other rendering intents, you "
             "choose to use that specific rendering intent, no matter what the originally "
             "defined rendering intent of the objects in the PDF was.\nKnow that you can define "
             "ICC profiles in the Preferences, in the Action Lists \u00e0nd in the Preflight "
             "Profiles. In that case, the ICC profiles in the respective Preflight Profiles and "
             "Action Lists will take precedence over those which you selected in the "
             "Preferences."},
    {203980, "This option allows you to embed Action Lists in the Preflight Profile. Use the + "
             "icon to add an Action List, use the - icon to remove the selected Action List. Use "
             "the Up or Down arrows to change the order in which the Action Lists will be run. "
             "Be sure to only add Action Lists that contain changes in the upper 'Changes' "
             "section. Action Lists that contain checks need to be added in the lower 'Checks' "
             "section. Be sure to only add Action Lists that contain checks in the lower 'Checks' "
             "section. Action Lists that contain changes need to be added in the upper 'Changes' "
             "section"},
    {204506, "Select Action List"},
    {204507, "Export Action List"},
    {204515, "Export Action List to Database"},
    {11021000, "Select Action List"},
    {11024205, "The selected file, %1, is not valid"},
    // Action lists and restrictions.
    {204517, "On/Off"},
    {204518, "Action List Name"},
    {206021, "Reuse selection"},
    {206022, "Restriction"},
    {206023, "If checked, the Preflight engine will make a selection based on the restricting "
             "Action List only once, store the result and reuse it when the same selection is "
             "needed again."},
    // Image count.
    {206201, "Number of images on page is more than %1"},
    {206202, "Search the PDF document for pages that contain an excessive amount of images. "
             "Some output devices have a limit on the number of images that they can handle."},
    // General page.
    {200103, "Name:"},
    {200105, "Author:"},
    {200107, "Company:"},
    {200111, "Description"},
    {200123, "Log fixes"},
    {200125, "Fonts"},
    {200126, "Images"},
    {200127, "Color"},
    {200128, "OPI"},
    {200129, "Page boxes"},
    {200130, "Output Intent"},
    {200132, "Profile Properties"},
    {200133, "Permissions"},
    {200134, "Problem Handling"},
    {200135, "Preflight Report"},
    {200136, "Together with the preflight result, include details of:"},
    {200137, "Profile is:"},
    {200138, "Allow fixes"},
    {200139, "Allow sign-off"},
    {200148, "Inks"},
    {200151, "Layers"},
    {200152, "Page Color Type"},
    {204550, "Not locked"},
    {204551, "Partially locked"},
    {204555, "Locked"},
    {204559, "You chose to (partially) lock this Preflight Profile but did not specify a password. "
             "Press OK if you want to save without locking. Press Cancel if you want to enter a "
             "password."},
    {204561, "Allow changing 'Allow fixes'"},
    {204562, "Allow changing 'Allow sign-off'"},
    {204563, "Allow changing 'Log fixes','Preflight Report' and 'Color Management' settings"},
    {204564, "Set Password..."},
    {203400, "Enter a descriptive name for the Preflight Profile."},
    {203401, "Enter your name."},
    {203402, "Enter the name of your company."},
    {203403, "Enter a short description of the purpose and the effects of this Preflight "
             "Profile."},
    {203404, "All fixes in the Preflight Profile are disabled. As a result, when you preflight the "
             "PDF document, no corrections are made for any properties."},
    {203405, "All fixes made in the PDF document are logged."},
    {203407, "Indicate that font information should be included in the preflight report."},
    {203408, "Indicate that information on the images used in the document should be included "
             "in the preflight report."},
    {203409, "Indicate that information on the colors and color spaces used in the images in the "
             "document should be included in the preflight report."},
    {203419, "Indicate that information on the use of OPI in the document should be included in "
             "the preflight report."},
    {203428, "No check in the Preflight Profile can be signed off."},
    {203960, "An unlocked Preflight Profile can be opened and edited without restrictions."},
    {203961, "A partially locked Preflight Profile can be opened and viewed without password. "
             "Depending on the sub-options, some edits to the Processing category are allowed "
             "without entering a password as well. It is not possible to edit any of the "
             "preflight checks or fixes. The partially locked Preflight Profile can be unlocked "
             "by clicking on the lock icon at the bottom of the Preflight Profile editor."},
    {203962, "A locked Preflight Profile cannot be opened without entering the password."},
    {203964, "Press the Set Password button to set a new password or to change the current "
             "password on the Preflight Profile."},
    {203970, "Indicate that information on the page boxes in the document should be included in "
             "the preflight report."},
    {203971, "Indicate that information on the Output Intent in the document should be included "
             "in the preflight report."},
    {203972, "Indicate that information about the inks in the document should be included in the "
             "preflight report."},
    {203973, "Indicate that information about layers in the document should be included in the "
             "preflight report."},
    {203974, "Indicate that information about page color type in the document should be included "
             "in the preflight report."},
    // Colour-space check panes.
    {201466, "ICC based RGB is used"},
    {202971, "Set color spaces"},
    {202972, "Gray:"},
    {202973, "RGB:"},
    {202974, "CMYK:"},
    {203565, "Convert all colors to grayscale or RGB mode."},
    {203566, "Convert all colors to CalGray or CalRGB mode."},
    {203580, "Convert all colors to CMYK mode. If the PDF document is meant to be printed, you "
             "should make sure that no RGB colors remain in the document, and all colors are "
             "converted to the CMYK color space, which is used by printing devices."},
    {203581,
     "Convert all colors to CMYK mode and interprets color values as either plain gray or RGB."},
    {203582, "Convert all colors to CMYK mode."},
    {203583, "Convert all colors to CMYK mode."},
    {203584, "Replace the offending colors with \"gray space\" gray. This kind of gray is not "
             "created with a mix of RGB or CMYK colors, but with shades of gray. This can save a "
             "lot of color ink in the printing process."},
    {203585, "Replace the offending colors with \"gray space\" black. This kind of black is not "
             "created with a mix of RGB or CMYK colors, but with purely black ink. This can save a "
             "lot of color ink in the printing process."},
    {203773, "Convert the alternate color space for the offending spot color to CMYK."},
    {203801,
     "Trace all grayscale or color bitmap images that have not been tagged with an ICC profile. "
     "Choose to allow any ICC profile, or to include the more demanding condition requiring the "
     "images to be tagged with the default target ICC profile.\nEvery input and output device "
     "reproduces color and grayscales in a slightly different way. As a result, the colors you see "
     "in a PDF file on your screen may not match the colors produced when you print the PDF to an "
     "output device. ICC profiles are used to avoid this. An ICC profile is a mathematical "
     "description of the color space used by a specific device. In other words, the ICC profile "
     "describes how the colors produced by the device relate to the reference CIE Lab color space "
     "(a device-independent color space). "},
    {203803,
     "Trace all grayscale or color bitmap images that have been tagged with an ICC profile.\nEvery "
     "input and output device reproduces color and grayscales in a slightly different way. As a "
     "result, the colors you see in a PDF file on your screen may not match the colors produced "
     "when you print the PDF to an output device. ICC profiles are used to avoid this. An ICC "
     "profile is a mathematical description of the color space used by a specific device. In other "
     "words, the ICC profile describes how the colors produced by the device relate to the "
     "reference CIE Lab color space (a device-independent color space)."},
    {203810, "Tag text or line art with the target ICC profile. \nNote that this requires Color "
             "Management to be enabled in the Preflight Profile."},
    {203811, "Tag images with the target ICC profile. \nNote that this requires Color Management "
             "to be enabled in the Preflight Profile."},
    {203812, "Remove the offending ICC profiles."},
    {203813, "Remove the offending ICC profiles."},
    {203814, "Remove the default color space."},
    {203893, "This fix adds default color spaces for PDF/X-3:2002 compliancy."},
    {203904, "Convert the NChannel color space to DeviceN. If all colors are available on the "
             "target device, this conversion will have no effect."},
    // Separation and spot-colour panes.
    {201528, "Don't count process colors: "},
    {201576, "CV"},
    {201577, "CVC"},
    {201578, "CVU"},
    {201579, "CVS"},
    {201580, "CVP"},
    {201581, "C"},
    {201582, "U"},
    {201583, "M"},
    {201584, "None of above"},
    {201593, "EC"},
    {201594, "PC"},
    {201595, "CP"},
    {201596, "UP"},
    {201597, "HC"},
    {203254, "M"},
    {203256, "Y"},
    {203258, "K"},
    {203761, "Check for the use of the spot color \"All\" for objects inside the page box of your "
             "choice.\nThe \"All\" spot color will appear on all the printing plates for the "
             "document. Typically the spot color All can only be used for registration and printer "
             "marks, outside the trim and bleed boxes."},
    {203770, "To reduce the number of spot colors (and thus reducing the cost of printing), you "
             "can choose to convert all spot colors found in the document to their nearest CMYK "
             "color space equivalent."},
    {203771,
     "If spot color 'All' appears on the visible page it is typically because someone incorrectly "
     "selected it in the page layout application instead of regular grayscale. The fix for this "
     "problem converts the colors labeled \"All\" to either gray or CMYK black. "},
    {203772, "Change all conflicting name suffixes to CV, CVU, or CVC, according to your choice in "
             "the list."},
    {203895, "Choose how you want to convert the selected spot color."},
    {203896,
     "Convert the spot color to its CMYK equivalent defined by the originating application."},
    {203897, "Convert the spot color to a fixed CMYK value."},
    {203898, "Choose this option to turn the entered color values into a new spot color. Enter the "
             "name of the spot color in the field above."},
    // Wrong-tint pane.
    {201810, "Document contains colors other than tints of the following colors:"},
    {201811, "Black"},
    {201820, "As spot"},
    {201880, "Snap to target colors"},
    {201890, "Images are not"},
    {201892, "CMYK"},
    {201893, "C"},
    {203820, "Enter a range of colors to which all the colors in the PDF document should conform. "
             "Only the colors you enter here (in CMYK percentages or spot colors), or tints of "
             "these colors, will be allowed in the PDF file."},
    {203821, "Snap all colors not matching your requirements to the closest matching color you "
             "indicated in the color list of this check."},
    {204667, "Wrong color tints"},
    // Text, ink-coverage and transparency panes.
    {201479, "Check only inside"},
    {201932, "This makes the objects opaque but does not flatten them. Visual appearance will be "
             "different."},
    {202427, "Text is invisible (text has neither fill nor stroke color)"},
    {202462, "Text is colored"},
    {203676, "Set all black text to be overprinted."},
    {203677, "Set all white text in the PDF document to knockout."},
    {203678, "Remove all invisible text."},
    {203835, "Remove the transparency of the offending elements, rendering them opaque. It does "
             "not flatten the images before the transparency is removed, which may result in "
             "changes in the visual appearance of the image."},
    {203838, "Set a blending color space of your choice for the offending pages."},
    {203839, "Set the offending graphic element to knockout, rendering the element visible even "
             "though it is transparent."},
    {205410,
     "This checks ink coverage of pages or objects, using one of the following methods:\n- A full "
     "ink coverage check of the page, where all objects are taken into account, honoring "
     "overprint, transparency, layers, ... The check can be limited to the area inside the page "
     "box of your choice.\n- A basic object check that inspects the total amount of ink of a basic "
     "vector object on its own, ignoring overlap, overprint, transparency, masking, ... It is an "
     "option to check images as well. The check can be limited to the objects in the page box of "
     "your choice.\n\nIt is possible to ignore small areas that exceed the allowed ink coverage. "
     "The area size you can specify for this, is the edge size of the smallest square area in "
     "which the average ink coverage has to exceed the limit before reporting an error or warning. "
     "When entering \"0\", even one dot exceeding the allowed ink coverage will be reported.\n\nTo "
     "avoid some problems it is important to limit the total ink coverage. In theory, for example, "
     "you could create black by combining 100% of cyan, magenta and yellow. In practice, however, "
     "it is recommended not to create process colors with high ink contents for three reasons:\n- "
     "Ink pigments are by nature imperfect and, consequently, the resulting colors might not be "
     "sharp. Black created from 100 % cyan, magenta and yellow, for example, will be muddy "
     "brown.\n- Printing too much ink on a page will cause oversaturation: a large quantity of ink "
     "will build up, which will dry slowly and the oversaturated part of the paper is more likely "
     "to stretch, warp, wrinkle or tear.\n- Using unnecessary ink adds unnecessary cost to a "
     "printing job."},
    // Rendering panes.
    {203790, "Remove the custom transfer curves in the document for the type of art of your choice "
             "or to apply the transfer curve to additional types of art."},
    {203791, "Remove the halftone transfer curves for the type of art of your choice."},
    {203792, "Remove the custom UCR definitions for the type of art of your choice."},
    {203793, "Remove the custom BG definitions for the type of art of your choice."},
    {203794, "Change the offending rendering intents to a rendering intent of your choice."},
    {203796, "Remove all the rendering intent information from the PDF document."},
    {203797,
     "Remove all halftone phases from the PDF document.\n\nYou should note that halftone curves, "
     "when defined, overrule general transfer curves in your document. Therefore, it may be useful "
     "to include this specific check and fix to avoid the use of halftone curves."},
    // Category pages.
    {200140, "Problems to detect:"},
    {200141, "Type:"},
    {200142, "Fix automatically:"},
    {200147, "Delete this Problem"},
    {200149, "Double-click items from \"CHECK ON:\""},
    {200150, "Customize report message..."},
    {200696, "Page size is defined by the"},
    {203699, "Use this list to select the page box that will be used to determine the page size "
             "in all the checks and fixes below."},
    {204501, "Changes"},
    {204502, "Checks"},
    // Category list.
    {205001, "SETUP"},
    {205002, "Color Management"},
    {205003, "CHECK ON:"},
    {205004, "PDF Standards"},
    {205005, "Document"},
    {205006, "Page"},
    {205007, "Color"},
    {205008, "Rendering"},
    {205009, "Transparency"},
    {205010, "Fonts"},
    {205011, "Text"},
    {205012, "Line Art"},
    {205013, "Images"},
    {205014, "Layers"},
    {205015, "Annotations"},
    {205016, "Other Objects"},
    {205017, "Action Lists"},
    {205018, "EXTRA:"},
    {205019, "General"},
    {206000, "Restrictions"},
    // Annotation panes.
    {202857, "Annotation lies inside the printable area (except for trapnet annotation)."},
    {203834, "Find any basic annotations made in the PDF document:\n- text notes\n- graphic markup "
             "(Free Text, Stamp, Line, Square, Circle, Strike Out, Highlight, Underline, Ink, "
             "Squiggly, Caret, PolyLine, Polygon or Redaction)\n- hyperlinks"},
    {203860, "Two fixes are available for this property. You can do one or both of the "
             "following:\n- Remove the offending annotations.\n- Move the offending annotations "
             "either inside or outside the page box of your choice."},
    {203861, "Remove all the offending annotations."},
    {203862, "You have two options for fixing this problem:\n- You can remove all the offending "
             "annotations.\n- You can set the non-printing annotations to print or printing "
             "annotations to non-printing."},
    {203863, "Remove all the external hyperlinks from the document."},
    {203889, "Move the annotations (except for trapnet annotations) out of the printable area, or "
             "remove them."},
    {204202, "Fix the problem:"},
    // Security panes.
    {203440, "Acrobat 6.0 supports advanced 128-bit RC4 security to protect your documents, with "
             "the additional option to enable plaintext metadata."},
    {203441, "Acrobat 7.0 supports advanced 128-bit AES encryption and more security options."},
    {203461, "Acrobat 4.0 supports 40-bit RC4 security to protect your documents."},
    {203462, "Acrobat 5.0 supports advanced 128-bit RC4 security to protect your documents."},
    {203463, "You can check a PDF's security settings by choosing File > Document Security and "
             "clicking the Display Settings button, or you can automate this process by including "
             "this check in your Preflight Profile.\n\nSecurity settings for PDF documents can "
             "restrict certain features such as:\n- Printing the PDF document.\n- Changing the PDF "
             "document.\n- Selecting text and graphics.\n- Adding or changing notes and form "
             "fields."},
    // PDF version panes.
    {200214, "is"},
    {200261, "Document is not PostScript Language Level 3"},
    {203420, "This fix changes the PDF version number. Before enabling this fix, make sure the "
             "document is compatible with the new version number. If necessary enable other checks "
             "and fixes."},
    {203892, "Set the PDF/X version key to the version you are checking for."},
    {11020250, "Acrobat 3.0"},
    {11020251, "Acrobat 4.0"},
    {11020252, "Acrobat 5.0"},
    {11020253, "Acrobat 6.0"},
    {11020254, "Acrobat 7.0"},
    {11020255, "Acrobat 8.0"},
    // Fixes of the PDF standards.
    {200286, "Change trapped flag to"},
    {200288, "false (not trapped)"},
    {200289, "true (trapped)"},
    {201675, "Apply"},
    {201677, "Remove"},
    {201931, "Remove transparency"},
    {202246, "ZIP"},
    {202249, "CCITT"},
    {202271, "JPEG"},
    {202281, "maximum quality"},
    {202282, "high quality"},
    {202283, "medium quality"},
    {202284, "low quality"},
    {202285, "minimum quality"},
    {202947, "For gray use"},
    {202948, "For RGB use"},
    {202949, "For CMYK use"},
    {204223, "Apply"},
    {204224, "Remove"},
    {204225, "page scaling factor"},
    {204260, "Set PDF version to 1.3"},
    {204261, "Convert RGB to CMYK"},
    {204262, "Convert calibrated gray and calibrated RGB to CMYK"},
    {204263, "Convert Lab to CMYK"},
    {204264, "Convert ICC based color to CMYK"},
    {204265, "Convert alternate space of spot color to CMYK"},
    {204268, "Set document title to"},
    {204276, "Set trim box to media box with margin of"},
    {204277, "Left:"},
    {204278, "Right:"},
    {204279, "Top:"},
    {204280, "Bottom:"},
    {204282, "If no document title present"},
    {204283, "If no trapped flag or trapped flag is set to unknown"},
    {204293, "Change color/grayscale image compression (JBIG2, LZW or JPEG2000) to"},
    {204294, "Quality:"},
    {202943, "Set ICC profile to"},
    {202946, "Set standard ICC characterization to"},
    // The output-intent pane.
    {202944, "Set standard ICC characterization to %1"},
    {203891, "This fix sets the Output Intent in a PDF document, either to a standard ICC "
             "characterization name or to a CMYK ICC profile."},
    {202970, "Only if missing"},
    {204284, "If Output Intent is not PDF/X compliant"},
    {205170, "If Output Intent is not PDF/A compliant"},
    {204301, "Change 1-bit image compression (JBIG2 or LZW) to"},
    {204302, "Fix transfer curves:"},
    {204303, "If a device color is used that does not conform to the characterized printing "
             "condition, set its default color"},
    // 204306 names PDF/X-6p in the version-key item's summary, 204281 the trim-box fix in the
    // items' summaries.
    {204307, "If no trim box is present"},
    {204308, "If no art box or trim box is present"},
    {205203, "Set PDF version to"},
    // Panes of the PDF standards.
    {204251, "Document is not compliant with"},
    {204257, "Make %1 compliant"},
    {204292, "Edit Fixes..."},
    {205100, "Document is not compliant with"},
    {205150, "Make %1 compliant"},
    {205171, "Edit Fixes..."},
    {205200, "Document uses PDF 2.0 features"},
    {205201, "Remove PDF 2.0 features from document"},
    {203991, "Execute all fixes needed to remove all PDF 2.0 related features from a document"},
    // Fixes window of the PDF standards.
    {204275, "Edit %1 fixes for Preflight Profile \"%2\""},
    {205021, "Available Fixes"},
    {205022, "Double-click items from \"Available Fixes\""},
    {205202, "PDF 2.0 feature"},
    {433305, "Set XMP file identifiers"},
    {474150, "Fix non well-formed XMP metadata"},
    {474151, "Remove XMP metadata if unfixable"},
    {493030, "Change non-PDF/X compliant viewer preferences to"},
    {493031, "View Area"},
    {493032, "View Clip"},
    {493033, "Print Area"},
    {493034, "Print Clip"},
    {493037, "Change to media box"},
    {493038, "Change to bleed box"},
    {493039, "Remove preference"},
    {11020300, "PDF 1.2"},
    {11020301, "PDF 1.3"},
    {11020302, "PDF 1.4"},
    {11020303, "PDF 1.5"},
    {11020304, "PDF 1.6"},
    {11020305, "PDF 1.7"},
    {11020306, "PDF 2.0"},
    // Document information panes.
    {203450, "You can change the Title field in the PDF document's basic properties to a title of "
             "your choice.\nNote that if you enable this fix but leave the text box empty, the "
             "field will be removed from the document."},
    {203451, "You can change the Subject field in the PDF document's basic properties to a subject "
             "of your choice.\nNote that if you enable this fix but leave the text box empty, the "
             "field will be removed from the document."},
    {203452, "You can change the Author field in the PDF document's basic properties to the author "
             "of your choice.\nNote that if you enable this fix but leave the text box empty, the "
             "field will be removed from the document."},
    {203453, "You can change the Keyword field in the PDF document's basic properties to one or "
             "more keywords of your choice.\nNote that if you enable this fix but leave the text "
             "box empty, the field will be removed from the document."},
    {203454, "The fix for this property sets the producer field to unknown if it was originally "
             "empty."},
    {203455, "You can change the Creator field in the PDF document's basic properties to the "
             "authoring application of your choice.\nNote that if you enable this fix but leave "
             "the text box empty, the field will be removed from the document."},
    {203456, "You can set the modification and creation date to the current date if they were not "
             "listed in the document information."},
    // Document property panes.
    {203413, "Binary output yields smaller files. However, not all workflows can accommodate "
             "binary output."},
    {203421, "This fix compresses the PDF with ZIP compression where applicable, which can "
             "decrease the file size of the document significantly. Selecting this fix will apply "
             "ZIP compression to all text and line art in the PDF document."},
    {203422, "This fix removes the ASCII encoding, converting the document to a binary format, "
             "which can significantly reduce the file size. Note that the size of some files could "
             "increase slightly."},
    {203423, "This fix encodes the document in ASCII format, which will result in a larger file "
             "size but makes the document more compatible with older e-mail or document transport "
             "protocols."},
    {203424, "This fix sets the binding to the right hand side (Right-edge binding)"},
    {203425, "This problem fix sets the binding to left hand side (Left-edge binding). This is the "
             "usual binding side for documents that are intended for a Western audience, reading "
             "from left to right."},
    {203901, "Remove the object compression from the PDF document."},
    {204603, "Document encoding is"},
    // Object panes.
    {203426, "This fix sets the trapped flag to the value of your choice. \n\nThis allows you to "
             "correct the information in the trapped flag. For example, if the trapped flag for a "
             "particular document was set to \"false\" (not trapped) during its creation, but you "
             "trapped it afterwards, you may want to change the trapped flag, so that whoever "
             "receives the document later knows it has been trapped."},
    {203853, "Remove all actions from the PDF document."},
    {203866, "Remove all the thumbnails from the PDF file."},
    {203867, "Remove all the bookmarks from the PDF file."},
    {203868, "Remove all article threads from the PDF file."},
    {203869, "Remove all unused destinations from the PDF file."},
    {203870, "Remove all marked content from the PDF file."},
    {203871, "Remove all JavaScript from the PDF file."},
    {203872, "Remove or flatten all the form fields in the PDF file."},
    {203899, "This fix removes all embedded PostScript fragments from the PDF document."},
    {206147, "Check the layer print state"},
    {206148, "Set the layer print state"},
    // Editor window.
    {11020225, "Ostrivo Preflight Profile Editor - %1"},
    {11020240, "Preflight Profile has no password"},
    {11022000, "Untitled"},
    // Image panes.
    {202227, "% of original size"},
    {202229, "size is lower than"},
    {203600, "Downsample (decrease the resolution of) the image to a specific resolution. When "
             "an image is downsampled, the color (value) of each of the new, larger dots or "
             "areas needs to be determined. Several methods of calculation are available:\n- "
             "Subsampling: in this type of downsampling, the new dots assume the value of the "
             "dot that was at the center of the corresponding area in the original image.\n- "
             "Average downsampling: in this type of downsampling, each new dot assumes the "
             "calculated average value of the corresponding group of dots in the original "
             "image.\n- Bicubic downsampling: in this type of downsampling, the value of the new "
             "dots is calculated on the basis of a weighted average of the values of the "
             "corresponding group of dots in the original image."},
    {203602, "Choose which version of the image you want to keep. For example, if you intend to "
             "view your document on-screen, choose the option to keep the highest resolution "
             "version."},
    {203621, "The JPEG compression method is best suited for grayscale or color bitmap images. A "
             "typical example of an image for which JPEG compression is advised is a "
             "continuous-tone photograph. This type of image contains more information, more "
             "details, than can be reproduced on screen or in print. Therefore, it makes sense "
             "to remove the information that cannot be displayed anyway. This can result in a "
             "loss of image quality, as the compression method removes information: it is called "
             "a lossy reduction method. However, file sizes are greatly reduced by JPEG "
             "compression."},
    {203622, "The ZIP compression method is best suited for vector graphics (line art), images "
             "that contain large areas of a single color or repeating patterns. Typical examples "
             "of this kind of images include screen shots and simple graphics created in MS "
             "Paint. ZIP compression is lossless, which means that no information is removed "
             "from the image during compression."},
    {203623, "Detect images that were not compressed during the conversion of the document to "
             "PDF form."},
    {203625, "The JBIG2 compression method is best suited for 1-bit images, but it can also be "
             "used for coding grayscale and color images with limited numbers of bits per pixel. "
             "Depending on the setting used by the producer of the PDF, JBIG2 can be a lossy "
             "compression method, which means that some information is removed from the images "
             "during compression."},
    {203626, "The CCITT compression method is best suited for 1-bit images made by paint "
             "programs, as well as for images scanned with an image depth of 1 bit. CCITT is a "
             "lossless compression method, which means that no information is removed from the "
             "images during compression."},
    {203627, "The LZW compression discovers and exploits many patterns in images or text (for "
             "example by using a differencing technique). In general high compression rates can "
             "be achieved with this compression algorithm. "},
    {203628, "The RunLength compression method is best suited for images that contain large "
             "areas of solid white or black. It is a lossless compression method, which means "
             "that no information is removed from the images during compression."},
    {203630, "Check for images in the PDF document that were compressed with a so-called lossy "
             "compression method (a compression algorithm that removes information from the "
             "image during compression, i.e. JPEG) and were compressed to a specific ratio of "
             "your choice.\nThis check enables you to detect images that were compressed to such "
             "an extent that their quality is likely to have deteriorated overly much during "
             "compression. "},
    {203631, "The JPEG2000 compression method is suitable for any kind of image and gives "
             "somewhat better size reduction than other methods. The quality range can vary from "
             "strong lossy to lossless compression. In addition, JPEG2000 provides new features "
             "such as transparency, color components with different number of bits per sample, "
             "and the possibility to decode versions of the image that differ in sampling "
             "resolution and other factors. Note that JPEG2000 compression is only available in "
             "PDF 1.5 (Acrobat 6) and above."},
    {203640, "Compress all color and grayscale images with eiter JPEG or ZIP compression."},
    {203641, "Compress color or grayscale images in the document with JPEG compression. If you "
             "select JPEG, you can choose the quality of the resulting image (high, medium, "
             "low). You should be aware that high-quality JPEG compression results in the best "
             "image quality after compression, but also results in the lowest compression rate. "
             "Low JPEG quality produces the smallest file sizes, but can cause loss of image "
             "quality."},
    {203644, "Compress all 1-bit images in the document with either ZIP or CCITT compression. "
             "This will increase compatibility with certain output devices and will decrease the "
             "file size when no compression was applied to the original image. Both ZIP and "
             "CCITT are so-called lossless compression methods: they do not result in any loss "
             "of information."},
    {203660, "Remove all OPI information from the PDF file."},
    // Other page panes.
    {203485, "Ignore invisible objects"},
    {203486, "This checks whether any of the pages in the document is empty, and warns you if any "
             "empty pages are found.\n\nOptionally, you can instruct the preflight engine to "
             "ignore all graphic elements outside the page box of your choice. By using this "
             "option, you can make sure that pages containing only registration marks (which are "
             "graphic elements outside the visible or printable page area) are considered "
             "empty.\n\nOptionally you can choose for a visual check, which will ignore objects "
             "that are paper-white, fully transparent or in a default invisible layer."},
    {203490, "The fix for this problem removes all the empty pages from the document."},
    {203951, "By applying the page scaling factor, the page scaling factor will be removed and the "
             "page content will be scaled to compensate. By removing the page scaling factor the "
             "page will revert to its original size."},
    // Page size panes.
    {203484, "This check reports whether a page size differs from a given dimension. The Precision "
             "field allows for a tolerance for matching the page size in either dimension. Default "
             "value is 5 pt as specified in the PostScript Language Reference Manual."},
    {203710,
     "The fix for this property allows you to do one of the following:\n- You can set the page "
     "size to the largest or smallest page size found in the PDF document.\n- You can set the page "
     "size to the dimensions (in points) of your choice.\nNote that you can also determine how the "
     "contents of the pages in your document will be moved to best fit their new page size, by "
     "choosing an option from the Moving page content to list."},
    {203713, "Scale the page size proportionally to fit the dimensions you entered in the check "
             "for this property."},
    {203714,
     "The fix for this property offers you two options:\n- You can make the page orientation "
     "uniform throughout the document by changing all pages to the most found orientation in the "
     "document. In other words, if the PDF file contains 30 pages with portrait orientation, and "
     "only 5 with landscape orientation, the entire document will be reformatted to use portrait "
     "orientation.\n- You can select an orientation to use throughout the PDF document."},
    // Font panes.
    {201040, "Unembed font"},
    {203509, "Composite fonts can be TrueType or Type 1. You can check for all composite fonts or "
             "restrict the check to a certain type."},
    {203510,
     "You can replace all text in a particular font with another font of your choice, across the "
     "entire PDF document.\n\nNOTE: You need to enter the exact name of the fonts you want to "
     "change in the Replace with font text boxes. To look up the exact font names, choose File > "
     "Document Properties > Fonts, and note the names of the fonts used in the document, making "
     "sure to use the correct hyphenation, capitalization and spelling."},
    {203511, "Composite fonts are 16-bit fonts, that are typically used in Asian character sets. "
             "They can be TrueType or Type 1. This option allows you to only check for the "
             "presence of 1-byte (non-composite) TrueType fonts."},
    {203512, "This option allows you to only check for the presence of TrueType fonts that have "
             "not been embedded as OpenType."},
    {203513, "Composite fonts are 16-bit fonts, that are typically used in Asian character sets. "
             "They can be TrueType or Type 1. This option allows you to only check for the "
             "presence of 1-byte (non-composite) Type 1 fonts."},
    {203514, "This option allows you to only check for the presence of Type 1 fonts that have not "
             "been embedded as OpenType."},
    {203530,
     "This fix will unembed the font. If a font is embedded, the characters of the font are copied "
     "into your PDF document. This is an option that is very useful if you are creating documents "
     "that need to be viewed and printed on different PCs, that do not always have all the same "
     "fonts installed. If you are certain the document only needs to be viewed on-screen, and will "
     "not be printed, fonts that can be emulated do not need to be embedded. "},
    {203531, "You can choose to embed the font completely or to embed only the subset of the font "
             "used in the document. Embedding a font as a subset means that only those characters "
             "of the font that are actually used in the text are embedded."},
    {203534, "Embed only the subset of the font used in the document, removing the superfluous "
             "font information from the PDF document (reducing file size). The subset only "
             "contains information on the characters that are actually used in the text."},
    {203535,
     "Completely embed the font used in the document. Completely embedding a font implies that the "
     "entire font, i.e. every single character of the font, is copied into your PDF document. This "
     "is an option that is very useful if you are creating documents that need to be viewed and "
     "printed on different PCs, that do not always have all the same fonts installed. "},
    {203537,
     "This fix will unembed the OpenType font. Because OpenType fonts are a new PDF 1.6 feature, "
     "they might not be supported by the rest of the workflow for the PDF document."},
};

} // namespace

// Makes the editor's own table and the restriction texts available with a single call, so a caller
// needs to know only this function. It takes no arguments and returns nothing, so a caller learns
// nothing here about how the registration went. It keeps no record of having run: a second call
// passes the same table on again.
void RegisterProfileEditorTexts() {
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kTexts,
                        int32_t(sizeof kTexts / sizeof kTexts[0]), false);
    // The restriction texts sit in a table of their own and reach the registry only through this
    // call as far as users of this function are concerned; dropping it would leave them out for a
    // caller that relies on this function alone. A few related labels stay in the table above,
    // namely 206000 for the category and 206021 to 206023 for reusing a selection, so a change to
    // restriction wording may touch both places.
    RegisterRestrictionTexts();
}
