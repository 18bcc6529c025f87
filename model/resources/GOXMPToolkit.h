#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The process-wide start and end of the XMP toolkit. The toolkit counts its starts: the model's
// start-up brings it up once as a lower layer (InitializeXMPLayer) and once more with the
// model's own namespaces (InitializeXMP); the last shutdown ends both.
//
// The layer's start: false when the toolkit cannot start.
bool InitializeXMPLayer();
void TerminateXMPLayer();
// Starts the toolkit and registers the identification schemas of PDF/VT ("pdfvtid:"), the XML
// namespace ("xml:"), PDF/E ("pdfe:") and PDF/UA ("pdfuaid:"); a toolkit failure raises
// GOSimpleException 1119501.
void InitializeXMP();
// Ends the toolkit; a failure raises GOSimpleException 1119502.
void TerminateXMP();

// The toolkit starts made by the two calls above and not yet ended.
int32_t GetXMPStartCount();

// For tests of failed starts: while set, InitializeXMP fails as a toolkit error would.
void SetXMPStartFailure(bool fail);

// A toolkit error passed on as it is (the namespace look-up by prefix, the namespace
// registration of a re-parse).
class GOXMPError : public std::runtime_error {
public:
    GOXMPError(int32_t id, const std::string& message) : std::runtime_error(message), mId(id) {}
    int32_t GetId() const { return mId; }

private:
    int32_t mId;
};

// The toolkit's error ids the model tells apart.
enum : int32_t {
    kXMPErrorBadValue = 5,
    kXMPErrorBadSchema = 101,
    kXMPErrorBadXPath = 102,
};

// The id of the toolkit's last error, as a positive number (0 when there was none).
int32_t GetLastXMPError();
// The model's error id for a toolkit error of a setter, an iterator or a namespace registration.
int32_t XMPErrorToModelError(int32_t toolkitError);
// Raises GOSimpleException with the model's id for the toolkit's last error.
[[noreturn]] void ThrowLastXMPError();
