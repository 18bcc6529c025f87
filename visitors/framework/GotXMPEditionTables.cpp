// The predefined schemas and structure types of the XMP Specification, transcribed by hand
// from three of its editions: January 2004, September 2005, and 2016 (its first two volumes,
// the second being "Additional Properties"). The 2016 table keeps the Camera Raw and EXIF auxiliary
// schemas of the 2005 edition. Value types keep the XMP notation; a closed or open choice is
// written as the type it chooses from ("Closed Choice of Integer" as "Integer", "Open Choice of
// Text" as "Choice"), since the checks test the value and not the list of choices. Each row: kind,
// then three texts (see GotXMPEditionTables.h).
#include "visitors/framework/GotXMPEditionTables.h"

namespace {

// Namespace URIs of the schemas, used by the S rows below and by the V rows of structure types
// that live in a schema's own namespace. XML compares such a URI character by character, and XMP
// builds a full name from the URI plus the local name, so the closing slash is part of the value
// and must not be trimmed.
constexpr const char* kEditionNsDC = "http://purl.org/dc/elements/1.1/";
// The unnamed namespace does not keep the sources of one unity batch apart, and the #undef lines
// at the end do not reach constants, so these names have to stay unique across such a batch.
constexpr const char* kEditionNsXmpRights = "http://ns.adobe.com/xap/1.0/rights/";
constexpr const char* kEditionNsXmpMM = "http://ns.adobe.com/xap/1.0/mm/";
constexpr const char* kEditionNsXmpBJ = "http://ns.adobe.com/xap/1.0/bj/";
constexpr const char* kEditionNsPDF = "http://ns.adobe.com/pdf/1.3/";
constexpr const char* kEditionNsTIFF = "http://ns.adobe.com/tiff/1.0/";
// Serves twice: for the EXIF schema and for four structure types, Flash, OECF/SFR, CFAPattern and
// DeviceSettings, whose fields are therefore in the exif namespace too.
constexpr const char* kEditionNsEXIF = "http://ns.adobe.com/exif/1.0/";
// This text is also the beginning of the rights, media management, job ticket and paged-text URIs
// and of the structure type URIs in the next block. A lookup has to compare whole strings, since a
// prefix match would take all of those for XMP Basic.
constexpr const char* kEditionNsXmp = "http://ns.adobe.com/xap/1.0/";
constexpr const char* kEditionNsXmpTPg = "http://ns.adobe.com/xap/1.0/t/pg/";
// Also the namespace of the Ancestor and Layer structures in the 2016 table.
constexpr const char* kEditionNsPhotoshop = "http://ns.adobe.com/photoshop/1.0/";
// The path says xmp where the other XMP URIs of this list say xap. Both spellings are part of the
// identifiers, so making them uniform would stop the Dynamic Media properties of real files from
// matching.
constexpr const char* kEditionNsXmpDM = "http://ns.adobe.com/xmp/1.0/DynamicMedia/";
constexpr const char* kEditionNsCRS = "http://ns.adobe.com/camera-raw-settings/1.0/";
// Begins with the whole EXIF URI and is still a schema of its own: Lens belongs to this one and
// Flash to the other.
constexpr const char* kEditionNsAux = "http://ns.adobe.com/exif/1.0/aux/";

// The namespaces from here on are used for structure types alone. In XMP the fields of a structure
// carry the namespace of its type, so the w of a Dimensions value is stDim:w. The sType URIs end
// in # and the two g ones in a slash, and that last character counts as well.
constexpr const char* kEditionNsStDim = "http://ns.adobe.com/xap/1.0/sType/Dimensions#";
// The tables give this type the prefix xapGImg although the constant says Xmp. In XML a prefix is
// only shorthand for its URI, so a file that binds another prefix to this URI still means the same
// type.
constexpr const char* kEditionNsXmpGImg = "http://ns.adobe.com/xap/1.0/g/img/";
// Shared by two forms of ResourceRef: the one with four fields in kBasicStructTypes and the one
// with nine in the edition tables.
constexpr const char* kEditionNsStRef = "http://ns.adobe.com/xap/1.0/sType/ResourceRef#";
// Shared by two forms of ResourceEvent: five fields in the 2004 and 2005 tables, six in the 2016
// table.
constexpr const char* kEditionNsStEvt = "http://ns.adobe.com/xap/1.0/sType/ResourceEvent#";
constexpr const char* kEditionNsStVer = "http://ns.adobe.com/xap/1.0/sType/Version#";
constexpr const char* kEditionNsStJob = "http://ns.adobe.com/xap/1.0/sType/Job#";
// The namespace of Colorant. It is also the beginning of the thumbnail URI above, so these two
// need a whole-string comparison as well.
constexpr const char* kEditionNsXmpG = "http://ns.adobe.com/xap/1.0/g/";
constexpr const char* kEditionNsStFnt = "http://ns.adobe.com/xap/1.0/sType/Font#";

} // namespace

// Rows shared by several editions.

#define QZV_XMP_STRUCTS_BASIC                                                                      \
    {"V", "Dimensions", kEditionNsStDim, "stDim"}, {"F", "w", "Real", nullptr},                    \
        {"F", "h", "Real", nullptr}, {"F", "unit", "Choice", nullptr},                             \
        {"V", "Thumbnail", kEditionNsXmpGImg, "xapGImg"}, {"F", "height", "Integer", nullptr},     \
        {"F", "width", "Integer", nullptr}, {"F", "format", "Choice", nullptr}, {                  \
        "F", "image", "Text", nullptr                                                              \
    }

// A V row opens a structure type with its name, namespace and prefix, and the F rows after it give
// the name and value type of its fields, up to the next V row. No F row says which structure it
// belongs to, so a row put in the wrong place silently joins another one. The nineteen rows here
// make three types: Dimensions with 3 fields, Thumbnail with 4 and ResourceRef with 9.
#define QZV_XMP_STRUCTS_2004_EXCEPT_EVENT                                                          \
    QZV_XMP_STRUCTS_BASIC, {"V", "ResourceRef", kEditionNsStRef, "stRef"},                         \
        {"F", "instanceID", "URI", nullptr}, {"F", "documentID", "URI", nullptr},                  \
        {"F", "versionID", "Text", nullptr}, {"F", "renditionClass", "RenditionClass", nullptr},   \
        {"F", "renditionParams", "Text", nullptr}, {"F", "manager", "AgentName", nullptr},         \
        {"F", "managerVariant", "Text", nullptr}, {"F", "manageTo", "URI", nullptr}, {             \
        "F", "manageUI", "URI", nullptr                                                            \
    }

