#include "cli/CommandHelp.h"

namespace verdanis::help {

const char* const kMain = R"(Usage: verdanis-cli COMMAND [OPTIONS] ARGUMENTS

Translates Warcraft III maps without the window.

Commands:
  create PROJECT.ktr MAP       make a project for a map and save it at once
  info PROJECT.ktr             show the project's map, output, size, builds and counts
  export PROJECT.ktr FILE      write the texts to FILE.po (gettext) or FILE.csv
  import PROJECT.ktr FILE      read translations and marks back from FILE.po or FILE.csv
  build PROJECT.ktr            write the translated map (--output MAP, --protect)
  check PROJECT.ktr            list translations that will break or look wrong in the game
  ls MAP                       list the files of a map archive with their sizes

Run "verdanis-cli COMMAND --help" for a command's options.

Exit codes: 0 success, 2 usage error, 3 input refused, 4 a file could not be written,
5 check found an error (with --strict, a warning), 1 unexpected failure.
)";

const char* const kCreate = R"(Usage: verdanis-cli create PROJECT.ktr MAP [--codepage CP] [--force]

Makes a project for MAP: extracts its trigger strings and script literals, names the output
map (MAP with "_localize" before its extension) and saves the project at once. Prints the
counts as "N: untranslated/total  J: untranslated/total".

  --codepage CP   the ANSI code page the project's texts are kept in (1252, 936, utf-8 ...);
                  default: the system's. Use the same one for every later command.
  --force         replace an existing project file
)";

const char* const kInfo = R"(Usage: verdanis-cli info PROJECT.ktr

Shows the project's map, output map, map size, number of builds and counts.
)";

const char* const kExport =
    R"(Usage: verdanis-cli export PROJECT.ktr FILE.po|FILE.csv [--skip-code] [--codepage CP]

Writes every text of the project to a UTF-8 file, chosen by extension:
  .po   gettext PO. msgctxt is the entry's id, msgid the source, msgstr the translation.
        An empty msgstr means "not translated"; a fuzzy entry holds a translation that is
        not marked for the map; a marked entry always has its msgstr filled.
  .csv  RFC 4180 with the header row id,source,translation,translated (yes/no).
Ids are "wts:POSITION:NUMBER" for trigger strings and "j:LINE:INDEX" for script literals.

  --skip-code     leave out script literals that look like code (file paths, order strings,
                  keys, bare colour codes); import leaves entries missing from the file alone
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

const char* const kCheck = R"(Usage: verdanis-cli check PROJECT.ktr [--strict] [--codepage CP]

Checks every entry whose translation differs from its source against the game's rules and
prints one line per finding: "ID: error|warning: words [kind]", the id as export writes it,
then a summary line. Errors are what the build leaves out (an unescaped quote, an unknown
escape, a literal over 4,095 bytes, a trigger-string line starting with "}"); warnings are
what the game takes but likely shows wrong (colour codes, |r, |n, line breaks, data
references, edge spaces, translated code-like literals ...). Exits 5 when there is an error.

  --strict        exit 5 on a warning too
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

const char* const kImport =
    R"(Usage: verdanis-cli import PROJECT.ktr FILE.po|FILE.csv [--partial] [--codepage CP]

Reads translations and marks from a file written by export (and edited since) and saves
the project. Each entry is found by its id and must still have the project's source text.
Entries that match no project entry, or whose source differs, are listed and never applied;
when there is any, nothing is applied unless --partial is given. Project entries missing
from the file are left as they are.

  --partial       apply the entries that match even when others do not
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

const char* const kBuild = R"(Usage: verdanis-cli build PROJECT.ktr [--output MAP] [--protect] [--codepage CP]

Writes the translated copy of the project's map, lists the entries it had to leave out and
why, and saves the project with its raised build count.

  --output MAP    write the copy here (remembered in the project)
  --protect       then protect the copy: the script moves to scripts\war3map.j and the
                  editor-side files and the file list are removed
  --codepage CP   the ANSI code page of the project's texts (default: the system's)
)";

const char* const kList = R"(Usage: verdanis-cli ls MAP

Lists every file of a map archive with its size in bytes. A protected map keeps no list of its
names: the files a map usually holds still show by name, any other by its number
("File00000012.xxx"). A file stored for one language shows its language number (0x0407).
)";

} // namespace verdanis::help
