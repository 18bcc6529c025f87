#include "ZQTypes/zq_turl.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_titerator.h"
#include "ZQTypes/zq_tsocket.h"
#include "ZQTypes/zq_tvolumeinfo.h"
#include "core/text/GHexDigit.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace {

const char kZQTURLPathSet[] =
    "*-./0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
const char kZQTURLHex[] = "0123456789ABCDEF";

ZQ_TObject* ZQTURLFactory() {
    return new ZQ_TURL;
}

bool ZQTURLInitialize() {
    ZQ_TDataStream::RegisterPackIndex(67, ZQ_TURL::StaticClassInfo());
    return true;
}

std::string ZQTURLText(const ZQ_TString& text) {
    return std::string(text.GetUTF8());
}

ZQ_TString ZQTURLString(const std::string& text) {
    return ZQ_TString(text.c_str(), static_cast<ZQ_TInt64>(text.size()));
}

bool ZQTURLInPathSet(unsigned char c) {
    return c != 0 && std::strchr(kZQTURLPathSet, c) != nullptr;
}

// Escapes every byte outside the path set, and also those of extra.
std::string ZQTURLEncode(const std::string& text, const char* extra) {
    std::string out;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (ZQTURLInPathSet(c) && std::strchr(extra, raw) == nullptr) {
            out += raw;
        } else {
            out += '%';
            out += kZQTURLHex[c / 16];
            out += kZQTURLHex[c % 16];
        }
    }
    return out;
}

int ZQTURLHexValue(char c) {
    return GHexDigitValue(static_cast<unsigned char>(c));
}

std::string ZQTURLDecode(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            const int high = i + 2 < text.size() ? ZQTURLHexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? ZQTURLHexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                bytes += '%';
            }
        } else if (c == '+') {
            bytes += ' ';
        } else if (c == '?' || ZQTURLInPathSet(static_cast<unsigned char>(c))) {
            bytes += c;
        } else {
            ZQ_Raise<ZQ_EIllegalURLEncoding>(kZQ_SourceTURL, __LINE__);
        }
    }
    return bytes;
}

// The decoded bytes as a string; bytes that are no UTF-8 (or a NUL) are an encoding failure
// of the URL rather than a string failure.
ZQ_TString ZQTURLDecoded(const std::string& text) {
    const std::string bytes = ZQTURLDecode(text);
    if (bytes.find('\0') != std::string::npos) {
        ZQ_Raise<ZQ_EIllegalURLEncoding>(kZQ_SourceTURL, __LINE__);
    }
    try {
        return ZQTURLString(bytes);
    } catch (const ZQ_EStringException&) {
        ZQ_Raise<ZQ_EIllegalURLEncoding>(kZQ_SourceTURL, __LINE__);
    }
}

std::string ZQTURLNormalise(const std::string& path) {
    std::string result;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (result.empty()) {
                ZQ_Raise<ZQ_EURLTopReached>(kZQ_SourceTURL, __LINE__);
            }
            const size_t slash = result.rfind('/');
            result = slash == std::string::npos ? std::string() : result.substr(0, slash);
        } else if (!segment.empty() && segment != ".") {
            if (!result.empty()) {
                result += '/';
            }
            result += segment;
        }
        start = end + 1;
    }
    return result;
}

bool ZQTURLSameIgnoringCase(const std::string& a, const std::string& b) {
    return ZQTURLString(a).Compare(ZQTURLString(b), true) == 0;
}

// One piece of the parameter text: decoded name and value.
struct ZQTURLParam {
    ZQ_TString name;
    ZQ_TString value;
    bool hasValue;
};

template <class Visit>
void ZQTURLEachParam(const std::string& text, Visit visit) {
    if (text.empty()) {
        return;
    }
    size_t start = 0;
    for (;;) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string piece = text.substr(start, end - start);
        const size_t equals = piece.find('=');
        ZQTURLParam param{ZQTURLDecoded(piece.substr(0, equals)), ZQ_TString(),
                          equals != std::string::npos};
        if (param.hasValue) {
            param.value = ZQTURLDecoded(piece.substr(equals + 1));
        }
        if (visit(param)) {
            return;
        }
        if (end == text.size()) {
            return;
        }
        start = end + 1;
    }
}

} // namespace

