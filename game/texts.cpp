#include "game/texts.h"

#include <atomic>

namespace weiqi {
namespace {

std::atomic<Translator> installed{nullptr};
std::atomic<PluralTranslator> installedPlural{nullptr};

}  // namespace

void SetTranslator(Translator translator) { installed.store(translator); }

std::string Tr(const char* context, const char* source) {
  if (const Translator t = installed.load()) {
    std::string text = t(context, source);
    if (!text.empty()) return text;
  }
  return source;
}

void SetPluralTranslator(PluralTranslator translator) { installedPlural.store(translator); }

std::string TrN(const char* context, const char* source, const char* disambiguation, int n) {
  std::string form;
  if (const PluralTranslator t = installedPlural.load())
    form = t(context, source, disambiguation, n);
  if (form.empty()) form = source;
  const std::string count = std::to_string(n);
  std::string out;
  out.reserve(form.size() + count.size());
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == '%' && i + 1 < form.size() && form[i + 1] == 'n') {
      out += count;
      ++i;
    } else {
      out += form[i];
    }
  }
  return out;
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace weiqi
