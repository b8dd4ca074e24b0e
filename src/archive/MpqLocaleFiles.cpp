// The operations of TMpqArchive on one locale of a name: a map holding one war3map.wts per language
// keeps each of them apart.
#include "archive/MpqArchiveImpl.h"

namespace verdanis {

std::expected<std::string, ArchiveError> TMpqArchive::ReadLocaleFile(std::string_view name,
                                                                     std::uint16_t locale)
{
    auto& impl = *m_impl;
    if (impl.archive == nullptr) {
        impl.Fail(ArchiveErrorCode::NotOpen, "no archive is open");
        return std::unexpected(impl.error);
    }
    // ForgetFile runs before the model is looked at, as in the other entry points that read
    // through impl.
    impl.ForgetFile();
    const std::string full = impl.Prefixed(name);
    // Learn hands the prefixed name to records of its hash that had none, so the search below and
    // later listings know it.
    impl.model.Learn(full);
    for (auto record : impl.model.Find(full)) {
        // The match must be exact: asking for locale 0 finds only the neutral file, and no other
        // locale stands in for a missing one.
        if (impl.model.Files[record].Locale == locale) {
            return impl.ReadWhole(record);
        }
    }
    impl.Fail(ArchiveErrorCode::FileNotFound, "no file of that name and locale: " + full);
    return std::unexpected(impl.error);
}

int TMpqArchive::AddLocaleFileFromMemory(std::string contents, std::string_view archivedName,
                                         std::uint16_t locale, std::uint32_t flags)
{
    auto& impl = *m_impl;
    if (!impl.TakesContents(contents)) {
        return 0;
    }
    const std::string name = impl.Prefixed(archivedName);
    // Passing the locale makes AddBlock replace or refuse only that locale's file of the name, and
    // files in other locales stay.
    const auto edit = impl.model.Add(name, std::make_shared<const std::string>(std::move(contents)),
                                     (flags & kAddCompressed) != 0, (flags & kAddReplace) != 0, locale);
    if (edit == MpqEdit::Taken) {
        impl.Fail(ArchiveErrorCode::AlreadyExists, "the archive already holds " + name);
        return 0;
    }
    // This returns 2 when the locale's earlier file was replaced, 1 when it is new, and 0 on any
    // failure.
    return edit == MpqEdit::Replaced ? 2 : 1;
}

} // namespace verdanis
