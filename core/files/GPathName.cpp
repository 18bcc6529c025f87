#include "core/files/GPathName.h"

#include "core/encodings/GEncoding.h"
#include "core/platform/posix/PPosixSystemException.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GHexDigit.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Units = std::u16string;

constexpr int32_t kPathNotRelative = 40066;
constexpr int32_t kPathNotAbsolute = 40067;
constexpr int32_t kInvalidPath = 40068;
constexpr int32_t kDifferentVolumes = 40033;
constexpr int32_t kUrlNotSupported = 40090;
constexpr int32_t kBadFileName = 40004;

// --- Text as UTF-16 units ---------------------------------------------------------------------

Units ToUnits(const GString& text) {
    GBuffer converted;
    const GBuffer* bytes = &text.Bytes();
    if (text.Encoding() != GUnicodeEncodingGet()) {
        text.EncodeInto(converted, GUnicodeEncodingGet());
        bytes = &converted;
    }
    Units units(static_cast<size_t>(bytes->Length() / 2), u'\0');
    if (!units.empty())
        std::memcpy(&units[0], bytes->Data(), units.size() * 2);
    return units;
}

GString FromUnits(const Units& units) {
    if (units.size() > static_cast<size_t>(INT32_MAX / 2))
        throw GSimpleException(GException::kBufferTooLong);
    return GString(units.data(), static_cast<int>(units.size() * 2), GUnicodeEncodingGet(), false);
}

// Every stored text is UTF-16, so that equality and hashing compare bytes.
GString AsUnicode(const GString& text) {
    GString copy(text);
    copy.MakeUnicode();
    return copy;
}

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool StartsWith(const Units& t, const char16_t* prefix) {
    const size_t n = std::char_traits<char16_t>::length(prefix);
    return t.size() >= n && t.compare(0, n, prefix) == 0;
}

// ASCII letters folded; enough for URL schemes.
bool StartsWithNoCase(const Units& t, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= t.size())
            return false;
        char16_t c = t[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<char16_t>(prefix[i]))
            return false;
    }
    return true;
}

std::vector<Units> Split(const Units& t, char16_t separator) {
    std::vector<Units> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = t.find(separator, start);
        if (end == Units::npos) {
            pieces.push_back(t.substr(start));
            return pieces;
        }
        pieces.push_back(t.substr(start, end - start));
        start = end + 1;
    }
}

Units Join(const std::vector<Units>& pieces, char16_t separator) {
    Units joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += pieces[i];
    }
    return joined;
}

// --- The terms of the path syntax -------------------------------------------------------------

// Texts come from strings of at most INT32_MAX bytes and go back through FromUnits, which
// refuses longer ones, so their unit counts fit.
int32_t Length(const Units& t) {
    return static_cast<int32_t>(t.size());
}

int32_t RootLength(const Units& t) {
    const int32_t n = Length(t);
    if (n >= 2 && t[1] == u':')
        return 2;
    if (n >= 3 && t[0] == u'/' && t[1] == u'/') {
        const size_t slash = t.find(u'/', 2);
        return slash == Units::npos ? n : static_cast<int32_t>(slash);
    }
    if (n >= 2 && t[n - 1] == u':')
        return n;
    return 0;
}

int32_t RootSeparator(const Units& t) {
    const int32_t n = Length(t);
    if (n == 0)
        return 0;
    if (n <= 2)
        return t[0] == u'/' ? 1 : 0;
    if (IsAsciiLetter(t[0]) && t[1] == u':' && t[2] == u'/')
        return 1;
    if (t[0] == u'/' && t[1] != u'/')
        return 1;
    if (t[0] == u'/' && t[1] == u'/' && t.find(u'/', 2) != Units::npos)
        return 1;
    return 0;
}

// Where the text after the root starts. Texts such as "/a:" claim a root and a separator
// longer than themselves; the end of the text is the limit.
int32_t RootEnd(const Units& t) {
    const int32_t end = RootLength(t) + RootSeparator(t);
    return end < Length(t) ? end : Length(t);
}

// A leading '/' is absolute on this platform; the drive, network and volume forms are too.
bool IsAbsolute(const Units& t) {
    const int32_t n = Length(t);
    if (n >= 1 && t[0] == u'/')
        return true;
    return n >= 2 && (t[1] == u':' || t[n - 1] == u':');
}

