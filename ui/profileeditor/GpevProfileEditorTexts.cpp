#include "ui/profileeditor/GpevProfileEditorTexts.h"

#include "ui/profileeditor/GpevRestrictionTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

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

void RegisterProfileEditorTexts() {
    RegisterStringTable(kDefaultLanguageCode, "UTF8Encoding", kTexts,
                        int32_t(sizeof kTexts / sizeof kTexts[0]), false);
    RegisterRestrictionTexts();
}
