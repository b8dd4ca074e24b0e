/*
 * Holds the help texts that RunCli prints verbatim: kMain for the tool as a whole, and one per
 * command, taken from the command table, with the four memory commands sharing kMemory. Each is a
 * raw string literal, so backslashes and quotes appear exactly as written, and each ends in a
 * newline, because RunCli adds none. The options a text lists are not checked against the
 * command's CommandSyntax. An option added to or removed from the table needs the same change
 * here, or --help describes options the parser refuses or leaves out ones it accepts.
 */
#include "cli/CommandHelp.h"

namespace verdanis::help {

// Printed for "--help", "-h" or "help" as the first argument. The command list and the exit code
// numbers are plain text, not built from the command table or from constants such as kExitOk and
// kExitUsage. A new or renamed command, or a changed code, must be written here by hand. The
// campaign paragraph's list of commands that take a .ktc is likewise kept only here.
const char* const kMain = R"(Usage: verdanis-cli COMMAND [OPTIONS] ARGUMENTS

Translates Warcraft III maps without the window.

Commands:
  create PROJECT.ktr MAP       make a project for a map and save it at once
  info PROJECT.ktr             show the project's map, output, size, builds and counts
  export PROJECT.ktr FILE      write the texts to FILE.po (gettext), .xlf (XLIFF), .csv or .tmx
  import PROJECT.ktr FILE      read translations and marks back from FILE.po, .xlf or .csv
  build PROJECT.ktr            write the translated map (--output MAP, --protect,
                               --add-language LOCALE=OTHER.ktr for more languages in one map)
  update OLD.ktr MAP NEW.ktr   a project for a new version of the map, keeping the work
  check PROJECT.ktr            list translations that will break or look wrong in the game
  ls MAP                       list the files of a map archive with their sizes
  pretranslate PROJECT.ktr     fill untranslated entries from the translation memory
  memory add|import|export|stats  fill, read, write or count the translation memory
  export-member PROJECT.ktc MEMBER PROJECT.ktr
                               one map of a campaign as a map and a project of its own

A campaign (.w3n) is kept in a campaign project (.ktc): create, info, export, import, build,
check and update take one where they take a .ktr. Its ids carry the member's name before the
map's id ("Chapter01.w3x/wts:3:12"); info lists the members.

Run "verdanis-cli COMMAND --help" for a command's options, "verdanis-cli --version" for the version.

Exit codes: 0 success, 2 usage error, 3 input refused, 4 a file could not be written,
5 check found an error (with --strict, a warning), 1 unexpected failure.
)";

// For pretranslate, whose syntax has --mark-exact as its only flag; the other five options take a
// value. The default of 70 for --min-score and the memory's default location are only words here.
// The values used come from the code that runs the command and must agree with them.
const char* const kPretranslate =
    R"(Usage: verdanis-cli pretranslate PROJECT.ktr [--language LL] [--source-language LL]
                                [--min-score N] [--mark-exact] [--memory FILE] [--codepage CP]

Fills the project's untranslated entries (unmarked, translation still the source) from the
translation memory and saves the project. Each entry takes its best match in the project's
language:
  exact    the same source: its translation, marked with --mark-exact, else for review
  adapted  a similar source that differs only in numbers or colour codes (|cAARRGGBB): its
           translation with the entry's own numbers or codes put in, not marked
  similar  a source at least N% similar: its translation as it is, not marked
Prints how many entries each gave.

  --language LL          the translation's language; given once, the memory keeps it for the
                         project, and later runs may leave it out
  --source-language LL   the map's language, kept the same way
  --min-score N          the least similarity for adapted and similar matches (default 70)
  --mark-exact           mark entries filled by exact matches as translated
  --memory FILE          the memory to use (default: ~/.local/share/Verdanis/Verdanis/memory.sqlite)
  --codepage CP          the ANSI code page of the project's texts (default: the system's)
)";

// Shared by all four memory entries of the command table, and printed directly by RunCli for
// "memory --help" or "memory -h" before any sub-command is chosen, so it covers the whole family.
// Their syntaxes differ: only add takes --language, --source-language and --codepage, while all
// four take --memory.
const char* const kMemory =
    R"(Usage: verdanis-cli memory add PROJECT.ktr [--language LL] [--source-language LL]
       verdanis-cli memory import FILE.tmx
       verdanis-cli memory export FILE.tmx
       verdanis-cli memory stats
       (each with [--memory FILE])

The translation memory keeps every translation given before, for later maps. One file per user,
in $XDG_DATA_HOME/Verdanis/Verdanis/memory.sqlite (~/.local/share/... without it), shared with
the window; --memory FILE uses another. import and build add a project's marked translations
by themselves once the memory knows the project's language.

  add      adds the marked entries of PROJECT.ktr whose translation differs from the source,
           and keeps the project's language pair (--language is needed the first time)
  import   reads a TMX 1.1-1.4 memory of another tool (OmegaT, Poedit, Trados, or ours);
           languages come from xml:lang
  export   writes the whole memory as TMX 1.4
  stats    prints the units per language pair
)";

