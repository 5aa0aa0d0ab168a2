#include "core/airport_file.h"

#include <gtest/gtest.h>

#include "core/seqfile.h"
#include "tests/support/hostile_texts.h"

namespace zarn {
namespace {

AirportFileTexts Sample() {
  return {"Airport Name, Location",
          "1200",
          "90",
          "8500",
          "-0.5",
          "29.92",
          "-3",
          "270",
          "12",
          "300",
          "5000",
          "txt11",
          "txt12",
          "34000"};
}

TEST(AirportFile, WritesFourteenQuotedLines) {
  EXPECT_EQ(SerializeAirportFile(Sample()),
            "\"Airport Name, Location\"\r\n\"1200\"\r\n\"90\"\r\n\"8500\"\r\n\"-0.5\"\r\n"
            "\"29.92\"\r\n\"-3\"\r\n\"270\"\r\n\"12\"\r\n\"300\"\r\n\"5000\"\r\n"
            "\"txt11\"\r\n\"txt12\"\r\n\"34000\"\r\n");
}

TEST(AirportFile, RoundTripKeepsEveryTextWhole) {
  AirportFileTexts t = Sample();
  t[13] = "";      // an empty proposed weight
  t[5] = "29\"92"; // an inner quote stays where it is
  const auto back = ParseAirportFile(SerializeAirportFile(t));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, t);
}

TEST(AirportFile, ShortFileReadsNothing) {
  std::string file = SerializeAirportFile(Sample());
  file.resize(file.rfind("\"34000\""));
  EXPECT_FALSE(ParseAirportFile(file).has_value());
  EXPECT_FALSE(ParseAirportFile("").has_value());
  // Lines past the 14th are left alone.
  EXPECT_EQ(ParseAirportFile(SerializeAirportFile(Sample()) + "\"more\"\r\n"), Sample());
}

TEST(AirportFile, LineBreakInATextStaysOnItsLine) {
  AirportFileTexts t = Sample();
  t[0] = "Brenvik\nNorland";
  const auto back = ParseAirportFile(SerializeAirportFile(t));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)[0], "Brenvik Norland");
  EXPECT_EQ((*back)[13], "34000");
}

TEST(AirportFile, DefaultExtension) {
  struct {
    const char *path, *expected;
  } cases[] = {
      {"", ""},
      {"brvk", "brvk.a3c"},
      {"brvk.", "brvk.a3c"},
      {"brvk.a3c", "brvk.a3c"},
      {"brvk.txt", "brvk.txt"},
      {"data.v2/brvk", "data.v2/brvk.a3c"},
      {"data/.brvk", "data/.brvk.a3c"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WithDefaultExtension(c.path), c.expected);
  }
}

} // namespace
} // namespace zarn

namespace zarn {

// Each hostile text in each place comes back as written, a line break as a
// blank; a hostile whole file reads as nothing or as fourteen texts.
TEST(AirportFile, HostileTextsRoundTripAndHostileFilesReadSafely) {
  for (const std::string &text : test::HostileTexts())
    for (size_t i = 0; i < 14; ++i) {
      AirportFileTexts texts = Sample();
      texts[i] = text;
      const auto back = ParseAirportFile(SerializeAirportFile(texts));
      ASSERT_TRUE(back.has_value());
      texts[i] = OneLineText(text);
      ASSERT_EQ(*back, texts) << "place " << i;
    }
  for (const std::string &text : test::HostileTexts()) {
    const auto back = ParseAirportFile(text);
    EXPECT_FALSE(back.has_value()); // one line at most: too short
  }
  EXPECT_TRUE(ParseAirportFile(std::string(14, '\n')).has_value());
}

} // namespace zarn
