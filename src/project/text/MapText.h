#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// One line of a text file of the map and the line break that ended it ("\r\n", "\r", "\n", or empty
// for a last line without one). Views point into the caller's buffer.
struct TextLine
{
    std::string_view Text;
    std::string_view Break;
};

// Drops the leading run of bytes above 126 (a UTF-8 byte-order mark and anything like it).
std::string_view DropLeadingHighBytes(std::string_view text);

// The lines of map text one at a time, split the way stored projects number lines: a line ends at
// CR or CR LF and a lone LF stays inside its line, except in a text with no CR at all, which is split
// at LF. A zero byte cuts its line short; a zero byte at the start of a line ends the text. A break
// at the very end makes no empty last line. Reading a large text line by line keeps no list of its
// lines: a file of short lines would need several times its own size for one.
class MapTextLines
{
public:
    explicit MapTextLines(std::string_view text);

    // The next line into line; false once the text has ended.
    bool Next(TextLine& line);

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    char m_break;
    bool m_ended = false;
};

// How many lines MapTextLines gives for text.
std::size_t CountMapTextLines(std::string_view text);

// Every line of text at once, as MapTextLines gives them.
std::vector<TextLine> SplitMapText(std::string_view text);

// True when SplitMapText splits text at LF (the text holds no CR).
bool SplitsAtLf(std::string_view text);

// text to be put into a map text file without changing how that file splits: into a file split at
// LF (fileSplitsAtLf, SplitsAtLf of the file), every CR LF and lone CR of text becomes LF (a single CR
// would make the whole file split at CR and run its lines together); into any other file, text as it
// is. The caller looks at the file once: looking again for every text of a large LF-only file made a
// build take minutes.
std::string FitLineBreaks(std::string_view text, bool fileSplitsAtLf);

} // namespace verdanis
