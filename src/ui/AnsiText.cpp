/*
 * Converts the project's ANSI byte strings to and from Qt strings through UTF-8, going direct when
 * the ANSI code page is itself UTF-8. It converts path text to and from QString in a different way
 * on each platform. EditorText and StoredText are a pair: the first turns every break into LF for
 * editing, and the second puts CR LF back unless the source breaks its lines with bare LF.
 */
#include "ui/AnsiText.h"

#include "platform/FileSystem.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"

#include <QFile>

#include <filesystem>

namespace verdanis {

QString AnsiToQString(std::string_view ansi)
{
    // With a UTF-8 code page the bytes are already UTF-8, so the conversion step is skipped.
    if (AnsiCodePage().IsUtf8()) {
        return QString::fromUtf8(ansi.data(), static_cast<qsizetype>(ansi.size()));
    }
    std::string utf8 = AnsiToUtf8(ansi);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToAnsi(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    if (AnsiCodePage().IsUtf8()) {
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    return Utf8ToAnsi(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString EditorText(std::string_view ansi)
{
    QString text = AnsiToQString(ansi);
    // CR LF must go first; replacing lone CRs first would turn each CR LF into two LFs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string StoredText(const QString& editorText, std::string_view source)
{
    bool bareLineFeeds = false;
    // The first LF not preceded by a CR, including one at position 0, decides: "a\nb" keeps LF,
    // "a\r\nb" gets CR LF, and a source with no LF at all gets CR LF.
    for (std::size_t i = source.find('\n'); i != std::string_view::npos; i = source.find('\n', i + 1)) {
        if (i == 0 || source[i - 1] != '\r') {
            bareLineFeeds = true;
            break;
        }
    }
    QString text = editorText;
    if (!bareLineFeeds) {
        text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    }
    return QStringToAnsi(text);
}

QString CellText(std::string_view ansi)
{
    QString text = EditorText(ansi);
    // EditorText has already turned every break into LF, so one replacement marks them all.
    text.replace(QLatin1Char('\n'), QChar(0x21B5)); // DOWNWARDS ARROW WITH CORNER LEFTWARDS
    return text;
}

// On Windows QFile's 8-bit names are in the ANSI code page, which turns any character outside it
// into "?": there the name goes by its UTF-16, the system's own, to the core's text form of it.
QString PathToQString(const std::string& path)
{
#if defined(Q_OS_WIN)
    return QString::fromStdWString(PathFromText(path).native());
#else
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
#endif
}

std::string QStringToPath(const QString& path)
{
#if defined(Q_OS_WIN)
    return PathToText(std::filesystem::path(path.toStdWString()));
#else
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
#endif
}

} // namespace verdanis
