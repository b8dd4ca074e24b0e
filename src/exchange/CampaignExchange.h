#pragma once

#include "exchange/TextExchange.h"

#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

class CampaignProject;

// A campaign's entries carry their member's name before the id a map's entry has, with "/" between:
// "Chapter01.w3x/wts:3:12", "war3campaign.wts/wts:0:1". A map's id holds no "/", so the last "/"
// ends the name, whatever the name holds.
std::string MemberKey(std::string_view member, std::string_view key);

// Every member's entries, member after member, as ExportEntries gives them for a map, keys and
// references prefixed with the member's name.
std::vector<ExchangeEntry> ExportCampaignEntries(const CampaignProject& project,
                                                 const ExportOptions& options = {});

// Matches each entry to its member by the name before its id and imports it there as ImportEntries
// does, with one rule for the whole campaign: only when no entry of any member has a problem, or
// when applyMatching is set, is anything written. An id without a member's name, or with one the
// campaign does not have, is UnknownKey. Problem keys keep their member's name.
ImportReport ImportCampaignEntries(CampaignProject& project, const std::vector<ExchangeEntry>& entries,
                                   bool applyMatching);

} // namespace verdanis
