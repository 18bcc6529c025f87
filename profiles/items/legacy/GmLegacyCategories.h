#pragma once

// The category operations of the legacy profile conversion (GmLegacyConversion.h). Each reads
// its settings through the conversion and appends to the lists it is given: the check list, the
// fix list, or both (check list first).

class GmLegacyConversion;
class GOVisitorBase;
class GOVisitorList;

// PDF/X and PDF/A conformance (GmLegacyConformance.h): the only operations that also fill the
// late-fix and final-check lists.
void ConvertLegacyPDFX(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes,
                       GOVisitorList& lateFixes, GOVisitorList& finalChecks);
void ConvertLegacyPDFA(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes,
                       GOVisitorList& lateFixes, GOVisitorList& finalChecks);

// Document: PDF version, compression, data format, binding, trapped flag, object streams.
void ConvertLegacyPDFVersion(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyCompression(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyDataFormat(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyBinding(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyTrappedFlag(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyObjectStreams(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);

// Document information and security.
void ConvertLegacyDocInfoTitle(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyDocInfoSubject(GmLegacyConversion& c, GOVisitorList& checks,
                                 GOVisitorList& fixes);
void ConvertLegacyDocInfoAuthor(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyDocInfoKeywords(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes);
void ConvertLegacyDocInfoProducer(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes);
void ConvertLegacyDocInfoCreator(GmLegacyConversion& c, GOVisitorList& checks,
                                 GOVisitorList& fixes);
void ConvertLegacyDocumentDates(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyEncryption(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyPrintPermissions(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyEditPermission(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyCopyPermission(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyAnnotatePermission(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyFillInPermission(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyAccessibilityPermission(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyAssemblyPermission(GmLegacyConversion& c, GOVisitorList& checks);

// Line art and halftones.
void ConvertLegacyInvisibleLineArtRemoval(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyLineWidth(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyPathLength(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyFlatness(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyHalftones(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyHalftonePhase(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);

// Other document objects and NChannel colour.
void ConvertLegacyObjectRemovals(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyObjectChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyNChannelFix(GmLegacyConversion& c, GOVisitorList& fixes);

// Fonts: by name with their substitution, embedding, artificial styles, types and vendors.
void ConvertLegacyFontSubstitution(GmLegacyConversion& c, GOVisitorList& checks,
                                   GOVisitorList& fixes);
void ConvertLegacyFontEmbedding(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyArtificialFonts(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyFontTypes(GmLegacyConversion& c, GOVisitorList& checks);

// Images: alternates, recompression, filter and JPEG compression checks, resolution, bit depth,
// geometry and OPI.
void ConvertLegacyAlternatesFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyImageCompressionFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyOneBitCompressionFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyImageFilterChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyOneBitFilterChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyJPEGRatioCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyImages(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyImageGeometry(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyOPI(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);

// Annotations: by type and region, by print flag, external hyperlinks.
void ConvertLegacyAnnotationFixes(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyAnnotationChecks(GmLegacyConversion& c, GOVisitorList& checks);

// Output intent and PDF/X without the conformance conversion.
void ConvertLegacyOutputIntent(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyPDFXChecks(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
void ConvertLegacyAnnotationsInTrimBox(GmLegacyConversion& c, GOVisitorList& fixes);

// Page geometry: page box layout and the media box's position, page formats, empty pages and
// the number of pages. The page-box-layout conversion answers its check (or null), which the
// caller appends and owns.
void ConvertLegacyPageGeometry(GmLegacyConversion& c, GOVisitorList& checks, GOVisitorList& fixes);
GOVisitorBase* ConvertLegacyPageBoxLayout(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyEmptyPagesFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyAddPagesFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyOrientationFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyFitPageWidth(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyFitPageHeight(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacySameSizeFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyPageSizeFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyEmptyPagesCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyPageCountCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyPageWidthCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyPageHeightCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacySameSizeCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyPageSizeCheck(GmLegacyConversion& c, GOVisitorList& checks);

// Content position: the page scaling factor, objects close to the page edge, objects outside a
// page box, the safe type zone.
void ConvertLegacyEdgeAndScalingFixes(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyEdgeAndScalingChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyObjectsOutsideBox(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes);
void ConvertLegacySafeTypeZone(GmLegacyConversion& c, GOVisitorList& checks);

// Colour conversion: colour spaces and types with their conversions, ink coverage, colours for
// viewing on screen.
void ConvertLegacyColorConversion(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyColorTypeAndInkChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyColorSpaceConversion(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyColorSpaceChecks(GmLegacyConversion& c, GOVisitorList& checks);

// Spot colours: fixes and checks, named spot colours and their remapping.
void ConvertLegacySpotRemapping(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacySpotColorFixes(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacySpotNameChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacySpotColorChecks(GmLegacyConversion& c, GOVisitorList& checks);

// Colour: the colour-management settings visitor, ICC tags and default colour spaces, colour
// sets.
void ConvertLegacyColorManagement(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyICCTagFixes(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyColorSetFix(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyICCTagChecks(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyDefaultColorCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyColorSetCheck(GmLegacyConversion& c, GOVisitorList& checks);

// Text sizes, black text that must overprint, white text that must knock out; transparency.
void ConvertLegacyTextSizeCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyTextSizeOnPlatesCheck(GmLegacyConversion& c, GOVisitorList& checks);
void ConvertLegacyBlackTextOverprint(GmLegacyConversion& c, GOVisitorList& checks,
                                     GOVisitorList& fixes);
void ConvertLegacyWhiteTextKnockout(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes);
void ConvertLegacyTransparencyFixes(GmLegacyConversion& c, GOVisitorList& fixes);
void ConvertLegacyTransparencyChecks(GmLegacyConversion& c, GOVisitorList& checks);

// Device parameters, black generation and the removal of invisible text.
void ConvertLegacyTransferFunctions(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes);
void ConvertLegacyUnderColorRemoval(GmLegacyConversion& c, GOVisitorList& checks,
                                    GOVisitorList& fixes);
void ConvertLegacyRenderingIntent(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes);
void ConvertLegacyBlackGeneration(GmLegacyConversion& c, GOVisitorList& checks,
                                  GOVisitorList& fixes);
void ConvertLegacyInvisibleTextRemoval(GmLegacyConversion& c, GOVisitorList& fixes);