ZQ_TURL::ZQ_TURL(ZQ_TURL&& other) noexcept
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IHashable(), ZQ_IPrintable(), ZQ_IScanable(),
      ZQ_IHumanReadable(), ZQ_TObject(other), m_scheme(std::move(other.m_scheme)),
      m_user(std::move(other.m_user)), m_password(std::move(other.m_password)),
      m_host(std::move(other.m_host)), m_port(other.m_port), m_path(std::move(other.m_path)),
      m_params(std::move(other.m_params)) {}

ZQ_TURL::ZQ_TURL(const ZQ_TString& scheme, const ZQ_TString& host, const ZQ_TString& path,
                 const ZQ_TString& paramsText, ZQ_TUInt32 port, const ZQ_TString& user,
                 const ZQ_TString& password) {
    SetParamsText(paramsText);
    m_path = ZQTURLString(ZQTURLNormalise(ZQTURLText(path)));
    m_scheme = scheme;
    m_host = host;
    m_port = port;
    m_user = user;
    m_password = password;
}

ZQ_TURL::ZQ_TURL(const ZQ_TString& text) {
    Parse(text);
}

ZQ_TURL& ZQ_TURL::operator=(ZQ_TURL&& other) noexcept {
    m_scheme = std::move(other.m_scheme);
    m_user = std::move(other.m_user);
    m_password = std::move(other.m_password);
    m_host = std::move(other.m_host);
    m_port = other.m_port;
    m_path = std::move(other.m_path);
    m_params = std::move(other.m_params);
    return *this;
}

ZQ_TURL& ZQ_TURL::operator=(const ZQ_TURL& other) {
    if (&other != this) {
        m_scheme = other.m_scheme;
        m_user = other.m_user;
        m_password = other.m_password;
        m_host = other.m_host;
        m_port = other.m_port;
        m_path = other.m_path;
        m_params = other.m_params;
    }
    return *this;
}

ZQ_TString ZQ_TURL::EncodePath(const ZQ_TString& text) {
    return ZQTURLString(ZQTURLEncode(ZQTURLText(text), ""));
}

ZQ_TString ZQ_TURL::EncodeParam(const ZQ_TString& text) {
    return ZQTURLString(ZQTURLEncode(ZQTURLText(text), "/"));
}

ZQ_TString ZQ_TURL::Decode(const ZQ_TString& text) {
    return ZQTURLDecoded(ZQTURLText(text));
}

