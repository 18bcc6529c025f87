/*
 * Defines the virtual destructor that lets makers be deleted through the base.
 */
#include "visitors/services/GOVFontReplacerMaker.h"

GOVFontReplacerMaker::~GOVFontReplacerMaker() = default;
