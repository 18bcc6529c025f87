#pragma once

#include <cstdint>

class QWidget;

// The one-row layout of the single-value line panes: label, field, stretch, with the rest of the
// height left empty below.
void BuildSingleFieldRow(QWidget* pane, int32_t labelId, QWidget* field);
// The same row ending in a stretch of the given factor.
void BuildSingleFieldRow(QWidget* pane, int32_t labelId, QWidget* field, int rowStretch);
// The row with a unit label after the field: label, field, unit, stretch.
void BuildSingleFieldRowWithUnit(QWidget* pane, int32_t labelId, QWidget* field, int32_t unitId);