int32_t NameIndex(const Units& t) {
    const int32_t n = Length(t);
    if (n == 0)
        return -1;
    int32_t index;
    const size_t slash = t.rfind(u'/');
    if (slash != Units::npos) {
        if (slash == 1 && t[0] == u'/')
            return -1;
        index = static_cast<int32_t>(slash) + 1;
    } else {
        const size_t colon = t.rfind(u':');
        index = colon == Units::npos ? 0 : static_cast<int32_t>(colon) + 1;
    }
    return index == n ? -1 : index;
}

Units NameOf(const Units& t) {
    const int32_t index = NameIndex(t);
    return index < 0 ? Units() : t.substr(static_cast<size_t>(index));
}

bool IsDotPiece(const Units& piece) {
    return piece == u"." || piece == u"..";
}

// Windows drops trailing blanks and dots of every piece; the same names are kept here, so that a
// path means the same file wherever it was made.
void TrimPiece(Units& piece) {
    while (!IsDotPiece(piece) && !piece.empty() && (piece.back() == u' ' || piece.back() == u'.'))
        piece.pop_back();
}

// Whether the text after the root could change at all: every change needs a piece that ends in
// a blank or a dot (".", ".." included) or a trailing empty piece.
bool MayNeedNormalising(const Units& t, int32_t start) {
    const int32_t n = Length(t);
    for (int32_t i = start; i < n; ++i) {
        const bool pieceEnds = i + 1 == n || t[i + 1] == u'/';
        if (pieceEnds && (t[i] == u' ' || t[i] == u'.'))
            return true;
    }
    return n > start && t[n - 1] == u'/';
}

// False when the text is already normal; it is then left exactly as given.
bool Normalise(const Units& t, Units& out) {
    if (t.empty())
        return false;
    const int32_t rootEnd = RootEnd(t);
    if (!MayNeedNormalising(t, rootEnd))
        return false;

    bool changed = false;
    const std::vector<Units> pieces = Split(t.substr(static_cast<size_t>(rootEnd)), u'/');
    // Kept pieces as a stack: a ".." meets the piece it cancels at the top, so a long run of
    // pieces is handled in one pass.
    std::vector<Units> kept;
    kept.reserve(pieces.size());
    for (Units piece : pieces) {
        const size_t before = piece.size();
        TrimPiece(piece);
        changed = changed || piece.size() != before;
        if (piece == u".." && !kept.empty() && kept.back() != u".." && !kept.back().empty()) {
            kept.pop_back();
            changed = true;
        } else if (piece == u".") {
            changed = true;
        } else {
            kept.push_back(std::move(piece));
        }
    }
    // Every trailing separator goes, so that a normal path stays as it is when normalised again.
    while (kept.size() >= 2 && kept.back().empty() && !(kept.size() == 2 && kept[0].empty())) {
        kept.pop_back();
        changed = true;
    }
    if (!changed)
        return false;
    out = t.substr(0, static_cast<size_t>(rootEnd)) + Join(kept, u'/');
    return true;
}

Units Normalised(const Units& t) {
    Units out;
    return Normalise(t, out) ? out : t;
}

Units ParentOf(const Units& t) {
    const int32_t index = NameIndex(t);
    if (index < 0)
        return t;
    if (index == 0)
        return Units();
    if (index == 1)
        return t.substr(0, 1);
    if (index == RootEnd(t))
        return t.substr(0, static_cast<size_t>(index));
    const int32_t end = t[index - 1] == u'/' ? index - 1 : index;
    return t.substr(0, static_cast<size_t>(end));
}

// The name after SetFileName's normalising, when it would read as a step out of the folder or
// as no step at all.
bool IsUnsafeName(const Units& name) {
    if (name.find_first_of(u"/\\", 0, 2) != Units::npos || name.find(u'\0') != Units::npos)
        return true;
    Units trimmed(name);
    TrimPiece(trimmed);
    return IsDotPiece(trimmed);
}

// --- File URLs --------------------------------------------------------------------------------

