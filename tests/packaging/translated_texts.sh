#!/bin/sh
# Every text that a desktop or a software centre shows of the package has its English and its Russian
# form: the desktop entry's Name, GenericName, Comment and Keywords beside their [ru] keys, the AppStream
# name, summary, screenshot captions and description paragraphs beside their xml:lang="ru" twins (a
# release's notes stay English), and the MIME type's comment; the Russian in Cyrillic, the English in
# ASCII. The AppStream data names both languages.
#   translated_texts.sh DESKTOP-ENTRY METAINFO MIME-XML
set -eu
desktop=$1
metainfo=$2
mime=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export LC_ALL=C

# Records "KEY LANGUAGE TEXT", the language C for the untranslated text.
for key in Name GenericName Comment Keywords; do
  sed -n "s/^$key=\\(.*\\)/$key C \\1/p; s/^$key\\[ru\\]=\\(.*\\)/$key ru \\1/p" "$desktop"
done >"$work/texts"
# elements TAGS FILE: the records of the elements, each text joined into one line; releases left out.
elements() {
  awk -v tags="$1" '
    /<releases>/ { releases = 1 }
    /<\/releases>/ { releases = 0; next }
    releases { next }
    !open && match($0, "<(" tags ")( xml:lang=\"[a-zA-Z_]+\")?>") {
      tag = substr($0, RSTART + 1, RLENGTH - 2)
      language = "C"
      if (tag ~ / xml:lang=/) {
        language = tag
        sub(/.*xml:lang="/, "", language)
        sub(/".*/, "", language)
        sub(/ .*/, "", tag)
      }
      open = 1
      text = ""
      $0 = substr($0, RSTART + RLENGTH)
    }
    open {
      line = $0
      closed = index(line, "</" tag ">")
      if (closed) line = substr(line, 1, closed - 1)
      gsub(/^[ \t]+|[ \t]+$/, "", line)
      text = text (text == "" || line == "" ? "" : " ") line
      if (closed) {
        print tag, language, text
        open = 0
      }
    }' "$2"
}
elements 'name|summary|caption|p' "$metainfo" >>"$work/texts"
elements comment "$mime" >>"$work/texts"

cyrillic=$(printf '[\320\321]')
for key in Name GenericName Comment Keywords name summary caption p comment; do
  english=$(awk -v k="$key" '$1 == k && $2 == "C"' "$work/texts" | wc -l)
  russian=$(awk -v k="$key" '$1 == k && $2 == "ru"' "$work/texts" | wc -l)
  others=$(awk -v k="$key" '$1 == k && $2 != "C" && $2 != "ru"' "$work/texts" | wc -l)
  if [ "$english" -eq 0 ] || [ "$english" -ne "$russian" ] || [ "$others" -ne 0 ]; then
    echo "FAILED: $key: $english English, $russian Russian and $others other texts"
    failed=1
  fi
done
while read -r key language text; do
  case $language in
    ru) printf '%s\n' "$text" | grep -q "$cyrillic" || { echo "FAILED: $key[ru] is not Russian: $text"; failed=1; } ;;
    C) if printf '%s\n' "$text" | grep -q '[^ -~]'; then echo "FAILED: $key is not ASCII English: $text"; failed=1; fi ;;
  esac
done <"$work/texts"
for language in ru en; do
  grep -q "<lang>$language</lang>" "$metainfo" || { echo "FAILED: the AppStream data does not name $language"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "$(wc -l <"$work/texts") texts"