// Continues after ResourceEvent, which each edition table places between the two halves because
// its fields differ by edition. Version opens this half and its event field holds a ResourceEvent,
// so with this split a structure stands ahead of the fields that use it. Columns and Rows occur in
// three types, OECF/SFR, CFAPattern and DeviceSettings, and only the V row above tells them apart:
// the Values after them are Rational in the first and Integer in the second.
#define QZV_XMP_STRUCTS_2004_AFTER_EVENT                                                           \
    {"V", "Version", kEditionNsStVer, "stVer"}, {"F", "comments", "Text", nullptr},                \
        {"F", "event", "ResourceEvent", nullptr}, {"F", "modifyDate", "Date", nullptr},            \
        {"F", "modifier", "ProperName", nullptr}, {"F", "version", "Text", nullptr},               \
        {"V", "Flash", kEditionNsEXIF, "exif"}, {"F", "Fired", "Boolean", nullptr},                \
        {"F", "Return", "Integer", nullptr}, {"F", "Mode", "Integer", nullptr},                    \
        {"F", "Function", "Boolean", nullptr}, {"F", "RedEyeMode", "Boolean", nullptr},            \
        {"V", "OECF/SFR", kEditionNsEXIF, "exif"}, {"F", "Columns", "Integer", nullptr},           \
        {"F", "Rows", "Integer", nullptr}, {"F", "Names", "seq Text", nullptr},                    \
        {"F", "Values", "seq Rational", nullptr}, {"V", "CFAPattern", kEditionNsEXIF, "exif"},     \
        {"F", "Columns", "Integer", nullptr}, {"F", "Rows", "Integer", nullptr},                   \
        {"F", "Values", "seq Integer", nullptr}, {"V", "DeviceSettings", kEditionNsEXIF, "exif"},  \
        {"F", "Columns", "Integer", nullptr}, {"F", "Rows", "Integer", nullptr},                   \
        {"F", "Settings", "seq Text", nullptr}, {"V", "Job", kEditionNsStJob, "stJob"},            \
        {"F", "name", "Text", nullptr}, {"F", "id", "Text", nullptr}, {                            \
        "F", "url", "URL", nullptr                                                                 \
    }

// The event with five fields, for both the 2004 and the 2005 table. The 2016 table spells out its
// own rows, because its extra field, changed, stands between action and instanceID, where
// appending to this group could not put it. instanceID is a GUID here but a URI in the ResourceRef
// of the edition tables, so the two must not be made alike.
#define QZV_XMP_EVENT_2004                                                                         \
    {"V", "ResourceEvent", kEditionNsStEvt, "stEvt"}, {"F", "action", "Choice", nullptr},          \
        {"F", "instanceID", "GUID", nullptr}, {"F", "parameters", "Text", nullptr},                \
        {"F", "softwareAgent", "AgentName", nullptr}, {                                            \
        "F", "when", "Date", nullptr                                                               \
    }

// The types that the 2005 and 2016 tables add ahead of Marker. Marker itself is left out because
// the two editions define it differently, so each table writes it after this group. Time comes
// before beatSpliceStretch, whose riseInTimeDuration holds one. The number types within Colorant
// differ by field: the four inks and L are Real, while red, green, blue, A and B are Integer, so
// 0.5 fits cyan but not red.
#define QZV_XMP_STRUCTS_2005_ADDED_BEFORE_MARKER                                                   \
    {"V", "Colorant", kEditionNsXmpG, "xapG"}, {"F", "swatchName", "Text", nullptr},               \
        {"F", "mode", "Choice", nullptr}, {"F", "type", "Choice", nullptr},                        \
        {"F", "cyan", "Real", nullptr}, {"F", "magenta", "Real", nullptr},                         \
        {"F", "yellow", "Real", nullptr}, {"F", "black", "Real", nullptr},                         \
        {"F", "red", "Integer", nullptr}, {"F", "green", "Integer", nullptr},                      \
        {"F", "blue", "Integer", nullptr}, {"F", "L", "Real", nullptr},                            \
        {"F", "A", "Integer", nullptr}, {"F", "B", "Integer", nullptr},                            \
        {"V", "Font", kEditionNsStFnt, "stFnt"}, {"F", "fontName", "Text", nullptr},               \
        {"F", "fontFamily", "Text", nullptr}, {"F", "fontFace", "Text", nullptr},                  \
        {"F", "fontType", "Text", nullptr}, {"F", "versionString", "Text", nullptr},               \
        {"F", "composite", "Boolean", nullptr}, {"F", "fontFileName", "Text", nullptr},            \
        {"F", "childFontFiles", "seq Text", nullptr}, {"V", "Time", kEditionNsXmpDM, "xmpDM"},     \
        {"F", "value", "Integer", nullptr}, {"F", "scale", "Rational", nullptr},                   \
        {"V", "beatSpliceStretch", kEditionNsXmpDM, "xmpDM"},                                      \
        {"F", "useFileBeatsMarker", "Boolean", nullptr}, {"F", "riseInDecibel", "Real", nullptr},  \
    {                                                                                              \
        "F", "riseInTimeDuration", "Time", nullptr                                                 \
    }

