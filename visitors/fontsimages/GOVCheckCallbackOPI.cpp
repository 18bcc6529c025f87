/*
 * Finds images and forms whose OPI dictionary points to a file that is not there. CheckImage and
 * CheckForm pass the dictionary to CheckOPI, which lets IsPathMissing parse the file names of
 * versions 1.3 and 2.0 and judge them, and then reports a name from GetReportName. An installed
 * OPIPathCallback decides alone; without one, ResolvePath builds a path for each version present
 * and the file system is asked. The check has no settings.
 */
#include "visitors/fontsimages/GOVCheckCallbackOPI.h"

#include "core/containers/GTable.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <limits>

namespace {
namespace checkcallbackopi {

const uint32_t kCheckCallbackOPIFlags = 0x1F000;
const int32_t kCheckCallbackOPIName = 400455;
const int32_t kMissingPathMessage = 4301140;

OPIPathCallback* sInstalledCallback = nullptr;

bool OpiPathIsString(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kString;
}

// Leaves the output untouched when the entry is absent or no string, so callers pass in an empty
// buffer to tell the cases apart.
void OpiPathStringOf(const GADict& dict, const char* key, GBuffer& out) {
    const GAObject entry = dict.Get(GName(key));
    if (OpiPathIsString(entry))
        out = GAString(entry).GetBytes();
}

// The order is general, DOS, Mac, UNIX, and the pointer refers into the record, which has to
// outlive it.
const GBuffer* FirstName(const OPIFileSpec& spec) {
    for (const GBuffer* name : {&spec.general, &spec.dos, &spec.mac, &spec.unix})
        if (name->Length() > 0)
            return name;
    return nullptr;
}

} // namespace checkcallbackopi
} // namespace

OPIPathCallback::~OPIPathCallback() = default;

void OPIPathCallback::Install(OPIPathCallback* callback) {
    checkcallbackopi::sInstalledCallback = callback;
}

OPIPathCallback* OPIPathCallback::GetInstalled() {
    return checkcallbackopi::sInstalledCallback;
}

GOVCheckCallbackOPI::GOVCheckCallbackOPI() {
    SetSelectVisitor(new GOVSelectObjectsWithOPI());
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetFlags(checkcallbackopi::kCheckCallbackOPIFlags);
    SetSubID(0);
}

GOVCheckCallbackOPI::GOVCheckCallbackOPI(const GOVCheckCallbackOPI& other) = default;

GOVCheckCallbackOPI::~GOVCheckCallbackOPI() = default;

GOVisitorBase* GOVCheckCallbackOPI::Clone() const {
    return new GOVCheckCallbackOPI(*this);
}

void GOVCheckCallbackOPI::GetName(GString& out) const {
    LookupLocalizedString(checkcallbackopi::kCheckCallbackOPIName, out);
}

void GOVCheckCallbackOPI::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckCallbackOPI::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckCallbackOPI::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Accepts both forms of a file specification. A plain string such as (logo.tif) fills the general
// name alone, while a dictionary may fill all four. The record is reset first, so a value of any
// other type leaves four empty names.
void GOVCheckCallbackOPI::ParseFileSpec(const GAObject& value, OPIFileSpec& out) {
    using namespace checkcallbackopi;
    out = OPIFileSpec();
    if (OpiPathIsString(value)) {
        out.general = GAString(value).GetBytes();
        return;
    }
    if (!value.IsValid() || value.GetType() != GAObjectImp::kDict)
        return;
    const GADict dict(value);
    OpiPathStringOf(dict, "F", out.general);
    OpiPathStringOf(dict, "DOS", out.dos);
    OpiPathStringOf(dict, "Mac", out.mac);
    OpiPathStringOf(dict, "UNIX", out.unix);
}

// The output is emptied first, so each early return means no path, which IsPathMissing counts as
// missing. A relative name needs the current document: images/a.tif in /work/job/doc.pdf becomes
// /work/job/images/a.tif.
void GOVCheckCallbackOPI::ResolvePath(const OPIFileSpec& spec, GPathName& out) {
    out = GPathName();
    const GBuffer& name = spec.unix.Length() > 0 ? spec.unix : spec.general;
    if (name.Length() == 0)
        return;
    GPathName path;
    path.SetNativePath(GString(name, GetSystemAnsiEncoding(), false));
    if (path.IsRelative()) {
        GODocument* document = GOContextStack::CurrentDocument();
        if (!document)
            return;
        GPathName folder = document->GetPathName().GetParent();
        folder.Append(path);
        path = folder;
    }
    out = path;
}