ZQ_TURL& ZQ_TURL::Parse(const ZQ_TString& source) {
    const std::string text = ZQTURLText(source);
    const size_t colon = text.find(':');
    if (colon == std::string::npos || text.compare(colon + 1, 2, "//") != 0) {
        ZQ_Raise<ZQ_EIllegalURLName>(kZQ_SourceTURL, __LINE__);
    }
    ZQ_TString scheme = ZQTURLDecoded(text.substr(0, colon));
    size_t a = colon + 3;
    ZQ_TString user;
    ZQ_TString password;
    const size_t at = text.find('@', a);
    size_t slash = text.find('/', a);
    if (at != std::string::npos && slash != std::string::npos && at < slash) {
        const size_t k = text.find(':', a);
        if (k == std::string::npos || k >= at) {
            user = ZQTURLDecoded(text.substr(a, at - a));
        } else {
            user = ZQTURLDecoded(text.substr(a, k - a));
            password = ZQTURLDecoded(text.substr(k + 1, at - k - 1));
        }
        a = at + 1;
    }
    size_t k = text.find(':', a);
    slash = text.find('/', a);
    // A ":" in the parameters (which are kept escaped as they are) is no port: without this a
    // URL with such parameters and a port of 0 would compose into a text that does not parse.
    if (k != std::string::npos && slash != std::string::npos && slash < k) {
        const size_t query = text.find('?', slash + 1);
        if (query != std::string::npos && query < k) {
            k = std::string::npos;
        }
    }
    // A ":" needs a port before the first "/": one in the path, or a port with no "/" after it,
    // is refused. An authority followed by neither "/" nor a port has no path to give: refused
    // too, rather than read as a path that repeats the scheme and host.
    if (slash == std::string::npos || (k != std::string::npos && slash < k)) {
        ZQ_Raise<ZQ_EIllegalURLName>(kZQ_SourceTURL, __LINE__);
    }
    ZQ_TString host;
    ZQ_TUInt32 port = 0;
    if (k == std::string::npos) {
        host = ZQTURLDecoded(text.substr(a, slash - a));
    } else {
        host = ZQTURLDecoded(text.substr(a, k - a));
        const std::string digits = text.substr(k + 1, slash - k - 1);
        port = static_cast<ZQ_TUInt32>(std::strtoul(digits.c_str(), nullptr, 0));
    }
    const size_t query = text.find('?', slash + 1);
    std::string path;
    std::string params;
    if (query == std::string::npos) {
        path = text.substr(slash + 1);
    } else {
        path = text.substr(slash + 1, query - slash - 1);
        params = text.substr(query + 1);
        if (params.find('/') != std::string::npos) {
            ZQ_Raise<ZQ_EIllegalURLName>(kZQ_SourceTURL, __LINE__);
        }
    }
    const ZQ_TString decodedPath = ZQTURLDecoded(path);
    m_params = ZQTURLString(params);
    m_scheme = scheme;
    m_host = host;
    m_port = port;
    SetPath(decodedPath);
    m_user = user;
    m_password = password;
    return *this;
}

ZQ_TDict* ZQ_TURL::GetParams() const {
    auto* params = new ZQ_TDict;
    try {
        ZQTURLEachParam(ZQTURLText(m_params), [params](const ZQTURLParam& param) {
            ZQ_TAny& value = params->At(param.name);
            if (param.hasValue) {
                value = ZQ_TAny(param.value);
            }
            return false;
        });
    } catch (...) {
        delete params;
        throw;
    }
    return params;
}

bool ZQ_TURL::FindParam(const ZQ_TString& name, ZQ_TString& value) const {
    bool found = false;
    ZQTURLEachParam(ZQTURLText(m_params), [&](const ZQTURLParam& param) {
        if (param.name.Compare(name, false) == 0) {
            value = param.value;
            found = true;
        }
        return found;
    });
    return found;
}

ZQ_TString ZQ_TURL::GetParam(const ZQ_TString& name) const {
    ZQ_TString value;
    if (!FindParam(name, value)) {
        ZQ_EURLParameterNotSet failure{ZQ_TString(), ZQ_TAny(name)};
        failure.SetOrigin(__LINE__, kZQ_SourceTURL).Throw();
    }
    return value;
}

ZQ_TURL& ZQ_TURL::SetScheme(const ZQ_TString& scheme) {
    m_scheme = scheme;
    return *this;
}

ZQ_TURL& ZQ_TURL::SetUser(const ZQ_TString& user) {
    m_user = user;
    return *this;
}

ZQ_TURL& ZQ_TURL::SetPassword(const ZQ_TString& password) {
    m_password = password;
    return *this;
}

ZQ_TURL& ZQ_TURL::SetHost(const ZQ_TString& host) {
    m_host = host;
    return *this;
}

ZQ_TURL& ZQ_TURL::SetPort(ZQ_TUInt32 port) {
    m_port = port;
    return *this;
}

ZQ_TURL& ZQ_TURL::SetPath(const ZQ_TString& path) {
    m_path = ZQTURLString(ZQTURLNormalise(ZQTURLText(path)));
    return *this;
}

ZQ_TURL& ZQ_TURL::SetParamsText(const ZQ_TString& text) {
    if (text.Find('/', 0, false) >= 0) {
        ZQ_Raise<ZQ_EIllegalURLParams>(kZQ_SourceTURL, __LINE__);
    }
    m_params = text;
    return *this;
}