// The added types that follow Marker. The startTime and duration of Media are Time structures,
// whereas the fields of the same names in both forms of Marker are Text, so a field's type has to
// be looked up within its structure and not by the field name alone. In the same way path belongs
// to both Media and ProjectLink, and quality to both resampleStretch and timeScaleStretch.
#define QZV_XMP_STRUCTS_2005_ADDED_AFTER_MARKER                                                    \
    {"V", "Media", kEditionNsXmpDM, "xmpDM"}, {"F", "path", "URI", nullptr},                       \
        {"F", "track", "Text", nullptr}, {"F", "startTime", "Time", nullptr},                      \
        {"F", "duration", "Time", nullptr}, {"F", "managed", "Boolean", nullptr},                  \
        {"F", "webStatement", "URI", nullptr}, {"V", "ProjectLink", kEditionNsXmpDM, "xmpDM"},     \
        {"F", "type", "Choice", nullptr}, {"F", "path", "URI", nullptr},                           \
        {"V", "resampleStretch", kEditionNsXmpDM, "xmpDM"}, {"F", "quality", "Choice", nullptr},   \
        {"V", "Timecode", kEditionNsXmpDM, "xmpDM"}, {"F", "timeValue", "Text", nullptr},          \
        {"F", "timeFormat", "Choice", nullptr},                                                    \
        {"V", "timeScaleStretch", kEditionNsXmpDM, "xmpDM"}, {"F", "quality", "Choice", nullptr},  \
        {"F", "frameSize", "Real", nullptr}, {                                                     \
        "F", "frameOverlappingPercentage", "Real", nullptr                                         \
    }

// An S row opens a schema with its namespace, prefix and title, and the P rows after it belong to
// that schema until the next S row; each gives a name, Internal or External, and a value type. An
// array type has its kind in front: seq is ordered, bag unordered, alt a set of alternatives. So
// creator keeps the order of its names and contributor does not. Lang Alt is one text in several
// languages. format and language are the only Internal properties here.
#define QZV_XMP_DC                                                                                 \
    {"S", kEditionNsDC, "dc", "Dublin Core"}, {"P", "contributor", "External", "bag ProperName"},  \
        {"P", "coverage", "External", "Text"}, {"P", "creator", "External", "seq ProperName"},     \
        {"P", "date", "External", "seq Date"}, {"P", "description", "External", "Lang Alt"},       \
        {"P", "format", "Internal", "MIMEType"}, {"P", "identifier", "External", "Text"},          \
        {"P", "language", "Internal", "bag Locale"},                                               \
        {"P", "publisher", "External", "bag ProperName"},                                          \
        {"P", "relation", "External", "bag Text"}, {"P", "rights", "External", "Lang Alt"},        \
        {"P", "source", "External", "Text"}, {"P", "subject", "External", "bag Text"},             \
        {"P", "title", "External", "Lang Alt"}, {                                                  \
        "P", "type", "External", "bag Choice"                                                      \
    }

// Like the other groups, this one ends without a comma: the table writes the comma after the macro
// name, and a second one would not compile. All five properties are External. Owner is a bag, so
// even a single owner is held as an array with one entry.
#define QZV_XMP_RIGHTS                                                                             \
    {"S", kEditionNsXmpRights, "xmpRights", "XMP Rights Management"},                              \
        {"P", "Certificate", "External", "URL"}, {"P", "Marked", "External", "Boolean"},           \
        {"P", "Owner", "External", "bag ProperName"}, {"P", "UsageTerms", "External", "Lang Alt"}, \
    {                                                                                              \
        "P", "WebStatement", "External", "URL"                                                     \
    }

// Sixteen properties, all Internal, used by the 2004 and 2005 tables. The 2016 table does not use
// this group but lists the schema row by row, because DocumentID and InstanceID are GUID there
// instead of URI and three properties stand among the others. A change meant for every edition
// therefore has to be made in both places. ResourceRef, ResourceEvent and Version are structures,
// to be found in the structure table of the same edition.
#define QZV_XMP_MM_2004                                                                            \
    {"S", kEditionNsXmpMM, "xmpMM", "XMP Media Management"},                                       \
        {"P", "DerivedFrom", "Internal", "ResourceRef"}, {"P", "DocumentID", "Internal", "URI"},   \
        {"P", "History", "Internal", "seq ResourceEvent"}, {"P", "InstanceID", "Internal", "URI"}, \
        {"P", "ManagedFrom", "Internal", "ResourceRef"},                                           \
        {"P", "Manager", "Internal", "AgentName"}, {"P", "ManageTo", "Internal", "URI"},           \
        {"P", "ManageUI", "Internal", "URI"}, {"P", "ManagerVariant", "Internal", "Text"},         \
        {"P", "RenditionClass", "Internal", "RenditionClass"},                                     \
        {"P", "RenditionParams", "Internal", "Text"}, {"P", "VersionID", "Internal", "Text"},      \
        {"P", "Versions", "Internal", "seq Version"}, {"P", "LastURL", "Internal", "URL"},         \
        {"P", "RenditionOf", "Internal", "ResourceRef"}, {                                         \
        "P", "SaveID", "Internal", "Integer"                                                       \
    }

// The schema has one property, an unordered array of Job structures. Each entry holds name, id and
// url in the stJob namespace, not in that of the schema.
#define QZV_XMP_BJ                                                                                 \
    {"S", kEditionNsXmpBJ, "xmpBJ", "XMP Basic Job Ticket"}, {                                     \
        "P", "JobRef", "Internal", "bag Job"                                                       \
    }

// Must stay a group that ends inside the pdf schema: the 2016 table adds Trapped directly behind
// it, and that row has no other link to pdf. Keywords is the one External property. PDFVersion is
// Text and not Real, so a version such as 1.4 is a string of characters and not a number.
#define QZV_XMP_PDF_2004                                                                           \
    {"S", kEditionNsPDF, "pdf", "Adobe PDF"}, {"P", "Keywords", "External", "Text"},               \
        {"P", "PDFVersion", "Internal", "Text"}, {                                                 \
        "P", "Producer", "Internal", "AgentName"                                                   \
    }

