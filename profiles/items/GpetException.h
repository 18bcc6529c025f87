#pragma once

#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GException.h"

#include <cstdint>

class GString;

// The error of the profile model's operations; its id is one of the profile model's texts, which
// the model's start registers. An argument fills the text's placeholder.
class GpetException : public GException {
public:
    enum : int32_t {
        kRestrictionsFrom = 15000,
        kExportDatabaseNotVisible = 15001,
        kNotRestricted = 15002,
        kExportNotWritten = 15003,
        kNoSuchRestriction = 15100,
        kRestrictionNotInCategory = 15101,
        kRestrictionAlreadyInCategory = 15102,
        kBuiltInRestriction = 15103,
        kVisitorsNotAvailable = 15104,
    };

    explicit GpetException(int32_t errorId);
    GpetException(int32_t errorId, const GString& argument);
    GpetException(const GpetException& other) = default;
    ~GpetException() override;

    GLocalizedMessage GetMessage() const override { return mMessage; }

private:
    GLocalizedMessage mMessage;
};