// For create, whose syntax has --force as its flag and --codepage and --from-locale as values. The
// advice to use one code page for every later command follows from RunCli: it sets the code page
// for a single call and restores the previous one afterwards, so nothing carries it from one run
// to the next.
const char* const kCreate =
    R"(Usage: verdanis-cli create PROJECT.ktr MAP [--from-locale LOCALE] [--codepage CP] [--force]

Makes a project for MAP: extracts its trigger strings and script literals, names the output
map (MAP with "_localize" before its extension) and saves the project at once. Prints the
counts as "N: untranslated/total  J: untranslated/total". The trigger strings are always those
of the map's own war3map.wts, whatever other languages the map holds.

  --from-locale LOCALE  take up a translation the map already holds: each trigger string whose
                  text in that language (_Locales\LOCALE.w3mod\war3map.wts, else the copy of
                  war3map.wts under the language's locale id) differs from the map's own gets
                  it as its translation, marked. LOCALE is the game's code: deDE enUS esES esMX
                  frFR itIT koKR plPL ptBR ruRU zhCN zhTW
  --codepage CP   the ANSI code page the project's texts are kept in (1252, 936, utf-8 ...);
                  default: the system's. Use the same one for every later command.
  --force         replace an existing project file
)";

// For info, which the table gives one positional and no options. Unlike the other project
// commands, info has no --codepage, and the parser refuses any option other than --help.
const char* const kInfo = R"(Usage: verdanis-cli info PROJECT.ktr

Shows the project's map, output map, map size, number of builds and counts, and the languages
whose trigger strings the map already holds beside its own (in _Locales folders, under a
locale id, or both).
)";

// For export. --skip-code is its only flag. The parser stores any value given to --only, so
// refusing a word other than untranslated, review or all falls to the command. The id forms
// described here are the ones kCheck and kImport refer to.
const char* const kExport =
    R"(Usage: verdanis-cli export PROJECT.ktr FILE.po|FILE.xlf|FILE.csv|FILE.tmx [--language LL]
                          [--source-language LL] [--only untranslated|review|all] [--skip-code]
                          [--codepage CP]

Writes the texts of the project to a UTF-8 file, chosen by extension:
  .po           gettext PO. msgctxt is the entry's id, msgid the source, msgstr the translation.
                An empty msgstr means "not translated"; a fuzzy entry holds a translation that
                is not marked for the map; a marked entry always has its msgstr filled. A text
                whose line breaks are all CR LF shows them as \n; they go back as CR LF.
  .xlf .xliff   XLIFF 1.2, one <file> per list. The target's state is "translated" for marked
                entries, "needs-review-translation" for unmarked ones with a translation of their
                own and "new" for the rest.
  .csv          RFC 4180 with the header row id,source,translation,translated (yes/no).
  .tmx          TMX 1.4 of the marked entries, for other tools' translation memories (needs
                --language; not read back).
Ids are "wts:POSITION:NUMBER" for trigger strings and "j:LINE:INDEX" for script literals.

  --language LL          the translation's language (PO Language, XLIFF target-language, TMX)
  --source-language LL   the map's language (XLIFF source-language, TMX); default "und"
  --only WHICH           untranslated: entries without the translated mark; review: those of
                         them that hold a translation of their own; all (the default)
  --skip-code            leave out script literals that look like code (file paths, order
                         strings, keys, bare colour codes, a Lua map's FourCC arguments)
  --codepage CP          the ANSI code page of the project's texts (default: the system's)
)";

// For check. --add-language is a list option in the table, so the parser keeps every occurrence in
// the order given, as the "..." in the usage shows. The 5 is written as a number; RunCheck's
// declaration calls it kExitFindings, and the two must agree.
const char* const kCheck = R"(Usage: verdanis-cli check PROJECT.ktr [--strict] [--codepage CP]
                         [--add-language LOCALE=OTHER.ktr ...]

Checks every entry whose translation differs from its source against the game's rules and
prints one line per finding: "ID: error|warning: words [kind]", the id as export writes it,
then a summary line. Errors are what the build leaves out (an unescaped quote, an unknown
escape, a literal over 4,095 bytes, a trigger-string line starting with "}"); warnings are
what the game takes but likely shows wrong (colour codes, |r, |n, line breaks, data
references, edge spaces, translated code-like literals ...). Exits 5 when there is an error.

  --add-language LOCALE=OTHER.ktr
                  also check the languages a build would add, as build takes them: for each,
                  the entries it would leave out (errors) and those whose colour codes, |r or
                  |n differ from the main text, the one the map's own war3map.wts gets
                  (warnings), each line starting with the language's code
  --strict        exit 5 on a warning too
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

// For import, whose syntax has --partial as a flag and --codepage and --memory as values. The
// limits of 200 listed entries and 256 MiB are stated only as text, and the import code must keep
// the same numbers.
const char* const kImport =
    R"(Usage: verdanis-cli import PROJECT.ktr FILE.po|FILE.xlf|FILE.csv [--partial] [--memory FILE]
                          [--codepage CP]

