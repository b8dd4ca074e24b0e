// The map's two text files as any bytes: split into lines, scanned for literals, parsed for entries,
// then built back. Whatever the bytes, a build that translates nothing gives them back unchanged,
// and a build that translates everything puts each translation where the next extraction finds it.
#include "FuzzSupport.h"

#include "project/model/KtrProject.h"
#include "project/script/JassLiterals.h"
#include "project/script/JassRewriter.h"
#include "project/script/JassScanner.h"
#include "project/text/CodePage.h"
#include "project/text/MapText.h"
#include "project/text/Utf8.h"
#include "project/wts/TriggerStringFile.h"
#include "project/wts/TriggerStringWriter.h"
#include "project/wts/TriggerStrings.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace verdanis;

namespace {

// The body extraction reads back from text put between the breaks of a file of that split.
std::string ReadBack(const std::string& inserted, bool fileSplitsAtLf)
{
    if (!fileSplitsAtLf && SplitsAtLf(inserted)) {
        return inserted; // one line: a lone LF stays inside it
    }
    std::string text;
    for (const TextLine& line : SplitMapText(inserted)) {
        if (line.Text.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line.Text;
    }
    return text;
}

void CheckScript(std::string_view bytes)
{
    // Every line is scanned once, and every literal lies inside the script.
    const std::vector<TextLine> lines = SplitMapText(DropLeadingHighBytes(bytes));
    for (const JassLiteral& literal : ScanJassLiterals(lines)) {
        fuzz::Check(literal.OpenLine < lines.size() && literal.CloseLine < lines.size(), "literal inside");
        fuzz::Check(literal.OpenLine < literal.CloseLine ||
                        (literal.OpenLine == literal.CloseLine && literal.OpenOffset < literal.CloseOffset),
                    "literal closes after it opens");
    }

    TKtrProject project;
    ExtractJassLiterals(bytes, project, {});
    ScriptRewrite untouched = RewriteJassScript(bytes, project.ScriptLiterals(), {});
    fuzz::Check(untouched.Script == bytes, "an untranslated script comes back byte for byte");
    fuzz::Check(untouched.Skipped.empty() && untouched.ReplacedLiterals == 0, "nothing replaced");

    std::deque<TStrPair> literals = project.ScriptLiterals();
    for (TStrPair& literal : literals) {
        literal.Translation = "t";
        literal.SetTranslated(true);
    }
    ScriptRewrite rewrite = RewriteJassScript(bytes, literals, {});
    fuzz::Check(rewrite.Skipped.empty(), "every literal is found again");
    fuzz::Check(rewrite.ReplacedLiterals == static_cast<std::int64_t>(literals.size()),
                "every literal replaced");
    // A replaced literal that held the script's only CRs leaves a script split at LF, whose comments
    // end elsewhere: the count is compared only where the split stays the same.
    if (SplitsAtLf(rewrite.Script) != SplitsAtLf(bytes)) {
        return;
    }
    TKtrProject reread;
    ExtractJassLiterals(rewrite.Script, reread, {});
    fuzz::Check(reread.ScriptLiterals().size() == literals.size(), "the literals are found in the output");
    for (const TStrPair& literal : reread.ScriptLiterals()) {
        fuzz::Check(literal.SourceText == "t", "each literal reads as its translation");
    }
}

void CheckTriggerStrings(std::string_view bytes, std::uint8_t choice)
{
    TKtrProject project;
    ExtractTriggerStrings(bytes, project, {});
    std::vector<SkippedEntry> skipped;
    auto untouched = SpliceTriggerStrings(bytes, project.TriggerStrings(), skipped, {});
    fuzz::Check(untouched.has_value(), "extraction and the splice see the same entries");
    fuzz::Check(*untouched == bytes, "an untranslated file comes back byte for byte");
    fuzz::Check(skipped.empty(), "nothing skipped");

    // Each entry translated as itself in brackets, some with a line break or a closing brace.
    std::deque<TStrPair> entries = project.TriggerStrings();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string& translation = entries[i].Translation;
        translation = "[" + entries[i].SourceText + "]";
        if ((choice >> (i % 8) & 1) != 0) {
            translation += i % 3 == 0 ? "\r\n}" : (i % 3 == 1 ? "\nx" : "\ry");
        }
        entries[i].SetTranslated(true);
    }
    auto spliced = SpliceTriggerStrings(bytes, entries, skipped, {});
    fuzz::Check(spliced.has_value(), "the entries still match");
    const std::vector<TriggerStringEntry> before = ParseTriggerStringFile(bytes);
    const std::vector<TriggerStringEntry> after = ParseTriggerStringFile(*spliced);
    fuzz::Check(after.size() == before.size(), "as many entries after the splice");
    std::size_t nextSkip = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        fuzz::Check(after[i].Number == before[i].Number, "numbers in the same order");
        if (nextSkip < skipped.size() && skipped[nextSkip].Position == static_cast<std::int32_t>(i)) {
            ++nextSkip;
            fuzz::Check(after[i].Text == before[i].Text, "a skipped entry keeps the map's text");
        } else {
            const std::string inserted = FitLineBreaks(AnsiToUtf8(entries[i].Translation), SplitsAtLf(bytes));
            fuzz::Check(after[i].Text == ReadBack(inserted, SplitsAtLf(bytes)),
                        "a translated entry reads as its translation");
        }
    }
    fuzz::Check(nextSkip == skipped.size(), "skipped entries are reported in order");

    // The file made from the project alone still reads back as the project.
    std::vector<SkippedEntry> written;
    TKtrProject fromWriter;
    ExtractTriggerStrings(WriteTriggerStrings(project.TriggerStrings(), written, {}), fromWriter, {});
    fuzz::Check(fromWriter.TriggerStrings().size() == project.TriggerStrings().size(),
                "the written file holds every entry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        SetAnsiCodePage(ParseCodePage("utf-8"));
        return true;
    }();
    (void)ready;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the code page and which translations get line breaks.
    SetAnsiCodePage(ParseCodePage((data[0] & 1) != 0 ? "1252" : "utf-8"));
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckScript(bytes);
    CheckTriggerStrings(bytes, data[0]);
    return 0;
}
