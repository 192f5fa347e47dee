// The edge between the program's Shift-JIS texts and Qt: every text the window shows passes
// through here, converted by the name codec, so no text of the program exists twice.
#pragma once

#include <QColor>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Controls.h"

namespace kirafu {

// A Shift-JIS text for Qt, control characters shown as their pictures.
QString ToQString(std::string_view sjis);
// The same for a text of several lines: a line feed starts a new line (a message box's).
QString ToQLines(std::string_view sjis);
// A colour 0x00BBGGRR for Qt.
QColor ToQColor(Color color);
// A file path a Qt dialog gave, as the host's bytes.
std::string HostPathFromQt(const QString& path);
// A host path (the host's bytes) for a Qt dialog.
QString HostPathToQt(const std::string& path);

}  // namespace kirafu
