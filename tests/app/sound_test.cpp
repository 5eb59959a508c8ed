// The sounds' library comes with the first sound, not with the window: a start-up pays
// nothing for the audio stack.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include "platform/platform.h"

namespace weiqi::testing {
namespace {

// Ours, and Qt's audio under it.
bool SoundLibraryLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  const QByteArray mapped = maps.readAll();
  return mapped.contains("libweiqi_sound.so") || mapped.contains("libQt6Multimedia");
}

TEST(Sounds, TheirLibraryIsLoadedWithTheFirstSoundThatPlays) {
  QWidget window;
  QtPlatform platform(&window);
  const QString folder = QCoreApplication::applicationDirPath();
  platform.PlaySound(folder + QStringLiteral("/no such sound.wav"));  // nothing to play
  EXPECT_FALSE(SoundLibraryLoaded());
  platform.PlaySound(folder + QStringLiteral("/1.wav"));
  EXPECT_TRUE(SoundLibraryLoaded());
  platform.PlaySound(folder + QStringLiteral("/2.wav"));  // the next cue, with the same effect
  EXPECT_TRUE(SoundLibraryLoaded());
}

}  // namespace
}  // namespace weiqi::testing
