/*
 * Gives the abstract font-picker tool its out-of-line virtual destructor.
 */
#include "visitors/framework/GotFontPickerTool.h"

GotFontPickerTool::~GotFontPickerTool() = default;
