// weiqi-tool: the record commands of the Go board for scripts; see cli/tool.h.
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/tool.h"
#include "game/texts.h"
#include "platform/language.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Only for the folder of the executable, where the translation lies, and the language.
  const QCoreApplication app(argc, argv);
  weiqi::InstallTranslations(weiqi::ProgramLanguage(), QCoreApplication::applicationDirPath());
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = weiqi::tool::Run(args, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << weiqi::Tr("Tool", "weiqi-tool：无法写出结果\n");
    return 1;
  }
  return status;
}