bool IsUrlSafeByte(uint8_t b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
           b == '.' || b == '_' || b == '~' || b == '/' || b == ':';
}

// The UTF-8 bytes of the text with every byte outside the unreserved set, '/' and ':' escaped.
GString PercentEncode(const GString& text) {
    GBuffer utf8;
    text.EncodeInto(utf8, GUtf8EncodingGet());
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(static_cast<size_t>(utf8.Length()));
    for (int32_t i = 0; i < utf8.Length(); ++i) {
        const uint8_t b = static_cast<uint8_t>(utf8.Data()[i]);
        if (IsUrlSafeByte(b)) {
            encoded += static_cast<char>(b);
        } else {
            encoded += '%';
            encoded += kHex[b >> 4];
            encoded += kHex[b & 0xF];
        }
    }
    return GString::FromStdString(encoded, GAsciiEncodingGet());
}

// Escapes are UTF-8 bytes. A broken escape or an escaped zero byte is no path at all.
Units PercentDecode(const Units& text) {
    std::string bytes;
    bytes.reserve(text.size());
    Units plain;
    const auto flushPlain = [&] {
        if (plain.empty())
            return;
        bytes += GString::ToStdString(FromUnits(plain), GUtf8EncodingGet());
        plain.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            plain += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? GHexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? GHexDigitValue(text[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0))
            throw GSimpleException(kInvalidPath);
        flushPlain();
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    flushPlain();
    return ToUnits(GString::FromStdString(bytes, GUtf8EncodingGet()));
}

// "file:///home/a", "file://localhost/home/a", "file:/home/a", "file:///C:/a" and
// "file://server/share/a" (a network path).
Units PathFromFileUrl(const Units& url) {
    Units rest = url.substr(5);
    Units path;
    if (StartsWith(rest, u"//")) {
        const size_t slash = rest.find(u'/', 2);
        const Units host = rest.substr(2, slash == Units::npos ? Units::npos : slash - 2);
        const Units tail = slash == Units::npos ? Units() : rest.substr(slash);
        const bool local =
            host.empty() || (host.size() == 9 && StartsWithNoCase(host, "localhost"));
        path = local ? tail : u"//" + host + tail;
    } else {
        path = rest;
    }
    path = PercentDecode(path);
    // "/C:/dir" is the drive path "C:/dir".
    if (path.size() >= 3 && path[0] == u'/' && path[2] == u':')
        path.erase(0, 1);
    return path;
}

// --- File specifications ----------------------------------------------------------------------

Units FileSpecToPath(const Units& spec) {
    if (spec == u"./")
        return Units();
    if (spec == u"../")
        return u"..";
    // "/C" and "/C/dir" are drives; every other rooted text is a path of this platform as it
    // stands, network paths ("//server/share") included.
    const bool drive = spec.size() >= 2 && spec[0] == u'/' && spec[1] != u'/' &&
                       (spec.size() == 2 || spec[2] == u'/');
    if (drive)
        return Units(1, spec[1]) + u':' + spec.substr(2);
    return spec;
}

bool HasDotDotPiece(const Units& t) {
    for (Units piece : Split(t, u'/')) {
        TrimPiece(piece);
        if (piece == u"..")
            return true;
    }
    return false;
}

GString CurrentFolder() {
    char* cwd = getcwd(nullptr, 0);
    if (!cwd)
        throw PPosixSystemException(static_cast<uint32_t>(errno));
    std::string text;
    try {
        text = cwd;
    } catch (...) {
        std::free(cwd);
        throw;
    }
    std::free(cwd);
    return GString::FromStdString(text, GUtf8EncodingGet());
}

} // namespace

// --- Construction ---------------------------------------------------------------------------

GPathName::GPathName(const GString& text) {
    SetPathString(text);
}

GPathName::GPathName(const char* text) {
    SetPathString(GString(text));
}

GPathName::GPathName(const GPathName& folder, const GPathName& relative) : mText(folder.mText) {
    Append(relative);
}

GPathName::~GPathName() = default;

// --- The platform's operations ----------------------------------------------------------------

void GPathName::SetPathString(const GString& text) {
    GString normal;
    NormalizeString(normal, text);
    mText = std::move(normal);
}

