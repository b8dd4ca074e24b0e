/*
 * Builds a small campaign archive for tests from a fixed information file, a three-entry strings
 * file, a few campaign files of its own and three fixture maps. CampaignFiles gives the file list,
 * which a test may alter before MakeCampaign packs it into an archive. The map bytes are read from
 * the fixtures on each call, so the campaign fixtures must be present before either function is
 * used.
 */
#pragma once

// A small campaign made for a test from the fixture maps: its information, its strings, a few of
// its own files and three maps inside.
#include "TestArchive.h"
#include "TestCampaign.h"
#include "TestSupport.h"
#include "project/campaign/CampaignProject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace verdanis::test {

// Three CRLF-separated STRING blocks; STRING 1 serves as the campaign name TRIGSTR_001 and STRING
// 3 as the first button's TRIGSTR_003.
inline const std::string kCampaignStrings = "STRING 1\r\n{\r\nThe Long Road\r\n}\r\n\r\n"
                                            "STRING 2\r\n{\r\nThree maps in a row\r\n}\r\n\r\n"
                                            "STRING 3\r\n{\r\nChapter One\r\n}\r\n";

inline std::vector<TestFile> CampaignFiles()
{
    // Each button gives chapter title, map title and map path; the first title is a string
    // reference, the second plain text, and the third button names a map in a subfolder with no
    // titles.
    const std::vector<CampaignButtonSpec> buttons = {
        {"TRIGSTR_003", "The Crossing", "Chapter01.w3x"},
        {"Chapter Two", "", "Chapter02.w3m"},
        {"", "", "Maps\\Chapter03.w3x"},
    };
    // The unit file's length of 12 keeps the embedded zero byte and the two bytes after it, which
    // a plain C string would cut off.
    return {
        {"war3campaign.w3f", CampaignInfoBytes("TRIGSTR_001", buttons)},
        {"war3campaign.wts", kCampaignStrings},
        {"war3campaign.w3u", std::string("unit data\0\x01\x02", 12)},
        {"war3campaign.imp", "imports"},
        {"war3campaignImported\\banner.blp", std::string(5000, '\x7f')},
        {"Chapter01.w3x", ReadFileBytes(Fixture("maps/edemium/test.w3x")), Packing::Zlib},
        {"Chapter02.w3m", ReadFileBytes(Fixture("maps/crainax-lh/testtest.w3m")), Packing::Stored},
        {"Maps\\Chapter03.w3x", ReadFileBytes(Fixture("maps/crainax-lh/testfile.w3x")), Packing::Zlib, true},
    };
}

inline void MakeCampaign(const std::filesystem::path& target, const std::vector<TestFile>& files)
{
    TestArchiveOptions options;
    // Every campaign made here is packed with HeaderBlock set.
    options.HeaderBlock = true;
    MakeTestArchive(target, files, options);
}

} // namespace verdanis::test
