#pragma once

#include "project/checks/TextChecks.h"

#include <QString>

#include <vector>

namespace verdanis {

// A finding of the checks in the window's words, one line.
QString FindingText(const Finding& finding);
// Every finding, one per line, errors first.
QString FindingsText(const std::vector<Finding>& findings);

// The first character of an editor text that the project's code page cannot store (it would become
// "?"), or an empty string when every character fits.
QString FirstUnstorableCharacter(const QString& editorText);

} // namespace verdanis