ZQ_TURL& ZQ_TURL::SetParams(const ZQ_TDict& params) {
    std::string text;
    ZQ_IIterationInfo* entry = params.CreateIterationInfo();
    try {
        for (entry->First(); !entry->IsAfterEnd(); entry->Next()) {
            const auto* name = static_cast<const ZQ_TString*>(
                ZQ_IInterface::CastChecked(entry->GetKey(), "ZQ_TString"));
            if (!text.empty()) {
                text += '&';
            }
            text += ZQTURLEncode(ZQTURLText(*name), "/");
            const ZQ_TAny& value = entry->GetValue();
            const auto* held = static_cast<const ZQ_TString*>(value.CastValue("ZQ_TString"));
            if (value.GetTag() == ZQ_TAny::kObject && held != nullptr) {
                text += '=';
                text += ZQTURLEncode(ZQTURLText(*held), "/");
            }
        }
    } catch (...) {
        delete entry;
        throw;
    }
    delete entry;
    m_params = ZQTURLString(text);
    return *this;
}

ZQ_TURL& ZQ_TURL::SetParam(const ZQ_TString& name, const ZQ_TString& value) {
    ZQ_TDict* params = GetParams();
    try {
        params->Set(name, ZQ_TAny(value));
        SetParams(*params);
    } catch (...) {
        delete params;
        throw;
    }
    delete params;
    return *this;
}

ZQ_TString ZQ_TURL::GetDirectory() const {
    const std::string p = ZQTURLText(m_path);
    if (p.empty()) {
        ZQ_Raise<ZQ_EURLTopReached>(kZQ_SourceTURL, __LINE__);
    }
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? ZQ_TString() : ZQTURLString(p.substr(0, slash));
}

ZQ_TString ZQ_TURL::GetFileName() const {
    const std::string p = ZQTURLText(m_path);
    const size_t slash = p.rfind('/');
    return ZQTURLString(slash == std::string::npos ? p : p.substr(slash + 1));
}

ZQ_TString ZQ_TURL::GetExtension() const {
    const std::string p = ZQTURLText(m_path);
    const size_t slash = p.rfind('/');
    const size_t dot = p.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return ZQ_TString();
    }
    return ZQTURLString(p.substr(dot));
}

ZQ_TString ZQ_TURL::GetBaseName() const {
    const std::string p = ZQTURLText(m_path);
    const size_t slash = p.rfind('/');
    const size_t dot = p.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return GetFileName();
    }
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return ZQTURLString(p.substr(start, dot - start));
}

ZQ_TURL ZQ_TURL::GetParent() const {
    ZQ_TURL parent(*this);
    parent.m_path = GetDirectory();
    return parent;
}

ZQ_TURL ZQ_TURL::GetChild(const ZQ_TString& name) const {
    ZQ_TURL child(*this);
    child.m_path = ZQTURLString(ZQTURLNormalise(ZQTURLText(m_path) + "/" + ZQTURLText(name)));
    return child;
}

ZQ_TURL& ZQ_TURL::SetDirectory(const ZQ_TString& folder) {
    m_path = ZQTURLString(ZQTURLNormalise(ZQTURLText(folder) + "/" + ZQTURLText(GetFileName())));
    return *this;
}

ZQ_TURL& ZQ_TURL::SetFileName(const ZQ_TString& name) {
    if (name.Find('/', 0, false) >= 0) {
        ZQ_Raise<ZQ_EIllegalURLFileName>(kZQ_SourceTURL, __LINE__);
    }
    m_path = ZQTURLString(ZQTURLNormalise(ZQTURLText(GetDirectory()) + "/" + ZQTURLText(name)));
    return *this;
}

