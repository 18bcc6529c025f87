/*
 * Supplies the built-in English wording for the check items as two constant tables of number and
 * text pairs, and hands both to the string-table registry in one call. Names, descriptions and
 * sentence pieces share one list per table, so an item's wording is spread over several numbers.
 * The bytes are WinAnsi: the degree sign is the single byte B0, whereas its UTF-8 form C2 B0 would
 * read as two characters under the encoding name given at registration. Nothing here registers
 * itself, so RegisterCheckItemTexts has to run before the registry can know these texts from this
 * code.
 */
#include "profiles/items/GpetCheckItemTexts.h"

#include "core/localization/GStringTable.h"

#include <cstdint>

namespace {

// The image-geometry to unknown-objects items.
const GStringTableBuiltInEntry kGeometryToUnknownObjectsTexts[] = {
    // Names.
    {204615, "Unknown objects"},
    {204636, "Security usage"},
    {204634, "Security: Printing"},
    {204633, "Security: Editing content"},
    {204632, "Security: Filling in form fields and signing"},
    {204635, "Security: Document assembly"},
    {204638, "Page box layout"},
    {204637, "Page size"},
    {204646, "Page size: fit to columns"},
    {204645, "Page size: fit to rows"},
    {204610, "Page is scaled"},
    {204642, "Objects outside page box"},
    {204647, "Safe type zone"},
    {204649, "Bleed"},
    {204648, "Ink coverage"},
    {204659, "Spot color: bad suffix"},
    {204660, "Spot color: ambiguous"},
    {204661, "Spot color: alternate"},
    {204672, "Custom transfer curve"},
    {204673, "Custom halftone"},
    {204682, "Custom UCR"},
    {204689, "Rendering intent"},
    {204680, "Wrong intent text/line art"},
    {204681, "Wrong intent images"},
    {204706, "Transparency"},
    {204678, "Transparency with spot color"},
    {204679, "Transparency with overprint"},
    {204688, "No blending color space"},
    {204685, "Custom BG"},
    {204684, "Halftone phase"},
    {204707, "Invisible Line Art"},
    {204708, "Nodes"},
    {204741, "Flatness"},
    {204709, "Text size"},
    {204710, "White text"},
    {204711, "Black text"},
    {204718, "Invisible text"},
    {204723, "Image is rotated"},
    {204727, "Image is sheared"},
    {204728, "Layers"},
    {204729, "Image is scaled"},
    {204730, "JavaScript"},
    {204731, "Actions"},
    {204732, "Form fields"},
    {204733, "Thumbnails"},
    {204734, "Bookmarks"},
    {204735, "Article threads"},
    {204736, "Unused destinations"},
    {204737, "Marked content"},
    {204750, "White line art"},
    {206130, "Print state"},
    // Descriptions.
    {203887, "Find objects of no known kind in the PDF document."},
    {203460, "Report the document by the security method that protects it."},
    {203464, "Check whether the document security allows printing the document."},
    {203467, "Check whether the document security allows changing the document."},
    {203470, "Check whether the document security allows filling in and signing form fields."},
    {203472, "Check whether the document security allows inserting, rotating and deleting "
             "pages."},
    {203473, "This check allows you to trace whether there are instances in the document where "
             "the page box layout does not conform with the screen layout of a PDF document."},
    {203702, "Check whether the pages have the size of your choice."},
    {203703, "This option allows you check whether any of the pages in the PDF document have a "
             "horizontal page size (width) that is not a multiple of a specific number of points. "
             "In addition, you can check the distance between the columns in the document."},
    {203704, "This option allows you check whether any of the pages in the PDF document have a "
             "vertical page size (height) that is not a multiple of a specific number of points. "
             "In addition, you can check the distance between the rows in the document."},
    {203950,
     "Check if a page scaling factor is used. A page with scaling factor 2 will be displayed and "
     "printed twice the original size (= scaling factor 1). Page scaling has been introduced in "
     "PDF 1.6 and allows you to extend the maximum page size beyond 200 by 200 inch."},
    {203482, "Find objects that lie completely outside the page box of your choice."},
    {203483, "This check searches the document for any graphics that overlap with the page box of "
             "your choice."},
    {204226, "Objects do not have enough bleed"},
    {203579, "Check the ink coverage of the pages or of single objects against a limit."},
    {203762, "Find spot colors whose names end on a color-book suffix other than the one of "
             "your choice."},
    {203764, "Find spot colors whose names can be mistaken for one another."},
    {203765, "Find spot colors whose alternate color space is not CMYK."},
    {203780, "Find objects painted with a custom transfer curve."},
    {203781, "Find objects painted with a custom halftone."},
    {203782, "Find objects painted with a custom undercolor removal."},
    {203783, "Find objects painted with a custom black generation."},
    {203784, "Check the rendering intent of text and line art."},
    {203785, "Check the rendering intent of images."},
    {203786, "Find objects that use a rendering intent."},
    {203787, "Find objects whose graphics state sets a halftone phase."},
    {203830, "Find transparent objects."},
    {203831, "Find transparent objects that use a spot color."},
    {203832, "Find transparent objects that are set to overprint."},
    {203833, "Find transparent pages without a blending color space."},
    {203665, "Find text below the point size of your choice."},
    {203667, "Find black text that does not overprint."},
    {203668, "Find white text that does not knock out."},
    {203669, "Find invisible text."},
    {203682, "Find paths with more nodes than the number of your choice."},
    {203683, "Check the flatness tolerance of paths."},
    {203685, "Find invisible line art."},
    {203686, "Find white line art that does not knock out."},
    {203610, "Search for images in the PDF document that have been rotated at angles that are not "
             "a multiple of 90\xB0"
             ".\n\nOptionally, you can allow other angles, by entering a value in the text box. "
             "For example, if you enter 7\xB0"
             " in the text box, any images that have been rotated at angles between 84\xB0"
             " and 96\xB0"
             " will be detected, while you won't receive a report if any images show a rotation at "
             "an angle deviating more than 7\xB0"
             " from a multiple of 90\xB0"
             "."},
    {203611, "Search your documents for sheared images. Shearing, also called skewing, is an "
             "operation that slants objects along an axis of your choice. For example, you can "
             "shear a rectangle to create a parallelogram."},
    {203613, "Make sure that no images in your PDF documents have been scaled non-proportionally. "
             "Proportional scaling reduces the size of the image by an equal percentage along both "
             "the X- and the Y-axis. If an image is scaled non-proportionally, the proportions "
             "between height and length of the image are changed, resulting in distortions in the "
             "image. Optionally, you can choose not to report disproportional scaling if the "
             "distortion is smaller than a value of your choice."},
    {203902, "Check whether layers (optional content) are used."},
    {203844, "Find form fields."},
    {203846, "Find page thumbnails."},
    {203847, "Find bookmarks."},
    {203848, "Find article threads."},
    {203849, "Find named destinations that are not used."},
    {203850, "Find marked content."},
    {203851, "Find JavaScript."},
    {203852, "Find actions."},
    {206131, "Check the print state of every layer."},
    // Summary pieces.
    {200025, "is more than %1 %2"},
    {200410, "Document security is"},
    {200411, "not used"},
    {200412, "PDF 1.3 (40-bit RC4)"},
    {200413, "PDF 1.4 (40-to-128-bit RC4)"},
    {200414, "used"},
    {200416, "PDF 1.5 (40-to-128-bit RC4)"},
    {200417, "PDF 1.6/1.7 (AES-128/40-to-128-bit RC4)"},
    {200420, "Printing is"},
    {200425, "Changing the document is"},
    {200440, "Filling in form fields and signing is"},
    {200450, "Document assembly is"},
    {200551, "Mirror horizontal margins"},
    {200552, "Check text only"},
    {200578, "Objects lie outside the"},
    {200579, "Remove objects outside the page box"},
    {200584, "Objects overlap with page's safe type zone"},
    {200585, "Safe type zone is"},
    {200586, "Reduce by margins"},
    {200587, "Left"},
    {200588, "Right"},
    {200589, "Top"},
    {200590, "Bottom"},
    {200591, "Outer"},
    {200592, "Inner"},
    {200611, "Page size is not"},
    {200669, "Set page size to %1 by %2 %3"},
    {200735, "Page width is not a multiple of columns"},
    {200736, "Column width"},
    {200737, "Spacing"},
    {200738, "Scale page width to fit columns"},
    {200739, "Page height is not a multiple of rows"},
    {200740, "Row height"},
    {200741, "Scale page height to fit rows"},
    {200742, "Precision:"},
    {200744, "Ignore page orientation"},
    {201415, "Ink coverage"},
    {201417, "%"},
    {201468, "Measured in a window"},
    {201470, "Restrict to"},
    {201474, "Measured"},
    {201477, "per object"},
    {201478, "as total area coverage"},
    {201480, "Window side"},
    {201513, "Spot color names are ambiguous"},
    {201527, "Alternate color space of spot color is not CMYK"},
    {201575, "Change the suffix to %1"},
    {201585, "no suffix"},
    {201590, "Convert alternate color space to CMYK"},
    {201591, "Spot color name"},
    {201592, "does not end on"},
    {201601, "text and line art"},
    {201602, "images"},
    {201603, "all objects"},
    {201610, "Custom transfer curve is used for"},
    {201612, "Custom halftone is used for"},
    {201614, "Custom undercolor removal is used for"},
    {201616, "Custom black generation is used for"},
    {201618, "Text and line art"},
    {201619, "use the rendering intent"},
    {201620, "do not use the rendering intent"},
    {201622, "Images"},
    {201624, "Rendering intent is used"},
    {201625, "Halftone phase is used"},
    {201654, "Remove custom halftone from %1"},
    {201656, "Remove custom undercolor removal from %1"},
    {201658, "Remove custom black generation from %1"},
    {201660, "Set rendering intent to %1"},
    {201664, "Remove rendering intents"},
    {201665, "Remove halftone phase"},
    {201670, "Absolute colorimetric"},
    {201671, "Relative colorimetric"},
    {201672, "Perceptual"},
    {201673, "Saturation"},
    {201675, " by applying it"},
    {201676, "Remove custom transfer curve from %1"},
    {201677, " by removing it"},
    {201910, "Transparency is used"},
    {201911, "Transparency with spot color is used"},
    {201914, "Transparency with overprint is used"},
    {201915, "Transparent page has no blending color space"},
    {201931, "Remove transparency"},
    {201936, "Switch overprint off"},
    {201937, "Set blending color space to"},
    {201938, "DeviceGray"},
    {201939, "DeviceRGB"},
    {201940, "DeviceCMYK"},
    {201960, "Set to overprint"},
    {202110, "Image is rotated over an angle that is not a multiple of 90\xB0"},
    {202113, "Only report when deviation from a multiple of"},
    {202114, "90\xB0 is less than"},
    {202116, "\xB0"},
    {202120, "Image is sheared"},
    {202122, "Image is scaled non-proportionally"},
    {202124, "Only report when XY scaling difference is"},
    {202125, " more than"},
    {202127, "%"},
    {202410, "Text size is less than"},
    {202412, "points"},
    {202420, "Black text does not overprint"},
    {202421, "Only text smaller than or equal to"},
    {202425, "White text does not knock out"},
    {202426, "Invisible text is used"},
    {202452, "Make black text overprint"},
    {202453, "Make white text knock out"},
    {202454, "Remove invisible text"},
    {202520, "Path has more than"},
    {202522, "nodes"},
    {202527, "Invisible line art is used"},
    {202558, "Set flatness to %1"},
    {202562, "Remove invisible line art"},
    {202570, "Flatness is"},
    {202571, "greater than"},
    {202572, "less than"},
    {202575, "White line art does not knock out"},
    {202576, "Make white line art knock out"},
    {202710, "Form fields are used"},
    {202712, "Thumbnails are used"},
    {202713, "Bookmarks are used"},
    {202714, "Article threads are used"},
    {202715, "Unused named destinations are present"},
    {202716, "Marked content is used"},
    {202717, "JavaScript is used"},
    {202718, "Actions are used"},
    {202740, "Remove form fields"},
    {202743, "Remove thumbnails"},
    {202744, "Remove bookmarks"},
    {202745, "Remove article threads"},
    {202746, "Remove unused named destinations"},
    {202747, "Remove marked content"},
    {202748, "Remove JavaScript"},
    {202749, "Remove actions"},
    {202750, "Flatten form fields"},
    {202850, "Unknown objects are used"},
    {203011, "Screen Viewing Layout"},
    {203022, "The page is defined solely by the crop box, which should have the same size as "
             "the media box. No other page boxes are allowed."},
    {203084, "screen viewing layout"},
    {203085, "Set the trim box to the first page box that is found:"},
    {203086, "Set the crop box/media box to the first page box that is found:"},
    {203087, "Crop box:"},
    {203088, "Crop box is equal to trim box"},
    {203089, "There is no crop box or crop box is equal to media box"},
    {203090, "Trim box to Bleed box:"},
    {203091, "Bleed box to Media box:"},
    {203092, "Minimum distances between:"},
    {203093, "Press layout requirements"},
    {203094, "Screen viewing requirements"},
    {203098, "Adapt page box layout to %1"},
    {203099, "press layout"},
    {203100, "Page box layout does not correspond to"},
    {204010, "Layers are used"},
    {204212, "Mirror horizontal margins"},
    {204217, "trim box"},
    {204218, "bleed box"},
    {204219, "Extend rectangular objects"},
    {204220, "Treat subpaths of compound paths individually"},
    {204222, "Page scaling factor is set"},
    {204223, "Apply"},
    {204224, "Remove"},
    {204225, "page scaling factor"},
    {204227, "Check objects inside the trimbox, within the\nfollowing margins:"},
    {204228, "Check bleed starting from:"},
    {204229, "Bleed outside the trim box should be:"},
    {206140, "Layer print state is not"},
    {206141, "When Visible"},
    {206142, "Never Prints"},
    {206143, "Always Prints"},
    {206144, "Set layers to When Visible"},
    {206145, "Set layers to Never Prints"},
    {206146, "Set layers to Always Prints"},
};

// Entries are grouped by item and not in ascending number order: 204712 stands before 203681. Many
// texts are fragments of a longer line, such as "Line weight is less than", so a rewording has to
// fit the pieces around it. Keep %1 and %2 where they stand; "%1%2" has no space between the two.
// Equal wording can sit under separate numbers, as with 202650 and 202652, and changing one leaves
// the other. Long texts are adjacent literals that join with nothing between them, so the space at
// the end of a part is needed to keep words apart.
const GStringTableBuiltInEntry kCheckItemTexts[] = {
    // The line-weight item.
    {204712, "Line weight"},
    {203681, "Search the PDF document for lines with a stroke weight of less than the number of "
             "points of your choice, that occur on more than one (or a number of your choice) "
             "color separations. Depending on the resolution of the printer device on which the "
             "document is printed, certain very small stroke weights may not show up in the "
             "output document."},
    {202510, "Line weight is less than"},
    {202565, "Line weight is colored"},
    {202460, "Minimum"},
    {202461, "separations"},
    {202564, "Set the line weight to %1%2"},
    // The page-count item.
    {204644, "Number of pages"},
    {203481, "This check allows you to check one of the following:\n- The exact number of pages "
             "in the document.\n- Whether the number of pages in the document is odd or even.\n- "
             "Whether the number of pages in the document is a multiple of a number of your "
             "choice."},
    {200519, "Number of pages is"},
    {200501, "less than"},
    {200502, "less than or equal to"},
    {200503, "equal to"},
    {200504, "not equal to"},
    {200505, "more than"},
    {200506, "more than or equal to"},
    {200524, "odd"},
    {200525, "even"},
    {200527, "not a multiple of"},
    {200571, "Add blank pages to end of document"},
    {200581, "Number of pages"},
    {200582, "is multiple of"},
    {200583, "is total of"},
    // The image-count item.
    {206200, "Number of images"},
    {206201, "Number of images on page is more than %1"},
    {206202, "Search the PDF document for pages that contain an excessive amount of images. Some "
             "output devices have a limit on the number of images that they can handle."},
    // The annotation, colour, document-state and page-geometry items.
    {200245, "Compression is not optimal"},
    {200251, "Document is damaged and needs repair on open"},
    {200252, "Binding is"},
    {200253, "left"},
    {200254, "right"},
    {200280, "Use ZIP compression where applicable"},
    {200283, "Set binding to left"},
    {200284, "Set binding to right"},
    {200293, "Ignore non-compressed objects"},
    {200426, "allowed"},
    {200427, "not allowed"},
    {200430, "Copying or extracting content is"},
    {200445, "Content accessibility is"},
    {200633, "by"},
    {200660, "Moving page content to"},
    {200661, "Lower left"},
    {200662, "Lower right"},
    {200663, "Upper left"},
    {200664, "Upper right"},
    {200665, "Center"},
    {200692, "landscape"},
    {200693, "portrait"},
    {200697, "largest"},
    {200698, "smallest"},
    {200699, "custom size"},
    {200701, "Set page size of all pages to"},
    {200703, "Different page sizes found"},
    {200730, "Different page orientations found"},
    {200731, "Change orientations of all pages to"},
    {200732, "the most prevalent orientation"},
    {200733, "anchor point"},
    {200734, "shrink to fit"},
    {201310, "Colors other than gray or RGB are used"},
    {201311, "Colors other than calibrated gray or calibrated RGB are used"},
    {201330, "Convert all colors to gray and RGB"},
    {201331, "Convert all colors to calibrated gray and RGB"},
    {201412, "Lab color is used"},
    {201413, "ICC based color is used"},
    {201420, "Pattern or shading is used"},
    {201421, "Indexed color is used"},
    {201440, "Convert to CMYK"},
    {201446, "Replace with real gray"},
    {201447, "Replace with real black"},
    {201460, "RGB gray or impure CMYK gray is used"},
    {201461, "RGB black or impure CMYK black is used"},
    {201471, "RGB color is used"},
    {201472, "Calibrated RGB is used"},
    {201473, "Calibrated gray is used"},
    {201510, "Spot color is used"},
    {201511, "Restrict to elements within"},
    {201514, "Number of separations is"},
    {201516, "Don't count process colors (C, M, Y, K)"},
    {201517, "Don't count spot color 'All'"},
    {201518, "Don't count"},
    {201519, "Don't count if tint is 0%"},
    {201520, "Spot color 'All' is used for an element within the"},
    {201521, "Cyan"},
    {201522, "Magenta"},
    {201523, "Yellow"},
    {201524, "Black"},
    {201570, "Convert to CMYK"},
    {201571, "Convert to gray"},
    {201710, "Text or line art is not ICC tagged with"},
    {201711, "any ICC profile"},
    {201712, "target ICC profile"},
    {201713, "Image is not tagged with"},
    {201716, "Text or line art is ICC tagged"},
    {201717, "Image is ICC tagged"},
    {201718, "Default color spaces are used"},
    {201730, "Tag text or line art with target ICC profile"},
    {201731, "Tag images with target ICC profile"},
    {201732, "Remove ICC profile"},
    {201733, "Remove default color spaces"},
    {201814, "M"},
    {201816, "Y"},
    {201818, "K"},
    {202610, "Document contains annotation of type"},
    {202611, "Text Note"},
    {202612, "Markup (e.g. Free Text, Line)"},
    {202614, "Hyperlink"},
    {202615, "Restrict to annotation"},
    {202616, "inside"},
    {202617, "outside"},
    {202622, "TrapNet"},
    {202623, "Printer Marks"},
    {202624, "File Attachment"},
    {202625, "Custom"},
    {202627, "Annotation is set to"},
    {202628, "print"},
    {202629, "not-printing"},
    {202632,
     "External hyperlink is used (hyperlink pointing to other document or Internet address)"},
    {202640, "Screen"},
    {202641, "Watermark"},
    {202650, "Remove offending annotation"},
    {202651, "Move offending annotation %1 %2"},
    {202652, "Remove offending annotation"},
    {202656, "Change to print"},
    {202657, "Change to non-printing"},
    {202658, "Remove external hyperlink"},
    {202659, "Movie, sound and rich media"},
    {202660, "3D and projection"},
    {202851, "Annotation (except for trapnet annotation) lies inside printable area"},
    {202858, "Remove annotation"},
    {202859, "Move annotation outside the printable area"},
    {202940, "Default color spaces do not conform to PDF/X-3:2002 requirements"},
    {202947, "For gray use"},
    {202948, "For RGB use"},
    {202949, "For CMYK use"},
    {203210, "Spot color with name"},
    {203250, "Change to"},
    {203251, "CMYK equivalent"},
    {203252, "C"},
    {203260, "As spot"},
    {203310, "Objects are compressed"},
    {203311, "Remove object compression"},
    {203411, "Previous versions of Adobe Acrobat (2.1, 3.0, 4.0) featured less advanced "
             "compression mechanisms."},
    {203415, "There are several ways in which a PDF document can be damaged, and this check "
             "enables you to find out whether the document has incurred such damage."},
    {203416, "Left-edge or right-edge binding affects the way the pages are arranged when they are "
             "viewed in the Continuous-Facing page layout."},
    {203468, "This check reports whether the security settings of your PDF document allow you to "
             "copy or otherwise extract its content."},
    {203471, "This check reports whether the security settings of your PDF document allow you to "
             "change its content accessibility settings for the visually impaired."},
    {203560, "Check whether any colors other than gray or RGB are used."},
    {203561, "Check whether any colors other than calibrated gray or calibrated RGB are used in "
             "the PDF document."},
    {203570, "Check for all occurrences of RGB colors in the PDF document."},
    {203572, "This check allows you to trace all occurrences of Lab colors."},
    {203573, "This check detects all occurrences of ICC profile based colors."},
    {203575, "Find all patterns and shadings that are used in the PDF document."},
    {203576, "Find all indexed colors in the document."},
    {203577, "Trace all the occurrences of RGB-based gray or impure CMYK gray colors."},
    {203578, "Trace all the occurrences of RGB-based black in the document."},
    {203586, "This check allows you to trace all occurrences of calibrated gray colors."},
    {203587, "This check allows you to trace all occurrences of calibrated RGB colors."},
    {203700, "This option allows you to check whether some of the pages in the PDF document have a "
             "different size. This might cause problems when printing or otherwise processing the "
             "document."},
    {203701,
     "The page orientation can be either portrait or landscape. In portrait orientation, the media "
     "size is larger vertically than horizontally. In landscape orientation, the horizontal size "
     "is greater than the vertical size.\n \nThis check allows you to make sure that all the pages "
     "in the PDF document use the same page orientation. Note that you can also use this check to "
     "detect whether Acrobat Distiller has automatically rotated pages in your document while "
     "distilling, so that they are no longer portrait or landscape, as you would expect."},
    {203760, "Check for the use of spot colors in your PDF documents."},
    {203761,
     "Check for the use of the spot color \"All\" for objects inside the page box of your choice."},
    {203763, "In offset printing, one plate is used for each of the CMYK colors (cyan, magenta, "
             "yellow, black)."},
    {203800, "Trace all text and line art that has not been tagged with an ICC profile."},
    {203801,
     "Trace all grayscale or color bitmap images that have not been tagged with an ICC profile."},
    {203802, "Trace all text or line art that has been tagged with an ICC profile."},
    {203803,
     "Trace all grayscale or color bitmap images that have been tagged with an ICC profile."},
    {203804, "Trace all default color spaces."},
    {203841, "Find all annotations of certain types made in the PDF document."},
    {203842, "Trace all the annotations that are set to print, or that are not set to print, "
             "according to your choice."},
    {203843, "Trace all external hyperlinks in the PDF document."},
    {203885, "Verify whether the default color spaces conform to the PDF/X standard."},
    {203888, "Check if the page contains annotations (except for trapnet annotations) inside the "
             "printable area."},
    {203890, "Enter the name of the spot color you wish to 'remap'"},
    {203900, "This option allows you to check whether object compression has been applied to the "
             "(part of the) PDF document."},
    {203903, "This option allows you to check whether an NChannel color space is used."},
    {204101, "NChannel color space is used"},
    {204102, "Convert to DeviceN"},
    {204601, "Compression not optimal"},
    {204606, "Damaged"},
    {204608, "Different page sizes"},
    {204609, "Compressed objects"},
    {204614, "Binding"},
    {204616, "Annotation in printable area"},
    {204618, "Default color spaces"},
    {204624, "Security: Content accessibility"},
    {204625, "Security: Copying or extracting content"},
    {204641, "Different page orientations"},
    {204650, "Color: RGB"},
    {204651, "Color: Impure gray"},
    {204652, "Color: Impure black"},
    {204653, "Color: Lab"},
    {204654, "Color: Calibrated RGB"},
    {204655, "Color: Calibrated gray"},
    {204656, "Color: Indexed"},
    {204657, "Spot color"},
    {204658, "Spot color \"All\""},
    {204662, "NChannel"},
    {204663, "Pattern or shading"},
    {204664, "ICC based"},
    {204665, "Wrong spot color"},
    {204666, "ICC: default color spaces"},
    {204668, "Not suited for calibrated display"},
    {204669, "Not suited for viewing"},
    {204670, "ICC: wrong profile text/lineart"},
    {204671, "ICC: wrong profile images"},
    {204719, "Number of separations"},
    {204738, "Print setting"},
    {204739, "Text type"},
    {204740, "Other type"},
    {204747, "ICC: unwanted profile text/lineart"},
    {204748, "External hyperlink"},
    {204749, "ICC: unwanted profile image"},
    {11022025, "ICC based RGB is used"},
    // The document-information, encoding, font and image items.
    {200246, "Document is"},
    {200247, "ASCII"},
    {200248, "binary"},
    {200250, "Document is not optimized for Fast Web View"},
    {200281, "ASCII encode document"},
    {200282, "Remove ASCII encoding"},
    {200310, "Title"},
    {200311, "contains"},
    {200312, "doesn't contain"},
    {200316, "Subject"},
    {200323, "Author"},
    {200330, "Keyword"},
    {200337, "Producer"},
    {200344, "Creator"},
    {200351, "Document modification or creation date is not set"},
    {200354, "Set creator to"},
    {200355, "Set missing date to current date"},
    {200382, "Set title to"},
    {200387, "Set subject to"},
    {200392, "Set author to"},
    {200396, "Set keyword to"},
    {200399, "Set producer to unknown if not set"},
    {200401, "is not set"},
    {200423, "High-resolution printing is"},
    {200435, "Editing annotations and authoring form fields is"},
    {200510, "Page is empty"},
    {200570, "Remove empty page"},
    {200580, "Check only objects inside"},
    {200593, "Ignore invisible objects"},
    {200810, "TrueType font is used"},
    {200811, "Type 1 font is used"},
    {200812, "Type 3 font is used"},
    {200813, "Multiple Master font is used"},
    {200814, "Composite font is used"},
    {200815, "Used font"},
    {200816, "is"},
    {200817, "is not"},
    {200820, "City font is used"},
    {200821, "Ignore composite fonts"},
    {200822, "Ignore fonts embedded as OpenType"},
    {200830, "Restrict to TrueType fonts"},
    {200831, "Restrict to Type 1 fonts"},
    {200832, "Check all types"},
    {200840, "from font vendor"},
    {200910, "Font with name"},
    {200970, "Replace with font"},
    {201010, "Font is embedded but can be emulated by Acrobat"},
    {201012, "Font is not embedded"},
    {201013, "Ignore 14 standard PDF fonts"},
    {201014, "Ignore fonts that can be emulated"},
    {201015, "Ignore fonts outside"},
    {201017, "Embedded font is"},
    {201018, "completely"},
    {201019, "subset"},
    {201020, "Composite font is completely embedded"},
    {201041, "Embed font"},
    {201042, "complete"},
    {201043, "subset"},
    {201045, "Completely embed font"},
    {201046, "Subset font"},
    {201050, "Embedded font is OpenType"},
    {201056, "Unembed font"},
    {201110, "Artificial bold style is used"},
    {201111, "Artificial italic style is used"},
    {201112, "Artificial outline style is used"},
    {202008, "ppi"},
    {202018, "Image has alternates defined"},
    {202020, "Image uses 16 bits per channel"},
    {202021, "One of the alternates is the default for printing"},
    {202040, "Downsample image to"},
    {202048, "Remove alternate images but keep"},
    {202049, "default for printing"},
    {202050, "highest resolution"},
    {202051, "lowest resolution"},
    {202059, "Resolution of"},
    {202060, "color or grayscale image"},
    {202061, "1-bit image"},
    {202062, "is above"},
    {202063, "is below"},
    {202064, "is between"},
    {202065, "and"},
    {202066, "Resample:"},
    {202067, "average"},
    {202068, "bicubic"},
    {202069, "bilinear"},
    {202070, "bicubic B-spline"},
    {202075, "Ignore images with width or height smaller than"},
    {202076, "is above or equal to"},
    {202077, "is below or equal to"},
    {202078, "pixels"},
    {202080, "Any"},
    {202081, "single image page"},
    {202082, "non- single image page"},
    {202083, "Ignore soft-masks"},
    {202084, "subsampling"},
    {202121, "Image is flipped horizontally"},
    {202210, "Color or grayscale image is"},
    {202211, "JPEG compressed"},
    {202212, "LZW compressed"},
    {202213, "Not compressed"},
    {202215, "1-bit image is"},
    {202216, "JBIG2 compressed"},
    {202217, "CCITT compressed"},
    {202219, "RunLength compressed"},
    {202225, "Image uses JPEG compression and compressed"},
    {202226, "ratio is higher than"},
    {202240, "Change image compression to"},
    {202243, "JPEG2000"},
    {202246, "ZIP"},
    {202249, "CCITT"},
    {202251, "LZW"},
    {202260, "ZIP compressed"},
    {202261, "JPEG2000 compressed"},
    {202271, "JPEG"},
    {202272, "maximum quality"},
    {202273, "high quality"},
    {202274, "medium quality"},
    {202275, "low quality"},
    {202276, "minimum quality"},
    {202286, "lossless quality"},
    {202310, "OPI is used"},
    {202311, "OPI used is incompatible with"},
    {202314, "High resolution image pointed to by OPI path is missing"},
    {202330, "Remove OPI information"},
    {202340, "version 1.3"},
    {202341, "version 2.0"},
    {202342, "versions 1.3 and 2.0"},
    {202810, "Document contains embedded PostScript fragments"},
    {202840, "Remove embedded PostScript fragments"},
    {203412, "ASCII encoding was formerly required to ensure that PDF files could be safely "
             "transported via e-mail or the Internet."},
    {203414,
     "A document that has been optimized for the Web often has a significantly smaller file size."},
    {203430, "This check allows you to review some basic information on the file, such as "
             "characters mentioned in the title, the author, the subject of the document, etc."},
    {203434, "This check allows you to review some basic information on the file, such as "
             "characters mentioned in the title, the author, the subject of the document, etc."},
    {203435, "This check allows you to review some basic information on the file, such as "
             "characters mentioned in the title, the author, the subject of the document, etc."},
    {203436, "This check allows you to review some basic information on the file, such as "
             "characters mentioned in the title, the author, the subject of the document, etc."},
    {203466, "This check reports whether high-resolution printing is allowed by the document's "
             "security settings."},
    {203469, "This check reports whether the security settings of your PDF document allow you to "
             "edit existing annotations and to create form fields in the document."},
    {203480, "This checks whether any of the pages in the document is empty, and warns you if any "
             "empty pages are found."},
    {203500,
     "Check the PDF file for the presence of TrueType fonts.\nTrueType fonts are scalable fonts "
     "that are built into Windows and Mac OS, and print well on both PostScript and non-PostScript "
     "printers. They are used widely, and are integrated in almost all desktop office software "
     "applications for the Windows and Mac operating systems. However, some professional prepress "
     "service providers are reluctant to support TrueType fonts, because they need to be converted "
     "to PostScript outlines in order to print well on PostScript devices, which may affect the "
     "quality of the resulting font."},
    {203501,
     "Check the PDF file for the presence of Adobe Type 1 fonts.\nType 1 fonts are scalable "
     "outline fonts designed by Adobe Systems, Inc. and are widely used by professional digital "
     "designers. The main advantages of Type 1 fonts over TrueType fonts are:\n- They have smaller "
     "definition files, occupying less space on your hard disk.\n- They are scalable to almost any "
     "size, while remaining clear and smooth.\n- They are the industry standard in professional "
     "publishing and are supported by most high-end output devices."},
    {203502, "Check the PDF file for the presence of Adobe Type 3 fonts.\nType 3 fonts are mostly "
             "ornamental and decorative fonts with complex shapes and fills. Some even contain "
             "tonal gradations, whereas all TrueType and Type 1 fonts are entirely black. Type 3 "
             "fonts:\n- Have large definition file sizes and take up more hard disk space than "
             "Type 1 or TrueType fonts.\n- May take longer to print or output.\n- May reproduce "
             "less smoothly or clearly at small type sizes and at low printer resolutions."},
    {203503, "Check the PDF file for the presence of Multiple Master fonts.\nMultiple Master fonts "
             "are an extension of the Type 1 font format. This kind of fonts allows you to create "
             "many variations of the same font. A font definition of this type contains four "
             "\"masters\", the four cornerstones of the font design matrix. This matrix typically "
             "has two design axis (font width and font weight): the \"light condensed\" master is "
             "the first cornerstone of the matrix, and at the other side of the matrix, the fourth "
             "cornerstone or master is the \"bold expanded\" variation. To define any of the steps "
             "that lie between the four masters, you need to use Adobe Type Manager."},
    {203504, "Check the PDF file for the presence of composite fonts (also known as double byte "
             "fonts). Composite fonts are 16-bit fonts, that are typically used in Asian character "
             "sets.\nBecause Asian characters will not always be supported by the rest of the "
             "workflow for the PDF document, checking for composite fonts is a useful warning for "
             "the presence of Asian characters.\n"},
    {203505, "Check whether all of the fonts used in the PDF file were procured from the same "
             "specific vendor."},
    {203507, "Check whether City fonts occur anywhere in the document.\n\nCity fonts were derived "
             "from bitmap fonts, and they should not normally be used, because there are better "
             "alternative fonts available. A few examples of city fonts are Geneva and Chicago."},
    {203508, "Trace all occurrences of a particular font name."},
    {203520,
     "Detect embedded fonts that can be emulated by Adobe Acrobat for on-screen viewing. If the "
     "document is not meant to be printed, fonts that can be emulated by Acrobat do not have to be "
     "embedded.\nEmbedding a font implies that the entire font, i.e. every single character of the "
     "font, is copied into your PDF document. This is an option that is very useful if you are "
     "creating documents that need to be viewed and printed on different PCs, that do not always "
     "have all the same fonts installed. Also, if a font has been embedded, you can still edit the "
     "text in the PDF file that uses the font in question, even though the font has not been "
     "installed on your computer. Embedding one entire standard font increases PDF file size by "
     "approximately 30k to 40k for Type 1 fonts, and more for TrueType fonts."},
    {203524,
     "Trace whether fonts are embedded completely, or as a subset only.\nEmbedding a font implies "
     "that the entire font, i.e. every single character of the font, is copied into your PDF "
     "document. This is an option that is very useful if you are creating documents that need to "
     "be viewed and printed on different PCs, that do not always have all the same fonts "
     "installed. Also, if a font has been embedded, you can still edit the text in the PDF file "
     "that uses the font in question, even though the font has not been installed on your "
     "computer. Embedding one entire standard font increases the PDF file size by approximately "
     "30k to 40k for Type 1 fonts, and more for TrueType fonts."},
    {203525, "Detect fonts that have not been embedded in the PDF document, with several "
             "parameters to refine the search operation. "},
    {203526, "Detect composite fonts that are completely embedded. Some older RIPs render these "
             "files incorrectly without reporting any error. "},
    {203536,
     "Check if the embedded font is OpenType. OpenType is a new font file format, an extension of "
     "the TrueType format that can contain TrueType and/or Type 1 font data. In PDF files it can "
     "only appear as an embedded font. Because it is a new PDF 1.6 feature, it might not be "
     "supported by the rest of the workflow for the PDF document."},
    {203540,
     "Certain fonts contain only characters in a single style (i.e. just roman, but not bold, "
     "italic or bold-italic). However, using the font matrix, some applications can simulate "
     "characters in bold, italic and outline styles that do not actually exist. However, the print "
     "quality of these artificial styles is not always satisfactory. That is why this check helps "
     "you trace artificial bold styles in your PDF documents."},
    {203541,
     "Certain fonts contain only characters in a single style (i.e. just roman, but not bold, "
     "italic or bold-italic). However, using the font matrix, some applications can simulate "
     "characters in bold, italic and outline styles that do not actually exist. However, the print "
     "quality of these artificial styles is not always satisfactory. That is why this check helps "
     "you trace artificial italic styles in your PDF documents."},
    {203542,
     "Certain fonts contain only characters in a single style (i.e. just roman, but not bold, "
     "italic or bold-italic). However, using the font matrix, some applications can simulate "
     "characters in bold, italic and outline styles that do not actually exist. However, the print "
     "quality of these artificial styles is not always satisfactory. That is why this check helps "
     "you trace artificial outline styles in your PDF documents."},
    {203594, "Alternate images can be used to store both a viewing-resolution and "
             "printing-resolution version of an image."},
    {203595,
     "Trace all images using 16 bits per channel. Most image formats in use today use 8 bits per "
     "channel. The number of bits per channel determines the accuracy of color representation: a "
     "pixel whose color is defined by 8 bits can take on 256 different colors. As a result, a "
     "24-bit image, using 8 bits for each of the R, G, and B channels can display 16,777,216 "
     "colors (\x93"
     "true color\x94"
     "). For purposes including scientific imaging tasks and intensive color operations, images "
     "may need to be able to show even more color. These images can use 16 bits per channel. Most "
     "software in use today cannot deal properly with 16 or more bits per channel."},
    {203599,
     "Trace all grayscale, color and 1-bit images that have a resolution lower than or greater "
     "than a value of your choice.\nHigh-resolution images result in large file sizes, so it may "
     "be appropriate to reduce unnecessary high resolutions.\nThe resolution of an image is the "
     "amount of information or detail it contains, expressed in pixels per inch (ppi).\n1-bit "
     "images are typically black and white images or stencil masks, which are 1 color images of "
     "which the pixels define whether the background is preserved or the color is applied."},
    {203612, "Search your documents for images that have been flipped. Flipping an image creates a "
             "mirror image of the original object."},
    {203620, "Depending on the type of images you are dealing with, different compression methods "
             "are advised. Using the appropriate compression methods where necessary can "
             "significantly reduce PDF file sizes."},
    {203630,
     "Check for images in the PDF document that were compressed with a so-called lossy compression "
     "method (a compression algorithm that removes information from the image during compression, "
     "i.e. JPEG) and were compressed to a specific ratio of your choice."},
    {203655,
     "Open Prepress Interface (OPI) allows you to work with documents that contain only "
     "low-resolution images in the design process, that are replaced with high-resolution images "
     "when the separations are printed for the documents. If you use OPI to work with files "
     "containing only small, low-resolution images in your page lay-out applications (e.g. Adobe "
     "InDesign), you can reduce the processing time when you are working with the files."},
    {203656, "Open Prepress Interface (OPI) allows you to work with documents that contain only "
             "low-resolution images in the design process, that are replaced with high-resolution "
             "images when the separations are printed for the documents. If you use OPI to work "
             "with files containing only small, low-resolution images in your page lay-out "
             "applications (e.g. Adobe InDesign), you can reduce the processing time when you are "
             "working with the files.\nWith this check, you can detect whether the type of OPI "
             "information used in the PDF document is incompatible with the OPI standard used in "
             "your workflow: 1.3, 2.0, or both. By checking on both, an error or warning will be "
             "given when any OPI other than versions 1.3 or 2.0 is being used."},
    {203657,
     "Open Prepress Interface (OPI) allows you to work with documents that contain only "
     "low-resolution images in the design process, that are replaced with high-resolution images "
     "when the separations are printed for the documents. If you use OPI to work with files "
     "containing only small, low-resolution images in your page lay-out applications (e.g. Adobe "
     "InDesign), you can reduce the processing time when you are working with the files.\nThis "
     "check can be used to trace all the images for which the high-resolution version cannot be "
     "found in the location specified in the OPI pointer."},
    {203880,
     "This check allows you to find all fragments of embedded PostScript in the PDF document."},
    {204602, "Encoding"},
    {204604, "Info: Title"},
    {204607, "Fast Web View"},
    {204620, "Embedded PostScript fragments"},
    {204621, "Security: High-resolution printing"},
    {204623, "Info: Producer"},
    {204626, "Info: Author"},
    {204627, "Info: Subject"},
    {204628, "Info: Date"},
    {204629, "Security: Editing annotations and authoring form fields"},
    {204630, "Info: Keyword"},
    {204631, "Info: Creator"},
    {204643, "Empty page"},
    {204674, "TrueType font"},
    {204675, "Type 1 font"},
    {204676, "Type 3 font"},
    {204677, "Multiple Master font"},
    {204683, "City font"},
    {204686, "Composite font"},
    {204687, "Font from Vendor"},
    {204690, "Not embedded"},
    {204691, "Embedded OpenType"},
    {204692, "Font Name"},
    {204703, "Embedded completely/subset"},
    {204704, "Embedded completely for Composite"},
    {204705, "Embedded Acrobat emulatable font"},
    {204713, "JPEG compression ratio"},
    {204714, "OPI"},
    {204717, "Alternate images"},
    {204720, "Compression: Color/grayscale"},
    {204721, "Compression: 1-bit"},
    {204722, "16 bits per channel"},
    {204724, "OPI is missing"},
    {204725, "Image is flipped"},
    {204726, "OPI is incompatible"},
    {204742, "Font Style: Outline"},
    {204743, "Font Style: Bold"},
    {204745, "Resolution"},
    {204746, "Font Style: Italic"},
    {206100, "Font contains missing glyphs or metrics"},
    {206101, "Ignore glyphs that were removed by subsetting"},
    {206102, "Check if the fonts in the document contain all glyphs and metrics for the characters "
             "which are used."},
    {206103, "Corrupt font"},
};

} // namespace

