#include "engine/engine_library.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace weiqi {

bool EngineLibrary::Load(const QString& path, QString* error) {
  if (xb_) return true;
  auto fail = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  if (!QFileInfo(path).isAbsolute())
    return fail(QCoreApplication::translate("weiqi::EngineLibrary",
                                            "计算机引擎库“%1”的路径不是绝对路径，不予装入。")
                    .arg(path));
  if (!QFileInfo::exists(path))
    return fail(
        QCoreApplication::translate("weiqi::EngineLibrary", "找不到计算机引擎库“%1”。").arg(path));
  const QByteArray file = QFile::encodeName(path);
  dlerror();
  void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return fail(QCoreApplication::translate("weiqi::EngineLibrary", "无法装入计算机引擎库“%1”：%2")
                    .arg(path, QString::fromLocal8Bit(why ? why : "")));
  }
  void* symbol = dlsym(handle, xb::kExportName);
  if (!symbol) {
    dlclose(handle);
    return fail(
        QCoreApplication::translate("weiqi::EngineLibrary", "计算机引擎库“%1”中没有函数 %2。")
            .arg(path, QString::fromLatin1(xb::kExportName)));
  }
  // Never unloaded: a detached call may still run inside it.
  xb_ = reinterpret_cast<xb::XbFunction*>(symbol);
  reason_ = reinterpret_cast<xb::XbReasonFunction*>(dlsym(handle, xb::kReasonExportName));
  game_ = reinterpret_cast<xb::XbGameFunction*>(dlsym(handle, xb::kGameExportName));
  dead_ = reinterpret_cast<xb::XbDeadFunction*>(dlsym(handle, xb::kDeadExportName));
  return true;
}

}  // namespace weiqi
