// The file dialog's model: filter pairs, pattern matching, the folder listing and typed names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/FolderView.h"
#include "base/Text.h"

namespace fs = std::filesystem;
using platform::FolderView;

namespace {

// Two visible folders differing in case and a hidden folder, plus .png files in both cases, a
// .png.bak, a .txt and a hidden .png.
class FolderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           (std::string("shell-folder-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "b-folder");
    fs::create_directories(root / "A-folder");
    fs::create_directories(root / ".hidden-folder");
    for (const char* name : {"z.png", "Y.PNG", "notes.txt", "a.png.bak", ".hidden.png"}) std::ofstream(root / name) << "x";
  }
  void TearDown() override { fs::remove_all(root); }

  // Appends '/' to folders so a whole listing compares as one vector.
  static std::vector<std::u16string> names(const FolderView& view) {
    std::vector<std::u16string> result;
    for (const auto& entry : view.entries()) result.push_back(entry.name + (entry.isFolder ? u"/" : u""));
    return result;
  }

  fs::path root;
};

// Pairs of NUL-terminated texts ending in an extra NUL, as callers write them.
const char16_t pngFilter[] = u"Pictures {*.png}\0*.png\0Text\0*.txt;*.md\0";

// After '../' come folders and then files, each sorted ignoring case: A-folder before b-folder,
// Y.PNG before z.png. The .bak and hidden files are left out.
TEST_F(FolderViewTest, listsFoldersThenMatchingFilesSortedWithoutCase) {
  FolderView view(pngFilter, 0, root);
  ASSERT_EQ(view.types().size(), 2u);
  EXPECT_EQ(view.chosenType()->description, u"Pictures {*.png}");
  EXPECT_EQ(names(view), (std::vector<std::u16string>{u"../", u"A-folder/", u"b-folder/", u"Y.PNG", u"z.png"}));

  // Index 2 selects the Text type, whose pattern text is split at ';'.
  FolderView text(pngFilter, 2, root);
  EXPECT_EQ(text.chosenType()->patterns, (std::vector<std::u16string>{u"*.txt", u"*.md"}));
  EXPECT_EQ(names(text).back(), u"notes.txt");
}

TEST_F(FolderViewTest, withoutFilterEveryFileShowsAndThereIsNoType) {
  FolderView view(nullptr, 0, root);
  EXPECT_EQ(view.chosenType(), nullptr);
  EXPECT_EQ(names(view).size(), 7u);  // "..", two folders, four files; hidden ones left out
  // An empty filter yields no types at all.
  FolderView empty(u"", 0, root);
  EXPECT_TRUE(empty.types().empty());
  // A description whose pattern is missing is dropped rather than read past the list's end.
  FolderView cut(u"Only a description\0", 0, root);
  EXPECT_TRUE(cut.types().empty());
}

TEST_F(FolderViewTest, entersFoldersAndResolvesTypedNames) {
  // A folder holding nothing lists only '../'.
  FolderView view(pngFilter, 1, root / "b-folder");
  EXPECT_EQ(names(view), (std::vector<std::u16string>{u"../"}));
  view.enter(view.folder() / "..");
  EXPECT_EQ(view.folder(), root);
  EXPECT_EQ(view.resolve(u"picture"), root / "picture");  // no extension added
  EXPECT_EQ(view.resolve(u"/tmp/x.png"), fs::path("/tmp/x.png"));
  // At the filesystem root there is no '../' entry.
  view.enter("/");
  EXPECT_NE(names(view).front(), u"../");  // nothing above the root
  // A folder that does not exist still lists '../' and nothing else.
  FolderView missing(pngFilter, 1, root / "does-not-exist");
  EXPECT_EQ(names(missing), (std::vector<std::u16string>{u"../"}));
}

// Matching ignores case, '*' takes any run including none, and '?' takes exactly one character.
// The whole name must match, and an empty pattern matches nothing.
TEST(FolderViewPattern, wildcards) {
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  } cases[] = {
      {u"*.png", u"a.png", true},     {u"*.png", u"A.PNG", true},   {u"*.png", u"a.png.bak", false},
      {u"*.png", u".png", true},      {u"*", u"anything", true},    {u"?.txt", u"a.txt", true},
      {u"?.txt", u"ab.txt", false},   {u"a*b*c", u"aXbYbZc", true}, {u"a*b*c", u"aXbYbZ", false},
      {u"*.*", u"name.ext", true},    {u"", u"x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FolderView::matches(c.pattern, c.name), c.matches) << platform::toUtf8(c.pattern) << " " << platform::toUtf8(c.name);
}

TEST(ShellText, roundTripsAndReplacesBrokenSequences) {
  std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80";  // 日本語 and an emoji
  EXPECT_EQ(platform::toUtf8(platform::toUtf16(japanese)), japanese);
  // Three characters, a space and a surrogate pair make six UTF-16 units.
  EXPECT_EQ(platform::toUtf16(japanese).size(), 6u);
  // Each broken sequence is replaced by U+FFFD instead of being dropped.
  EXPECT_EQ(platform::toUtf16("a\xC3"), u"a\uFFFD");        // cut short
  EXPECT_EQ(platform::toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(platform::toUtf8(u"\xD800x"), "\xEF\xBF\xBDx");   // lone surrogate
}

}  // namespace
