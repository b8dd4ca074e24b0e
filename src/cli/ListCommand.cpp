/*
 * Prints every file of a map archive, one per line with its size right-aligned in 13 columns, its
 * name escaped and its locale if it has one. It then prints the file count and total size, and
 * notes on a missing name list and on unnamed files.
 */
#include "archive/MpqLocale.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "cli/MapListing.h"

#include <cstdint>
#include <iomanip>

namespace verdanis {

int RunList(CommandContext& context, const Invocation& call)
{
    auto listing = ListMapFiles(call.Positionals[0]);
    if (!listing) {
        return context.Fail(kExitRefused, listing.error());
    }
    std::ostream& out = context.Out();
    std::uint64_t total = 0;
    std::size_t unnamed = 0;
    for (const MapFileEntry& entry : listing->Files) {
        out << std::setw(13) << GroupDigits(entry.Size) << "  " << Printable(entry.Name);
        // Locale 0 is left unlabelled; any other locale gets its label in brackets.
        if (entry.Locale != 0) {
            out << " [" << LocaleLabel(entry.Locale) << ']';
        }
        out << '\n';
        total += entry.Size;
        unnamed += entry.NameKnown ? 0 : 1;
    }
    out << listing->Files.size() << " files, " << GroupDigits(total) << " Bytes\n";
    if (!listing->HasFileList) {
        out << "The archive keeps no list of its names.\n";
    }
    if (unnamed != 0) {
        // Singular and plural follow the count: 1 gives "1 file has no known name and shows by
        // number.", 3 gives "3 files have no known name and show by number."
        out << unnamed << (unnamed == 1 ? " file has" : " files have") << " no known name and show"
            << (unnamed == 1 ? "s" : "") << " by number.\n";
    }
    return kExitOk;
}

} // namespace verdanis