ZQ_TURL& ZQ_TURL::SetBaseName(const ZQ_TString& name) {
    if (name.Find('/', 0, false) >= 0) {
        ZQ_Raise<ZQ_EIllegalURLFileName>(kZQ_SourceTURL, __LINE__);
    }
    m_path = ZQTURLString(ZQTURLNormalise(ZQTURLText(GetDirectory()) + "/" + ZQTURLText(name) +
                                          ZQTURLText(GetExtension())));
    return *this;
}

ZQ_TURL& ZQ_TURL::SetExtension(const ZQ_TString& extension) {
    std::string e = ZQTURLText(extension);
    if (e.find('/') != std::string::npos || (e.size() > 1 && e.find('.', 1) != std::string::npos)) {
        ZQ_Raise<ZQ_EIllegalURLExtension>(kZQ_SourceTURL, __LINE__);
    }
    if (e.empty() || e[0] != '.') {
        e = "." + e;
    }
    m_path = ZQTURLString(
        ZQTURLNormalise(ZQTURLText(GetDirectory()) + "/" + ZQTURLText(GetBaseName()) + e));
    return *this;
}

ZQ_TString ZQ_TURL::MakeRelative(const ZQ_TURL& other) const {
    if (m_scheme.Compare(other.m_scheme, true) != 0 || m_host.Compare(other.m_host, true) != 0 ||
        m_port != other.m_port) {
        ZQ_Raise<ZQ_EURLIsNoRelative>(kZQ_SourceTURL, __LINE__);
    }
    const std::string p = ZQTURLText(m_path);
    const std::string o = ZQTURLText(other.m_path);
    size_t i = 0;
    while (i < p.size() && i < o.size() && p[i] == o[i]) {
        ++i;
    }
    if (i == p.size()) {
        if (o.size() == p.size()) {
            return ZQ_TString(".");
        }
        if (o[i] == '/') {
            return i + 1 == o.size() ? ZQ_TString(".") : ZQTURLString(o.substr(i + 1));
        }
    }
    if (i == 0) {
        return ZQTURLString("/" + o);
    }
    if (!(i == o.size() && i < p.size() && p[i] == '/')) {
        do {
            --i;
            if (i == 0) {
                ZQ_Raise<ZQ_EURLIsNoRelative>(kZQ_SourceTURL, __LINE__);
            }
        } while (p[i] != '/');
    }
    std::string result;
    for (size_t j = i + 1; j < p.size(); ++j) {
        if (p[j] == '/') {
            result += "../";
        }
    }
    result += "../";
    if (i + 1 < o.size()) {
        result += o.substr(i + 1);
    }
    return ZQTURLString(result);
}

bool ZQ_TURL::Contains(const ZQ_TURL& other) const {
    if (m_scheme.Compare(other.m_scheme, true) != 0 || m_host.Compare(other.m_host, true) != 0 ||
        m_port != other.m_port) {
        return false;
    }
    const std::string p = ZQTURLText(m_path);
    const std::string o = ZQTURLText(other.m_path);
    const size_t n = p.size();
    if (o.size() < n) {
        return false;
    }
    const size_t first = p.find('/');
    if (first == std::string::npos) {
        if (!ZQTURLSameIgnoringCase(p, o.substr(0, n)) || (n != 0 && p[n - 1] != o[n - 1])) {
            return false;
        }
    } else if (!ZQTURLSameIgnoringCase(p.substr(0, first), o.substr(0, first)) ||
               p.compare(first, std::string::npos, o, first, n - first) != 0) {
        return false;
    }
    if (o.size() == n) {
        return true;
    }
    const size_t at = n != 0 && p[n - 1] == '/' ? n - 1 : n;
    return o[at] == '/';
}

