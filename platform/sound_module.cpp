#include "platform/sound_module.h"

#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QUrl>
#include <type_traits>

extern "C" Q_DECL_EXPORT void weiqi_play_sound(QObject* owner, const QString& path) {
  static QPointer<QSoundEffect> effect;
  if (effect == nullptr) effect = new QSoundEffect(owner);
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(path));
  effect->play();
}

static_assert(std::is_same_v<decltype(&weiqi_play_sound), PlaySoundFunction>,
              "the type the window looks the export up with");
