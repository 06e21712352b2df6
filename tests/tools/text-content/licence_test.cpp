#include "tools/text-content/licence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace pb::text_content {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Shaped like the Debian packages' machine-readable copyright files.
constexpr const char* kCoreCopyright =
    R"(Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Noto

Files: *
Copyright:
  2010,2012-2020, Google Inc.
  2015-2020, Google LLC.
License-Grant:
 This Font Software is licensed under the SIL Open Font License,
 Version 1.1.
License: OFL-1.1

Files:
 debian/*
Copyright:
  2013-2020, A Packager <packager@example.org>
License: GPL-3+

License: OFL-1.1
 PREAMBLE
 .
 The goals of the Open Font License (OFL) are to stimulate
 worldwide development.
 .
 THE FONT SOFTWARE IS PROVIDED "AS IS".

License: GPL-3+
 This program is free software.
)";

// Differs from the first sample where real files do: the holder is on the field's own line, the
// licence goes by another short name, and an indented list precedes the first Files paragraph.
constexpr const char* kCjkCopyright =
    R"(Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Files-Excluded:
 Sans/Mono/x.otf

Files: *
Copyright: 2010-2012, Google Corporation
License: SIL-1.1

License: SIL-1.1
 PREAMBLE
 .
 Another copy of the same licence.
)";

TEST(FontLicenceTextTest, NamesEveryPackagesHoldersThenTheLicenceOnce) {
  // Both samples carry a licence body, and the first one is used. Its leading blanks are removed
  // and a line with just a dot becomes an empty line.
  const std::string text = FontLicenceText({{"Noto Sans", kCoreCopyright}, {"Noto Sans CJK", kCjkCopyright}});
  EXPECT_EQ(
      text,
      "The fonts in this folder are subsets of these fonts, under the SIL Open Font License 1.1 below.\n"
      "\n"
      "Noto Sans:\n"
      "  Copyright 2010,2012-2020, Google Inc.\n"
      "  Copyright 2015-2020, Google LLC.\n"
      "Noto Sans CJK:\n"
      "  Copyright 2010-2012, Google Corporation\n"
      "\n"
      "PREAMBLE\n"
      "\n"
      "The goals of the Open Font License (OFL) are to stimulate\n"
      "worldwide development.\n"
      "\n"
      "THE FONT SOFTWARE IS PROVIDED \"AS IS\".\n");
  EXPECT_THAT(text, Not(HasSubstr("Packager")));  // the packaging's own copyright is not the fonts'
  EXPECT_THAT(text, Not(HasSubstr("free software")));
}

TEST(FontLicenceTextTest, TheLicenceMayComeFromALaterPackage) {
  const std::string text = FontLicenceText(
      {{"Noto Sans", "Files: *\nCopyright: 2020, Google LLC.\n"}, {"Noto Sans CJK", kCjkCopyright}});
  EXPECT_THAT(text, HasSubstr("Another copy of the same licence."));
}

TEST(FontLicenceTextTest, NothingWhenHoldersOrTheLicenceAreMissing) {
  const std::string noLicence = "Files: *\nCopyright: 2020, Google LLC.\nLicense: OFL-1.1\n";
  const std::string noHolders = "Files: debian/*\nCopyright: 2020, Someone\n\nLicense: OFL-1.1\n PREAMBLE\n";
  EXPECT_THAT(FontLicenceText({{"Noto Sans", noLicence}}), IsEmpty());  // a grant is not the text
  EXPECT_THAT(FontLicenceText({{"Noto Sans", noHolders}}), IsEmpty());
  // One package without holders empties the whole result, although the first package alone would
  // be enough for a notice.
  EXPECT_THAT(FontLicenceText({{"Noto Sans", kCoreCopyright}, {"Noto Sans CJK", ""}}), IsEmpty());
}

}  // namespace
}  // namespace pb::text_content
