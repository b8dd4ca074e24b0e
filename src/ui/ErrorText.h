#pragma once

#include "project/model/KtrProject.h"

#include <QString>

namespace verdanis {

// The user's words for a failure the project layer reports: a first line saying what failed (given by
// the command), then why, with the file concerned and the system's reason where there is one.
QString ErrorText(const QString& whatFailed, const ProjectError& error);

// The lines that name the entries a build left out of the map as the list shows them (list, row and
// "STRING n" or script line), with the reason and the start of the source text. Empty when nothing
// was left out.
QString SkippedEntriesText(const BuildReport& report, TKtrProject& project);

} // namespace verdanis