void GPathName::ToNativeString(const GString& internal, GString& native) const {
    native = internal;
}

void GPathName::FromNativeString(const GString& native, GString& internal) const {
    internal = native;
}

// --- Conversions ------------------------------------------------------------------------------

void GPathName::ToPortableString(const GString& in, GString& out) const {
    ToPosixString(in, out);
}

void GPathName::FromPortableString(const GString& in, GString& out) const {
    FromPosixString(in, out);
}

void GPathName::ToHFSString(const GString& in, GString& out) const {
    const Units text = ToUnits(in);
    if (text.empty()) {
        out.Clear();
        return;
    }
    std::vector<Units> pieces = Split(text, u'/');
    size_t firstTreated = 0;
    if (pieces[0].empty()) {
        if (pieces.size() >= 3 && pieces[1] == u"Volumes") {
            pieces[0] = u"/Volumes/" + pieces[2];
            pieces.erase(pieces.begin() + 1, pieces.begin() + 3);
        } else {
            pieces[0] = u"/";
        }
        if (pieces.size() == 1)
            pieces.emplace_back();
        firstTreated = 1;
    } else if (!(pieces.size() == 1 && pieces[0] != u"..")) {
        // A relative colon path starts with ':'.
        pieces.insert(pieces.begin(), Units());
    }
    if (pieces.back() == u"..")
        pieces.emplace_back();
    for (size_t i = firstTreated; i < pieces.size(); ++i) {
        if (pieces[i] == u"..") {
            pieces[i].clear();
            continue;
        }
        for (char16_t& c : pieces[i])
            if (c == u':')
                c = u'/';
    }
    out = FromUnits(Join(pieces, u':'));
}

void GPathName::FromHFSString(const GString& in, GString& out) const {
    const Units text = ToUnits(in);
    if (text.empty()) {
        out.Clear();
        return;
    }
    std::vector<Units> pieces = Split(text, u':');
    bool hasVolume = false;
    Units volume;
    if (pieces[0].empty()) {
        pieces.erase(pieces.begin());
    } else if (pieces.size() > 1) {
        hasVolume = true;
        volume = pieces[0];
        pieces.erase(pieces.begin());
    }
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    for (Units& piece : pieces) {
        if (piece.empty()) {
            piece = u"..";
            continue;
        }
        for (char16_t& c : piece)
            if (c == u'/')
                c = u':';
    }
    Units joined = Join(pieces, u'/');
    if (hasVolume) {
        if (volume.back() != u'/')
            volume += u'/';
        joined = volume + joined;
    }
    out = FromUnits(joined);
}

void GPathName::ToPosixString(const GString& in, GString& out) const {
    out = in;
}

void GPathName::FromPosixString(const GString& in, GString& out) const {
    out = in;
}

void GPathName::NormalizeString(GString& out, const GString& in) const {
    Units normal;
    if (Normalise(ToUnits(in), normal))
        out = FromUnits(normal);
    else
        out = AsUnicode(in);
}

void GPathName::SetRawPathString(const GString& text) {
    mText = AsUnicode(text);
}

// --- Parts of the path ------------------------------------------------------------------------

GString GPathName::GetString() const {
    GString native;
    ToNativeString(mText, native);
    return native;
}

GString GPathName::GetFileName() const {
    GString native;
    ToNativeString(FromUnits(NameOf(ToUnits(mText))), native);
    return native;
}

GString GPathName::GetExtension() const {
    const Units name = NameOf(ToUnits(mText));
    const size_t dot = name.rfind(u'.');
    if (dot == Units::npos || dot == 0 || dot + 1 == name.size())
        return GString();
    return FromUnits(name.substr(dot + 1));
}

GString GPathName::GetBaseName() const {
    const Units name = NameOf(ToUnits(mText));
    const size_t dot = name.rfind(u'.');
    if (dot == Units::npos || dot == 0)
        return FromUnits(name);
    return FromUnits(name.substr(0, dot));
}

bool GPathName::HasExtension() const {
    const Units name = NameOf(ToUnits(mText));
    return !name.empty() && name.find(u'.', 1) != Units::npos;
}

GPathName GPathName::GetParent() const {
    return GPathName(FromUnits(ParentOf(ToUnits(mText))));
}

