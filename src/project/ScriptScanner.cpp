#include "ScriptScanner.h"

namespace verdanis {

// Placeholder until extraction lands.
std::vector<ScriptLiteral> ScanScriptLiterals(const std::vector<TextLine>&, const LineProgress&)
{
    return {};
}

} // namespace verdanis