ZQ_TString ZQ_TURL::GetLocalPath() const {
    if (m_scheme.Compare(ZQ_TString("file"), true) != 0) {
        ZQ_Raise<ZQ_ENotALocalURL>(kZQ_SourceTURL, __LINE__);
    }
    const std::string p = ZQTURLText(m_path);
    const bool drive = p.size() >= 2 && p[1] == ':' && (p.size() == 2 || p[2] == '/');
    const bool here = m_host.GetLength() == 0 ||
                      m_host.Compare(ZQ_TSocket::GetHostName(), true) == 0 ||
                      m_host.Compare(ZQ_TString("localhost"), true) == 0;
    // Drive letters and shares name no file of this system.
    if (drive || !here) {
        ZQ_Raise<ZQ_ENotALocalURL>(kZQ_SourceTURL, __LINE__);
    }
    const ZQ_TString path = ZQTURLString("/" + p);
    ZQ_TString serial;
    if (FindParam(ZQ_TString("SN"), serial) &&
        ZQ_TVolumeInfo(path).GetSerialNumber().Compare(serial, false) != 0) {
        ZQ_Raise<ZQ_ERemovableMediumChanged>(kZQ_SourceTURL, __LINE__);
    }
    return path;
}

ZQ_TURL& ZQ_TURL::AddVolumeParameters() {
    const ZQ_TVolumeInfo volume(*this);
    if (volume.GetKind() == ZQ_TVolumeInfo::kRemovable) {
        ZQ_TDict* params = GetParams();
        try {
            params->Set(ZQ_TString("SN"), ZQ_TAny(volume.GetSerialNumber()));
            params->Set(ZQ_TString("VOLUME"), ZQ_TAny(volume.GetLabel()));
            SetParams(*params);
        } catch (...) {
            delete params;
            throw;
        }
        delete params;
    }
    return *this;
}

ZQ_TURL ZQ_TURL::FromLocalPath(const ZQ_TString& path) {
    std::string t = ZQTURLText(path);
    if (t.empty() || t[0] != '/') {
        char folder[PATH_MAX];
        if (getcwd(folder, sizeof(folder)) != nullptr) {
            t = std::string(folder) + "/" + t;
        }
    }
    return ZQ_TURL(ZQ_TString("file"), ZQ_TString(), ZQTURLString(t));
}

ZQ_TString ZQ_TURL::Compose(bool escape) const {
    // The authority's parts also escape "@", ":" and "/", which would end them early: a user,
    // password or host holding one composes into a text that parses back the same.
    const auto part = [escape](const ZQ_TString& text, const char* extra) {
        const std::string raw = ZQTURLText(text);
        return escape ? ZQTURLEncode(raw, extra) : raw;
    };
    std::string out = part(m_scheme, "") + "://";
    // A password without a user is written too (as ":password@"), or it would be lost.
    if (m_user.GetLength() != 0 || m_password.GetLength() != 0) {
        out += part(m_user, "@/");
        if (m_password.GetLength() != 0) {
            out += ":" + part(m_password, "@/");
        }
        out += "@";
    }
    out += part(m_host, "@/");
    if (m_port != 0) {
        out += ":" + std::to_string(m_port);
    }
    out += "/" + part(m_path, "");
    if (m_params.GetLength() != 0) {
        out += "?" + ZQTURLText(m_params);
    }
    return ZQTURLString(out);
}

bool ZQ_TURL::operator==(const ZQ_TURL& other) const {
    if (m_port != other.m_port ||
        m_scheme.GetLength() + m_user.GetLength() + m_password.GetLength() + m_host.GetLength() +
                m_path.GetLength() + m_params.GetLength() !=
            other.m_scheme.GetLength() + other.m_user.GetLength() + other.m_password.GetLength() +
                other.m_host.GetLength() + other.m_path.GetLength() + other.m_params.GetLength()) {
        return false;
    }
    if (m_scheme.Compare(other.m_scheme, true) != 0 || m_host.Compare(other.m_host, true) != 0 ||
        m_user.Compare(other.m_user, false) != 0 ||
        m_password.Compare(other.m_password, false) != 0 ||
        m_params.Compare(other.m_params, false) != 0) {
        return false;
    }
    const std::string p = ZQTURLText(m_path);
    const std::string o = ZQTURLText(other.m_path);
    const size_t first = p.find('/');
    if (first != o.find('/')) {
        return false;
    }
    if (first == std::string::npos) {
        return ZQTURLSameIgnoringCase(p, o);
    }
    return ZQTURLSameIgnoringCase(p.substr(0, first), o.substr(0, first)) &&
           p.compare(first, std::string::npos, o, first, std::string::npos) == 0;
}