#define QZV_XMP_TIFF                                                                               \
    {"S", kEditionNsTIFF, "tiff", "TIFF"}, {"P", "ImageWidth", "Internal", "Integer"},             \
        {"P", "ImageLength", "Internal", "Integer"},                                               \
        {"P", "BitsPerSample", "Internal", "seq Integer"},                                         \
        {"P", "Compression", "Internal", "Integer"},                                               \
        {"P", "PhotometricInterpretation", "Internal", "Integer"},                                 \
        {"P", "Orientation", "Internal", "Integer"},                                               \
        {"P", "SamplesPerPixel", "Internal", "Integer"},                                           \
        {"P", "PlanarConfiguration", "Internal", "Integer"},                                       \
        {"P", "YCbCrSubSampling", "Internal", "seq Integer"},                                      \
        {"P", "YCbCrPositioning", "Internal", "Integer"},                                          \
        {"P", "XResolution", "Internal", "Rational"},                                              \
        {"P", "YResolution", "Internal", "Rational"},                                              \
        {"P", "ResolutionUnit", "Internal", "Integer"},                                            \
        {"P", "TransferFunction", "Internal", "seq Integer"},                                      \
        {"P", "WhitePoint", "Internal", "seq Rational"},                                           \
        {"P", "PrimaryChromaticities", "Internal", "seq Rational"},                                \
        {"P", "YCbCrCoefficients", "Internal", "seq Rational"},                                    \
        {"P", "ReferenceBlackWhite", "Internal", "seq Rational"},                                  \
        {"P", "DateTime", "Internal", "Date"}, {"P", "ImageDescription", "External", "Lang Alt"},  \
        {"P", "Make", "Internal", "ProperName"}, {"P", "Model", "Internal", "ProperName"},         \
        {"P", "Software", "Internal", "AgentName"}, {"P", "Artist", "External", "ProperName"}, {   \
        "P", "Copyright", "External", "Lang Alt"                                                   \
    }

// UserComment is the only External property. Four value types are structures of the exif
// namespace: Flash, CFAPattern, DeviceSettings, and OECF/SFR, which OECF and
// SpatialFrequencyResponse share. The slash belongs to that type name, so both spellings have to
// match the V row exactly. Flash and CFAPattern each name a property and a structure, and the row
// kind tells which is meant. GPSCoordinate has no V row: in XMP it is a simple text such as
// 51,30.5N. An FNumber of 2.8 is the Rational 28/10.
#define QZV_XMP_EXIF                                                                               \
    {"S", kEditionNsEXIF, "exif", "EXIF"}, {"P", "ExifVersion", "Internal", "Text"},               \
        {"P", "FlashpixVersion", "Internal", "Text"}, {"P", "ColorSpace", "Internal", "Integer"},  \
        {"P", "ComponentsConfiguration", "Internal", "seq Integer"},                               \
        {"P", "CompressedBitsPerPixel", "Internal", "Rational"},                                   \
        {"P", "PixelXDimension", "Internal", "Integer"},                                           \
        {"P", "PixelYDimension", "Internal", "Integer"},                                           \
        {"P", "UserComment", "External", "Lang Alt"},                                              \
        {"P", "RelatedSoundFile", "Internal", "Text"},                                             \
        {"P", "DateTimeOriginal", "Internal", "Date"},                                             \
        {"P", "DateTimeDigitized", "Internal", "Date"},                                            \
        {"P", "ExposureTime", "Internal", "Rational"}, {"P", "FNumber", "Internal", "Rational"},   \
        {"P", "ExposureProgram", "Internal", "Integer"},                                           \
        {"P", "SpectralSensitivity", "Internal", "Text"},                                          \
        {"P", "ISOSpeedRatings", "Internal", "seq Integer"},                                       \
        {"P", "OECF", "Internal", "OECF/SFR"}, {"P", "ShutterSpeedValue", "Internal", "Rational"}, \
        {"P", "ApertureValue", "Internal", "Rational"},                                            \
        {"P", "BrightnessValue", "Internal", "Rational"},                                          \
        {"P", "ExposureBiasValue", "Internal", "Rational"},                                        \
        {"P", "MaxApertureValue", "Internal", "Rational"},                                         \
        {"P", "SubjectDistance", "Internal", "Rational"},                                          \
        {"P", "MeteringMode", "Internal", "Integer"}, {"P", "LightSource", "Internal", "Integer"}, \
        {"P", "Flash", "Internal", "Flash"}, {"P", "FocalLength", "Internal", "Rational"},         \
        {"P", "SubjectArea", "Internal", "seq Integer"},                                           \
        {"P", "FlashEnergy", "Internal", "Rational"},                                              \
        {"P", "SpatialFrequencyResponse", "Internal", "OECF/SFR"},                                 \
        {"P", "FocalPlaneXResolution", "Internal", "Rational"},                                    \
        {"P", "FocalPlaneYResolution", "Internal", "Rational"},                                    \
        {"P", "FocalPlaneResolutionUnit", "Internal", "Integer"},                                  \
        {"P", "SubjectLocation", "Internal", "seq Integer"},                                       \
        {"P", "ExposureIndex", "Internal", "Rational"},                                            \
        {"P", "SensingMethod", "Internal", "Integer"}, {"P", "FileSource", "Internal", "Integer"}, \
        {"P", "SceneType", "Internal", "Integer"}, {"P", "CFAPattern", "Internal", "CFAPattern"},  \
        {"P", "CustomRendered", "Internal", "Integer"},                                            \
        {"P", "ExposureMode", "Internal", "Integer"},                                              \
        {"P", "WhiteBalance", "Internal", "Integer"},                                              \
        {"P", "DigitalZoomRatio", "Internal", "Rational"},                                         \
        {"P", "FocalLengthIn35mmFilm", "Internal", "Integer"},                                     \
        {"P", "SceneCaptureType", "Internal", "Integer"},                                          \
        {"P", "GainControl", "Internal", "Integer"}, {"P", "Contrast", "Internal", "Integer"},     \
        {"P", "Saturation", "Internal", "Integer"}, {"P", "Sharpness", "Internal", "Integer"},     \
        {"P", "DeviceSettingDescription", "Internal", "DeviceSettings"},                           \
        {"P", "SubjectDistanceRange", "Internal", "Integer"},                                      \
        {"P", "ImageUniqueID", "Internal", "Text"}, {"P", "GPSVersionID", "Internal", "Text"},     \
        {"P", "GPSLatitude", "Internal", "GPSCoordinate"},                                         \
        {"P", "GPSLongitude", "Internal", "GPSCoordinate"},                                        \
        {"P", "GPSAltitudeRef", "Internal", "Integer"},                                            \
        {"P", "GPSAltitude", "Internal", "Rational"}, {"P", "GPSTimeStamp", "Internal", "Date"},   \
        {"P", "GPSSatellites", "Internal", "Text"}, {"P", "GPSStatus", "Internal", "Text"},        \
        {"P", "GPSMeasureMode", "Internal", "Text"}, {"P", "GPSDOP", "Internal", "Rational"},      \
        {"P", "GPSSpeedRef", "Internal", "Text"}, {"P", "GPSSpeed", "Internal", "Rational"},       \
        {"P", "GPSTrackRef", "Internal", "Text"}, {"P", "GPSTrack", "Internal", "Rational"},       \
        {"P", "GPSImgDirectionRef", "Internal", "Text"},                                           \
        {"P", "GPSImgDirection", "Internal", "Rational"},                                          \
        {"P", "GPSMapDatum", "Internal", "Text"},                                                  \
        {"P", "GPSDestLatitude", "Internal", "GPSCoordinate"},                                     \
        {"P", "GPSDestLongitude", "Internal", "GPSCoordinate"},                                    \
        {"P", "GPSDestBearingRef", "Internal", "Text"},                                            \
        {"P", "GPSDestBearing", "Internal", "Rational"},                                           \
        {"P", "GPSDestDistanceRef", "Internal", "Text"},                                           \
        {"P", "GPSDestDistance", "Internal", "Rational"},                                          \
        {"P", "GPSProcessingMethod", "Internal", "Text"},                                          \
        {"P", "GPSAreaInformation", "Internal", "Text"},                                           \
        {"P", "GPSDifferential", "Internal", "Integer"}, {                                         \
        "P", "NativeDigest", "Internal", "Text"                                                    \
    }

