// A record whose name is not UTF-8 (GBK names from Windows archives), chosen in the open
// dialog: the dialog's answer is a QString that has lost the bytes, and the window still opens
// the file the name reads as, never another one.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFile>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_names.h"
#include "tests/app/form_fixture.h"

namespace weiqi {
namespace {

using testing::FormTest;

// A folder of its own, removed by its bytes: no QString holds the names in it.
struct Scratch {
  Scratch() {
    char name[] = "/tmp/weiqi-names-XXXXXX";
    if (::mkdtemp(name)) path = name;
  }
  ~Scratch() { std::filesystem::remove_all(path.toStdString()); }
  void Write(const QByteArray& name) const {
    const QByteArray full = path + '/' + name;
    std::filesystem::create_directories(std::filesystem::path(full.toStdString()).parent_path());
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const char sgf[] = "(;GM[1]FF[4]SZ[19];B[pd];W[dp];B[pp])";
    ASSERT_EQ(::write(fd, sgf, sizeof sgf - 1), static_cast<ssize_t>(sizeof sgf - 1));
    ::close(fd);
  }
  QByteArray path;
};

struct Case {
  const char* name;
  std::vector<QByteArray> files;  // in the folder, by their bytes
  QByteArray chosen;              // the one the user picks
  bool opens;
};

TEST_F(FormTest, ARecordNamedInGbkOpensFromTheDialogAsItsNameReads) {
  const Case cases[] = {
      // "棋谱.sgf", and "棋谱/对局.sgf", in GBK.
      {"a name", {"\xC6\xE5\xC6\xD7.sgf", "other.sgf"}, "\xC6\xE5\xC6\xD7.sgf", true},
      {"a folder and a name",
       {"\xC6\xE5\xC6\xD7/\xB6\xD4\xBE\xD6.sgf"},
       "\xC6\xE5\xC6\xD7/\xB6\xD4\xBE\xD6.sgf",
       true},
      // "棋.sgf" and "啊.sgf" read alike once their bytes are lost: neither is guessed.
      {"two names that read alike", {"\xC6\xE5.sgf", "\xB0\xA1.sgf"}, "\xC6\xE5.sgf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Button::Command10);
    platform.messages.clear();
    const Scratch dir;
    for (const QByteArray& f : c.files) dir.Write(f);
    const QByteArray bytes = dir.path + '/' + c.chosen;
    // As a dialog gives it back: the bad bytes are U+FFFD, and encoding it does not bring them.
    const QString answer = QString::fromUtf8(bytes);
    ASSERT_NE(QFile::encodeName(answer), bytes);
    EXPECT_EQ(FileNameBytes(answer), c.opens ? bytes : QFile::encodeName(answer));
    platform.openAnswers.push_back(answer);
    Click(Button::Command3);
    EXPECT_EQ(form->state().RecordLoaded != 0, c.opens);
    if (c.opens) {
      EXPECT_EQ(form->state().RecordLength, 3);
      EXPECT_TRUE(platform.messages.empty());
      EXPECT_EQ(form->windowTitle(), QStringLiteral("围棋-") + answer);
    } else {
      EXPECT_EQ(platform.messages.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace weiqi
