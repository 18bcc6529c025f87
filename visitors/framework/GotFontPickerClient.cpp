/*
 * Gives the font-picker client interface its out-of-line virtual destructor.
 */
#include "visitors/framework/GotFontPickerClient.h"

GotFontPickerClient::~GotFontPickerClient() = default;
