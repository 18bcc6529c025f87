/*
 * Keeps XMP metadata as a toolkit tree that each object owns, and moves it between packets, a
 * document and typed values. Load, SetPacket and the constructor go through ParsePacket and
 * InstallTree; Store goes through Serialize and hands the packet to mImp, which does the document
 * access. Getters turn toolkit failures into the statuses kFound, kAbsent and kOtherForm, while
 * the property setters throw. Observers hear of replaced trees, of a coming serialization and of a
 * finished store, but not of single property changes. Namespace registration and look-up do not
 * touch the tree: they use the toolkit's own registry, shared by all trees.
 */
#include "model/resources/GOXMPMetadata.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOXMPMetadataImp.h"
#include "model/resources/GOXMPPacketLimits.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "model/resources/GOXMPString.h"
#include "model/resources/GOXMPToolkit.h"

#include <cstring>
#include <ctime>
#include <new>
#include <string>

namespace {

// The toolkit's option bits used here.
constexpr uint32_t kValueIsArray = 0x200;
constexpr uint32_t kArrayIsOrdered = 0x400;
constexpr uint32_t kArrayIsAltText = 0x1000;
// Lets a set call replace a property that now has another form, such as an array, instead of
// failing on it.
constexpr uint32_t kDeleteExisting = 0x20000000;
constexpr uint32_t kPacketPadding = 75;

// The toolkit takes NUL-terminated texts.
std::string Text(const GBuffer& bytes) {
    // The length is passed on, so bytes after an embedded NUL are copied, but callers hand over
    // c_str() and the toolkit stops at the first NUL. Null data stands for an empty buffer here
    // and must come with length 0.
    return std::string(bytes.Data() != nullptr ? bytes.Data() : "",
                       static_cast<size_t>(bytes.Length()));
}

GString FromUTF8(const GBuffer& bytes) {
    return GString(bytes, GUtf8EncodingGet(), false);
}

GBuffer ToUTF8(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

XmpPtr NewEmptyTree() {
    XmpPtr tree = xmp_new_empty();
    if (tree == nullptr)
        throw std::bad_alloc();
    return tree;
}

// The status of a failed read: a path the toolkit rejects is asked in another form.
int32_t FailedReadStatus() {
    // Reads the toolkit's last error, so it must be called before any other toolkit call follows
    // the failed read.
    return GetLastXMPError() == kXMPErrorBadXPath ? GOXMPMetadata::kOtherForm
                                                  : GOXMPMetadata::kAbsent;
}

// Moves the clock fields by the offset (minutes) with the C library's calendar.
void ShiftClock(XmpDateTime& dt, int64_t offsetMinutes) {
    std::tm fields{};
    fields.tm_year = dt.year - 1900;
    fields.tm_mon = dt.month - 1;
    fields.tm_mday = dt.day;
    fields.tm_hour = dt.hour;
    // The sum may lie far outside 0 to 59 or be negative; timegm carries it into hours, days and
    // years. With 23:30 on 31 December 2023 and an offset of 120, tm_min is 150 and the result is
    // 01:30 on 1 January 2024.
    fields.tm_min = static_cast<int>(dt.minute + offsetMinutes);
    fields.tm_sec = dt.second;
    // timegm and gmtime_r both count in universal time, so the zone and daylight saving of the
    // host do not enter the result.
    const time_t instant = timegm(&fields);
    std::tm shifted{};
    if (gmtime_r(&instant, &shifted) == nullptr)
        throw GOSimpleException(1119004);
    dt.year = shifted.tm_year + 1900;
    dt.month = shifted.tm_mon + 1;
    dt.day = shifted.tm_mday;
    dt.hour = shifted.tm_hour;
    dt.minute = shifted.tm_min;
    dt.second = shifted.tm_sec;
}

XmpDateTime ToXMPDate(const GDate& date) {
    XmpDateTime dt{};
    dt.year = date.GetYear();
    dt.month = date.GetMonth();
    dt.day = date.GetDay();
    dt.hour = date.GetHour();
    dt.minute = date.GetMinute();
    dt.second = date.GetSecond();
    // The date's clock fields are taken as universal time and moved to the local time of the zone,
    // since the toolkit wants local fields beside their offset. Sign 1 with 2 hours gives +120, so
    // 10:00 is passed on as 12:00 +02:00; sign -1 with 3 hours 30 gives -210, so 10:00 becomes
    // 06:30 -03:30.
    const int64_t offset = static_cast<int64_t>(date.GetZoneSign()) *
                           (static_cast<int64_t>(date.GetZoneHours()) * 60 + date.GetZoneMinutes());
    ShiftClock(dt, offset);
    dt.tzSign = date.GetZoneSign();
    dt.tzHour = date.GetZoneHours();
    dt.tzMinute = date.GetZoneMinutes();
    // The toolkit's C interface has no zone-presence flag: it writes a date of sign 0 without
    // any zone, as a time of unknown zone. Universal time is therefore given as the explicit
    // offset +00:00.
    if (dt.tzHour == 0 && dt.tzMinute == 0)
        dt.tzSign = 1;
    dt.nanoSecond = 0;
    return dt;
}

} // namespace

GOXMPMetadata::GOXMPMetadata() : GOXMPMetadata(GBuffer()) {}

// A packet that cannot be parsed does not make construction fail: the object then starts with an
// empty tree and mParsed false.
GOXMPMetadata::GOXMPMetadata(const GBuffer& packet)
    : mImp(GONativeObjectImpFactory::Instance()->CreateXMPMetadataImp()) {
    ReplaceTree(packet);
}

GOXMPMetadata::~GOXMPMetadata() {
    mSource = GADoc();
    if (mTree != nullptr)
        xmp_free(mTree);
}

// Answers a new tree that the caller must install or free, or null when the packet is over the
// limits or the toolkit rejects it. The current tree is not touched, so callers can choose what a
// failure means: ReplaceTree falls back on an empty tree, ReparseWithNamespaces keeps the old one.
XmpPtr GOXMPMetadata::ParsePacket(const GBuffer& packet) {
    // Packets whose shape would keep the toolkit busy without end, or exhaust its stack.
    if (!GOXMPPacketLimits::IsWithinLimits(packet))
        return nullptr;
    XmpPtr tree = NewEmptyTree();
    const char* bytes = packet.Data() != nullptr ? packet.Data() : "";
    if (!xmp_parse(tree, bytes, static_cast<size_t>(packet.Length()))) {
        xmp_free(tree);
        return nullptr;
    }
    return tree;
}

// Takes ownership of the tree and frees the one held before. The argument must not be the current
// tree, which would be freed and then kept.
void GOXMPMetadata::InstallTree(XmpPtr tree) {
    if (mTree != nullptr)
        xmp_free(mTree);
    mTree = tree;
}

void GOXMPMetadata::ReplaceTree(const GBuffer& packet) {
    XmpPtr tree = ParsePacket(packet);
    mParsed = tree != nullptr;
    // mTree is never left null, so the other methods pass it to the toolkit unchecked. mParsed
    // tells an empty tree made for a bad packet from one that was really read.
    InstallTree(mParsed ? tree : NewEmptyTree());
}

// The answer says whether the document had metadata, not whether it could be parsed; mParsed holds
// the latter. When reading throws, the old tree stays and no observer is called, though mSource
// already refers to the new document.
bool GOXMPMetadata::Load(const GADoc& doc) {
    mSource = doc;
    GBuffer packet;
    bool found = false;
    try {
        found = mImp->ReadMetadata(doc, packet);
    } catch (const GException&) {
        return false;
    }
    ReplaceTree(packet);
    Notify(kTreeReplaced);
    return found;
}

// A GException while serializing or writing gives false and no kStored notice; mSource keeps the
// new document even then.
bool GOXMPMetadata::Store(const GADoc& doc) {
    mSource = doc;
    try {
        GBuffer packet;
        Serialize(packet);
        mImp->WriteMetadata(doc, packet);
    } catch (const GException&) {
        return false;
    }
    Notify(kStored);
    return true;
}

void GOXMPMetadata::Serialize(GBuffer& packet) {
    // Comes before the tree is written out, so that changes observers make to it now still reach
    // the packet.
    Notify(kWillSerialize);
    GOXMPString result;
    if (!xmp_serialize_and_format(mTree, result.Get(), 0, kPacketPadding, "", "", 0))
        throw GOSimpleException(1119505);
    result.CopyTo(packet);
}

// A bad packet raises no error: the tree becomes empty and observers are told of the replacement
// all the same.
void GOXMPMetadata::SetPacket(const GBuffer& packet) {
    ReplaceTree(packet);
    Notify(kTreeReplaced);
}

void GOXMPMetadata::ReparseWithNamespaces(const GTable<GOXMPNamespacePair>& namespaces) {
    GBuffer packet;
    Serialize(packet);
    GOXMPString registered;
    for (int32_t i = 0; i < namespaces.GetCount(); ++i) {
        const std::string uri = Text(namespaces[i].mURI);
        const std::string prefix = Text(namespaces[i].mPrefix);
        // False alone is no failure, as the namespace may simply keep an earlier prefix; the error
        // code decides. Pairs registered before a throw stay registered.
        if (!xmp_register_namespace(uri.c_str(), prefix.c_str(), registered.Get()) &&
            GetLastXMPError() != 0)
            throw GOXMPError(GetLastXMPError(), "XMP namespace registration failed");
    }
    // The properties survive a failed parse, because the old tree is replaced only once the new
    // one exists.
    XmpPtr tree = ParsePacket(packet);
    if (tree == nullptr)
        return;
    InstallTree(tree);
    Notify(kTreeReplaced);
}

// An array gives kOtherForm, a missing property kAbsent with an empty value. A path the toolkit
// rejects counts as kOtherForm too, which tells the caller to try another getter.
int32_t GOXMPMetadata::GetProperty(const GBuffer& ns, const GBuffer& name, GBuffer& value) const {
    GOXMPString result;
    uint32_t bits = 0;
    if (!xmp_get_property(mTree, Text(ns).c_str(), Text(name).c_str(), result.Get(), &bits)) {
        value.SetLength(0);
        return FailedReadStatus();
    }
    result.CopyTo(value);
    return (bits & kValueIsArray) != 0 ? kOtherForm : kFound;
}

int32_t GOXMPMetadata::GetText(const GBuffer& ns, const GBuffer& name, GString& text) const {
    GBuffer value;
    const int32_t status = GetProperty(ns, name, value);
    text = FromUTF8(value);
    return status;
}

int32_t GOXMPMetadata::GetArray(const GBuffer& ns, const GBuffer& name, bool ordered,
                                GTable<GString>& items) const {
    items.RemoveAll();
    const std::string schema = Text(ns);
    const std::string property = Text(name);
    GOXMPString result;
    uint32_t bits = 0;
    if (!xmp_get_property(mTree, schema.c_str(), property.c_str(), result.Get(), &bits))
        return FailedReadStatus();
    // The order flag must match the request exactly: bits 0x600 pass for GetSeq, while 0x200 there
    // gives kOtherForm and passes for GetBag.
    if ((bits & kValueIsArray) == 0 || ((bits & kArrayIsOrdered) != 0) != ordered)
        return kOtherForm;
    GBuffer value;
    // Toolkit arrays count from 1, and the first index without an item ends the list. An array
    // without items is reported as kAbsent.
    for (int32_t index = 1;; ++index) {
        if (!xmp_get_array_item(mTree, schema.c_str(), property.c_str(), index, result.Get(),
                                &bits))
            break;
        result.CopyTo(value);
        items.Append(FromUTF8(value));
    }
    return items.GetCount() == 0 ? kAbsent : kFound;
}

int32_t GOXMPMetadata::GetBag(const GBuffer& ns, const GBuffer& name,
                              GTable<GString>& items) const {
    return GetArray(ns, name, false, items);
}

int32_t GOXMPMetadata::GetSeq(const GBuffer& ns, const GBuffer& name,
                              GTable<GString>& items) const {
    return GetArray(ns, name, true, items);
}

// Takes item 1 whatever the kind of array. Every failure is kAbsent, and the text is then left as
// it was.
int32_t GOXMPMetadata::GetFirstItem(const GBuffer& ns, const GBuffer& name, GString& text) const {
    GOXMPString result;
    uint32_t bits = 0;
    if (!xmp_get_array_item(mTree, Text(ns).c_str(), Text(name).c_str(), 1, result.Get(), &bits))
        return kAbsent;
    GBuffer value;
    result.CopyTo(value);
    text = FromUTF8(value);
    return kFound;
}

int32_t GOXMPMetadata::GetLocalizedDefault(const GBuffer& ns, const GBuffer& name,
                                           GString& text) const {
    const std::string schema = Text(ns);
    const std::string property = Text(name);
    GOXMPString language;
    GOXMPString result;
    uint32_t bits = 0;
    if (xmp_get_localized_text(mTree, schema.c_str(), property.c_str(), "", "x-default",
                               language.Get(), result.Get(), &bits)) {
        // The toolkit falls back on another language when there is no default item.
        if (!language.Equals("x-default"))
            return kAbsent;
        GBuffer value;
        result.CopyTo(value);
        text = FromUTF8(value);
        return kFound;
    }
    // No localized text was found, so the plain property is asked for to tell a missing property
    // or an empty alternative from a value of another form.
    if (!xmp_get_property(mTree, schema.c_str(), property.c_str(), result.Get(), &bits))
        return FailedReadStatus();
    // An alternative without items has no default either.
    return (bits & kArrayIsAltText) != 0 ? kAbsent : kOtherForm;
}

int32_t GOXMPMetadata::GetDate(const GBuffer& ns, const GBuffer& name, GString& text) const {
    GBuffer value;
    // Read as plain text first, so arrays, rejected paths and empty values all end as kAbsent
    // before any date conversion.
    if (GetProperty(ns, name, value) != kFound || value.IsEmpty())
        return kAbsent;
    XmpDateTime dt{};
    uint32_t bits = 0;
    if (!xmp_get_property_date(mTree, Text(ns).c_str(), Text(name).c_str(), &dt, &bits))
        return kAbsent;
    try {
        // A time without a zone has sign 0 and is taken as +00:00. Values GDate refuses by
        // throwing are reported as kAbsent, with the text untouched.
        const GDate date(dt.day, dt.month, dt.year, dt.hour, dt.minute, dt.second,
                         dt.tzSign < 0 ? -1 : 1, dt.tzHour, dt.tzMinute);
        GBuffer pdfDate;
        date.ToPDFString(pdfDate);
        text = GString(pdfDate, GAsciiEncodingGet(), false);
    } catch (const GException&) {
        return kAbsent;
    }
    return kFound;
}

bool GOXMPMetadata::HasProperty(const GBuffer& ns, const GBuffer& name) const {
    return xmp_has_property(mTree, Text(ns).c_str(), Text(name).c_str());
}

bool GOXMPMetadata::GetNamespacePrefix(const GBuffer& uri, GBuffer& prefix) const {
    GOXMPString result;
    if (!xmp_namespace_prefix(Text(uri).c_str(), result.Get()))
        return false;
    result.CopyTo(prefix);
    return true;
}

bool GOXMPMetadata::GetNamespaceURI(const GBuffer& prefix, GBuffer& uri) const {
    GOXMPString result;
    if (!xmp_prefix_namespace_uri(Text(prefix).c_str(), result.Get())) {
        // Unlike GetNamespacePrefix, an unknown prefix gives false only when the toolkit left no
        // error code; otherwise the error is thrown.
        const int32_t error = GetLastXMPError();
        if (error != 0)
            throw GOXMPError(error, "XMP namespace look-up failed");
        return false;
    }
    result.CopyTo(uri);
    return true;
}

void GOXMPMetadata::SetProperty(const GBuffer& ns, const GBuffer& name, const GBuffer& value) {
    if (!xmp_set_property(mTree, Text(ns).c_str(), Text(name).c_str(), Text(value).c_str(),
                          kDeleteExisting))
        ThrowLastXMPError();
}

void GOXMPMetadata::SetText(const GBuffer& ns, const GBuffer& name, const GString& text) {
    SetProperty(ns, name, ToUTF8(text));
}

// Replaces the whole array despite its name. The old property goes first, so a bag can become a
// sequence and no old items remain; the first append then creates the array from arrayOptions. An
// empty table therefore just deletes the property, and a throw midway leaves the items appended so
// far.
void GOXMPMetadata::Append(const GBuffer& ns, const GBuffer& name, uint32_t arrayOptions,
                           const GTable<GString>& items) {
    const std::string schema = Text(ns);
    const std::string property = Text(name);
    xmp_delete_property(mTree, schema.c_str(), property.c_str());
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        if (!xmp_append_array_item(mTree, schema.c_str(), property.c_str(), arrayOptions,
                                   Text(ToUTF8(items[i])).c_str(), 0))
            ThrowLastXMPError();
    }
}

