#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVisitorVeriformate.h"

#include <cstdint>

class GOVisitorBase;

// Where the document workflow keeps its edit history: every change an action makes is handed
// over with the action's descriptions in every language and its workflow flags. The Log
// operations gather what the Record operations store.
class GOVChangeLogger {
public:
    using Descriptions = GOVisitorVeriformate::Descriptions;

    // Kept for a logger that stores its records; nothing calls it.
    virtual void ReservedFirst() = 0;
    virtual void LogChange(const GOVisitorBase& visitor);
    virtual void LogChangedArea(const GOVisitorBase& visitor, const GRectBase<double>& before,
                                const GRectBase<double>& after);
    virtual void LogOtherChange(const GOVisitorBase& visitor);
    // Kept for a logger that stores its records; nothing calls it.
    virtual void ReservedSecond() = 0;
    virtual ~GOVChangeLogger();
    virtual void RecordChange(const Descriptions& descriptions, uint32_t flags) = 0;
    virtual void RecordChangedArea(const Descriptions& descriptions, uint32_t flags,
                                   const GRectBase<double>& before,
                                   const GRectBase<double>& after) = 0;
    virtual void RecordOtherChange(const Descriptions& descriptions, uint32_t flags) = 0;
};