GPathName GPathName::GetRoot() const {
    const Units text = ToUnits(mText);
    return GPathName(FromUnits(text.substr(0, static_cast<size_t>(RootEnd(text)))));
}

int32_t GPathName::GetDepth() const {
    Units current = Normalised(ToUnits(mText));
    int32_t depth = 0;
    while (RootEnd(current) < Length(current)) {
        Units parent = Normalised(ParentOf(current));
        // "//" and "C://" are their own parents; every step must shorten the text.
        if (parent.size() >= current.size())
            break;
        current = std::move(parent);
        ++depth;
    }
    return depth;
}

bool GPathName::IsRelative() const {
    return !IsAbsolute(ToUnits(mText));
}

bool GPathName::IsSameOrInside(const GPathName& folder) const {
    const Units path = ToUnits(mText);
    const Units base = ToUnits(folder.mText);
    const size_t n = base.size();
    if (n == 0 || n >= path.size())
        return n == path.size() && *this == folder;
    const size_t at = base.back() == u'/' ? n - 1 : n;
    if (path[at] != u'/')
        return false;
    return GPathName(FromUnits(path.substr(0, n))) == folder;
}

GPathName GPathName::GetRelativePath(const GPathName& baseFolder) const {
    const Units path = ToUnits(mText);
    const Units base = ToUnits(baseFolder.mText);
    if ((RootSeparator(path) == 0 && !IsAbsolute(path)) ||
        (RootSeparator(base) == 0 && !IsAbsolute(base)))
        throw GSimpleException(kPathNotAbsolute);
    const GPathName pathRoot(FromUnits(path.substr(0, static_cast<size_t>(RootLength(path)))));
    const GPathName baseRoot(FromUnits(base.substr(0, static_cast<size_t>(RootLength(base)))));
    if (pathRoot != baseRoot)
        throw GSimpleException(kDifferentVolumes);

    std::vector<Units> pathPieces;
    std::vector<Units> basePieces;
    for (Units& piece : Split(path, u'/'))
        if (!piece.empty())
            pathPieces.push_back(std::move(piece));
    for (Units& piece : Split(base, u'/'))
        if (!piece.empty())
            basePieces.push_back(std::move(piece));
    size_t common = 0;
    while (common < pathPieces.size() && common < basePieces.size() &&
           GPathName(FromUnits(pathPieces[common])) == GPathName(FromUnits(basePieces[common])))
        ++common;

    std::vector<Units> relative(basePieces.size() - common, u"..");
    relative.insert(relative.end(), pathPieces.begin() + static_cast<std::ptrdiff_t>(common),
                    pathPieces.end());
    return GPathName(FromUnits(Join(relative, u'/')));
}

GString GPathName::GetFileSpec() const {
    const Units text = ToUnits(mText);
    if (text.empty())
        return GString("./");
    if (text == u"..")
        return GString("../");
    if (text.size() >= 2 && text[1] == u':')
        return FromUnits(u'/' + Units(1, text[0]) + text.substr(2));
    // Rooted and network paths are written as they are: "/home/a.pdf" is what a PDF file made
    // on any POSIX system says for that file.
    return mText;
}

GString GPathName::GetFileURL() const {
    GPathName absolute(*this);
    if (absolute.IsRelative()) {
        absolute = GPathName(CurrentFolder());
        absolute.AppendText(mText);
    }
    if (absolute.IsRelative())
        throw GSimpleException(kPathNotRelative);
    const Units text = ToUnits(absolute.mText);
    GString url(text[0] == u'/' ? "file://" : "file:///");
    url += PercentEncode(absolute.mText);
    return url;
}

void GPathName::CheckAbsolutePath() const {
    if (IsRelative())
        throw GSimpleException(kInvalidPath);
}

// --- Changing the path ------------------------------------------------------------------------

void GPathName::Append(const GPathName& relative) {
    if (!relative.IsRelative())
        throw GSimpleException(kPathNotRelative);
    AppendText(relative.mText);
}

void GPathName::AppendText(const GString& text) {
    if (text.IsEmpty())
        return;
    if (mText.IsEmpty()) {
        SetPathString(text);
        return;
    }
    Units joined = ToUnits(mText);
    if (joined.back() != u'/')
        joined += u'/';
    joined += ToUnits(text);
    SetPathString(FromUnits(joined));
}

