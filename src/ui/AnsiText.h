#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace verdanis {

// Project texts are byte strings in the ANSI code page and keep trigger-string line breaks as CR LF;
// Qt's widgets hold Unicode with LF. These are the only crossings between the two.
QString AnsiToQString(std::string_view ansi);
std::string QStringToAnsi(const QString& text);

// A record's text as an editor shows it: CR LF (and a lone CR) become LF.
QString EditorText(std::string_view ansi);
// The editor's text as a record keeps it. Line breaks take the form the record's source uses, so that
// typing a text back to its source compares equal byte for byte: CR LF unless the source breaks its
// lines with LF alone.
std::string StoredText(const QString& editorText, std::string_view source);
// A record's text on one line of the string list: each line break is shown as a visible mark.
QString CellText(std::string_view ansi);

// Paths as the core holds file names (platform/FileSystem.h: PathFromText): the name's bytes, and
// UTF-8 on Windows.
QString PathToQString(const std::string& path);
std::string QStringToPath(const QString& path);

} // namespace verdanis