// Nine properties. Advisory, Identifier, Nickname and Thumbnails are External, the other five
// Internal. Thumbnails is an alt array of Thumbnail structures, so these rows need a structure
// table that defines Thumbnail; each of the four in this file does, through the basic structure
// rows.
#define QZV_XMP_BASIC_2004                                                                         \
    {"S", kEditionNsXmp, "xmp", "XMP Basic"}, {"P", "Advisory", "External", "bag XPath"},          \
        {"P", "BaseURL", "Internal", "URL"}, {"P", "CreateDate", "Internal", "Date"},              \
        {"P", "CreatorTool", "Internal", "AgentName"},                                             \
        {"P", "Identifier", "External", "bag Text"}, {"P", "MetadataDate", "Internal", "Date"},    \
        {"P", "ModifyDate", "Internal", "Date"}, {"P", "Nickname", "External", "Text"}, {          \
        "P", "Thumbnails", "External", "alt Thumbnail"                                             \
    }

// Extends the 2004 group by appending to it. The inner macro brings the S row and nine P rows, and
// Label and Rating then fall under the same xmp schema, which makes eleven properties. The inner
// macro has to come first, since without its S row the two additions would join whatever schema
// stood before them. Rating is Real, so 3.5 fits as well as 3.
#define QZV_XMP_BASIC_2005                                                                         \
    QZV_XMP_BASIC_2004, {"P", "Label", "External", "Text"}, {                                      \
        "P", "Rating", "External", "Real"                                                          \
    }

// MaxPageSize is a Dimensions structure, so a page size is three fields, w, h and unit, and not
// one number. The 2004 table uses this group directly; the 2005 and 2016 tables reach it through
// QZV_XMP_TPG_2005, so an edit here changes all three editions.
#define QZV_XMP_TPG_2004                                                                           \
    {"S", kEditionNsXmpTPg, "xmpTPg", "XMP Paged-Text"},                                           \
        {"P", "MaxPageSize", "Internal", "Dimensions"}, {                                          \
        "P", "NPages", "Internal", "Integer"                                                       \
    }

// Adds three properties to the same xmpTPg schema. Fonts and Colorants hold the Font and Colorant
// structures, which have V rows in the 2005 and 2016 structure tables but not in the 2004 one, so
// this group must not be moved into kProperties2004 on its own. Colorants and PlateNames are
// ordered arrays, while Fonts is unordered.
#define QZV_XMP_TPG_2005                                                                           \
    QZV_XMP_TPG_2004, {"P", "Fonts", "Internal", "bag Font"},                                      \
        {"P", "Colorants", "Internal", "seq Colorant"}, {                                          \
        "P", "PlateNames", "Internal", "seq Text"                                                  \
    }

// Fourteen properties, all External, shared by the three editions. The 2016 table continues the
// schema with five Internal ones right behind this group, so the group has to end inside the
// photoshop schema. Category is one Text, while SupplementalCategories is a bag of Text even when
// it has a single entry.
#define QZV_XMP_PHOTOSHOP_2004                                                                     \
    {"S", kEditionNsPhotoshop, "photoshop", "Photoshop"},                                          \
        {"P", "AuthorsPosition", "External", "Text"},                                              \
        {"P", "CaptionWriter", "External", "ProperName"}, {"P", "Category", "External", "Text"},   \
        {"P", "City", "External", "Text"}, {"P", "Country", "External", "Text"},                   \
        {"P", "Credit", "External", "Text"}, {"P", "DateCreated", "External", "Date"},             \
        {"P", "Headline", "External", "Text"}, {"P", "Instructions", "External", "Text"},          \
        {"P", "Source", "External", "Text"}, {"P", "State", "External", "Text"},                   \
        {"P", "SupplementalCategories", "External", "bag Text"},                                   \
        {"P", "TransmissionReference", "External", "Text"}, {                                      \
        "P", "Urgency", "External", "Integer"                                                      \
    }

