// Zip archives of the deliverables: files packed come back byte for byte and in order (empty files, CR LF
// and bytes of every value included), and bytes that are no archive, or a damaged one, are refused.
#include "platform/zip_archive.h"

#include <gtest/gtest.h>

namespace chemrep::testing {
namespace {

TEST(ZipArchive, TheFilesPackedComeBackWholeAndInOrder) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::vector<ZipMember> members = {
      {"GLEL2612.GLEL.Sample_v3.txt", "#data_provider,sys_sample_code\r\nGLEL,MW-3\r\n"},
      {"empty.txt", ""},
      {"bytes.bin", everyByte + std::string(100000, 'x')},
  };
  const std::string zip = ZipArchiveBytes(members);
  EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
  EXPECT_LT(zip.size(), 2000u) << "the members are compressed";
  EXPECT_EQ(ZipArchiveMembers(zip), members);
  EXPECT_EQ(ZipArchiveMembers(ZipArchiveBytes({})), std::vector<ZipMember>{});
}

TEST(ZipArchive, BytesThatAreNoArchiveOrADamagedOneAreRefused) {
  EXPECT_THROW(ZipArchiveMembers("sys_sample_code,cas_rn\r\n"), ZipArchiveError);
  EXPECT_THROW(ZipArchiveMembers(""), ZipArchiveError);
  const std::string zip = ZipArchiveBytes({{"a.txt", std::string(5000, 'a') + "end"}});
  EXPECT_THROW(ZipArchiveMembers(zip.substr(0, zip.size() / 2)), ZipArchiveError) << "cut short";
  std::string damaged = zip;
  damaged[40] = static_cast<char>(damaged[40] ^ 0x5a);  // inside the compressed data: its CRC no longer holds
  EXPECT_THROW(ZipArchiveMembers(damaged), ZipArchiveError);
}

}  // namespace
}  // namespace chemrep::testing
