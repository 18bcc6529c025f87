/*
 * Sends one request without a body for the target of each URI link annotation and logs the raw URI
 * bytes when the transfer fails. CheckAnnotation filters the annotations, TestURL screens the
 * bytes, and Transfer runs a libcurl easy handle that blocks until it is done or timed out. The
 * proxy values live twice, as members and as published settings: PublishDefaults and PublishValues
 * copy members out, LoadSettings copies them back, and Transfer reads the members alone. The
 * timeouts are in neither the record nor the published settings.
 */
#include "visitors/structure/GOVCheckURL.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectAnnotation.h"
#include "visitors/structure/GOVSelectExtLinkAnnot.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace {
namespace checkurl {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 473810;
const int32_t kRecordMessage = 4310920;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const int32_t kLinkKind = 0x2;
const GBuffer kUseProxyKey("UseProxy");
const GBuffer kProxyServerKey("ProxyServerAddress");
const GBuffer kProxyPortKey("ProxyPortNumber");
const GBuffer kProxyUserKey("ProxyUser");
const GBuffer kProxyPasswordKey("ProxyPassword");
const char* const kBadURLKey = "BadURL";
// Both the request and any redirect.
const char* const kAllowedProtocols = "http,https";

// libcurl takes a return value other than the number of bytes offered as a write error and aborts
// the transfer, so the full product is returned. Without this callback libcurl would write
// received data to standard output.
size_t DropReceivedData(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Lets a unique_ptr own the handle, so that each return from Transfer also frees it.
struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// ASCII letters folded to lower case without the locale.
char FoldedASCII(char byte) {
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

bool StartsWithFolded(const GBuffer& bytes, const char* prefix) {
    int32_t i = 0;
    for (; prefix[i] != '\0'; ++i)
        if (i >= bytes.Length() || FoldedASCII(bytes.Data()[i]) != prefix[i])
            return false;
    return true;
}

std::string ASCIIOf(const GString& text) {
    return GString::ToStdString(text, GAsciiEncodingGet());
}

GSharedObject<GValueImp> TextValue(const GString& text) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GString>(text));
}

} // namespace checkurl
} // namespace

GOVCheckURL::GOVCheckURL(bool useProxy, const GString& proxyServer, int32_t proxyPort,
                         const GString& proxyUser, const GString& proxyPassword)
    : mUseProxy(useProxy), mProxyServer(proxyServer), mProxyPort(proxyPort), mProxyUser(proxyUser),
      mProxyPassword(proxyPassword), mConnectTimeout(kDefaultConnectTimeout),
      mTotalTimeout(kDefaultTotalTimeout) {
    // The check works on annotations alone, so the two content kinds are taken off the walk and
    // the annotation kind is put on.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkurl::kPageContentKind) |
                                     GOObjectKindSet(checkurl::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkurl::kAnnotationKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkurl::kWorkflowFlags);
    // Has to follow the member initialisation, since the declared defaults are read from the
    // members.
    PublishDefaults();
}

// The memberwise copy carries the timeouts along with the proxy values, so a clone keeps what
// SetTimeouts was given.
GOVCheckURL::GOVCheckURL(const GOVCheckURL& other) = default;

GOVCheckURL::~GOVCheckURL() = default;

GOVisitorBase* GOVCheckURL::Clone() const {
    return new GOVCheckURL(*this);
}

int32_t GOVCheckURL::GetVersion() const {
    return checkurl::kVersion;
}

void GOVCheckURL::GetName(GString& out) const {
    LookupLocalizedString(checkurl::kNameMessage, out);
}

// Each tag must keep its number and its value type in step with ReadSettings, or records already
// written can no longer be read.
void GOVCheckURL::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kUseProxyTag, mUseProxy);
    record.WriteText(kProxyServerTag, mProxyServer);
    record.WriteLong(kProxyPortTag, mProxyPort);
    record.WriteText(kProxyUserTag, mProxyUser);
    // The action-list format keeps the password with the other proxy settings.
    record.WriteText(kProxyPasswordTag, mProxyPassword);
}

bool GOVCheckURL::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kUseProxyTag, mUseProxy);
    record.ReadText(kProxyServerTag, mProxyServer);
    record.ReadLong(kProxyPortTag, mProxyPort);
    record.ReadText(kProxyUserTag, mProxyUser);
    record.ReadText(kProxyPasswordTag, mProxyPassword);
    // Brings the published settings up to the members just read; otherwise a later LoadSettings
    // would put the older published values back.
    PublishValues();
    return true;
}

// Declares the five keys that PublishValues later sets. The value types here, bool, GString and
// int32_t, are the ones LoadSettings asks for, so a change of type has to be made in all three
// methods.
void GOVCheckURL::PublishDefaults() {
    DeclareSetting(checkurl::kUseProxyKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUseProxy)));
    DeclareSetting(checkurl::kProxyServerKey, checkurl::TextValue(mProxyServer));
    DeclareSetting(checkurl::kProxyPortKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mProxyPort)));
    DeclareSetting(checkurl::kProxyUserKey, checkurl::TextValue(mProxyUser));
    DeclareSetting(checkurl::kProxyPasswordKey, checkurl::TextValue(mProxyPassword));
}

void GOVCheckURL::PublishValues() {
    SetSetting(checkurl::kUseProxyKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mUseProxy)));
    SetSetting(checkurl::kProxyServerKey, checkurl::TextValue(mProxyServer));
    SetSetting(checkurl::kProxyPortKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mProxyPort)));
    SetSetting(checkurl::kProxyUserKey, checkurl::TextValue(mProxyUser));
    SetSetting(checkurl::kProxyPasswordKey, checkurl::TextValue(mProxyPassword));
}