// Passes on both tables under the same language and encoding, so neither call depends on which
// table holds an item's text. The arrays are constants with static storage: their addresses stay
// valid after this function returns and until the program ends, whether or not the registry copies
// the entries. They are local to this source, which makes this function the route by which other
// code gets their contents. A further table would need its own call here.
void RegisterCheckItemTexts() {
    // The count is the size of the whole array divided by the size of one entry, so added or
    // removed entries are counted without further edits: at 16 bytes an entry, three entries give
    // 48 / 16 = 3. This holds only while the name denotes the array itself; a pointer to its first
    // entry would give the pointer's size instead. The cast narrows the unsigned size to the
    // 32-bit count, far above the number of entries here.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kCheckItemTexts,
                        int32_t(sizeof kCheckItemTexts / sizeof kCheckItemTexts[0]), false);
    // The second table needs its own count, taken from its own array; reusing the first table's
    // would read past the end or drop entries, as the two differ in length. The encoding name must
    // match the bytes here too, since this table writes its degree signs as the byte B0, for
    // instance in "90\xB0 is less than". A hex escape takes in every hex digit that follows it, so
    // a text where a digit or a letter from a to f comes next has to be split into two literals
    // after the escape.
    RegisterStringTable(
        kDefaultLanguageCode, "WinAnsiEncoding", kGeometryToUnknownObjectsTexts,
        int32_t(sizeof kGeometryToUnknownObjectsTexts / sizeof kGeometryToUnknownObjectsTexts[0]),
        false);
}
