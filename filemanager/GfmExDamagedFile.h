#pragma once

#include "core/streams/GException.h"
#include "core/text/GString.h"

// Thrown by a factory client for a file that is meant to be a document of its kind (a PDF file,
// or a file with the kind's extension) but cannot be read as one: damaged, truncated or
// unreadable. The reason is the text shown to the user.
class GfmExDamagedFile : public GException {
public:
    explicit GfmExDamagedFile(const GString& reason);
    GfmExDamagedFile(const GfmExDamagedFile&) = default;
    ~GfmExDamagedFile() override;

    const GString& GetReason() const { return mReason; }

private:
    GString mReason;
};