// Relies on the structures of the 2005 additions: Time, Timecode, Media, ProjectLink, Colorant and
// the three stretch types. The markers property refers to Marker by name only, so the same row
// means seven fields with the 2005 structure table and eleven with the 2016 one; properties and
// structures have to be taken from the same edition. Internal or External belongs to the property
// and not to its type: startTimecode is Internal and altTimecode External, though both are a
// Timecode.
#define QZV_XMP_DM_2005                                                                            \
    {"S", kEditionNsXmpDM, "xmpDM", "Dynamic Media"},                                              \
        {"P", "absPeakAudioFilePath", "Internal", "URI"}, {"P", "album", "External", "Text"},      \
        {"P", "altTapeName", "External", "Text"}, {"P", "altTimecode", "External", "Timecode"},    \
        {"P", "artist", "External", "Text"}, {"P", "audioModDate", "Internal", "Date"},            \
        {"P", "audioSampleRate", "Internal", "Integer"},                                           \
        {"P", "audioSampleType", "Internal", "Choice"},                                            \
        {"P", "audioChannelType", "Internal", "Choice"},                                           \
        {"P", "audioCompressor", "Internal", "Text"},                                              \
        {"P", "beatSpliceParams", "Internal", "beatSpliceStretch"},                                \
        {"P", "composer", "External", "Text"}, {"P", "contributedMedia", "Internal", "bag Media"}, \
        {"P", "copyright", "External", "Text"}, {"P", "duration", "Internal", "Time"},             \
        {"P", "engineer", "External", "Text"}, {"P", "fileDataRate", "Internal", "Rational"},      \
        {"P", "genre", "External", "Text"}, {"P", "instrument", "External", "Text"},               \
        {"P", "introTime", "Internal", "Time"}, {"P", "key", "Internal", "Choice"},                \
        {"P", "logComment", "External", "Text"}, {"P", "loop", "Internal", "Boolean"},             \
        {"P", "numberOfBeats", "Internal", "Real"}, {"P", "markers", "Internal", "seq Marker"},    \
        {"P", "metadataModDate", "Internal", "Date"}, {"P", "outCue", "Internal", "Time"},         \
        {"P", "projectRef", "Internal", "ProjectLink"}, {"P", "pullDown", "Internal", "Choice"},   \
        {"P", "relativePeakAudioFilePath", "Internal", "URI"},                                     \
        {"P", "relativeTimestamp", "Internal", "Time"}, {"P", "releaseDate", "External", "Date"},  \
        {"P", "resampleParams", "Internal", "resampleStretch"},                                    \
        {"P", "scaleType", "Internal", "Choice"}, {"P", "scene", "External", "Text"},              \
        {"P", "shotDate", "External", "Date"}, {"P", "shotLocation", "External", "Text"},          \
        {"P", "shotName", "External", "Text"}, {"P", "speakerPlacement", "External", "Text"},      \
        {"P", "startTimecode", "Internal", "Timecode"},                                            \
        {"P", "stretchMode", "Internal", "Choice"}, {"P", "tapeName", "External", "Text"},         \
        {"P", "tempo", "Internal", "Real"},                                                        \
        {"P", "timeScaleParams", "Internal", "timeScaleStretch"},                                  \
        {"P", "timeSignature", "Internal", "Choice"}, {"P", "trackNumber", "External", "Integer"}, \
        {"P", "videoAlphaMode", "External", "Choice"},                                             \
        {"P", "videoAlphaPremultipleColor", "External", "Colorant"},                               \
        {"P", "videoAlphaUnityIsTransparent", "Internal", "Boolean"},                              \
        {"P", "videoColorSpace", "Internal", "Choice"},                                            \
        {"P", "videoCompressor", "Internal", "Text"},                                              \
        {"P", "videoFieldOrder", "Internal", "Choice"},                                            \
        {"P", "videoFrameRate", "Internal", "Choice"},                                             \
        {"P", "videoFrameSize", "Internal", "Dimensions"},                                         \
        {"P", "videoModDate", "Internal", "Date"}, {"P", "videoPixelDepth", "Internal", "Choice"}, \
    {                                                                                              \
        "P", "videoPixelAspectRatio", "Internal", "Rational"                                       \
    }

// RawFileName and Version are Internal, everything else External. Contrast, Saturation, Sharpness
// and WhiteBalance are names of the EXIF schema too, with other settings: WhiteBalance is an
// External Choice here and an Internal Integer there. A property therefore has to be looked up by
// namespace and name together. The crop edges, angle and sizes are Real, but CropUnits is an
// Integer because it is a choice by number.
#define QZV_XMP_CRS                                                                                \
    {"S", kEditionNsCRS, "crs", "Camera Raw"}, {"P", "AutoBrightness", "External", "Boolean"},     \
        {"P", "AutoContrast", "External", "Boolean"},                                              \
        {"P", "AutoExposure", "External", "Boolean"}, {"P", "AutoShadows", "External", "Boolean"}, \
        {"P", "BlueHue", "External", "Integer"}, {"P", "BlueSaturation", "External", "Integer"},   \
        {"P", "Brightness", "External", "Integer"}, {"P", "CameraProfile", "External", "Text"},    \
        {"P", "ChromaticAberrationB", "External", "Integer"},                                      \
        {"P", "ChromaticAberrationR", "External", "Integer"},                                      \
        {"P", "ColorNoiseReduction", "External", "Integer"},                                       \
        {"P", "Contrast", "External", "Integer"}, {"P", "CropTop", "External", "Real"},            \
        {"P", "CropLeft", "External", "Real"}, {"P", "CropBottom", "External", "Real"},            \
        {"P", "CropRight", "External", "Real"}, {"P", "CropAngle", "External", "Real"},            \
        {"P", "CropWidth", "External", "Real"}, {"P", "CropHeight", "External", "Real"},           \
        {"P", "CropUnits", "External", "Integer"}, {"P", "Exposure", "External", "Real"},          \
        {"P", "GreenHue", "External", "Integer"}, {"P", "GreenSaturation", "External", "Integer"}, \
        {"P", "HasCrop", "External", "Boolean"}, {"P", "HasSettings", "External", "Boolean"},      \
        {"P", "LuminanceSmoothing", "External", "Integer"},                                        \
        {"P", "RawFileName", "Internal", "Text"}, {"P", "RedHue", "External", "Integer"},          \
        {"P", "RedSaturation", "External", "Integer"}, {"P", "Saturation", "External", "Integer"}, \
        {"P", "Shadows", "External", "Integer"}, {"P", "ShadowTint", "External", "Integer"},       \
        {"P", "Sharpness", "External", "Integer"}, {"P", "Temperature", "External", "Integer"},    \
        {"P", "Tint", "External", "Integer"}, {"P", "ToneCurve", "External", "seq Text"},          \
        {"P", "ToneCurveName", "External", "Choice"}, {"P", "Version", "Internal", "Text"},        \
        {"P", "VignetteAmount", "External", "Integer"},                                            \
        {"P", "VignetteMidpoint", "External", "Integer"}, {                                        \
        "P", "WhiteBalance", "External", "Choice"                                                  \
    }