void GOXMPMetadata::SetBag(const GBuffer& ns, const GBuffer& name, const GTable<GString>& items) {
    Append(ns, name, kValueIsArray, items);
}

void GOXMPMetadata::SetSeq(const GBuffer& ns, const GBuffer& name, const GTable<GString>& items) {
    Append(ns, name, kArrayIsOrdered, items);
}

void GOXMPMetadata::SetLocalizedDefault(const GBuffer& ns, const GBuffer& name,
                                        const GString& text) {
    const std::string schema = Text(ns);
    const std::string property = Text(name);
    // Drops the items of every other language as well, so the new default is the only one left.
    xmp_delete_property(mTree, schema.c_str(), property.c_str());
    // The toolkit's C interface has no qualifier setter: its localized-text setter, asked for
    // the default language of a new alternative, makes the same single "x-default" item.
    if (!xmp_set_localized_text(mTree, schema.c_str(), property.c_str(), "", "x-default",
                                Text(ToUTF8(text)).c_str(), kArrayIsAltText))
        ThrowLastXMPError();
}

void GOXMPMetadata::SetDate(const GBuffer& ns, const GBuffer& name, const GString& text) {
    GDate date(true);
    // Text that is not a PDF date throws before the tree is touched. Empty text skips the parsing
    // and stores the date as GDate(true) made it.
    if (!text.IsEmpty() && date.FromPDFString(ToUTF8(text)) == 0)
        throw GOSimpleException(1119004);
    const XmpDateTime dt = ToXMPDate(date);
    if (!xmp_set_property_date(mTree, Text(ns).c_str(), Text(name).c_str(), &dt, kDeleteExisting))
        ThrowLastXMPError();
}

