#include "platform/sound_module.h"

#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" Q_DECL_EXPORT void weiqi_play_sound(QObject* owner, const QString& path) {
  static QPointer<QSoundEffect> effect;
  if (effect == nullptr) effect = new QSoundEffect(owner);
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(path));
  effect->play();
}

// The type the window looks the export up with.
[[maybe_unused]] static constexpr PlaySoundFunction kChecked = &weiqi_play_sound;