Reads translations and marks from a file written by export (and edited since, by hand or in a
translation tool) and saves the project. Each entry is found by its id and must still have the
project's source text. Entries that match no project entry, or whose source differs, are
listed (the first 200) and never applied; when there is any, nothing is applied unless
--partial is given. Project entries missing from the file are left as they are. An XLIFF
target without a state, as other tools fill it in, counts as translated. The file must be a
regular file of at most 256 MiB.

  --partial       apply the entries that match even when others do not
  --memory FILE   the translation memory that takes the marked translations, once it knows the
                  project's language (see "memory add"; default: the user's memory)
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

// For build. --add-language is a list option, given once per language; --protect and
// --classic-locales are flags, and --output, --memory and --codepage take values. The parser cuts
// an option only at its first '=', so "--add-language=deDE=de.ktr" reaches the command as the
// single value "deDE=de.ktr", the same as "--add-language deDE=de.ktr".
const char* const kBuild = R"(Usage: verdanis-cli build PROJECT.ktr [--output MAP] [--protect] [--memory FILE]
                         [--codepage CP] [--add-language LOCALE=OTHER.ktr ...] [--classic-locales]

Writes the translated copy of the project's map, lists the entries it had to leave out and
why, and saves the project with its raised build count.

  --output MAP    write the copy here (remembered in the project)
  --protect       then protect the copy: the script moves to scripts\war3map.j and the
                  editor-side files and the file list are removed
  --memory FILE   the translation memory that takes the marked translations, once it knows the
                  project's language (see "memory add"; default: the user's memory)
  --add-language LOCALE=OTHER.ktr
                  also put OTHER.ktr's trigger strings into the same map as the language
                  LOCALE (deDE enUS esES esMX frFR itIT koKR plPL ptBR ruRU zhCN zhTW), as
                  _Locales\LOCALE.w3mod\war3map.wts, which the game reads from 1.32 on for
                  players of that language. Give it once per language. OTHER.ktr must be a
                  project of the same map (the same trigger strings); if one is not, nothing
                  is written. Its script literals are not used: a map has one script.
  --classic-locales  also store each added language as war3map.wts under its locale id, which
                  clients before 1.32 read
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

// For ls, one positional and no options. The names in brackets and the numbered file name are
// examples of the output's shape.
const char* const kList = R"(Usage: verdanis-cli ls MAP

Lists every file of a map archive with its size in bytes. A protected map keeps no list of its
names: the files a map usually holds still show by name, any other by its number
("File00000012.xxx"). A file stored for one language shows that language: war3map.wts [ruRU],
or its locale id when the game has no language of that id ([0x0405]).
)";

// For update: three positionals (OLD, MAP, NEW), --force as a flag, and --report and --codepage as
// values. The kinds of change and the report's columns are described only in words here, and the
// update code must write the same.
const char* const kUpdate =
    R"(Usage: verdanis-cli update OLD.ktr MAP NEW.ktr [--report FILE.csv] [--force] [--codepage CP]

Makes NEW.ktr for MAP, a new version of the map of OLD.ktr, and gives it the work of OLD.ktr by
text, whatever numbers and lines the new version gave its texts. OLD.ktr is only read, and its
map need not exist any more (it may have been replaced by MAP). For each entry of MAP:
  kept     its text was in the same list of OLD.ktr: translation and mark carried; of
           several entries with one text, the n-th new gets the n-th old one's work
  moved    its text was in the other list (script <-> trigger strings): translation
           carried, not marked
  similar  an entry of the same list had a similar text (a number changed, a word added):
           its translation carried, not marked, for review
  adapted  of the similar ones, those whose text differs only in numbers or colour codes
           (|cAARRGGBB): the translation carried with the new numbers or codes put in
  new      nothing like it: left as create leaves it
and gone counts the entries of OLD.ktr whose text MAP no longer holds. NEW.ktr keeps the
number of builds of OLD.ktr and the default output map of MAP.

  --report FILE   write a CSV row for every moved, similar, adapted and gone entry:
                  change,id,old source,new source,translation
  --force         replace an existing NEW.ktr (never OLD.ktr)
  --codepage CP   the ANSI code page of the projects' texts (default: the system's)
)";

// For export-member. The table names its positionals PROJECT, MEMBER and MEMBER_PROJECT, so a
// wrong count prints "export-member takes PROJECT MEMBER MEMBER_PROJECT", while this text shows
// them as PROJECT.ktc MEMBER PROJECT.ktr.
const char* const kExportMember =
    R"(Usage: verdanis-cli export-member PROJECT.ktc MEMBER PROJECT.ktr [--map MAP] [--force]
                                 [--codepage CP]

Writes the map MEMBER of a campaign project (its name as "info" lists it) to MAP, by default
beside PROJECT.ktr under the member's own file name, and a project of that map alone, with the
member's translations and marks, to PROJECT.ktr.

  --map MAP       where the map goes
  --force         replace existing files
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

} // namespace verdanis::help
