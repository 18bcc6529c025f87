#pragma once

// The library's images and translation catalogues, one bundle of Qt's resource system.

namespace WJAuthQt {

// Registers the bundle (":/Resources/...", ":/Strings/WJAuthQt_<language>"); true.
bool RegisterAuthResources();

} // namespace WJAuthQt