ZQ_TUInt32 ZQ_TURL::Hash(ZQ_TUInt32 seed) const {
    return m_scheme.ToLower().Hash(seed) + m_user.Hash(seed) + m_password.Hash(seed) +
           m_host.ToLower().Hash(seed) + m_path.Hash(seed) + m_params.Hash(seed) + m_port;
}

void ZQ_TURL::Pack(ZQ_IPacking& packer) const {
    packer.PackObject(m_scheme);
    packer.PackObject(m_user);
    packer.PackObject(m_password);
    packer.PackObject(m_host);
    packer.Pack(m_port);
    packer.PackObject(m_path);
    packer.PackObject(m_params);
}

void ZQ_TURL::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TURL read;
    unpacker.UnpackObject(read.m_scheme);
    unpacker.UnpackObject(read.m_user);
    unpacker.UnpackObject(read.m_password);
    unpacker.UnpackObject(read.m_host);
    unpacker.Unpack(read.m_port);
    unpacker.UnpackObject(read.m_path);
    unpacker.UnpackObject(read.m_params);
    *this = std::move(read);
}

bool ZQ_TURL::IsEqual(const ZQ_IPackable* other) const {
    const auto* url =
        other == nullptr ? nullptr : static_cast<const ZQ_TURL*>(other->CastTo("ZQ_TURL"));
    return url != nullptr && *this == *url;
}

ZQ_IPackable* ZQ_TURL::Duplicate() {
    return new ZQ_TURL(std::move(*this));
}

std::ostream& ZQ_TURL::Print(std::ostream& out) const {
    ZQ_TURL shown(*this);
    shown.m_password = ZQ_TString();
    return out << shown.ToString().GetUTF8();
}

ZQ_TURL& ZQ_TURL::ReadFrom(std::istream& in, const ZQ_TString& stops) {
    ZQ_TString text;
    text.ReadLine(in, stops);
    return text.GetLength() == 0 && !in ? *this : Parse(text);
}

bool ZQ_TURL::ReadFrom(std::FILE* file, const ZQ_TString& stops) {
    ZQ_TString text;
    const bool more = text.ReadFrom(file, stops);
    // The string keeps the stop character that ended it; the URL text ends before it.
    const ZQ_TUInt32 length = text.GetLength();
    if (more && length != 0 && stops.Find(text.GetUnits()[length - 1], 0, false) >= 0) {
        text.Truncate(length - 1);
    }
    if (more || text.GetLength() != 0) {
        Parse(text);
    }
    return more;
}

void ZQ_TURL::Scan(std::istream& in) {
    ReadFrom(in, ZQ_TString("\n"));
}

void ZQ_TURL::WriteBody(ZQ_THumanReadableStream& writer) const {
    writer.WriteObject(ToString());
}

bool ZQ_TURL::ReadBody(ZQ_THumanReadableStream& reader) {
    static const ZQ_TString space(" \t\n\r");
    reader.SkipWhiteSpace();
    const ZQ_TUInt8 next = reader.Read();
    reader.PushBack(next);
    ZQ_TString text;
    if (next == '"') {
        reader.ReadObject(text);
        Parse(text);
        return false;
    }
    if (reader.ReadUntil(space).Compare(ZQ_TString("LOCAL"), false) != 0) {
        reader.RaiseSyntaxError();
    }
    reader.ReadObject(text);
    *this = FromLocalPath(text);
    return false;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TURL, ZQ_TObject, &ZQTURLFactory, &ZQTURLInitialize,
                       &ZQ_IHashable::StaticClassInfo, &ZQ_IPrintable::StaticClassInfo,
                       &ZQ_IScanable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TURL::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TURL")) {
        return const_cast<ZQ_TURL*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IHashable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IScanable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}