// A setting for which GetValueAs gives null leaves its member as it was, so values are taken over
// one by one and not as a whole.
void GOVCheckURL::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(checkurl::kUseProxyKey).Get()))
        mUseProxy = *on;
    if (const GString* text = GetValueAs<GString>(GetSetting(checkurl::kProxyServerKey).Get()))
        mProxyServer = *text;
    if (const int32_t* port = GetValueAs<int32_t>(GetSetting(checkurl::kProxyPortKey).Get()))
        mProxyPort = *port;
    if (const GString* text = GetValueAs<GString>(GetSetting(checkurl::kProxyUserKey).Get()))
        mProxyUser = *text;
    if (const GString* text = GetValueAs<GString>(GetSetting(checkurl::kProxyPasswordKey).Get()))
        mProxyPassword = *text;
}

void GOVCheckURL::ConfigurationCreated() {
    SetMessage(checkurl::kRecordMessage);
}

// Values go to libcurl unchecked, where a total of 0 means no limit and a connect value of 0 means
// libcurl's own default.
void GOVCheckURL::SetTimeouts(int32_t connectSeconds, int32_t totalSeconds) {
    mConnectTimeout = connectSeconds;
    mTotalTimeout = totalSeconds;
}

void GOVCheckURL::CheckAnnotation(GOAnnotation* annotation) {
    if (!annotation || GOVSelectAnnotation::KindOf(*annotation) != checkurl::kLinkKind ||
        GOVSelectExtLinkAnnot::LinkActionKind(*annotation) != GOVSelectExtLinkAnnot::kURI)
        return;
    GADict action;
    // A link whose action cannot be had is passed over without a report.
    if (!GOVSelectExtLinkAnnot::ActionOf(*annotation, action))
        return;
    const GAObject uri = action.Get("URI");
    // A URI that is no string names nothing that could be reached.
    GBuffer bytes;
    if (uri.GetType() == GAObjectImp::kString)
        GAString(uri).GetBytes(bytes);
    // For a URI that is no string, bytes is still empty here; it fails the scheme test and is
    // logged as an empty buffer, with no request made.
    if (TestURL(bytes))
        return;
    LogOwnBuffer(GName(checkurl::kBadURLKey), bytes);
}

bool GOVCheckURL::IsRequestableURL(const GBuffer& url) {
    for (int32_t i = 0; i < url.Length(); ++i) {
        // Where char is signed, a byte such as 0xE9 would be -23 and count as below 0x20; as
        // unsigned char it is 233 and passes. Rejected are 0x00 to 0x1F and 0x7F, so line breaks
        // and NUL never get into a request.
        const unsigned char byte = static_cast<unsigned char>(url.Data()[i]);
        if (byte < 0x20 || byte == 0x7f)
            return false;
    }
    return checkurl::StartsWithFolded(url, "http://") ||
           checkurl::StartsWithFolded(url, "https://");
}

bool GOVCheckURL::TestURL(const GBuffer& url) {
    // The order matters: Transfer runs only for bytes that passed the screening, on which its
    // conversion to a C string relies.
    return IsRequestableURL(url) && Transfer(url);
}

bool GOVCheckURL::Transfer(const GBuffer& url) {
    const std::unique_ptr<CURL, checkurl::EasyHandleDeleter> handle(curl_easy_init());
    // No handle means no request, and the URL then counts as not reached.
    if (!handle)
        return false;
    CURL* easy = handle.get();
    // The screening made sure the bytes hold no NUL.
    const std::string address(url.Data(), size_t(url.Length()));
    // The chain stops at the first option that fails, and set then keeps curl_easy_perform from
    // running, so no request goes out without its protocol limits or timeouts. CURLOPT_FAILONERROR
    // stays off, which is why a 404 answer still ends in CURLE_OK. CURLOPT_NOSIGNAL keeps libcurl
    // from using signals, which matters in a program with threads. The casts to long are needed
    // because curl_easy_setopt is variadic and reads these options as long.
    bool set =
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str()) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, checkurl::kAllowedProtocols) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, checkurl::kAllowedProtocols) ==
            CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, checkurl::DropReceivedData) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(mConnectTimeout)) == CURLE_OK &&
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, long(mTotalTimeout)) == CURLE_OK;
    std::string proxy;
    std::string user;
    std::string password;
    if (set && mUseProxy) {
        proxy = checkurl::ASCIIOf(mProxyServer);
        set = curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PROXYPORT, long(mProxyPort)) == CURLE_OK;
        // With an empty user name no credentials are set at all, even if there is a password.
        if (set && !mProxyUser.IsEmpty()) {
            // Given apart, so that a colon in the user name cannot move into the password.
            user = checkurl::ASCIIOf(mProxyUser);
            password = checkurl::ASCIIOf(mProxyPassword);
            set = curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, user.c_str()) == CURLE_OK &&
                  curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, password.c_str()) == CURLE_OK;
        }
    }
    return set && curl_easy_perform(easy) == CURLE_OK;
}

void CreateCheckURL(GOVisitorRegistration&) {
    // This instance starts with the proxy off, port 0 and empty proxy texts, which are thereby
    // also its declared defaults.
    Register(new GOVCheckURL(false, GString(), 0, GString(), GString()));
}