bool GOXMPMetadata::DeleteProperty(const GBuffer& ns, const GBuffer& name) {
    return xmp_delete_property(mTree, Text(ns).c_str(), Text(name).c_str());
}

void GOXMPMetadata::EraseAllProperties() {
    // The new tree is made before the old one is freed, so running out of memory leaves the
    // properties intact. Observers are not notified and mParsed keeps its value.
    InstallTree(NewEmptyTree());
}

bool GOXMPMetadata::RegisterNamespace(const GBuffer& uri, const GBuffer& prefix) {
    GOXMPString registered;
    // The toolkit answers false without an error when the namespace keeps an earlier prefix.
    if (!xmp_register_namespace(Text(uri).c_str(), Text(prefix).c_str(), registered.Get()) &&
        GetLastXMPError() != 0)
        ThrowLastXMPError();
    // The toolkit answers the prefix with its colon.
    std::string wanted = Text(prefix);
    // The prefix may come with or without the colon: "ab" and "ab:" are both compared as "ab:". If
    // the namespace already had "cd:", that is what the toolkit answers, and the result is false.
    if (wanted.empty() || wanted.back() != ':')
        wanted += ':';
    return registered.Equals(wanted.c_str());
}

// With childrenOnly the iterator is set to direct children, otherwise to leaf nodes, which reaches
// the values inside arrays and structures.
GOXMPPropertyIterator GOXMPMetadata::BeginProperties(const GBuffer& ns, bool childrenOnly) const {
    return GOXMPPropertyIterator(*this, ns,
                                 childrenOnly ? GOXMPPropertyIterator::kJustChildren
                                              : GOXMPPropertyIterator::kJustLeafNodes,
                                 childrenOnly, false);
}

GOXMPPropertyIterator GOXMPMetadata::BeginProperties(const char* ns, bool childrenOnly) const {
    return BeginProperties(GBuffer(ns), childrenOnly);
}

// Passes no namespace of its own. For topLevelNames it asks for all nodes, not just leaves, and
// sets the last flag, which BeginProperties leaves false.
GOXMPPropertyIterator GOXMPMetadata::BeginAll(bool topLevelNames) const {
    return GOXMPPropertyIterator(*this, GBuffer(),
                                 topLevelNames ? GOXMPPropertyIterator::kAllNodes
                                               : GOXMPPropertyIterator::kJustLeafNodes,
                                 false, topLevelNames);
}