int32_t GOVCheckCallbackOPI::IsPathMissing(const GAObject& opi,
                                           std::unique_ptr<OPIFileSpec>& version13,
                                           std::unique_ptr<OPIFileSpec>& version20) {
    version13.reset();
    version20.reset();
    if (!GOVSelectObjectsWithOPI::IsOPIDictionary(opi))
        return 0;
    const GADict dict(opi);
    const GAObject dict13 = dict.Get(GName("1.3"));
    // The record is created once the version's dictionary exists, even if it has no usable /F
    // entry. Such a version has an empty record, not a null one, and so counts as missing in the
    // file system test.
    if (GOVSelectObjectsWithOPI::IsOPIDictionary(dict13)) {
        version13 = std::make_unique<OPIFileSpec>();
        ParseFileSpec(GADict(dict13).Get(GName("F")), *version13);
    }
    const GAObject dict20 = dict.Get(GName("2.0"));
    if (GOVSelectObjectsWithOPI::IsOPIDictionary(dict20)) {
        version20 = std::make_unique<OPIFileSpec>();
        ParseFileSpec(GADict(dict20).Get(GName("F")), *version20);
    }
    // The callback's answer is final and the file system is not consulted. It is also asked when
    // neither version is present, so an implementation must cope with two null records.
    if (OPIPathCallback* callback = OPIPathCallback::GetInstalled())
        return callback->IsMissing(version13.get(), version20.get()) ? 1 : 0;
    int32_t missing = 0;
    // One unreachable version is enough for the result 1, even if the file of the other version
    // exists. With neither version present the result stays 0.
    for (const OPIFileSpec* spec : {version13.get(), version20.get()}) {
        if (!spec)
            continue;
        GPathName path;
        try {
            ResolvePath(*spec, path);
        } catch (const GMemoryException&) {
            throw;
        } catch (const GException&) {
            // A name that makes no path cannot be reached.
            path = GPathName();
        }
        // An existing folder counts as reachable as well as a file.
        if (path.GetString().IsEmpty() || !(path.IsFileNoThrow() || path.IsFolderNoThrow()))
            missing = 1;
    }
    return missing;
}

void GOVCheckCallbackOPI::GetReportName(const OPIFileSpec* version13,
                                        const OPIFileSpec* version20, GString& out) {
    // Version 2.0 is used only when there is no 1.3 record at all; a 1.3 record without names
    // gives the question mark even if 2.0 has one.
    const OPIFileSpec* source = version13 ? version13 : version20;
    const GBuffer* name = source ? checkcallbackopi::FirstName(*source) : nullptr;
    if (!name || !GBuffer::DetectAndDecode(*name, out, GTable<GEncoding*>())) {
        out = GString("?");
        return;
    }
    // The first kind of separator found ends the search. C:\art\logo.tif is cut at the last
    // backslash to logo.tif, while Disk:img/a.tif has no backslash and is cut at the colon to
    // img/a.tif.
    for (const char16_t separator : {u'\\', u':', u'/'}) {
        const int32_t at = out.FindLastCharUpTo(separator, std::numeric_limits<int32_t>::max());
        if (at >= 0) {
            out = out.Mid(at + 1, -1);
            return;
        }
    }
}

void GOVCheckCallbackOPI::CheckOPI(const GAObject& opi) {
    std::unique_ptr<OPIFileSpec> version13;
    std::unique_ptr<OPIFileSpec> version20;
    if (IsPathMissing(opi, version13, version20) <= 0)
        return;
    GString name;
    GetReportName(version13.get(), version20.get(), name);
    LogOwnString(GName("OPIPath"), name);
}

void GOVCheckCallbackOPI::CheckImage(GOImage* image) {
    if (image)
        CheckOPI(image->GetOPI());
}

void GOVCheckCallbackOPI::CheckForm(GOForm* form) {
    if (form)
        CheckOPI(form->GetOPI());
}

void GOVCheckCallbackOPI::ConfigurationCreated() {
    SetMessage(checkcallbackopi::kMissingPathMessage);
}

void CreateCheckCallbackOPI(GOVisitorRegistration&) {
    Register(new GOVCheckCallbackOPI());
}
