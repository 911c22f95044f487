# Writes the service worker with the site's version: a digest of the files
# it keeps. Run with -DTEMPLATE= -DOUTPUT= -DFILES="a|b|..."
# -DSITE_CATALOGUES="locale/de.mo locale/es.mo ...".
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
foreach(file ${files})
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
