// weiqi-tool: the record commands of the Go board for scripts; see cli/tool.h.
#include <QFileInfo>
#include <iostream>
#include <string>
#include <vector>

#include "cli/tool.h"
#include "game/texts.h"
#include "platform/language.h"
#include "record/autosave_files.h"
#include "record/file_access.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // The translation lies beside the executable. No QCoreApplication: it would set the C
  // library's locale, which the tool's output does not follow.
  const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  weiqi::InstallTranslations(weiqi::ProgramLanguage(), folder);
  weiqi::tool::SetProgramFolder(folder.toStdString());
  // What saves that were killed left behind goes; this run's saves are noted.
  const std::string state = weiqi::StateFolder();
  if (!state.empty()) {
    weiqi::RemoveLeftoverTemporaries(state);
    weiqi::SetTemporaryNotes(state);
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = weiqi::tool::Run(args, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << weiqi::Tr("Tool", "weiqi-tool：无法写出结果\n");
    return 1;
  }
  return status;
}
