#include "engine/engine_library.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <string>

#include "game/texts.h"

namespace weiqi {
namespace {

std::int32_t WindowTranslate(const char* context, const char* source, char* buffer,
                             std::int32_t size) {
  if (!context || !source) return 0;
  const std::string text = Tr(context, source);
  if (text == source) return 0;
  if (buffer && size > 0) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<std::int32_t>(text.size());
}

}  // namespace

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
  status_ = reinterpret_cast<xb::XbStatusFunction*>(dlsym(handle, xb::kStatusExportName));
  hint_ = reinterpret_cast<xb::XbHintFunction*>(dlsym(handle, xb::kHintExportName));
  estimate_ = reinterpret_cast<xb::XbEstimateFunction*>(dlsym(handle, xb::kEstimateExportName));
  review_ = reinterpret_cast<xb::XbReviewFunction*>(dlsym(handle, xb::kReviewExportName));
  analyze_ = reinterpret_cast<xb::XbAnalyzeFunction*>(dlsym(handle, xb::kAnalyzeExportName));
  probe_ = reinterpret_cast<xb::XbProbeFunction*>(dlsym(handle, xb::kProbeExportName));
  stop_ = reinterpret_cast<xb::XbStopFunction*>(dlsym(handle, xb::kStopExportName));
  // The library's reasons in the window's language.
  if (auto* translator =
          reinterpret_cast<xb::XbTranslatorFunction*>(dlsym(handle, xb::kTranslatorExportName)))
    translator(WindowTranslate);
  return true;
}

}  // namespace weiqi
