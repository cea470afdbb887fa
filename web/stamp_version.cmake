# Copies the offline cache script with a digest of the site's files in its cache name: a build
# that changes any of them gets a new cache, and one that changes none keeps the old one.
string(REPLACE "," ";" files "${FILES}")
set(digests "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} d)
  string(APPEND digests "${f}:${d}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 version)
file(READ ${IN} text)
string(REPLACE "@QV_VERSION@" "${version}" text "${text}")
file(WRITE ${OUT} "${text}")
