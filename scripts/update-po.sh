#!/usr/bin/env bash
# Gathers the texts the program shows into po/numbrio.pot and merges them
# into every language's po/LL.po, so that a translator sees what is new
# (untranslated) or changed (fuzzy). Run it after changing a shown text;
# a new language is a line in po/LINGUAS and a file made with msginit.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < po/POTFILES
# Locations name the file without the line, so that an edit elsewhere in a
# source leaves the catalogues as they are.
xgettext --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: \
  --keyword=UI_TRANSLATE --keyword=UI_TRANSLATE_IN:1c,2 --keyword=UI_N --keyword=UI_NUMBERED --keyword=UI_COUNTED:1,2 \
  --keyword=translate --keyword=translate_in:1c,2 --keyword=translate_plural:1,2 --keyword=translated_later --keyword=counted:1,2 \
  --package-name=numbrio --package-version="$(sed -n '1s/^numbrio (\([^)]*\)).*/\1/p' packaging/changelog)" \
  --copyright-holder="the Numbrio developers" --msgid-bugs-address="the project's issue tracker" \
  --add-location=file --sort-by-file --output=po/numbrio.pot "${sources[@]}"
while read -r language; do
  [ -n "$language" ] || continue
  msgmerge --quiet --update --backup=none --add-location=file "po/$language.po" po/numbrio.pot
done < po/LINGUAS
