/*
 * Rebuilds a JASS script with the text of every scanned literal left out, so a test can check that
 * rewriting the literals changed nothing else. The script is split into lines after its leading
 * high bytes are dropped, the literals are scanned over those lines, and then the lines are walked
 * one byte at a time, copying only bytes outside a literal.
 */
#pragma once

#include "project/script/JassScanner.h"
#include "project/text/MapText.h"

#include <string>

namespace verdanis::test {

// The script with every counted literal's text left out, lines joined by CR LF: what must not change.
inline std::string OutsideLiterals(const std::string& script)
{
    const std::vector<TextLine> lines = SplitMapText(DropLeadingHighBytes(script));
    const std::vector<JassLiteral> literals = ScanJassLiterals(lines);
    std::string out;
    std::size_t next = 0;
    bool inside = false;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string_view text = lines[l].Text;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // The close is checked before copying and the open after, so both delimiter bytes are
            // kept and only the text between them is left out; i runs up to the line's size so
            // that a close at the end of a line is still matched.
            if (inside && literals[next].CloseLine == l && literals[next].CloseOffset == i) {
                inside = false;
                ++next;
            }
            if (!inside && i < text.size()) {
                out += text[i];
            }
            if (!inside && next < literals.size() && literals[next].OpenLine == l &&
                literals[next].OpenOffset == i) {
                inside = true;
            }
        }
        out += "\r\n";
    }
    return out;
}

} // namespace verdanis::test
