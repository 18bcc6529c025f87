#pragma once

#include "core/containers/GTable.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvValue.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>

// The predefined values of a constant, and the one mapping between the variables' values and the
// toolkit's variants that every variable view uses.
using GvvPredefinedResult = GvOperatorConstant::Item;
using GvvPredefinedList = GTable<GvOperatorConstant::Item>;

// The MIME type under which lists of predefined values are dragged.
extern const char* const kGvvPredefinedMimeType;

// Bool, Int, LongLong, Double and String give the value of that kind; anything else is empty.
GvValue GvVariantFromQVariant(const QVariant& value);
// Empty gives the invalid variant.
QVariant QVariantFromGvVariant(const GvValue& value);
// Equal and of the same kind: the value operators see 1 and 1.0 or "1" and 1 as equal, a view
// must not.
bool IsSameValue(const GvValue& a, const GvValue& b);
// Same length, and per entry the same value (as above) and label.
bool IsSamePredefinedList(const GvvPredefinedList& a, const GvvPredefinedList& b);
// A text loses its trailing blanks, tabs and line ends; other kinds are copied.
GvValue TrimTextValue(const GvValue& value);
// Fits the list to a result type: Number and Length turn texts that are no number into 0 named
// by the text, String turns names into values, Boolean empties the list.
void ConvertPredefinedResults(GvvPredefinedList& list, int32_t resultType);

// The drag payload of a list: a count, then per entry the value as a data-stream variant and the
// name as a data-stream string (big-endian).
QByteArray WritePredefinedPayload(const GvvPredefinedList& list);
// The payload may come from another program: only the variant types of empty, bool, int, long
// long, double and string are read, and every length is checked against the bytes left. False,
// with out untouched, for a payload that is damaged or ends early.
bool ReadPredefinedPayload(const QByteArray& payload, GvvPredefinedList& out);
