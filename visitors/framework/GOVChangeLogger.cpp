/*
 * Turns a logged visitor into a record: each Log operation fills a local Descriptions from the
 * visitor, then passes it with the visitor's flags to the matching Record operation of the derived
 * logger. The descriptions live only for that call, so a logger that keeps them must copy them.
 */
#include "visitors/framework/GOVChangeLogger.h"

#include "visitors/framework/GOVisitorBase.h"

void GOVChangeLogger::LogChange(const GOVisitorBase& visitor) {
    Descriptions descriptions;
    visitor.CollectDescriptions(descriptions);
    RecordChange(descriptions, visitor.GetFlags());
}

void GOVChangeLogger::LogChangedArea(const GOVisitorBase& visitor, const GRectBase<double>& before,
                                     const GRectBase<double>& after) {
    Descriptions descriptions;
    visitor.CollectDescriptions(descriptions);
    RecordChangedArea(descriptions, visitor.GetFlags(), before, after);
}

void GOVChangeLogger::LogOtherChange(const GOVisitorBase& visitor) {
    Descriptions descriptions;
    visitor.CollectDescriptions(descriptions);
    RecordOtherChange(descriptions, visitor.GetFlags());
}

GOVChangeLogger::~GOVChangeLogger() = default;
