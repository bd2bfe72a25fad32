# Reads apt's source files (one-line *.list and sources.list, deb822 *.sources) and writes
# the deb-src entries that the Debian archive's deb entries lack, each in the format of the
# entry it copies: one-line entries to the file named by list_out, deb822 stanzas to the
# file named by sources_out. Entries of other archives are left alone (they may have no
# sources), and nothing that is there already is written again.
#   awk -v list_out=FILE -v sources_out=FILE -f scripts/deb-src.awk FILES...

function norm(uri) {
  sub(/\/+$/, "", uri)
  return uri
}

# Ends the deb822 stanza read so far: notes its deb-src suites, keeps a deb one to copy.
function flush(   i, j, k, nt, nu, ns, types, uris, suites, deb, src) {
  if (n == 0) return
  if (tolower(value["enabled"]) != "no") {
    nt = split(value["types"], types, /[ \t]+/)
    nu = split(value["uris"], uris, /[ \t]+/)
    ns = split(value["suites"], suites, /[ \t]+/)
    deb = src = 0
    for (i = 1; i <= nt; i++) {
      if (types[i] == "deb") deb = 1
      if (types[i] == "deb-src") src = 1
    }
    if (src) {
      for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) have[norm(uris[i]) " " suites[j]] = 1
    }
    if (deb && value["uris"] ~ /debian/) {
      stanzas++
      text[stanzas] = ""
      for (k = 1; k <= n; k++) {
        if (name[k] != "types" && name[k] != "suites") text[stanzas] = text[stanzas] line[k] "\n"
      }
      stanzaUris[stanzas] = value["uris"]
      stanzaSuites[stanzas] = value["suites"]
    }
  }
  n = 0
  split("", value)
}

FNR == 1 {
  flush()
  deb822 = FILENAME ~ /\.sources$/
}

deb822 && /^[ \t]*$/ { flush(); next }
deb822 && /^#/ { next }
deb822 && /^[ \t]/ {
  # A continuation line (a key block in Signed-By, say) belongs to the field above.
  if (n > 0) line[n] = line[n] "\n" $0
  next
}
deb822 {
  n++
  line[n] = $0
  name[n] = tolower(substr($0, 1, index($0, ":") - 1))
  v = substr($0, index($0, ":") + 1)
  gsub(/^[ \t]+|[ \t]+$/, "", v)
  value[name[n]] = v
  next
}

{
  sub(/#.*/, "")
  if ($1 != "deb" && $1 != "deb-src") next
  i = 2
  opts = ""
  if ($2 ~ /^\[/) {
    opts = $2
    while ($i !~ /\]$/ && i < NF) {
      i++
      opts = opts " " $i
    }
    i++
  }
  uri = $i
  suite = $(i + 1)
  comps = ""
  for (j = i + 2; j <= NF; j++) comps = comps " " $j
  key = norm(uri) " " suite
  if ($1 == "deb-src") {
    have[key] = 1
  } else if (uri ~ /debian/) {
    lines++
    oneLine[lines] = "deb-src " (opts == "" ? "" : opts " ") uri " " suite comps
    oneKey[lines] = key
  }
}

END {
  flush()
  for (i = 1; i <= lines; i++) {
    if (oneKey[i] in have) continue
    print oneLine[i] > list_out
    have[oneKey[i]] = 1
  }
  for (i = 1; i <= stanzas; i++) {
    nu = split(stanzaUris[i], uris, /[ \t]+/)
    ns = split(stanzaSuites[i], suites, /[ \t]+/)
    missing = ""
    for (j = 1; j <= ns; j++) {
      lacking = 0
      for (k = 1; k <= nu; k++) if (!((norm(uris[k]) " " suites[j]) in have)) lacking = 1
      if (lacking) missing = missing (missing == "" ? "" : " ") suites[j]
    }
    if (missing == "") continue
    printf "%sTypes: deb-src\nSuites: %s\n", (written++ ? "\n" : ""), missing > sources_out
    printf "%s", text[i] > sources_out
    for (k = 1; k <= nu; k++) for (j = 1; j <= ns; j++) have[norm(uris[k]) " " suites[j]] = 1
  }
}
