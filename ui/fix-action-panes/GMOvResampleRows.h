#pragma once

#include <cstdint>

class GvvLineEditWithVariable;
class QComboBox;
class QString;
class QWidget;
template <typename K, typename V>
class GDict;

// What the resampling panes share: the method items, the integer fields and the rules that keep
// the resample-above threshold above the target resolution.

// "Average resampling at" to "Bicubic B-Spline resampling at", storing 0 to 4.
void FillResampleMethods(QComboBox* popup, GDict<int32_t, int32_t>& values);
// A resolution field of the width, taking integers from 0 to the maximum.
GvvLineEditWithVariable* MakeResampleField(QWidget* parent, int32_t maximum, int width);
// The text as a base-10 integer, 0 when it is none.
int32_t ResampleNumber(const QString& text);
// One and a half times the target, truncated toward zero.
int32_t ResampleThresholdForTarget(const QString& targetText);
