# Writes a copy of a sample project whose video is named by the place the
# sample is installed at, so that the installed project opens its video, and
# so does a copy of the project alone in the user's own folder.
# Run at install time with IN (the project made by the build), OUT (its
# installed place) and VIDEO (the installed video's path) set.
file(READ "${IN}" text)
string(REGEX REPLACE "\nVideoFileName=[^\n]*" "\nVideoFileName=${VIDEO}" text "${text}")
string(FIND "${text}" "\nVideoFileName=${VIDEO}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN}: no VideoFileName key")
endif()
file(WRITE "${OUT}" "${text}")
