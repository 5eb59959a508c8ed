#!/usr/bin/env bash
# Brings the English translation up to date with the sources: lupdate reads every tr(),
# QT_TR_NOOP, QT_TRANSLATE_NOOP and QCoreApplication::translate of the Qt code and every Tr()
# and TrNoop() of the core (game/texts.h). New texts come in marked unfinished, for a
# translator to fill in; texts gone from the sources are kept, marked vanished.
#
#   scripts/update-translations.sh            updates translations/weiqi_en.ts
#   scripts/update-translations.sh COPY.ts    updates that copy instead, with the source line of
#                                             each text (the tests check a copy this way)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
if [[ ! -x "$lupdate" ]]; then
  echo "lupdate of Qt 6 not found at $lupdate: install qt6-l10n-tools (scripts/install-deps.sh)" >&2
  exit 1
fi
ts="${1:-$root/translations/weiqi_en.ts}"
# The kept file has no line numbers, so that moving code does not change it.
locations=none
[[ $# -gt 0 ]] && locations=absolute
cd "$root"
"$lupdate" -silent -extensions cpp,h -locations "$locations" \
  -tr-function-alias QT_TRANSLATE_NOOP+=Tr,QT_TRANSLATE_NOOP+=TrNoop,translate+=TrN \
  -I "$root" -source-language zh_CN -target-language en \
  app batch cli engine game platform print record scoring stoneai view \
  -ts "$ts"