// Two Internal properties. SerialNumber is Text and not Integer, so letters fit and leading zeros
// count: 00123 and 123 are different values.
#define QZV_XMP_AUX                                                                                \
    {"S", kEditionNsAux, "aux", "EXIF Auxiliary"}, {"P", "Lens", "Internal", "Text"}, {            \
        "P", "SerialNumber", "Internal", "Text"                                                    \
    }

namespace GotXMPEditionTables {

// The short structure table: Dimensions, Thumbnail and a ResourceRef of four fields, fourteen rows
// in all. Both IDs of this ResourceRef are GUID where the edition tables have URI, and filePath
// occurs in no other form of it, so the shared rows cannot stand in for these. The closing row is
// null in all four places and marks the end. A loop that stops at the null kind needs no count,
// and without that row it would run past the array.
const GotXMPDefinitionRow kBasicStructTypes[] = {
    QZV_XMP_STRUCTS_BASIC,
    {"V", "ResourceRef", kEditionNsStRef, "stRef"},
    {"F", "documentID", "GUID", nullptr},
    {"F", "filePath", "URI", nullptr},
    {"F", "instanceID", "GUID", nullptr},
    {"F", "renditionClass", "RenditionClass", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// Ten structures with 44 fields: nineteen rows from the first group, six for the event and
// twenty-nine from the last, then the end row. The event group belongs in the middle; placed last,
// it would put Version ahead of the ResourceEvent that its event field holds.
const GotXMPDefinitionRow kStructTypes2004[] = {
    QZV_XMP_STRUCTS_2004_EXCEPT_EVENT,
    QZV_XMP_EVENT_2004,
    QZV_XMP_STRUCTS_2004_AFTER_EVENT,
    {nullptr, nullptr, nullptr, nullptr},
};

// Ten schemas in one flat list. Each group brings its own S row, so whole groups can change places
// without moving a property to another schema, which is not true of single P rows. Type names lead
// to kStructTypes2004: JobRef is a bag of Job, and Job has a V row there with name, id and url
// behind it. Names without a V row, such as AgentName, Locale or MIMEType, are simple values.
const GotXMPDefinitionRow kProperties2004[] = {
    QZV_XMP_DC,
    QZV_XMP_RIGHTS,
    QZV_XMP_MM_2004,
    QZV_XMP_BJ,
    QZV_XMP_PDF_2004,
    QZV_XMP_TIFF,
    QZV_XMP_EXIF,
    QZV_XMP_BASIC_2004,
    QZV_XMP_TPG_2004,
    QZV_XMP_PHOTOSHOP_2004,
    {nullptr, nullptr, nullptr, nullptr},
};

// The 2004 rows unchanged and in the same order, then ten more types: thirty rows before Marker,
// eight for Marker and nineteen after it. That makes 111 rows for twenty structures, without the
// end row. Marker is written out because its fields are those of this edition alone: there are
// seven, and type is plain Text, where the 2016 table has Choice.
const GotXMPDefinitionRow kStructTypes2005[] = {
    QZV_XMP_STRUCTS_2004_EXCEPT_EVENT,
    QZV_XMP_EVENT_2004,
    QZV_XMP_STRUCTS_2004_AFTER_EVENT,
    QZV_XMP_STRUCTS_2005_ADDED_BEFORE_MARKER,
    {"V", "Marker", kEditionNsXmpDM, "xmpDM"},
    {"F", "startTime", "Text", nullptr},
    {"F", "duration", "Text", nullptr},
    {"F", "comment", "Text", nullptr},
    {"F", "name", "Text", nullptr},
    {"F", "location", "URI", nullptr},
    {"F", "target", "Text", nullptr},
    {"F", "type", "Text", nullptr},
    QZV_XMP_STRUCTS_2005_ADDED_AFTER_MARKER,
    {nullptr, nullptr, nullptr, nullptr},
};

// Thirteen schemas: the ten of the 2004 table, with XMP Basic and Paged-Text in their longer
// forms, and then Dynamic Media, Camera Raw and EXIF Auxiliary. The two columns have no meaning;
// the order runs from left to right, line by line. The end row shares the last line with a group,
// so a new group has to go in front of it, as a loop that stops at the null kind would not see it
// behind.
const GotXMPDefinitionRow kProperties2005[] = {
    QZV_XMP_DC,       QZV_XMP_RIGHTS,
    QZV_XMP_MM_2004,  QZV_XMP_BJ,
    QZV_XMP_PDF_2004, QZV_XMP_TIFF,
    QZV_XMP_EXIF,     QZV_XMP_BASIC_2005,
    QZV_XMP_TPG_2005, QZV_XMP_PHOTOSHOP_2004,
    QZV_XMP_DM_2005,  QZV_XMP_CRS,
    QZV_XMP_AUX,      {nullptr, nullptr, nullptr, nullptr},
};

// Twenty-four structures in 129 rows, without the end row. It takes the 2005 groups, replaces the
// event and Marker with longer forms of six and eleven fields, and adds CuePointParam, Track,
// Ancestor and Layer. Three of the types nest, and the inner one stands first each time: a Track
// has a seq of Marker, and a Marker has a seq of CuePointParam. FrameRate, the type of Track's
// first field, has no V row and so is a simple value.
const GotXMPDefinitionRow kStructTypes2016[] = {
    QZV_XMP_STRUCTS_2004_EXCEPT_EVENT,
    // The resource event gained the parts of the resource that changed.
    {"V", "ResourceEvent", kEditionNsStEvt, "stEvt"},
    {"F", "action", "Choice", nullptr},
    {"F", "changed", "Text", nullptr},
    {"F", "instanceID", "GUID", nullptr},
    {"F", "parameters", "Text", nullptr},
    {"F", "softwareAgent", "AgentName", nullptr},
    {"F", "when", "Date", nullptr},
    QZV_XMP_STRUCTS_2004_AFTER_EVENT,
    QZV_XMP_STRUCTS_2005_ADDED_BEFORE_MARKER,
    {"V", "CuePointParam", kEditionNsXmpDM, "xmpDM"},
    {"F", "key", "Text", nullptr},
    {"F", "value", "Text", nullptr},
    {"V", "Marker", kEditionNsXmpDM, "xmpDM"},
    {"F", "comment", "Text", nullptr},
    {"F", "cuePointParams", "seq CuePointParam", nullptr},
    {"F", "cuePointType", "Text", nullptr},
    {"F", "duration", "Text", nullptr},
    {"F", "location", "URI", nullptr},
    {"F", "name", "Text", nullptr},
    {"F", "probability", "Real", nullptr},
    {"F", "speaker", "Text", nullptr},
    {"F", "startTime", "Text", nullptr},
    {"F", "target", "Text", nullptr},
    {"F", "type", "Choice", nullptr},
    QZV_XMP_STRUCTS_2005_ADDED_AFTER_MARKER,
    {"V", "Track", kEditionNsXmpDM, "xmpDM"},
    {"F", "frameRate", "FrameRate", nullptr},
    {"F", "markers", "seq Marker", nullptr},
    {"F", "trackName", "Text", nullptr},
    {"F", "trackType", "Choice", nullptr},
    {"V", "Ancestor", kEditionNsPhotoshop, "photoshop"},
    {"F", "AncestorID", "URI", nullptr},
    {"V", "Layer", kEditionNsPhotoshop, "photoshop"},
    {"F", "LayerName", "Text", nullptr},
    {"F", "LayerText", "Text", nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

// The same thirteen schemas as in 2005, with more properties. Additions stand directly behind the
// group they extend, and that position alone ties Trapped to pdf, ColorMode through TextLayers to
// photoshop, and cameraAngle through Tracks to xmpDM. A group inserted between them would take
// those rows over. History occurs twice with different types: a seq of ResourceEvent under xmpMM
// and plain Text under photoshop. The entries of Pantry have the bare type struct, which no V row
// defines, so no field list can be looked up for them.
const GotXMPDefinitionRow kProperties2016[] = {
    QZV_XMP_DC,
    QZV_XMP_RIGHTS,
    {"S", kEditionNsXmpMM, "xmpMM", "XMP Media Management"},
    {"P", "DerivedFrom", "Internal", "ResourceRef"},
    {"P", "DocumentID", "Internal", "GUID"},
    {"P", "History", "Internal", "seq ResourceEvent"},
    {"P", "Ingredients", "Internal", "bag ResourceRef"},
    {"P", "InstanceID", "Internal", "GUID"},
    {"P", "ManagedFrom", "Internal", "ResourceRef"},
    {"P", "Manager", "Internal", "AgentName"},
    {"P", "ManageTo", "Internal", "URI"},
    {"P", "ManageUI", "Internal", "URI"},
    {"P", "ManagerVariant", "Internal", "Text"},
    {"P", "OriginalDocumentID", "Internal", "GUID"},
    {"P", "Pantry", "Internal", "bag struct"},
    {"P", "RenditionClass", "Internal", "RenditionClass"},
    {"P", "RenditionParams", "Internal", "Text"},
    {"P", "VersionID", "Internal", "Text"},
    {"P", "Versions", "Internal", "seq Version"},
    {"P", "LastURL", "Internal", "URL"},
    {"P", "RenditionOf", "Internal", "ResourceRef"},
    {"P", "SaveID", "Internal", "Integer"},
    QZV_XMP_BJ,
    QZV_XMP_PDF_2004,
    {"P", "Trapped", "Internal", "Boolean"},
    QZV_XMP_TIFF,
    QZV_XMP_EXIF,
    QZV_XMP_BASIC_2005,
    QZV_XMP_TPG_2005,
    QZV_XMP_PHOTOSHOP_2004,
    {"P", "ColorMode", "Internal", "Integer"},
    {"P", "DocumentAncestors", "Internal", "bag Ancestor"},
    {"P", "History", "Internal", "Text"},
    {"P", "ICCProfile", "Internal", "Text"},
    {"P", "TextLayers", "Internal", "seq Layer"},
    QZV_XMP_DM_2005,
    {"P", "cameraAngle", "External", "Choice"},
    {"P", "cameraLabel", "External", "Text"},
    {"P", "cameraModel", "External", "Text"},
    {"P", "cameraMove", "External", "Choice"},
    {"P", "client", "External", "Text"},
    {"P", "comment", "External", "Text"},
    {"P", "director", "External", "Text"},
    {"P", "directorPhotography", "External", "Text"},
    {"P", "discNumber", "External", "Text"},
    {"P", "good", "External", "Boolean"},
    {"P", "partOfCompilation", "External", "Boolean"},
    {"P", "projectName", "External", "Text"},
    {"P", "shotDay", "External", "Text"},
    {"P", "shotNumber", "External", "Text"},
    {"P", "shotSize", "External", "Choice"},
    {"P", "takeNumber", "External", "Integer"},
    {"P", "Tracks", "Internal", "bag Track"},
    QZV_XMP_CRS,
    QZV_XMP_AUX,
    {nullptr, nullptr, nullptr, nullptr},
};

} // namespace GotXMPEditionTables

// The library compiles in unity batches: the row groups end with this file.
#undef QZV_XMP_STRUCTS_BASIC
#undef QZV_XMP_STRUCTS_2004_EXCEPT_EVENT
#undef QZV_XMP_STRUCTS_2004_AFTER_EVENT
#undef QZV_XMP_EVENT_2004
#undef QZV_XMP_STRUCTS_2005_ADDED_BEFORE_MARKER
#undef QZV_XMP_STRUCTS_2005_ADDED_AFTER_MARKER
#undef QZV_XMP_DC
#undef QZV_XMP_RIGHTS
#undef QZV_XMP_MM_2004
#undef QZV_XMP_BJ
#undef QZV_XMP_PDF_2004
#undef QZV_XMP_TIFF
#undef QZV_XMP_EXIF
#undef QZV_XMP_BASIC_2004
#undef QZV_XMP_BASIC_2005
#undef QZV_XMP_TPG_2004
#undef QZV_XMP_TPG_2005
#undef QZV_XMP_PHOTOSHOP_2004
#undef QZV_XMP_DM_2005
#undef QZV_XMP_CRS
#undef QZV_XMP_AUX
