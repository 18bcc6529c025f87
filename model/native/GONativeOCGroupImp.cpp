/*
 * Both notifications have empty bodies, so calling them changes nothing.
 */
#include "model/native/GONativeOCGroupImp.h"

GONativeOCGroupImp::~GONativeOCGroupImp() = default;

void GONativeOCGroupImp::NameChanged(const GString&) {}

void GONativeOCGroupImp::StateChanged(bool) {}
