/*
 * Derives, checks and deletes the recovery copy of a project. The copy sits in a recovery folder
 * under the application-data location and is named by the SHA-1 of the project's absolute path in
 * hex, so each project path maps to exactly one copy. RecoveryCopyIsNewer and RemoveRecoveryCopy
 * both find the copy through RecoveryCopyPath, and neither reports a filesystem error.
 */
#include "ui/RecoveryCopy.h"

#include "ui/AnsiText.h"

#include "project/campaign/CampaignProject.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace verdanis {

std::filesystem::path RecoveryCopyPath(const std::string& projectFile)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(projectFile, error);
    // When the path cannot be made absolute, the path as given is hashed instead.
    const std::string& key = error ? projectFile : absolute.string();
    const QByteArray name =
        QCryptographicHash::hash(QByteArray::fromStdString(key), QCryptographicHash::Sha1);
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    // The copy is a file of the project's own kind, so that it reads back as one.
    const char* kind = CampaignProject::IsCampaignProjectFile(projectFile) ? ".ktc" : ".ktr";
    return std::filesystem::path(QStringToPath(folder)) / (name.toHex().toStdString() + kind);
}

bool RecoveryCopyIsNewer(const std::string& projectFile)
{
    std::error_code error;
    const auto copyTime = std::filesystem::last_write_time(RecoveryCopyPath(projectFile), error);
    // A missing copy, or one whose time cannot be read, counts as not newer.
    if (error) {
        return false;
    }
    const auto projectTime = std::filesystem::last_write_time(projectFile, error);
    // An unreadable project time also gives false, and so do equal times.
    return !error && copyTime > projectTime;
}

void RemoveRecoveryCopy(const std::string& projectFile)
{
    std::error_code ignored;
    // A copy that does not exist is not treated as an error.
    std::filesystem::remove(RecoveryCopyPath(projectFile), ignored);
}

} // namespace verdanis
