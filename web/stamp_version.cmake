# Copies the offline cache script with this build's version in its cache name, so a new build
# replaces the files an old one cached.
file(READ ${IN} text)
string(REPLACE "@QV_VERSION@" "${VERSION}" text "${text}")
file(WRITE ${OUT} "${text}")
