#include "core/seqfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zarn {

TEST(SeqFile, WriterForms) {
  SeqWriter w;
  w.Bool(true);
  w.Int(-7);
  w.Text("Airport Name, Location");
  w.Empty();
  w.Real(2);
  EXPECT_EQ(w.Content(), "#TRUE#\r\n-7\r\n\"Airport Name, Location\"\r\n\r\n2\r\n");
}

TEST(SeqFile, ReadingBack) {
  auto lines = SplitLines("a\r\nb\n\r\n\"c\"\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(UnquoteText(lines[3]), "c");
  // A quote typed into a box stays inside its own line.
  EXPECT_EQ(UnquoteText("\"say \"hi\"\""), "say \"hi\"");
  EXPECT_EQ(UnquoteText("plain"), "plain");
  EXPECT_EQ(ReadBool("#FALSE#"), false);
  EXPECT_FALSE(ReadBool("yes").has_value());
  EXPECT_EQ(ReadInt16(""), 0);
  EXPECT_EQ(ReadInt16("-1"), -1);
  EXPECT_EQ(ReadInt16("2.5"), 2);
  EXPECT_FALSE(ReadInt16("40000").has_value());
  EXPECT_FALSE(ReadInt16("\"x\"").has_value());
}

TEST(SeqFile, AtomicWriteReplacesAndFailsCleanly) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "zarn_seqfile_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "f.txt").string();
  ASSERT_TRUE(WriteFileAtomic(path, "one"));
  ASSERT_TRUE(WriteFileAtomic(path, "two"));
  EXPECT_EQ(ReadWholeFile(path), "two");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_FALSE(WriteFileAtomic((dir / "missing" / "f.txt").string(), "x"));
  EXPECT_FALSE(ReadWholeFile((dir / "none").string()).has_value());
  fs::remove_all(dir);
}

} // namespace zarn
