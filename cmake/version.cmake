# Writes the C++ file that names this build: the release and, in a git checkout of the sources,
# its commit ("0.1.0 (86003d0)"); a source archive has no .git and gives the release alone.
# It runs at every build but rewrites the file only when the text changes, so a new commit
# recompiles this one file and relinks, nothing more.
#
# cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P version.cmake
set(text "${VERSION}")
# Only the sources' own checkout: an archive unpacked inside another one must not take its commit.
if(EXISTS "${SOURCE_DIR}/.git")
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND commit MATCHES "^[0-9a-f]+$")
      string(APPEND text " (${commit})")
    endif()
  endif()
endif()

set(content "// Written by the build (cmake/version.cmake); edits here are lost.
#include \"app/version.h\"

const char* trijet::versionText() { return \"${text}\"; }
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