void GPathName::SetFileName(const GString& name) {
    GString internalName;
    FromNativeString(name, internalName);
    const Units newName = ToUnits(internalName);
    if (IsUnsafeName(newName))
        throw GSimpleException(kBadFileName);

    Units text = ToUnits(mText);
    const int32_t index = NameIndex(text);
    if (index >= 0) {
        const bool slashBefore = index > 1 && text[index - 1] == u'/';
        text.erase(static_cast<size_t>(slashBefore ? index - 1 : index));
    }
    if (text.empty()) {
        SetRawPathString(internalName);
        return;
    }
    GPathName changed;
    changed.SetRawPathString(FromUnits(text));
    changed.AppendText(internalName);
    *this = std::move(changed);
}

void GPathName::SetExtension(const GString& extension) {
    const Units name = NameOf(ToUnits(mText));
    if (name.empty())
        return;
    const size_t dot = name.rfind(u'.');
    Units newName;
    if (dot == Units::npos || dot == 0)
        newName = name + u'.' + ToUnits(extension);
    else if (dot + 1 == name.size())
        newName = name + ToUnits(extension);
    else
        newName = name.substr(0, dot + 1) + ToUnits(extension);
    SetFileName(FromUnits(newName));
}

void GPathName::SetBaseName(const GString& baseName) {
    if (HasExtension())
        SetFileName(FromUnits(ToUnits(baseName) + u'.' + ToUnits(GetExtension())));
    else
        SetFileName(baseName);
}

void GPathName::SetRoot(const GString& root) {
    Units text = ToUnits(mText);
    text.replace(0, static_cast<size_t>(RootLength(text)), ToUnits(root));
    SetPathString(FromUnits(text));
}

void GPathName::SetNativePath(const GString& text) {
    GString internal;
    FromNativeString(text, internal);
    SetPathString(internal);
}

void GPathName::SetHFSPath(const GString& text) {
    GString internal;
    FromHFSString(text, internal);
    SetPathString(internal);
}

void GPathName::SetFileSpec(const GString& text) {
    const Units spec = ToUnits(text);
    if (StartsWithNoCase(spec, "http://") || StartsWithNoCase(spec, "https://") ||
        StartsWithNoCase(spec, "ftp://"))
        throw GSimpleException(kUrlNotSupported);
    const Units path =
        StartsWithNoCase(spec, "file:") ? PathFromFileUrl(spec) : FileSpecToPath(spec);
    // A file named by a document must not reach outside the folders the document names.
    if (path.find(u'\\') != Units::npos || path.find(u'\0') != Units::npos || HasDotDotPiece(path))
        throw GSimpleException(kInvalidPath);
    SetPathString(FromUnits(path));
}

// --- Free functions ---------------------------------------------------------------------------

void ToLongNativeString(const GPathName& path, GString& out) {
    path.ToNativeString(path.GetPathString(), out);
}

void SanitizeFileName(GString& text, int32_t mask, char16_t replacement) {
    // A replacement that is itself a separator or a dot would undo the point of the call.
    if (replacement == u'/' || replacement == u'\\' || replacement == u'\0' || replacement == u'.')
        replacement = u'_';
    const char16_t* set;
    if (mask & 4)
        set = u":/\\*?\"<>|";
    else if (!(mask & 1))
        set = u"/";
    else if (mask & (2 | 8))
        set = u"/:";
    else
        set = u":";
    Units units = ToUnits(text);
    bool changed = false;
    for (char16_t& c : units) {
        const bool unsafe = c == u'/' || c == u'\\' || c == u'\0';
        if (unsafe || std::char_traits<char16_t>::find(set, std::char_traits<char16_t>::length(set),
                                                       c) != nullptr) {
            if (c != replacement)
                changed = true;
            c = replacement;
        }
    }
    Units trimmed(units);
    TrimPiece(trimmed);
    if (IsDotPiece(trimmed)) {
        for (char16_t& c : units)
            if (c == u'.')
                c = replacement;
        changed = true;
    }
    if (changed)
        text = FromUnits(units);
}
